// The real main window over the demo program folder, in Russian and in English: every file dialog
// that starts in a folder of the program's own starts in the one the demo content made, whatever
// the language of the windows.

#include "demo_main_window.h"
#include "demo_program_folder.h"
#include "demo_project.h"
#include "document_language.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "modal_answers.h"
#include "program_globals.h"
#include "project_options_dialog.h"
#include "startup_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

// One row per language and entry point, all sharing the one window opened in initTestCase; each
// row opens a file dialog, reads where it starts, and closes it without opening or saving
// anything.
class TestProgramLanguage : public QObject
{
    Q_OBJECT

public:
    // QTest calls initMain before the application object is made, so the fixture's window
    // preparation under this name runs before any widget exists.
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelProgramLanguageTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startFolders_data();
    void startFolders();

private:
    fixture::DemoMainWindow m_demo;
};

void TestProgramLanguage::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_demo.PrepareProjectCommands());
    // The open-project dialog starts below the program folder, which is the executable's.
    SetProgramFolderFromExecutable(m_demo.folder.Path(QStringLiteral("Tovel")));
}

void TestProgramLanguage::cleanupTestCase()
{
    // Marked saved before the window closes, so the close finds no pending changes left by the
    // save-as or options rows.
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
    fixture::UseDocumentLanguage(tvp::Language::Russian);
}

void TestProgramLanguage::startFolders_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("entry");
    // The folder of the demo content the dialog starts in.
    QTest::addColumn<QString>("folder");
    const QString own = QString::fromUtf8(DemoUserProjectsFolder);
    // QFileInfo::path drops the file name, so the examples folder is the folder part of the demo
    // project's file name.
    const QString examples = QFileInfo(QString::fromUtf8(DemoProjectFileName)).path();
    for (const tvp::Language language : { tvp::Language::Russian, tvp::Language::English }) {
        // The prefix keeps row names unique, since each entry appears once per language.
        const char* prefix = language == tvp::Language::Russian ? "ru: " : "en: ";
        const auto row = [&](const char* entry, const QString& folder) {
            QTest::newRow((QByteArray(prefix) + entry).constData()) << int(language) << QString::fromLatin1(entry)
                                                                    << folder;
        };
        row("File Open", own);
        row("File Save as", own);
        row("screenshot", own);
        row("start-up: open project", own);
        // The only entry expected to start in the examples folder instead of the user's own
        // folder.
        row("start-up: open example", examples);
        row("project options: paste from another project", own);
    }
}

// The example open, so that every save also proposes the user's own folder.
void TestProgramLanguage::startFolders()
{
    QFETCH(int, language);
    QFETCH(QString, entry);
    QFETCH(QString, folder);
    MainWindow& w = *m_demo.window;
    QVERIFY(w.GetProject()->IsExample());
    QVERIFY(ActivateAndWait(&w));
    fixture::UseDocumentLanguage(tvp::Language(language));
    // The guard puts Russian back even when a failed check returns from the row early.
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });

    ModalAnswers answers;
    QString seen;
    // Records the dialog's folder and the text of its file-name field, joined by '|', then rejects
    // the dialog. The field may be absent, which leaves the part after '|' empty.
    const auto read = [&seen](QFileDialog* dialog) {
        const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen = dialog->directory().absolutePath() + QLatin1Char('|') + (name ? name->text() : QString());
        dialog->reject();
    };
    // A failed QVERIFY2 here records the failure and returns only from this lambda.
    const auto click = [](QWidget* window, const char* button) {
        auto* pressed = window->findChild<QAbstractButton*>(QLatin1String(button));
        QVERIFY2(pressed, button);
        pressed->click();
    };
    // Kept until the row ends, so the start-up dialog still exists while its file dialog is
    // answered.
    std::unique_ptr<StartupDialog> startup;
    if (entry.startsWith(QLatin1String("start-up"))) {
        startup = std::make_unique<StartupDialog>(&w, &w);
        startup->show();
        answers.ThenOn<QFileDialog>(read);
        click(startup.get(), entry.endsWith(QLatin1String("example")) ? "openExampleButton" : "openProjectButton");
    } else if (entry.startsWith(QLatin1String("project options"))) {
        // The answers are queued in order: first the options dialog, whose paste button opens the
        // file dialog that the next answer reads, then the options dialog is rejected.
        answers.ThenOn<ProjectOptionsDialog>([&click](ProjectOptionsDialog* dialog) {
            click(dialog, "pasteFromOtherProjectButton");
            dialog->reject();
        });
        answers.ThenOn<QFileDialog>(read);
        fixture::ActionOf(w, "projectOptionsAction")->trigger();
    } else {
        answers.ThenOn<QFileDialog>(read);
        const char* action = entry == QLatin1String("File Open") ? "openAction"
            : entry == QLatin1String("File Save as")             ? "saveAsAction"
                                                                 : "makeShotAction";
        QAction* command = fixture::ActionOf(w, action);
        QVERIFY2(command, action);
        command->trigger();
    }
    // QTRY_VERIFY keeps the event loop running until every queued answer has run.
    QTRY_VERIFY(answers.Done());
    QVERIFY(!answers.TimedOut());

    // The folder itself, not the program folder with the folder's name typed in as a file name.
    const QString start = QDir(m_demo.folder.Path(folder)).absolutePath();
    QCOMPARE(seen.section(QLatin1Char('|'), 0, 0), start);
    const QString typed = seen.section(QLatin1Char('|'), 1);
    // A typed name passes only when it is empty or names no folder, either under the start folder
    // or under the demo folder.
    QVERIFY2(typed.isEmpty()
                 || (!QFileInfo(QDir(start).filePath(typed)).isDir() && !QFileInfo(m_demo.folder.Path(typed)).isDir()),
        qPrintable(typed));
}

QTEST_MAIN(TestProgramLanguage)
#include "test_program_language.moc"
