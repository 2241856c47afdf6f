#pragma once

#include <QString>

class ProgramDocument;
class QTextDocument;

namespace tvp {

// A copy of the document laid out on an A4 landscape page (1 cm margin) and printed into a PDF
// under the chosen name (".pdf" added to a name without a suffix); false with the reason in error.
bool SaveLandscapePdf(const ProgramDocument& document, const QString& chosen, QString* error);
// The same for a document of its own, laid out and changed (rows kept together) in place.
bool PrintLandscapePdf(QTextDocument* document, const QString& chosen, QString* error);

} // namespace tvp
