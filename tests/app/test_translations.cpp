/*
 * Checks the program's translations as start-up installs them: UseLanguage drops the application's
 * translators and installs one language's, and each case compares what
 * QCoreApplication::translate, Qt's own dialogs, QLocale, the program's windows and its transfer
 * messages give against the texts a user should read. Several cases read the source tree instead:
 * the Designer forms and the .ts catalogues, parsed with QXmlStreamReader, to find English the
 * Russian translation misses, Russian left in English, or a name on disk that a catalogue would
 * translate. Cases that switch language go back to Russian through a scope guard or a call before
 * their comparison, since the other cases expect the Russian texts initTestCase installs.
 * initTestCase also sends settings to a test-mode store and the installation file into a temporary
 * folder, so storedLanguage writes nothing outside the test.
 */
#include "build_paths.h"
#include "demo_content.h"
#include "demo_program_folder.h"
#include "demo_project.h"
#include "file_dialog.h"
#include "ftp_client.h"
#include "order_uploader.h"
#include "server_wait_widget.h"
#include "update_check.h"
#include "program_translation.h"
#include "settings_keys.h"
#include "startup_dialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QScopeGuard>
#include <QLabel>
#include <QLocale>
#include <QMetaEnum>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

// The program's Russian texts, as start-up installs them: the window's own English texts read in
// Russian, and the keys of the shortcuts stay the keys the user presses.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void everyFormReadsInRussian();
    void languageTable_data();
    void languageTable();
    void fileListInProgramLanguage_data();
    void fileListInProgramLanguage();
    void helpNamesWhatTheWindowShows();
    void everyTextReadsInEnglish();
    void namesOnDiskAreNotTranslated();
    void storedLanguage_data();
    void storedLanguage();
    void transferTextsInProgramLanguage_data();
    void transferTextsInProgramLanguage();
    // Leaves the application with Russian installed, as the program starts, whichever case ran
    // last.
    void cleanupTestCase() { UseLanguage(tvp::Language::Russian); }

private:
    // Holds install.ini, the help pages written by helpNamesWhatTheWindowShows and the folder
    // listed by fileListInProgramLanguage; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // The translators of one language only, as a fresh start installs them.
    static void UseLanguage(tvp::Language language);
};

void TestTranslations::initTestCase()
{
    // The language setting is written by one case: in a store of the test's own.
    QStandardPaths::setTestModeEnabled(true);
    // These names choose where QSettings keeps the test's settings, which test mode places under
    // its own test location.
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelTranslationsTest"));
    QVERIFY(m_dir.isValid());
    // The installation's settings file lives in the temporary folder, so nothing the test writes
    // reaches a real installation.
    tvp::SetInstallationSettingsPath(m_dir.filePath(QStringLiteral("install.ini")));
    UseLanguage(tvp::Language::Russian);
}

