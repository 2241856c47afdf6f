#include "document_template.h"

#include "tvp_utils.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace tvp {

QString DocumentTemplatePath(const QString& name, const QString& folder)
{
    const QString relative = QStringLiteral("templates/") + name;
    return folder.isEmpty() ? relative : QDir(folder).filePath(relative);
}

bool ReadDocumentTemplate(const QString& path, QString* text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Templates are a few kilobytes; a file far larger is not one.
    constexpr qint64 MaxTemplateSize = 16 * 1024 * 1024;
    if (file.size() > MaxTemplateSize)
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        decoded = FromWindows1251(bytes);
    // A byte-order mark is not part of the text.
    if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    *text = decoded;
    return true;
}

} // namespace tvp
