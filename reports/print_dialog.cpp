#include "print_dialog.h"

#include "program_document.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <functional>

namespace tvp {

namespace {

bool PrintAfterDialog(QWidget* parent, QPrinter* printer, const QString& title, const QString& failure,
    const std::function<bool()>& print)
{
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (print())
        return true;
    QMessageBox::warning(parent, title, failure);
    return false;
}

} // namespace

bool PrintWithDialog(
    QWidget* parent, const ProgramDocument& document, QPrinter* printer, const QString& title, const QString& failure)
{
    return PrintAfterDialog(parent, printer, title, failure, [&] { return PrintOnPrinter(document, printer); });
}

bool PrintWithDialog(QWidget* parent, PagedDocument& document, QPrinter* printer, const QString& title, const QString& failure)
{
    return PrintAfterDialog(parent, printer, title, failure, [&] { return PrintOnPrinter(document, printer); });
}

} // namespace tvp
