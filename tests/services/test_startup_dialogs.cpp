// The start-up choice dialog and the help browser, driven by clicks and keys: the four buttons,
// the project choice through the application's hook, the check box stored at once, the help
// window's navigation, its placement and the working folder around it.

#include "help_widget.h"
#include "modal_answers.h"
#include "program_globals.h"
#include "project_file_chooser.h"
#include "settings_keys.h"
#include "startup_dialog.h"
#include "tvp_utils_widget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using tvp::Child;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Looks a button up by object name. When no child has that name it returns null, which callers
// either check with QVERIFY2 or pass straight to QTest::mouseClick.
QToolButton* ToolButton(QWidget* dialog, const char* name)
{
    return dialog->findChild<QToolButton*>(QLatin1String(name));
}

// The help window is a window of its own even when the dialog is its parent (helpFromTheDialog
// checks isWindow), so it is searched for among the top-level widgets. The first HelpWidget found
// is returned.
HelpWidget* FindHelp()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWidget*>(w))
            return help;
    return nullptr;
}

} // namespace

// Inherits ProjectFileChooser so that `this` can be handed to each StartupDialog as its chooser.
// The dialog's project choices then land in the ChooseProjectFile override below, not in a real
// file dialog.
class TestStartupDialogs : public QObject, public ProjectFileChooser
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void buttons_data();
    void buttons();
    void cancelledChoiceKeepsTheDialog();
    void checkBoxStoredAtOnce();
    void helpFromTheDialog();
    void helpNavigation();
    void missingHelp();

private:
    // Records each choice the dialog asks for and answers from m_answers.
    QString ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption) override;

    // One record per ChooseProjectFile call, keeping the arguments the dialog passed so a test can
    // compare them afterwards.
    struct Call
    {
        QString subfolder;
        QString caption;
    };
    QList<Call> m_calls;
    // Queued return values, consumed front first. Once the queue is empty every further call
    // returns an empty string, which the dialog treats as a cancelled choice.
    QStringList m_answers;
    // Serves as both the program folder and the working folder for the whole run, and holds
    // doc/index.htm and doc/page.htm for the help tests.
    QTemporaryDir m_dir;
};

// Organisation and application names give every bare QSettings() in these tests the same scope.
// Test mode keeps the standard paths apart from the user's own.
void TestStartupDialogs::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelStartupTest"));
    QVERIFY(m_dir.isValid());
    // The help window looks for its doc folder under g_programFolder; missingHelp shows that
    // pointing it elsewhere leaves the browser empty. The trailing slash is kept here and wherever
    // it is reassigned.
    g_programFolder = m_dir.path() + QLatin1Char('/');
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("doc")));
    WriteFile(m_dir.filePath(QStringLiteral("doc/index.htm")),
              "<html><head><title>Содержание</title></head><body><h1>Index</h1><p><a href=\"page.htm\">Next page</a></p>"
              "</body></html>");
    WriteFile(m_dir.filePath(QStringLiteral("doc/page.htm")), "<html><body><h1>Second page</h1></body></html>");
    // The help tests record the working folder before opening help and compare it afterwards, so
    // it must be a known folder from the start.
    QDir::setCurrent(m_dir.path());
}

// Clearing the settings matters for more than tidiness: layout relies on the key being absent to
// mean "shown", and helpNavigation relies on no stored geometry to get the default size.
void TestStartupDialogs::init()
{
    QSettings().clear();
    m_calls.clear();
    m_answers.clear();
}

