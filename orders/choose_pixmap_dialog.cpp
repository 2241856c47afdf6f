/*
 * Every change of picture goes through SetPixmap, which stores it in m_pixmap, redraws the label
 * through ShowPixmap and enables printing. ShowPixmap runs again on each resize of the viewport
 * (through the event filter) and on each toggle of 1:1, so the fitted copy follows the window.
 * Printing wraps the picture in a one-page PicturePage and passes it, with the printer settings
 * the dialog keeps, to the shared print dialog.
 */
#include "choose_pixmap_dialog.h"

#include "document_names.h"
#include "document_output.h"
#include "file_dialog.h"
#include "orders_state.h"
#include "paged_document.h"
#include "print_dialog.h"
#include "ui_choose_pixmap_dialog.h"

#include "tvp_check.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The picture alone on one page, as large as the page holds it within the documents' 1 cm margin.
class PicturePage : public PagedDocument
{
public:
    explicit PicturePage(QImage image)
        : m_image(std::move(image))
    {
    }

    void LayOut(const QPageLayout& layout, int dpiX, int dpiY) override
    {
        m_page = tvp::PageSizeInPixels(layout, dpiX, dpiY);
        // The one margin is measured with the vertical resolution and used on all four sides.
        m_margin = tvp::CentimetreInPixels(dpiY);
    }
    int PageCount() const override { return 1; }
    QSizeF PageSize() const override { return m_page; }
    void PaintPage(QPainter* painter, int) const override
    {
        const QRectF room(m_margin, m_margin, m_page.width() - 2 * m_margin, m_page.height() - 2 * m_margin);
        // A page too small for two margins draws nothing instead of a negative rectangle.
        if (room.isEmpty())
            return;
        QSizeF size = m_image.size();
        // Unlike the window, the page also enlarges small pictures: a 400×300 image in an
        // 1800×2500 room becomes 1800×1350 and is placed (2500 − 1350) / 2 = 575 pixels below the
        // room's top.
        size.scale(room.size(), Qt::KeepAspectRatio);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF(room.left() + (room.width() - size.width()) / 2,
                                      room.top() + (room.height() - size.height()) / 2),
                               size),
            m_image);
    }

private:
    QImage m_image;
    QSizeF m_page;
    qreal m_margin = 0;
};

} // namespace

ChoosePixmapDialog::ChoosePixmapDialog(QWidget* parent, const QPixmap& pixmap, const DocumentNames& names)
    : QDialog(parent)
    , m_names(names)
    , ui(std::make_unique<Ui::ChoosePixmapDialog>())
{
    ui->setupUi(this);
    m_scrollArea = new QScrollArea(ui->viewPixmapWidget);
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_scrollArea->setAlignment(Qt::AlignCenter);
    // A layout with no margins makes the scroll area fill the form's view widget.
    auto* layout = new QVBoxLayout(ui->viewPixmapWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_pixmapLabel = new QLabel;
    m_scrollArea->setWidget(m_pixmapLabel);
    // The filter watches the viewport, not the dialog, because the viewport's size is the room the
    // picture is fitted to.
    m_scrollArea->viewport()->installEventFilter(this);
    m_actualSize = new QPushButton(tr("1:1"), this);
    m_actualSize->setObjectName(QStringLiteral("actualSizeButton"));
    m_actualSize->setCheckable(true);
    m_actualSize->setToolTip(tr("Рисунок в натуральную величину"));
    // Index 1 puts the button after the first item of the form's button row.
    ui->hboxLayout1->insertWidget(1, m_actualSize);
    connect(m_actualSize, &QPushButton::toggled, this, [this] { ShowPixmap(); });
    // Comes last because ShowPixmap reads m_actualSize and the scroll area, which must already
    // exist.
    SetPixmap(pixmap);
}

ChoosePixmapDialog::~ChoosePixmapDialog() = default;

const QPixmap* ChoosePixmapDialog::GetPixmap() const
{
    TVP_CHECK(m_pixmapLabel);
    return &m_pixmap;
}

QSize ChoosePixmapDialog::ShownSize() const
{
    // ShowPixmap resizes the label to the picture it gets, so this equals the shown pixmap's size,
    // or 0×0 without a picture.
    return m_pixmapLabel->size();
}

bool ChoosePixmapDialog::eventFilter(QObject* watched, QEvent* event)
{
    // In 1:1 mode the shown size does not depend on the window, so a resize needs no redraw.
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize && !m_actualSize->isChecked())
        ShowPixmap();
    return QDialog::eventFilter(watched, event);
}

void ChoosePixmapDialog::ShowPixmap()
{
    if (m_pixmap.isNull()) {
        m_pixmapLabel->setPixmap(QPixmap());
        // Resizing to nothing makes ShownSize report an empty size.
        m_pixmapLabel->resize(0, 0);
        return;
    }
    // For example, 2000×1000 in an 800×600 viewport is shown as 800×400; before the first layout
    // the room is empty and the picture is shown at full size.
    const QSize room = m_scrollArea->viewport()->size();
    QPixmap shown = m_pixmap;
    // Only a picture larger than the window is made smaller; none is made larger.
    if (!m_actualSize->isChecked() && !room.isEmpty()
        && (m_pixmap.width() > room.width() || m_pixmap.height() > room.height()))
        shown = m_pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_pixmapLabel->setPixmap(shown);
    m_pixmapLabel->resize(shown.size());
}

void ChoosePixmapDialog::SetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    ShowPixmap();
    // A picture without width cannot be laid out for printing.
    ui->printButton->setEnabled(!pixmap.isNull() && pixmap.width() > 0);
}

void ChoosePixmapDialog::on_chooseButton_clicked()
{
    const QString caption = tr("Выберите файл");
    // A test hook replaces the file dialog when one is set.
    const auto& chooseFile = GetOrdersTestSeams().chooseFile;
    const QString fileName
        = chooseFile ? chooseFile(this, caption) : tvp::AskOpenFileName(this, caption, QString(), QString());
    if (fileName.isEmpty())
        return;
    // Not an image: the picture goes, as after "Remove".
    SetPixmap(QPixmap(fileName));
}

void ChoosePixmapDialog::on_insertFromClipboardButton_clicked()
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    const QPixmap pixmap = clipboard->pixmap(QClipboard::Clipboard);
    // An empty clipboard keeps the current picture, unlike a file that fails to load.
    if (pixmap.isNull())
        return;
    SetPixmap(pixmap);
}

void ChoosePixmapDialog::on_removeButton_clicked()
{
    SetPixmap(QPixmap());
}

void ChoosePixmapDialog::on_printButton_clicked()
{
    // The same test that enables the print button, repeated because the slot can still be called.
    if (m_pixmap.isNull() || m_pixmap.width() <= 0)
        return;
    // A tall picture on a standing sheet, a wide one on a lying sheet, unless the user chose.
    if (!m_printer.OrientationChosen()) {
        QPageLayout layout = m_printer.Layout();
        // A square picture goes on a lying sheet, because its height is not greater than its
        // width.
        layout.setOrientation(m_pixmap.height() > m_pixmap.width() ? QPageLayout::Portrait : QPageLayout::Landscape);
        m_printer.SetLayout(layout);
    }
    PicturePage page(m_pixmap.toImage());
    tvp::PrintWithDialog(this, page, m_printer, tr("Печать рисунка"), tr("Не удалось напечатать рисунок."),
        tvp::JobName(tr("Рисунок"), m_names));
}
