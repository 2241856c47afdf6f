#pragma once

#include "document_names.h"
#include "paged_document.h"
#include "print_dialog.h"

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QPageLayout>
#include <QPoint>

#include <memory>

class QAction;
class QToolBar;

// The pages of a document as the printer lays them out, stacked top to bottom, with zoom and
// panning by dragging with any mouse button.
class PreviewView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PreviewView(const PagedDocument* pages);

    double GetScale() const { return m_scale; }
    int GetPageSpacing() const { return m_pageSpacing; }
    // The scroll ranges for the document's pages at the current scale.
    void UpdateScrollRanges();
    // Pages painted by the last repaint (only those in sight are).
    int GetPaintedPageCount() const { return m_paintedPages; }

    static constexpr double ZoomStep = 0.2;
    static constexpr double MinScale = 0.2;

public slots:
    void zoomIn();
    void zoomOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintPage(QPainter* painter, int index);

    // The pages shown, as the printer and the PDF take them.
    const PagedDocument* m_pages;
    double m_scale = 1.0;
    int m_pageSpacing = 30;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_pressScroll;
    int m_paintedPages = 0;
};

// The print preview of every document: shows one document's pages and prints them, or saves
// them as PDF, each laid out for its page from the same pages. The printer is kept for the
// window's life, so choices made in the print and page set-up dialogs carry over; the PDF takes
// its page layout too.
class PrintPreview : public QMainWindow
{
    Q_OBJECT

public:
    // A window over the pages; its Qt parent is parent (none for a window of its own).
    PrintPreview(std::shared_ptr<PagedDocument> pages, QWidget* parent, const QString& title,
        QPageLayout::Orientation orientation);
    // Opens a window over the pages, modal to parent's window, that deletes itself when closed.
    // names: what the PDF's file is proposed as. Pages that could not be made (their Refusal)
    // are told in a box instead, and no window opens.
    static void OpenWindowModal(std::shared_ptr<PagedDocument> pages, QWidget* parent, const QString& title,
        QPageLayout::Orientation orientation, const DocumentNames& names = DocumentNames());
    // Shows a window that has a parent without waiting, modal over that parent's window and kept
    // above it; it deletes itself when closed. A window over pages that could not be made tells
    // why in a box and is deleted: false.
    static bool ShowWindowModal(PrintPreview* preview);
    ~PrintPreview() override;

    // Saves the print document as PDF under the chosen name (".pdf" added to a name without a
    // suffix); false with the reason in error (also for pages that could not be made: no file).
    bool SaveToPdfFile(const QString& chosen, QString* error = nullptr);

    PreviewView* GetView() const { return m_view; }
    // The pages shown.
    const PagedDocument* GetPages() const { return m_pages.get(); }
    tvp::WindowPrinter& GetPrinter() { return m_printer; }
    QToolBar* GetPrintToolBar() const { return m_toolBar; }
    // Where the PDF is proposed.
    // The names the document's files and print jobs are given; a document that names none is
    // called by the window's title.
    void SetDocumentNames(const DocumentNames& names) { m_names = names; }
    DocumentNames Names() const { return m_names.document.isEmpty() ? m_names.For(windowTitle()) : m_names; }

public slots:
    void print();
    void saveToPdf();
    void pageSetup();

protected:
    // Brings the pages up to date before they are printed or saved: a window that gathers
    // changes makes them now.
    virtual void MakePendingChanges() {}
    // The shown pages laid out for the printer's page.
    void SetupPageSize();

    std::shared_ptr<PagedDocument> m_pages;
    PreviewView* m_view = nullptr;
    tvp::WindowPrinter m_printer;
    DocumentNames m_names;

private:
    // The pages laid out for the printer's page again and shown so.
    void ShowPages();

    QToolBar* m_toolBar = nullptr;
};
