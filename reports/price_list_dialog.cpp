#include "price_list_dialog.h"

#include "ui_price_list_dialog.h"

#include "base.h"
#include "ddval_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "file_error_cause.h"
#include "landscape_pdf.h"
#include "log.h"
#include "module.h"
#include "print_dialog.h"
#include "price_list_pages.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "program_globals.h"
#include "program_translation.h"
#include "save_file_dialog.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>
#include <QTextCursor>

#include <cerrno>
#include <memory>

namespace {

// Ten pairs of the terms table make the legend: a mark and its text.
constexpr int TermPairs = 10;

} // namespace

PriceListDialog::PriceListDialog(QWidget* parent, const QString& dealerInfoPath)
    : QDialog(parent)
    , ui(std::make_unique<Ui::PriceListDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint);
    // The list lives in a program document, so that its copies load no file.
    m_document = new ProgramDocument(ui->textEdit);
    ui->textEdit->setDocument(m_document);
    // On screen as on paper: a narrow column wraps between words, never inside one.
    ui->textEdit->setWordWrapMode(QTextOption::WordWrap);

    ui->chooseLineBox->addItems(LineChoices());

    const QString path = dealerInfoPath.isEmpty() ? GetProgramFolder() + DealerData::FileName : dealerInfoPath;
    std::unique_ptr<ValDir> dealer(LoadDealerFile(path));
    if (!dealer) {
        tvp::LogWarning(tr("Прайс-лист: данные дилера не загружены, сроки поставки не указаны"));
        dealer = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    }
    // Priced as the documents price: the dealer's coefficient and rounding.
    const DealerData::Pricing pricing = DealerData::ReadPricing(dealer.get());
    m_coef = pricing.coef;
    m_roundType = pricing.roundType;
    m_dealerName = dealer->GetUnicodeString(QString(DealerData::dealerName), QString());
    m_terms
        = dealer->GetUnicodeString(QStringLiteral("termsTable"), QString()).split(QLatin1Char('|'), Qt::KeepEmptyParts);
    dealer.reset();
    while (m_terms.size() < 2 * TermPairs)
        m_terms.append(QString());
    // Printed as every document prints a value from outside: bounded, what is left out told; the
    // name, typed on one line, as the order's one-line texts are.
    m_dealerName = tvp::BoundedLine(m_dealerName);
    for (QString& term : m_terms)
        term = tvp::BoundedValue(term);

    on_chooseLineBox_textActivated(ui->chooseLineBox->currentText());
    ui->textEdit->setReadOnly(true);
    delete ui->saveToTxtButton;
    ui->saveToTxtButton = nullptr;
}

PriceListDialog::~PriceListDialog() = default;

void PriceListDialog::Open(QWidget* parent, const DocumentNames& names)
{
    auto* dialog = new PriceListDialog(parent);
    dialog->SetDocumentNames(names);
    tvp::ShowWithContent(dialog);
    tvp::LoadWidgetGeometry(QStringLiteral("PriceListDialog"), dialog);
    dialog->exec();
    tvp::SaveWidgetGeometry(QStringLiteral("PriceListDialog"), dialog);
    delete dialog;
}

QString PriceListDialog::AllLines()
{
    return tr("<Все>");
}

QStringList PriceListDialog::LineChoices()
{
    const QString entourage = tvp::CatalogueText(g_anturageLine);
    QStringList lines;
    for (const QString& line : g_lineNames) {
        if (line != entourage)
            lines << line;
    }
    lines.sort();
    lines << AllLines();
    return lines;
}

