/*
 * Writes what a program folder needs besides the content: two fixed HTML help pages under "doc/"
 * and an empty folder for the user's projects. WriteDemoHelp creates "doc" first and then writes
 * the index before the start page, each through WriteText, which turns a failed save into a
 * message naming the path. Each function stops at its first failure and leaves the reason in error
 * only when error is non-null.
 */
#include "demo_program_folder.h"

#include "file_error_cause.h"

#include <QDir>

// Joined to outDir by the writers; the index page links to "start.htm" by a relative href, so both
// pages must stay in the same folder.
const char* const DemoHelpIndex = "doc/index.htm";
const char* const DemoHelpPage = "doc/start.htm";
// The bytes are UTF-8, and WriteDemoUserFolder reads them with QString::fromUtf8; reading them as
// Latin-1 would garble the Cyrillic name.
const char* const DemoUserProjectsFolder = "Мои проекты";

namespace {

const char* const IndexHtml =
    "<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>Товел Дизайн: помощь</title></head>\n<body>\n"
    "<h1>Товел Дизайн</h1>\n"
    "<p>Программа для расстановки мебели в комнате и подготовки заказа.</p>\n"
    "<ul>\n<li><a href=\"start.htm\">Первые шаги</a></li>\n</ul>\n"
    "</body>\n</html>\n";

const char* const StartHtml =
    "<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>Первые шаги</title></head>\n<body>\n"
    "<h1>Первые шаги</h1>\n"
    "<ol>\n"
    "<li>Выберите модуль в каталоге справа.</li>\n"
    "<li>Перетащите его в окно трехмерного вида: модуль встанет к ближайшей стене.</li>\n"
    "<li>Цвета и элементы модуля меняются в окне его состава внизу.</li>\n"
    "<li>Сохраните проект командой <b>Файл - Сохранить</b> в папку \"Мои проекты\".</li>\n"
    "</ol>\n"
    "<p><a href=\"index.htm\">К оглавлению</a></p>\n"
    "</body>\n</html>\n";

// The page goes to disk byte for byte as the literal holds it, which is why both pages declare a
// utf-8 charset in their meta tag.
bool WriteText(const QString& path, const char* text, QString* error)
{
    QString cause;
    if (!tvp::SaveFile(path, QByteArray(text), &cause)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, cause);
        return false;
    }
    return true;
}

} // namespace

bool WriteDemoHelp(const QString& outDir, QString* error)
{
    const QDir dir(outDir);
    // mkpath also succeeds when "doc" already exists, so writing over an earlier folder works.
    if (!dir.mkpath(QStringLiteral("doc"))) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(dir.filePath(QStringLiteral("doc")));
        return false;
    }
    // The && stops after a failed index, so the start page is not written and error keeps the
    // first failure.
    return WriteText(dir.filePath(QLatin1String(DemoHelpIndex)), IndexHtml, error) &&
           WriteText(dir.filePath(QLatin1String(DemoHelpPage)), StartHtml, error);
}

bool WriteDemoUserFolder(const QString& outDir, QString* error)
{
    const QDir dir(outDir);
    const QString folder = QString::fromUtf8(DemoUserProjectsFolder);
    // An existing folder counts as success here too.
    if (!dir.mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(dir.filePath(folder));
        return false;
    }
    return true;
}