// Only translators that are children of the application are found and removed; deleting them after
// removal leaves exactly the set InstallTranslations installs for the given language.
void TestTranslations::UseLanguage(tvp::Language language)
{
    QCoreApplication* application = QCoreApplication::instance();
    for (QTranslator* translator : application->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    tvp::InstallTranslations(application, language);
}

void TestTranslations::texts_data()
{
    // A row whose shown text equals its source checks a text that must not be translated: a
    // Russian source, a shortcut key, a folder name or a log line that tools read.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("menu title") << "MainWindow" << "&File" << "&Файл";
    QTest::newRow("mode action") << "MainWindow" << "Rotate camera" << "Вращать камеру";
    QTest::newRow("title suffix") << "MainWindow" << " - Tovel Desgin" << " - Товел Дизайн";
    QTest::newRow("untitled project") << "MainWindow" << "NewProject" << "Новый проект";
    QTest::newRow("dock title") << "MainWindow" << "Module base" << "База модулей";
    QTest::newRow("Russian source stays") << "MainWindow" << "Экспорт в 1С" << "Экспорт в 1С";
    QTest::newRow("mode key stays Latin") << "MainWindow" << "S" << "S";
    QTest::newRow("redo key stays") << "MainWindow" << "Ctrl+Y" << "Ctrl+Y";
    QTest::newRow("content dock form") << "ModuleContentForm" << "Environment" << "Окружение";
    QTest::newRow("content dock title") << "ModuleContentWindow" << "Selected element" << "Выбранный элемент";
    QTest::newRow("room dialog form") << "DefRoomDialog" << "Room dimensions" << "Размеры комнаты";
    QTest::newRow("project preview label") << "TvpFilePreview" << "Order ID" << "Номер заказа";
    QTest::newRow("tips viewer") << "TipsDialog" << "Information" << "Информация";
    QTest::newRow("update check") << "InitializationProgressDialog" << "Updates checking" << "Проверка обновлений";
    QTest::newRow("update result box") << "MainWindow" << "Tovel Design" << "Товел Дизайн";
    // The libraries' own windows and messages.
    QTest::newRow("undo text") << "Undo" << "Deleting module" << "Удаление модуля";
    QTest::newRow("report type manager") << "ManageReportTypesDialog" << "Report types" << "Типы отчетов";
    QTest::newRow("report type file question") << "ManageReportTypesDialog" << "File name" << "Имя файла";
    QTest::newRow("report type refusal") << "ManageReportTypesDialog" << "Unable to delete default report type."
                                         << "Нельзя удалить тип отчета по умолчанию.";
    QTest::newRow("report type editor") << "ReportTypeDialog" << "Show screenshot" << "Показывать снимок экрана";
    QTest::newRow("report dialog") << "ReportDialog" << "Report type:" << "Тип отчета:";
    QTest::newRow("assembling list print") << "AssemblingListDialog" << "Print" << "Печать";
    QTest::newRow("assembling shots") << "MakeAssemblingShotsWidget" << "Add shot" << "Добавить снимок";
    QTest::newRow("order dialog title") << "SendOrderDialog" << "Make order" << "Оформление заказа";
    QTest::newRow("order dialog button") << "SendOrderDialog" << "Send order" << "Отправить заказ";
    QTest::newRow("project options") << "ProjectOptionsDialog" << "Customer" << "Заказчик";
    QTest::newRow("options dialog") << "OptionsDialog" << "Shadows quality" << "Качество теней";
    QTest::newRow("start-up choice") << "StartupDialog" << "Choose action" << "Выберите действие";
    QTest::newRow("shop directory") << "XbelTree" << "The file is not an XBEL version 1.0 file."
                                    << "Файл не является файлом XBEL версии 1.0.";
    // A folder name on disk and log lines that tools read keep their source text.
    QTest::newRow("examples folder stays") << "MainWindow" << "Examples" << "Examples";
    QTest::newRow("start-up examples folder stays") << "StartupDialog" << "Examples" << "Examples";
    QTest::newRow("loading log line stays") << "MainWindow" << "range set with textires: %1"
                                            << "range set with textires: %1";
}

void TestTranslations::texts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);
    // translate returns the source unchanged when no entry matches, so the rows that keep their
    // source also pass when the catalogue has no entry for them. The UTF-8 temporaries live until
    // the end of the full expression, so their pointers stay valid for the call.
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), shown);
}

