#pragma once

#include "document_names.h"
#include "paged_document.h"
#include "print_dialog.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class QPainter;
class QPrinter;
class SceneManager;
class ValDir;

// The room preview sheet for the customer: the program's header, the dealer's logo and name, the
// customer, order and amount-to-pay boxes and the room's picture. Painted once when the window
// opens as one 1188 x 840 picture, which is saved as JPEG; printed, it is drawn anew for the
// page, filling it, its texts as text.
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SheetWidth = 1188;
    static constexpr int SheetHeight = 840;
    static constexpr int MarginLeft = 20;
    static constexpr int MarginTop = 5;
    static constexpr int MarginBottom = 10;

    // What the sheet shows, gathered once.
    struct SheetContent
    {
        QString header;
        QString dealerName;
        QImage dealerLogo;
        QString customer;
        QString orderNumber;
        QString contacts;
        QString sumText;
        QString grossText;
        // Before minus after: the rows are discounted one by one, so the percentage alone does not
        // give it.
        QString discountAmountText;
        // The percentage with its sign.
        QString discountText;
        double discount = 0.0;
        QImage shot;
    };
    // Paints the sheet at that size in pixels (1188 x 840 for the picture; the page's shape when
    // printed) onto a white ground.
    static void PaintSheet(QPainter& painter, const QSize& size, const SheetContent& content);

    // project: the project root, owned by the caller. shot: the room as the 3D view shows it,
    // handed over in memory (an installed program folder is read-only).
    // names: the header's project file and where the sheet is proposed.
    PreviewDialog(QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& shot,
        const DocumentNames& names = DocumentNames());
    ~PreviewDialog() override;

    // The main window's command: the dialog application-modal over parent, its geometry kept
    // under "PreviewDialog".
    static void Open(QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& shot,
        const DocumentNames& names);

    // Paints the sheet and shows it.
    void ComposeSheet();

    const QPixmap& GetSheet() const { return m_sheet; }
    const QString& GetDealerName() const { return m_dealerName; }
    // The sum box's value (the amount to pay, after the discount) and the discount in its corner.
    const QString& GetSumText() const { return m_sumText; }
    const QString& GetDiscountText() const { return m_discountText; }
    // The date printed on the sheet; the sheet is painted again.
    void SetDateTime(const QDateTime& dateTime);
    // What the sheet is called where its files and print jobs are named.
    static QString SheetName();
    // A chosen name without a suffix gets ".jpg"; any other name is kept.
    static QString JpgFileName(const QString& chosen);
    // Saves the sheet as JPEG under the chosen name; false with the reason in error.
    bool SaveToJpgFile(const QString& chosen, QString* error = nullptr);
    // The page that is printed: the sheet drawn for the page's text area.
    std::shared_ptr<PagedDocument> MakePrintDocument() const;
    // Prints the sheet into a PDF file on the page the print button sets up; false with the
    // reason in error.
    bool SaveToPdfFile(const QString& path, QString* error = nullptr) const;

public slots:
    void on_printButton_clicked();
    void on_saveToJpgButton_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The sheet as large as the window shows it whole, at most its own size.
    void ShowSheet();
    // The steps of ComposeSheet, in its order.
    void ReadAmounts();
    void ReadCustomer();
    void ComposeHeader();
    void ReadDealer();
    void PaintSheetPicture();

    QDateTime m_dateTime;
    const SceneManager& m_scene;
    const ValDir* m_project;
    DocumentNames m_names;
    // Kept for the window's life: the choices made in its print dialog carry over.
    tvp::WindowPrinter m_printer{QPageLayout::Landscape};
    QScrollArea* m_sheetArea = nullptr;
    QLabel* m_sheetLabel = nullptr;
    QPixmap m_sheet;
    SheetContent m_content;
    QString m_dealerName;
    QString m_sumText;
    QString m_discountText;
    // The project's discount in percent; 0 when it is within 0.001 of none.
    double m_discount = 0.0;
    QImage m_shot;
};

// The room preview sheet printed: one page, the sheet drawn anew for the page's text area (within
// the documents' 1 cm margins) as vectors (its texts stay text), its width filling the area and
// its height a little less.
class SheetPagedDocument : public PagedDocument
{
public:
    explicit SheetPagedDocument(const PreviewDialog::SheetContent& content);

    void LayOut(const QPageLayout& layout, int dpiX, int dpiY) override;
    int PageCount() const override { return 1; }
    QSizeF PageSize() const override { return m_page; }
    void PaintPage(QPainter* painter, int index) const override;

    // Where the sheet stands on the page, and the size it is painted at before it is scaled
    // there (1188 pixels wide, of the place's shape); empty until laid out.
    QRectF SheetRect() const { return m_sheet; }
    QSize SheetSize() const { return m_natural; }

private:
    PreviewDialog::SheetContent m_content;
    QSizeF m_page;
    QRectF m_sheet;
    QSize m_natural;
};

// Shows the room's picture at its natural size from the top-left corner. Nothing opens it.
class PreviewPainter : public QWidget
{
    Q_OBJECT

public:
    PreviewPainter(QWidget* parent, const QImage& shot);
    ~PreviewPainter() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_shot;
};
