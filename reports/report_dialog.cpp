/*
 * Shows a report of the current scene in a dialog and exports it. The selected report type (a
 * ValDir file in the report types folder) and the priced report data are turned into HTML by
 * MakeReportHtml. Each "{...}" in it becomes a line edit or a combo box placed over the text:
 * SplitFields swaps each field for a FieldMark, and ResolveMarks and
 * RecalcControlElementsPositions place the widgets. The widgets in m_controlElements line up by
 * index with the marks in m_reportHtml; printing and PDF rebuild a document from those marks and
 * the widgets' current texts. A tab-separated copy of the report for TXT is built at the same
 * time, and changing the discount or the date rebuilds everything.
 */
#include "report_dialog.h"

#include "ui_report_dialog.h"

#include "base.h"
#include "control_element.h"
#include "dealer_data.h"
#include "file_error_cause.h"
#include "log.h"
#include "module_instance.h"
#include "order_record.h"
#include "paged_document.h"
#include "print_dialog.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "program_globals.h"
#include "program_translation.h"
#include "report_data.h"
#include "report_type.h"
#include "report_type_list.h"
#include "save_file_dialog.h"
#include "scroll_text_edit.h"
#include "specification_document.h"
#include "def_room_folder.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMessageBox>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringConverter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextStream>

#include <cerrno>
#include <cmath>

namespace {

// The first string of each pair is the placeholder key, the second is the sample
// GetOrderPlaceholderSample returns. The key order is the order in which SplitFields and
// InsertReportHtml replace them.
const char* const PlaceholderSamples[][2] = {
    { "$$order_price", "100" },
    { "$$order_number", "1928" },
    { "$$order_data", "01.03.2007 10:00" },
    { "$$lifting_proc_pass", "3%" },
    { "$$lifting_proc_nolift", "0.5%" },
    { "$$asm_proc_outof_mkad", "3%" },
};

// Braces of outside texts must not open a field of the report.
QString EscapeBraces(QString html)
{
    // Braces become entities so SplitFields finds no field in the text. Any FieldMark is removed
    // because a stray mark would shift every later widget onto the wrong field.
    html.replace(QLatin1Char('{'), QLatin1String("&#123;"));
    html.replace(QLatin1Char('}'), QLatin1String("&#125;"));
    html.remove(QChar(ReportDialog::FieldMark));
    return html;
}

QString EscapeText(const QString& text)
{
    // Escaping comes first, then long words are broken, and braces go last so that neither step
    // brings a brace back.
    return EscapeBraces(tvp::BreakLongWords(tvp::EscapeValueNoBreak(text)));
}

// A number the order keeps as text, as the report shows it; 0 counts as none.
QString NumberText(int number)
{
    return number ? QString::number(number) : QString();
}

// A dealer's percentage of the project's "Dealer" copy, as the order form shows it: with its sign,
// or the notice that it is not set.
QString DealerPercent(const ValDir* project, DealerData::Constant constant)
{
    // A missing project or dealer folder passes null to ShownConstant, which then decides what is
    // shown.
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    return DealerData::ShownConstant(dealer, constant, DealerData::PercentSign::Shown).trimmed();
}

// A text of a TXT cell: a tab or a line break would start another cell or line.
QString TxtCell(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return out;
}

// The items of a field: its text split at ";", each part shown as the report shows it. A plain
// foot text reaches here escaped, and the ";" ending an entity ("&nbsp;") splits nothing.
QStringList FieldParts(const QString& text)
{
    // Matches numeric (decimal or hex) and named entities, so their closing ";" can be kept out of
    // the split.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z][a-zA-Z0-9]*);"));
    QStringList parts;
    QString part;
    for (int i = 0; i < text.size(); ++i) {
        // The match is anchored at this "&": a lone "&" that starts no entity falls through and is
        // copied as an ordinary character.
        if (text.at(i) == QLatin1Char('&')) {
            const QRegularExpressionMatch match = entity.match(text, i, QRegularExpression::NormalMatch,
                QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch()) {
                part += match.captured();
                // One less than the match length, because the loop's ++i steps past the last
                // character.
                i += int(match.capturedLength()) - 1;
                continue;
            }
        }
        if (text.at(i) == QLatin1Char(';')) {
            parts << part;
            part.clear();
        } else {
            part += text.at(i);
        }
    }
    // The last part is always added: "" gives one empty part, and "a;" gives "a" and "".
    parts << part;
    for (QString& p : parts) {
        // Only parts that may hold markup go through HTML, for example "a&nbsp;b" becomes "a b",
        // because no-break spaces are turned back into plain ones.
        if (p.contains(QLatin1Char('&')) || p.contains(QLatin1Char('<'))) {
            p = QTextDocumentFragment::fromHtml(p).toPlainText();
            p.replace(QChar(0x00A0), QLatin1Char(' '));
        }
    }
    return parts;
}

// Replaces each mark of a laid-out document by "-" and returns the positions just after them.
QList<int> ResolveMarks(QTextDocument* document)
{
    QList<int> positions;
    const QString mark { QChar(ReportDialog::FieldMark) };
    // One edit: the text is laid out again once, not after every mark.
    QTextCursor edit(document);
    edit.beginEditBlock();
    QTextCursor cursor(document);
    for (;;) {
        cursor = document->find(mark, cursor, QTextDocument::FindCaseSensitively);
        if (cursor.isNull())
            break;
        // find returns the mark selected, so insertText replaces it, and position() is then just
        // after the "-". The positions come out in document order, the order of the marks.
        cursor.insertText(QStringLiteral("-"));
        positions << cursor.position();
    }
    edit.endEditBlock();
    return positions;
}

// The report's rows priced as the specification prices them, each also after the discount.
struct PricedRow
{
    // The row priced with the report's coefficient and rounding.
    ReportEntry row;
    // The same row after the discount step.
    ReportEntry discounted;
};

struct PricedReport
{
    QList<PricedRow> rows;
    double discount = 0.0;
    // Sum of the rows' costs; a single NaN row makes it NaN.
    double total = 0.0;
    double totalToPay = 0.0;
    QStringList markTexts;
    // The lines whose coefficient is not set: the rows and totals made from them are NaN.
    QStringList unsetLines;
    bool HasDiscount() const { return tvp::IsDiscount(discount); }
    // Names the lines not set once: the notice for the first sum not priced, "" after it.
    QString Notice(double amount, bool* named) const
    {
        // Only the first NaN amount gets the notice: with three NaN totals, the first carries it
        // and the other two get "".
        if (!std::isnan(amount) || *named)
            return QString();
        *named = true;
        return DealerData::NotSetNotice(DealerData::LinesBit, {}, unsetLines);
    }
};

PricedReport PriceReport(const SceneManager& scene, const ValDir* project, std::optional<double> discount)
{
    PricedReport priced;
    // Report data is collected anew on each call, from the scene as it is now.
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    if (project)
        report->LoadPriceSettings(project);
    // A discount given and finite overrides the project's; with none given, the one loaded from
    // the project stays.
    if (discount && std::isfinite(*discount))
        report->m_discount = *discount;
    priced.discount = report->m_discount;
    // The dealer folder of the project gives the marking terms; with no project it is null.
    const ValDir* dealer = project ? project->FindDir(QStringLiteral("Dealer")) : nullptr;
    priced.markTexts = SpecificationDocument::MarkTexts(SpecificationDocument::Terms(dealer));
    for (const ReportEntry& item : report->m_items) {
        PricedRow row { item, item };
        row.row.recalcPrice(report->m_priceCoef2, report->m_roundType);
        // Copied after recalcPrice, so the discount starts from the recalculated price rather than
        // the stored one.
        row.discounted = row.row;
        // The discount step of the amount to pay (ReportData::GetTotalCost), so that the rows
        // add up to it.
        row.discounted.applyDiscount(report->GetDiscountFactor(), report->m_roundType);
        priced.total += row.row.m_cost;
        priced.totalToPay += row.discounted.m_cost;
        priced.rows << row;
    }
    priced.unsetLines = report->UnsetLines();
    return priced;
}

// The columns the type chose, each once and in its order, titled in the program's language (a
// type keeps the titles it was saved with); none when it chose none. Titles that are none of the
// report's columns would shift the cells against the header.
QStringList ChosenColumns(const ValDir* reportType)
{
    QStringList columns;
    const QString stored = reportType ? reportType->GetUnicodeString(ReportType::tableColumns, QString()) : QString();
    // A stored title is mapped to its column and back to today's title, so a type saved in another
    // language still matches. Unknown titles are dropped, and a title stored twice is kept once.
    for (const QString& title : stored.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int column = ReportEntry::ColumnOfTitle(title);
        if (column >= 0 && !columns.contains(ReportEntry::ColumnTitle(column)))
            columns << ReportEntry::ColumnTitle(column);
    }
    return columns;
}

// Money in a document the way a customer reads it; in a text file plain digits, which a
// spreadsheet reads as numbers (grouping spaces would make them text).
QString MoneyCell(double amount, ReportEntry::CellFormat format)
{
    // Not priced (a line's coefficient not set): the totals name the line.
    if (std::isnan(amount))
        return QStringLiteral("—");
    // HTML cells get the customer's display form; plain cells get plain digits for spreadsheets.
    return format == ReportEntry::HtmlCells ? tvp::MoneyToShownText(amount) : tvp::MoneyToText(amount);
}

// A row's cells in the columns: money as MoneyCell writes it, the other cells as the
// specification shows them.
QStringList RowCells(const ReportEntry& row, const QStringList& columns, const QStringList& markTexts, ReportEntry::CellFormat format)
{
    // The toCells result keeps one cell per chosen column; price and cost are then overwritten so
    // NaN shows as a dash in both formats.
    QStringList cells = row.toCells(columns, markTexts, true, false, format);
    const qsizetype price = columns.indexOf(ReportEntry::ColumnTitle(ReportColumn_Price));
    const qsizetype cost = columns.indexOf(ReportEntry::ColumnTitle(ReportColumn_Cost));
    if (price >= 0)
        cells[price] = MoneyCell(row.m_price, format);
    if (cost >= 0)
        cells[cost] = MoneyCell(row.m_cost, format);
    return cells;
}

// A plain text as rich text lays it out: its line breaks kept, and lines wrapping between words
// (escaping writes every space as a no-break one).
QString KeepLineBreaks(QString escaped)
{
    // Entities become plain spaces first. "\r\n" is folded before "\n" is replaced, so a Windows
    // line break gives one <br>, not two.
    escaped.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return escaped;
}

} // namespace

