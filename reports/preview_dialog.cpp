#include "preview_dialog.h"

#include "dealer_data.h"
#include "log.h"
#include "module_instance.h"
#include "print_dialog.h"
#include "program_document.h"
#include "program_globals.h"
#include "report_data.h"
#include "save_file_dialog.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "version.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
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

QFont SheetFont(int pointSize, bool bold, bool italic)
{
    QFont font(tvp::DocumentFontFamily(), pointSize, bold ? QFont::Bold : QFont::Normal, italic);
    return font;
}

// Draws text inside box, wrapped at words, its font made smaller until the whole text fits.
void DrawFittedText(QPainter& painter, const QRect& box, int flags, const QString& text)
{
    QFont font = painter.font();
    const int smallest = 5;
    for (int size = font.pointSize(); size >= smallest; --size) {
        font.setPointSize(size);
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

PreviewDialog::PreviewDialog(QWidget* parent, ValDir* project, const QImage& shot)
    : QDialog(parent)
    , m_project(project)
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

void PreviewDialog::Open(QWidget* parent, ValDir* project, const QImage& shot)
{
    PreviewDialog dialog(parent, project, shot);
    dialog.setWindowModality(Qt::ApplicationModal);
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
    // Data.
    QString customer, orderNumber, discountText, totalText, dealerNameValue;
    QStringList contacts;
    QImage dealerLogo;
    if (m_project) {
        const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
        report->LoadPriceSettings(m_project);
        discountText = QString::number(report->m_discount, 'g', 6);
        m_discount = std::fabs(report->m_discount) > 0.001 ? report->m_discount : 0.0;
        totalText = tvp::MoneyToText(report->GetTotalCost(false));
        customer = m_project->GetUnicodeString(QStringLiteral("customer"), QString());
        orderNumber = m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString());
        const struct
        {
            const char* key;
            QString format;
        } contactKeys[] = {
            { "email", tr("e-mail: %1") },
            { "phoneNumber", tr("Моб. тел.: %1") },
            { "phoneNumber1", tr("Дом. тел.: %1") },
            { "phoneNumber2", tr("Раб. тел.: %1") },
        };
        for (const auto& contact : contactKeys) {
            QString value = m_project->GetUnicodeString(QLatin1String(contact.key), QString());
            // A phone number wraps as a whole, never between its groups of digits.
            if (!value.isEmpty())
                contacts << contact.format.arg(value.replace(QLatin1Char(' '), QChar::Nbsp));
        }
    } else {
        m_discount = 0.0;
        discountText = QStringLiteral("0");
        totalText = tvp::MoneyToText(0.0);
    }
    m_sumText = totalText + tr(" руб.");
    m_discountText = discountText;
    const QString date = m_dateTime.toString(QStringLiteral("dd.MM.yyyy H:mm"));
    const QString version = Version::GetCurrent().ToString(tr("%1.%2.%3.%4.%5(Base %6)"));
    const QString file = tr(" Файл: ") + tvp::ShortProjectPath();

    const ValDir* dealer = m_project ? m_project->FindDir(QString(DealerData::Dealer)) : nullptr;
    TVP_CHECK(dealer);
    if (!dealer)
        tvp::LogWarning(tr("Лист предпросмотра: в проекте нет данных дилера"));
    int dw = 200;
    int dh = 100;
    const QByteArray logoBytes = dealer ? dealer->GetBinary(QString(DealerData::dealerLogo)) : QByteArray();
    if (!logoBytes.isEmpty()) {
        const QImage decoded = QImage::fromData(logoBytes, "PNG");
        // A logo that is not a PNG counts as none: its place keeps the full size.
        if (decoded.isNull() || decoded.width() <= 0 || decoded.height() <= 0) {
            tvp::LogWarning(tr("Лист предпросмотра: логотип дилера не читается как PNG"));
        } else {
            dealerLogo = decoded.scaled(200, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            dw = dealerLogo.width();
            dh = dealerLogo.height();
        }
    }
    dealerNameValue = dealer ? dealer->GetUnicodeString(QString(DealerData::dealerName), QString()) : QString();
    // Not translated: the sheet goes to the customer as the dealer filled it in.
    m_dealerName = dealerNameValue.isEmpty() ? QStringLiteral("Название организации не указано") : dealerNameValue;

    // The sheet.
    m_sheetLabel->clear();
    m_sheet.fill(Qt::white);
    m_marginLeft = 20;
    m_marginTop = 5;
    m_marginBottom = 10;
    const int L = m_marginLeft;
    const int T = m_marginTop;
    const int B = m_marginBottom;
    const int CW = SheetWidth - 2 * L;

    QPainter painter(&m_sheet);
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
    painter.drawText(QRect(L + lw, T, CW, lh), Qt::AlignLeft | Qt::AlignTop,
        tr("Товел Дизайн") + QLatin1Char(' ') + version + QStringLiteral(" | ") + date + QStringLiteral(" (") + file
            + QStringLiteral(" )"));

    const int y0 = lh + 2 * T;
    painter.drawLine(0, y0, SheetWidth, y0);
    if (!dealerLogo.isNull())
        painter.drawImage(L, y0 + 2 * T, dealerLogo);
    painter.drawText(QRectF(L + dw, y0 + 2 * T, 1.5 * dw, dh), Qt::AlignCenter, m_dealerName);

    // The room's picture in its frame, never enlarged.
    const QRect frame(L, y0 + 4 * T + dh, CW, SheetHeight - 4 * T - B - y0 - dh);
    painter.drawRoundedRect(frame, 4, 4, Qt::RelativeSize);
    const QPointF centreF = QRectF(frame).center();
    const QPoint centre(int(std::floor(centreF.x() + 0.5)), int(std::floor(centreF.y() + 0.5)));
    if (!m_shot.isNull()) {
        QImage shot = m_shot;
        if (shot.height() > frame.height() - 10)
            shot = shot.scaledToHeight(std::max(1, frame.height() - 10), Qt::SmoothTransformation);
        if (shot.width() > frame.width() - 10)
            shot = shot.scaledToWidth(std::max(1, frame.width() - 10), Qt::SmoothTransformation);
        painter.drawImage(centre.x() - shot.width() / 2, centre.y() - shot.height() / 2, shot);
    }

    // The four boxes.
    const int X = int(L + 2.5 * dw);
    const int Y = y0 + 2 * T;
    const int half = (L + CW - X) / 2;
    const int q = L / 4;
    const int r = dh / 2 - 5;
    const QRect customerBox(X, Y, half + 80 - q, r);
    const QRect orderBox(X + half + 80 + q, Y, half - 80 - q, r);
    const QRect contactsBox(X, Y + dh / 2 + 5, half + 80 - q, r);
    const QRect sumBox(X + half + 80 + q, Y + dh / 2 + 5, half - 80 - q, r);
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
        { customerBox, tr("  заказчик"), customer, Qt::AlignCenter | Qt::TextWordWrap },
        { orderBox, tr("  № заказа"), orderNumber, Qt::AlignCenter },
        { contactsBox, tr("  контакты"), contacts.join(QStringLiteral(", ")), Qt::AlignCenter },
        { sumBox, tr("  сумма заказа"), m_sumText, Qt::AlignCenter },
    };
    for (const auto& text : texts) {
        painter.setFont(captionFont);
        painter.drawText(text.box, Qt::AlignLeft | Qt::AlignTop, text.caption);
        if (text.box == sumBox && m_discount != 0.0)
            painter.drawText(text.box, Qt::AlignRight | Qt::AlignBottom, tr("скидка %1%").arg(discountText) + QStringLiteral("  "));
        painter.setFont(valueFont);
        // Inside the box below its caption: a long text gets smaller, never cut.
        const int captionHeight = QFontMetrics(captionFont, painter.device()).height();
        DrawFittedText(painter, text.box.adjusted(4, captionHeight, -4, -2), text.flags, text.value);
    }
    painter.end();
    m_sheetLabel->setPixmap(m_sheet);
    m_sheetLabel->adjustSize();
}

QString PreviewDialog::JpgFileName(const QString& chosen)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".jpg") : chosen;
}

