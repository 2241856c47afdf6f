#include "print_dialog.h"

#include "document_output.h"
#include "paged_document.h"
#include "tvp_utils_widget.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace tvp {

namespace {

// What a filled field lacks to show its whole text: its text's width beyond the room its style
// leaves inside the frame and margins, and QLineEdit's own two pixels each side for the cursor.
int Lacking(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect room
        = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    return edit->fontMetrics().horizontalAdvance(edit->text()) + 4 - room.width();
}

// Widens the dialog as it shows, before QDialog places it over its parent.
class PrintDialogFit : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QWidget*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        int lacking = 0;
        for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->isVisible() && !edit->text().isEmpty() && !qobject_cast<QComboBox*>(edit->parentWidget()))
                lacking = std::max(lacking, Lacking(edit));
        if (lacking > 0) {
            const QRect area = AvailableScreenArea(dialog);
            const QMargins frame = FrameMargins(dialog);
            dialog->resize(std::min(dialog->width() + lacking, area.width() - frame.left() - frame.right()),
                           dialog->height());
        }
        return false;
    }
};

} // namespace

void PreparePrintDialog(QPrintDialog* dialog)
{
    if (dialog)
        dialog->installEventFilter(new PrintDialogFit(dialog));
}

bool PrintWithDialog(QWidget* parent, PagedDocument& document, QPrinter* printer, const QString& title, const QString& failure)
{
    if (TellRefused(parent, document, title))
        return false;
    QPrintDialog dialog(printer, parent);
    PreparePrintDialog(&dialog);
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