namespace {

// One translatable string of a form, with the disambiguation comment uic passes to translate
// alongside it.
struct FormText
{
    QString context;
    QString source;
    QString comment;
};

// The translatable texts of a Designer form, in the context uic gives them: the form's class.
QList<FormText> EnglishFormTexts(const QString& path)
{
    QFile file(path);
    // An unreadable form yields no texts; the count check in everyFormReadsInRussian catches a run
    // where too few are read.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Markup is stripped only for the tests below; the text kept for lookup is the raw string uic
    // translates.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // The Cyrillic block U+0400 to U+04FF marks a text already in Russian.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    // Two Latin letters in a row count as a word: "OK" is checked, while "X" or "10" is not.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QList<FormText> texts;
    QString context;
    QString property;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        // The first class element is the form's top-level class, the context uic uses; any later
        // class element, such as one inside a custom widget entry, is skipped because the context
        // is already set.
        if (name == QLatin1String("class") && context.isEmpty()) {
            context = xml.readElementText();
        } else if (name == QLatin1String("property") || name == QLatin1String("attribute")) {
            // Remembers which property or attribute the next string element belongs to, so a
            // shortcut string can be told apart.
            property = xml.attributes().value(QLatin1String("name")).toString();
        } else if (name == QLatin1String("string")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // notr="true" is how Designer marks a string left out of translation.
            const bool translated = attributes.value(QLatin1String("notr")) != QLatin1String("true");
            const QString comment = attributes.value(QLatin1String("comment")).toString();
            const QString text = xml.readElementText();
            // Keys are the keys the user presses; markup, numbers and Russian texts need nothing.
            const QString plain = QString(text).remove(tag);
            // For example a shortcut "Ctrl+S" is skipped by its property, "<b>Размер</b>" by its
            // Cyrillic, and "10" for lacking a word; "&Open" is kept.
            if (translated && property != QLatin1String("shortcut") && !plain.contains(cyrillic)
                && plain.contains(word))
                texts.append({context, text, comment});
        }
    }
    return texts;
}

} // namespace

// Every English text of every library's forms comes out in Russian, so a window whose texts the
// translation misses shows up here.
void TestTranslations::everyFormReadsInRussian()
{
    // The same in Russian, or replaced by the window before it is shown.
    const QSet<QString> sameInRussian = {QStringLiteral("e-mail"), QStringLiteral("English"),
                                         QStringLiteral("TextLabel"), QStringLiteral("ChooseStringsDialog")};
    // Each top-level folder of the source tree, except build folders, is a library whose forms sit
    // in its forms subfolder.
    const QDir top(fixture::BuildPath(TVP_SOURCE_DIR));
    QStringList forms;
    for (const QString& library : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (library.startsWith(QLatin1String("build")))
            continue;
        const QDir formDir(top.filePath(library + QStringLiteral("/forms")));
        for (const QString& form : formDir.entryList({QStringLiteral("*.ui")}, QDir::Files))
            forms << formDir.filePath(form);
    }
    QSet<QString> libraries;
    QStringList missing;
    int checked = 0;
    for (const QString& form : forms) {
        // The first section of the relative path names the library, so "app/forms/x.ui" counts
        // towards "app".
        libraries.insert(top.relativeFilePath(form).section(QLatin1Char('/'), 0, 0));
        for (const FormText& text : EnglishFormTexts(form)) {
            if (sameInRussian.contains(text.source))
                continue;
            ++checked;
            const QByteArray comment = text.comment.toUtf8();
            // The form's comment is passed as the disambiguation, and null when the form gives
            // none, matching how uic looks the text up.
            const QString shown = QCoreApplication::translate(text.context.toUtf8().constData(),
                text.source.toUtf8().constData(), comment.isEmpty() ? nullptr : comment.constData());
            // An unchanged text means no Russian entry was found for that context, source and
            // comment.
            if (shown == text.source)
                missing << top.relativeFilePath(form) + QStringLiteral(": ") + text.context + QStringLiteral(" \"")
                        + text.source + QLatin1Char('"');
        }
    }
    // The forms of the windows that once showed English are among those read.
    for (const char* library : {"app", "scene", "reports", "orders", "services"})
        QVERIFY2(libraries.contains(QLatin1String(library)), library);
    // Without this a run that found no forms would pass with nothing missing.
    QVERIFY(checked > 100);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated: ") + missing.join(QStringLiteral("; "))));
}

