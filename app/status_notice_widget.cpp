#include "status_notice_widget.h"

#include "outside_text_widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace tvp {

namespace {

const char* const NoticeName = "statusNotice";

// Hidden on purpose, as a closed notice is until it is deleted; one not shown yet still counts.
bool PutAway(const QWidget* widget, const QWidget* upTo)
{
    for (; widget && widget != upTo; widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return true;
    }
    return false;
}

// The close button as the notice has it.
QToolButton* NewCloseButton(QWidget* parent)
{
    auto* close = new QToolButton(parent);
    close->setAutoRaise(true);
    close->setIcon(parent->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    return close;
}

// A line named name behind a warning sign, in a box among the bar's permanent widgets.
StatusLine* NewWarningLine(QStatusBar* bar, const QString& name)
{
    auto* box = new QWidget(bar);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* icon = new QLabel(box);
    const int size = box->style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(box->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    layout->addWidget(icon);
    auto* line = new StatusLine(box);
    line->setObjectName(name);
    layout->addWidget(line, 1);
    // The line's own bound (half the bar, less beside a message) is the box's.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    bar->addPermanentWidget(box);
    return line;
}

// Keeps the bar's height that of its tallest widgets, measured by the bar's own layout.
class BarHeight : public QObject
{
public:
    explicit BarHeight(QStatusBar* bar)
        : QObject(bar)
        , m_bar(bar)
    {
        setObjectName(QStringLiteral("statusBarHeight"));
        bar->installEventFilter(this);
        Measure();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_bar && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            Measure();
        return QObject::eventFilter(watched, event);
    }

private:
    void Measure()
    {
        if (m_measuring)
            return;
        m_measuring = true;
        m_bar->setMinimumHeight(0);
        auto* sample = new QWidget(m_bar);
        auto* layout = new QHBoxLayout(sample);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QPushButton(QStringLiteral("Ag"), sample));
        layout->addWidget(NewCloseButton(sample));
        // A status line on two lines, as one beside a long message shows its text.
        layout->addWidget(new QLabel(QStringLiteral("Ag\nAg"), sample));
        // Counted in the bar's height as any of its widgets, never shown.
        sample->hide();
        m_bar->addPermanentWidget(sample);
        const int height = m_bar->minimumSizeHint().height();
        m_bar->removeWidget(sample);
        delete sample;
        m_bar->setMinimumHeight(height);
        m_measuring = false;
    }

    QStatusBar* m_bar;
    bool m_measuring = false;
};

} // namespace

void KeepStatusBarHeight(QStatusBar* bar)
{
    if (!bar->findChild<BarHeight*>(QStringLiteral("statusBarHeight"), Qt::FindDirectChildrenOnly))
        new BarHeight(bar);
}

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The bar's width bounds the line's: it is looked at as the bar changes.
    for (QWidget* up = parent; up; up = up->parentWidget()) {
        if (auto* bar = qobject_cast<QStatusBar*>(up)) {
            m_bar = up;
            m_bar->installEventFilter(this);
            // A message of the bar's own takes the room it needs first.
            connect(bar, &QStatusBar::messageChanged, this, [this]() { updateGeometry(); });
            break;
        }
    }
}

void StatusLine::SetFullText(const QString& text)
{
    m_fullText = text;
    setToolTip(WholeTextTip(text, fontMetrics(), 600));
    updateGeometry();
    Elide();
}

QSize StatusLine::sizeHint() const
{
    const QMargins margins = contentsMargins();
    int width = fontMetrics().horizontalAdvance(m_fullText) + margins.left() + margins.right() + 2 * margin() + 4;
    if (m_bar) {
        // What sits beside the line in its box (an icon, a button) takes its room as well.
        const int beside = parentWidget() && parentWidget() != m_bar ? parentWidget()->width() - QLabel::width() : 0;
        // The bar's width while it shows no message of its own: a small screen shows what it can.
        int room = m_bar->width() - beside - 4 * fontMetrics().height();
        // While the bar shows a message, the lines keep to half the bar and give the message what
        // it needs, down to their least.
        const QString message = static_cast<const QStatusBar*>(m_bar)->currentMessage();
        if (!message.isEmpty())
            room = std::min(m_bar->width() / 2,
                m_bar->width() - fontMetrics().horizontalAdvance(message) - beside - 4 * fontMetrics().height());
        width = std::min(width, room / LinesInBar());
    }
    return {std::max(width, minimumSizeHint().width()), QLabel::sizeHint().height()};
}

