#include "specification_document.h"

#include "dealer_data.h"
#include "document_template.h"
#include "log.h"
#include "program_document.h"
#include "program_globals.h"
#include "replacement_dictionary.h"
#include "report_data.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QDateTime>
#include <QImage>
#include <QSize>

#include <cmath>

namespace {

const QString CantLoadTemplate = QStringLiteral("cant load template file");
// How dates of the order are written.
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
// Marks with a footnote run from 1 to 10, the ten pairs of the terms table.
constexpr int MarkCount = 10;

QString ProjectText(const ValDir* project, const char* key)
{
    return project ? project->GetUnicodeString(QLatin1String(key), QString()) : QString();
}

QString OrFiller(const QString& text, int underscores)
{
    return text.isEmpty() ? QString(underscores, QLatin1Char('_')) : tvp::EscapeHtml(text);
}

} // namespace

QString SpecificationDocument::TemplateName()
{
    return QStringLiteral("Specification.template.html");
}

QStringList SpecificationDocument::Terms(const ValDir* dealer)
{
    return DealerData::SplitTermsTable(
        dealer ? dealer->GetUnicodeString(QString(DealerData::termsTable), QString()) : QString());
}

QStringList SpecificationDocument::MarkTexts(const QStringList& terms)
{
    QStringList marks;
    for (int k = 0; k < MarkCount; ++k)
        marks << terms.value(2 * k);
    return marks;
}

QString SpecificationDocument::DesignInfo()
{
    const QString version = Version::GetCurrent().ToString(QObject::tr("%1.%2.%3.%4.%5(Base %6)"));
    const QString file = tvp::IsProjectSaved() ? tvp::EscapeHtml(tvp::ShortProjectPath()) : tr("Несохраненный файл");
    return QStringLiteral("<b>%1 %2</b><br>%3").arg(tr("Товел Дизайн 2010c"), version,
               QDateTime::currentDateTime().toString(DateTimeFormat))
        + tr(" Файл: ") + file;
}