// What a user sees in each language, Qt's own dialogs included. CTest runs this under LANG=C and
// LC_ALL=C, so nothing comes from the system's locale.
void TestTranslations::languageTable_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");
    const int ru = int(tvp::Language::Russian);
    const int en = int(tvp::Language::English);
    // The "what" column picks the branch of languageTable that reads the text; the part after
    // "file " is the object name of a label in Qt's file dialog.
    QTest::newRow("ru: message box Yes") << ru << "box yes" << "&Да";
    QTest::newRow("ru: message box No") << ru << "box no" << "&Нет";
    QTest::newRow("ru: message box Cancel") << ru << "box cancel" << "Отмена";
    QTest::newRow("ru: file dialog folder") << ru << "file lookInLabel" << "Перейти к:";
    QTest::newRow("ru: file dialog name") << ru << "file fileNameLabel" << "&Имя файла:";
    QTest::newRow("ru: file dialog type") << ru << "file fileTypeLabel" << "Типы файлов:";
    QTest::newRow("ru: replace question") << ru << "replace" << "a.tvp уже существует.\nЗаменить его?";
    QTest::newRow("ru: day name") << ru << "monday" << "понедельник";
    // The Russian number uses a no-break space to group thousands and a comma before the fraction.
    QTest::newRow("ru: number") << ru << "number" << "1\u00a0234,5";
    QTest::newRow("ru: start-up dialog title") << ru << "startup title" << "Выберите действие";
    QTest::newRow("ru: start-up dialog button") << ru << "startup example" << "Открыть пример";
    QTest::newRow("ru: undo step") << ru << "undo step" << "Перемещение модуля";
    QTest::newRow("en: message box Yes") << en << "box yes" << "&Yes";
    QTest::newRow("en: message box No") << en << "box no" << "&No";
    QTest::newRow("en: message box Cancel") << en << "box cancel" << "Cancel";
    QTest::newRow("en: file dialog folder") << en << "file lookInLabel" << "Look in:";
    QTest::newRow("en: file dialog name") << en << "file fileNameLabel" << "File &name:";
    QTest::newRow("en: file dialog type") << en << "file fileTypeLabel" << "Files of type:";
    QTest::newRow("en: replace question") << en << "replace" << "a.tvp already exists.\nDo you want to replace it?";
    QTest::newRow("en: day name") << en << "monday" << "Monday";
    QTest::newRow("en: number") << en << "number" << "1,234.5";
    QTest::newRow("en: start-up dialog title") << en << "startup title" << "Choose action";
    QTest::newRow("en: start-up dialog button") << en << "startup example" << "Open example";
    QTest::newRow("en: undo step") << en << "undo step" << "Moving module";
}

void TestTranslations::languageTable()
{
    QFETCH(int, language);
    QFETCH(QString, what);
    QFETCH(QString, shown);
    // The day-name and number rows rely on QLocale() following the installed language, since the
    // system locale is C.
    UseLanguage(tvp::Language(language));
    QString text;
    if (what.startsWith(QLatin1String("box "))) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const QMessageBox::StandardButton button = what == QLatin1String("box yes") ? QMessageBox::Yes
            : what == QLatin1String("box no")                                       ? QMessageBox::No
                                                                                    : QMessageBox::Cancel;
        text = box.button(button)->text();
    } else if (what.startsWith(QLatin1String("file "))) {
        // The non-native dialog is built from Qt's widgets, so its labels can be found by object
        // name: "file lookInLabel".mid(5) gives "lookInLabel".
        QFileDialog dialog(nullptr);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QLabel* label = dialog.findChild<QLabel*>(what.mid(5));
        QVERIFY2(label, qPrintable(what));
        text = label->text();
    } else if (what == QLatin1String("replace")) {
        // The file dialog's question before it overwrites a file, with Qt's own source text.
        text = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                   .arg(QStringLiteral("a.tvp"));
    } else if (what == QLatin1String("monday")) {
        // Day 1 is Monday in QLocale's numbering.
        text = QLocale().dayName(1);
    } else if (what == QLatin1String("number")) {
        text = QLocale().toString(1234.5);
    } else if (what.startsWith(QLatin1String("startup "))) {
        // If the example button is not found, text stays empty and the comparison below fails.
        StartupDialog dialog(nullptr, nullptr);
        if (what == QLatin1String("startup title"))
            text = dialog.windowTitle();
        else if (const QToolButton* button = dialog.findChild<QToolButton*>(QStringLiteral("openExampleButton")))
            text = button->text();
    } else if (what == QLatin1String("undo step")) {
        // The Undo context has Russian sources: the Russian catalogue keeps them, while the
        // English one gives "Moving module".
        text = QCoreApplication::translate("Undo", "Перемещение модуля");
    }
    // Back to the Russian texts the other cases expect before anything can fail.
    UseLanguage(tvp::Language::Russian);
    QCOMPARE(text, shown);
}

