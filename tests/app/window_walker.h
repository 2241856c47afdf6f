#pragma once

// Every window the program opens from the menus of its main window, walked as a user would reach
// it: each command of the menus run, and the windows it opens looked at, modal ones inside their
// exec(); from a window of the program's own, each of its buttons pressed to open the windows
// behind it. For the window tests, which look at each window in their own way.

#include "settings_keys.h"
#include "text_field_paste.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QToolButton>

#include <functional>
#include <utility>

namespace fixture {

// Takes the links a window would open in a browser.
class LinkSink : public QObject
{
    Q_OBJECT

public slots:
    void Open(const QUrl& url) { opened << url; }

public:
    // For a walk that presses every button: the links of every scheme taken here, and the
    // servers (updates, orders, tips) ones that refuse at once.
    void TakeLinksAndRefuseServers()
    {
        for (const char* host : { tvp::keys::UpdatesHost, tvp::keys::OrdersHost, tvp::keys::TipsHost })
            QSettings().setValue(QLatin1String(host), QStringLiteral("127.0.0.1:1"));
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    static void LetLinksGo()
    {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QList<QUrl> opened;

private:
    static constexpr const char* Schemes[] = { "http", "https", "mailto", "file" };
};

// A window's name in reports: its class and title.
inline QString WindowName(const QWidget* window)
{
    return QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") + window->windowTitle()
        + QLatin1Char('"');
}

// The windows shown now: those a look at the windows a command opens leaves alone.
inline QList<QPointer<QWidget>> ShownWindows()
{
    QList<QPointer<QWidget>> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            shown << top;
    return shown;
}

// The next window shown that is neither among those up before nor among those seen: the modal
// one in front first; no menu, pop-up or tool tip.
inline QWidget* NextNewWindow(const QList<QPointer<QWidget>>& before, const QList<QPointer<QWidget>>& seen)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !seen.contains(modal) && !before.contains(modal))
        return modal;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && !seen.contains(top) && !before.contains(top) && !qobject_cast<QMenu*>(top)
            && top->windowType() != Qt::ToolTip && top->windowType() != Qt::Popup)
            return top;
    }
    return nullptr;
}

using MenuCommand = std::pair<QString, QPointer<QAction>>;

inline void CollectMenuCommands(QMenu* menu, const QString& path, QList<MenuCommand>* commands)
{
    for (QAction* action : menu->actions()) {
        // Undo and Redo by their own name, not the step they name now ("Отменить: Скидка").
        const QString name = path + QLatin1Char('/') + action->text().remove(QLatin1Char('&')).section(QStringLiteral(": "), 0, 0);
        if (action->menu())
            CollectMenuCommands(action->menu(), name, commands);
        else if (!action->isSeparator() && !action->isCheckable() && action->menuRole() != QAction::QuitRole)
            commands->append({ name, action });
    }
}

// Every command of the window's menus that may open a window, by its menu path ("/Файл/Открыть..."):
// not the one that ends the program, nor the switches (modes, tool bars, docks).
inline QList<MenuCommand> MenuCommands(const QMainWindow& window)
{
    QList<MenuCommand> commands;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu())
            CollectMenuCommands(top->menu(), QString(), &commands);
    return commands;
}

// The command of the menus by its path; null when there is none.
inline QAction* MenuCommandOf(const QMainWindow& window, const QString& path)
{
    for (const auto& [name, action] : MenuCommands(window))
        if (name == path)
            return action;
    return nullptr;
}

// Walks the windows that come while a command runs, modal ones inside their exec(): each window is
// given to the look, then (a window of the program's own, once per class, up to depth windows
// deep) each of its buttons is pressed to open the windows behind it; then it is closed. With
// keepModeless, a window that blocks no other is left open, as a user leaves the help open.
class WindowWalker : public QObject
{
public:
    // Looks at a window once it is exposed; gives back a note for the list of windows walked.
    using Look = std::function<QString(QWidget* window)>;

