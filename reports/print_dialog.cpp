/*
 * Runs printing of a paged document through a dialog: the user chooses a printer queue or a PDF
 * file, pages, copies and paper, and the document is then written to the file or handed as PDF
 * bytes to the program's print jobs. PrintWithDialog drives the sequence. It checks for a refusal,
 * asks the print system for its queues, and opens PrintDialog with a callback that lays the
 * document out for a paper and counts its pages. Once the dialog is accepted, it stores the choice
 * in WindowPrinter so the next dialog starts from it. Inside the dialog, ShowDestination and
 * ShowPaper keep the fields in step with the printer and paper; Choice turns the fields into a
 * PrintChoice with pages numbered from 0, and accept keeps the dialog open while Choice fails.
 * Each paper tried lays the document out again, so it is laid out once more for the window's paper
 * whenever nothing is printed.
 */
#include "print_dialog.h"

#include "document_names.h"
#include "document_output.h"
#include "file_dialog.h"
#include "log.h"
#include "paged_document.h"
#include "print_jobs.h"
#include "print_jobs_window.h"
#include "print_system.h"
#include "tvp_utils_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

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
    // Positive when the field is too narrow. For example, text 420 pixels wide in 300 pixels of
    // room lacks 124.
    return edit->fontMetrics().horizontalAdvance(edit->text()) + 4 - room.width();
}

