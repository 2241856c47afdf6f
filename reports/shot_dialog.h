#pragma once

#include "document_names.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <memory>

namespace Ui {
class ShotDialog;
}

// Shows a picture scaled into the widget, aspect kept, from the top-left corner.
class ImageView : public QWidget
{
public:
    // image: not owned; it must outlive the view.
    ImageView(QImage* image, QWidget* parent);
    ~ImageView() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage* m_image;
};

// One picture of the project: named, added to the list of the project's shots, saved as PNG.
class ShotDialog : public QDialog
{
    Q_OBJECT

public:
    // image: not owned; it must outlive the dialog.
    ShotDialog(QImage* image, QWidget* parent);
    ~ShotDialog() override;

    // The main window's command: the dialog modal over parent on a picture of the 3D view.
    // names: where the picture is proposed.
    static void Open(QWidget* parent, const QImage& viewPicture, const DocumentNames& names);
    void SetDocumentNames(const DocumentNames& names) { m_names = names; }

    ImageView* GetImageView() const { return m_imageView; }
    // Saves the picture as PNG under exactly that name; false with the reason in error.
    bool SaveToFile(const QString& path, QString* error = nullptr);

public slots:
    void on_addButton_clicked();
    void on_saveToFileButton_clicked();

private:
    QImage* m_image;
    ImageView* m_imageView = nullptr;
    DocumentNames m_names;
    std::unique_ptr<Ui::ShotDialog> ui;
};
