#include "print_dialog.h"

#include "document_output.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace tvp {

bool PrintWithDialog(QWidget* parent, PagedDocument& document, QPrinter* printer, const QString& title, const QString& failure)
{
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (PrintOnPrinter(document, printer))
        return true;
    QMessageBox::warning(parent, title, failure);
    return false;
}

} // namespace tvp
