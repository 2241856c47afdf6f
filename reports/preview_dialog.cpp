#include "preview_dialog.h"

#include "busy_progress.h"
#include "dealer_data.h"
#include "document_output.h"
#include "file_error_cause.h"
#include "landscape_pdf.h"
#include "log.h"
#include "module_instance.h"
#include "order_record.h"
#include "print_dialog.h"
#include "program_globals.h"
#include "program_translation.h"
#include "report_data.h"
#include "save_file_dialog.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "specification_document.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The program logo of the header line.
const char* const ProgramLogo = ":/icons/images/tovel_logo.png";

// Sized in the sheet's own pixels (a point as on a 96-dpi screen), so that the printed sheet,
// drawn at the page's scale, keeps the proportions of the picture.
QFont SheetFont(int pointSize, bool bold, bool italic)
{
    QFont font = tvp::DocumentFont();
    font.setPixelSize(qRound(pointSize * 96.0 / 72.0));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Draws text inside box, wrapped at words, its font made smaller until the whole text fits.
void DrawFittedText(QPainter& painter, const QRect& box, int flags, const QString& text)
{
    QFont font = painter.font();
    const int smallest = 7;
    for (int size = font.pixelSize(); size >= smallest; --size) {
        font.setPixelSize(size);
        const QRect needed = QFontMetrics(font, painter.device()).boundingRect(box, flags | Qt::TextWordWrap, text);
        if ((needed.width() <= box.width() && needed.height() <= box.height()) || size == smallest)
            break;
    }
    painter.save();
    painter.setFont(font);
    painter.drawText(box, flags | Qt::TextWordWrap, text);
    painter.restore();
}

QPen SheetPen(const QColor& colour)
{
    QPen pen(colour, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

PreviewDialog::PreviewDialog(
    QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& shot, const DocumentNames& names)
    : QDialog(parent)
    , m_scene(scene)
    , m_project(project)
    , m_names(names)
    , m_sheet(SheetWidth, SheetHeight)
    , m_shot(shot)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setWindowTitle(tr("Предпросмотр"));
    m_dateTime = QDateTime::currentDateTime();
    setBaseSize(1238, 890);

    auto* saveButton = new QPushButton(tr(" Сохранить в JPG "), this);
    auto* printButton = new QPushButton(tr("Печать"), this);
    auto* exitButton = new QPushButton(tr("Выход"), this);
    saveButton->setObjectName(QStringLiteral("saveToJpgButton"));
    printButton->setObjectName(QStringLiteral("printButton"));
    exitButton->setObjectName(QStringLiteral("exitButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);
    buttons->addStretch();
    buttons->addWidget(exitButton);
    connect(saveButton, &QPushButton::clicked, this, &PreviewDialog::on_saveToJpgButton_clicked);
    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::on_printButton_clicked);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setBackgroundRole(QPalette::Dark);
    scrollArea->setAlignment(Qt::AlignCenter);
    m_sheetArea = scrollArea;
    m_sheetLabel = new QLabel;
    m_sheetLabel->setPixmap(m_sheet);
    scrollArea->setWidget(m_sheetLabel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(new QHBoxLayout);
    layout->addWidget(scrollArea);
    layout->addLayout(new QHBoxLayout);
    layout->addLayout(buttons);

    ComposeSheet();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::Open(
    QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& shot, const DocumentNames& names)
{
    PreviewDialog dialog(parent, scene, project, shot, names);
    // The sheet is made: it waits for the user now.
    tvp::EndBusyProgress();
    dialog.setWindowModality(Qt::ApplicationModal);
    tvp::ShowWithContent(&dialog);
    tvp::LoadWidgetGeometry(QStringLiteral("PreviewDialog"), &dialog);
    dialog.exec();
    tvp::SaveWidgetGeometry(QStringLiteral("PreviewDialog"), &dialog);
}

void PreviewDialog::SetDateTime(const QDateTime& dateTime)
{
    m_dateTime = dateTime;
    ComposeSheet();
}

void PreviewDialog::ComposeSheet()
{
    ReadAmounts();
    ReadCustomer();
    ComposeHeader();
    ReadDealer();
    PaintSheetPicture();
}

void PreviewDialog::ReadAmounts()
{
    QString discountText, totalText;
    if (m_project) {
        const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
        report->LoadPriceSettings(m_project);
        discountText = tvp::NumberToShownText(report->m_discount);
        m_discount = tvp::IsDiscount(report->m_discount) ? report->m_discount : 0.0;
        // The amount to pay, as the specification's total after the discount.
        // Not priced where a line's coefficient is not set: the sum names the lines, the others
        // are a dash.
        bool named = false;
        totalText = report->ShownAmount(report->GetTotalCost(true), &named);
        m_content.grossText = report->ShownAmount(report->GetTotalCost(false), &named);
        m_content.discountAmountText = report->ShownAmount(report->GetTotalCost(false) - report->GetTotalCost(true), &named);
    } else {
        m_discount = 0.0;
        discountText = QStringLiteral("0");
        totalText = tvp::MoneyToShownText(0.0);
        m_content.grossText = totalText;
        m_content.discountAmountText = totalText;
    }
    // A notice in place of the sum has no unit.
    m_sumText = totalText.startsWith(QStringLiteral("—")) ? totalText : tr("%1 руб.").arg(totalText);
    m_discountText = discountText;
    m_content.sumText = m_sumText;
    m_content.discountText = discountText + tvp::PercentSign();
    m_content.discount = m_discount;
    m_content.shot = m_shot;
}

void PreviewDialog::ReadCustomer()
{
    const OrderRecord order = OrderRecord::ReadPrinted(m_project);
    m_content.customer = tvp::BoundedValue(order.customer);
    m_content.orderNumber = tvp::BoundedValue(order.orderNumber);
    m_content.contacts = order.ContactLine(OrderRecord::ContactStyle::Plain);
}

void PreviewDialog::ComposeHeader()
{
    const QString date = tvp::DocumentDateTime(m_dateTime);
    // The file as the specification names it, an unsaved project as unsaved.
    const QString file = tr("Файл: %1").arg(
        m_names.projectFile.isEmpty() ? SpecificationDocument::tr("Несохраненный файл") : m_names.projectFile);
    m_content.header = SpecificationDocument::ProgramText(m_dateTime.isNull() ? QDate::currentDate() : m_dateTime.date())
        + QStringLiteral(" | ") + date + QStringLiteral(" (") + file + QLatin1Char(')');
}

void PreviewDialog::ReadDealer()
{
    const ValDir* dealer = m_project ? m_project->FindDir(QString(DealerData::Dealer)) : nullptr;
    TVP_CHECK(dealer);
    if (!dealer)
        tvp::LogWarning(tr("Лист предпросмотра: в проекте нет данных дилера"));
    m_content.dealerLogo = QImage();
    const QByteArray logoBytes = dealer ? dealer->GetBinary(QString(DealerData::dealerLogo)) : QByteArray();
    if (!logoBytes.isEmpty()) {
        const QImage decoded = QImage::fromData(logoBytes, "PNG");
        // A logo that is not a PNG counts as none: its place keeps the full size.
        if (decoded.isNull() || decoded.width() <= 0 || decoded.height() <= 0) {
            tvp::LogWarning(tr("Лист предпросмотра: логотип дилера не читается как PNG"));
        } else {
            m_content.dealerLogo = decoded.scaled(200, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Typed on one line: printed as the order's one-line texts are.
    const QString dealerName
        = tvp::BoundedLine(dealer ? dealer->GetUnicodeString(QString(DealerData::dealerName), QString()) : QString());
    // In the program's language, as the rest of the sheet.
    m_dealerName = dealerName.isEmpty() ? tr("Название организации не указано") : dealerName;
    m_content.dealerName = m_dealerName;
}

void PreviewDialog::PaintSheetPicture()
{
    m_sheetLabel->clear();
    m_sheet.fill(Qt::white);
    {
        QPainter painter(&m_sheet);
        PaintSheet(painter, m_sheet.size(), m_content);
    }
    ShowSheet();
}

void PreviewDialog::ShowSheet()
{
    // The whole sheet in the window, never larger than it is: on a small screen the boxes at its
    // right edge ("№ заказа", the sum to pay) stay in sight, with no scroll bar.
    const QSize room = m_sheetArea->maximumViewportSize();
    const QPixmap shown = room.width() < m_sheet.width() || room.height() < m_sheet.height()
        ? m_sheet.scaled(room.boundedTo(m_sheet.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : m_sheet;
    m_sheetLabel->setPixmap(shown);
    m_sheetLabel->adjustSize();
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ShowSheet();
}

void PreviewDialog::PaintSheet(QPainter& painter, const QSize& size, const SheetContent& content)
{
    const int sheetWidth = size.width();
    const int sheetHeight = size.height();
    int dw = 200;
    int dh = 100;
    if (!content.dealerLogo.isNull()) {
        dw = content.dealerLogo.width();
        dh = content.dealerLogo.height();
    }
    const QImage& dealerLogo = content.dealerLogo;

    // The sheet.
    const int L = MarginLeft;
    const int T = MarginTop;
    const int B = MarginBottom;
    const int CW = sheetWidth - 2 * L;

    painter.setPen(SheetPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    const QFont headerFont = SheetFont(10, false, false);
    const QFont valueFont = SheetFont(9, true, false);
    const QFont captionFont = SheetFont(8, false, true);
    painter.setFont(headerFont);

    const QImage logo(QString::fromLatin1(ProgramLogo));
    const int lw = logo.width();
    const int lh = logo.height();
    painter.drawImage(L, T, logo);
    painter.drawText(QRect(L + lw, T, CW - lw, lh), Qt::AlignLeft | Qt::AlignTop, content.header);

    // The rule ends at the margins, as the frame below does: nothing runs into the page's edge.
    const int y0 = lh + 2 * T;
    painter.drawLine(L, y0, L + CW, y0);
    if (!dealerLogo.isNull())
        painter.drawImage(L, y0 + 2 * T, dealerLogo);
    DrawFittedText(painter, QRect(L + dw, y0 + 2 * T, dw, dh), Qt::AlignCenter, content.dealerName);

    // The room's picture in its frame, never enlarged.
    const QRect frame(L, y0 + 4 * T + dh, CW, sheetHeight - 4 * T - B - y0 - dh);
    painter.drawRoundedRect(frame, 4, 4, Qt::RelativeSize);
    const QPointF centreF = QRectF(frame).center();
    const QPoint centre(int(std::floor(centreF.x() + 0.5)), int(std::floor(centreF.y() + 0.5)));
    if (!content.shot.isNull() && content.shot.width() > 0 && content.shot.height() > 0) {
        // Drawn into its place whole: a printer gets every pixel of it.
        QSizeF shown(content.shot.size());
        if (shown.height() > frame.height() - 10)
            shown = QSizeF(shown.width() * (frame.height() - 10) / shown.height(), frame.height() - 10);
        if (shown.width() > frame.width() - 10)
            shown = QSizeF(frame.width() - 10, shown.height() * (frame.width() - 10) / shown.width());
        const QSize whole(std::max(1, int(shown.width())), std::max(1, int(shown.height())));
        painter.drawImage(QRect(QPoint(centre.x() - whole.width() / 2, centre.y() - whole.height() / 2), whole), content.shot);
    }

    // The four boxes, right of the dealer's name: wide enough for the discount's line in the
    // captions' size.
    const int X = L + 2 * dw;
    const int Y = y0 + 2 * T;
    const int half = (L + CW - X) / 2;
    const int q = L / 4;
    const int r = dh / 2 - 5;
    // The left column wider, for the contacts.
    const int shift = 40;
    const QRect customerBox(X, Y, half + shift - q, r);
    const QRect orderBox(X + half + shift + q, Y, half - shift - q, r);
    const QRect contactsBox(X, Y + dh / 2 + 5, half + shift - q, r);
    const QRect sumBox(X + half + shift + q, Y + dh / 2 + 5, half - shift - q, r);
    painter.setBrush(QColor(240, 240, 240));
    painter.setPen(SheetPen(QColor(100, 100, 100)));
    for (const QRect& box : { customerBox, orderBox, contactsBox, sumBox })
        painter.drawRoundedRect(box, 5, 5, Qt::RelativeSize);
    painter.setPen(SheetPen(Qt::black));
    painter.setBrush(Qt::NoBrush);

    const struct
    {
        QRect box;
        QString caption;
        QString value;
        int flags;
    } texts[] = {
        { customerBox, tr("  заказчик"), content.customer, Qt::AlignCenter | Qt::TextWordWrap },
        { orderBox, tr("  № заказа"), content.orderNumber, Qt::AlignCenter },
        { contactsBox, tr("  контакты"), content.contacts, Qt::AlignCenter },
        // The amount and its unit on one line.
        // The furniture alone: the order's total adds delivery, assembling and services.
        { sumBox, tr("  к оплате за мебель"), QString(content.sumText).replace(QLatin1Char(' '), QChar::Nbsp), Qt::AlignCenter },
    };
    for (const auto& text : texts) {
        painter.setFont(captionFont);
        painter.drawText(text.box, Qt::AlignLeft | Qt::AlignTop, text.caption);
        const int captionHeight = QFontMetrics(captionFont, painter.device()).height();
        // With a discount the amount before it and the discount too, so that the sum can be
        // checked; on the box's last line, smaller when the sums are long.
        if (text.box == sumBox && content.discount != 0.0) {
            const QRect line(text.box.left() + 4, text.box.bottom() - 1 - captionHeight, text.box.width() - 8, captionHeight);
            // One line: smaller, not broken, when the sums are long.
            // A unit belongs to a number: a dash, or a notice, takes none.
            const auto amount = [](const QString& text) {
                return text.startsWith(QStringLiteral("—")) ? text : tr("%1 руб.").arg(text);
            };
            DrawFittedText(painter, line, Qt::AlignRight | Qt::AlignBottom,
                tr("без скидки %1, скидка %2 (%3)")
                    .arg(amount(content.grossText), content.discountText, amount(content.discountAmountText))
                    .replace(QLatin1Char(' '), QChar::Nbsp));
        }
        painter.setFont(valueFont);
        // Inside the box below its caption: a long text gets smaller, never cut.
        const int below = text.box == sumBox && content.discount != 0.0 ? captionHeight : 2;
        DrawFittedText(painter, text.box.adjusted(4, captionHeight, -4, -below), text.flags, text.value);
    }
}

QString PreviewDialog::JpgFileName(const QString& chosen)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".jpg") : chosen;
}

bool PreviewDialog::SaveToJpgFile(const QString& chosen, QString* error)
{
    return tvp::SaveImageFile(m_sheet.toImage(), JpgFileName(chosen), "JPG", error);
}

std::shared_ptr<PagedDocument> PreviewDialog::MakePrintDocument() const
{
    return std::make_shared<SheetPagedDocument>(m_content);
}

SheetPagedDocument::SheetPagedDocument(const PreviewDialog::SheetContent& content)
    : m_content(content)
{
}

void SheetPagedDocument::LayOut(const QPageLayout& layout, int dpiX, int dpiY)
{
    m_page = tvp::PageSizeInPixels(layout, dpiX, dpiY);
    const qreal margin = tvp::CentimetreInPixels(dpiY);
    const QSizeF area(m_page.width() - 2 * margin, m_page.height() - 2 * margin);
    m_sheet = QRectF();
    m_natural = QSize();
    if (area.width() < 1 || area.height() < 1)
        return;
    // A little below the area's height, as a picture in a document's text would stand: its line
    // must not reach the next page.
    const QSizeF shown(std::floor(area.width()), std::floor(area.height() * 0.97));
    m_sheet = QRectF(QPointF(margin, margin), shown);
    m_natural = QSize(PreviewDialog::SheetWidth, std::max(1, qRound(PreviewDialog::SheetWidth * shown.height() / shown.width())));
}

void SheetPagedDocument::PaintPage(QPainter* painter, int index) const
{
    if (index != 0 || m_sheet.isEmpty())
        return;
    painter->save();
    painter->setClipRect(QRectF(QPointF(0, 0), m_page));
    painter->translate(m_sheet.topLeft());
    painter->scale(m_sheet.width() / m_natural.width(), m_sheet.height() / m_natural.height());
    painter->setClipRect(QRectF(QPointF(0, 0), QSizeF(m_natural)), Qt::IntersectClip);
    painter->fillRect(QRect(QPoint(0, 0), m_natural), Qt::white);
    PreviewDialog::PaintSheet(*painter, m_natural, m_content);
    painter->restore();
}

QString PreviewDialog::SheetName()
{
    return tr("Лист предпросмотра");
}

void PreviewDialog::on_saveToJpgButton_clicked()
{
    tvp::AskAndSave(this, tr("Сохранить в JPG"), m_names.For(SheetName()).Proposal(QStringLiteral("jpg")), QStringLiteral("*.jpg *.jpeg"),
        [this](const QString& chosen, QString* error) { return SaveToJpgFile(chosen, error); });
}

bool PreviewDialog::SaveToPdfFile(const QString& path, QString* error) const
{
    // Written without a printer of the toolkit's: making one asks the print system, which may not
    // answer.
    return m_printer.SavePdf(*MakePrintDocument(), path, error);
}

void PreviewDialog::on_printButton_clicked()
{
    const std::shared_ptr<PagedDocument> document = MakePrintDocument();
    tvp::PrintWithDialog(this, *document, m_printer, tr("Печать отчета"), tr("Не удалось напечатать лист предпросмотра."),
        tvp::JobName(SheetName(), m_names));
}

PreviewPainter::PreviewPainter(QWidget* parent, const QImage& shot)
    : QWidget(parent)
    , m_shot(shot)
{
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
}

PreviewPainter::~PreviewPainter() = default;

void PreviewPainter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_shot);
}
