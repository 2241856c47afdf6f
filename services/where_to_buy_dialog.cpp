/*
 * Builds the where-to-buy window around an XbelTree loaded from shops.xbel. The city combo drives
 * XbelTree::toCity, and the tree answers with searchForPartner, which fills or clears the partner
 * box, and itemChoice, which puts a shop card in the lower box. Links from the three labels all go
 * to linkActivate, which opens only valid http and https addresses, through a test seam when one
 * is set. When the file cannot be opened the dialog holds only a Close button and every member
 * pointer is null, which the slots check before use.
 */
#include "where_to_buy_dialog.h"

#include "child_process.h"
#include "file_error_cause.h"
#include "log.h"
#include "services_state.h"
#include "tvp_utils.h"
#include "xbel_tree_widget.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>

namespace {

// The maker's office, named in the partner notice: its address as it is written on the door.
const QString OfficeAddress = QStringLiteral("ул. Примерная, д. 1, офис 10");
const QString OfficePhone = QStringLiteral("+7 (000) 000-00-00");
const QString OfficeFax = QStringLiteral("+7 (000) 000-00-01");

// A label at the top left of its box, as large as the box when it is made; links are handed to
// the dialog, never opened by the label.
QLabel* BoxLabel(QGroupBox* box, bool wordWrap)
{
    // The label is placed by move and a minimum size, not by a layout, so it does not follow the
    // box if the box grows later.
    auto* label = new QLabel(box);
    label->setMinimumSize(box->width(), box->height());
    label->move(0, 0);
    label->setMargin(5);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setWordWrap(wordWrap);
    // With external opening off and links accessible, the label emits linkActivated instead of
    // opening a link, so every link passes through linkActivate's scheme check.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

QGroupBox* FixedBox(int height)
{
    // The box has no parent until the grid layout is set on the dialog.
    auto* box = new QGroupBox;
    box->setFixedHeight(height);
    return box;
}

} // namespace

WhereToBuyDialog::WhereToBuyDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Где купить?"));
    // The tree has no parent until the grid becomes the dialog's layout, which is why the failure
    // path below must delete it by hand.
    m_tree = new XbelTree(nullptr);
    QFile file(QStringLiteral("shops.xbel"));
    // errno is cleared so that Explain sees the cause of this open only.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const QString cause = FileErrorCause::Explain(file, FileErrorCause::Access::Read, errno);
        XbelTree::ShowMessage(this, QMessageBox::Warning, tr("Невозможно прочитать файл %1:\n%2.").arg(file.fileName(), cause));
        // Nothing to show, but the window can still be closed.
        delete m_tree;
        m_tree = nullptr;
        auto* layout = new QVBoxLayout(this);
        auto* close = new QPushButton(tr("Закрыть"), this);
        layout->addWidget(close, 0, Qt::AlignRight);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        return;
    }
    // ReadXbel's result is not checked: on failure it has already shown a message, and a new
    // tree's city list is empty, so the combo stays empty.
    m_tree->ReadXbel(&file);

    auto* title = new QLabel(tr("<b><font family='Verdana' size='5' color='#555555'>Где купить?</font></b>"));
    auto* cityHeading = new QLabel(tr("<b><font family='Verdana' size='4' color='#555555'>Выберите город</font></b>"));
    auto* shopsHeading = new QLabel(tr("<b><font family='Verdana' size='4' color='#555555'>Магазины</font></b>"));

    m_cityCombo = new QComboBox;
    m_cityCombo->setEditable(false);
    // A long city name is cut in the box instead of widening the dialog.
    m_cityCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cityCombo->setMinimumContentsLength(20);
    // Cities appear in the order of the file's cities elements.
    m_cityCombo->addItems(m_tree->GetCities());

    QGroupBox* partnerBox = FixedBox(200);
    m_partnerLabel = BoxLabel(partnerBox, true);
    QGroupBox* webShopBox = FixedBox(100);
    m_webShopLabel = BoxLabel(webShopBox, false);
    m_webShopLabel->setText(QStringLiteral("<font family='Verdana' size='4' color='#555555'>") + tr("Интернет-магазин")
                            + QStringLiteral(" <br> ")
                            + QStringLiteral("<a href='%1'>%1</a>").arg(WebShopAddress()) + QStringLiteral("</font>"));
    QGroupBox* cardBox = FixedBox(100);
    m_shopInfoLabel = BoxLabel(cardBox, true);
    auto* close = new QPushButton(tr("Закрыть"));

    // textActivated is emitted on a user's choice, not for items added by addItems, so filling the
    // combo does not rebuild the tree.
    connect(m_cityCombo, &QComboBox::textActivated, m_tree, &XbelTree::toCity);
    connect(m_tree, &XbelTree::searchForPartner, this, &WhereToBuyDialog::displayPartnerSearch);
    connect(m_tree, &XbelTree::itemChoice, this, &WhereToBuyDialog::showShopInfo);
    connect(m_webShopLabel, &QLabel::linkActivated, this, &WhereToBuyDialog::linkActivate);
    connect(m_shopInfoLabel, &QLabel::linkActivated, this, &WhereToBuyDialog::linkActivate);
    connect(m_partnerLabel, &QLabel::linkActivated, this, &WhereToBuyDialog::linkActivate);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Called only after the connections above, so the first city's card and partner text reach
    // their labels.
    m_tree->ShowInitialCity();

    auto* grid = new QGridLayout;
    // Fixed minimum widths for the city column and the shops column; the boxes in each follow
    // them.
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 670);
    grid->addWidget(title, 0, 1, Qt::AlignRight);
    grid->addWidget(cityHeading, 1, 0);
    grid->addWidget(shopsHeading, 1, 1);
    auto* left = new QVBoxLayout;
    left->setAlignment(Qt::AlignTop);
    left->addWidget(m_cityCombo);
    left->addWidget(partnerBox);
    grid->addLayout(left, 2, 0);
    grid->addWidget(m_tree, 2, 1);
    grid->addWidget(webShopBox, 3, 0);
    grid->addWidget(cardBox, 3, 1);
    grid->addWidget(close, 4, 1, Qt::AlignRight);
    setLayout(grid);
}