// The list of Qt's file dialog as the program shows it: its sizes, dates and the type of a folder
// in the program's language, which Qt would take from the system's locale (C here) or lacks.
void TestTranslations::fileListInProgramLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    const int ru = int(tvp::Language::Russian);
    const int en = int(tvp::Language::English);
    QTest::newRow("ru: empty file") << ru << "empty.txt" << 1 << "0 байт";
    // two.bin holds 2048 bytes, shown as 2.0 kilobytes with the language's decimal sign.
    QTest::newRow("ru: kilobytes") << ru << "two.bin" << 1 << "2,0 кБ";
    QTest::newRow("ru: folder") << ru << "sub" << 2 << "Папка";
    QTest::newRow("ru: date") << ru << "empty.txt" << 3 << "03.12.2025 10:05";
    QTest::newRow("en: empty file") << en << "empty.txt" << 1 << "0 bytes";
    QTest::newRow("en: kilobytes") << en << "two.bin" << 1 << "2.0 kB";
    QTest::newRow("en: folder") << en << "sub" << 2 << "Folder";
    QTest::newRow("en: date") << en << "empty.txt" << 3 << "12/3/25 10:05 AM";
}

void TestTranslations::fileListInProgramLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, entry);
    QFETCH(int, column);
    QFETCH(QString, shown);
    UseLanguage(tvp::Language(language));
    // The guard brings Russian back on every exit, a failed check included.
    const auto restore = qScopeGuard([] { UseLanguage(tvp::Language::Russian); });
    const QDir folder(m_dir.filePath(QStringLiteral("files")));
    // mkpath creates the files folder and its sub folder in one call; an existing one from an
    // earlier row is fine.
    QVERIFY(folder.mkpath(QStringLiteral("sub")));
    // An empty file and a 2048-byte one give the two size rows; the fixed modification time gives
    // the date row a known value.
    for (const auto& [name, size] : {std::pair{"empty.txt", 0}, std::pair{"two.bin", 2048}}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(size, 'x'));
        QVERIFY(file.setFileTime(QDateTime(QDate(2025, 12, 3), QTime(10, 5)), QFileDevice::FileModificationTime));
    }
    QFileDialog dialog(nullptr, QString(), folder.path());
    tvp::PrepareFileDialog(&dialog);
    auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel());
    QVERIFY(files);
    // The cell is taken from the file system model and mapped into the dialog's proxy, so the text
    // read is the one the list shows.
    const QModelIndex index = dialog.proxyModel()->mapFromSource(files->index(folder.filePath(entry), column));
    // QFileSystemModel gathers file details in the background, so the text is polled until it
    // arrives or the wait runs out.
    QTRY_COMPARE(index.data().toString(), shown);
}

