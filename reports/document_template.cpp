#include "document_template.h"

#include "file_error_cause.h"
#include "log.h"
#include "program_document.h"
#include "program_translation.h"
#include "tvp_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

namespace tvp {

QString DocumentTemplatePath(const QString& name, const QString& folder)
{
    const QDir base(folder.isEmpty() ? QStringLiteral(".") : folder);
    const auto path = [&](const QString& relative) { return folder.isEmpty() ? relative : base.filePath(relative); };
    if (InstalledLanguage() == Language::English) {
        const QString english = QStringLiteral("templates/en/") + name;
        if (QFileInfo::exists(base.filePath(english)))
            return path(english);
    }
    return path(QStringLiteral("templates/") + name);
}

qreal TemplatePages(const QString& text)
{
    ProgramDocument document;
    SuspendLayout(&document);
    document.setHtml(text);
    QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    page.setMode(QPageLayout::FullPageMode);
    SetupDocumentPage(&document, page, 96, 96);
    return DocumentPages(&document);
}

QString FilledTemplateOr(const QString& filled, const QString& refused, QString* refusal)
{
    if (!filled.isNull())
        return filled;
    if (refusal)
        *refusal = QCoreApplication::translate("tvp", "заполненный, он слишком велик");
    return refused;
}

bool ReadDocumentTemplate(const QString& path, QString* text, QString* refusal)
{
    const auto fail = [refusal](const QString& why) {
        if (refusal)
            *refusal = why;
        return false;
    };
    // What the file holds is logged; a file that cannot be read, its callers tell.
    const auto refuse = [&](const QString& why) {
        LogWarning(QCoreApplication::translate("tvp", "Шаблон %1 не прочитан: %2").arg(path, why));
        return fail(why);
    };
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return fail(FileErrorCause::Explain(file, FileErrorCause::Access::Read, errno));
    // Templates are a few kilobytes; a file far larger is not one.
    const QByteArray bytes = file.read(MaxTemplateSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(FileErrorCause::Explain(file, FileErrorCause::Access::Read, errno));
    if (bytes.size() > MaxTemplateSize)
        return refuse(QCoreApplication::translate("tvp", "он больше %1 байт").arg(CountToShownText(MaxTemplateSize)));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        decoded = FromWindows1251(bytes);
    // A byte-order mark is not part of the text.
    if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    QString why;
    if (!CheckMarkup(decoded, &why, MarkupValues::AtMarkers))
        return refuse(why);
    // Sizes, paddings and margins may ask for any number of pages, and every page costs a whole
    // draw: the template is laid out on its own, as a document is, before it is taken.
    const qreal pages = TemplatePages(decoded);
    if (!(pages <= MaxDocumentPages))
        return refuse(QCoreApplication::translate("tvp", "в нём больше %1 страниц").arg(MaxDocumentPages));
    *text = decoded;
    return true;
}

} // namespace tvp
