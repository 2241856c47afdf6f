// Pastes into every editable text field of every window of the program, as a user brings text in:
// a middle click, Shift+Insert, Ctrl+V, a drop and the context menu, with nothing in the clipboard
// and the X selection (nobody owns them), an image, and a megabyte of text. The windows are opened
// through the real menus of the main window and the buttons of the windows they open; the fields
// are found by class. None of it may crash the program or change a field.

#include "demo_main_window.h"
#include "demo_shops.h"
#include "log_capture.h"
#include "mainwindow.h"
#include "project.h"
#include "program_globals.h"
#include "settings_keys.h"
#include "text_field_guard_widget.h"
#include "text_field_paste.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// How far the walk goes from a menu command: its window, the windows of that window's buttons,
// and theirs.
constexpr int WalkDepth = 3;

// Takes the links a window would open in a browser.
class LinkSink : public QObject
{
    Q_OBJECT

public slots:
    void Open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

// Walks the windows that come while a command runs, modal ones inside their exec(): each window
// gets every paste into each of its fields, then (a window of the program's own, once per class)
// each of its buttons is pressed to open the windows behind it; then it is closed.
class WindowWalker : public QObject
{
public:
    WindowWalker()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                m_before << top;
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, &WindowWalker::Poll);
        m_poll.start();
    }

    // Pastes into the fields of a window already up (the main window), without closing it.
    void PasteIntoFields(QWidget* window)
    {
        const QList<QWidget*> found = fixture::EditableTextFields(window);
        windows << QStringLiteral("%1: %2 fields").arg(Name(window)).arg(found.size());
        for (QWidget* field : found)
            PasteIntoField(window, field);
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

    QStringList windows;
    QStringList failures;
    int fields = 0;

private:
    QWidget* NextWindow() const
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !m_visited.contains(modal) && !m_before.contains(modal))
            return modal;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && !m_visited.contains(top) && !m_before.contains(top) && !qobject_cast<QMenu*>(top)
                && top->windowType() != Qt::ToolTip && top->windowType() != Qt::Popup)
                return top;
        }
        return nullptr;
    }

    void Poll()
    {
        // A menu that a button popped up is no window; the pastes open and answer their own.
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !m_pasting)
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

    static QString Name(const QWidget* window)
    {
        return QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") + window->windowTitle()
            + QLatin1Char('"');
    }

    void Visit(QWidget* window)
    {
        ++m_running;
        const QPointer<QWidget> target(window);
        if (QTest::qWaitForWindowExposed(window)) {
            const QList<QWidget*> found = fixture::EditableTextFields(window);
            windows << QStringLiteral("%1%2: %3 fields")
                           .arg(QString(m_depth * 2, QLatin1Char(' ')), Name(window))
                           .arg(found.size());
            // Said before: a crash names the window it came in.
            qInfo().noquote() << QStringLiteral("pasting into") << windows.last().trimmed();
            for (QWidget* field : found) {
                if (!target)
                    break;
                PasteIntoField(window, field);
            }
            if (target && m_depth < WalkDepth && IsOwnWindow(target)
                && !m_walked.contains(target->metaObject()->className())) {
                m_walked << target->metaObject()->className();
                ++m_depth;
                PressButtons(target);
                --m_depth;
            }
        }
        if (target)
            Close(target);
        (void)QTest::qWaitFor([&] { return !target || !target->isVisible(); }, 2000);
        --m_running;
    }

    // The program's own windows are walked further; Qt's (file, print, input dialogs, message
    // boxes) only pasted into.
    static bool IsOwnWindow(const QWidget* window)
    {
        return !QByteArray(window->metaObject()->className()).startsWith('Q');
    }

    void PasteIntoField(QWidget* window, QWidget* field)
    {
        const QPointer<QWidget> target(field);
        const QScopedValueRollback<bool> pasting(m_pasting, true);
        fixture::RevealField(field);
        const QString name = Name(window) + QStringLiteral(" / ")
            + (field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className())
                                             : field->objectName());
        ++fields;
        for (const fixture::PasteData data : fixture::RefusedData) {
            for (const fixture::PasteWay way : fixture::EveryPasteWay) {
                if (!target || !target->isEnabled())
                    return;
                const QString before = fixture::FieldText(field);
                const bool made = fixture::PasteInto(field, way, data);
                if (!target)
                    return;
                const QString what = fixture::PasteDataName(data) + QStringLiteral(" by ") + fixture::PasteWayName(way);
                // The context menu of a disabled or hidden field offers nothing to choose.
                if (!made && way != fixture::PasteWay::ContextMenu)
                    failures << name + QStringLiteral(": could not paste ") + what;
                if (fixture::FieldText(field) != before)
                    failures << name + QStringLiteral(": changed by ") + what;
            }
        }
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
            fixture::RevealField(button);
            if (!button->isVisible() || !button->isEnabled())
                continue;
            button->click();
            // The windows it opened without waiting in them.
            QTest::qWait(20);
        }
    }

    static void Close(QWidget* window)
    {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        window->close();
    }

    QTimer m_poll;
    int m_running = 0;
    bool m_pasting = false;
    int m_depth = 0;
    QList<QPointer<QWidget>> m_before;
    QList<QPointer<QWidget>> m_visited;
    QSet<QByteArray> m_walked;
};