    WindowWalker(Look look, int depth, bool keepModeless = false)
        : m_look(std::move(look))
        , m_maxDepth(depth)
        , m_keepModeless(keepModeless)
        , m_before(ShownWindows())
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, &WindowWalker::Poll);
        m_poll.start();
    }

    // The windows still up once the command has returned, walked and closed.
    void Finish()
    {
        for (int round = 0; round < 20; ++round) {
            QWidget* window = nullptr;
            (void)QTest::qWaitFor([&] { return m_running == 0 && (window = NextWindow()) != nullptr; }, 300);
            if (!window)
                break;
            m_visited << window;
            Visit(window);
        }
        m_poll.stop();
    }

    // A dialog the look has already answered (its OK) keeps that answer: a reject before its exec()
    // returns would turn the OK into Cancel.
    static void Close(QWidget* window)
    {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
        window->close();
    }

    // The windows walked, each as "class "title"" with the look's note, indented by depth.
    QStringList windows;
    // The windows left open, which block no other.
    QList<QPointer<QWidget>> leftOpen;

private:
    QWidget* NextWindow() const { return NextNewWindow(m_before, m_visited); }

    void Poll()
    {
        // A menu that a button popped up is no window; the look answers the menus it opens itself.
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !m_looking)
            popup->close();
        m_visited.removeAll(QPointer<QWidget>());
        QWidget* window = NextWindow();
        if (!window)
            return;
        m_visited << window;
        const QPointer<QWidget> target(window);
        // From the event loop: a button that opens a modal window waits in it, where this timer
        // must still fire.
        QMetaObject::invokeMethod(
            this,
            [this, target]() {
                if (target)
                    Visit(target);
            },
            Qt::QueuedConnection);
    }

    void Visit(QWidget* window)
    {
        ++m_running;
        const QPointer<QWidget> target(window);
        if (QTest::qWaitForWindowExposed(window)) {
            windows << QString(m_depth * 2, QLatin1Char(' ')) + WindowName(window);
            // Said before: a crash names the window it came in.
            qInfo().noquote() << QStringLiteral("looking at") << windows.last().trimmed();
            m_looking = true;
            const QString note = m_look(window);
            m_looking = false;
            windows.last() += note;
            if (target && m_depth < m_maxDepth && IsOwnWindow(target)
                && !m_walked.contains(target->metaObject()->className())) {
                m_walked << target->metaObject()->className();
                ++m_depth;
                PressButtons(target);
                --m_depth;
            }
        }
        if (target && m_keepModeless && !target->isModal()) {
            leftOpen << target;
        } else {
            if (target)
                Close(target);
            (void)QTest::qWaitFor([&] { return !target || !target->isVisible(); }, 2000);
        }
        --m_running;
    }

    // The program's own windows are walked further; Qt's (file, print, input dialogs, message
    // boxes) only looked at.
    static bool IsOwnWindow(const QWidget* window)
    {
        return !QByteArray(window->metaObject()->className()).startsWith('Q');
    }

    // Each plain button of the window pressed, on its tab page, with the first row of each list
    // chosen so that buttons that act on a row have one. The window's own OK and Cancel are left to Close.
    void PressButtons(QWidget* window)
    {
        const QPointer<QWidget> target(window);
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
            if (view->model() && view->model()->rowCount() > 0 && !view->currentIndex().isValid())
                view->setCurrentIndex(view->model()->index(0, 0));
        }
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QByteArray kind = button->metaObject()->className();
            if ((kind != "QPushButton" && kind != "QToolButton") || button->isCheckable()
                || qobject_cast<QDialogButtonBox*>(button->parentWidget()))
                continue;
            // A button with a menu offers commands, not a window.
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->menu())
                continue;
            if (auto* tool = qobject_cast<QToolButton*>(button); tool && (tool->menu() || tool->defaultAction()))
                continue;
            buttons << button;
        }
        for (const QPointer<QAbstractButton>& button : buttons) {
            if (!target || !target->isVisible())
                return;
            if (!button || button->window() != target)
                continue;
            RevealField(button);
            if (!button->isVisible() || !button->isEnabled())
                continue;
            button->click();
            // The windows it opened without waiting in them.
            QTest::qWait(20);
        }
    }

    Look m_look;
    int m_maxDepth;
    bool m_keepModeless;
    QTimer m_poll;
    int m_running = 0;
    bool m_looking = false;
    int m_depth = 0;
    QList<QPointer<QWidget>> m_before;
    QList<QPointer<QWidget>> m_visited;
    QSet<QByteArray> m_walked;
};

} // namespace fixture
