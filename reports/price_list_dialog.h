#pragma once

#include "document_names.h"
#include "print_dialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class ProgramDocument;
struct PriceListContent;

namespace Ui {
class PriceListDialog;
}

// The catalogue's prices by furniture line as an HTML list with the dealer's delivery terms as
// its legend; previewed, printed and saved as PDF from pages drawn for the paper. A
// tab-separated text version is kept beside it.
class PriceListDialog : public QDialog
{
    Q_OBJECT

public:
    // dealerInfoPath: the dealer data whose terms make the legend; by default "dealer.info" of
    // the program folder.
    explicit PriceListDialog(QWidget* parent, const QString& dealerInfoPath = QString());
    ~PriceListDialog() override;

    // The main window's command: the dialog modal over parent, its geometry kept under
    // "PriceListDialog".
    // names: where the PDF and the TXT are proposed.
    static void Open(QWidget* parent, const DocumentNames& names);
    void SetDocumentNames(const DocumentNames& names) { m_names = names; }

    // The chooser's entry for every line.
    static QString AllLines();
    // The chooser's entries: the line names in ascending order without the entourage line, then
    // AllLines().
    static QStringList LineChoices();

    const QStringList& GetTerms() const { return m_terms; }
    const QString& GetTxt() const { return m_txt; }
    QString GetHtml() const { return m_html; }
    ProgramDocument* GetDocument() const { return m_document; }
    // Saving without asking, as the buttons do after their file dialog; false with the reason
    // in error.
    bool SaveToPdfFile(const QString& chosen, QString* error = nullptr);
    // The text version as UTF-8, ".txt" added to a name without a suffix.
    bool SaveToTxtFile(const QString& chosen, QString* error = nullptr);

public slots:
    // Qt 6 gives the text of the chosen entry through textActivated.
    void on_chooseLineBox_textActivated(const QString& line);
    void on_printButton_clicked();
    void on_printPreviewButton_clicked();
    void on_saveToPdfButton_clicked();
    void on_saveToTxtButton_clicked();

private:
    double m_coef = 1.0;
    int m_roundType = 0;
    QString m_dealerName;
    QStringList m_terms;
    QString m_txt;
    QString m_html;
    std::shared_ptr<const PriceListContent> m_content;
    ProgramDocument* m_document = nullptr;
    DocumentNames m_names;
    // Kept for the window's life: the choices made in its print dialog carry over.
    tvp::WindowPrinter m_printer{QPageLayout::Landscape};
    std::unique_ptr<Ui::PriceListDialog> ui;
};
