#include "print_dialog.h"

#include "document_names.h"
#include "document_output.h"
#include "log.h"
#include "paged_document.h"
#include "print_system.h"
#include "tvp_utils_widget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPushButton>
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

// A box with the text shown as it is.
void TellPlain(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("PrintDialog", text);
}

} // namespace

void PreparePrintDialog(QPrintDialog* dialog)
{
    if (dialog)
        dialog->installEventFilter(new PrintDialogFit(dialog));
}

WindowPrinter::WindowPrinter(QPageLayout::Orientation orientation, const QPageSize& paper)
    : m_layout(paper, orientation, QMarginsF(), QPageLayout::Millimeter)
{
    m_layout.setMode(QPageLayout::FullPageMode);
}

WindowPrinter::~WindowPrinter() = default;

QPrinter* WindowPrinter::Get()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Each on its own: a layout without margins as a whole is refused by a printer that
        // has margins of its own.
        m_printer->setFullPage(true);
        m_printer->setPageSize(m_layout.pageSize());
        m_printer->setPageOrientation(m_layout.orientation());
    }
    return m_printer.get();
}

QPageLayout WindowPrinter::Layout() const
{
    if (!m_printer)
        return m_layout;
    QPageLayout layout = m_printer->pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QString JobName(const QString& title, const DocumentNames& names)
{
    QString project = QFileInfo(names.stem).fileName();
    if (project.isEmpty())
        project = QFileInfo(names.projectFile).completeBaseName();
    return project.isEmpty() ? title : QStringLiteral("%1 — %2").arg(title, project);
}

bool PrintWithDialog(QWidget* parent, PagedDocument& document, WindowPrinter& printer, const QString& title,
    const QString& failure, const QString& jobName, const std::function<void()>& accepted)
{
    if (TellRefused(parent, document, title))
        return false;
    const PrintSystemState system = AskPrintSystem();
    if (system.kind == PrintSystemState::Kind::NotAnswering) {
        TellPlain(parent, QMessageBox::Warning, title,
            Translate(QT_TRANSLATE_NOOP("PrintDialog",
                "Служба печати не отвечает, печать сейчас невозможна. Документ можно сохранить в PDF.")));
        return false;
    }
    if (system.queues.isEmpty()) {
        const QString cause = system.kind == PrintSystemState::Kind::Down
            ? system.cause
            : Translate(QT_TRANSLATE_NOOP("PrintDialog", "в системе нет ни одного принтера"));
        LogWarning(QStringLiteral("No printer to print on: %1").arg(cause));
        TellPlain(parent, QMessageBox::Information, title,
            Translate(QT_TRANSLATE_NOOP("PrintDialog", "Принтер не найден: %1. Документ можно напечатать только в файл PDF."))
                .arg(cause));
    }

    QPrinter* device = printer.Get();
    device->setDocName(jobName);
    // The range offered is the document's pages on the printer's paper.
    document.LayOut(printer.Layout(), 96, 96);
    QPrintDialog dialog(device, parent);
    PreparePrintDialog(&dialog);
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, document.PageCount()));
    // Qt's dialog puts the printer's default paper back on OK unless its «Свойства» were opened:
    // the paper chosen before is kept.
    const QPageLayout chosen = device->pageLayout();
    bool propertiesOpened = false;
    if (auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties")))
        QObject::connect(properties, &QPushButton::clicked, &dialog, [&propertiesOpened] { propertiesOpened = true; });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!propertiesOpened && device->outputFormat() == QPrinter::NativeFormat) {
        device->setPageSize(chosen.pageSize());
        device->setPageOrientation(chosen.orientation());
    }
    if (accepted)
        accepted();

    const bool toFile = device->outputFormat() == QPrinter::PdfFormat;
    const bool printed = PrintOnPrinter(document, device);
    const QString refusal = toFile ? QString() : LastJobRefusal();
    if (!printed || !refusal.isEmpty()) {
        QString text = failure;
        if (!refusal.isEmpty())
            text += QLatin1Char('\n') + Translate(QT_TRANSLATE_NOOP("PrintDialog", "Причина: %1.")).arg(refusal);
        LogWarning(QStringLiteral("\"%1\" not printed on \"%2\"%3")
                       .arg(jobName, toFile ? device->outputFileName() : device->printerName(),
                           refusal.isEmpty() ? QString() : QStringLiteral(": ") + refusal));
        TellPlain(parent, QMessageBox::Warning, title, text);
        return false;
    }
    if (toFile) {
        TellPlain(parent, QMessageBox::Information, title,
            Translate(QT_TRANSLATE_NOOP("PrintDialog", "Документ напечатан в файл %1."))
                .arg(QDir::toNativeSeparators(device->outputFileName())));
    } else if (const PrintQueue* queue = system.Queue(device->printerName()); queue && queue->stopped) {
        QString text = Translate(QT_TRANSLATE_NOOP("PrintDialog", "Задание «%1» ждёт в очереди: принтер «%2» остановлен."))
                           .arg(jobName, queue->name);
        if (!queue->message.isEmpty())
            text += QLatin1Char('\n') + queue->message;
        LogInfo(text);
        TellPlain(parent, QMessageBox::Information, title, text);
    }
    return true;
}

bool TellRefused(QWidget* parent, const PagedDocument& document, const QString& title)
{
    const QString refusal = document.Refusal();
    if (refusal.isEmpty())
        return false;
    TellPlain(parent, QMessageBox::Warning, title, refusal);
    return true;
}

} // namespace tvp
