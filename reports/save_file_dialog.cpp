#include "save_file_dialog.h"

#include "file_problem.h"
#include "log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QSaveFile>

#include <cerrno>

namespace tvp {

void AskAndSave(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
    const std::function<bool(const QString& chosen, QString* error)>& save)
{
    const QString chosen = QFileDialog::getSaveFileName(parent, title, proposal, filter);
    if (chosen.isEmpty())
        return;
    QString error;
    if (!save(chosen, &error))
        QMessageBox::warning(parent, title, error);
}

bool SaveImageFile(const QImage& image, const QString& path, const char* format, QString* error)
{
    QSaveFile file(path);
    errno = 0;
    const bool ok = !image.isNull() && file.open(QIODevice::WriteOnly) && image.save(&file, format) && file.commit();
    if (!ok) {
        const int code = errno;
        const QString reason = file.error() != QFileDevice::NoError
            ? tvp::WriteFailureReason(file, code)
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
