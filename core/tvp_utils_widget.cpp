/*
 * Restores, saves and places top-level windows: stored geometry comes from QSettings, and each
 * placement fits the window's outer frame into the free area of its screen. Until the window
 * manager has framed a window, FrameMargins only estimates the frame, so KeepOnScreen and
 * PlaceInCorner attach a RefitWhenFramed watcher that fits the window once more by the real frame.
 * FirstFrame holds a window at zero opacity until its first exposed paint, and FirstInput runs a
 * callback on the first user input. Each helper object is a child of its window, so it dies with
 * the window, and it removes its filter and deletes itself once it has fired.
 */
#include "tvp_utils_widget.h"

#include "log.h"
#include "settings_keys.h"
#include "tvp_check.h"
#include "value_field_widget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tvp {

namespace {

// Once the window manager has framed the window (its frame then differs from its geometry), the
// window is kept on the screen by that frame: a title bar taller than the guess would push it
// past the screen's edge. Once only; nothing without a window manager.
class RefitWhenFramed : public QObject
{
public:
    // Placed before it is shown, by a guess at the frame: fitted again by the real one.
    static void Watch(QWidget* window)
    {
        // The named child shows that a watcher is already waiting. The refit itself calls
        // KeepOnScreen, and so Watch, with the window visible, so the visibility test stops that
        // chain after one refit.
        const QLatin1String name("refitWhenFramed");
        if (!window->isVisible() && !window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            window->installEventFilter(new RefitWhenFramed(window, name));
    }

private:
    RefitWhenFramed(QWidget* window, QLatin1String name)
        : QObject(window)
    {
        setObjectName(name);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // These are the events after which the frame geometry can have changed.
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        // A frame equal to the geometry means the window is not framed yet, or there is no window
        // manager, so it keeps waiting.
        if (!window || !window->isVisible() || window->frameGeometry() == window->geometry())
            return false;
        window->removeEventFilter(this);
        // Not inside the window manager's own move.
        QTimer::singleShot(0, window, [window] { KeepOnScreen(window); });
        // deleteLater, not delete, because this runs inside the object's own eventFilter call.
        deleteLater();
        return false;
    }
};

// Filters the whole application because input goes to whichever child widget has the focus or sits
// under the pointer, not to the window itself.
class FirstInput : public QObject
{
public:
    FirstInput(QWidget* window, std::function<void()> then)
        : QObject(window)
        , m_window(window)
        , m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::Wheel && type != QEvent::Drop && type != QEvent::InputMethod)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only events aimed at the window or a widget inside it count.
        if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)))
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // The function is moved out before deleteLater so that calling it does not depend on this
        // object. Returning false then lets the event reach its target, so the function runs
        // before the input takes effect.
        const std::function<void()> then = std::move(m_then);
        deleteLater();
        if (then)
            then();
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_then;
};

} // namespace

void OnFirstInput(QWidget* window, std::function<void()> then)
{
    TVP_CHECK(window);
    // Each call makes its own watcher, so two calls run two functions on the same first input.
    if (window)
        new FirstInput(window, std::move(then));
}

WidgetPlacement WidgetPlacement::OfDialog(const QString& widgetName)
{
    // wholeArea is false, so a dialog with no stored size is placed by PlaceDocumentWindow.
    return {widgetName, widgetName + QLatin1String(keys::PlacementMaximized),
            widgetName + QLatin1String(keys::PlacementPos), widgetName + QLatin1String(keys::PlacementSize), false};
}