// The check sits in a lambda because QVERIFY returns from the enclosing function, and a bare
// return does not compile in a function returning QString. A failure is still recorded, and the
// call is then logged as usual.
QString TestStartupDialogs::ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption)
{
    [&]() { QVERIFY(qobject_cast<StartupDialog*>(parent)); }();
    m_calls.append({ subfolder, caption });
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

// Deletes any help window a test left open, so that FindHelp in the next test can only find that
// test's own window.
void TestStartupDialogs::cleanup()
{
    while (HelpWidget* help = FindHelp())
        delete help;
}

void TestStartupDialogs::layout()
{
    StartupDialog dialog(nullptr, this);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose action"));
    QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    QVERIFY(grid);
    struct Cell
    {
        const char* name;
        const char* text;
        int row, column;
    };
    // Each entry gives a button's object name, its text and its cell in the grid, for instance the
    // help button at row 1, column 1.
    for (const Cell& c : {Cell{"createProjectButton", "Create project", 0, 0}, Cell{"openProjectButton", "Open project", 0, 1},
                          Cell{"openExampleButton", "Open example", 1, 0}, Cell{"helpButton", "Help", 1, 1}}) {
        QToolButton* button = ToolButton(&dialog, c.name);
        QVERIFY2(button, c.name);
        QCOMPARE(button->text(), QLatin1String(c.text));
        QCOMPARE(button->iconSize(), QSize(150, 150));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!button->icon().isNull());
        QCOMPARE(grid->itemAtPosition(c.row, c.column)->widget(), button);
    }
    // The same check box is found at row 2 in both column 0 and column 1, so it spans the two
    // columns under the buttons.
    QCOMPARE(grid->itemAtPosition(2, 0)->widget(), Child<QCheckBox>(&dialog, "m_pShowAtNextTime"));
    QCOMPARE(grid->itemAtPosition(2, 1)->widget(), Child<QCheckBox>(&dialog, "m_pShowAtNextTime"));
    QCOMPARE(Child<QCheckBox>(&dialog, "m_pShowAtNextTime")->text(), QStringLiteral("Show at next startup"));
    QVERIFY(Child<QCheckBox>(&dialog, "m_pShowAtNextTime")->isChecked());
    // The dialog is expected to be centred on the primary screen as a 360 by 360 block. For
    // example, a 1920x1080 screen has its geometry centre at (959, 539), which gives a position of
    // (779, 359).
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QCOMPARE(dialog.pos(), centre - QPoint(180, 180));
    // Missing key: shown.
    QVERIFY(StartupDialog::IsShownAtStartup());
}

// An empty button name means the row presses Escape. An empty subfolder means the chooser must not
// be called at all. The "open project" row expects an empty caption.
void TestStartupDialogs::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::newRow("create") << "createProjectButton" << "" << "" << "" << int(QDialog::Accepted);
    QTest::newRow("open project") << "openProjectButton" << "/p/Мои проекты/a.tvp" << "Мои проекты" << ""
                                  << int(QDialog::Accepted);
    QTest::newRow("open example") << "openExampleButton" << "/p/Examples/demo.tvp" << "Examples" << "Open example"
                                  << int(QDialog::Accepted);
    QTest::newRow("escape") << "" << "" << "" << "" << int(QDialog::Rejected);
}

void TestStartupDialogs::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, subfolder);
    QFETCH(QString, caption);
    QFETCH(int, result);
    // An answer is queued even for the create and escape rows; it is empty there, so GetFileName
    // is expected to be empty as well.
    m_answers << answer;
    StartupDialog dialog(nullptr, this);
    // Steps run in order, each one receiving the modal widget that is active at that moment, which
    // here is the dialog shown by exec.
    ModalAnswers steps({[button](QWidget* d) {
        if (button.isEmpty())
            QTest::keyClick(d, Qt::Key_Escape);
        else
            QTest::mouseClick(ToolButton(d, button.toLatin1().constData()), Qt::LeftButton);
    }});
    QCOMPARE(dialog.exec(), result);
    QVERIFY(!steps.TimedOut());
    QCOMPARE(dialog.GetFileName(), answer);
    if (subfolder.isEmpty()) {
        QVERIFY(m_calls.isEmpty());
    } else {
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.first().subfolder, subfolder);
        QCOMPARE(m_calls.first().caption, caption);
    }
    // Accepting stores the tick, still set.
    if (result == QDialog::Accepted)
        QCOMPARE(QSettings().value(QLatin1String(tvp::keys::ShowStartupDialog)).toString(), QStringLiteral("true"));
}

