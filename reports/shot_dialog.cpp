/*
 * Shows a picture in a modal dialog, lets the user add it to a list under a typed name with an
 * icon, and saves it as PNG through AskAndSave. Open converts the view's picture to RGB32 and
 * keeps that copy on its own stack while exec runs. The dialog and its ImageView hold only a raw
 * pointer to that copy, so it must outlive both.
 */
#include "shot_dialog.h"

#include "ui_shot_dialog.h"

#include "file_error_cause.h"
#include "program_globals.h"
#include "save_file_dialog.h"

#include <QGridLayout>
#include <QIcon>
#include <QListWidgetItem>
#include <QPainter>
#include <QPixmap>

ImageView::ImageView(QImage* image, QWidget* parent)
    : QWidget(parent)
    , m_image(image)
{ }

ImageView::~ImageView() = default;

void ImageView::paintEvent(QPaintEvent*)
{
    if (!m_image || m_image->isNull())
        return;
    QPainter painter(this);
    // The image is scaled anew from the full picture on each paint and drawn from the top-left, so
    // the part of the widget it does not cover stays unpainted.
    painter.drawImage(0, 0, m_image->scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

ShotDialog::ShotDialog(QImage* image, QWidget* parent)
    : QDialog(parent)
    , m_image(image)
    , ui(std::make_unique<Ui::ShotDialog>())
{
    ui->setupUi(this);
    auto* layout = new QGridLayout(ui->imageViewFrame);
    m_imageView = new ImageView(m_image, ui->imageViewFrame);
    layout->addWidget(m_imageView, 0, 0);
    ui->nameEdit->setText(tr("НовыйСнимок"));
}

ShotDialog::~ShotDialog() = default;

void ShotDialog::Open(QWidget* parent, const QImage& viewPicture, const DocumentNames& names)
{
    QImage picture = viewPicture.convertToFormat(QImage::Format_RGB32);
    ShotDialog dialog(&picture, parent);
    dialog.SetDocumentNames(names);
    dialog.exec();
}

void ShotDialog::on_addButton_clicked()
{
    // Each click adds a new item, even when the name is the same as one already in the list.
    const QIcon icon(QPixmap::fromImage(m_image ? *m_image : QImage()));
    new QListWidgetItem(icon, ui->nameEdit->text(), ui->shotListWidget);
}

bool ShotDialog::SaveToFile(const QString& path, QString* error)
{
    // With no picture, an empty QImage is passed on, and SaveImageFile decides the result.
    return tvp::SaveImageFile(m_image ? *m_image : QImage(), path, "PNG", error);
}

void ShotDialog::on_saveToFileButton_clicked()
{
    // The filter's suffix is the one a name typed without one is given: lower case, as the
    // proposed name has it.
    tvp::AskAndSave(this, tr("Сохранить снимок"), m_names.For(ui->nameEdit->text(), false).Proposal(QStringLiteral("png")),
        tr("Файлы изображений (*.png)"),
        [this](const QString& chosen, QString* error) { return SaveToFile(chosen, error); });
}
