#include "save_file_dialog.h"

#include "file_dialog.h"
#include "log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>

namespace tvp {

namespace {

// The first "*.suffix" of a file filter, without "*.".
QString FilterSuffix(const QString& filter)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

void AskAndSave(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
    const std::function<bool(const QString& chosen, QString* error)>& save)
{
    QString chosen = AskSaveFileName(parent, title, proposal, filter);
    if (chosen.isEmpty())
        return;
    const QString suffix = FilterSuffix(filter);
    if (QFileInfo(chosen).suffix().isEmpty() && !suffix.isEmpty())
        chosen += QLatin1Char('.') + suffix;
    QString error;
    if (!save(chosen, &error)) {
        QMessageBox::warning(parent, title, error);
        return;
    }
    TellSaved(parent, title, chosen);
}

void TellSaved(QWidget* parent, const QString& title, const QString& path)
{
    QMessageBox box(QMessageBox::Information, title,
        QCoreApplication::translate("SaveFile", "Сохранено в файл %1.").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool SaveImageFile(const QImage& image, const QString& path, const char* format, QString* error)
{
    QSaveFile file(path);
    const bool ok = !image.isNull() && file.open(QIODevice::WriteOnly) && image.save(&file, format) && file.commit();
    if (!ok) {
        const QString reason = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QCoreApplication::translate("SaveFile", "ошибка записи изображения");
        const QString text = QCoreApplication::translate("SaveFile", "Не удалось сохранить файл %1: %2")
                                 .arg(QDir::toNativeSeparators(path), reason);
        LogWarning(text.toHtmlEscaped());
        if (error)
            *error = text;
    }
    return ok;
}

} // namespace tvp