QStringList GetOrderPlaceholderKeys()
{
    QStringList keys;
    // Taken from PlaceholderSamples, so a new key needs only a row there plus a branch in
    // GetOrderPlaceholderValue.
    for (const auto& entry : PlaceholderSamples)
        keys << QLatin1String(entry[0]);
    return keys;
}

QString GetOrderPlaceholderSample(const QString& key)
{
    for (const auto& entry : PlaceholderSamples) {
        if (key == QLatin1String(entry[0]))
            return QLatin1String(entry[1]);
    }
    // An unknown key has no sample: a null string.
    return QString();
}

QString GetOrderPlaceholderValue(
    const SceneManager& scene, const QString& key, const ValDir* project, double discount)
{
    // Without a project no placeholder has a value; each key is then replaced by an empty string.
    if (!project)
        return QString();
    if (key == QLatin1String("$$order_price")) {
        const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
        // Priced afresh with the project's settings and the discount given, the same total the
        // order form uses.
        report->LoadPriceSettings(project);
        report->m_discount = discount;
        // A NaN total means a price was not set; the notice takes its place, escaped so it wraps
        // and opens no field.
        const double total = report->GetTotalCost(true);
        // The notice wraps within the page, as a long text does.
        return std::isnan(total) ? EscapeBraces(tvp::EscapeHtmlWrapping(report->ShownAmount(total)))
                                 : tvp::MoneyToShownText(total);
    }
    if (key == QLatin1String("$$order_number"))
        return EscapeText(OrderRecord::ReadPrinted(project).orderNumber);
    if (key == QLatin1String("$$order_data"))
        return EscapeText(tvp::OrderDateText(OrderRecord::ReadPrinted(project).date));
    if (key == QLatin1String("$$lifting_proc_nolift"))
        return EscapeText(DealerPercent(project, DealerData::RiseWithoutLiftPerFloor));
    if (key == QLatin1String("$$asm_proc_outof_mkad"))
        return EscapeText(DealerPercent(project, DealerData::OutOfCityAssembling));
    // "$$lifting_proc_pass" has no constant of the dealer data.
    return QString();
}

QString GetOrderPlaceholderText(
    const SceneManager& scene, const QString& key, const ValDir* project, double discount)
{
    // Never a sample: a printed report must not show an order it does not belong to.
    return GetOrderPlaceholderValue(scene, key, project, discount);
}

