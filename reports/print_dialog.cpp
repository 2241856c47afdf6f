#include "print_dialog.h"

#include "document_output.h"
#include "paged_document.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace tvp {

bool PrintWithDialog(QWidget* parent, PagedDocument& document, QPrinter* printer, const QString& title, const QString& failure)
{
    if (TellRefused(parent, document, title))
        return false;
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (PrintOnPrinter(document, printer))
        return true;
    QMessageBox::warning(parent, title, failure);
    return false;
}

bool TellRefused(QWidget* parent, const PagedDocument& document, const QString& title)
{
    const QString refusal = document.Refusal();
    if (refusal.isEmpty())
        return false;
    QMessageBox box(QMessageBox::Warning, title, refusal, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return true;
}

} // namespace tvp