// Two empty answers stand for two cancelled choices, one from each open button. The third answer
// is the path that finally accepts the dialog.
void TestStartupDialogs::cancelledChoiceKeepsTheDialog()
{
    // The first choice is cancelled; the dialog stays, and a later choice still works.
    m_answers << QString() << QString() << QStringLiteral("/p/Examples/demo.tvp");
    StartupDialog dialog(nullptr, this);
    bool stillOpen = false;
    ModalAnswers steps({[&](QWidget* d) {
        QTest::mouseClick(ToolButton(d, "openProjectButton"), Qt::LeftButton);
        QTest::mouseClick(ToolButton(d, "openExampleButton"), Qt::LeftButton);
        // Sampled after the two cancelled choices and before the last click, so it shows the
        // dialog survived the cancellations rather than being reopened.
        stillOpen = d->isVisible();
        QTest::mouseClick(ToolButton(d, "openExampleButton"), Qt::LeftButton);
    }});
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(stillOpen);
    QCOMPARE(m_calls.size(), 3);
    QCOMPARE(dialog.GetFileName(), QStringLiteral("/p/Examples/demo.tvp"));
}

void TestStartupDialogs::checkBoxStoredAtOnce()
{
    // Unticked, then the window closed without a button: the choice is stored all the same.
    StartupDialog dialog(nullptr, this);
    ModalAnswers steps({[](QWidget* d) {
        QCheckBox* box = Child<QCheckBox>(d, "m_pShowAtNextTime");
        // On the box itself: the middle of the wide check box lies beyond its text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCOMPARE(QSettings().value(QLatin1String(tvp::keys::ShowStartupDialog)).toBool(), false);
        d->close();
    }});
    // Closing the window without pressing a button ends exec as Rejected.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(dialog.GetFileName().isEmpty());
    QVERIFY(!StartupDialog::IsShownAtStartup());
    StartupDialog next(nullptr, this);
    // The next dialog starts ticked again, as built; ticking it stores true.
    QCheckBox* box = Child<QCheckBox>(&next, "m_pShowAtNextTime");
    QVERIFY(box->isChecked());
    // The box is unticked first because setChecked(true) on a box that is already checked emits no
    // change, so nothing would be stored.
    box->setChecked(false);
    box->setChecked(true);
    QVERIFY(StartupDialog::IsShownAtStartup());
}

void TestStartupDialogs::helpFromTheDialog()
{
    // Seeded geometry: the help window is expected to open at exactly this stored size instead of
    // its default 534x467.
    QSettings().setValue(QStringLiteral("helpWidget/pos"), QPoint(30, 40));
    QSettings().setValue(QStringLiteral("helpWidget/size"), QSize(500, 420));
    const QString before = QDir::currentPath();
    StartupDialog dialog(nullptr, this);
    QPointer<HelpWidget> help;
    QString page;
    bool appModal = false;
    QSize size;
    // Three steps: click Help on the dialog, then act on the help window once it is the modal
    // widget, then click Create on the dialog after the help has closed.
    ModalAnswers steps({[&](QWidget* d) {
                          QTest::mouseClick(ToolButton(d, "helpButton"), Qt::LeftButton);
                          help = FindHelp();
                          // The dialog underneath stays open, below the help: its parent.
                          QVERIFY(d->isVisible());
                          QCOMPARE(help->parentWidget(), d);
                          QVERIFY(help->isWindow());
                      },
                      [&](QWidget* modal) {
                          // The help window now takes the input.
                          QCOMPARE(modal, static_cast<QWidget*>(help.data()));
                          appModal = modal->windowModality() == Qt::ApplicationModal;
                          page = Child<QTextBrowser>(help, "textBrowser")->source().toString();
                          size = help->size();
                          // Closing the help returns input to the dialog, which lets the third
                          // step run.
                          help->close();
                      },
                      [](QWidget* d) { QTest::mouseClick(ToolButton(d, "createProjectButton"), Qt::LeftButton); }});
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!steps.TimedOut());
    QCOMPARE(QDir::currentPath(), before);
    QVERIFY(appModal);
    QCOMPARE(page, QStringLiteral("index.htm"));
    QCOMPARE(size, QSize(500, 420));
    // Closed means deleted.
    QTRY_VERIFY(help.isNull());
    // Its geometry was stored at once under the dialog's name.
    QCOMPARE(QSettings().value(QStringLiteral("helpWidget/maximized")).toBool(), false);
    QCOMPARE(QSettings().value(QStringLiteral("helpWidget/size")).toSize(), QSize(500, 420));
}

