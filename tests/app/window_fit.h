#pragma once

// Whether a window shows its texts whole: every label, button, check box, group title, column
// header and cell of a visible window measured with the widget's own font against the room its
// style gives the text, and the window's frame against the screen: placed by the program, inside
// the screen, and a modal window kept above its parent. For the window tests.

#include "window_walker.h"

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QScrollBar>
#include <QSlider>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QListView>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

namespace fixture {

// Past this a window does not fit the smallest screen the program is used on.
inline const QSize SmallScreen(1024, 768);
// Room for a title bar's icon and its three buttons.
constexpr int TitleButtons = 110;

// The style options come from the widgets' own protected initStyleOption.
struct ButtonPeek : QPushButton
{
    using QPushButton::initStyleOption;
};
struct CheckPeek : QCheckBox
{
    using QCheckBox::initStyleOption;
};
struct RadioPeek : QRadioButton
{
    using QRadioButton::initStyleOption;
};
struct GroupPeek : QGroupBox
{
    using QGroupBox::initStyleOption;
};
struct ListPeek : QListView
{
    using QListView::initViewItemOption;
};

class WindowFit
{
public:
    // The offences of one visible top-level window, each as "window / object: what".
    static QStringList Check(QWidget* window)
    {
        WindowFit fit(window);
        fit.CheckFrame();
        fit.CheckShown();
        // Every page of every tab widget, each as it shows when chosen.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int current = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                if (page == current || !tabs->isTabEnabled(page))
                    continue;
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
                fit.CheckShown();
            }
            tabs->setCurrentIndex(current);
        }
        fit.m_offences.removeDuplicates();
        return fit.m_offences;
    }

    // Waits until a turn of the event loop moves and resizes nothing in the window: its layouts
    // have done their work and it is ready to be measured. True as well when the window closes
    // meanwhile; false when it is still changing after timeoutMs.
    static bool WaitLaidOut(QWidget* window, int timeoutMs = 5000)
    {
        const QPointer<QWidget> target(window);
        QList<QRect> last;
        return QTest::qWaitFor(
            [&]() {
                if (!target || !target->isVisible())
                    return true;
                QList<QRect> now{ target->frameGeometry() };
                for (const QWidget* w : target->findChildren<QWidget*>())
                    now << (w->isVisible() ? w->geometry() : QRect());
                const bool same = now == last;
                last = std::move(now);
                return same;
            },
            timeoutMs);
    }