void PriceListDialog::on_chooseLineBox_textActivated(const QString& line)
{
    ui->textEdit->clear();

    // The legend: the marks of the ten pairs, as the term cells show them.
    auto content = std::make_shared<PriceListContent>();
    QStringList marks;
    QString legend;
    for (int i = 0; i < TermPairs; ++i) {
        marks << m_terms.at(2 * i);
        if (!marks.last().isEmpty()) {
            legend += QStringLiteral("%1 &nbsp; &nbsp; &nbsp; &nbsp; %2 <br>")
                          .arg(tvp::EscapeHtmlWrapping(marks.last()), tvp::EscapeHtmlWrapping(m_terms.at(2 * i + 1)));
            content->legend.append({ marks.last(), m_terms.at(2 * i + 1) });
        }
    }
    ui->labelsText->setText(legend);

    QMap<QString, QList<PriceListRow>> rowsByLine;
    QMap<QString, QStringList> txtByLine;
    QStringList allRows;
    // The lines whose coefficient is not set, each with the one that is not (its own, or the
    // general one, ""): their prices are a dash, and the list names the coefficients.
    QMap<QString, QString> unsetLines;
    for (const std::shared_ptr<Module>& module : PriceListModules()) {
        const QString lineName = tvp::CatalogueText(module->GetLine());
        if (lineName.isEmpty())
            continue;
        const QList<PriceListRow> rows = module->GetPriceListRows(m_coef, m_roundType, &marks);
        QString which;
        for (const PriceListRow& row : rows) {
            if (row.lineNotSet && module->CoefNotSet(m_coef, &which))
                unsetLines.insert(lineName, which);
        }
        if (!rows.isEmpty())
            rowsByLine[lineName] += rows;
        const QStringList txt = module->GetPriceListLine(m_coef, m_roundType);
        if (txt.isEmpty())
            continue;
        txtByLine[lineName] += txt;
        allRows += txt;
    }

    m_txt = tr("№\tШифр\tНаименование\tЕд. изм.\tКол\tЦена\tСумма\n");
    const bool all = line == AllLines();
    content->dealer = m_dealerName;
    content->line = all ? tr("все") : line;
    content->date = QDate::currentDate();
    // The texts the pages print too, translated once.
    const PriceListTexts& texts = content->texts;
    QString html = QStringLiteral("<h2>") + texts.title + QStringLiteral("</h2><p>");
    if (!m_dealerName.isEmpty())
        html += QStringLiteral("<b>") + tvp::EscapeHtmlNoBreak(m_dealerName) + QStringLiteral("</b><br>");
    html += QString(texts.line).arg(tvp::EscapeHtmlNoBreak(content->line)) + QStringLiteral("<br>")
        + QString(texts.date).arg(tvp::DocumentDate(content->date)) + QStringLiteral("</p>");
    if (!legend.isEmpty())
        html += QStringLiteral("<p><b>") + texts.legendTitle + QStringLiteral("</b><br>") + legend + QStringLiteral("</p>");
    // The header's widths: the name's column takes what is left.
    const char* const widths[] = {"15%", "", "15%", "12%", "8%"};
    QString header = QStringLiteral("<tr>");
    for (int column = 0; column < 5; ++column) {
        header += *widths[column] ? QStringLiteral("<th width=\"%1\">").arg(QLatin1String(widths[column])) : QStringLiteral("<th>");
        header += texts.headers.value(column) + QStringLiteral("</th>");
    }
    header += QStringLiteral("</tr>");
    // Named once, above the tables, with every line shown that is not set.
    QStringList shownUnset;
    for (auto it = rowsByLine.cbegin(); it != rowsByLine.cend(); ++it) {
        const auto unset = unsetLines.constFind(it.key());
        if ((all || line == it.key()) && unset != unsetLines.cend() && !shownUnset.contains(*unset))
            shownUnset << *unset;
    }
    if (!shownUnset.isEmpty()) {
        content->notice = DealerData::NotSetNotice(DealerData::LinesBit, {}, shownUnset);
        html += QStringLiteral("<p><b>") + tvp::BreakLongWords(tvp::EscapeHtmlWrapping(content->notice), 30)
            + QStringLiteral("</b></p>");
    }
    int n = 1;
    for (auto it = rowsByLine.cbegin(); it != rowsByLine.cend(); ++it) {
        if (!all && line != it.key())
            continue;
        content->sections.append({ it.key(), it.value() });
        // Across the page, its header on every page it runs over.
        html += QStringLiteral("<h3>%1</h3>").arg(tvp::EscapeHtmlWrapping(it.key()))
            + QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\"><thead>")
            + header
            + QStringLiteral("</thead>") + PriceListHtml(it.value()) + QStringLiteral("</table>");
        if (!all) {
            for (const QString& row : txtByLine.value(it.key()))
                m_txt += QStringLiteral("%1\t%2\n").arg(n++).arg(row);
        }
    }
    if (all) {
        for (const QString& row : std::as_const(allRows))
            m_txt += QStringLiteral("%1\t%2\n").arg(n++).arg(row);
    }
    if (!content->notice.isEmpty())
        m_txt += content->notice + QLatin1Char('\n');
    m_content = std::move(content);
    m_html = html;
    ui->textEdit->append(m_html);
    // Appending leaves the view at the end: the list opens at its title.
    ui->textEdit->moveCursor(QTextCursor::Start);
    ui->textEdit->verticalScrollBar()->setValue(0);
}

bool PriceListDialog::SaveToPdfFile(const QString& chosen, QString* error)
{
    PriceListPagedDocument pages(m_content);
    return m_printer.SavePdf(pages, chosen, error);
}


bool PriceListDialog::SaveToTxtFile(const QString& chosen, QString* error)
{
    const QString path = QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".txt") : chosen;
    QString cause;
    const bool ok = tvp::SaveFile(path, m_txt.toUtf8(), &cause);
    if (!ok) {
        const QString text = tr("Не удалось сохранить файл %1: %2").arg(QDir::toNativeSeparators(path), cause);
        tvp::LogWarning(text);
        if (error)
            *error = text;
    }
    return ok;
}

void PriceListDialog::on_printPreviewButton_clicked()
{
    PrintPreview::OpenWindowModal(std::make_shared<PriceListPagedDocument>(m_content), this, tr("Товел Дизайн Документ"),
        QPageLayout::Landscape, m_names.For(tr("Прайс-лист"), false));
}

void PriceListDialog::on_printButton_clicked()
{
    PriceListPagedDocument pages(m_content);
    tvp::PrintWithDialog(this, pages, m_printer, tr("Печать отчета"), tr("Не удалось напечатать прайс-лист."),
        tvp::JobName(tr("Прайс-лист"), m_names.For(tr("Прайс-лист"), false)));
}

void PriceListDialog::on_saveToPdfButton_clicked()
{
    // Named after the list, not the project: it holds the catalogue's prices.
    tvp::AskAndSave(this, tr("Сохранить в PDF"), m_names.For(tr("Прайс-лист"), false).Proposal(QStringLiteral("pdf")),
        QStringLiteral("*.pdf"),
        [this](const QString& chosen, QString* error) { return SaveToPdfFile(chosen, error); });
}

void PriceListDialog::on_saveToTxtButton_clicked()
{
    tvp::AskAndSave(this, tr("Сохранить в TXT"), m_names.For(tr("Прайс-лист"), false).Proposal(QStringLiteral("txt")),
        QStringLiteral("*.txt"),
        [this](const QString& chosen, QString* error) { return SaveToTxtFile(chosen, error); });
}