// A box with the text shown as it is.
void TellPlain(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // Plain text, so file paths and service messages are never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString Translate(const char* text)
{
    // All the dialog's texts share the "PrintDialog" context, which their QT_TRANSLATE_NOOP
    // markers name too.
    return QCoreApplication::translate("PrintDialog", text);
}

// The papers offered in «Свойства».
const QList<QPageSize::PageSizeId>& Papers()
{
    // Built once, on first use.
    static const QList<QPageSize::PageSizeId> papers{ QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::A6,
        QPageSize::B5, QPageSize::Letter, QPageSize::Legal };
    return papers;
}

QString PaperText(const QPageLayout& layout)
{
    // The paper's name, with a word for the orientation.
    return layout.orientation() == QPageLayout::Landscape
        ? Translate(QT_TRANSLATE_NOOP("PrintDialog", "%1, альбомная")).arg(layout.pageSize().name())
        : Translate(QT_TRANSLATE_NOOP("PrintDialog", "%1, книжная")).arg(layout.pageSize().name());
}

// A queue's state as the dialog shows it beside the printer: "" when it is ready.
QString StateText(const PrintQueue& queue)
{
    // The queue's reason follows a colon only when there is one. A queue that does not accept jobs
    // is reported as such even if it is also stopped.
    const QString reason = QueueMessage(queue.message);
    const QString because = reason.isEmpty() ? QString() : QStringLiteral(": ") + reason;
    if (!queue.accepting)
        return Translate(QT_TRANSLATE_NOOP("PrintDialog", "Принтер не принимает задания%1.")).arg(because);
    if (queue.stopped)
        return Translate(QT_TRANSLATE_NOOP("PrintDialog", "Принтер остановлен%1: задания будут ждать в очереди.")).arg(because);
    return QString();
}

// A page typed that the document has not, its pages counted in words that agree with the number.
QString NoPage(int page, int count)
{
    // The count chooses the plural form through %n; the missing page fills %1.
    return QCoreApplication::translate("PrintDialog", "Нет страницы %1: в документе %n страниц.", nullptr, count).arg(page);
}

QPageLayout FullPage(QPageLayout layout)
{
    // No margins and full-page mode, so a document such as PriceListPagedDocument measures the
    // whole sheet and keeps its own margin.
    layout.setMargins(QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

WindowPrinter::WindowPrinter(QPageLayout::Orientation orientation, const QPageSize& paper)
    : m_layout(FullPage(QPageLayout(paper, orientation, QMarginsF(), QPageLayout::Millimeter)))
{
}

void WindowPrinter::SetLayout(const QPageLayout& layout)
{
    m_layout = FullPage(layout);
}

// Both the queue and the file are kept whichever is used, so the next dialog can offer either
// again; toFile says which one was chosen.
void WindowPrinter::SetDestination(const QString& queue, const QString& file, bool toFile)
{
    m_queue = queue;
    m_file = file;
    m_toFile = toFile;
}

bool WindowPrinter::SavePdf(PagedDocument& document, const QString& chosen, QString* error) const
{
    return LayOutAndWritePdf(document, PdfFileName(chosen), m_layout, error);
}

bool AskPaper(QWidget* parent, QPageLayout* layout)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Свойства")));
    auto* form = new QFormLayout(&dialog);
    auto* sizes = new QComboBox(&dialog);
    sizes->setObjectName(QStringLiteral("pageSizeCombo"));
    for (const QPageSize::PageSizeId id : Papers())
        sizes->addItem(QPageSize(id).name(), int(id));
    // A paper outside the list is added, so that accepting the dialog unchanged keeps it.
    int current = sizes->findData(int(layout->pageSize().id()));
    if (current < 0) {
        sizes->addItem(layout->pageSize().name(), int(layout->pageSize().id()));
        current = sizes->count() - 1;
    }
    sizes->setCurrentIndex(current);
    form->addRow(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Бумага:")), sizes);
    auto* orientation = new QComboBox(&dialog);
    orientation->setObjectName(QStringLiteral("orientationCombo"));
    orientation->addItem(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Книжная")), int(QPageLayout::Portrait));
    orientation->addItem(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Альбомная")), int(QPageLayout::Landscape));
    orientation->setCurrentIndex(layout->orientation() == QPageLayout::Landscape ? 1 : 0);
    form->addRow(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Ориентация:")), orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Cancelling leaves the layout untouched and returns false.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPageSize::PageSizeId id = QPageSize::PageSizeId(sizes->currentData().toInt());
    *layout = FullPage(QPageLayout(id == layout->pageSize().id() ? layout->pageSize() : QPageSize(id),
        QPageLayout::Orientation(orientation->currentData().toInt()), QMarginsF(), QPageLayout::Millimeter));
    return true;
}

PrintDialog::PrintDialog(QWidget* parent, const PrintSystemState& system, const WindowPrinter& printer,
    std::function<int(const QPageLayout&)> pageCount, const QString& proposedFile)
    : QDialog(parent)
    , m_countPages(std::move(pageCount))
    , m_layout(printer.Layout())
    , m_orientationChosen(printer.OrientationChosen())
{
    // At least one page, so the page spin boxes always get a valid range.
    m_pageCount = std::max(1, m_countPages(m_layout));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);

    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("printers"));
    int current = -1;
    for (const PrintQueue& queue : system.queues) {
        m_printers->addItem(queue.name, queue.name);
        m_stateTexts << StateText(queue);
        // The remembered queue wins wherever it stands. Otherwise the first default queue is
        // taken: once current is set, later defaults are ignored.
        if (queue.name == printer.Queue() || (current < 0 && queue.isDefault))
            current = m_printers->count() - 1;
    }
    // The PDF entry's data is empty. ShowDestination and Choice tell the file apart from the
    // printers by this empty data.
    m_printers->addItem(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Файл PDF")), QString());
    // One state text per combo entry, so the texts line up with the combo's indices.
    m_stateTexts << QString();
    if (printer.ToFile() || system.queues.isEmpty())
        current = m_printers->count() - 1;
    // With no queue remembered and no default, the first entry is chosen.
    m_printers->setCurrentIndex(std::max(0, current));
    form->addRow(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Принтер:")), m_printers);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("printerState"));
    m_state->setWordWrap(true);
    form->addRow(QString(), m_state);

    auto* fileRow = new QHBoxLayout;
    // The file chosen earlier or, if there is none, the name proposed by the caller.
    m_file = new QLineEdit(printer.File().isEmpty() ? proposedFile : printer.File(), this);
    m_file->setObjectName(QStringLiteral("fileName"));
    m_browse = new QPushButton(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Обзор...")), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    form->addRow(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Файл:")), fileRow);

    auto* pagesBox = new QGroupBox(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Страницы")), this);
    auto* grid = new QGridLayout(pagesBox);
    m_all = new QRadioButton(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Все")), pagesBox);
    m_all->setObjectName(QStringLiteral("printAll"));
    m_all->setChecked(true);
    grid->addWidget(m_all, 0, 0);
    m_range = new QRadioButton(Translate(QT_TRANSLATE_NOOP("PrintDialog", "С")), pagesBox);
    m_range->setObjectName(QStringLiteral("printRange"));
    m_from = new QSpinBox(pagesBox);
    m_from->setObjectName(QStringLiteral("from"));
    m_to = new QSpinBox(pagesBox);
    m_to->setObjectName(QStringLiteral("to"));
    grid->addWidget(m_range, 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(new QLabel(Translate(QT_TRANSLATE_NOOP("PrintDialog", "по")), pagesBox), 1, 2);
    grid->addWidget(m_to, 1, 3);
    m_list = new QRadioButton(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Страницы:")), pagesBox);
    m_list->setObjectName(QStringLiteral("printPages"));
    m_pages = new QLineEdit(pagesBox);
    m_pages->setObjectName(QStringLiteral("pageRanges"));
    m_pages->setPlaceholderText(Translate(QT_TRANSLATE_NOOP("PrintDialog", "например: 1-3, 5")));
    grid->addWidget(m_list, 2, 0);
    grid->addWidget(m_pages, 2, 1, 1, 4);
    grid->setColumnStretch(4, 1);
    top->addWidget(pagesBox);
    // Typing into a field chooses its way.
    connect(m_from, &QSpinBox::valueChanged, m_range, [this] {
        if (m_from->hasFocus())
            m_range->setChecked(true);
    });
    connect(m_to, &QSpinBox::valueChanged, m_range, [this] {
        if (m_to->hasFocus())
            m_range->setChecked(true);
    });
    // textEdited fires only on the user's typing, never on setText.
    connect(m_pages, &QLineEdit::textEdited, m_list, [this] { m_list->setChecked(true); });

    auto* lower = new QFormLayout;
    top->addLayout(lower);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("copies"));
    m_copies->setRange(1, 99);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch(1);
    lower->addRow(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Копии:")), copiesRow);
    auto* paperRow = new QHBoxLayout;
    m_paper = new QLabel(this);
    m_paper->setObjectName(QStringLiteral("paper"));
    auto* properties = new QPushButton(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Свойства")), this);
    properties->setObjectName(QStringLiteral("properties"));
    paperRow->addWidget(m_paper, 1);
    paperRow->addWidget(properties);
    lower->addRow(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Бумага:")), paperRow);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problem->hide();
    top->addWidget(m_problem);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Печать")));
    buttons->button(QDialogButtonBox::Cancel)->setText(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Отмена")));
    // OK goes to this class's accept, which checks the choice before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    connect(m_printers, &QComboBox::currentIndexChanged, this, &PrintDialog::ShowDestination);
    connect(m_browse, &QPushButton::clicked, this, &PrintDialog::Browse);
    connect(properties, &QPushButton::clicked, this, &PrintDialog::OpenProperties);
    // Called once all the widgets exist: ShowPaper reads and sets the spin boxes.
    ShowDestination();
    ShowPaper();

    // The file's whole path in sight, within the screen: the window opens that wide, and is placed
    // over its parent at that size as any dialog.
    adjustSize();
    // The layout is activated so the field has its final width before Lacking measures it.
    layout()->activate();
    const int lacking = Lacking(m_file);
    if (lacking > 0) {
        const QRect area = AvailableScreenArea(this);
        const QMargins frame = FrameMargins(this);
        // The window only grows, and never wider than the screen's free width minus the window
        // frame.
        resize(std::max(width(), std::min(width() + lacking, area.width() - frame.left() - frame.right())), height());
    }
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::ShowDestination()
{
    const bool toFile = m_printers->currentData().toString().isEmpty();
    m_file->setEnabled(toFile);
    m_browse->setEnabled(toFile);
    // A file always gets one copy (Choice sets it), so the copies field is disabled for it.
    m_copies->setEnabled(!toFile);
    const QString state = m_stateTexts.value(m_printers->currentIndex());
    m_state->setText(state);
    m_state->setVisible(!state.isEmpty());
}

void PrintDialog::ShowPaper()
{
    m_paper->setText(PaperText(m_layout));
    // The callback lays the document out for this paper, so the count follows any change of paper.
    m_pageCount = std::max(1, m_countPages(m_layout));
    m_all->setText(Translate(QT_TRANSLATE_NOOP("PrintDialog", "Все (%1)")).arg(m_pageCount));
    // A range to the last page (or none chosen yet) follows the page count.
    const bool wasWhole = m_to->value() >= m_to->maximum() || m_to->value() < 1;
    m_from->setRange(1, m_pageCount);
    m_to->setRange(1, m_pageCount);
    if (wasWhole || m_to->value() < 1)
        m_to->setValue(m_pageCount);
}

void PrintDialog::OpenProperties()
{
    // Works on a copy, so cancelling changes nothing.
    QPageLayout layout = m_layout;
    if (!AskPaper(this, &layout))
        return;
    // The orientation counts as chosen only when the user actually changed it.
    if (layout.orientation() != m_layout.orientation())
        m_orientationChosen = true;
    m_layout = layout;
    ShowPaper();
}

void PrintDialog::SetFile(const QString& path)
{
    // The last entry is the PDF file.
    m_printers->setCurrentIndex(m_printers->count() - 1);
    m_file->setText(path);
}

void PrintDialog::SetPaper(const QPageSize& paper)
{
    // A new paper keeps the current orientation and is full-page, like every layout here.
    m_layout = FullPage(QPageLayout(paper, m_layout.orientation(), QMarginsF(), QPageLayout::Millimeter));
    ShowPaper();
}

void PrintDialog::Browse()
{
    const QString chosen = AskSaveFileName(this, Translate(QT_TRANSLATE_NOOP("PrintDialog", "Печать в файл")),
        m_file->text(), QStringLiteral("*.pdf"));
    // An empty name means the user cancelled; the field keeps its text.
    if (!chosen.isEmpty())
        m_file->setText(PdfFileName(chosen));
}

// Turns typed pages into sorted, distinct page indexes from 0. For example, "1 - 3, 5" with 10
// pages becomes "1-3,5" and then 0, 1, 2, 4. pages is only written on success and error only on
// failure.
bool PrintDialog::ParsePages(const QString& text, int count, QList<int>* pages, QString* error)
{
    std::set<int> chosen;
    const QString bad = Translate(QT_TRANSLATE_NOOP("PrintDialog",
        "Страницы указаны неверно: «%1». Укажите номера и промежутки через запятую, например: 1-3, 5."));
    // "2-" is from page 2 to the end.
    static const QRegularExpression part(
        QStringLiteral("^\\s*(\\d{1,6})\\s*(?:([-\u2013\u2014])\\s*(\\d{1,6})?\\s*)?$"));
    // Spaces around a dash belong to the range: "1 - 3" is one part.
    QString joined = text;
    // Spaces around a hyphen or dash are dropped first, so the splitting below does not cut a
    // range into pieces.
    joined.replace(QRegularExpression(QStringLiteral("\\s*[-\u2013\u2014]\\s*")), QStringLiteral("-"));
    // Items are split at commas, semicolons and whitespace; empty items are skipped.
    const QStringList items = joined.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    if (items.isEmpty()) {
        *error = Translate(QT_TRANSLATE_NOOP("PrintDialog", "Укажите страницы, например: 1-3, 5."));
        return false;
    }
    for (const QString& item : items) {
        const QRegularExpressionMatch match = part.match(item);
        if (!match.hasMatch()) {
            *error = bad.arg(item);
            return false;
        }
        const int from = match.captured(1).toInt();
        // The range end if one is given; the page itself when there is no dash; the last page for
        // a dash with no end. The up-to-six-digit limit in the pattern keeps toInt in range.
        const int to = !match.captured(3).isEmpty() ? match.captured(3).toInt() : match.captured(2).isEmpty() ? from : count;
        for (const int page : { from, to }) {
            if (page < 1 || page > count) {
                *error = NoPage(page, count);
                return false;
            }
        }
        // A reversed range such as "5-3" takes pages 3 to 5; the set drops pages typed twice.
        for (int page = std::min(from, to); page <= std::max(from, to); ++page)
            chosen.insert(page - 1);
    }
    pages->clear();
    for (const int page : chosen)
        pages->append(page);
    return true;
}

bool PrintDialog::Choice(PrintChoice* choice, QString* error) const
{
    choice->queue = m_printers->currentData().toString();
    choice->file = m_file->text().trimmed();
    choice->layout = m_layout;
    // A file always gets one copy.
    choice->copies = choice->queue.isEmpty() ? 1 : m_copies->value();
    choice->pages.clear();
    if (choice->queue.isEmpty() && choice->file.isEmpty()) {
        *error = Translate(QT_TRANSLATE_NOOP("PrintDialog", "Укажите файл, в который печатать."));
        return false;
    }
    if (m_range->isChecked()) {
        // The spin boxes can be in either order; the smaller one is taken as the start.
        const int from = std::min(m_from->value(), m_to->value());
        const int to = std::max(m_from->value(), m_to->value());
        if (from < 1 || to > m_pageCount) {
            *error = NoPage(to, m_pageCount);
            return false;
        }
        for (int page = from; page <= to; ++page)
            choice->pages << page - 1;
    } else if (m_list->isChecked()) {
        if (!ParsePages(m_pages->text(), m_pageCount, &choice->pages, error))
            return false;
    }
    // Every page, named so: the same as none chosen.
    if (choice->pages.size() == m_pageCount)
        choice->pages.clear();
    return true;
}

void PrintDialog::accept()
{
    PrintChoice choice;
    QString error;
    if (!Choice(&choice, &error)) {
        m_problem->setText(error);
        m_problem->show();
        (m_list->isChecked() ? static_cast<QWidget*>(m_pages) : m_file)->setFocus();
        return;
    }
    QDialog::accept();
}

QString JobName(const QString& title, const DocumentNames& names)
{
    return names.For(title, names.ofProject).Title();
}

namespace {

// Hands the PDF to the program's print jobs, which tell the user what becomes of it whether or
// not the window is still there; a hand-over that goes on shows its progress.
void Send(QByteArray pdf, const PrintChoice& choice, const QString& failure, const QString& jobName)
{
    // The program's print-jobs window is obtained before the job is submitted. The job carries the
    // paper size in millimetres, for the queue's page size.
    PrintJobsWindow::ForProgram();
    PrintJobs::Program().Submit(
        { std::move(pdf), choice.queue, jobName, failure, choice.copies, choice.layout.pageSize().size(QPageSize::Millimeter) });
}

} // namespace

// Returns true only when the PDF file is written or the job is handed to the print jobs. Every
// other outcome, refusal and cancel included, returns false, and the document is laid out again
// for the window's paper whenever the dialog was shown.
bool PrintWithDialog(QWidget* parent, PagedDocument& document, WindowPrinter& printer, const QString& title,
    const QString& failure, const QString& jobName, const std::function<void()>& accepted)
{
    if (TellRefused(parent, document, title))
        return false;
    // Waits for the print system no longer than the program's configured limit.
    const PrintSystemState system = AskPrintSystem(ProgramPrintLimits().systemWaitMs);
    if (system.kind == PrintSystemState::Kind::NotAnswering) {
        TellPlain(parent, QMessageBox::Warning, title,
            Translate(QT_TRANSLATE_NOOP("PrintDialog",
                "Служба печати не отвечает, печать сейчас невозможна. Документ можно сохранить в PDF.")));
        return false;
    }
    // With no queues, the user is told why and the dialog still opens, offering only the PDF file.
    if (system.queues.isEmpty()) {
        const QString cause = system.kind == PrintSystemState::Kind::Down
            ? system.cause
            : Translate(QT_TRANSLATE_NOOP("PrintDialog", "в системе нет ни одного принтера"));
        LogWarning(QStringLiteral("No printer to print on: %1").arg(cause));
        TellPlain(parent, QMessageBox::Information, title,
            Translate(QT_TRANSLATE_NOOP("PrintDialog", "Принтер не найден: %1. Документ можно напечатать только в файл PDF."))
                .arg(cause));
    }

    // Slashes in the job name are replaced, so the proposed name cannot point into a subfolder of
    // the home folder.
    const QString proposed = QDir(QDir::homePath()).filePath(QString(jobName).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".pdf"));
    PrintDialog dialog(parent, system, printer,
        [&document](const QPageLayout& layout) {
            // Pages are counted at 96 dpi here and in every layout below.
            document.LayOut(layout, 96, 96);
            return document.PageCount();
        },
        proposed);
    dialog.setWindowTitle(title);
    const int shown = dialog.exec();
    PrintChoice choice;
    QString error;
    // The choice is read again after the dialog closes; an error here is shown in a message box,
    // because the dialog is already gone.
    const bool chosen = shown == QDialog::Accepted && dialog.Choice(&choice, &error);
    if (!chosen) {
        // The pages as the window has them again.
        document.LayOut(printer.Layout(), 96, 96);
        if (shown == QDialog::Accepted)
            TellPlain(parent, QMessageBox::Warning, title, error);
        return false;
    }
    // The paper and the destination are the window's from now on.
    printer.SetLayout(choice.layout);
    printer.SetOrientationChosen(dialog.OrientationChosen());
    // A file the dialog offered alone (no printer to choose) is not the user's choice of a file
    // over the printers: the next dialog offers the earlier choice again once there are printers.
    const bool fileChosen = system.queues.isEmpty() ? printer.ToFile() : choice.queue.isEmpty();
    // Only the half of the destination that was used is replaced; the other keeps its earlier
    // value.
    printer.SetDestination(choice.queue.isEmpty() ? printer.Queue() : choice.queue,
        choice.queue.isEmpty() ? choice.file : printer.File(), fileChosen);
    if (accepted)
        accepted();
    // Laid out again for the chosen paper, since the dialog's last layout may be for a paper the
    // user tried and dropped.
    document.LayOut(printer.Layout(), 96, 96);

    if (choice.queue.isEmpty()) {
        const QString path = PdfFileName(choice.file);
        QString cause;
        // An empty page list writes every page; on failure, the caller's failure text is shown
        // with the cause.
        if (!WritePdf(document, path, printer.Layout(), &cause, choice.pages)) {
            TellPlain(parent, QMessageBox::Warning, title, failure + QLatin1Char('\n') + cause);
            return false;
        }
        TellPlain(parent, QMessageBox::Information, title,
            Translate(QT_TRANSLATE_NOOP("PrintDialog", "Документ напечатан в файл %1.")).arg(QDir::toNativeSeparators(path)));
        return true;
    }
    QByteArray pdf;
    // The bytes are made with the job name and the chosen pages; a failure is logged and the user
    // told.
    if (!PdfBytes(document, printer.Layout(), jobName, choice.pages, &pdf)) {
        LogWarning(QStringLiteral("\"%1\" not printed: its PDF was not made").arg(jobName));
        TellPlain(parent, QMessageBox::Warning, title, failure);
        return false;
    }
    Send(std::move(pdf), choice, failure, jobName);
    return true;
}

bool TellRefused(QWidget* parent, const PagedDocument& document, const QString& title)
{
    // An empty refusal means the document can be printed; otherwise the refusal is shown, and true
    // tells the caller to stop.
    const QString refusal = document.Refusal();
    if (refusal.isEmpty())
        return false;
    TellPlain(parent, QMessageBox::Warning, title, refusal);
    return true;
}

} // namespace tvp
