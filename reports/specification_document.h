#pragma once

#include "paged_document.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ProgramDocument;
class QImage;
class QSize;
class ReportData;
class ValDir;

// The specification of a sale: the template "templates/Specification.template.html" filled with
// the order, the customer, the dealer, the table of priced rows with its totals and the
// footnotes of the marks. Every project, dealer and catalogue text goes in escaped; the table and
// the credentials are the program's own markup. The report's price settings are loaded first.
class SpecificationDocument
{
    Q_DECLARE_TR_FUNCTIONS(SpecificationDocument)

public:
    static QString TemplateName();
    // The template read: the one named, else the program's own for the language.
    static QString TemplatePath(const QString& templatePath);
    // "cant load template file" when the template cannot be read. templatePath: empty for the
    // program's own "templates/" folder.
    // projectFile: the project's file as the document names it ("" for an unsaved project).
    static QString MakeSpecificationHtml(const ReportData& report, const ValDir* project,
        const QString& templatePath = QString(), const QString& projectFile = QString());
    // The numbered table of the default columns with the total and, for a discount above 0.001
    // in size, the discounted total.
    static QString GetReportTableHtml(const ReportData& report, const QStringList& markTexts);
    // Each used mark 1 to 10 with a symbol once, in mark order; "" when there is none.
    static QString GetFootnotesHtml(const ReportData& report, const QStringList& terms);
    // The program, its version and years, the time and the project's file ("Несохраненный файл"
    // while it has none).
    static QString DesignInfo(const QString& projectFile);
    // The program and its years as every document's footer names them: "<b>Товел Дизайн
    // 3.0.0.0.172</b>, © 2010–2026".
    static QString ProgramInfo(const QDate& today);
    // The same as plain text, for documents that paint their header.
    static QString ProgramText(const QDate& today);
    // The terms table of a dealer record: 20 entries, mark k's symbol at 2(k - 1), its text after.
    static QStringList Terms(const ValDir* dealer);
    // The ten mark symbols.
    static QStringList MarkTexts(const QStringList& terms);

    // The largest size of the image's aspect that fits box, never larger than the image.
    static QSize FittedSize(const QSize& image, const QSize& box);
    // The dealer's logo of the project; a missing or damaged one is a null image.
    static QImage DealerLogo(const ValDir* project);
    // The specification with the pictures' sizes filled in (the logo into 75 x 50, the room
    // into 450 x 350); "cant load template file", with the cause in refusal, when the template
    // is refused.
    static QString MakeDocumentHtml(const ReportData& report, const ValDir* project, const QImage& logo,
        const QImage& shot, const QString& templatePath = QString(), const QString& projectFile = QString(),
        QString* refusal = nullptr);
    // The three pictures the template may show: "dealerLogoImage", "shotImage", "tovelLogo".
    static void AddPictures(ProgramDocument* document, const QImage& logo, const QImage& shot);

private:
    // The template filled; the table is reportTable's markup when given.
    static QString FillTemplate(const ReportData& report, const ValDir* project, const QString& templatePath,
        const QString& projectFile, const QString* reportTable, QString* refusal);
    static QString FillDocument(const ReportData& report, const ValDir* project, const QImage& logo,
        const QImage& shot, const QString& templatePath, const QString& projectFile, const QString* reportTable,
        QString* refusal);

    friend class SpecificationPagedDocument;
};

// The specification in pages (SpecificationDocument::MakeDocumentHtml and its pictures), laid out
// anew for whichever page it is given, so the preview, the printer, the PDF and the tool give the
// same pages: the table is one table a page, each with its header; a row is never cut nor drawn
// taller than its text; the totals and what follows the table stay with its last rows when they
// fit on a page.
class SpecificationPagedDocument : public PagedDocument
{
public:
    SpecificationPagedDocument();
    ~SpecificationPagedDocument() override;

    // The specification to show; laid out at once for the last page it was given, if any. A
    // refused template gives one page that tells why (Refusal).
    void SetContent(const ReportData& report, const ValDir* project, const QImage& logo, const QImage& shot,
        const QString& templatePath = QString(), const QString& projectFile = QString());

    // The page set-up of every document (tvp::SetupDocumentPage), the pages made for the page's
    // text area, then tvp::KeepTogether.
    void LayOut(const QPageLayout& layout, int dpiX, int dpiY) override;
    int PageCount() const override;
    QSizeF PageSize() const override;
    void PaintPage(QPainter* painter, int index) const override;

    // The text as laid out for the last page, with the pictures.
    const ProgramDocument* GetDocument() const { return m_document.get(); }
    // Why the template was refused, naming it; "" when it was read.
    QString Refusal() const override;

private:
    struct Content;
    struct Page
    {
        QPageLayout layout;
        int dpiX;
        int dpiY;
    };

    // Makes the document's content for its page.
    void FillPages();

    std::unique_ptr<ProgramDocument> m_document;
    std::unique_ptr<Content> m_content;
    std::optional<Page> m_page;
};
