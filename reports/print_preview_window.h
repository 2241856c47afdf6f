#pragma once

#include "paged_document.h"
#include "program_document.h"

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QPageLayout>
#include <QPoint>
#include <QPrinter>

#include <memory>

class QAction;
class QToolBar;

// The pages of a document as the printer lays them out, stacked top to bottom, with zoom and
// panning by dragging with any mouse button.
class PreviewView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PreviewView(QTextDocument* document);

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

    QTextDocument* m_document;
    // The pages shown, as the printer and the PDF take them.
    HtmlPagedDocument m_pages;
    double m_scale = 1.0;
    int m_pageSpacing = 30;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_pressScroll;
    int m_paintedPages = 0;
};

// The print preview of every document: shows one document and prints, or saves as PDF, a full
// copy of it. The printer is kept for the window's life, so choices made in the print and page
// set-up dialogs carry over; the PDF takes its page layout too.
class PrintPreview : public QMainWindow
{
    Q_OBJECT

public:
    // A window over a document made for it; its Qt parent is parent.
    PrintPreview(std::shared_ptr<ProgramDocument> document, QWidget* parent, const QString& title,
        QPageLayout::Orientation orientation);
    // A window over an empty document that a subclass fills; it has no Qt parent.
    PrintPreview(QWidget* parent, const QString& title, QPageLayout::Orientation orientation);
    // Opens a window over document, modal to parent's window, that deletes itself when closed.
    static void OpenWindowModal(std::shared_ptr<ProgramDocument> document, QWidget* parent, const QString& title,
        QPageLayout::Orientation orientation);
    ~PrintPreview() override;

    // Saves the print document as PDF under the chosen name (".pdf" added to a name without a
    // suffix); false with the reason in error.
    bool SaveToPdfFile(const QString& chosen, QString* error = nullptr);

    PreviewView* GetView() const { return m_view; }
    ProgramDocument* GetDocument() const { return m_document.get(); }
    ProgramDocument* GetPrintDocument() const { return m_printDocument.get(); }
    QPrinter& GetPrinter() { return m_printer; }
    QToolBar* GetPrintToolBar() const { return m_toolBar; }

public slots:
    void print();
    void saveToPdf();
    void pageSetup();

protected:
    // Brings the documents up to date before they are printed or saved: a window that gathers
    // changes makes them now.
    virtual void MakePendingChanges() {}
    // Both documents' page size from the printer's page.
    void SetupPageSize();
    // The one-centimetre root frame margin of a document, in screen pixels.
    void SetRootFrameMargin(QTextDocument* document);

    std::shared_ptr<ProgramDocument> m_document;
    std::shared_ptr<ProgramDocument> m_printDocument;
    PreviewView* m_view = nullptr;
    QPrinter m_printer;

private:
    void Setup(const QString& title, QPageLayout::Orientation orientation);

    QToolBar* m_toolBar = nullptr;
};