// The constructor makes m_shot non-null even when no shot is given. m_orderReceivers enables the
// order button only while a receiver is connected to sendOrderRequested (see connectNotify).
ReportDialog::ReportDialog(
    QWidget* parent, const SceneManager& scene, const ValDir* project, std::shared_ptr<QImage> shot)
    : QDialog(parent)
    , m_scene(scene)
    , m_project(project)
    , m_dateTime(QDateTime::currentDateTime())
    , m_shot(shot ? std::move(shot) : std::make_shared<QImage>())
    , m_orgLogo(std::make_shared<QImage>())
    , m_orderReceivers(this, QMetaMethod::fromSignal(&ReportDialog::sendOrderRequested),
          [this](bool anyone) { ui->makeOrderButton->setEnabled(anyone); })
    , ui(std::make_unique<Ui::ReportDialog>())
{
    ui->setupUi(this);
    auto* frameLayout = new QGridLayout(ui->textEditFrame);
    m_textEdit = new ScrollTextEdit(ui->textEditFrame);
    m_textEdit->setObjectName(QStringLiteral("reportTextEdit"));
    // Only the program's own pictures: a report text naming a file loads nothing.
    m_textEdit->setDocument(new ProgramDocument(m_textEdit));
    frameLayout->addWidget(m_textEdit);
    connect(m_textEdit, &ScrollTextEdit::NeedRecalcCEPositions, this, &ReportDialog::RecalcControlElementsPositions);
    // The filter reacts to viewport resizes (eventFilter), which change the layout under the
    // widgets.
    m_textEdit->viewport()->installEventFilter(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint);

    m_textEdit->setAutoFormatting(QTextEdit::AutoAll);
    m_textEdit->setAlignment(Qt::AlignCenter);
    m_textEdit->setReadOnly(true);
    m_textEdit->setUpdatesEnabled(true);

    // The placeholder total starts at the project's discount, a surcharge included.
    ui->discountSpinBox->setRange(-100.0, 100.0);
    ui->discountSpinBox->setSuffix(tvp::PercentSign());
    {
        // The blocker keeps setValue from calling on_discountSpinBox_valueChanged, which would
        // rebuild before any report type is loaded.
        const QSignalBlocker blocker(ui->discountSpinBox);
        ui->discountSpinBox->setValue(m_project ? double(m_project->GetFloat(QStringLiteral("discount"), 0.0f)) : 0.0);
    }
    // Read back from the spin box, so a stored discount outside -100…100 is used as the box
    // clamped it.
    m_discount = float(ui->discountSpinBox->value());
    ui->makeOrderButton->setEnabled(false);

    // Loading the types also shows the default one, through on_reportTypeBox_activated.
    const QString skipped = LoadReportTypes(ReportType::Folder());
    if (ui->reportTypeBox->count() == 0) {
        QString text = tr("Не найдено ни одного типа отчета в папке ReportTypes.\nСначала создайте хотя бы один тип "
                          "отчета.\nМеню Документы -> Типы отчетов...");
        if (!skipped.isEmpty())
            text += QStringLiteral("\n\n") + skipped;
        QMessageBox::information(this, tr("Отображение отчета"), text, QMessageBox::Ok, QMessageBox::Ok);
        // reject() here only sets the result; Open sees the empty box and returns without exec.
        reject();
    }
}

ReportDialog::~ReportDialog()
{
    ClearControlElements();
}

void ReportDialog::Open(
    QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& viewPicture, const DocumentNames& names)
{
    if (!project) {
        tvp::LogWarning(tr("Отчет: нет открытого проекта"));
        return;
    }
    // The picture is converted to RGB32 and shared, so the dialog and any order request use the
    // same image.
    auto shot = std::make_shared<QImage>(viewPicture.convertToFormat(QImage::Format_RGB32));
    ReportDialog dialog(parent, scene, project, shot);
    dialog.SetDocumentNames(names);
    // No report types: the constructor has already told the user.
    if (dialog.ui->reportTypeBox->count() == 0)
        return;
    tvp::ShowWithContent(&dialog);
    dialog.exec();
}

QString ReportDialog::LoadReportTypes(const QString& folder)
{
    // Files that could not be read are shown in a label and returned as text for the empty-list
    // message.
    const ReportTypeList types(folder);
    // Under the row of the type box.
    types.AddSkippedLabel(ui->vboxLayout, 1);
    const QString skipped = types.SkippedText();
    const QStringList files = types.GetFileNames();
    int selection = 0;
    for (int i = 0; i < files.size(); ++i) {
        const ValDir* type = types.Find(files.at(i));
        // The item data is the folder joined with the file name, which on_reportTypeBox_activated
        // loads again on each selection.
        ui->reportTypeBox->addItem(QIcon(), type->GetUnicodeString(ReportType::name, QString()), folder + files.at(i));
        // The default file is selected; without one, the first type is selected.
        if (files.at(i) == types.GetDefaultFileName())
            selection = i;
    }
    if (files.isEmpty())
        return skipped;
    ui->reportTypeBox->setCurrentIndex(selection);
    // Called directly because setCurrentIndex does not emit activated, which Qt sends only for
    // user choices.
    on_reportTypeBox_activated(selection);
    return skipped;
}

void ReportDialog::on_reportTypeBox_activated(int index)
{
    const QString path = ui->reportTypeBox->itemData(index).toString();
    if (path.isEmpty())
        return;
    // The loaded type is owned here and deleted below. A type that fails to load leaves the report
    // already shown as it was.
    ValDir* type = ReportType::Load(path);
    if (!type)
        return;
    // The text and the widgets are cleared first, because ShowReport appends to the text and adds
    // widgets.
    m_textEdit->clear();
    ClearControlElements();
    ShowReport(type);
    // The TXT copy is built from the same type and discount, so a later TXT save matches the shown
    // report.
    m_txtText = MakeTxtText(m_scene, type, m_project, double(m_discount));
    delete type;
}

void ReportDialog::Rebuild()
{
    on_reportTypeBox_activated(ui->reportTypeBox->currentIndex());
}

void ReportDialog::on_discountSpinBox_valueChanged(double v)
{
    // Kept as float, so the discount passed to pricing is the spin box value at float precision.
    m_discount = float(v);
    Rebuild();
}

void ReportDialog::SetDateTime(const QDateTime& t)
{
    m_dateTime = t;
    Rebuild();
}

// Joins the escaped parts of the printed order's address with ", "; empty parts are skipped. A
// floor of 0 gives no part.
QString ReportDialog::GetAddressText(const ValDir* project)
{
    QStringList parts;
    // A label ("кв. ") never parts from its number.
    const auto add = [&parts](const QString& prefix, const QString& value) {
        if (!value.isEmpty())
            parts << tvp::EscapeHtmlNoBreak(prefix) + value;
    };
    const OrderRecord order = OrderRecord::ReadPrinted(project);
    add(QString(), EscapeText(order.city));
    add(QString(), EscapeText(order.street));
    add(tr("м. "), EscapeText(order.metro));
    add(tr("дом "), EscapeText(order.house));
    add(tr("корпус "), EscapeText(order.building));
    add(tr("подъезд "), EscapeText(order.entranceNumber.trimmed()));
    add(tr("кв. "), EscapeText(order.apartment));
    add(tr("код "), EscapeText(order.entranceCipher));
    add(tr("этаж "), NumberText(order.floorNumber));
    // With no address part at all, the lift is not mentioned either.
    if (parts.isEmpty())
        return QString();
    // The order form's coding: 0 not chosen, 1 none, 2 passenger, 3 goods, 4 between floors.
    switch (order.liftType) {
    case 1:
        parts << tr("<u>лифта нет</u>");
        break;
    case 2:
    case 4:
        parts << tr("пассажирский лифт");
        break;
    case 3:
        parts << tr("грузовой лифт");
        break;
    default:
        break;
    }
    return parts.join(QStringLiteral(", "));
}

