#pragma once

#include "document_names.h"
#include "print_dialog.h"
#include "signal_receivers.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QStringList>

#include <memory>
#include <optional>

class ControlElement;
class PagedDocument;
class ProgramDocument;
class SceneManager;
class ScrollTextEdit;
class ValDir;

namespace Ui {
class ReportDialog;
}

// The "$$" order placeholders of report texts, replaced by the project's own values.
QStringList GetOrderPlaceholderKeys();
// The texts the placeholders once stood for; shown nowhere.
QString GetOrderPlaceholderSample(const QString& key);
// The project's value of a placeholder, "" when it has none: the order total after the
// discount, the order number and date, the dealer's lifting and out-of-town assembling percents.
QString GetOrderPlaceholderValue(
    const SceneManager& scene, const QString& key, const ValDir* project, double discount);
QString GetOrderPlaceholderText(
    const SceneManager& scene, const QString& key, const ValDir* project, double discount);

// A printable report of the open project laid out by a report type of the "ReportTypes" folder,
// with editable fields laid over its text.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    // project: the project root, owned by the caller and alive as long as the dialog; scene: the
    // project's scene, which the report prices.
    ReportDialog(QWidget* parent, const SceneManager& scene, const ValDir* project, std::shared_ptr<QImage> shot);
    ~ReportDialog() override;

    // The main window's command, given the project tree brought up to date: the dialog modal over
    // it. Nothing is shown but the message when the folder holds no report type.
    static void Open(QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& viewPicture,
        const DocumentNames& names = DocumentNames());
    // Where the PDF and the TXT list are proposed.
    void SetDocumentNames(const DocumentNames& names) { m_names = names; }

    // Each field of a report text becomes this character, replaced by "-" once the text is laid
    // out; the field's widget stands right after it.
    static constexpr char16_t FieldMark = 0xE000;
    // Each field is a widget over the text: braces past this many are shown as written.
    static constexpr int MaxFields = 200;

    // The report's HTML for a type and a project, fields and placeholders still in it.
    // shotOut and logoOut receive the pictures its resources "shotImage" and "orgLogoImage" need.
    // The type's texts are bounded (ReportType::CheckedText) and its shot height kept within
    // the editor's range; what is refused is logged.
    // discount: the report's discount in percent; none takes the project's.
    static QString MakeReportHtml(const SceneManager& scene, const ValDir* reportType, const ValDir* project, const QDateTime& date,
        const QImage& shot, QImage* shotOut, QImage* logoOut, std::optional<double> discount = std::nullopt);
    // The priced rows in the type's chosen columns (the default ones when none is chosen), priced
    // as the specification prices them; with a discount, each row's discounted price too, and the
    // totals before it and after it (the sum of the discounted prices times the counts, which is
    // the amount to pay). "" without rows.
    static QString GetReportTableHtml(const SceneManager& scene, const ValDir* reportType, const ValDir* project, std::optional<double> discount);
    // "Размеры комнаты" of the project's room; "" when the project has no room box.
    static QString GetRoomSizeText(const ValDir* project);
    static QString GetCustomerInfoHtml(const ValDir* reportType, const ValDir* project);
    static QString GetAddressText(const ValDir* project);
    // Placeholders replaced, each field turned into a FieldMark; the parts of each field (split at
    // ";") in the order of the report.
    static QString SplitFields(const SceneManager& scene, const QString& html, const ValDir* project, double discount, QList<QStringList>* fields);
    // A document of marked HTML, each mark replaced by its field's text.
    static std::shared_ptr<ProgramDocument> MakeFieldDocument(const QString& markedHtml, const QStringList& texts,
        const QImage& shot, const QImage& orgLogo);
    // The seller's lines and the priced rows, each at the price the report prints (after the
    // discount, when there is one), and their sum.
    static QString MakeTxtText(const SceneManager& scene,
        const ValDir* reportType, const ValDir* project = nullptr, std::optional<double> discount = std::nullopt);
    // Writes the TXT list as UTF-8; false with the reason in error.
    static bool WriteTxtFile(const QString& path, const QString& text, QString* error);

    std::shared_ptr<ProgramDocument> MakePrintDocument();
    // The pages that print, preview and PDF take: the print document, laid out for each page.
    std::shared_ptr<PagedDocument> MakePrintPages();
    void SetDateTime(const QDateTime& t);
    void InsertReportHtml(const QString& html);

    ScrollTextEdit* GetTextEdit() const { return m_textEdit; }
    const QList<ControlElement*>& GetControlElements() const { return m_controlElements; }
    QString GetReportHtml() const { return m_reportHtml; }
    QString GetTxtText() const { return m_txtText; }
    double GetDiscount() const { return m_discount; }
    // Saving without asking, as the buttons do after their file dialog.
    bool SaveToPdfFile(const QString& chosen, QString* error = nullptr);
    // The page the PDF is laid out on.
    static QPageLayout PdfPageLayout();
    bool SaveToTxtFile(const QString& chosen, QString* error = nullptr);

    virtual void RepositionControlElements();

signals:
    // "Оформить заказ": whoever answers opens the order form over this dialog with the shot. The
    // button stands enabled only while someone is connected.
    void sendOrderRequested(std::shared_ptr<QImage> shot);

public slots:
    void on_printButton_clicked();
    void on_printPreviewButton_clicked();
    void on_saveToPdfButton_clicked();
    void on_saveToTxtButton_clicked();
    void on_exitButton_clicked();
    void on_reportTypeBox_activated(int index);
    void on_discountSpinBox_valueChanged(double v);
    void on_makeOrderButton_clicked();
    void RecalcControlElementsPositions();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    // The types into the box; the files left out are named in a line under it, and returned.
    QString LoadReportTypes(const QString& folder);
    void ShowReport(const ValDir* reportType);
    QString ParseControlElements(const QString& html);
    void ClearControlElements();
    void Rebuild();

    ScrollTextEdit* m_textEdit = nullptr;
    QList<ControlElement*> m_controlElements;
    float m_discount = 0.0f;
    const SceneManager& m_scene;
    const ValDir* m_project;
    DocumentNames m_names;
    // Kept for the window's life: the choices made in its print dialog carry over.
    tvp::WindowPrinter m_printer;
    QDateTime m_dateTime;
    // The report as shown, each field still its mark: the source of the printed copies.
    QString m_reportHtml;
    std::shared_ptr<QImage> m_shot;
    std::shared_ptr<QImage> m_orgLogo;
    QImage m_scaledShot;
    QString m_txtText;
    // Whether anyone answers sendOrderRequested: the button is enabled only then.
    SignalReceivers m_orderReceivers;
    std::unique_ptr<Ui::ReportDialog> ui;
};
