#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

struct DocumentNames;
class PagedDocument;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace tvp {

// Qt's print dialog as the program shows every one: as it opens it widens, within its screen,
// until the fields Qt fills itself show whole (the path of the file it prints to, which starts at
// the user's home folder and may run long beside Qt's narrow field).
void PreparePrintDialog(QPrintDialog* dialog);

// The printer a document window keeps for its life, so that every choice made in its print
// dialog (printer, paper, orientation) carries over to the next print and to the pages the window
// shows. Made when first printed on, after the print system has answered, never as the window
// opens: making a printer asks the print system and would wait on it.
class WindowPrinter
{
public:
    // The whole sheet of that paper and orientation until the printer is made.
    explicit WindowPrinter(
        QPageLayout::Orientation orientation = QPageLayout::Portrait, const QPageSize& paper = QPageSize(QPageSize::A4));
    ~WindowPrinter();
    WindowPrinter(const WindowPrinter&) = delete;
    WindowPrinter& operator=(const WindowPrinter&) = delete;

    // The printer, made on first use with the page layout, printing on the whole sheet.
    QPrinter* Get();
    // The printer's page layout (full-page mode) once made, else the one it will be made with.
    QPageLayout Layout() const;

private:
    QPageLayout m_layout;
    std::unique_ptr<QPrinter> m_printer;
};

// What a print job is named in the print system's queue: the document's title and the project's
// name, when the project has one.
QString JobName(const QString& title, const DocumentNames& names);

// Asks the print system first, with a short time limit: one that does not answer is told and no
// dialog opens (the PDF save stays at hand); with no printer the user is told before the dialog,
// which then offers only a file. Then lets the user choose and set up the printer in a dialog
// titled title, the page range within the document's pages, and prints the document on it
// (PrintOnPrinter) as a job named jobName, calling accepted first when given. A print the
// printer or the print system refused is told in a box under the same title with the failure
// text and the print system's cause; a job left waiting in a stopped queue is told as waiting,
// and a file printed to is named. False when the user cancelled or the print failed.
bool PrintWithDialog(QWidget* parent, PagedDocument& document, WindowPrinter& printer, const QString& title,
    const QString& failure, const QString& jobName, const std::function<void()>& accepted = {});
// A document that could not be made (PagedDocument::Refusal) told in a box titled title, before
// anything is asked or written: true when it was refused.
bool TellRefused(QWidget* parent, const PagedDocument& document, const QString& title);

} // namespace tvp
