#include "tips_dialog.h"

#include "log.h"
#include "settings_keys.h"
#include "tvp_utils.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>


// Outside any namespace, as the resource macro requires; registering twice is harmless.
static void InitTipsResources()
{
    Q_INIT_RESOURCE(services);
}

namespace {

const char* const TipsFileName = "tips_c.txt";
// Far beyond any tips file; a bigger one is not read.
constexpr qint64 MaxTipsFileBytes = 16 << 20;

// What a tip keeps of its lines, counted as its page has them (a line and its "<br/>"): past
// this the page is refused by tvp::CheckMarkup and shown cut short as text, so the lines after
// it would never be seen, and a file of millions of empty lines keeps no string for each.
constexpr qsizetype MaxTipKeptLength = 2 * tvp::MaxMarkupCost;

qsizetype KeptLength(const QString& line)
{
    return line.size() + 5;
}

void ReadLine(QList<Tip>& tips, Tip& tip, qsizetype& kept, QStringView line)
{
    if (line.startsWith(QLatin1String("----"))) {
        tips.append(tip);
        tip.lines.clear();
        tip.cut = false;
        kept = 0;
        return;
    }
    QString text;
    // Only a tip's first line is split into words: a file of a million lines stays cheap.
    if (line.startsWith(QLatin1String("@@"))) {
        QStringList words = line.toString().split(QLatin1Char(' '), Qt::KeepEmptyParts);
        QString number = words.first();
        number.remove(QStringLiteral("@@"));
        tip.number = number.toInt();
        words.removeFirst();
        text = words.join(QLatin1Char(' '));
    } else {
        text = line.toString();
    }
    if (kept > MaxTipKeptLength) {
        tip.cut = true;
        return;
    }
    kept += KeptLength(text);
    tip.lines.append(text);
}

} // namespace

QList<Tip> ParseTips(const QByteArray& bytes)
{
    QList<Tip> tips;
    Tip tip;
    qsizetype kept = 0;
    const QString text = tvp::FromWindows1251(bytes);
    // A final line end closes the last line; it does not start another one.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        ReadLine(tips, tip, kept, line);
        start = end + 1;
    }
    // The end of the file counts as one more, empty line of the tip being read.
    tip.lines.append(QString());
    tips.append(tip);
    return tips;
}

TipsDialog::TipsDialog(QWidget* parent)
    : QDialog(parent)
{
    InitTipsResources();
    auto* buttons = new QGroupBox(this);
    auto* buttonLayout = new QHBoxLayout(buttons);
    m_prevButton = new QPushButton(buttons);
    m_nextButton = new QPushButton(buttons);
    m_closeButton = new QPushButton(tr("Close"), buttons);
    buttonLayout->addWidget(m_prevButton);
    buttonLayout->addWidget(m_nextButton);
    buttonLayout->addWidget(m_closeButton);
    connect(m_prevButton, &QPushButton::clicked, this, &TipsDialog::on_prevButton_clicked);
    connect(m_nextButton, &QPushButton::clicked, this, &TipsDialog::on_nextButton_clicked);
    connect(m_closeButton, &QPushButton::clicked, this, &TipsDialog::on_closeButton_clicked);

    m_prevText = tr("Previous");
    m_nextText = tr("Next");

    // A plain text edit, not a browser: the tips' mark-up is shown, but no link is followed.
    m_view = new QTextEdit(this);
    m_view->setReadOnly(true);
    m_view->setTabChangesFocus(true);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    setWindowTitle(tr("Information"));

    ReadState();
    LoadTips();

    setMinimumWidth(760);
    setMinimumHeight(270);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    adjustSize();
}

TipsDialog::~TipsDialog()
{
    SaveState();
}

void TipsDialog::ReadState()
{
    m_readId = tvp::ReadSetting(tvp::keys::TipsReadId).toInt();
    m_freshId = tvp::ReadSetting(tvp::keys::TipsFreshId).toInt();
}

void TipsDialog::SaveState()
{
    tvp::WriteSetting(tvp::keys::TipsReadId, m_readId);
    tvp::WriteSetting(tvp::keys::TipsFreshId, m_freshId);
}