QString WhereToBuyDialog::WebShopAddress()
{
    return QStringLiteral("https://shop.example.org/");
}

void WhereToBuyDialog::showShopInfo(const QString& card)
{
    // Null when shops.xbel could not be opened.
    if (m_shopInfoLabel)
        m_shopInfoLabel->setText(card);
}

void WhereToBuyDialog::linkActivate(const QString& link)
{
    // The card comes from a file: only web pages are opened, never programs or local files.
    const QUrl url(link, QUrl::StrictMode);
    // StrictMode makes a link with characters not allowed in a URL invalid; the scheme is
    // lowercased so "HTTPS:" passes like "https:".
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        tvp::LogWarning(QStringLiteral("WhereToBuyDialog: link not opened: ") + tvp::EscapeHtmlWrapping(link));
        return;
    }
    // A test seam, when set, receives the URL in place of the browser.
    if (const auto& openUrl = GetServicesTestSeams().openUrl)
        openUrl(url);
    else if (!tvp::OpenInBrowser(url.toString(QUrl::FullyEncoded)))
        tvp::LogWarning(QStringLiteral("WhereToBuyDialog: no web browser to open ") + tvp::EscapeHtmlWrapping(link));
}

void WhereToBuyDialog::displayPartnerSearch(const QString& city)
{
    // Null when shops.xbel could not be opened.
    if (!m_partnerLabel)
        return;
    // Older shop directories spell the placeholder "выберете".
    if (city == QLatin1String("none") || city == QStringLiteral("<выберите город>")
        || city == QStringLiteral("<выберете город>")) {
        // toCity sends "none" when the city has its own shops; the placeholder texts are the
        // combo's "no city" entry, and all three clear the box.
        m_partnerLabel->clear();
        return;
    }
    // The city comes from the combo or the file, so it is escaped before it enters the rich text;
    // the office constants are fixed text.
    m_partnerLabel->setText(QStringLiteral("<font family='Verdana' size='4' color='#555555'>")
        + tr("Ищем партнеров <br> в городе <b>%1</b> <br><br> Официальное <br> представительство <br> фабрики в г. Москва: <br> ")
              .arg(tvp::EscapeHtmlWrapping(city))
        + OfficeAddress + QStringLiteral("<br>") + tr("тел.: %1 <br> факс: %2").arg(OfficePhone, OfficeFax)
        + QStringLiteral(" </font>"));
}
