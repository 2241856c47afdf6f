#include "shot_dialog.h"

#include "log.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QIcon>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>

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
    painter.drawImage(0, 0, m_image->scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

ShotDialog::ShotDialog(QImage* image, QWidget* parent)
    : QDialog(parent)
    , m_image(image)
{
    setupUi(this);
    auto* layout = new QGridLayout(imageViewFrame);
    m_imageView = new ImageView(m_image, imageViewFrame);
    layout->addWidget(m_imageView, 0, 0);
    nameEdit->setText(tr("НовыйСнимок"));
}

ShotDialog::~ShotDialog() = default;

void ShotDialog::Open(QWidget* parent, const QImage& viewPicture)
{
    QImage picture = viewPicture.convertToFormat(QImage::Format_RGB32);
    ShotDialog dialog(&picture, parent);
    dialog.exec();
}

void ShotDialog::on_addButton_clicked()
{
    const QIcon icon(QPixmap::fromImage(m_image ? *m_image : QImage()));
    new QListWidgetItem(icon, nameEdit->text(), shotListWidget);
}

bool ShotDialog::SaveToFile(const QString& path, QString* error)
{
    QSaveFile file(path);
    const bool ok = m_image && !m_image->isNull() && file.open(QIODevice::WriteOnly) && m_image->save(&file, "PNG")
        && file.commit();
    if (!ok) {
        const QString reason
            = file.error() != QFileDevice::NoError ? file.errorString() : tr("ошибка записи изображения");
        const QString text = tr("Не удалось сохранить файл %1: %2").arg(QDir::toNativeSeparators(path), reason);
        tvp::LogWarning(text.toHtmlEscaped());
        if (error)
            *error = text;
    }
    return ok;
}

void ShotDialog::on_saveToFileButton_clicked()
{
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Сохранить проект как"), nameEdit->text() + QStringLiteral(".png"), tr("Файлы изображений (*.PNG)"));
    if (chosen.isEmpty())
        return;
    QString error;
    if (!SaveToFile(chosen, &error))
        QMessageBox::warning(this, tr("Сохранить проект как"), error);
}
