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
#include <QPainter>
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
        m_margin = tvp::CentimetreInPixels(dpiY);
    }
    int PageCount() const override { return 1; }
    QSizeF PageSize() const override { return m_page; }
    void PaintPage(QPainter* painter, int) const override
    {
        const QRectF room(m_margin, m_margin, m_page.width() - 2 * m_margin, m_page.height() - 2 * m_margin);
        if (room.isEmpty())
            return;
        QSizeF size = m_image.size();
        size.scale(room.size(), Qt::KeepAspectRatio);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF(room.left() + (room.width() - size.width()) / 2, room.top()), size), m_image);
    }

private:
    QImage m_image;
    QSizeF m_page;
    qreal m_margin = 0;
};

} // namespace

ChoosePixmapDialog::ChoosePixmapDialog(QWidget* parent, const QPixmap& pixmap)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ChoosePixmapDialog>())
{
    ui->setupUi(this);
    auto* scrollArea = new QScrollArea(ui->viewPixmapWidget);
    scrollArea->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(ui->viewPixmapWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_pixmapLabel = new QLabel;
    scrollArea->setWidget(m_pixmapLabel);
    SetPixmap(pixmap);
}

ChoosePixmapDialog::~ChoosePixmapDialog() = default;

const QPixmap* ChoosePixmapDialog::GetPixmap() const
{
    TVP_CHECK(m_pixmapLabel);
    return &m_pixmap;
}

void ChoosePixmapDialog::SetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    m_pixmapLabel->setPixmap(pixmap);
    m_pixmapLabel->resize(pixmap.isNull() ? QSize(0, 0) : pixmap.size());
    // A picture without width cannot be laid out for printing.
    ui->printButton->setEnabled(!pixmap.isNull() && pixmap.width() > 0);
}

void ChoosePixmapDialog::on_chooseButton_clicked()
{
    const QString caption = tr("Выберите файл");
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
    if (m_pixmap.isNull() || m_pixmap.width() <= 0)
        return;
    PicturePage page(m_pixmap.toImage());
    tvp::PrintWithDialog(this, page, m_printer, tr("Печать рисунка"), tr("Не удалось напечатать рисунок."),
        tvp::JobName(tr("Рисунок"), DocumentNames()));
}
