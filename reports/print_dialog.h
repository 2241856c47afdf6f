#pragma once

#include <QDialog>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

struct DocumentNames;
class PagedDocument;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tvp {

struct PrintSystemState;

// What a document window keeps of its prints for its life, so that every choice made in its
// print dialog (printer, file, paper, orientation) carries over to the next print and to the
// pages the window shows. Holds no printer of the toolkit: making one asks the print system on
// the window's thread.
class WindowPrinter
{
public:
    // The whole sheet of that paper and orientation.
    explicit WindowPrinter(
        QPageLayout::Orientation orientation = QPageLayout::Portrait, const QPageSize& paper = QPageSize(QPageSize::A4));

    // The page layout (full-page mode) the window's pages are laid out for.
    QPageLayout Layout() const { return m_layout; }
    void SetLayout(const QPageLayout& layout);
    // The orientation was chosen by the user («Свойства»), not given by the window.
    bool OrientationChosen() const { return m_orientationChosen; }
    void SetOrientationChosen(bool chosen) { m_orientationChosen = chosen; }

    // The printer chosen last ("" before the first print); the PDF file when printed to one.
    QString Queue() const { return m_queue; }
    QString File() const { return m_file; }
    bool ToFile() const { return m_toFile; }
    void SetDestination(const QString& queue, const QString& file, bool toFile);

    // The document laid out on the window's paper and saved as a PDF under the chosen name
    // (".pdf" added to a name without a suffix), as the window's «Сохранить в PDF» does: the
    // pages its print gives. False with the reason in error.
    bool SavePdf(PagedDocument& document, const QString& chosen, QString* error) const;

private:
    QPageLayout m_layout;
    bool m_orientationChosen = false;
    QString m_queue;
    QString m_file;
    bool m_toFile = false;
};

// What the user chose in the print dialog.
struct PrintChoice
{
    // The printer; "" for a PDF file.
    QString queue;
    QString file;
    // The pages, from 0, each once and in order; empty for every page.
    QList<int> pages;
    QPageLayout layout;
    int copies = 1;
};

// The program's print dialog: the printers the print system gave before it opened (asked off the
// window's thread), a PDF file, the pages, the copies and the paper («Свойства»). Nothing in it
// asks the print system, so that it never waits on it.
class PrintDialog : public QDialog
{
    Q_OBJECT

public:
    // pageCount: the document's pages on a page layout, for the range offered.
    PrintDialog(QWidget* parent, const PrintSystemState& system, const WindowPrinter& printer,
        std::function<int(const QPageLayout&)> pageCount, const QString& proposedFile);
    ~PrintDialog() override;

    // The choices as the dialog's fields hold them; false with the reason in error when the
    // pages typed are not the document's.
    bool Choice(PrintChoice* choice, QString* error) const;
    // A PDF file at path in place of a printer, as the user chooses it.
    void SetFile(const QString& path);
    // The paper, as chosen in «Свойства».
    void SetPaper(const QPageSize& paper);
    int PageCount() const { return m_pageCount; }
    // The orientation was chosen in «Свойства» (now or in an earlier print of the window).
    bool OrientationChosen() const { return m_orientationChosen; }

    // Pages typed as the user types them: "2-3", "1,4", "1-3; 5 7", "2-" (to the end); from 0,
    // each once and in order. False with the reason in error for anything else or a page outside
    // 1..count.
    static bool ParsePages(const QString& text, int count, QList<int>* pages, QString* error);

    void accept() override;

private:
    void ShowDestination();
    void ShowPaper();
    void OpenProperties();
    void Browse();

    std::function<int(const QPageLayout&)> m_countPages;
    QPageLayout m_layout;
    bool m_orientationChosen = false;
    int m_pageCount = 1;
    QComboBox* m_printers = nullptr;
    QLabel* m_state = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_range = nullptr;
    QRadioButton* m_list = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QLineEdit* m_pages = nullptr;
    QSpinBox* m_copies = nullptr;
    QLabel* m_paper = nullptr;
    QLabel* m_problem = nullptr;
    QList<QString> m_stateTexts;
};

// The paper and orientation of a page layout in a small dialog, as «Свойства» offers them; the
// layout changed only on OK.
bool AskPaper(QWidget* parent, QPageLayout* layout);

// What a print job is named in the print system's queue: the document's title and the project's
// name, as its file is (DocumentNames::Title).
QString JobName(const QString& title, const DocumentNames& names);

// Asks the print system first, with a short time limit: one that does not answer is told and no
// dialog opens (the PDF save stays at hand); with no printer the user is told before the dialog,
// which then offers only a file. Then lets the user choose the printer or a file, the pages and
// the paper in a dialog titled title, and prints those pages of the document, calling accepted
// first when given: into the file at once, or as a PDF job named jobName handed to the program's
// print jobs (PrintJobs), which tell what becomes of it (failure and the cause when it is
// refused) whether or not the window is still open. False when the user cancelled or the
// document could not be written.
bool PrintWithDialog(QWidget* parent, PagedDocument& document, WindowPrinter& printer, const QString& title,
    const QString& failure, const QString& jobName, const std::function<void()>& accepted = {});
// A document that could not be made (PagedDocument::Refusal) told in a box titled title, before
// anything is asked or written: true when it was refused.
bool TellRefused(QWidget* parent, const PagedDocument& document, const QString& title);

} // namespace tvp
