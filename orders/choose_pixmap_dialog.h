#pragma once

#include "document_names.h"
#include "print_dialog.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace Ui {
class ChoosePixmapDialog;
}

// Shows one picture, one larger than the window fitted into it (or 1:1 at the user's choice), and
// replaces it from a file or the clipboard, removes or prints it. It edits nothing: the caller
// reads GetPixmap() after OK.
class ChoosePixmapDialog : public QDialog
{
    Q_OBJECT

public:
    // names: the project the picture belongs to, which its print job is named after.
    ChoosePixmapDialog(QWidget* parent, const QPixmap& pixmap, const DocumentNames& names = DocumentNames());
    ~ChoosePixmapDialog() override;

    // The dialog's picture; a null pixmap once the picture is removed. Never null itself.
    const QPixmap* GetPixmap() const;
    // The picture as the window shows it now (fitted or 1:1).
    QSize ShownSize() const;
    QPushButton* GetActualSizeButton() const { return m_actualSize; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_chooseButton_clicked();
    void on_insertFromClipboardButton_clicked();
    void on_removeButton_clicked();
    void on_printButton_clicked();

private:
    void SetPixmap(const QPixmap& pixmap);
    // The label's picture for the room the window has: fitted unless 1:1 is chosen.
    void ShowPixmap();

    QLabel* m_pixmapLabel = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QPushButton* m_actualSize = nullptr;
    // The label's picture; Qt 6 labels hand out copies only.
    QPixmap m_pixmap;
    // Kept for the dialog's life: the choices made in its print dialog carry over. A picture
    // prints in the orientation that fits it unless the user chose one.
    tvp::WindowPrinter m_printer{QPageLayout::Landscape};
    DocumentNames m_names;
    std::unique_ptr<Ui::ChoosePixmapDialog> ui;
};