private:
    explicit WindowFit(QWidget* window)
        : m_window(window)
    {
    }

    // The widgets shown now.
    void CheckShown()
    {
        WindowFit& fit = *this;
        QWidget* window = m_window;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != window || IsHiddenByParent(w))
                continue;
            if (auto* label = qobject_cast<QLabel*>(w))
                fit.CheckLabel(label);
            else if (auto* button = qobject_cast<QPushButton*>(w))
                fit.CheckPushButton(button);
            else if (auto* check = qobject_cast<QCheckBox*>(w))
                fit.CheckCheckBox(check);
            else if (auto* radio = qobject_cast<QRadioButton*>(w))
                fit.CheckRadioButton(radio);
            else if (auto* tool = qobject_cast<QToolButton*>(w))
                fit.CheckToolButton(tool);
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                fit.CheckLineEdit(edit);
            if (auto* group = qobject_cast<QGroupBox*>(w))
                fit.CheckGroupBox(group);
            if (auto* view = qobject_cast<QAbstractItemView*>(w))
                fit.CheckItemView(view);
            if (auto* slider = qobject_cast<QAbstractSlider*>(w); slider && !qobject_cast<QScrollBar*>(w))
                fit.CheckInsideParent(slider);
            if (auto* slider = qobject_cast<QSlider*>(w))
                fit.CheckSliderLength(slider);
        }
    }

    // A control that runs past its parent's edge is cut there.
    void CheckInsideParent(QWidget* w)
    {
        const QWidget* parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()))
            Offence(w, QStringLiteral("runs past its parent: %1,%2 %3x%4 in %5x%6")
                           .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                           .arg(parent->width()).arg(parent->height()));
    }

    // A slider squeezed to little more than its handle shows the handle alone, its groove cut
    // away: at every value the groove shows beside the handle, as long as the handle again.
    void CheckSliderLength(QSlider* slider)
    {
        const int handle = slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
        const int length = slider->orientation() == Qt::Horizontal ? slider->width() : slider->height();
        if (length < 2 * handle)
            Offence(slider, QStringLiteral("%1 px long, its handle %2: the groove is cut away").arg(length).arg(handle));
    }

    // Inside a scroll area, a widget scrolled away is still "visible"; only a zero size hides it.
    static bool IsHiddenByParent(const QWidget* w) { return w->width() <= 0 || w->height() <= 0; }

    static QString PlainText(QString text)
    {
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    }

    static int TextWidth(const QFontMetrics& fm, const QString& text)
    {
        int width = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            width = std::max(width, fm.horizontalAdvance(line));
        return width;
    }

    void Offence(const QWidget* w, const QString& what)
    {
        QString name = w->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(w->metaObject()->className());
        m_offences << fixture::WindowName(m_window) + QStringLiteral(" / ") + name + QStringLiteral(": ") + what;
    }

    void Cut(const QWidget* w, const QString& text, int needed, int available, const char* axis = "wide")
    {
        if (needed > available + 1)
            Offence(w, QStringLiteral("\"%1\" needs %2 px %3, has %4").arg(text.simplified().left(60)).arg(needed)
                           .arg(QLatin1String(axis)).arg(available));
    }

    void CheckFrame()
    {
        const QRect frame = m_window->frameGeometry();
        if (frame.width() > SmallScreen.width() || frame.height() > SmallScreen.height())
            Offence(m_window, QStringLiteral("window %1×%2 is larger than %3×%4")
                                  .arg(frame.width()).arg(frame.height())
                                  .arg(SmallScreen.width()).arg(SmallScreen.height()));
        // The window manager elides a title that does not fit beside its buttons.
        const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(
            m_window->windowTitle()) + TitleButtons;
        if (frame.width() < titleWidth)
            Offence(m_window, QStringLiteral("title \"%1\" needs %2 px wide, has %3")
                                  .arg(m_window->windowTitle()).arg(titleWidth).arg(frame.width()));
        // Qt places a dialog over its parent, or in the middle of the screen; any other window the
        // program must place itself, or the window manager may put part of it off a small screen.
        if (!qobject_cast<QDialog*>(m_window) && !m_window->testAttribute(Qt::WA_Moved))
            Offence(m_window, QStringLiteral("placed by nobody: the window manager chooses where"));
        // The window manager keeps a modal window above the one it blocks only when it knows that
        // window: without, the modal one may go behind and the program look frozen. On X11 Qt
        // tells it (WM_TRANSIENT_FOR) for dialogs, tool windows and splash screens alone.
        if (m_window->isModal()) {
            const QWindow* handle = m_window->windowHandle();
            const Qt::WindowType type = m_window->windowType();
            if (!m_window->parentWidget())
                Offence(m_window, QStringLiteral("modal without a parent window"));
            else if (!handle || !handle->transientParent())
                Offence(m_window, QStringLiteral("modal, but not kept above its parent window"));
            else if (type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool && type != Qt::SplashScreen)
                Offence(m_window, QStringLiteral("modal, but a plain window: the window manager is not told its parent"));
        }
        const QScreen* screen = m_window->screen();
        if (screen && !screen->availableGeometry().contains(frame))
            Offence(m_window, QStringLiteral("window at (%1, %2) %3×%4 is not inside the screen's %5×%6")
                                  .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                  .arg(screen->availableGeometry().width())
                                  .arg(screen->availableGeometry().height()));
    }

    void CheckLabel(QLabel* label)
    {
        QString text = label->text();
        if (text.isEmpty() || !label->pixmap().isNull())
            return;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize needed;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            if (label->wordWrap())
                doc.setTextWidth(room.width());
            needed = QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
            text = doc.toPlainText();
        } else {
            const QFontMetrics fm(label->font());
            if (label->wordWrap()) {
                needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text).size();
            } else {
                text = label->buddy() ? PlainText(text) : text;
                needed = QSize(TextWidth(fm, text), fm.height() * int(text.count(QLatin1Char('\n')) + 1));
            }
        }
        // A wrapped text still runs past the edge where one run of it has nowhere to break.
        Cut(label, text, needed.width(), room.width());
        Cut(label, text, needed.height(), room.height(), "high");
    }

    void CheckPushButton(QPushButton* button)
    {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton opt;
        static_cast<ButtonPeek*>(button)->initStyleOption(&opt);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
        const QString text = PlainText(button->text());
        int needed = TextWidth(button->fontMetrics(), text);
        if (!button->icon().isNull())
            needed += opt.iconSize.width() + 4;
        if (button->menu())
            needed += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, button);
        Cut(button, text, needed, room.width());
    }

    void CheckCheckBox(QCheckBox* check)
    {
        if (check->text().isEmpty())
            return;
        QStyleOptionButton opt;
        static_cast<CheckPeek*>(check)->initStyleOption(&opt);
        CheckIndicatorButton(check, check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check));
    }

    void CheckRadioButton(QRadioButton* radio)
    {
        if (radio->text().isEmpty())
            return;
        QStyleOptionButton opt;
        static_cast<RadioPeek*>(radio)->initStyleOption(&opt);
        CheckIndicatorButton(radio, radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio));
    }

    void CheckIndicatorButton(QAbstractButton* button, const QRect& room)
    {
        const QString text = PlainText(button->text());
        int needed = TextWidth(button->fontMetrics(), text);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        Cut(button, text, needed, room.width());
    }

    void CheckToolButton(QToolButton* tool)
    {
        // Tool-bar buttons show icons; the bar's own extension handles what does not fit.
        if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly
            || qobject_cast<QToolBar*>(tool->parentWidget()))
            return;
        if (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && !tool->icon().isNull())
            return;
        const QString text = PlainText(tool->text());
        int needed = TextWidth(tool->fontMetrics(), text) + 4;
        if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            needed += tool->iconSize().width() + 4;
        Cut(tool, text, needed, tool->contentsRect().width());
    }

    // A field filled before the user types (the dealer's address, a phone) shows all of it.
    void CheckLineEdit(QLineEdit* edit)
    {
        // A combo box's own edit belongs to the combo, which has its list.
        if (edit->text().isEmpty() || qobject_cast<QComboBox*>(edit->parentWidget())
            || edit->echoMode() != QLineEdit::Normal)
            return;
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->rect();
        opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                               .marginsRemoved(edit->textMargins());
        // QLineEdit keeps two pixels on each side for its cursor.
        Cut(edit, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()), room.width() - 4);
    }

    void CheckGroupBox(QGroupBox* group)
    {
        if (group->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        static_cast<GroupPeek*>(group)->initStyleOption(&opt);
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        const QRect box = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, group);
        const int left = group->isCheckable() ? box.left() : label.left();
        Cut(group, PlainText(group->title()), label.right() - left + 1 + std::max(0, left),
            group->contentsRect().right() + 1);
    }

    // The header texts and the texts of the first rows, each against its section or cell.
    void CheckItemView(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const auto* tree = qobject_cast<QTreeView*>(view);
        QHeaderView* header = qobject_cast<QHeaderView*>(view);
        if (header) {
            CheckHeader(header);
            return;
        }
        if (auto* list = qobject_cast<QListView*>(view); list && list->viewMode() == QListView::IconMode) {
            CheckIconList(list);
            return;
        }
        const int rows = std::min(model->rowCount(view->rootIndex()), 40);
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            if (tree && tree->isColumnHidden(column))
                continue;
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const QRect cell = view->visualRect(index);
                if (cell.isEmpty())
                    continue;
                // What the view's delegate asks for the text, icon and check box.
                const int needed = view->sizeHintForIndex(index).width();
                // A table that wraps its words shows a long text on lines of their own.
                const auto* table = qobject_cast<const QTableView*>(view);
                const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                if (needed > cell.width() + 1 && table && table->wordWrap()
                    && view->fontMetrics()
                            .boundingRect(QRect(0, 0, cell.width() - 2 * margin, 100000), Qt::TextWordWrap, text)
                            .height()
                        <= cell.height())
                    continue;
                if (needed > cell.width() + 1) {
                    Offence(view, QStringLiteral("column %1 cell \"%2\" needs %3 px, has %4")
                                      .arg(column).arg(text.simplified().left(60)).arg(needed).arg(cell.width()));
                    break;
                }
            }
        }
    }

    // Icon views put their texts under the icons, each in its cell of the grid: a text the cell
    // cannot hold whole (wrapped, where the view wraps) is elided with "…" or cut at its foot, and
    // an item must fit the view's height whole, or its text is cut whatever the scrolling.
    void CheckIconList(QListView* list)
    {
        QAbstractItemModel* model = list->model();
        const int shown = list->viewport()->height();
        QStyleOptionViewItem option;
        static_cast<ListPeek*>(list)->initViewItemOption(&option);
        for (int row = 0; row < std::min(model->rowCount(list->rootIndex()), 40); ++row) {
            const QModelIndex index = model->index(row, 0, list->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString().simplified().left(60);
            const QSize cell = list->gridSize().isValid() ? list->gridSize() : list->visualRect(index).size();
            // What the delegate needs for the icon and the text, the text wrapped within the cell.
            option.rect = QRect(QPoint(), cell);
            const QSize needed = list->itemDelegateForIndex(index)->sizeHint(option, index);
            if (needed.width() > cell.width())
                Offence(list, QStringLiteral("item \"%1\" needs %2 px wide, its cell has %3: the text is elided")
                                  .arg(text).arg(needed.width()).arg(cell.width()));
            else if (needed.height() > cell.height())
                Offence(list, QStringLiteral("item \"%1\" needs %2 px high, its cell has %3: the text is cut")
                                  .arg(text).arg(needed.height()).arg(cell.height()));
            else if (std::max(list->visualRect(index).height(), cell.height()) > shown)
                Offence(list, QStringLiteral("item \"%1\" needs %2 px high, the view shows %3")
                                  .arg(text).arg(std::max(list->visualRect(index).height(), cell.height())).arg(shown));
            else
                continue;
            break;
        }
        // Nor may the window's layout squeeze a list that scrolls sideways below one row, as a
        // smaller screen does: no scrolling brings the foot of its names into sight.
        if (model->rowCount(list->rootIndex()) == 0 || list->flow() != QListView::TopToBottom)
            return;
        const QSize cell = list->gridSize().isValid()
            ? list->gridSize() : list->visualRect(model->index(0, 0, list->rootIndex())).size();
        const int least = (list->minimumHeight() > 0 ? list->minimumHeight() : list->minimumSizeHint().height())
            - 2 * list->frameWidth() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        if (least < cell.height())
            Offence(list, QStringLiteral("the window may squeeze it to %1 px high, below one row of %2")
                              .arg(least).arg(cell.height()));
    }

    void CheckHeader(QHeaderView* header)
    {
        QAbstractItemModel* model = header->model();
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(header);
            opt.section = section;
            opt.text = text;
            opt.rect = QRect(0, 0, header->sectionSize(section), header->height());
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header);
            const int needed = TextWidth(header->fontMetrics(), text) + 2 * margin;
            if (header->orientation() == Qt::Horizontal && needed > header->sectionSize(section) + 1)
                Offence(header, QStringLiteral("section %1 \"%2\" needs %3 px, has %4")
                                    .arg(section).arg(text).arg(needed).arg(header->sectionSize(section)));
            // A column of a few, scrolled out of sight at the window's default size.
            if (header->orientation() == Qt::Horizontal && header->count() <= 3 && header->offset() == 0
                && header->sectionViewportPosition(section) + header->sectionSize(section) > header->viewport()->width() + 1)
                Offence(header, QStringLiteral("section %1 \"%2\" ends at %3 px, past the view's %4")
                                    .arg(section).arg(text)
                                    .arg(header->sectionViewportPosition(section) + header->sectionSize(section))
                                    .arg(header->viewport()->width()));
        }
    }

    QWidget* m_window;
    QStringList m_offences;
};

} // namespace fixture