// Every command of the main window's menus that may open a window: not the one that ends the
// program, nor the switches (modes, tool bars, docks), by their menu path.
void CollectCommands(QMenu* menu, const QString& path, QList<std::pair<QString, QPointer<QAction>>>* commands)
{
    for (QAction* action : menu->actions()) {
        const QString name = path + QLatin1Char('/') + action->text().remove(QLatin1Char('&'));
        if (action->menu())
            CollectCommands(action->menu(), name, commands);
        else if (!action->isSeparator() && !action->isCheckable() && action->menuRole() != QAction::QuitRole)
            commands->append({ name, action });
    }
}

} // namespace

class TestTextFieldPaste : public QObject
{
    Q_OBJECT

public:
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelTextFieldPasteTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindow_data();
    void everyWindow();
    void textStillComesIn_data();
    void textStillComesIn();

private:
    QString DemoProjectPath() const { return m_demo.folder.Path(QLatin1String(DemoProjectFileName)); }

    fixture::DemoMainWindow m_demo;
    LinkSink m_links;
};

void TestTextFieldPaste::initTestCase()
{
    QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), "runs on X, where the selection is pasted");
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    QVERIFY(m_demo.PrepareProjectCommands());
    // The demo folder is the program's, as the program's own folder is at its start: a file
    // dialog that changes the current folder leaves the report types where they are.
    g_programFolder = QDir(m_demo.folder.Path()).absolutePath() + QLatin1Char('/');
    QString error;
    QVERIFY2(WriteDemoShops(m_demo.folder.Path(), &error), qPrintable(error));
    QVERIFY(m_demo.window->OpenProjectFile(DemoProjectPath()));
    // Servers that refuse at once, and links kept from the browser.
    for (const char* host : { tvp::keys::UpdatesHost, tvp::keys::OrdersHost, tvp::keys::TipsHost })
        QSettings().setValue(QLatin1String(host), QStringLiteral("127.0.0.1:1"));
    for (const char* scheme : { "http", "https", "mailto", "file" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_links, "Open");
}