QSize StatusLine::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 8, QLabel::minimumSizeHint().height()};
}

int StatusLine::LinesInBar() const
{
    int lines = 0;
    for (const StatusLine* line : m_bar->findChildren<StatusLine*>()) {
        if (!PutAway(line, m_bar))
            ++lines;
    }
    return std::max(lines, 1);
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void StatusLine::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event)
{
    // The bar's width, or the lines that share it, changed.
    if (watched == m_bar
        && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded
            || event->type() == QEvent::ChildRemoved))
        updateGeometry();
    return QLabel::eventFilter(watched, event);
}

void StatusLine::Elide()
{
    const QMargins margins = contentsMargins();
    const int room = std::max(0, width() - margins.left() - margins.right() - 2 * margin());
    // Its own line breaks aside: the bar lays the text out.
    QString line = m_fullText;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (fontMetrics().horizontalAdvance(line) <= room || room == 0) {
        setText(fontMetrics().elidedText(line, Qt::ElideRight, room));
        return;
    }
    // Beside a long message of the bar a short room is left: the text goes on to a second line
    // (the bar grows for it), and only what does not fit there is cut.
    QTextLayout layout(line, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(room);
    const int taken = std::max(1, first.textLength());
    layout.endLayout();
    const QString rest = line.mid(taken).trimmed();
    setText(line.left(taken).trimmed() + QLatin1Char('\n') + fontMetrics().elidedText(rest, Qt::ElideRight, room));
}

StatusLine* FindStatusState(QStatusBar* bar, const QString& name)
{
    return bar->findChild<StatusLine*>(name);
}

void ShowStatusState(QStatusBar* bar, const QString& name, const QString& text)
{
    StatusLine* line = FindStatusState(bar, name);
    if (!line) {
        if (text.isEmpty())
            return;
        line = NewWarningLine(bar, name);
        line->parentWidget()->setObjectName(name + QStringLiteral("Box"));
    }
    line->SetFullText(text);
    line->parentWidget()->setVisible(!text.isEmpty());
}

StatusLine* FindStatusNotice(QStatusBar* bar)
{
    return bar->findChild<StatusLine*>(QLatin1String(NoticeName));
}

void ShowStatusNotice(QWidget* window, QStatusBar* bar, const QString& title, const QString& text)
{
    StatusLine* line = FindStatusNotice(bar);
    if (!line) {
        line = NewWarningLine(bar, QLatin1String(NoticeName));
        QWidget* notice = line->parentWidget();
        notice->setObjectName(QStringLiteral("statusNoticeBox"));
        line->setCursor(Qt::PointingHandCursor);
        QToolButton* close = NewCloseButton(notice);
        close->setObjectName(QStringLiteral("closeStatusNotice"));
        close->setToolTip(QCoreApplication::translate("StatusNotice", "Скрыть сообщение"));
        notice->layout()->addWidget(close);
        QObject::connect(close, &QToolButton::clicked, notice, [bar]() { CloseStatusNotice(bar); });
        const QPointer<QWidget> owner(window);
        QObject::connect(line, &StatusLine::clicked, notice, [owner, line, title]() {
            QMessageBox box(QMessageBox::Warning, title, line->FullText(), QMessageBox::Ok, owner);
            FitOutsideText(&box);
            // The log holds the same text with what the program did before it.
            QAction* log = owner ? owner->findChild<QAction*>(QStringLiteral("logAction")) : nullptr;
            QPushButton* showLog =
                log ? box.addButton(QCoreApplication::translate("StatusNotice", "Журнал..."), QMessageBox::ActionRole) : nullptr;
            box.setEscapeButton(QMessageBox::Ok);
            box.exec();
            if (showLog && box.clickedButton() == showLog && log)
                log->trigger();
        });
    }
    line->SetFullText(text);
    line->parentWidget()->show();
}

void CloseStatusNotice(QStatusBar* bar)
{
    StatusLine* line = FindStatusNotice(bar);
    if (!line)
        return;
    QWidget* notice = line->parentWidget();
    // Gone from the search at once; deleted once its own click, if any, is over.
    line->setObjectName(QString());
    notice->hide();
    notice->deleteLater();
}

} // namespace tvp
