#pragma once

#include <QWidget>

class QFileDialog;
class QLabel;
class QUrl;
class QVBoxLayout;

// The panel beside the file list of the project dialogs: the picture stored in the highlighted
// project and a short summary of its order and customer data. Fixed at 270 × 400; a child of its
// file dialog.
class TvpFilePreview : public QWidget
{
    Q_OBJECT

public:
    explicit TvpFilePreview(QWidget* parent = nullptr);

    // Shows the file's picture and summary, each value from the file on the few lines the panel has
    // room for (tvp::FitOutsideLines). Another extension, or a file that does not load as a project,
    // shows an empty panel: never what another file held.
    void previewUrl(const QUrl& url);
    // An empty picture.
    void Clear();

    // "<b>label:</b> value<br>"
    static QString FormatLine(const QString& label, const QString& value);

    // A new panel beside the file list of the dialog (made ready as every file dialog of the
    // program), following its highlighted file.
    static TvpFilePreview* AttachTo(QFileDialog* dialog);
    // The dialog sized to its screen.
    static void FitFileDialog(QFileDialog* dialog);

private:
    QLabel* m_pictureLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QVBoxLayout* m_layout = nullptr;
};
