/*
 * Paints a PagedDocument's pages stacked top to bottom at m_scale, with m_pageSpacing between and
 * around them, and pans and zooms them through the scroll bars. UpdateScrollRanges derives the
 * scroll ranges from the page size, page count and scale, so it must run after any change to one
 * of these or to the viewport size. PrintPreview owns the shared pages and a WindowPrinter and
 * lays the pages out for the printer's page layout at the view's logical DPI. After printing,
 * saving a PDF or choosing paper, ShowPages lays them out again and repaints. Subclasses bring the
 * pages up to date in MakePendingChanges before they are printed or saved.
 */
#include "print_preview_window.h"

#include "document_output.h"
#include "print_dialog.h"
#include "program_globals.h"
#include "save_file_dialog.h"
#include "tvp_utils_widget.h"

#include <QAction>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

// Halves go upward: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

PreviewView::PreviewView(const PagedDocument* pages)
    : m_pages(pages)
{
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setCursor(Qt::OpenHandCursor);
}

void PreviewView::zoomIn()
{
    m_scale += ZoomStep;
    UpdateScrollRanges();
    viewport()->update();
}

void PreviewView::zoomOut()
{
    // Below the smallest scale the pages would vanish and then turn over.
    m_scale = m_scale - ZoomStep < MinScale - 1e-9 ? MinScale : m_scale - ZoomStep;
    UpdateScrollRanges();
    viewport()->update();
}

void PreviewView::UpdateScrollRanges()
{
    const QSizeF page = m_pages->PageSize();
    const int pages = m_pages->PageCount();
    const int p = m_pageSpacing;
    // The width is one page plus spacing on both sides, and the height is every page plus pages +
    // 1 gaps: two 200×300 pages at scale 1 with spacing 30 give 260×690.
    const int width = RoundHalfUp(page.width() * m_scale + 2 * p);
    const int height = RoundHalfUp(pages * page.height() * m_scale + (pages + 1) * p);
    const QSize port = viewport()->size();
    // Clamped at 0, so content smaller than the viewport gives an empty range instead of a
    // negative one.
    horizontalScrollBar()->setRange(0, std::max(0, width - port.width()));
    horizontalScrollBar()->setPageStep(port.width());
    verticalScrollBar()->setRange(0, std::max(0, height - port.height()));
    verticalScrollBar()->setPageStep(port.height());
}

void PreviewView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void PreviewView::mousePressEvent(QMouseEvent* event)
{
    // A flag of its own: a press at the viewport's corner pans like any other.
    m_dragging = true;
    // The press point and the scroll position are kept, so each move is measured from the press
    // rather than from the previous move.
    m_pressPos = event->position().toPoint();
    m_pressScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    event->accept();
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}

void PreviewView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    const QPoint moved = event->position().toPoint() - m_pressPos;
    // Dragging right lowers the scroll value, so the pages follow the mouse.
    horizontalScrollBar()->setValue(m_pressScroll.x() - moved.x());
    verticalScrollBar()->setValue(m_pressScroll.y() - moved.y());
    event->accept();
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QSizeF page = m_pages->PageSize();
    const int pages = m_pages->PageCount();
    // One page at the current scale plus one gap, in viewport pixels.
    const double step = page.height() * m_scale + m_pageSpacing;
    const int top = verticalScrollBar()->value();
    // Only the pages in sight: a long price list has hundreds.
    const int first = std::clamp(int(std::floor((top - m_pageSpacing) / step)), 0, std::max(0, pages - 1));
    const int last = std::clamp(int(std::floor((top + viewport()->height()) / step)), 0, std::max(0, pages - 1));
    m_paintedPages = 0;
    painter.translate(-horizontalScrollBar()->value(), -top);
    // Scroll offset first, then down to the first page in sight, so pages above it are skipped
    // without being painted.
    painter.translate(m_pageSpacing, m_pageSpacing + first * step);
    for (int i = first; i <= last && i < pages; ++i) {
        painter.save();
        // The scale is undone before the next translate, because step already includes the scale.
        painter.scale(m_scale, m_scale);
        PaintPage(&painter, i);
        painter.restore();
        painter.translate(0, step);
        ++m_paintedPages;
    }
}

void PreviewView::PaintPage(QPainter* painter, int index)
{
    painter->setPen(Qt::black);
    painter->setBrush(Qt::white);
    // A white sheet with a black frame, under the document's own content.
    painter->drawRect(QRectF(QPointF(0, 0), m_pages->PageSize()));
    painter->setBrush(Qt::NoBrush);
    m_pages->PaintPage(painter, index);
}

