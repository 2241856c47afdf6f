#pragma once

#include "document_names.h"
#include "print_dialog.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

#include <memory>

class PagedDocument;
class ProgramDocument;
class QPainter;
class SceneManager;
class ValDir;

namespace Ui {
class AssemblingListDialog;
}

// The assembling list: the document that tells the assembly crew how the furniture of the open
// project is put together. A heading with the project's name and order number, the shots of the
// room, and one drawn tree per top-level instance in the order of their numbers, side by side as
// they fit: its number, the basic items below it with their code, name, colour, photo and count,
// items that come free drawn dashed. Built once, in the constructor.
class AssemblingListDialog : public QDialog
{
    Q_OBJECT

public:
    // Gaps and sizes of the drawn trees, in canvas pixels.
    static constexpr int Gap = 10;
    // The widest line of a box's text; longer ones wrap.
    static constexpr int MaxNodeTextWidth = 260;
    // The largest side of one tree's picture; a larger tree is logged and cut there.
    static constexpr int MaxCanvasSide = 16384;
    // The box a tree is shown in: the text width of a landscape A4 page at 96 pixels an inch, and
    // its height below the heading, so that the first tree shares the first page with it. A
    // larger tree is shown smaller (it is drawn as vectors, sharp at any size).
    static constexpr int TreeBoxWidth = 1040;
    static constexpr int TreeBoxHeight = 600;
    // The columns the trees are stacked in: at most this high (a page's text is 718 high), a
    // space apart; the height of a heading of one line on the first page.
    static constexpr int ColumnHeight = 680;
    static constexpr int ColumnGap = 8;
    static constexpr int PageTextHeight = 718;
    static constexpr int HeadingHeight = 120;
    // The trees (by index) in columns, in order: a column takes the next tree while the sum of
    // their heights stays within the limit (firstHeight for the columns of the first line, then
    // ColumnHeight); a line of columns is TreeBoxWidth wide. lineStarts, when given, gets the
    // index of the first column of each line.
    static QList<QList<int>> StackTrees(const QList<QSize>& sizes, int firstHeight, QList<int>* lineStarts = nullptr);
    // The shots (their pictures' sizes) as shown, in order: each as large as the page's text
    // allows (TreeBoxWidth wide at most), the first below the heading of headingHeight. A shot
    // that does not fit whole below the one before takes the room left there when that is a
    // third of a page or more, else it starts the next page. pageUsed gets the height the last
    // page holds after them.
    static QList<QSize> ShotSizes(const QList<QSize>& pictures, int* pageUsed, int headingHeight = HeadingHeight);
    // The height html takes on a printed page's text (landscape A4 at 96 pixels an inch).
    static int PrintedHeight(const QString& html);

    // Restores the application's override cursor once the document is made, whatever happens.
    // project: the project tree whose order the title names, if any; names: the title's project
    // file and where the PDF is proposed.
    AssemblingListDialog(QWidget* parent, const SceneManager& scene, const QList<QImage>& shots,
        const ValDir* project = nullptr, const DocumentNames& names = DocumentNames());
    ~AssemblingListDialog() override;

    // The main window's command: the wait cursor while the document is made, then the dialog
    // modal over parent, its geometry kept under "AssemblingListDialog".
    static void Open(QWidget* parent, const SceneManager& scene, const QList<QImage>& shots, const ValDir* project,
        const DocumentNames& names);

    // One vector drawing "tree1", "tree2", ... per child of tree, added to document; their shown
    // sizes (within TreeBoxWidth x TreeBoxHeight) go to m_treeSizes. The number of drawings.
    int DrawTreeImage(ProgramDocument* document, ValDir* tree);
    // Draws node at position and its children below it; the height taken by the subtree.
    // maxRight and maxBottom are raised to the edges reached (with the gap); boxHeight gets the
    // height of the node's own box.
    static float DrawNode(
        QPainter& painter, ValDir* node, const QPoint& position, int& maxRight, int& maxBottom, float& boxHeight);
    // The document's heading: "Монтажный лист", the project's name (its file's, without the
    // folder and suffix) and its order number, each when there is one.
    static QString Title(const QString& projectPath, const ValDir* project);
    // The text of a node's box: number, code (without its "~" suffix), name, colour and the gift
    // line.
    static QString NodeText(const ValDir* node);
    // The painter set up as the trees are drawn.
    static void SetupTreePainter(QPainter& painter);

    ProgramDocument* GetDocument() const { return m_document; }
    // The pages that print, preview and PDF take: the shown document as made.
    std::shared_ptr<PagedDocument> MakePrintPages() const;
    const QList<QSize>& GetTreeSizes() const { return m_treeSizes; }
    const QString& GetHtml() const { return m_html; }
    bool SaveToPdfFile(const QString& chosen, QString* error = nullptr);

public slots:
    void on_printButton_clicked();
    void on_printPreviewButton_clicked();
    void on_saveToPdfButton_clicked();

private:
    QList<QSize> m_treeSizes;
    ProgramDocument* m_document = nullptr;
    QString m_html;
    DocumentNames m_names;
    // Kept for the window's life: the choices made in its print dialog carry over.
    tvp::WindowPrinter m_printer{QPageLayout::Landscape};
    std::unique_ptr<Ui::AssemblingListDialog> ui;
};
