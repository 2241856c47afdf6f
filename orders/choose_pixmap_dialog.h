#pragma once

#include "print_dialog.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

class QLabel;

namespace Ui {
class ChoosePixmapDialog;
}

// Shows one picture unscaled and replaces it from a file or the clipboard, removes or prints it.
// It edits nothing: the caller reads GetPixmap() after OK.
class ChoosePixmapDialog : public QDialog
{
    Q_OBJECT

public:
    ChoosePixmapDialog(QWidget* parent, const QPixmap& pixmap);
    ~ChoosePixmapDialog() override;

    // The dialog's picture; a null pixmap once the picture is removed. Never null itself.
    const QPixmap* GetPixmap() const;

private slots:
    void on_chooseButton_clicked();
    void on_insertFromClipboardButton_clicked();
    void on_removeButton_clicked();
    void on_printButton_clicked();

private:
    void SetPixmap(const QPixmap& pixmap);

    QLabel* m_pixmapLabel = nullptr;
    // The label's picture; Qt 6 labels hand out copies only.
    QPixmap m_pixmap;
    // Kept for the dialog's life: the choices made in its print dialog carry over. A picture
    // prints on a landscape sheet.
    tvp::WindowPrinter m_printer{QPageLayout::Landscape};
    std::unique_ptr<Ui::ChoosePixmapDialog> ui;
};