PrintPreview::PrintPreview(std::shared_ptr<PagedDocument> pages, QWidget* parent, const QString& title,
    QPageLayout::Orientation orientation)
    : QMainWindow(parent, Qt::Window)
    , m_pages(std::move(pages))
    , m_printer(orientation)
{
    setWindowTitle(title);

    m_view = new PreviewView(m_pages.get());
    setCentralWidget(m_view);
    tvp::PlaceDocumentWindow(this);
    tvp::ShowWithContent(this);
    // Needs m_view, whose logical DPI the layout uses.
    SetupPageSize();

    m_toolBar = addToolBar(tr("Печать"));
    m_toolBar->setObjectName(QStringLiteral("toolbar_print"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto icon = [](const char* name) { return QIcon(QStringLiteral(":/icons/images/") + QLatin1String(name)); };
    QAction* printAction = m_toolBar->addAction(icon("print.png"), tr("&Печать..."), this, &PrintPreview::print);
    printAction->setShortcut(QKeySequence(tr("Ctrl+P")));
    QAction* pdfAction = m_toolBar->addAction(icon("exportpdf.png"), tr("&Сохранить в PDF..."), this, &PrintPreview::saveToPdf);
    pdfAction->setShortcut(QKeySequence(tr("Ctrl+D")));
    m_toolBar->addSeparator();
    m_toolBar->addAction(icon("zoomin.png"), tr("Увеличить"), m_view, &PreviewView::zoomIn);
    m_toolBar->addAction(icon("zoomout.png"), tr("Уменьшить"), m_view, &PreviewView::zoomOut);
    m_toolBar->addSeparator();
    QAction* closeAction = m_toolBar->addAction(tr("&Закрыть"), this, &QWidget::close);
    closeAction->setShortcut(QKeySequence(tr("Escape")));
    statusBar()->setSizeGripEnabled(true);
}

void PrintPreview::OpenWindowModal(std::shared_ptr<PagedDocument> pages, QWidget* parent, const QString& title,
    QPageLayout::Orientation orientation, const DocumentNames& names)
{
    auto* preview = new PrintPreview(std::move(pages), parent, title, orientation);
    preview->SetDocumentNames(names);
    ShowWindowModal(preview);
}

bool PrintPreview::ShowWindowModal(PrintPreview* preview)
{
    // Pages that could not be made are told in a box, and the window is deleted without being
    // shown.
    if (tvp::TellRefused(preview->parentWidget(), *preview->m_pages, preview->windowTitle())) {
        delete preview;
        return false;
    }
    tvp::MakeModalOverParent(preview, Qt::WindowModal);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    return true;
}

PrintPreview::~PrintPreview()
{
    // The view paints the shown document: it goes first.
    delete m_view;
    m_view = nullptr;
}

void PrintPreview::SetupPageSize()
{
    // Laid out at the view's DPI so the preview matches its screen.
    m_pages->LayOut(m_printer.Layout(), m_view->logicalDpiX(), m_view->logicalDpiY());
}

void PrintPreview::print()
{
    MakePendingChanges();
    tvp::PrintWithDialog(this, *m_pages, m_printer, tr("Печать"), tr("Документ не напечатан: ошибка принтера."),
        tvp::JobName(Names().document, Names()), [this] { MakePendingChanges(); });
    // The pages are laid out for the printer and back for the view, on the paper chosen.
    ShowPages();
}

bool PrintPreview::SaveToPdfFile(const QString& chosen, QString* error)
{
    MakePendingChanges();
    // Laid out as the printer path lays it out: the same pages whichever button makes them.
    const bool saved = m_printer.SavePdf(*m_pages, chosen, error);
    // Lays the pages out for the view again after the PDF has been made.
    ShowPages();
    return saved;
}

void PrintPreview::saveToPdf()
{
    MakePendingChanges();
    // Refused pages are told here, before any file name is asked for.
    if (tvp::TellRefused(this, *m_pages, tr("Сохранить в PDF")))
        return;
    tvp::AskAndSave(this, tr("Сохранить в PDF"), Names().Proposal(QStringLiteral("pdf")), QStringLiteral("*.pdf"),
        [this](const QString& chosen, QString* error) { return SaveToPdfFile(chosen, error); });
}

void PrintPreview::pageSetup()
{
    QPageLayout layout = m_printer.Layout();
    if (!tvp::AskPaper(this, &layout))
        return;
    m_printer.SetLayout(layout);
    // The new paper takes effect in the view at once.
    ShowPages();
}

void PrintPreview::ShowPages()
{
    SetupPageSize();
    m_view->UpdateScrollRanges();
    m_view->viewport()->update();
}