void TipsDialog::LoadTips()
{
    m_tips.clear();
    QFile file{QLatin1String(TipsFileName)};
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTipsFileBytes)
        return;
    m_tips = ParseTips(file.readAll());
    const int count = int(m_tips.size());
    if (m_readId == -2)
        m_readId = count - 1;
    if (m_freshId < 0)
        m_freshId = count - 1;
}

bool TipsDialog::HasFreshTips() const
{
    return !m_tips.isEmpty() && m_freshId >= 0 && m_freshId < m_tips.size();
}

void TipsDialog::ShowFirstTip()
{
    const int count = int(m_tips.size());
    if (m_freshId >= 0 && m_freshId < count)
        ShowTip(m_freshId);
    else if (m_readId >= 0 && m_readId < count)
        ShowTip(m_readId);
    else if (count > 0)
        ShowTip(count - 1);
}

void TipsDialog::ShowTip(int index)
{
    m_current = index;
    if (index <= m_readId)
        m_readId = index - 1;
    if (index >= m_freshId)
        m_freshId = index + 1;
    UpdateButtons();
    RenderTip();
}

void TipsDialog::EnableTips()
{
    tvp::WriteSetting(tvp::keys::ShowTips, true);
}

void TipsDialog::on_prevButton_clicked()
{
    if (m_readId >= 0 && m_readId < m_tips.size())
        ShowTip(m_readId);
    else
        ShowTip(m_current - 1);
}

void TipsDialog::on_nextButton_clicked()
{
    if (m_freshId >= 0 && m_freshId < m_tips.size())
        ShowTip(m_freshId);
    else
        ShowTip(m_current + 1);
}

void TipsDialog::on_closeButton_clicked()
{
    close();
}

void TipsDialog::UpdateButtons()
{
    const int count = int(m_tips.size());
    m_nextButton->setEnabled(m_current + 1 < count);
    m_prevButton->setEnabled(m_current - 1 >= 0);
    QString prev = QStringLiteral("<< ") + m_prevText;
    if (m_readId >= 0)
        prev += tr(" (%1 more unread)").arg(m_readId + 1);
    m_prevButton->setText(prev);
    QString next = m_nextText;
    if (m_freshId < count)
        next += tr(" (%1 more fresh)").arg(count - m_freshId);
    m_nextButton->setText(next + QStringLiteral(" >>"));
    adjustSize();
}

QString TipsDialog::TipHtml(const Tip& tip)
{
    QString lines;
    // The last line is the author's closing blank line (or the file's end): it is not shown.
    for (int i = 0; i + 1 < tip.lines.size(); ++i)
        lines += tip.lines[i] + QStringLiteral("<br/>");
    // The file comes from a server: a tip whose mark-up would keep the view busy is shown as
    // text, and no more of it than a tip could need.
    QString why;
    if (!tvp::CheckMarkup(lines, &why)) {
        tvp::LogWarning(QStringLiteral("TipsDialog: tip %1 shown as text: %2").arg(tip.number).arg(why));
        lines = tvp::EscapeHtmlWrapping(lines.left(MaxTipTextLength));
    }
    return QStringLiteral("<table width=\"100%\" border=\"0\"><tr>"
                          "<td width=\"0%\" valign=\"top\"><table><tr>"
                          "<td valign=\"bottom\"><img src=\":/icons/images/lightbulb.gif\"></td>"
                          "<td valign=\"bottom\"><h3><b>%1</b></h3></td></tr></table></td>"
                          "<td width=\"80%\" align=\"center\"><font size=\"6\">%2</font></td>"
                          "</tr></table>")
        .arg(QString::number(tip.number), lines);
}

void TipsDialog::RenderTip()
{
    // The read marks of every page shown, for support; a window program keeps its standard output
    // quiet.
    tvp::LogDebug(QStringLiteral("TipsDialog: %1 %2").arg(m_readId).arg(m_freshId));
    m_view->clear();
    if (m_current < 0 || m_current >= m_tips.size())
        return;
    m_view->setHtml(TipHtml(m_tips[m_current]));
}