QString SpecificationDocument::GetReportTableHtml(const ReportData& report, const QStringList& markTexts)
{
    const QStringList columns = ReportEntry::defaultColumns();
    const QStringList widths = ReportEntry::columnWidths(columns);
    const QStringList captions = ReportEntry::columnCaptions(columns);
    const QStringList alignments = ReportEntry::columnAlignments(columns);
    // Numbers and marks never break: a narrow column would split "10" or "19352" over lines.
    QList<bool> whole;
    for (const QString& column : columns) {
        whole << (column == ReportEntry::ColumnTitle(ReportColumn_Price) || column == ReportEntry::ColumnTitle(ReportColumn_Quantity)
            || column == ReportEntry::ColumnTitle(ReportColumn_Cost) || column == ReportEntry::ColumnTitle(ReportColumn_Mark));
    }
    const auto noWrap = [&whole](qsizetype i) { return whole.value(i) ? QStringLiteral(" nowrap") : QString(); };

    // The header row repeats at the top of every page the table runs over.
    QString html = QStringLiteral(
        "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\"><thead>");
    html += QStringLiteral("<tr>") + tr("<td width = \"1%\" align = \"center\" nowrap><b>№</b></td>");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        html += QStringLiteral("<td align=\"center\" width=\"%1\"><b>").arg(widths.value(i)) + columns.at(i);
        if (!captions.value(i).isEmpty())
            html += QStringLiteral(", ") + captions.at(i);
        html += QStringLiteral("</b></td>");
    }
    html += QStringLiteral("</tr></thead>");

    int number = 0;
    for (const ReportEntry& row : report.m_items) {
        ReportEntry priced = row;
        priced.recalcPrice(report.m_priceCoef2, report.m_roundType);
        html += QStringLiteral("<tr>") + tr("<td align = \"right\" nowrap>%1</td>").arg(++number);
        const QStringList cells = priced.toCells(columns, markTexts, true, false, ReportEntry::HtmlCells);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            html += QStringLiteral("<td align=\"") + alignments.value(i) + QStringLiteral("\" width=\"")
                + widths.value(i) + QStringLiteral("\"") + noWrap(i) + QStringLiteral(">") + cells.at(i) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }

    const QString columnCount = QString::number(columns.size());
    html += QStringLiteral("<tr>")
        + tr("<td colspan = \"%1\"  align = \"right\"><b>Итого, руб: </b></td><td align = \"right\" nowrap><b>%2</b></td>")
              .arg(columnCount, tvp::MoneyToText(report.GetTotalCost(false)))
        + QStringLiteral("</tr>");
    if (std::fabs(report.m_discount) > 0.001) {
        html += QStringLiteral("<tr>")
            + tr("<td colspan = \"%1\"  align = \"right\"><b>Итого с учетом скидки %2%, руб: </b></td><td align = "
                 "\"right\" nowrap><b>%3</b></td>")
                  .arg(columnCount, QString::number(report.m_discount, 'g', 6),
                      tvp::MoneyToText(report.GetTotalCost(true)))
            + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString SpecificationDocument::GetFootnotesHtml(const ReportData& report, const QStringList& terms)
{
    bool used[MarkCount] = {};
    for (const ReportEntry& row : report.m_items) {
        // Marks past the ten of the terms table have no footnote.
        if (row.m_mark >= 1 && row.m_mark <= MarkCount)
            used[row.m_mark - 1] = true;
    }
    QString notes;
    for (int k = 0; k < MarkCount; ++k) {
        const QString symbol = terms.value(2 * k);
        if (!used[k] || symbol.isEmpty())
            continue;
        notes += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>") + tvp::EscapeHtml(symbol)
            + QStringLiteral("</b>&nbsp;&nbsp;") + tvp::EscapeHtml(terms.value(2 * k + 1)) + QStringLiteral("<br>");
    }
    return notes.isEmpty() ? QString() : tr("<br><b>Метки:</b><br><br>") + notes;
}

QString SpecificationDocument::MakeSpecificationHtml(
    const ReportData& report, const ValDir* project, const QString& templatePath)
{
    QString text;
    if (!tvp::ReadDocumentTemplate(templatePath.isEmpty() ? tvp::DocumentTemplatePath(TemplateName()) : templatePath,
            &text))
        return CantLoadTemplate;

    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    if (!dealer)
        tvp::LogWarning(tr("В проекте нет данных дилера: спецификация без них"));
    const QStringList terms = Terms(dealer);

    QStringList credentials;
    const std::pair<const char*, const char*> contacts[] = {
        {"email", QT_TR_NOOP("<b>e-mail:</b> %1")},
        {"phoneNumber", QT_TR_NOOP("<b>Моб. тел.:</b> %1")},
        {"phoneNumber1", QT_TR_NOOP("<b>Дом. тел.:</b> %1")},
        {"phoneNumber2", QT_TR_NOOP("<b>Раб. тел.:</b> %1")},
    };
    for (const auto& contact : contacts) {
        const QString value = ProjectText(project, contact.first);
        if (!value.isEmpty())
            credentials << tr(contact.second).arg(tvp::EscapeHtml(value));
    }

    QStringList dealerLines;
    const QString dealerName = dealer ? dealer->GetUnicodeString(QString(DealerData::dealerName), QString()) : QString();
    const QString properties
        = dealer ? dealer->GetUnicodeString(QString(DealerData::dealerProperties), QString()) : QString();
    if (!dealerName.isEmpty())
        dealerLines << QStringLiteral("<b><i>%1</i></b>").arg(tvp::EscapeHtml(dealerName));
    if (!properties.isEmpty())
        dealerLines << QStringLiteral("<i>%1</i>").arg(tvp::EscapeHtml(properties));

    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    dictionary.SetValue(QStringLiteral("ON"), OrFiller(ProjectText(project, "orderNumber"), 8));
    dictionary.SetValue(QStringLiteral("DATE"), OrFiller(ProjectText(project, "date"), 16));
    dictionary.SetValue(QStringLiteral("CUSTOMER_NAME"), OrFiller(ProjectText(project, "customer"), 16));
    dictionary.SetValue(QStringLiteral("CUSTOMER_CREDENTIALS"), credentials.join(QStringLiteral(", ")));
    dictionary.SetValue(QStringLiteral("DESIGNER"), OrFiller(ProjectText(project, "designer"), 16));
    dictionary.SetValue(QStringLiteral("DEALER_CREDENTIALS"), dealerLines.join(QStringLiteral("<br>")));
    dictionary.SetValue(QStringLiteral("REPORT_TABLE"), GetReportTableHtml(report, MarkTexts(terms)));
    dictionary.SetValue(QStringLiteral("GROSS_ORDER_COST"), tvp::MoneyToText(report.GetTotalCost(false)));
    dictionary.SetValue(QStringLiteral("FINAL_ORDER_COST"), tvp::MoneyToText(report.GetTotalCost(true)));
    dictionary.SetValue(QStringLiteral("DISCOUNT"), QString::number(report.m_discount, 'g', 6));
    dictionary.SetValue(QStringLiteral("FOOTNOTES"), GetFootnotesHtml(report, terms));
    dictionary.SetValue(QStringLiteral("TOVEL_DESIGN_INFO"), DesignInfo());
    const QString html = dictionary.Apply(text);
    return html.isNull() ? CantLoadTemplate : html;
}

QSize SpecificationDocument::FittedSize(const QSize& image, const QSize& box)
{
    if (image.width() <= 0 || image.height() <= 0)
        return QSize(0, 0);
    // The dependent side by integer division: the template's sizes are whole pixels.
    QSize fitted(box.width(), int(qint64(box.width()) * image.height() / image.width()));
    if (fitted.height() > box.height())
        fitted = QSize(int(qint64(box.height()) * image.width() / image.height()), box.height());
    if (fitted.width() > image.width() || fitted.height() > image.height())
        return image;
    return fitted;
}

QImage SpecificationDocument::DealerLogo(const ValDir* project)
{
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    const QByteArray bytes = dealer ? dealer->GetBinary(QString(DealerData::dealerLogo)) : QByteArray();
    QImage logo;
    if (bytes.isEmpty() || !logo.loadFromData(bytes, "PNG"))
        return QImage();
    return logo;
}

QString SpecificationDocument::MakeDocumentHtml(const ReportData& report, const ValDir* project, const QImage& logo,
    const QImage& shot, const QString& templatePath)
{
    const QSize logoSize = FittedSize(logo.size(), QSize(75, 50));
    const QSize shotSize = FittedSize(shot.size(), QSize(450, 350));
    ReplacementDictionary sizes(QStringLiteral("#"), QString());
    sizes.SetValue(QStringLiteral("DEALER_LOGO_WIDTH"), QString::number(logoSize.width()));
    sizes.SetValue(QStringLiteral("DEALER_LOGO_HEIGHT"), QString::number(logoSize.height()));
    sizes.SetValue(QStringLiteral("SHOT_WIDTH"), QString::number(shotSize.width()));
    sizes.SetValue(QStringLiteral("SHOT_HEIGHT"), QString::number(shotSize.height()));
    const QString html = sizes.Apply(MakeSpecificationHtml(report, project, templatePath));
    return html.isNull() ? CantLoadTemplate : html;
}

void SpecificationDocument::AddPictures(ProgramDocument* document, const QImage& logo, const QImage& shot)
{
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("dealerLogoImage"), logo);
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("shotImage"), shot);
    document->AddProgramResource(
        QTextDocument::ImageResource, QStringLiteral("tovelLogo"), QImage(QStringLiteral(":/icons/images/tovel_logo.png")));
}