QString ReportDialog::GetCustomerInfoHtml(const ValDir* reportType, const ValDir* project)
{
    // Nothing is shown unless the type asks for customer info; without a type, nothing.
    if (!reportType || !reportType->GetBool(ReportType::showCustomerInfo, false))
        return QString();
    const bool showOrderNumber = reportType->GetBool(ReportType::showOrderNumber, false);
    const bool showDesigner = reportType->GetBool(ReportType::showDesigner, false);
    const bool showProjNotes = reportType->GetBool(ReportType::showProjNotes, false);

    QString rows;
    // A row is written only when shown and not empty. If no row qualifies, the outer row with its
    // empty table is still returned.
    const auto row = [&rows](const QString& label, const QString& value, bool shown) {
        if (!shown || value.isEmpty())
            return;
        rows += QStringLiteral("<tr bgcolor=\"#ffffff\">") + QStringLiteral("<td align=\"center\" valign=\"middle\" width=\"50%\">")
            + label + QStringLiteral("</td>") + QStringLiteral("<td align=\"center\" valign=\"middle\">")
            + QStringLiteral("<font face=\"Verdana\" size=\"3\">") + value + QStringLiteral("</font>") + QStringLiteral("</td>")
            + QStringLiteral("</tr>");
    };
    const OrderRecord order = OrderRecord::ReadPrinted(project);
    row(tr("<b><font face=\"Verdana\" size=\"3\">Контактное лицо</font></b>"), EscapeText(order.customer), true);
    row(tr("<b><font face=\"Verdana\" size=\"3\">Телефоны</font></b>"), EscapeText(order.mobilePhone), true);
    row(tr("<b><font face=\"Verdana\" size=\"3\">Адрес электронной почты</font></b>"), EscapeText(order.email), true);
    // The address is built only with a project.
    row(tr("<b><font face=\"Verdana\" size=\"3\">Адрес доставки</font></b>"), project ? GetAddressText(project) : QString(), true);
    row(tr("<b><font face=\"Verdana\" size=\"3\">Дополнительно о заказчике</font></b>"),
        EscapeText(order.customerAdditionalInfo), true);
    row(tr("<b><font face=\"Verdana\" size=\"3\">Номер заказа</font></b>"), EscapeText(order.orderNumber), showOrderNumber);
    row(tr("<b><font face=\"Verdana\" size=\"3\">Дизайнер</font></b>"), EscapeText(order.designer), showDesigner);
    row(tr("<b><font face=\"Verdana\" size=\"3\">Примечания</font></b>"), EscapeText(order.notes), showProjNotes);
    return QStringLiteral("<tr id=\"bS0\">") + QStringLiteral("<td align=\"center\">")
        + QStringLiteral("<table cellspacing=\"1\" cellpadding=\"3\" align=\"center\" width=\"95%\" border=\"1\">") + rows
        + QStringLiteral("</table>") + QStringLiteral("</td>") + QStringLiteral("</tr>");
}