void LoadWidgetGeometry(const WidgetPlacement& placement, QWidget* widget)
{
    TVP_CHECK(widget);
    if (!widget)
        return;
    QSettings settings;
    QPoint pos(0, 0);
    QSize size(-1, -1);
    // The maximized flag wins over any stored position and size; the log then shows the initial
    // (0, 0) and (-1, -1).
    if (settings.value(placement.maximizedKey, false).toBool()) {
        widget->showMaximized();
    } else if (!settings.contains(placement.sizeKey)) {
        if (placement.wholeArea) {
            const QRect area = AvailableScreenArea(widget);
            widget->resize(area.size().shrunkBy(FrameMargins(widget)));
            widget->move(area.topLeft());
        } else {
            PlaceDocumentWindow(widget);
        }
        // The first place is recorded only for the log.
        pos = widget->pos();
        size = widget->size();
        widget->showNormal();
    } else {
        const QSize defaultSize(400, 400);
        const QPoint defaultPos(200, 200);
        const QVariant sizeValue = settings.value(placement.sizeKey, defaultSize);
        const QVariant posValue = settings.value(placement.posKey, defaultPos);
        // A damaged or impossible value takes its default.
        size = sizeValue.canConvert<QSize>() ? sizeValue.toSize() : defaultSize;
        // isValid needs both sides non-negative. For example, (-1, 300) or (200000, 300) becomes
        // 400 x 400.
        if (!size.isValid() || size.width() > 100000 || size.height() > 100000)
            size = defaultSize;
        pos = posValue.canConvert<QPoint>() ? posValue.toPoint() : defaultPos;
        widget->move(pos);
        // A stored size below the widget's present minimum is raised to it.
        widget->resize(size.expandedTo(widget->minimumSize()));
        // Stored on another or a larger screen: brought back onto this one.
        KeepOnScreen(widget);
        widget->showNormal();
    }
    LogList(QStringLiteral("tvp::LoadWidgetGeometry"),
            {QStringLiteral("widgetName = ") + placement.name,
             QStringLiteral("pos = (%1, %2)").arg(pos.x()).arg(pos.y()),
             QStringLiteral("size = (%1, %2)").arg(size.width()).arg(size.height())});
}

void LoadWidgetGeometry(const QString& widgetName, QWidget* widget)
{
    LoadWidgetGeometry(WidgetPlacement::OfDialog(widgetName), widget);
}

void SaveWidgetGeometry(const QString& widgetName, QWidget* widget)
{
    TVP_CHECK(widget);
    if (!widget)
        return;
    QSettings settings;
    settings.setValue(widgetName + QLatin1String(keys::PlacementMaximized), widget->isMaximized());
    // dy is only logged: the height the title bar and frame add.
    const int dy = widget->frameGeometry().height() - widget->geometry().height();
    // The plain position: move() places the frame's top-left there, so it comes back unchanged.
    const QPoint pos = widget->pos();
    const QSize size = widget->size();
    // While maximized, only the flag is written, so the last normal position and size stay stored
    // for the next restore.
    if (!widget->isMaximized()) {
        settings.setValue(widgetName + QLatin1String(keys::PlacementPos), pos);
        settings.setValue(widgetName + QLatin1String(keys::PlacementSize), size);
    }
    LogList(QStringLiteral("tvp::SaveWidgetGeometry"),
            {QStringLiteral("widgetName = ") + widgetName,
             QStringLiteral("pos = (%1, %2)").arg(pos.x()).arg(pos.y()),
             QStringLiteral("size = (%1, %2)").arg(size.width()).arg(size.height()),
             QStringLiteral("dy = %1").arg(dy)});
}