namespace {

// A text as the window shows it, compared without its mnemonic, dots and key.
QString Shown(QString text)
{
    // An ampersand followed by another is kept, so "&Файл" becomes "Файл" and "A&&B" becomes
    // "A&B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // A trailing part in brackets goes, so "Открыть (Ctrl+O)" becomes "Открыть".
    text.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)$")));
    // A trailing ellipsis of three dots goes: "Сохранить как..." becomes "Сохранить как".
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

// One message of a catalogue (.ts) as lupdate wrote it: an empty translation is one not given.
struct CatalogueMessage
{
    QString context;
    QString source;
    QString comment;
    QString translation;
};

QList<CatalogueMessage> ReadCatalogue(const QString& name)
{
    // A catalogue that cannot be opened gives an empty list, which the count checks of the cases
    // using it reject.
    QFile file(fixture::BuildPath(TVP_SOURCE_DIR) + QStringLiteral("/app/translations/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<CatalogueMessage> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        // A context's name element sets the context of every message after it until the next one.
        if (element == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (element == QLatin1String("message")) {
            // Each message element starts an empty entry that the following source, comment and
            // translation elements fill in.
            messages.append({ context, QString(), QString(), QString() });
        } else if (messages.isEmpty()) {
            continue;
        } else if (element == QLatin1String("source")) {
            messages.last().source = xml.readElementText();
        } else if (element == QLatin1String("comment")) {
            messages.last().comment = xml.readElementText();
        } else if (element == QLatin1String("translation")) {
            // Child elements are included so a numerus translation's forms are read as one text
            // instead of stopping the read.
            messages.last().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return messages;
}

// The Russian catalogue comes first and the English one last; cases pick them with first() and
// last().
const QStringList Catalogues = { QStringLiteral("tovel_design_ru.ts"), QStringLiteral("tovel_design_en.ts") };

// Every Russian text of the program's windows: the catalogue's translations, and the Russian
// sources it leaves as they are.
QSet<QString> RussianWindowTexts()
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QSet<QString> texts;
    for (const CatalogueMessage& message : ReadCatalogue(Catalogues.first())) {
        // A message without a translation shows its source, which counts only when that source is
        // itself Russian.
        const QString shown = message.translation.isEmpty() ? message.source : message.translation;
        if (shown.contains(cyrillic))
            texts.insert(Shown(shown));
    }
    return texts;
}

} // namespace

// The help as the demo content writes it: every page reached from the index and back, and every
// window, tab, button, mode and menu command it names in bold is one the program shows.
void TestTranslations::helpNamesWhatTheWindowShows()
{
    const QSet<QString> texts = RussianWindowTexts();
    // Fails early if the Russian catalogue was not read or a known window title is absent.
    QVERIFY(texts.contains(QStringLiteral("Выбранный модуль")));
    QString error;
    QVERIFY2(WriteDemoHelp(m_dir.path(), &error), qPrintable(error));
    // The page list starts with the index; its entries are paths relative to the written folder.
    const QStringList pages = DemoHelpPages();
    QCOMPARE(pages.first(), QStringLiteral("doc/index.htm"));
    QVERIFY(pages.size() > 2);
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]+)\">"));
    static const QRegularExpression bold(QStringLiteral("<b>([^<]+)</b>"));
    QStringList unknown;
    for (const QString& page : pages) {
        QFile file(m_dir.filePath(page));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
        const QString html = QString::fromUtf8(file.readAll());
        QStringList links;
        for (auto it = link.globalMatch(html); it.hasNext();)
            links << QStringLiteral("doc/") + it.next().captured(1);
        // The index must link to every other page in the list's order, and every other page must
        // link back to it.
        if (page == pages.first())
            QCOMPARE(links, pages.mid(1));
        else
            QVERIFY2(links.contains(pages.first()), qPrintable(page));
        for (const QString& target : std::as_const(links))
            QVERIFY2(pages.contains(target), qPrintable(page + QStringLiteral(" -> ") + target));
        for (auto it = bold.globalMatch(html); it.hasNext();) {
            // A bold run such as "Вид - Камера" names a menu and its command, so each part is
            // checked on its own after the same normalization as the catalogue's texts.
            for (const QString& part : it.next().captured(1).split(QStringLiteral(" - "))) {
                if (!texts.contains(Shown(part)))
                    unknown << page + QStringLiteral(": ") + part;
            }
        }
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral("; "))));
}

// Every text of the program in English reads in English: a Russian word or the sign "№" is left
// only where the English catalogue writes it out on purpose (a language's own name, a catalogue
// keyword).
void TestTranslations::everyTextReadsInEnglish()
{
    // Cyrillic letters plus U+2116, the numero sign.
    static const QRegularExpression russian(QStringLiteral("[\\x{0400}-\\x{04FF}\\x{2116}]"));
    UseLanguage(tvp::Language::English);
    const auto restore = qScopeGuard([] { UseLanguage(tvp::Language::Russian); });
    const QList<CatalogueMessage> messages = ReadCatalogue(Catalogues.last());
    // Fewer messages would mean the English catalogue was not read, and the case would pass on
    // nothing.
    QVERIFY(messages.size() > 1000);
    QStringList left;
    for (const CatalogueMessage& message : messages) {
        const QByteArray comment = message.comment.toUtf8();
        const QString shown = QCoreApplication::translate(message.context.toUtf8().constData(),
            message.source.toUtf8().constData(), comment.isEmpty() ? nullptr : comment.constData());
        // Russian is allowed only where the shown text is exactly the English catalogue's own
        // translation, which it writes out on purpose.
        if (shown.contains(russian) && shown != message.translation)
            left << message.context + QStringLiteral(": ") + shown;
    }
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("Russian in English: ") + left.join(QStringLiteral("; "))));
}