QString ReportDialog::MakeReportHtml(const SceneManager& scene, const ValDir* reportType, const ValDir* project, const QDateTime& date,
    const QImage& shot, QImage* shotOut, QImage* logoOut, std::optional<double> discount)
{
    // The layout table the report's parts are rows of, and the tables of a part within its row:
    // the type's texts are judged where they stand in them.
    const QString layoutTable = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\" align=\"center\" "
                                               "bgcolor=\"#ffffff\" width=\"100%\" border=\"0\">");
    const QString layoutRow = QStringLiteral("<tr><td>&nbsp;</td></tr>");
    const QString partTable = QStringLiteral("<tr id=\"bS0\"><td><table cellspacing=\"0\" cellpadding=\"4\" "
                                             "align=\"center\" width=\"100%\" border=\"0\"><tr><td>");
    const QString partEnd = QStringLiteral("</td></tr></table></td></tr>");
    const QString titleFont = QStringLiteral("<b><font face=\"Verdana\" size=\"5\">");
    const QString titleFontEnd = QStringLiteral("</font></b>");
    // Each place is the markup the text will stand between, so CheckedText can judge the text in
    // context. The title also sits inside the title font.
    const tvp::MarkupPlace inPart { layoutTable + layoutRow + partTable, partEnd + QStringLiteral("</table>") };
    const tvp::MarkupPlace inTitle { inPart.before + titleFont, titleFontEnd + inPart.after };
    // An HTML text is rows of the layout table, after those before it.
    const tvp::MarkupPlace inLayout { layoutTable + layoutRow, QStringLiteral("</table>") };

    // A null date shows no date line, and the program info then uses today's date.
    const QString dateText = date.isNull() ? QString() : tvp::DocumentDateTime(date);
    // Seller texts have their braces escaped, so they never make a field. The title and the
    // additional text keep theirs: a "{...}" written there becomes a field.
    const QString orgName = EscapeBraces(ReportType::CheckedText(reportType, ReportType::orgName, false, inPart));
    // The seller's properties keep their lines.
    const QString orgProperties
        = KeepLineBreaks(EscapeBraces(ReportType::CheckedText(reportType, ReportType::orgProperties, false, inPart)));
    const QString reportTitle = ReportType::CheckedText(reportType, ReportType::reportTitle, true, inTitle);
    const bool showShot = reportType->GetBool(ReportType::showShot, false);
    const bool htmlText = reportType->GetBool(ReportType::enableHtmlForAdditionalText, false);
    const bool hasLogo = reportType->GetBool(ReportType::hasOrgLogoImage, false);
    QString additionalText
        = ReportType::CheckedText(reportType, ReportType::additionalText, htmlText, htmlText ? inLayout : inPart);
    // A plain additional text keeps its line breaks; an HTML one is used as written.
    if (!htmlText)
        additionalText = KeepLineBreaks(additionalText);

    // The logo is decoded only when the caller wants it. An empty stored format lets Qt detect the
    // format from the data. If decoding fails, the warning is logged and *logoOut is left as it
    // was.
    if (hasLogo && logoOut) {
        QImage logo;
        const QByteArray format = reportType->GetUnicodeString(ReportType::orgLogoImageFormat, QString()).toLatin1();
        if (logo.loadFromData(reportType->GetBinary(ReportType::orgLogoImage), format.isEmpty() ? nullptr : format.constData()))
            *logoOut = logo;
        else
            tvp::LogWarning(QStringLiteral("ReportDialog::ReportDialog: can't load org logo image!"));
    } else if (logoOut) {
        *logoOut = QImage();
    }

    QString shotRow;
    const int storedHeight = reportType->GetInt(ReportType::shotHeight, ReportType::ReportShotHeight);
    // A height of 0, or an empty shot, has no width to scale to.
    if (showShot && storedHeight > 0 && shot.height() > 0 && shot.width() > 0) {
        const int h = ReportType::BoundedShotHeight(storedHeight);
        const int w = int(double(shot.width()) / double(shot.height()) * double(h));
        if (shotOut)
            *shotOut = shot.scaledToHeight(h, Qt::SmoothTransformation);
        // The type's alignment: 0 left, 1 right, 2 centre.
        const int align = reportType->GetInt(ReportType::shotAlign, 0);
        const QString side = align == 1 ? QStringLiteral("right") : align == 2 ? QStringLiteral("center") : QStringLiteral("left");
        shotRow = QStringLiteral("<tr  id=\"bS0\"><td align=\"%1\">"
                                 "<table cellspacing=\"0\" cellpadding=\"10\" align=\"%1\" border=\"0\">"
                                 "<tr><td valign=\"top\" align=\"%1\">")
                      .arg(side)
            + QStringLiteral("<img src=\"shotImage\" border=\"0\" width=\"%1\" height=\"%2\">").arg(w).arg(h)
            + QStringLiteral("</td></tr></table></td></tr>");
    }

    QString d = QStringLiteral("<html><body>") + layoutTable;
    // The first row always holds the program icon, the program info and the date.
    d += QStringLiteral("<tr><td align=\"left\"><table bgcolor=\"#ffffff\" cellspacing=\"0\" cellpadding=\"2\" align=\"left\" "
                        "border=\"0\"><tr><td align=\"center\" width=\"40\">"
                        "<img src=\"tovel_logo\" border=\"0\" width=\"30\" height=\"30\"></td><td  align=\"left\">")
        + QStringLiteral("<font face=\"Verdana\" size=\"2\">")
        + SpecificationDocument::ProgramInfo(date.isNull() ? QDate::currentDate() : date.date())
        + QStringLiteral("<br>") + dateText + QStringLiteral("</font>")
        + QStringLiteral("</td></tr></table></td></tr>");
    // The seller block needs a logo or a name; properties without a name are not shown.
    if (hasLogo || !orgName.isEmpty()) {
        d += QStringLiteral("<tr id=\"bS0\"><td><table cellspacing=\"0\" cellpadding=\"4\" align=\"center\" width=\"100%\" "
                            "border=\"0\"><tr><td valign=\"top\" align=\"center\" width=\"50%\">");
        if (hasLogo)
            d += QStringLiteral("<img src=\"orgLogoImage\" align=\"middle\" border=\"0\" width=\"200\" height=\"80\">");
        d += QStringLiteral("</td><td align=\"center\">");
        if (!orgName.isEmpty())
            d += QStringLiteral("<br><font face=\"Verdana\" size=\"3\"><b>") + orgName + QStringLiteral("</b><br>")
                + orgProperties + QStringLiteral("</font>");
        d += QStringLiteral("</td></tr></table></td></tr>");
    }
    if (!reportTitle.isEmpty())
        d += QStringLiteral("<tr  id=\"bS0\"><td><table cellspacing=\"0\" cellpadding=\"0\" align=\"center\" width=\"100%\" "
                            "border=\"0\"><tr><td valign=\"top\" align=\"center\">")
            + titleFont + reportTitle + titleFontEnd + partEnd;
    d += shotRow;
    // Added only when the room has a size (GetRoomSizeText returns "" otherwise).
    if (reportType->GetBool(ReportType::showRoomSize, false)) {
        const QString size = GetRoomSizeText(project);
        if (!size.isEmpty())
            d += QStringLiteral("<tr id=\"bS0\"><td align=\"center\">") + size + QStringLiteral("</td></tr>");
    }
    if (reportType->GetBool(ReportType::showReportTable, false)) {
        // A table of its own, not a cell of the layout table: its rows then break across pages
        // one by one.
        const QString table = GetReportTableHtml(scene, reportType, project, discount);
        if (!table.isEmpty())
            d += QStringLiteral("</table>") + table + layoutTable;
    }
    d += GetCustomerInfoHtml(reportType, project);
    if (!additionalText.isEmpty()) {
        // HTML additional text is inserted directly as rows of the layout table; plain text gets a
        // row and a table of its own.
        if (htmlText)
            d += additionalText;
        else
            d += QStringLiteral("<tr  id=\"bS0\"><td align=\"center\"><table cellspacing=\"0\" cellpadding=\"4\" align=\"center\" "
                                "width=\"96%\" border=\"0\"><tr><td align=\"left\">")
                + additionalText + QStringLiteral("</td></tr></table></td></tr>");
    }
    d += QStringLiteral("</table></body></html>");
    return d;
}

QString ReportDialog::GetRoomSizeText(const ValDir* project)
{
    // The box holds the minimum x, y, z and then the maximum x, y, z, so each side is a maximum
    // minus its minimum.
    const ValDir* room = project ? project->FindDir(QStringLiteral("Room")) : nullptr;
    float box[6];
    // No room folder, or a box that cannot be read as six floats, means no size row.
    if (!room || !room_folder::ReadFloats(room, room_folder::BoxKey, box, 6))
        return QString();
    const auto metres = [](float from, float to) {
        return tvp::NumberToShownText(double(to - from), 2);
    };
    // In the order and by the words of the room window: width along x, length along y.
    return tr("Размеры комнаты: %1 × %2 × %3 м (ширина × длина × высота)")
        .arg(metres(box[0], box[3]), metres(box[1], box[4]), metres(box[2], box[5]));
}