bool PreviewDialog::SaveToJpgFile(const QString& chosen, QString* error)
{
    return tvp::SaveImageFile(m_sheet.toImage(), JpgFileName(chosen), "JPG", error);
}

std::shared_ptr<ProgramDocument> PreviewDialog::MakePrintDocument() const
{
    auto document = std::make_shared<ProgramDocument>();
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("preview_pixmap"), m_sheet.toImage());
    const int height = m_sheet.height() * PrintWidth / m_sheet.width();
    document->setHtml(QStringLiteral("<img src=\"preview_pixmap\" border=\"0\" width=\"%1\" height=\"%2\">")
                          .arg(PrintWidth)
                          .arg(height));
    return document;
}

void PreviewDialog::on_saveToJpgButton_clicked()
{
    tvp::AskAndSave(this, tr("Сохранить в JPG"), QString(), QStringLiteral("*.jpg *.jpeg"),
        [this](const QString& chosen, QString* error) { return SaveToJpgFile(chosen, error); });
}

void PreviewDialog::on_printButton_clicked()
{
    const std::shared_ptr<ProgramDocument> document = MakePrintDocument();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::A4));
    tvp::LogInfo(
        QStringLiteral("PreviewDialog::on_printButton_clicked(): dpi = ") + QString::number(printer.resolution()));
    tvp::PrintWithDialog(
        this, *document, &printer, tr("Печать отчета"), tr("Не удалось напечатать лист предпросмотра."));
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