// A folder or file keeps its one name on disk in every language: no name in a program folder as
// the demo content lays it out is a text the catalogues translate, which the program would then
// look for under another name.
void TestTranslations::namesOnDiskAreNotTranslated()
{
    const QTemporaryDir program;
    QString error;
    QVERIFY2(WriteDemoProgramFolder(program.path(), DemoOptions(), &error), qPrintable(error));
    QSet<QString> names;
    // Hidden entries and every subfolder are walked; only the bare names are kept, since a
    // catalogue source is compared with a name, not a path.
    QDirIterator entries(
        program.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        names.insert(entries.fileName());
    }
    // Fails if the demo folder lacks the user projects folder, which would show the layout was not
    // written as expected.
    QVERIFY(names.contains(QString::fromUtf8(DemoUserProjectsFolder)));
    QStringList translated;
    for (const QString& catalogue : Catalogues) {
        // Any catalogue entry whose source equals a name on disk is reported, whether or not it
        // has a translation.
        for (const CatalogueMessage& message : ReadCatalogue(catalogue)) {
            if (names.contains(message.source))
                translated << catalogue + QLatin1Char(' ') + message.context + QStringLiteral(": ") + message.source;
        }
    }
    QVERIFY2(translated.isEmpty(), qPrintable(translated.join(QStringLiteral("; "))));
}

// The language stored by the options dialog is the one start-up installs; an unknown value is
// Russian, the program's own.
void TestTranslations::storedLanguage_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("language");
    QTest::newRow("Russian") << QVariant(0) << int(tvp::Language::Russian);
    QTest::newRow("English") << QVariant(1) << int(tvp::Language::English);
    // Values outside the language list and non-numbers both read as Russian.
    QTest::newRow("out of range") << QVariant(7) << int(tvp::Language::Russian);
    QTest::newRow("not a number") << QVariant(QStringLiteral("en")) << int(tvp::Language::Russian);
}

void TestTranslations::storedLanguage()
{
    QFETCH(QVariant, stored);
    QFETCH(int, language);
    tvp::WriteSetting(tvp::keys::Language, stored);
    const tvp::Language read = tvp::ProgramLanguage();
    // The setting is reset before the comparison, so a failing row does not leave its value for
    // the next.
    tvp::WriteSetting(tvp::keys::Language, 0);
    QCOMPARE(int(read), language);
}

void TestTranslations::transferTextsInProgramLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Russian") << int(tvp::Language::Russian);
    QTest::newRow("English") << int(tvp::Language::English);
}