QString ReportDialog::GetReportTableHtml(
    const SceneManager& scene, const ValDir* reportType, const ValDir* project, std::optional<double> discount)
{
    const PricedReport priced = PriceReport(scene, project, discount);
    // An empty report has no table at all: no header and no totals.
    if (priced.rows.isEmpty())
        return QString();
    QStringList columns = ChosenColumns(reportType);
    // A type that chose no column gets the default columns.
    if (columns.isEmpty())
        columns = ReportEntry::defaultColumns();
    const QStringList captions = ReportEntry::columnCaptions(columns);
    const QStringList alignments = ReportEntry::columnAlignments(columns);
    // Numbers and marks stay whole on their line; texts wrap.
    QStringList texts;
    // Only these text columns may wrap; every other cell is marked nowrap.
    for (const int text : { ReportColumn_Cipher, ReportColumn_Placement, ReportColumn_Material, ReportColumn_Name })
        texts << ReportEntry::ColumnTitle(text);
    QList<bool> whole;
    for (const QString& title : std::as_const(columns))
        whole << !texts.contains(title);
    const bool withDiscount = priced.HasDiscount();

    // Past six columns the table's text is set smaller, so that all ten fit the page's width
    // with every amount whole.
    const QString fontSize = columns.size() > 6 ? QStringLiteral(" style=\"font-size:7pt\"") : QString();
    QString html = QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\"%1><thead><tr>")
                       .arg(fontSize);
    // The number column comes before the chosen ones, so the table has one more column than
    // columns.
    html += QStringLiteral("<td align=\"center\" nowrap><b>%1</b></td>").arg(tr("№"));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        html += QStringLiteral("<td align=\"center\"><b>") + tvp::EscapeHtmlNoBreak(columns.at(i));
        // A caption (a unit, for example) follows its title after ", ".
        if (!captions.value(i).isEmpty())
            html += QStringLiteral(", ") + captions.at(i);
        html += QStringLiteral("</b></td>");
    }
    html += QStringLiteral("</tr></thead>");

    int number = 0;
    for (const PricedRow& row : priced.rows) {
        html += QStringLiteral("<tr><td align=\"right\" nowrap>%1</td>").arg(++number);
        // The table shows the prices before the discount; the discount appears only in the totals
        // rows.
        const QStringList cells = RowCells(row.row, columns, priced.markTexts, ReportEntry::HtmlCells);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Texts wrap between their words (escaping writes every space as a no-break one);
            // numbers are kept whole by the cell.
            QString cell = cells.at(i);
            if (!whole.at(i))
                cell = tvp::BreakLongWords(cell.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")));
            html += QStringLiteral("<td align=\"%1\"%2>%3</td>")
                        .arg(alignments.value(i), whole.at(i) ? QStringLiteral(" nowrap") : QString(), cell);
        }
        html += QStringLiteral("</tr>");
    }

    // The label cell spans the number column and all chosen columns but the last; the amount
    // stands under the last column.
    const int span = int(columns.size());
    bool named = false;
    // named is shared by every total row, so the notice about unset lines appears under the first
    // NaN total only.
    const auto totalRow = [span, &priced, &named](const QString& label, double amount) {
        QString notice = priced.Notice(amount, &named);
        if (!notice.isEmpty())
            notice = QStringLiteral("<br>") + tvp::BreakLongWords(tvp::EscapeHtmlWrapping(notice), 30);
        return QStringLiteral("<tr><td colspan=\"%1\" align=\"right\"><b>%2</b>%3</td><td align=\"right\" nowrap><b>%4</b></td></tr>")
            .arg(QString::number(span), label, notice, MoneyCell(amount, ReportEntry::HtmlCells));
    };
    // The table has only the columns the type chose: the discount's amount beside the totals lets
    // the customer check it.
    if (withDiscount) {
        html += totalRow(tr("Итого без скидки, руб:"), priced.total);
        // The discount's amount is the difference of the totals; with a surcharge (a negative
        // discount) it is negative.
        html += totalRow(tr("Скидка %1, руб:").arg(tvp::PercentToShownText(priced.discount)), priced.total - priced.totalToPay);
        html += totalRow(tr("Итого с учетом скидки %1, руб:").arg(tvp::PercentToShownText(priced.discount)), priced.totalToPay);
    } else {
        html += totalRow(tr("Итого, руб:"), priced.total);
    }
    html += QStringLiteral("</table>");
    return html;
}

QString ReportDialog::SplitFields(
    const SceneManager& scene, const QString& html, const ValDir* project, double discount, QList<QStringList>* fields)
{
    QString w = html;
    // Marks already in the HTML are removed, so each mark in the output belongs to a field found
    // here.
    w.remove(QChar(FieldMark));
    // Placeholders are replaced before braces are read; their values have escaped braces, so they
    // add no field.
    for (const QString& key : GetOrderPlaceholderKeys())
        w.replace(key, GetOrderPlaceholderText(scene, key, project, discount));

    QString out;
    out.reserve(w.size());
    int i = 0;
    int count = 0;
    while (i < w.size()) {
        const QChar c = w.at(i);
        // Past MaxFields, braces are copied as text. count++ == MaxFields is true only once, so
        // the warning is logged once: at the first brace after the last allowed field.
        if (c != QLatin1Char('{') || count >= MaxFields) {
            if (c == QLatin1Char('{') && count++ == MaxFields)
                tvp::LogWarning(tr("В отчете больше %1 полей: остальные показаны как текст").arg(MaxFields));
            out += c;
            ++i;
            continue;
        }
        ++count;
        const int close = w.indexOf(QLatin1Char('}'), i + 1);
        // With no closing brace, the field's text is everything after the "{".
        const QString text = w.mid(i + 1, close < 0 ? -1 : close - i - 1);
        // Field parts are collected only when asked for; the output gets one mark per field either
        // way.
        if (fields)
            fields->append(FieldParts(text));
        out += QChar(FieldMark);
        // An unclosed brace takes the rest of the report.
        i = close < 0 ? int(w.size()) : close + 1;
    }
    return out;
}

QString ReportDialog::ParseControlElements(const QString& html)
{
    QList<QStringList> fields;
    const QString marked = SplitFields(m_scene, html, m_project, m_discount, &fields);
    for (const QStringList& parts : fields) {
        ControlElement* element = nullptr;
        // One part gives a line edit holding it ("{x}" or "{}"); several give a combo box with the
        // first selected ("{a;b}" offers a and b).
        if (parts.size() == 1) {
            auto* edit = new QLineEdit(parts.first(), m_textEdit);
            element = new LineEditControlElement(edit);
        } else {
            auto* box = new QComboBox(m_textEdit);
            box->addItems(parts);
            box->setCurrentIndex(0);
            element = new ComboBoxControlElement(box);
        }
        // Appended in field order, so element i belongs to mark i.
        m_controlElements.append(element);
        element->Show();
    }
    return marked;
}

void ReportDialog::ClearControlElements()
{
    // The elements are owned by the list and deleted with it; the list is emptied so no stale
    // pointer stays.
    qDeleteAll(m_controlElements);
    m_controlElements.clear();
}

