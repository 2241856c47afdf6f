#pragma once

#include <QString>

// The documents' template files, "templates/<name>" in the program folder (the working folder),
// or in another folder for the tools.
namespace tvp {

// With English texts installed, "templates/en/<name>" when there is one: the documents come out
// in the language of the program.
QString DocumentTemplatePath(const QString& name, const QString& folder = QString());
// The whole file: UTF-8 when its bytes are valid UTF-8, else Windows-1251 (dealers edit the
// templates with the tools they have). False when it cannot be read, is larger than
// MaxTemplateSize, its mark-up would not lay out in bounded time or puts a "#KEY" marker, and so
// the value filled in there, too deep (CheckMarkup, MarkupValues::AtMarkers) or it lays out on
// more A4 pages alone than any document may have (MaxDocumentPages). A refusal is logged and
// its cause, in the user's words, handed to refusal for the box that tells it.
constexpr qint64 MaxTemplateSize = 512 * 1024;
bool ReadDocumentTemplate(const QString& path, QString* text, QString* refusal = nullptr);
// The filled text of a template that was read; refused, with the cause in refusal, when
// ReplacementDictionary::Apply would not make it (a null filled).
QString FilledTemplateOr(const QString& filled, const QString& refused, QString* refusal);
// The A4 pages the template text lays out on as a document, its placeholders unfilled.
qreal TemplatePages(const QString& text);

} // namespace tvp