void TestStartupDialogs::helpNavigation()
{
    const QString before = QDir::currentPath();
    // init cleared the settings, so there is no stored geometry and the window comes up at its
    // default size of 534x467.
    QPointer<HelpWidget> help = tvp::OpenHelp();
    QCOMPARE(QDir::currentPath(), before);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Помощь"));
    QCOMPARE(help->size(), QSize(534, 467));
    // The box above the page names it, and reads as a line, not a field to type in.
    QLineEdit* title = Child<QLineEdit>(help, "lineEdit");
    QVERIFY(title->isReadOnly());
    QVERIFY(!title->hasFrame());
    QCOMPARE(title->focusPolicy(), Qt::NoFocus);
    QCOMPARE(title->text(), QStringLiteral("Содержание"));
    // Typing into the read-only title must leave its text unchanged.
    QTest::keyClicks(title, QStringLiteral("search"));
    QCOMPARE(title->text(), QStringLiteral("Содержание"));
    QTextBrowser* browser = Child<QTextBrowser>(help, "textBrowser");
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Index")));
    // At first the back and forward buttons are both disabled, because no navigation has happened
    // yet. Later steps show that toolButton steps back, toolButton_2 steps forward and
    // toolButton_3 returns to index.htm.
    QVERIFY(!Child<QToolButton>(help, "toolButton")->isEnabled());
    QVERIFY(!Child<QToolButton>(help, "toolButton_2")->isEnabled());
    QCOMPARE(Child<QToolButton>(help, "toolButton")->minimumSize(), QSize(32, 32));
    QCOMPARE(Child<QToolButton>(help, "toolButton_3")->iconSize(), QSize(24, 24));
    QVERIFY(!Child<QToolButton>(help, "toolButton_3")->icon().isNull());

    // Follow the link with the keyboard, as a user without a mouse would.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->activateWindow();
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QTRY_VERIFY(browser->toPlainText().contains(QStringLiteral("Second page")));
    // A page without a title by its file.
    QCOMPARE(title->text(), QStringLiteral("page.htm"));
    QVERIFY(Child<QToolButton>(help, "toolButton")->isEnabled());
    QVERIFY(!Child<QToolButton>(help, "toolButton_2")->isEnabled());

    // Going back makes forward available and disables back again; stepping forward then returns to
    // page.htm.
    QTest::mouseClick(Child<QToolButton>(help, "toolButton"), Qt::LeftButton);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Index")));
    QCOMPARE(title->text(), QStringLiteral("Содержание"));
    QVERIFY(!Child<QToolButton>(help, "toolButton")->isEnabled());
    QVERIFY(Child<QToolButton>(help, "toolButton_2")->isEnabled());
    QTest::mouseClick(Child<QToolButton>(help, "toolButton_2"), Qt::LeftButton);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Second page")));
    QTest::mouseClick(Child<QToolButton>(help, "toolButton_3"), Qt::LeftButton);
    QCOMPARE(browser->source().toString(), QStringLiteral("index.htm"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Index")));
    help->close();
    QTRY_VERIFY(help.isNull());
}

// Both the program folder and the working folder point at an empty temporary folder. The check is
// that opening help does not move the working folder away from it.
void TestStartupDialogs::missingHelp()
{
    // No "doc" folder: an empty browser, no message, the working folder unchanged.
    QTemporaryDir other;
    g_programFolder = other.path() + QLatin1Char('/');
    const QString before = QDir::currentPath();
    QDir::setCurrent(other.path());
    QPointer<HelpWidget> help = tvp::OpenHelp();
    QCOMPARE(QDir::currentPath(), other.path());
    QVERIFY(Child<QTextBrowser>(help, "textBrowser")->toPlainText().trimmed().isEmpty());
    // A message box would show up as the active modal widget. Here only no modal widget at all, or
    // the help window itself, is accepted.
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == help);
    help->close();
    QTRY_VERIFY(help.isNull());
    // Both globals are restored before `other` is destroyed at the end of scope, so the folder
    // being removed is no longer the working folder, and later tests see the doc files again.
    QDir::setCurrent(before);
    g_programFolder = m_dir.path() + QLatin1Char('/');
}

QTEST_MAIN(TestStartupDialogs)
#include "test_startup_dialogs.moc"