QRect AvailableScreenArea(const QWidget* widget)
{
    const QScreen* screen = nullptr;
    if (widget) {
        const QWidget* parent = widget->parentWidget();
        // A widget with a parent is placed by the screen of its parent's top-level window;
        // otherwise the widget's own frame is used.
        const QWidget* placed = parent ? parent->window() : widget;
        // The screen under the window's middle, when a screen lies there.
        screen = QGuiApplication::screenAt(placed->frameGeometry().center());
        if (!screen)
            screen = placed->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024 x 768 area is returned.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins FrameMargins(const QWidget* widget)
{
    if (widget && widget->isVisible()) {
        const QRect frame = widget->frameGeometry();
        const QRect inner = widget->geometry();
        // The frame equals the geometry when the window is not framed yet, and the estimate below
        // is used.
        if (frame != inner)
            return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
    }
    // A common title bar and border.
    return QMargins(4, 30, 4, 4);
}

QRect FitIntoArea(const QRect& frame, const QRect& area)
{
    // The size is bounded first so the moves can always fit it. For example, frame (1900, 50) 300
    // x 200 in area (0, 0) 1920 x 1080 has right 2199, so moveRight(1919) puts its left at 1620.
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

void KeepOnScreen(QWidget* widget)
{
    TVP_CHECK(widget);
    if (!widget || widget->isMaximized() || widget->isFullScreen())
        return;
    const QMargins margins = FrameMargins(widget);
    // move() places the frame's corner; resize() sets the inner size.
    const QRect frame(widget->pos(), widget->size().grownBy(margins));
    const QRect fitted = FitIntoArea(frame, AvailableScreenArea(widget));
    if (fitted.size() != frame.size())
        widget->resize(fitted.size().shrunkBy(margins).expandedTo(QSize(1, 1)));
    if (fitted.topLeft() != frame.topLeft())
        widget->move(fitted.topLeft());
    RefitWhenFramed::Watch(widget);
}

void PlaceInCorner(QWidget* window, Qt::Corner corner, const QRect& area)
{
    TVP_CHECK(window);
    if (!window)
        return;
    // The size it would show at: a window never sized takes it only when shown.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QMargins margins = FrameMargins(window);
    // The frame is built at the origin, moved to the corner, and then shrunk by FitIntoArea if it
    // is larger than the area.
    QRect frame(QPoint(0, 0), window->size().grownBy(margins));
    switch (corner) {
    case Qt::TopLeftCorner:
        frame.moveTopLeft(area.topLeft());
        break;
    case Qt::TopRightCorner:
        frame.moveTopRight(area.topRight());
        break;
    case Qt::BottomLeftCorner:
        frame.moveBottomLeft(area.bottomLeft());
        break;
    case Qt::BottomRightCorner:
        frame.moveBottomRight(area.bottomRight());
        break;
    }
    const QRect fitted = FitIntoArea(frame, area);
    window->resize(fitted.size().shrunkBy(margins).expandedTo(QSize(1, 1)));
    window->move(fitted.topLeft());
    RefitWhenFramed::Watch(window);
}

void MakeModalOverParent(QWidget* window, Qt::WindowModality modality)
{
    TVP_CHECK(window && window->parentWidget());
    // Only a null window returns; a window without a parent still gets the flags.
    if (!window)
        return;
    // The Qt::Dialog type is what makes Qt tell the window manager the parent; the hints add the
    // usual title bar buttons back.
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint);
    window->setWindowModality(modality);
}

void MakeRoomForTitle(QWidget* window)
{
    TVP_CHECK(window);
    if (!window)
        return;
    // The title bar's icon, its buttons and their spacing; window managers draw titles in bold.
    constexpr int TitleButtons = 140;
    // Qt's font for MDI subwindow title bars, made bold, measures the title.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The minimum is never lowered. A title 200 pixels wide gives at least 340.
    window->setMinimumWidth(std::max(window->minimumWidth(),
                                     metrics.horizontalAdvance(window->windowTitle()) + TitleButtons));
}

namespace {

// Shows the window once the first frame of it has been drawn.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The frame drawn for the screen, not one rendered into a picture before the window shows.
        if (watched == m_window && event->type() == QEvent::Paint && m_window->windowHandle()
            && m_window->windowHandle()->isExposed()) {
            m_window->removeEventFilter(this);
            // After the frame being drawn has gone to the screen.
            QWidget* window = m_window;
            QTimer::singleShot(0, window, [window]() { window->setWindowOpacity(1.0); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Object name of the pending FirstFrame child, so a second ShowWithContent call finds it and does
// nothing.
const char* const FirstFrameName = "tvpFirstFrame";

} // namespace

void ShowWithContent(QWidget* window)
{
    TVP_CHECK(window && window->isWindow());
    // A window already visible, or already waiting for its first frame, is left as it is.
    if (!window || window->isVisible() || window->findChild<QObject*>(QLatin1String(FirstFrameName), Qt::FindDirectChildrenOnly))
        return;
    window->setWindowOpacity(0.0);
    (new FirstFrame(window))->setObjectName(QLatin1String(FirstFrameName));
}

void PlaceDocumentWindow(QWidget* widget)
{
    TVP_CHECK(widget);
    if (!widget)
        return;
    const QRect area = AvailableScreenArea(widget);
    const QMargins margins = FrameMargins(widget);
    // A sheet needs most of the screen; a margin shows the main window is still behind.
    QSize frame(area.width() * 9 / 10, area.height() * 9 / 10);
    // The frame is raised to fit the minimum size hint plus the frame, but never beyond the area.
    frame = frame.expandedTo(widget->minimumSizeHint().grownBy(margins)).boundedTo(area.size());
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(area.center());
    // resize takes the inner size, so the margins come off; move then places the frame's corner.
    widget->resize(frame.shrunkBy(margins));
    widget->move(FitIntoArea(placed, area).topLeft());
}

QString CellText(const QTableWidget* table, int row, int column)
{
    // QTableWidget::item returns null for a cell without an item, and that null goes to ValueOf.
    return ValueOf(table->item(row, column));
}

} // namespace tvp