// Whatever a transfer tells at its end or while it waits reads in the program's language: every
// cause, every end of the update check, every kind of wait.
void TestTranslations::transferTextsInProgramLanguage()
{
    QFETCH(int, language);
    UseLanguage(tvp::Language(language));
    const auto restore = qScopeGuard([]() { UseLanguage(tvp::Language::Russian); });
    const QString host = QStringLiteral("ftp.example.ru");
    QStringList texts;
    // Walking the enumerators through QMetaEnum covers every value, including one added later,
    // without listing them here.
    const QMetaEnum errors = QMetaEnum::fromType<FtpClient::Error>();
    // The order account is set in its window, the tips account in the installation's file.
    for (int i = 0; i < errors.keyCount(); ++i)
        for (const char* key : {tvp::keys::OrdersTlsRequired, tvp::keys::TipsTlsRequired})
            texts << FtpClient::CauseText(FtpClient::Error(errors.value(i)), host, QStringLiteral("zakazy"), QString(), key);
    texts << FtpClient::ClearLoginText(host);
    // Both values of the flag are told, with 1 << 20 (1048576) and 16 << 10 (16384) as the sizes
    // passed.
    texts << FtpClient::TooSlowText(true, 1 << 20, 90000, 16 << 10) << FtpClient::TooSlowText(false, 1 << 20, 90000, 16 << 10)
          << FtpClient::PastWholeLimitText(host, 20000) << FtpClient::StalledText(true, host, 30000, 10, 20)
          << FtpClient::StalledText(false, host, 30000, 10, 20) << FtpClient::StalledText(false, host, 30000, 10, 0)
          << FtpClient::DownloadCutText(host, 10, 20);
    const QMetaEnum unconfirmed = QMetaEnum::fromType<FtpClient::Unconfirmed>();
    for (int i = 0; i < unconfirmed.keyCount(); ++i) {
        for (const bool upload : {true, false})
            texts << FtpClient::UnconfirmedText(FtpClient::Unconfirmed(unconfirmed.value(i)), upload, host, 226, 10, 20);
    }
    const QMetaEnum commands = QMetaEnum::fromType<FtpClient::Command>();
    for (int i = 0; i < commands.keyCount(); ++i) {
        const auto command = FtpClient::Command(commands.value(i));
        texts << OrderUploader::StartedText(command) << OrderUploader::FinishedText(command, false)
              << OrderUploader::FinishedText(command, true) << OrderUploader::FailureText(command, QString());
    }
    texts << OrderUploader::NoServerText() << OrderUploader::PasswordUnavailableText() << OrderUploader::NoPasswordText()
          << OrderUploader::BadAccountText() << OrderUploader::BadHostText(host) << OrderUploader::CancelledText()
          << OrderUploader::RemovingText() << OrderUploader::RemainsText(host) << OrderUploader::UnconfirmedText(10)
          << OrderUploader::ProgressText(10, 20);
    const QMetaEnum outcomes = QMetaEnum::fromType<UpdateCheck::Outcome>();
    for (int i = 0; i < outcomes.keyCount(); ++i)
        texts << UpdateCheck::OutcomeText(UpdateCheck::Outcome(outcomes.value(i)), QString());
    using For = FtpClient::Wait::For;
    for (const For what : {For::Greeting, For::Handshake, For::Reply, For::Sending, For::Receiving}) {
        // Silent long, silent near the whole limit, and flowing slowly towards the file's deadline.
        texts << ServerWait::TextFor({what, 5000, 30000, 100000, 90000, true, 10, 100, 8000})
              << ServerWait::TextFor({what, 5000, 30000, 100000, 2000, true, 10, 100, 8000})
              << ServerWait::TextFor({what, 0, 30000, 100000, 50000, false, 10, 100000, 8000});
    }
    // A Russian text may not hold three Latin letters in a row; an English one may not hold any
    // Cyrillic letter.
    const QRegularExpression otherScript(language == int(tvp::Language::Russian) ? QStringLiteral("[A-Za-z]{3,}")
                                                                                  : QStringLiteral("[А-Яа-яЁё]"));
    int told = 0;
    for (QString text : std::as_const(texts)) {
        // An empty text is skipped and not counted towards the total below.
        if (text.isEmpty())
            continue;
        ++told;
        // The host, the account name, protocol names, the program name and setting keys stay in
        // Latin in either language, so they are removed before the script check.
        text.remove(host);
        text.remove(QStringLiteral("zakazy"));
        for (const char* name : {"FTP", "TLS", "Tovel", "install.ini", "ordersAccount_tlsRequired=false", "[options]"})
            text.remove(QLatin1String(name));
        // Any tips account key, with or without "=false", is removed the same way.
        text.remove(QRegularExpression(QStringLiteral("tipsAccount_[A-Za-z]+(=false)?")));
        QVERIFY2(!text.contains(otherScript), qPrintable(text));
    }
    // Guards against the texts coming out empty, which would pass the script check with nothing
    // checked.
    QVERIFY(told > 30);
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
