#pragma once

#include <QString>

class PagedDocument;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace tvp {

// Qt's print dialog as the program shows every one: as it opens it widens, within its screen,
// until the fields Qt fills itself show whole (the path of the file it prints to, which starts at
// the user's home folder and may run long beside Qt's narrow field).
void PreparePrintDialog(QPrintDialog* dialog);

// Lets the user choose and set up the printer in a dialog titled title, then prints the document
// on it (PrintOnPrinter); a failed print is told in a box under the same title with the failure
// text. False when the user cancelled or the print failed.
bool PrintWithDialog(
    QWidget* parent, PagedDocument& document, QPrinter* printer, const QString& title, const QString& failure);
// A document that could not be made (PagedDocument::Refusal) told in a box titled title, before
// anything is asked or written: true when it was refused.
bool TellRefused(QWidget* parent, const PagedDocument& document, const QString& title);

} // namespace tvp