void TestTextFieldPaste::cleanupTestCase()
{
    for (const char* scheme : { "http", "https", "mailto", "file" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    if (m_demo.window) {
        m_demo.window->GetProject()->MarkSaved();
        m_demo.Close();
    }
    g_programFolder.clear();
}

void TestTextFieldPaste::everyWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("main window") << QString();
    QList<std::pair<QString, QPointer<QAction>>> commands;
    for (QAction* top : m_demo.window->menuBar()->actions())
        if (top->menu())
            CollectCommands(top->menu(), QString(), &commands);
    for (const auto& [name, action] : commands)
        QTest::newRow(qPrintable(name)) << name;
}

void TestTextFieldPaste::everyWindow()
{
    QFETCH(QString, command);
    MainWindow& w = *m_demo.window;
    WindowWalker walker;
    if (command.isEmpty()) {
        walker.PasteIntoFields(&w);
        QVERIFY(walker.fields > 0);
    } else {
        QList<std::pair<QString, QPointer<QAction>>> commands;
        for (QAction* top : w.menuBar()->actions())
            if (top->menu())
                CollectCommands(top->menu(), QString(), &commands);
        QAction* action = nullptr;
        for (const auto& [name, candidate] : commands)
            if (name == command)
                action = candidate;
        QVERIFY(action);
        if (!action->isEnabled())
            QSKIP("the command is not offered now");
        w.GetProject()->MarkSaved();
        action->trigger();
        walker.Finish();
    }
    qInfo().noquote() << QStringLiteral("%1 fields in:\n  ").arg(walker.fields)
            + walker.windows.join(QStringLiteral("\n  "));
    for (const QString& failure : std::as_const(walker.failures))
        qWarning().noquote() << failure;
    // The next command finds the window and the example project as before.
    if (!w.isVisible())
        w.show();
    if (w.GetProject()->FileName() != DemoProjectPath() || w.GetProject()->IsUntitled()) {
        w.GetProject()->MarkSaved();
        QVERIFY(w.OpenProjectFile(DemoProjectPath()));
    }
    QVERIFY(ActivateAndWait(&w));
    QVERIFY2(walker.failures.isEmpty(), qPrintable(QStringLiteral("%1 pastes went wrong").arg(walker.failures.size())));
}

void TestTextFieldPaste::textStillComesIn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("way");
    for (const char* kind : { "line", "text", "rich text", "plain text", "combo box" })
        for (const fixture::PasteWay way : fixture::EveryPasteWay)
            QTest::addRow("%s, %s", kind, qPrintable(fixture::PasteWayName(way)))
                << QString::fromLatin1(kind) << int(way);
}

void TestTextFieldPaste::textStillComesIn()
{
    // A line of text comes in every way into every kind of field; a megabyte is refused and told.
    QFETCH(QString, kind);
    QFETCH(int, way);
    QDialog window(m_demo.window.get());
    auto* layout = new QVBoxLayout(&window);
    QWidget* field = nullptr;
    if (kind == QLatin1String("line")) {
        field = new QLineEdit;
    } else if (kind == QLatin1String("text") || kind == QLatin1String("rich text")) {
        auto* text = new QTextEdit;
        text->setAcceptRichText(kind != QLatin1String("text"));
        field = text;
    } else if (kind == QLatin1String("plain text")) {
        field = new QPlainTextEdit;
    } else {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        layout->addWidget(combo);
        field = combo->lineEdit();
    }
    if (!field->parentWidget())
        layout->addWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ActivateAndWait(&window));

    QVERIFY(fixture::PasteInto(field, fixture::PasteWay(way), fixture::PasteData::Text));
    QTRY_COMPARE(fixture::FieldText(field).trimmed(), fixture::PastedLine);

    LogCapture log;
    QVERIFY(fixture::PasteInto(field, fixture::PasteWay(way), fixture::PasteData::Megabyte));
    QCOMPARE(fixture::FieldText(field).trimmed(), fixture::PastedLine);
    // A drag of it is refused as it enters, as anything a field does not take; a paste is told in
    // the log and beside the field (there at once where no menu hands the focus back).
    if (fixture::PasteWay(way) == fixture::PasteWay::Drop)
        return;
    const QString told = QStringLiteral("Текст не вставлен: он длиннее %1 знаков.").arg(tvp::MaxInsertedText);
    QTRY_VERIFY2(log.infos.contains(told), qPrintable(log.infos.join(QLatin1Char('\n'))));
    if (fixture::PasteWay(way) != fixture::PasteWay::ContextMenu)
        QCOMPARE(QToolTip::text(), told);
    QToolTip::hideText();
}

QTEST_MAIN(TestTextFieldPaste)
#include "test_text_field_paste.moc"