void ReportDialog::ShowReport(const ValDir* reportType)
{
    // The constructor set a ProgramDocument, so the cast holds.
    auto* document = static_cast<ProgramDocument*>(m_textEdit->document());
    // The wait cursor is restored at the end of this method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QImage logo;
    // Reset, so a type without a shot does not keep the previous one's picture.
    m_scaledShot = QImage();
    // MakeReportHtml gives the report's HTML with its fields still as braces; ParseControlElements
    // turns them into marks below.
    const QString d = MakeReportHtml(m_scene, reportType, m_project, m_dateTime, *m_shot, &m_scaledShot, &logo, double(m_discount));
    if (reportType->GetBool(ReportType::hasOrgLogoImage, false)) {
        // A logo that does not decode keeps the one before.
        if (!logo.isNull())
            *m_orgLogo = logo;
    } else {
        *m_orgLogo = QImage();
    }
    // Resources are added before the text is appended, so the images can be found when the text is
    // laid out.
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("tovel_logo"),
        QImage(QStringLiteral(":/icons/images/tovel_logo.png")));
    if (!m_orgLogo->isNull())
        document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("orgLogoImage"), *m_orgLogo);
    if (!m_scaledShot.isNull())
        document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("shotImage"), m_scaledShot);

    const QString r = ParseControlElements(d);
    m_textEdit->append(r);
    // On screen each mark becomes "-", with its widget placed over it.
    const QList<int> positions = ResolveMarks(document);
    for (int i = 0; i < m_controlElements.size(); ++i) {
        // A field inside a tag leaves no mark in the text: its widget stays hidden.
        if (i < positions.size())
            m_controlElements.at(i)->m_position = positions.at(i);
        else
            m_controlElements.at(i)->m_position = -1;
    }
    // m_reportHtml keeps the marks for printing.
    m_reportHtml = r;
    // The report opens at its top: appending leaves the cursor, and so the view, at the end.
    m_textEdit->moveCursor(QTextCursor::Start);
    m_textEdit->verticalScrollBar()->setValue(0);
    m_textEdit->scrollToAnchor(m_textEdit->anchorAt(QPoint(0, 0)));
    // The positions are set now that the text is laid out and scrolled to the top.
    RecalcControlElementsPositions();
    QApplication::restoreOverrideCursor();
}

void ReportDialog::RecalcControlElementsPositions()
{
    if (m_controlElements.isEmpty())
        return;
    QTextDocument* document = m_textEdit->document();
    // The viewport rectangle is in viewport coordinates, the same ones cursorRect uses.
    const QRect view = m_textEdit->viewport()->rect();
    for (ControlElement* element : m_controlElements) {
        if (element->m_position < 0) {
            element->m_control->setVisible(false);
            continue;
        }
        QTextCursor cursor(document);
        // Bounded to the document's characters, so a position past the end after an edit still
        // gives a valid cursor.
        cursor.setPosition(qBound(0, element->m_position, document->characterCount() - 1));
        const QRect r = m_textEdit->cursorRect(cursor);
        // Moved into the text edit's own coordinates, 2 pixels above the line.
        element->Move(m_textEdit->viewport()->mapTo(m_textEdit, QPoint(r.left(), r.top() - 2)));
        // Out of the view it would cover the frame or the scroll bars.
        element->m_control->setVisible(view.intersects(r));
    }
}

void ReportDialog::RepositionControlElements()
{
    RecalcControlElementsPositions();
}

void ReportDialog::resizeEvent(QResizeEvent*)
{
    RecalcControlElementsPositions();
}

bool ReportDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The text is laid out anew when its view changes size.
    if (watched == m_textEdit->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &ReportDialog::RecalcControlElementsPositions, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

std::shared_ptr<ProgramDocument> ReportDialog::MakeFieldDocument(const QString& markedHtml, const QStringList& texts,
    const QImage& shot, const QImage& orgLogo)
{
    auto document = std::make_shared<ProgramDocument>();
    // The shot is added even when it is empty.
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("shotImage"), shot);
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("tovel_logo"),
        QImage(QStringLiteral(":/icons/images/tovel_logo.png")));
    if (!orgLogo.isNull())
        document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("orgLogoImage"), orgLogo);
    // The marked HTML holds FieldMark characters; each is replaced below by the text of its field.
    document->setHtml(markedHtml);
    // Each field's text right after its mark, where its widget stands.
    const QString mark { QChar(FieldMark) };
    QTextCursor edit(document.get());
    edit.beginEditBlock();
    QTextCursor cursor(document.get());
    for (int i = 0;; ++i) {
        cursor = document->find(mark, cursor, QTextDocument::FindCaseSensitively);
        if (cursor.isNull())
            break;
        // Mark i gets text i; with fewer texts than marks, the rest become empty.
        cursor.insertText(texts.value(i));
    }
    edit.endEditBlock();
    return document;
}

std::shared_ptr<ProgramDocument> ReportDialog::MakePrintDocument()
{
    QStringList texts;
    // The texts are taken in element order, matching the marks of m_reportHtml.
    for (ControlElement* element : m_controlElements)
        texts << element->GetText();
    // The shot as taken, drawn at the report's size: the page gets the picture's full resolution.
    return MakeFieldDocument(m_reportHtml, texts, *m_shot, *m_orgLogo);
}

std::shared_ptr<PagedDocument> ReportDialog::MakePrintPages()
{
    // Built afresh on each call, so printing and saving show the widgets' current choices.
    return std::make_shared<ProgramPagedDocument>(MakePrintDocument());
}

