#include "choose_pixmap_dialog.h"

#include "file_dialog.h"
#include "orders_state.h"
#include "print_dialog.h"
#include "ui_choose_pixmap_dialog.h"

#include "tvp_check.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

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

int ChoosePixmapDialog::PrintHeight(const QSize& size)
{
    if (size.width() <= 0)
        return 0;
    return size.height() * 800 / size.width();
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
    const QPixmap pixmap = *GetPixmap();
    if (pixmap.isNull() || pixmap.width() <= 0)
        return;
    const int height = PrintHeight(pixmap.size());
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("preview_pixmap")), pixmap.toImage());
    document.setHtml(QStringLiteral("<img src=\"preview_pixmap\" border=\"0\" width=\"800\" height=\"%1\">").arg(height));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString title = tr("Печать рисунка");
    bool accepted = false;
    if (const auto& askPrint = GetOrdersTestSeams().askPrint) {
        accepted = askPrint(&printer, this, title);
    } else {
        QPrintDialog dialog(&printer, this);
        tvp::PreparePrintDialog(&dialog);
        dialog.setWindowTitle(title);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        document.print(&printer);
}