QString ReportDialog::MakeTxtText(
    const SceneManager& scene, const ValDir* reportType, const ValDir* project, std::optional<double> discount)
{
    const PricedReport priced = PriceReport(scene, project, discount);
    // The raw stored texts, not HTML; TxtCell keeps each one in its cell.
    const QString orgName = reportType ? reportType->GetUnicodeString(ReportType::orgName, QString()) : QString();
    const QString orgProperties = reportType ? reportType->GetUnicodeString(ReportType::orgProperties, QString()) : QString();
    // Each of the seller's lines on a line of its own, below the name.
    QString text = tr("Продавец:\t%1\n").arg(TxtCell(orgName));
    for (const QString& line : orgProperties.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            text += QStringLiteral("\t%1\n").arg(TxtCell(line.trimmed()));
    }
    text += QLatin1Char('\n');
    // The TXT copy lists prices after the discount and says so in this line.
    if (priced.HasDiscount())
        text += tr("Цены со скидкой %1\n").arg(tvp::PercentToShownText(priced.discount));
    const QStringList columns = ChosenColumns(reportType);
    // Without chosen columns a fixed layout of seven columns is used.
    if (columns.isEmpty()) {
        text += tr("№\tШифр\tНаименование\tЕд. изм.\tКол\tЦена\tСумма\n");
        int number = 0;
        for (const PricedRow& row : priced.rows) {
            const ReportEntry& item = row.discounted;
            QString code = item.m_cipher;
            const QString material = item.m_material;
            // The material is appended to the cipher unless it is empty or "Null", after a slash
            // when it begins with a digit. For example, a cipher K1 with material 5 gives "K1/5",
            // and with material W gives "K1W".
            if (!material.isEmpty() && material != QLatin1String("Null"))
                code += (material.at(0).isDigit() ? QStringLiteral("/") : QString()) + material;
            text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                        .arg(++number)
                        .arg(TxtCell(code), TxtCell(item.m_name), tr("шт"))
                        .arg(item.m_quantity)
                        .arg(MoneyCell(item.m_price, ReportEntry::PlainCells), MoneyCell(item.m_cost, ReportEntry::PlainCells));
        }
        // Six tabs put the sum in the seventh column, under the cost.
        text += tr("Итого:") + QString(6, QLatin1Char('\t')) + MoneyCell(priced.totalToPay, ReportEntry::PlainCells)
            + QLatin1Char('\n');
        bool named = false;
        const QString notice = priced.Notice(priced.totalToPay, &named);
        return notice.isEmpty() ? text : text + notice + QLatin1Char('\n');
    }
    // The columns the report's table shows, in its order, with their units.
    QStringList header { tr("№") };
    const QStringList captions = ReportEntry::columnCaptions(columns);
    for (qsizetype i = 0; i < columns.size(); ++i)
        header << (captions.value(i).isEmpty() ? columns.at(i) : columns.at(i) + QStringLiteral(", ") + captions.at(i));
    text += header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    int number = 0;
    for (const PricedRow& row : priced.rows) {
        QStringList cells { QString::number(++number) };
        // The discounted rows, as in the fixed layout.
        for (const QString& cell : RowCells(row.discounted, columns, priced.markTexts, ReportEntry::PlainCells))
            cells << TxtCell(cell);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    // The sum under the cost column; a type without one has no column for it, so the sum
    // stands beside its word, in no column of the table.
    const qsizetype cost = columns.indexOf(ReportEntry::ColumnTitle(ReportColumn_Cost));
    const QString sum = MoneyCell(priced.totalToPay, ReportEntry::PlainCells);
    // Column i of the chosen ones is cell i + 1, after the number. With the cost at index 2, three
    // tabs put the sum under it.
    text += tr("Итого:") + (cost >= 0 ? QString(cost + 1, QLatin1Char('\t')) + sum : QLatin1Char(' ') + sum)
        + QLatin1Char('\n');
    bool named = false;
    const QString notice = priced.Notice(priced.totalToPay, &named);
    return notice.isEmpty() ? text : text + notice + QLatin1Char('\n');
}

bool ReportDialog::WriteTxtFile(const QString& path, const QString& text, QString* error)
{
    QString cause;
    // Written as UTF-8; on failure the cause is added to the message.
    const bool ok = tvp::SaveFile(path, text.toUtf8(), &cause);
    if (!ok && error)
        *error = tr("Не удалось сохранить файл %1: %2").arg(QDir::toNativeSeparators(path), cause);
    return ok;
}

QPageLayout ReportDialog::PdfPageLayout()
{
    // The whole sheet, as the printer path gives it: the document's own 1 cm frame is the margin
    // on every side.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    // Full-page mode adds no printer margin to the document's own frame.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

bool ReportDialog::SaveToPdfFile(const QString& chosen, QString* error)
{
    return m_printer.SavePdf(*MakePrintPages(), chosen, error);
}

bool ReportDialog::SaveToTxtFile(const QString& chosen, QString* error)
{
    QString path = chosen;
    // A name without a suffix gets ".txt"; a name with any suffix is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    // Saves the text built at the last rebuild, in step with the report on screen.
    return WriteTxtFile(path, m_txtText, error);
}

void ReportDialog::on_printButton_clicked()
{
    // The job name is taken from the window title and the document names.
    tvp::PrintWithDialog(this, *MakePrintPages(), m_printer, tr("Печать отчета"), tr("Не удалось напечатать отчет."),
        tvp::JobName(windowTitle(), m_names));
}

void ReportDialog::on_printPreviewButton_clicked()
{
    // The preview's window has a title of its own; its files and print job are the report's.
    PrintPreview::OpenWindowModal(
        MakePrintPages(), this, QObject::tr("Товел Дизайн Документ"), QPageLayout::Landscape, m_names.For(windowTitle()));
}

void ReportDialog::on_saveToPdfButton_clicked()
{
    tvp::AskAndSave(this, tr("Сохранить в PDF"), m_names.For(windowTitle()).Proposal(QStringLiteral("pdf")), QStringLiteral("*.pdf"),
        [this](const QString& chosen, QString* error) { return SaveToPdfFile(chosen, error); });
}

void ReportDialog::on_saveToTxtButton_clicked()
{
    tvp::AskAndSave(this, tr("Сохранить в TXT"), m_names.For(windowTitle()).Proposal(QStringLiteral("txt")), QStringLiteral("*.txt"),
        [this](const QString& chosen, QString* error) { return SaveToTxtFile(chosen, error); });
}

void ReportDialog::on_exitButton_clicked()
{
    accept();
}

void ReportDialog::on_makeOrderButton_clicked()
{
    // The receivers get the shared shot as it was taken, not the scaled copy.
    emit sendOrderRequested(m_shot);
}

void ReportDialog::connectNotify(const QMetaMethod& signal)
{
    // Tracks connections so the order button is enabled only while someone receives the request.
    m_orderReceivers.Connected(signal);
    QDialog::connectNotify(signal);
}

void ReportDialog::disconnectNotify(const QMetaMethod& signal)
{
    m_orderReceivers.Disconnected(signal);
    QDialog::disconnectNotify(signal);
}

// Inserts HTML at the text edit's cursor, with the order placeholders filled first. The text
// between fields is inserted and added to m_reportHtml. Each "{...}" becomes a combo box whose
// items are split at "|". An empty table the size of the widget is inserted in the field's place
// to keep room for the box. An unclosed brace takes the rest of the text.
void ReportDialog::InsertReportHtml(const QString& html)
{
    QString text = html;
    text.remove(QChar(FieldMark));
    for (const QString& key : GetOrderPlaceholderKeys())
        text.replace(key, GetOrderPlaceholderText(m_scene, key, m_project, m_discount));
    const QTextCursor start(m_textEdit->document());
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('{'), i);
        const QString piece = text.mid(i, open < 0 ? -1 : open - i);
        m_textEdit->insertHtml(piece);
        m_reportHtml += piece;
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char('}'), open + 1);
        auto* box = new QComboBox(m_textEdit);
        box->addItems(text.mid(open + 1, close < 0 ? -1 : close - open - 1).split(QLatin1Char('|')));
        auto* element = new ComboBoxControlElement(box);
        m_controlElements.append(element);
        element->Show();
        m_textEdit->insertHtml(QStringLiteral("<table width=\"%1\" height=\"%2\"><tr><td></td></tr></table>")
                                   .arg(element->GetWidth())
                                   .arg(element->GetHeight()));
        element->m_position = start.position() + 1;
        if (close < 0)
            break;
        i = close + 1;
    }
}
