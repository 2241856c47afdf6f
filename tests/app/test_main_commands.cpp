#include "assembling_shots_widget.h"
#include "central_widget.h"
#include "ddval_file.h"
#include "dealer_info.h"
#include "dealer_info_dialog.h"
#include "demo_fixture.h"
#include "demo_main_window.h"
#include "demo_project.h"
#include "demo_project_fixture.h"
#include "demo_shops.h"
#include "document_language.h"
#include "gl_view.h"
#include "help_widget.h"
#include "initialization_progress_dialog.h"
#include "log_capture.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "module_instance.h"
#include "modal_answers.h"
#include "network.h"
#include "options_dialog.h"
#include "order_uploader.h"
#include "orders_state.h"
#include "delivery_and_assembling_form.h"
#include "preview_dialog.h"
#include "price_list_dialog.h"
#include "print_buttons.h"
#include "print_jobs.h"
#include "print_preview_window.h"
#include "print_server.h"
#include "program_document.h"
#include "program_globals.h"
#include "project_file.h"
#include "protected_password.h"
#include "renderer.h"
#include "scoped_gl_context.h"
#include "send_order_dialog.h"
#include "services_state.h"
#include "scene_manager.h"
#include "settings_keys.h"
#include "status_notice_widget.h"
#include "specification_document.h"
#include "specification_window.h"
#include "tips_downloader.h"
#include "update_check.h"
#include "update_check_widget.h"
#include "valdir.h"
#include "where_to_buy_dialog.h"
#include "xbel_tree_widget.h"
#include "outside_tools.h"

#include "ftp_peer.h"
#include "filled_order_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

// The document, export, dealer, help and update commands of the real main window over the demo
// content. The boxes and file dialogs they open are answered as a user would.
namespace {

// The window's thread seen answering a timer of its own: the longest time between two ticks, and
// how many came. A wait on an event loop of its own shows as ticks, one without any as a long gap.
class LoopWatch
{
public:
    LoopWatch()
    {
        m_ticks.setInterval(20);
        QObject::connect(&m_ticks, &QTimer::timeout, [this]() {
            m_longest = std::max(m_longest, m_sinceTick.restart());
            ++m_count;
        });
        m_sinceTick.start();
        m_ticks.start();
    }
    qint64 Longest() const { return m_longest; }
    int Count() const { return m_count; }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
    int m_count = 0;
};

} // namespace

class TestMainCommands : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        fixture::PrepareWindowTest(QStringLiteral("TovelMainCommandsTest"));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void updateCheckCancelled();
    void updateCheckFailures_data();
    void updateCheckFailures();
    void startupCheckNeverHoldsTheWindow();
    void silentKeyringNeverHoldsTheStart();
    void silentKeyringNeverHoldsTheOptions();
    void silentKeyringNeverHoldsAWindow();
    void menuCheckCanBeCancelled();
    void startupCheckTellsAnUnverifiedUpdate();
    void startupFailureStaysInTheStatusBar();
    void userCheckEndsTheStartNotice();
    void statusBarKeepsItsHeight_data();
    void statusBarKeepsItsHeight();
    void silentServerWaitIsShown_data();
    void silentServerWaitIsShown();
    void dealerDialog();
    void savedDealerViewer();
    void accountingExport();
    void screenshotFormats_data();
    void screenshotFormats();
    void objExport();
    void folderAfterHelpAndShops();
    void priceListSuspendsPainting();
    void priceListOpensAtItsTop();
    void oneShotsWindow();
    void priceDump();
    void priceDumpCancelledKeepsTheFile();
    void priceDumpBoxTellsWhatTheFileDoesNot();
    void savesStartAtTheProject_data();
    void savesStartAtTheProject();
    void priceDumpLeavesTheViewAsItWas_data();
    void priceDumpLeavesTheViewAsItWas();
    void documentsShowWithTheirContent_data();
    void documentsShowWithTheirContent();
    void printJobToldAfterItsWindow();

private:
    // answer gets each modal widget that comes, in order, and returns true when it took it; a
    // widget it leaves (a progress window) is offered again until another one comes.
    void AnswerFileDialog(const QString& path) { m_answers->FileName(path); }
    void AnswerBox(QMessageBox::StandardButton button, QString* text = nullptr) { m_answers->Box(button, text); }
    template <class Dialog> void AnswerDialog(std::function<void(Dialog*)> answer)
    {
        m_answers->ThenOn<Dialog>(std::move(answer));
    }
    QByteArray ReadAll(const QString& path) const;
    // The update account as the installation supplies it, its folder "updates".
    void SetUpdateAccount(const QString& host, bool tlsRequired);
    // The notice of a check at start that failed (its server refuses connections).
    void StartupFailureNotice(tvp::StatusLine** notice);
    // The window's transfer limits changed by change until the returned guard ends.
    auto ChangeLimits(const std::function<void(ProgramTransferLimits&)>& change)
    {
        MainWindow* window = m_demo.window.get();
        const ProgramTransferLimits old = window->GetTransferLimits();
        ProgramTransferLimits limits = old;
        change(limits);
        window->SetTransferLimits(limits);
        return qScopeGuard([window, old]() { window->SetTransferLimits(old); });
    }

    fixture::DemoMainWindow m_demo;
    // The boxes and dialogs of one test case, answered in order.
    std::unique_ptr<ModalAnswers> m_answers;
    QByteArray m_dealerBytes;
};

void TestMainCommands::initTestCase()
{
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    m_demo.window->SetProgramDir(m_demo.folder.Path());
    QString error;
    QVERIFY2(WriteDemoShops(m_demo.folder.Path(), &error), qPrintable(error));
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showStartupDialog"), false);
    tvp::SetInstallationSettingsPath(m_demo.folder.Path(QStringLiteral("install.ini")));
    ProgramTransferLimits limits;
    limits.updateCheck.ftp.connectMs = 5000;
    limits.updateCheck.ftp.inactivityMs = 5000;
    m_demo.window->SetTransferLimits(limits);
    m_dealerBytes = ReadAll(m_demo.folder.Path(QStringLiteral("dealer.info")));
    QVERIFY(!m_dealerBytes.isEmpty());
    m_demo.window->resize(1270, 1000);
    m_demo.window->fileNew();
    QVERIFY(m_demo.Root());
}

void TestMainCommands::cleanupTestCase()
{
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
}

void TestMainCommands::init()
{
    QVERIFY(ActivateAndWait(m_demo.window.get()));
    QVERIFY(QDir::setCurrent(m_demo.folder.Path()));
    m_answers = std::make_unique<ModalAnswers>();
}

void TestMainCommands::cleanup()
{
    QVERIFY2(!m_answers->TimedOut(), "a modal window was left waiting");
    QVERIFY2(m_answers->Done(), "a box or dialog that was expected did not come");
    m_answers.reset();
}

QByteArray TestMainCommands::ReadAll(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestMainCommands::SetUpdateAccount(const QString& host, bool tlsRequired)
{
    QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
    installation.setValue(QLatin1String(tvp::keys::UpdatesHost), host);
    installation.setValue(QLatin1String(tvp::keys::UpdatesUserName), QStringLiteral("updates"));
    installation.setValue(QLatin1String(tvp::keys::UpdatesPassword), QStringLiteral("secret"));
    installation.setValue(QLatin1String(tvp::keys::UpdatesStartDir), QStringLiteral("updates"));
    if (tlsRequired)
        installation.remove(QLatin1String(tvp::keys::UpdatesTlsRequired));
    else
        installation.setValue(QLatin1String(tvp::keys::UpdatesTlsRequired), false);
    installation.sync();
}

void TestMainCommands::StartupFailureNotice(tvp::StatusLine** notice)
{
    MainWindow& w = *m_demo.window;
    SetUpdateAccount(QStringLiteral("127.0.0.1:%1").arg(ClosedPort()), false);
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
    const auto restore = qScopeGuard([]() { QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false); });
    QPointer<UpdateCheck> check = tvp::StartBackgroundUpdateCheck(&w);
    QVERIFY(check);
    QTRY_VERIFY_WITH_TIMEOUT(!check, 20000);
    *notice = tvp::FindStatusNotice(w.statusBar());
}

void TestMainCommands::updateCheckCancelled()
{
    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkChanged();
    // No to the save question runs the check, whose result box comes before the command returns.
    AnswerBox(QMessageBox::No);
    AnswerBox(QMessageBox::Ok);
    w.callCheckUpdates();
    QCOMPARE(m_answers->Answered(), 2);
    // Cancel: the save question only, no check ran, so no result box came.
    AnswerBox(QMessageBox::Cancel);
    w.callCheckUpdates();
    QCOMPARE(m_answers->Answered(), 3);
    QVERIFY(w.GetProject()->IsModified());
    w.GetProject()->MarkSaved();
    w.UpdateTitle();
}

void TestMainCommands::updateCheckFailures_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("text");
    // %1: the server.
    QTest::newRow("refused") << QString()
                             << QStringLiteral("Сервер %1 отказал в соединении. Проверьте адрес и порт сервера в настройках.");
    QTest::newRow("listing refused") << QStringLiteral("e")
                                     << QStringLiteral("Ошибка обмена с сервером %1. Повторите попытку позже; если ошибка "
                                                       "повторится, сообщите о ней поставщику.");
}

void TestMainCommands::updateCheckFailures()
{
    QFETCH(QString, server);
    QFETCH(QString, text);
    FtpPeer peer;
    QString host = QStringLiteral("127.0.0.1:1");
    const QString root = m_demo.folder.Path(QStringLiteral("ftp"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/updates/linux")));
    if (!server.isEmpty()) {
        QVERIFY(peer.Start({QStringLiteral("--root"), root, QStringLiteral("--perm"), server}, QStringLiteral("secret")));
        host = peer.Host();
    }
    QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
    installation.setValue(QLatin1String(tvp::keys::UpdatesHost), host);
    installation.setValue(QLatin1String(tvp::keys::UpdatesUserName), QStringLiteral("updates"));
    installation.setValue(QLatin1String(tvp::keys::UpdatesPassword), QStringLiteral("secret"));
    installation.setValue(QLatin1String(tvp::keys::UpdatesStartDir), QStringLiteral("updates"));
    // The test peer speaks plain FTP.
    installation.setValue(QLatin1String(tvp::keys::UpdatesTlsRequired), false);
    installation.sync();

    QString shown;
    AnswerBox(QMessageBox::Ok, &shown);
    m_demo.window->callCheckUpdates();
    // The step that failed, then the cause, as every transfer tells it.
    QVERIFY2(shown.endsWith(QLatin1Char(' ') + text.arg(host)), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("up to date")));
}

// A Secret Service that takes its name and never answers (silent_secrets_session.sh runs it): the
// start's password reads, the tips' and the update check's, never hold the window's thread, and
// the silent store counts as unavailable.
void TestMainCommands::silentKeyringNeverHoldsTheStart()
{
    if (qEnvironmentVariableIsEmpty("TVP_TEST_SILENT_SECRETS"))
        QSKIP("runs in a D-Bus session whose Secret Service never answers");
    MainWindow& w = *m_demo.window;
    const QString host = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    {
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        installation.setValue(QLatin1String(tvp::keys::UpdatesHost), host);
        installation.setValue(QLatin1String(tvp::keys::UpdatesUserName), QStringLiteral("updates"));
        installation.remove(QLatin1String(tvp::keys::UpdatesPassword));
        installation.setValue(QLatin1String(tvp::keys::TipsHost), host);
        installation.setValue(QLatin1String(tvp::keys::TipsUserName), QStringLiteral("tips"));
        installation.remove(QLatin1String(tvp::keys::TipsPassword));
    }
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
    const auto restore = qScopeGuard([]() {
        QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false);
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        installation.remove(QLatin1String(tvp::keys::TipsHost));
    });

    // The window's thread is seen answering its timer while the store stays silent.
    const LoopWatch watch;
    tvp::StartTipsDownload(&w);
    QPointer<UpdateCheck> check = tvp::StartBackgroundUpdateCheck(&w);
    QVERIFY(check);
    QVERIFY(w.statusBar()->findChild<QPushButton*>(QStringLiteral("cancelUpdateCheck")));
    QTRY_VERIFY_WITH_TIMEOUT(!check && !w.findChild<TipsDownloader*>(), 30000);
    QVERIFY2(watch.Longest() < 1000, qPrintable(QString::number(watch.Longest())));
    tvp::StatusLine* notice = tvp::FindStatusNotice(w.statusBar());
    QVERIFY(notice);
    // Told first, within what the bar shows of the line: the store did not answer, which says nothing
    // of a password being set.
    QVERIFY2(notice->FullText().startsWith(QStringLiteral("Обновления не проверены: хранилище паролей не ответило.")),
             qPrintable(notice->FullText()));
    QVERIFY(!notice->FullText().contains(QStringLiteral("не задан")));
    tvp::Child<QToolButton>(w.statusBar(), "closeStatusNotice")->click();
}

// The same silent store under the options dialog, as the first start shows it and as the menu
// «Настройки» opens it: the dialog comes at once, each account's editor says its password is being
// read and then that the store is unavailable, and OK never writes over the stored password.
void TestMainCommands::silentKeyringNeverHoldsTheOptions()
{
    if (qEnvironmentVariableIsEmpty("TVP_TEST_SILENT_SECRETS"))
        QSKIP("runs in a D-Bus session whose Secret Service never answers");
    MainWindow& w = *m_demo.window;
    {
        // No password in the installation's file stands in for the store's.
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        installation.remove(QLatin1String(tvp::keys::UpdatesPassword));
        installation.remove(QLatin1String(tvp::keys::OrdersPassword));
    }
    QFile calls(qEnvironmentVariable("TVP_TEST_SILENT_SECRETS_CALLS"));
    QVERIFY2(calls.open(QIODevice::ReadOnly), qPrintable(calls.fileName()));
    calls.readAll();

    // The account's editor, opened by its button: the note under its password field while the
    // store is asked and after its silence. What the user typed meanwhile stays; the field emptied
    // again, OK.
    const auto editAccount = [](const char* button) {
        return [button](QWidget* options) {
            QVERIFY(static_cast<OptionsDialog*>(options)->IsReadingPasswords());
            QTest::mouseClick(tvp::Child<QPushButton>(options, button), Qt::LeftButton);
        };
    };
    const auto waitInEditor = [](QStringList* notes) {
        return [notes](QDialog* editor) {
            auto* password = tvp::Child<QLineEdit>(editor, "passwordEdit");
            auto* note = tvp::Child<QLabel>(editor, "passwordNote");
            QVERIFY(note->isVisible());
            *notes << note->text();
            QCOMPARE(password->text(), QString());
            QTest::keyClicks(password, QStringLiteral("x"));
            QTRY_VERIFY_WITH_TIMEOUT(!note->text().contains(QStringLiteral("читается")), 15000);
            QVERIFY(note->isVisible());
            *notes << note->text();
            // The editor grew for the longer note: none of its lines is cut.
            QTRY_VERIFY2(note->height() >= note->heightForWidth(note->width()),
                         qPrintable(QStringLiteral("%1 px high, needs %2").arg(note->height()).arg(note->heightForWidth(note->width()))));
            QCOMPARE(password->text(), QStringLiteral("x"));
            QTest::keyClick(password, Qt::Key_Backspace);
            QTest::mouseClick(tvp::Child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        };
    };
    const auto clickOk = [](QWidget* options) {
        QVERIFY(!static_cast<OptionsDialog*>(options)->IsReadingPasswords());
        QTest::mouseClick(tvp::Child<QDialogButtonBox>(options, "buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    };
    const QStringList expected = {
        QStringLiteral("Пароль ещё читается из хранилища паролей."),
        QStringLiteral("Хранилище паролей не ответило: пароль не прочитан. Сохранённый пароль останется прежним, если "
                       "не ввести новый.")};

    LogCapture log;
    LoopWatch watch;
    {
        // As the first start builds it, before the main window: built without a wait of any kind
        // (no tick of the loop runs inside), shown while the store is still silent.
        QStringList notes;
        const int ticks = watch.Count();
        auto first = std::make_unique<OptionsDialog>(nullptr, true);
        QCOMPARE(watch.Count(), ticks);
        AnswerDialog<OptionsDialog>(editAccount("updatesServerButton"));
        AnswerDialog<QDialog>(waitInEditor(&notes));
        AnswerDialog<OptionsDialog>(clickOk);
        QCOMPARE(first->exec(), int(QDialog::Accepted));
        QCOMPARE(notes, expected);
    }
    {
        QStringList notes;
        AnswerDialog<OptionsDialog>([&](OptionsDialog* options) {
            QVERIFY(!options->IsInitialMode());
            editAccount("ordersServerButton")(options);
        });
        AnswerDialog<QDialog>(waitInEditor(&notes));
        AnswerDialog<OptionsDialog>(clickOk);
        QVERIFY(fixture::ChooseFromMenu(w, "optionsAction"));
        QTRY_VERIFY(m_answers->Done());
        QCOMPARE(notes, expected);
    }
    QVERIFY2(watch.Longest() < 1000, qPrintable(QString::number(watch.Longest())));
    // The store was only searched, by the reads that ask nothing: no write, no removal, no read of
    // its own client went to it.
    const QStringList asked = QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(asked.size(), 4);
    QCOMPARE(asked.filter(QStringLiteral("org.freedesktop.Secret.Service.SearchItems")).size(), 4);
    QVERIFY2(!log.Has(QStringLiteral("не сохранена")) && !log.Has(QStringLiteral("не удалена")),
             qPrintable(log.Lines().join(QLatin1Char('\n'))));
    QVERIFY(!QSettings().contains(QLatin1String(tvp::keys::UpdatesPassword)));
    QVERIFY(!QSettings().contains(QLatin1String(tvp::keys::OrdersPassword)));
}

// Every read and write of a password against the silent store runs beside the window: the button
// the user pressed comes back at once, the window says it waits, and after the store's time it is
// told that the store did not answer, keeping what the user typed.
void TestMainCommands::silentKeyringNeverHoldsAWindow()
{
    if (qEnvironmentVariableIsEmpty("TVP_TEST_SILENT_SECRETS"))
        QSKIP("runs in a D-Bus session whose Secret Service never answers");
    MainWindow& w = *m_demo.window;
    const QString host = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    SetUpdateAccount(host, false);
    {
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        installation.remove(QLatin1String(tvp::keys::UpdatesPassword));
        installation.remove(QLatin1String(tvp::keys::OrdersPassword));
    }
    QSettings().setValue(QLatin1String(tvp::keys::OrdersHost), host);
    QSettings().setValue(QLatin1String(tvp::keys::OrdersUserName), QStringLiteral("orders"));
    const auto restore = qScopeGuard([]() {
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        installation.remove(QLatin1String(tvp::keys::UpdatesHost));
        QSettings().remove(QLatin1String(tvp::keys::OrdersHost));
        QSettings().remove(QLatin1String(tvp::keys::TipsPasswordRefused));
        tvp::ClearSessionPasswords();
    });
    {
        // The catalogue as the options show it: OK asks for no restart.
        OptionsDialog shown(&w, false);
        QSettings().setValue(QLatin1String(tvp::keys::CurrentBaseName), tvp::Child<QComboBox>(&shown, "baseBox")->currentText());
    }
    const QString silence = QStringLiteral("хранилище паролей не ответило");
    // How long the longest press took to come back.
    qint64 longestPress = 0;
    const auto press = [&longestPress](QAbstractButton* button) {
        QElapsedTimer pressed;
        pressed.start();
        QTest::mouseClick(button, Qt::LeftButton);
        longestPress = std::max(longestPress, pressed.elapsed());
    };
    LoopWatch watch;
    LogCapture log;

    // A new password in the options, OK: the dialog waits for the store with its buttons off and a
    // note, then tells that the password was not stored; it is used in this run.
    QString writing;
    QString told;
    AnswerDialog<OptionsDialog>([](OptionsDialog* options) {
        QTest::mouseClick(tvp::Child<QPushButton>(options, "updatesServerButton"), Qt::LeftButton);
    });
    AnswerDialog<QDialog>([](QDialog* editor) {
        QTest::keyClicks(tvp::Child<QLineEdit>(editor, "passwordEdit"), QStringLiteral("new secret"));
        QTest::mouseClick(tvp::Child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    AnswerDialog<OptionsDialog>([&](OptionsDialog* options) {
        QAbstractButton* ok = tvp::Child<QDialogButtonBox>(options, "buttonBox")->button(QDialogButtonBox::Ok);
        press(ok);
        QVERIFY(options->IsWritingPasswords());
        QVERIFY(!ok->isEnabled());
        auto* note = tvp::Child<QLabel>(options, "passwordWritingNote");
        QVERIFY(note->isVisible());
        writing = note->text();
        // Closing it meanwhile is not taken.
        QTest::keyClick(options, Qt::Key_Escape);
        QVERIFY(options->isVisible());
    });
    AnswerBox(QMessageBox::Ok, &told);
    QVERIFY(fixture::ChooseFromMenu(w, "optionsAction"));
    QTRY_VERIFY(m_answers->Done());
    QCOMPARE(writing, QStringLiteral("Пароль сохраняется в хранилище паролей..."));
    QVERIFY2(told.startsWith(QStringLiteral("Пароль сервера обновлений не сохранён: ") + silence), qPrintable(told));
    QVERIFY(tvp::HasSessionPassword(tvp::keys::UpdatesPassword));
    QVERIFY2(log.Has(QStringLiteral("не сохранена (") + silence), qPrintable(log.Lines().join(QLatin1Char('\n'))));

    // Send pressed in the order's window while its password is read: it waits, says so, and asks
    // for the password once the store stayed silent; the end tells why nothing was sent.
    QString reading;
    QString asked;
    QString ended;
    AnswerDialog<SendOrderDialog>([&](SendOrderDialog* dialog) {
        order_fixture::FillRequired(*dialog->GetForm());
        auto* send = tvp::Child<QPushButton>(dialog, "sendOrderButton");
        press(send);
        QVERIFY(dialog->IsReadingPassword());
        QVERIFY(!send->isEnabled());
        reading = tvp::Child<QLabel>(dialog, "transferProgressLabel")->text();
    });
    AnswerDialog<QInputDialog>([&asked](QInputDialog* prompt) {
        asked = prompt->labelText();
        prompt->reject();
    });
    AnswerDialog<SendOrderDialog>([&ended](SendOrderDialog* dialog) {
        ended = tvp::Child<QLabel>(dialog, "transferProgressLabel")->text();
        QVERIFY(tvp::Child<QPushButton>(dialog, "sendOrderButton")->isEnabled());
        dialog->reject();
    });
    w.sendOrder();
    QTRY_VERIFY(m_answers->Done());
    w.GetProject()->MarkSaved();
    QVERIFY2(reading.startsWith(QStringLiteral("Пароль сервера заказов читается из хранилища паролей")), qPrintable(reading));
    QVERIFY2(asked.startsWith(QStringLiteral("Хранилище паролей не ответило.")), qPrintable(asked));
    QVERIFY2(ended.contains(silence), qPrintable(ended));

    // The check the user starts from the menu: asked for the password the same way (the one typed in
    // the options would stand in for it).
    tvp::ClearSessionPasswords();
    QString checkAsked;
    QString checkTold;
    AnswerDialog<QInputDialog>([&checkAsked](QInputDialog* prompt) {
        checkAsked = prompt->labelText();
        prompt->reject();
    });
    AnswerBox(QMessageBox::Ok, &checkTold);
    QVERIFY(fixture::ChooseFromMenu(w, "checkUpdatesAction"));
    QTRY_VERIFY(m_answers->Done());
    QVERIFY2(checkAsked.startsWith(QStringLiteral("Хранилище паролей не ответило.")), qPrintable(checkAsked));
    QVERIFY2(checkTold.contains(QStringLiteral("Хранилище паролей не ответило")), qPrintable(checkTold));

    // A server's answers to a login: the refusal is marked at once, a typed password it took is
    // kept for the run; the store's part of either ends beside.
    QElapsedTimer answered;
    answered.start();
    tvp::SetPasswordRejected(tvp::keys::TipsPassword, QStringLiteral("refused"));
    QCOMPARE(tvp::PasswordRejection(tvp::keys::TipsPassword), QStringLiteral("refused"));
    tvp::SetTypedPassword(tvp::keys::OrdersPassword, QStringLiteral("typed"), true);
    tvp::SetPasswordAccepted(tvp::keys::OrdersPassword, QStringLiteral("typed"));
    QVERIFY2(answered.elapsed() < 500, qPrintable(QString::number(answered.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(!tvp::PasswordStoreAtWork(), 15000);
    QVERIFY(tvp::HasSessionPassword(tvp::keys::OrdersPassword));
    QVERIFY2(log.Has(QStringLiteral("не удалена (") + silence), qPrintable(log.Lines().join(QLatin1Char('\n'))));

    QVERIFY2(longestPress < 500, qPrintable(QString::number(longestPress)));
    // Between the presses no wait on the store either (its time is 5 s); building a window may
    // take a moment on a loaded machine.
    QVERIFY2(watch.Longest() < 2000, qPrintable(QString::number(watch.Longest())));
}

void TestMainCommands::startupCheckNeverHoldsTheWindow()
{
    // An update server that goes silent after "234": the start-up check runs beside the window,
    // shows itself with a Cancel button in the status bar, and ends at once when cancelled.
    const QString peerLog = m_demo.folder.Path(QStringLiteral("silent.log"));
    FtpPeer peer;
    QVERIFY(peer.Start({QStringLiteral("--mode"), QStringLiteral("tls-silent"), QStringLiteral("--log"), peerLog}));
    SetUpdateAccount(peer.Host(), true);
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
    const auto restore = ChangeLimits([](ProgramTransferLimits& limits) { limits.updateCheck.ftp.inactivityMs = 60000; });

    MainWindow& w = *m_demo.window;
    QElapsedTimer starting;
    starting.start();
    QPointer<UpdateCheck> first = tvp::StartBackgroundUpdateCheck(&w);
    QVERIFY(first);
    QVERIFY2(starting.elapsed() < 3000, qPrintable(QString::number(starting.elapsed())));
    auto* cancel = w.statusBar()->findChild<QPushButton*>(QStringLiteral("cancelUpdateCheck"));
    QVERIFY(cancel);
    QTRY_VERIFY2(cancel->isVisible(), qPrintable(QStringLiteral("status bar %1, window %2").arg(w.statusBar()->isVisible()).arg(w.isVisible())));
    // The check gets as far as the server's silence while the window goes on.
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(peerLog).contains("stalled at TLS"), 10000);
    QVERIFY(!first->IsDone());

    // A second check ends the first: one at a time.
    QPointer<UpdateCheck> second = tvp::StartBackgroundUpdateCheck(&w);
    QVERIFY(second);
    QTRY_VERIFY(!first);
    QTRY_COMPARE(int(w.statusBar()->findChildren<QPushButton*>(QStringLiteral("cancelUpdateCheck")).size()), 1);

    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(peerLog).count("stalled at TLS"), 2, 10000);
    cancel = w.statusBar()->findChild<QPushButton*>(QStringLiteral("cancelUpdateCheck"));
    QElapsedTimer cancelling;
    cancelling.start();
    cancel->click();
    QCOMPARE(second->GetOutcome(), UpdateCheck::Outcome::Cancelled);
    QVERIFY2(cancelling.elapsed() < 3000, qPrintable(QString::number(cancelling.elapsed())));
    // Gone from the status bar, and nothing told: the user cancelled it.
    QTRY_VERIFY(!second);
    QTRY_VERIFY(!w.statusBar()->findChild<QPushButton*>(QStringLiteral("cancelUpdateCheck")));
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false);
}

void TestMainCommands::menuCheckCanBeCancelled()
{
    // The check from the menu, stuck at a server silent after "234": its window's Cancel ends it
    // at once, and nothing is told, as the user ended it.
    const QString peerLog = m_demo.folder.Path(QStringLiteral("menu-silent.log"));
    FtpPeer peer;
    QVERIFY(peer.Start({QStringLiteral("--mode"), QStringLiteral("tls-silent"), QStringLiteral("--log"), peerLog}));
    SetUpdateAccount(peer.Host(), true);
    const auto restore = ChangeLimits([](ProgramTransferLimits& limits) { limits.updateCheck.ftp.inactivityMs = 60000; });
    QElapsedTimer checking;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, this, [&]() {
        if (!ReadAll(peerLog).contains("stalled at TLS"))
            return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* splash = qobject_cast<InitializationProgressDialog*>(top);
            auto* button = splash && splash->isVisible() ? splash->findChild<QPushButton*>() : nullptr;
            if (button && button->isVisible()) {
                checking.start();
                button->click();
                cancel.stop();
            }
        }
    });
    cancel.start(50);
    m_demo.window->callCheckUpdates();
    QVERIFY(checking.isValid());
    QVERIFY2(checking.elapsed() < 3000, qPrintable(QString::number(checking.elapsed())));
    QCOMPARE(m_answers->Answered(), 0);
}

void TestMainCommands::startupCheckTellsAnUnverifiedUpdate()
{
    // An update listed without its signature is never offered: the failure is told in the status
    // bar, with the cause and what to do; nothing of it is fetched.
    const QString root = m_demo.folder.Path(QStringLiteral("unsigned"));
    const QString installer = QStringLiteral("TovelUpdate_c_3.0.0.%1_to_3.0.0.99.run").arg(g_contentVersion.toInt());
    QVERIFY(QDir().mkpath(root + QStringLiteral("/updates")));
    {
        QFile file(root + QStringLiteral("/updates/") + installer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    FtpPeer peer;
    QVERIFY(peer.Start({QStringLiteral("--root"), root}, QStringLiteral("secret")));
    SetUpdateAccount(peer.Host(), false);
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
    const auto restore = qScopeGuard([]() { QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false); });

    MainWindow& w = *m_demo.window;
    QPointer<UpdateCheck> check = tvp::StartBackgroundUpdateCheck(&w);
    QVERIFY(check);
    QTRY_VERIFY_WITH_TIMEOUT(!check, 20000);
    QCOMPARE(m_answers->Answered(), 0);
    tvp::StatusLine* notice = tvp::FindStatusNotice(w.statusBar());
    QVERIFY(notice);
    const QString told = notice->FullText();
    QVERIFY2(told.contains(installer + QStringLiteral(".sig")) && told.contains(QStringLiteral("Сообщите")), qPrintable(told));
    QVERIFY(!QFile::exists(QStringLiteral("updates/") + installer));
    tvp::Child<QToolButton>(w.statusBar(), "closeStatusNotice")->click();
    QTRY_VERIFY(!tvp::FindStatusNotice(w.statusBar()));
}

void TestMainCommands::startupFailureStaysInTheStatusBar()
{
    // A check at start that fails tells it in the status bar at 1024 px: the whole text, advice
    // and all, stays within reach (its tooltip, and a click shows it whole), menu hover tips do not
    // wipe it, and the bar's own messages keep their room beside it.
    MainWindow& w = *m_demo.window;
    const QSize size = w.size();
    const auto back = qScopeGuard([&w, size]() { w.resize(size); });
    w.resize(1024, 740);
    QTRY_COMPARE(w.width(), 1024);
    tvp::StatusLine* notice = nullptr;
    StartupFailureNotice(&notice);
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    const QString whole = notice->FullText();
    QVERIFY2(whole.contains(QStringLiteral("Проверьте адрес и порт")), qPrintable(whole));
    // Shown cut to its room (on one line or two), whole in the tooltip.
    const QStringList lines = notice->text().split(QLatin1Char('\n'));
    QVERIFY(lines.size() <= 2);
    for (const QString& line : lines)
        QVERIFY2(notice->fontMetrics().horizontalAdvance(line) <= notice->contentsRect().width(), qPrintable(line));
    QTextDocument tip;
    tip.setHtml(notice->toolTip());
    QCOMPARE(tip.toPlainText().simplified(), whole.simplified());
    // With no message of the bar's own, the bar's width: on a small screen as much as it can. An
    // earlier case may have left a message there; the notice is measured again once it goes.
    w.statusBar()->clearMessage();
    QTRY_VERIFY2(notice->parentWidget()->width() > w.statusBar()->width() * 3 / 4,
             qPrintable(QString::number(notice->parentWidget()->width())));
    // At most half the bar beside a message: the message fits beside it.
    w.statusBar()->showMessage(QStringLiteral("Готово"));
    QTRY_VERIFY2(notice->parentWidget()->width() <= w.statusBar()->width() / 2 + 60,
                 qPrintable(QString::number(notice->parentWidget()->width())));
    const int messageRoom = notice->parentWidget()->x() - 12;
    QVERIFY2(w.statusBar()->fontMetrics().horizontalAdvance(QStringLiteral("Готово")) < messageRoom,
             qPrintable(QString::number(messageRoom)));
    // A longer message takes the room it needs first: the notice gives way, down to its least.
    const QString mounted = QStringLiteral("Элемент «Полка съёмная» установлен в модуль «Шкаф платяной» на высоте 86 см");
    w.statusBar()->showMessage(mounted);
    QTRY_VERIFY2(w.statusBar()->fontMetrics().horizontalAdvance(mounted) < notice->parentWidget()->x() - 12,
                 qPrintable(QString::number(notice->parentWidget()->x())));
    QVERIFY(notice->parentWidget()->isVisible());
    w.statusBar()->showMessage(QStringLiteral("Готово"));
    // A menu entry's tip while hovered is the bar's message: the notice stays as it is.
    QStatusTipEvent hover(QStringLiteral("Открыть проект из файла"));
    QApplication::sendEvent(&w, &hover);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Открыть проект из файла"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->FullText(), whole);
    QStatusTipEvent left{QString()};
    QApplication::sendEvent(&w, &left);
    QVERIFY(notice->isVisible());
    // A click shows the whole text.
    QString shown;
    AnswerBox(QMessageBox::Ok, &shown);
    QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(10, notice->height() / 2));
    QTRY_COMPARE(m_answers->Answered(), 1);
    QCOMPARE(shown, whole);
    tvp::Child<QToolButton>(w.statusBar(), "closeStatusNotice")->click();
    QTRY_VERIFY(!tvp::FindStatusNotice(w.statusBar()));
}

void TestMainCommands::userCheckEndsTheStartNotice()
{
    // The start's failure says the updates were not checked; once the user checked from the menu,
    // whatever its end, the notice no longer stands. A check the user cancelled in the save
    // question leaves it.
    MainWindow& w = *m_demo.window;
    tvp::StatusLine* notice = nullptr;
    StartupFailureNotice(&notice);
    QVERIFY(notice);

    QAction* menuEntry = w.findChild<QAction*>(QStringLiteral("checkUpdatesAction"));
    QVERIFY(menuEntry);
    w.GetProject()->MarkChanged();
    AnswerBox(QMessageBox::Cancel);
    menuEntry->trigger();
    QVERIFY(tvp::FindStatusNotice(w.statusBar()));
    w.GetProject()->MarkSaved();
    w.UpdateTitle();

    const QString root = m_demo.folder.Path(QStringLiteral("upToDate"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/updates")));
    FtpPeer peer;
    QVERIFY(peer.Start({QStringLiteral("--root"), root}, QStringLiteral("secret")));
    SetUpdateAccount(peer.Host(), false);
    QString shown;
    AnswerBox(QMessageBox::Ok, &shown);
    menuEntry->trigger();
    // The test server takes the login in clear: the box notes it after the check's own words.
    QCOMPARE(shown, UpdateCheck::OutcomeText(UpdateCheck::Outcome::UpToDate, QString()) + QLatin1Char(' ')
                        + FtpClient::ClearLoginText(peer.Host()));
    QTRY_VERIFY(!tvp::FindStatusNotice(w.statusBar()));
}

void TestMainCommands::statusBarKeepsItsHeight_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("ru") << int(tvp::Language::Russian);
    QTest::newRow("en") << int(tvp::Language::English);
}

void TestMainCommands::statusBarKeepsItsHeight()
{
    // The notice of a failed check and a running check with its Cancel button come and go in the
    // status bar: the bar keeps one height, so the view and the docks above it never jump, and
    // what the bar shows sits side by side within it, its message's room clear.
    QFETCH(int, language);
    fixture::UseProgramLanguage(tvp::Language(language));
    const auto russian = qScopeGuard([]() { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    MainWindow& w = *m_demo.window;
    QStatusBar* bar = w.statusBar();
    QWidget* central = w.centralWidget();
    const int barHeight = bar->height();
    const QRect view = central->geometry();
    QStringList seen;
    const auto look = [&](const char* shown) {
        const QString name = QLatin1String(shown);
        // Laid out as the next paint would show it.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        seen << QStringLiteral("%1: bar %2, view %3").arg(name).arg(bar->height()).arg(central->height());
        QVERIFY2(bar->height() == barHeight && central->geometry() == view, qPrintable(seen.join(QLatin1String("; "))));
        bar->showMessage(QStringLiteral("Готово"));
        const QRect message(QPoint(0, 0), QSize(bar->fontMetrics().horizontalAdvance(QStringLiteral("Готово")) + 12, bar->height()));
        QList<QRect> taken{message};
        for (QWidget* box : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!box->isVisible() || box->inherits("QSizeGrip"))
                continue;
            QVERIFY2(bar->rect().contains(box->geometry()), qPrintable(name + QLatin1Char(' ') + box->objectName()));
            for (const QRect& other : std::as_const(taken))
                QVERIFY2(!other.intersects(box->geometry()),
                         qPrintable(QStringLiteral("%1: %2 at %3+%4 meets %5+%6 in a bar %7 wide")
                                        .arg(name, box->objectName())
                                        .arg(box->x())
                                        .arg(box->width())
                                        .arg(other.x())
                                        .arg(other.width())
                                        .arg(bar->width())));
            taken << box->geometry();
            // Its parts whole within it, their texts unclipped.
            for (QWidget* part : box->findChildren<QWidget*>()) {
                QVERIFY2(box->rect().contains(part->geometry()), qPrintable(name + QLatin1Char(' ') + part->objectName()));
                if (auto* button = qobject_cast<QPushButton*>(part)) {
                    QVERIFY2(button->height() >= button->minimumSizeHint().height()
                                 && button->width() >= button->fontMetrics().horizontalAdvance(button->text()),
                             qPrintable(name + QLatin1Char(' ') + button->text()));
                }
            }
        }
    };

    tvp::StatusLine* notice = nullptr;
    StartupFailureNotice(&notice);
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    look("notice");
    if (QTest::currentTestFailed())
        return;

    const QString peerLog = m_demo.folder.Path(QStringLiteral("height-silent.log"));
    FtpPeer peer;
    QVERIFY(peer.Start({QStringLiteral("--mode"), QStringLiteral("tls-silent"), QStringLiteral("--log"), peerLog}));
    SetUpdateAccount(peer.Host(), true);
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
    const auto restore = ChangeLimits([](ProgramTransferLimits& limits) { limits.updateCheck.ftp.inactivityMs = 60000; });
    const auto noAuto = qScopeGuard([]() { QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false); });
    QPointer<UpdateCheck> check = tvp::StartBackgroundUpdateCheck(&w);
    QVERIFY(check);
    auto* cancel = bar->findChild<QPushButton*>(QStringLiteral("cancelUpdateCheck"));
    QVERIFY(cancel);
    QTRY_VERIFY(cancel->isVisible());
    QCOMPARE(cancel->text(), QCoreApplication::translate("StartupUpdateCheck", "Отменить"));
    look("notice and check");
    if (QTest::currentTestFailed())
        return;
    // The server is waited for: the wait's text stays within the line too.
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(peerLog).contains("stalled at TLS"), 10000);
    const auto* checking = tvp::Child<QWidget>(bar, "updateCheckState")->findChild<tvp::StatusLine*>();
    QTRY_VERIFY_WITH_TIMEOUT(checking->FullText().contains(QRegularExpression(QStringLiteral("\\d"))), 20000);
    look("notice and waiting check");
    if (QTest::currentTestFailed())
        return;

    tvp::Child<QToolButton>(bar, "closeStatusNotice")->click();
    QTRY_VERIFY(!tvp::FindStatusNotice(bar));
    QTRY_VERIFY(!notice->isVisible());
    look("check");
    if (QTest::currentTestFailed())
        return;

    cancel->click();
    QTRY_VERIFY(!check);
    QTRY_VERIFY(!bar->findChild<QPushButton*>(QStringLiteral("cancelUpdateCheck")));
    look("nothing");
    if (QTest::currentTestFailed())
        return;
    qInfo("%s", qPrintable(seen.join(QLatin1String("; "))));
}

void TestMainCommands::silentServerWaitIsShown_data()
{
    QTest::addColumn<QString>("task");
    QTest::newRow("order: the progress window and the dialog's status line") << "order";
    QTest::newRow("update check from the menu: its window") << "menu check";
    QTest::newRow("update check at start: the status bar") << "startup check";
}

void TestMainCommands::silentServerWaitIsShown()
{
    // A server that takes the connection and never says a word. Each window of the task says under
    // its status that the server has not answered and how much longer the task waits for it, the
    // two adding up to the task's limit; the line moves on while the server stays silent, and a
    // bar with no progress yet is busy. Cancelled, the line goes.
    QFETCH(QString, task);
    FtpPeer peer;
    QVERIFY(peer.Start({QStringLiteral("--mode"), QStringLiteral("silent")}));
    constexpr int LimitMs = 30000;
    MainWindow& w = *m_demo.window;
    // Nothing to save first.
    w.GetProject()->MarkSaved();

    // A shown text: the status and, once the server has been silent a while, the waiting line.
    struct Shown
    {
        QString status;
        QPointer<QWidget> label;
        QPointer<QProgressBar> bar;
        QStringList waits;
        bool busy = false;
        QString last;
    };
    QMap<QString, Shown> shown;
    const auto plain = [](const QLabel* label) {
        // A line of the status bar shows what fits of its text; the whole of it is what it tells.
        if (auto* line = qobject_cast<const tvp::StatusLine*>(label))
            return line->FullText();
        if (label->textFormat() == Qt::PlainText)
            return label->text();
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    };
    const auto watch = [&](const QString& name, QLabel* label, QProgressBar* bar, const QString& status) {
        Shown& entry = shown[name];
        if (!entry.label) {
            entry.label = label;
            entry.bar = bar;
            entry.status = status;
        }
    };
    // Whatever follows the status is the waiting line.
    const auto look = [&]() {
        for (Shown& entry : shown) {
            auto* label = qobject_cast<QLabel*>(entry.label.data());
            if (!label)
                continue;
            entry.last = plain(label);
            const qsizetype at = entry.last.lastIndexOf(entry.status);
            const QString wait = at < 0 ? QString() : entry.last.mid(at + entry.status.size()).trimmed();
            if (wait.isEmpty())
                continue;
            if (!entry.waits.contains(wait))
                entry.waits << wait;
            if (entry.bar && entry.bar->minimum() == 0 && entry.bar->maximum() == 0)
                entry.busy = true;
        }
    };
    // Enough lines seen, or given up well before the limit, which would end the wait anyway. The
    // clock starts with the first window watched: what comes before it (the order's documents) is
    // not the server's wait.
    QElapsedTimer waiting;
    const auto enough = [&]() {
        if (shown.isEmpty())
            return false;
        if (!waiting.isValid())
            waiting.start();
        if (waiting.hasExpired(LimitMs * 2 / 3))
            return true;
        for (const Shown& entry : std::as_const(shown))
            if (entry.waits.size() < 3)
                return false;
        return true;
    };

    std::function<void()> find;
    std::function<void()> cancel;
    std::function<void()> run;
    if (task == QLatin1String("order")) {
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        installation.setValue(QLatin1String(tvp::keys::OrdersPassword), QStringLiteral("secret"));
        installation.sync();
        QSettings().setValue(QLatin1String(tvp::keys::OrdersHost), peer.Host());
        QSettings().setValue(QLatin1String(tvp::keys::OrdersUserName), QStringLiteral("orders"));
        QSettings().setValue(QLatin1String(tvp::keys::OrdersTlsRequired), false);
        const auto restore = ChangeLimits([](ProgramTransferLimits& limits) { limits.orderUpload.ftp = {LimitMs, LimitMs}; });
        QPointer<SendOrderDialog> dialog;
        AnswerDialog<SendOrderDialog>([&dialog](SendOrderDialog* d) {
            dialog = d;
            order_fixture::FillRequired(*d->GetForm());
            QTest::mouseClick(tvp::Child<QPushButton>(d, "sendOrderButton"), Qt::LeftButton);
        });
        // Cancelling asks first.
        AnswerBox(QMessageBox::Yes);
        find = [&]() {
            if (!dialog || !dialog->GetProgressDialog())
                return;
            SendOrderProgressDialog* progress = dialog->GetProgressDialog();
            const QString status = OrderUploader::StartedText(FtpClient::Command::Connect);
            watch(QStringLiteral("progress window"), progress->findChild<QLabel*>(), progress->findChild<QProgressBar*>(),
                  status);
            watch(QStringLiteral("status line"), tvp::Child<QLabel>(dialog, "transferProgressLabel"),
                  tvp::Child<QProgressBar>(dialog, "transferProgressBar"), status);
        };
        cancel = [&]() {
            QMetaObject::invokeMethod(
                dialog->GetProgressDialog(), [&]() { dialog->GetProgressDialog()->findChild<QPushButton*>()->click(); },
                Qt::QueuedConnection);
        };
        // Over, the dialog is closed.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&]() {
            if (dialog && dialog->GetUploader() && dialog->GetUploader()->GetOutcome() == OrderUploader::Outcome::Aborted) {
                look();
                dialog->reject();
            }
        });
        closer.start(50);
        run = [&]() { w.sendOrder(); };
        QTimer poll;
        bool cancelled = false;
        connect(&poll, &QTimer::timeout, this, [&]() {
            find();
            look();
            if (!cancelled && enough()) {
                cancelled = true;
                cancel();
            }
        });
        poll.start(50);
        run();
        QVERIFY(cancelled);
        QVERIFY(!dialog);
        // The order went into the project.
        w.GetProject()->MarkSaved();
    } else if (task == QLatin1String("menu check")) {
        SetUpdateAccount(peer.Host(), false);
        const auto restore = ChangeLimits([](ProgramTransferLimits& limits) { limits.updateCheck.ftp.connectMs = LimitMs; });
        QTimer poll;
        bool cancelled = false;
        connect(&poll, &QTimer::timeout, this, [&]() {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<InitializationProgressDialog*>(top);
                if (window && window->isVisible())
                    watch(QStringLiteral("update check window"), window->findChild<QLabel*>(),
                          window->findChild<QProgressBar*>(),
                          QCoreApplication::translate("UpdateCheck", "Connecting to %1").arg(peer.Host()));
            }
            look();
            if (!cancelled && enough()) {
                cancelled = true;
                auto* window = qobject_cast<QWidget*>(shown.first().label->parent());
                window->findChild<QPushButton*>()->click();
                look();
            }
        });
        poll.start(50);
        w.callCheckUpdates();
        QVERIFY(cancelled);
    } else {
        SetUpdateAccount(peer.Host(), false);
        QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
        const auto limits = ChangeLimits([](ProgramTransferLimits& limits) { limits.updateCheck.ftp.connectMs = LimitMs; });
        const auto restore = qScopeGuard([]() { QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false); });
        QPointer<UpdateCheck> check = tvp::StartBackgroundUpdateCheck(&w);
        QVERIFY(check);
        QWidget* state = w.statusBar()->findChild<QWidget*>(QStringLiteral("updateCheckState"));
        QVERIFY(state);
        watch(QStringLiteral("status bar"), state->findChild<QLabel*>(), nullptr,
              QCoreApplication::translate("StartupUpdateCheck", "Проверка обновлений..."));
        QTRY_VERIFY_WITH_TIMEOUT((look(), enough()), LimitMs);
        tvp::Child<QPushButton>(state, "cancelUpdateCheck")->click();
        QTRY_VERIFY(!check);
    }

    QVERIFY(!shown.isEmpty());
    for (auto entry = shown.cbegin(); entry != shown.cend(); ++entry) {
        const QString& name = entry.key();
        // Several different lines while nothing came from the server, each with how long it has
        // been silent and how much longer it is waited for: together the limit.
        QVERIFY2(entry->waits.size() >= 3, qPrintable(name + QLatin1String(": ") + entry->waits.join(QLatin1String(" | "))));
        int lastSilent = 0;
        for (const QString& wait : entry->waits) {
            QList<int> numbers;
            for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("\\d+")).globalMatch(wait))
                numbers << match.captured().toInt();
            QVERIFY2(numbers.size() == 2 && numbers[0] + numbers[1] == LimitMs / 1000 && numbers[0] > lastSilent,
                     qPrintable(name + QLatin1String(": ") + wait));
            lastSilent = numbers[0];
        }
        if (entry->bar)
            QVERIFY2(entry->busy, qPrintable(name + QLatin1String(": the bar never showed it was busy")));
        // Cancelled, only the end is told.
        if (entry->label)
            QVERIFY2(!entry->last.contains(entry->waits.last()), qPrintable(name + QLatin1String(": ") + entry->last));
    }
}

void TestMainCommands::dealerDialog()
{
    MainWindow& w = *m_demo.window;
    const QString path = m_demo.folder.Path(QStringLiteral("dealer.info"));

    // Cancel leaves the file as it was.
    AnswerDialog<DealerInfoDialog>([](DealerInfoDialog* d) { d->reject(); });
    w.callDealerInfoDialog();
    QCOMPARE(ReadAll(path), m_dealerBytes);

    // OK without a file makes one: subtype "dealer", root "Dealer", loaded at once.
    QVERIFY(QFile::remove(path));
    LoadDealerInfo();
    QVERIFY(!g_dealerInfo);
    AnswerDialog<DealerInfoDialog>([](DealerInfoDialog* d) { d->accept(); });
    w.callDealerInfoDialog();
    {
        const std::unique_ptr<ValDir> saved(DDValFile::Load(path, QStringLiteral("dealer")));
        QVERIFY(saved);
        QCOMPARE(saved->GetName(), QStringLiteral("Dealer"));
    }
    QVERIFY(g_dealerInfo);

    // A file that does not load is named, and kept as ".bak" when OK replaces it.
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("damaged dealer data");
    broken.close();
    QString warning;
    AnswerBox(QMessageBox::Ok, &warning);
    AnswerDialog<DealerInfoDialog>([](DealerInfoDialog* d) { d->accept(); });
    w.callDealerInfoDialog();
    QVERIFY2(warning.contains(QDir::toNativeSeparators(path)), qPrintable(warning));
    QCOMPARE(ReadAll(path + QStringLiteral(".bak")), QByteArray("damaged dealer data"));
    QVERIFY(std::unique_ptr<ValDir>(DDValFile::Load(path, QStringLiteral("dealer"))));

    // The demo's data back for the other commands.
    QFile restore(path);
    QVERIFY(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
    restore.write(m_dealerBytes);
    restore.close();
    LoadDealerInfo();
    QFile::remove(path + QStringLiteral(".bak"));
}

void TestMainCommands::savedDealerViewer()
{
    MainWindow& w = *m_demo.window;
    // A project without dealer data, as a new one is before it is first filled.
    delete m_demo.Root()->FindDir(QStringLiteral("Dealer"));
    bool readOnly = false;
    AnswerDialog<DealerInfoDialog>([&readOnly](DealerInfoDialog* d) {
        // Its own title for the saved copy; closed with what it shows changed.
        readOnly = !d->windowTitle().isEmpty();
        d->accept();
    });
    const QByteArray before = ReadAll(m_demo.folder.Path(QStringLiteral("dealer.info")));
    w.showSavedDealerInfo();
    QVERIFY(readOnly);
    QVERIFY(m_demo.Root()->FindDir(QStringLiteral("Dealer")));
    QCOMPARE(ReadAll(m_demo.folder.Path(QStringLiteral("dealer.info"))), before);
}

void TestMainCommands::accountingExport()
{
    MainWindow& w = *m_demo.window;
    w.GetGLView()->setFixedSize(1000, 500);
    QTRY_COMPARE(w.GetGLView()->size(), QSize(1000, 500));
    if (w.GetGLView()->grabFramebuffer().size() != QSize(1000, 500))
        QSKIP("the screen does not give the view 1000 x 500 device pixels");
    const QString folder = m_demo.folder.Path(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(folder));
    QString done;
    AnswerFileDialog(folder);
    AnswerBox(QMessageBox::Ok, &done);
    w.exportTo1C();
    // Told where it went.
    QVERIFY2(done.contains(QDir::toNativeSeparators(folder)), qPrintable(done));
    QCOMPARE(QImageReader(folder + QStringLiteral("/IMAGE_small.PNG")).size(), QSize(160, 80));
    QCOMPARE(QImageReader(folder + QStringLiteral("/IMAGE.PNG")).size(), QSize(800, 400));
    QVERIFY(QFileInfo(folder + QStringLiteral("/DATA.TXT")).size() > 0);
    // The project tree was brought up to date first: it has the dealer's copy.
    QVERIFY(m_demo.Root()->FindDir(QStringLiteral("Dealer")));

    // Without the template nothing is written, and the user is told.
    const QString templatePath = m_demo.folder.Path(QStringLiteral("templates/1CExport.template.txt"));
    QVERIFY(QFile::rename(templatePath, templatePath + QStringLiteral(".away")));
    const QString second = m_demo.folder.Path(QStringLiteral("export2"));
    QVERIFY(QDir().mkpath(second));
    QString text;
    AnswerFileDialog(second);
    AnswerBox(QMessageBox::Ok, &text);
    w.exportTo1C();
    QVERIFY(QFile::rename(templatePath + QStringLiteral(".away"), templatePath));
    // The cause said, not only the file.
    QVERIFY2(text.contains(QStringLiteral("1CExport.template.txt")) && text.contains(QStringLiteral("файл не найден")),
        qPrintable(text));
    QVERIFY(QDir(second).entryList(QDir::Files).isEmpty());

    // A line of the example project whose coefficient is no price: written, but not told as a plain
    // success.
    w.GetProject()->MarkSaved();
    QVERIFY2(m_demo.OpenProject(&text), qPrintable(text));
    LoadDealerInfo(m_demo.folder.Path(QStringLiteral("dealer.info")));
    QVERIFY(g_linePrices);
    g_linePrices->SetUnicodeString(QStringLiteral("Гостиная"), QStringLiteral("договорная"));
    QString warned;
    AnswerFileDialog(second);
    AnswerBox(QMessageBox::Ok, &warned);
    w.exportTo1C();
    LoadDealerInfo(m_demo.folder.Path(QStringLiteral("dealer.info")));
    QVERIFY2(warned.contains(QStringLiteral("не вся мебель в них с ценой"))
            && warned.contains(QStringLiteral("коэффициент линии «Гостиная»")),
        qPrintable(warned));
    QVERIFY(QFileInfo(second + QStringLiteral("/DATA.TXT")).size() > 0);

    // A service of the order whose price is no price: named with the line in the same box. The
    // project takes the dealer's changed data at its open.
    const QString dealerPath = m_demo.folder.Path(QStringLiteral("dealer.info"));
    QFile dealerFile(dealerPath);
    QVERIFY(dealerFile.open(QIODevice::ReadOnly));
    const QByteArray dealerBytes = dealerFile.readAll();
    dealerFile.close();
    {
        const std::unique_ptr<ValDir> dealer(DDValFile::Load(dealerPath, QString(DealerData::FileSubtype)));
        QVERIFY(dealer && dealer->FindDir(QString(DealerData::services)));
        dealer->FindDir(QString(DealerData::services))
            ->SetUnicodeString(QStringLiteral("Навеска полок"), QStringLiteral("дорого"));
        dealer->SetUnicodeString(QString(DealerData::dealerName), QStringLiteral("Салон с услугой без цены"));
        QVERIFY(DDValFile::Save(dealerPath, QString(DealerData::FileSubtype), dealer.get()));
    }
    w.GetProject()->MarkSaved();
    QVERIFY2(m_demo.OpenProject(&text), qPrintable(text));
    LoadDealerInfo(dealerPath);
    g_linePrices->SetUnicodeString(QStringLiteral("Гостиная"), QStringLiteral("договорная"));
    warned.clear();
    AnswerFileDialog(second);
    AnswerBox(QMessageBox::Ok, &warned);
    w.exportTo1C();
    QVERIFY(dealerFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dealerFile.write(dealerBytes);
    dealerFile.close();
    LoadDealerInfo(dealerPath);
    QVERIFY2(warned.contains(QStringLiteral("цена услуги «Навеска полок»"))
                 && warned.contains(QStringLiteral("коэффициент линии «Гостиная»")),
        qPrintable(warned));
    w.GetGLView()->setMinimumSize(0, 0);
    w.GetGLView()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TestMainCommands::screenshotFormats_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png") << "room.png" << "room.png" << QByteArray("\x89PNG");
    QTest::newRow("jpg") << "room.jpg" << "room.jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("jpeg upper case") << "room.JPEG" << "room.JPEG" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("bmp") << "room.bmp" << "room.bmp" << QByteArray("BM");
    QTest::newRow("no suffix takes the filter's") << "room" << "room.jpg" << QByteArray("\xFF\xD8\xFF");
}

void TestMainCommands::screenshotFormats()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    QString told;
    AnswerFileDialog(m_demo.folder.Path(typed));
    AnswerBox(QMessageBox::Ok, &told);
    m_demo.window->makeShot();
    QVERIFY2(told.contains(QDir::toNativeSeparators(m_demo.folder.Path(written))), qPrintable(told));
    const QByteArray bytes = ReadAll(m_demo.folder.Path(written));
    QVERIFY2(bytes.startsWith(magic), bytes.left(4).toHex().constData());
}

void TestMainCommands::objExport()
{
    // Where the user says, and told what was written.
    const QString path = m_demo.folder.Path(QStringLiteral("exp.obj"));
    QString told;
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Ok, &told);
    m_demo.window->exportToObj();
    QCOMPARE(m_answers->Answered(), 2);
    const QByteArray first = ReadAll(path);
    QVERIFY(first.contains("\nv "));
    QVERIFY(QFile::exists(m_demo.folder.Path(QStringLiteral("exp.mtl"))));
    QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
    // Again, the file dialog asking first: replaced, not appended.
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Yes);
    AnswerBox(QMessageBox::Ok);
    m_demo.window->exportToObj();
    QCOMPARE(m_answers->Answered(), 5);
    QCOMPARE(ReadAll(path).size(), first.size());
}

void TestMainCommands::folderAfterHelpAndShops()
{
    const QString before = QDir::currentPath();
    int rows = -1;
    AnswerDialog<WhereToBuyDialog>([&rows](WhereToBuyDialog* d) {
        // Opened in "wheretobuy": the demo's Moscow shops are listed.
        rows = d->GetTree() && d->GetTree()->topLevelItemCount() ? d->GetTree()->topLevelItem(0)->childCount() : 0;
        d->reject();
    });
    m_demo.window->callWhereToBuyDialog();
    QVERIFY(rows > 3);
    QCOMPARE(QDir::currentPath(), before);

    // Asked for twice from the menu: one help window.
    QVERIFY(fixture::ChooseFromMenu(*m_demo.window, "helpContentsAction"));
    QVERIFY(QTest::qWaitFor([]() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<HelpWidget*>(top) && top->isVisible())
                return true;
        return false;
    }));
    QVERIFY(fixture::ChooseFromMenu(*m_demo.window, "helpContentsAction"));
    QCOMPARE(QDir::currentPath(), before);
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWidget*>(top) && top->isVisible())
            ++shown;
    QCOMPARE(shown, 1);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWidget*>(top))
            top->close();
}

void TestMainCommands::priceListSuspendsPainting()
{
    bool suspended = false;
    AnswerDialog<PriceListDialog>([&suspended, this](PriceListDialog* d) {
        suspended = m_demo.window->GetGLView()->IsPaintingSuspended();
        d->reject();
    });
    m_demo.window->callPriceListDialog();
    QVERIFY(suspended);
    QVERIFY(!m_demo.window->GetGLView()->IsPaintingSuspended());
}

void TestMainCommands::priceListOpensAtItsTop()
{
    // At its title when opened and when another line is chosen, though its text was appended.
    QList<int> offsets;
    int length = 0;
    AnswerDialog<PriceListDialog>([&](PriceListDialog* d) {
        auto* text = d->findChild<QTextEdit*>(QStringLiteral("textEdit"));
        auto* lines = d->findChild<QComboBox*>(QStringLiteral("chooseLineBox"));
        QVERIFY(text && lines);
        QTRY_COMPARE(text->verticalScrollBar()->value(), 0);
        offsets << text->verticalScrollBar()->value();
        // Every line: longer than the window.
        lines->setCurrentIndex(lines->count() - 1);
        emit lines->textActivated(lines->currentText());
        QTRY_VERIFY(text->verticalScrollBar()->maximum() > 0);
        QTRY_COMPARE(text->verticalScrollBar()->value(), 0);
        offsets << text->verticalScrollBar()->value();
        length = text->verticalScrollBar()->maximum();
        d->reject();
    });
    m_demo.window->callPriceListDialog();
    QVERIFY(length > 0);
    QCOMPARE(offsets, QList<int>({0, 0}));
}

void TestMainCommands::oneShotsWindow()
{
    const auto count = [] {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            n += qobject_cast<MakeAssemblingShotsWidget*>(top) && top->isVisible();
        return n;
    };
    m_demo.window->runMakeAssemblingShotsWidget();
    m_demo.window->runMakeAssemblingShotsWidget();
    QCOMPARE(count(), 1);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<MakeAssemblingShotsWidget*>(top))
            top->close();
    QTRY_COMPARE(count(), 0);
}

void TestMainCommands::priceDump()
{
    MainWindow& w = *m_demo.window;
    SceneManager& scene = m_demo.Scene();
    SceneEditor& editor = w.GetGLView()->Editor();
    const QString projects = m_demo.folder.Path(QStringLiteral("dump"));
    QVERIFY(QDir().mkpath(projects + QStringLiteral("/sub")));
    QVERIFY(QFile::copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), projects + QStringLiteral("/one.tvp")));
    QVERIFY(QFile::copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), projects + QStringLiteral("/sub/two.tvp")));
    {
        QFile broken(projects + QStringLiteral("/zz_broken.tvp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a project");
    }
    // The command from its menu entry, into typed: the folder, the file and the result are all it
    // asks; nothing about the open project.
    const auto dump = [&](const QString& typed) {
        // The frames the view draws once the folder is chosen (painting held by then) and painting
        // is no longer held.
        QStringList folderAsked;
        int drawn = 0;
        const QMetaObject::Connection frames = connect(w.GetGLView(), &QOpenGLWidget::frameSwapped, this, [&] {
            drawn += !folderAsked.isEmpty() && !w.GetGLView()->IsPaintingSuspended();
        });
        QString told;
        int drawnBeforeTold = -1;
        const int answered = m_answers->Answered();
        m_answers->FileName(projects, &folderAsked);
        AnswerFileDialog(typed);
        // The room is back on screen when the result is told, not only after the next click.
        AnswerDialog<QMessageBox>([&](QMessageBox* box) {
            told = box->text();
            QTRY_VERIFY(drawn > 0);
            drawnBeforeTold = drawn;
            box->button(QMessageBox::Ok)->click();
        });
        QVERIFY(fixture::ChooseFromMenu(w, "dumpPricesAction"));
        QTRY_COMPARE(m_answers->Answered(), answered + 3);
        disconnect(frames);
        QVERIFY(drawnBeforeTold > 0);
        // A name without a suffix gets ".csv".
        const QString out = typed + QStringLiteral(".csv");
        // The file it could not read is named, with why.
        const QString expected
            = QStringLiteral("Цены выгружены в файл %1.\nОбработано проектов: 2, не удалось прочитать: 1.\n\n"
                             "Не удалось прочитать (в файле отмечены «НЕ ПРОЧИТАН»):\n%2: ")
                  .arg(QDir::toNativeSeparators(out), QDir::toNativeSeparators(projects + QStringLiteral("/zz_broken.tvp")));
        QVERIFY2(told.startsWith(expected), qPrintable(told));
        QCOMPARE(told.count(QLatin1Char('\n')), 4);
        QVERIFY(!QFile::exists(typed));
        QVERIFY(!w.GetGLView()->IsPaintingSuspended());
    };

    // With the example project open as saved.
    w.GetProject()->MarkSaved();
    QString error;
    QVERIFY2(m_demo.OpenProject(&error), qPrintable(error));
    dump(m_demo.folder.Path(QStringLiteral("prices")));
    if (QTest::currentTestFailed())
        return;
    const QByteArray bytes = ReadAll(m_demo.folder.Path(QStringLiteral("prices.csv")));
    const QList<QByteArray> lines = bytes.split('\n');
    QVERIFY(lines.size() > 3);
    // "Проект;Шифр;Название;Цена со скидкой;Количество;Стоимость со скидкой" in Windows-1251.
    QCOMPARE(lines.first(), QByteArray("\xCF\xF0\xEE\xE5\xEA\xF2;\xD8\xE8\xF4\xF0;\xCD\xE0\xE7\xE2\xE0\xED\xE8\xE5;"
                                       "\xD6\xE5\xED\xE0 \xF1\xEE \xF1\xEA\xE8\xE4\xEA\xEE\xE9;"
                                       "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE;"
                                       "\xD1\xF2\xEE\xE8\xEC\xEE\xF1\xF2\xFC \xF1\xEE \xF1\xEA\xE8\xE4\xEA\xEE\xE9\r"));
    QVERIFY(lines.at(1).startsWith("one.tvp;;;;;"));
    QVERIFY(bytes.contains("\r\ntwo.tvp;;;;;"));
    // The two copies of one project are priced alike: nothing of one stays for the next.
    QList<QByteArray> ofOne, ofTwo;
    for (const QByteArray& line : lines) {
        if (line.startsWith("one.tvp;"))
            ofOne << QByteArray(line).replace(0, 3, "two");
        else if (line.startsWith("two.tvp;"))
            ofTwo << line;
    }
    QVERIFY(ofOne.size() > 1);
    QCOMPARE(ofTwo, ofOne);

    // Now changed and not saved, as the user left it: two modules placed and the second taken
    // back, a module selected with another beside it, its specification open.
    const QString chair = QStringLiteral("Chairs/Chair.module");
    QVERIFY(m_demo.Drop(chair, Mat34::Translation(Vec3(1.0f, 1.0f, 0.0f))));
    QVERIFY(m_demo.Drop(chair, Mat34::Translation(Vec3(1.6f, 1.0f, 0.0f))));
    fixture::ActionOf(w, "undoAction")->trigger();
    ModuleInstance* wardrobe = fixture::TopLevel(scene, QStringLiteral("Cabinets/Wardrobe.module"));
    ModuleInstance* table = fixture::TopLevel(scene, QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(wardrobe && table);
    w.GetGLView()->SelectInstance(wardrobe);
    editor.AddToMultiSelection(wardrobe);
    editor.AddToMultiSelection(table);
    QPointer<Specification> specification = fixture::OpenSpecification(w);
    QVERIFY(specification);
    const auto closeSpecification = qScopeGuard([&specification] { delete specification; });
    const QString shown = specification->GetSpecification()->GetDocument()->toPlainText();
    const QString title = w.windowTitle();
    QVERIFY(title.startsWith(QLatin1Char('*')));
    const QString opened = w.GetProject()->FileName();
    const QUndoStack& undo = m_demo.Undo();
    const int index = undo.index();
    const int count = undo.count();
    QCOMPARE(count, index + 1);
    const QList<ModuleInstance*> instances = scene.AllInstances();
    const fixture::SceneState before = fixture::Capture(w);

    dump(m_demo.folder.Path(QStringLiteral("prices-changed")));
    if (QTest::currentTestFailed())
        return;
    // The same rows: the open project takes no part in them.
    QCOMPARE(ReadAll(m_demo.folder.Path(QStringLiteral("prices-changed.csv"))), bytes);
    // And it is exactly as the user left it: changed, its history, furniture, camera, selection
    // and specification.
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.GetProject()->FileName(), opened);
    QVERIFY(w.GetProject()->IsModified() && !w.GetProject()->IsUntitled());
    QCOMPARE(undo.index(), index);
    QCOMPARE(undo.count(), count);
    QCOMPARE(scene.AllInstances(), instances);
    const fixture::SceneState after = fixture::Capture(w);
    QCOMPARE(after.instances, before.instances);
    QVERIFY(after.eye == before.eye && after.target == before.target);
    QCOMPARE(after.pitch, before.pitch);
    QCOMPARE(after.head, before.head);
    QCOMPARE(after.dist, before.dist);
    QCOMPARE(after.viewType, before.viewType);
    QCOMPARE(editor.SelectedModule(), wardrobe);
    QCOMPARE(editor.MultiSelection(), (QList<ModuleInstance*>{ wardrobe, table }));
    QCOMPARE(fixture::ContentDockOf(w)->GetInstance(), wardrobe);
    QVERIFY(specification);
    QCOMPARE(specification->GetSpecification()->GetDocument()->toPlainText(), shown);
    // The step taken back can still be taken again.
    fixture::ActionOf(w, "redoAction")->trigger();
    QCOMPARE(undo.index(), count);
    QCOMPARE(fixture::Capture(w).instances.size(), before.instances.size() + 1);
    w.GetProject()->MarkSaved();
    w.UpdateTitle();
}

void TestMainCommands::priceDumpLeavesTheViewAsItWas_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("Wire") << int(RenderWire);
    QTest::newRow("Black & White +") << int(RenderBlackAndWhitePlus);
    QTest::newRow("Black & White") << int(RenderBlackAndWhite);
    QTest::newRow("Realistic +") << int(RenderRealisticPlus);
    QTest::newRow("Realistic") << int(RenderRealistic);
}

// The dump loads and clears projects of its own beside the open one, changed and not saved: the
// open view keeps painting, in its own mode, the same picture, and the mode is the one saved.
void TestMainCommands::priceDumpLeavesTheViewAsItWas()
{
    QFETCH(int, mode);
    MainWindow& w = *m_demo.window;
    GLView* view = w.GetGLView();
    CentralWidget* central = fixture::CentralOf(w);
    const QString projects = m_demo.folder.Path(QStringLiteral("dump-modes"));
    QVERIFY(QDir().mkpath(projects));
    const QString copy = projects + QStringLiteral("/one.tvp");
    QVERIFY(QFile::exists(copy) || QFile::copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), copy));

    QTest::mouseClick(central->ColorModeButton(mode), Qt::LeftButton);
    QCOMPARE(view->GetRenderMode(), mode);
    QVERIFY(m_demo.Drop(QStringLiteral("Chairs/Chair.module"), Mat34::Translation(Vec3(1.2f, 1.0f, 0.0f))));
    QVERIFY(w.GetProject()->IsModified());
    // The scene has looked at what the drop left, as after the event that dropped it: the chairs
    // of the earlier cases stand there, inside one another, and are marked.
    QCoreApplication::sendPostedEvents();
    // A still room is drawn from its kept light from the second frame on.
    view->grabFramebuffer();
    const QImage before = view->grabFramebuffer();

    QImage whenTold;
    bool suspendedWhenTold = true;
    const int answered = m_answers->Answered();
    m_answers->FileName(projects);
    AnswerFileDialog(m_demo.folder.Path(QStringLiteral("prices-modes")));
    AnswerDialog<QMessageBox>([&](QMessageBox* box) {
        suspendedWhenTold = view->IsPaintingSuspended();
        whenTold = view->grabFramebuffer();
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(fixture::ChooseFromMenu(w, "dumpPricesAction"));
    QTRY_COMPARE(m_answers->Answered(), answered + 3);
    QVERIFY(QFile::exists(m_demo.folder.Path(QStringLiteral("prices-modes.csv"))));

    QVERIFY(!suspendedWhenTold);
    QCOMPARE(view->GetRenderMode(), mode);
    QCOMPARE(central->CheckedColorModeButton(), mode);
    QVERIFY(central->ColorModeButton(mode)->isChecked());
    QCOMPARE(whenTold.size(), before.size());
    QVERIFY(whenTold == before);
    QVERIFY(view->grabFramebuffer() == before);

    // Saved, the project names the mode the button shows.
    const QString saved = m_demo.folder.Path(QStringLiteral("modes-%1.tvp").arg(mode));
    AnswerFileDialog(saved);
    QVERIFY(fixture::ChooseFromMenu(w, "saveAsAction"));
    QTRY_COMPARE(m_answers->Answered(), answered + 4);
    const std::unique_ptr<ValDir> file(ProjectFile::Load(saved));
    QVERIFY(file);
    const ValDir* viewFolder = file->FindDir(QStringLiteral("View"));
    QVERIFY(viewFolder);
    QCOMPARE(viewFolder->GetInt(QStringLiteral("renderMode"), -1), mode);

    fixture::ActionOf(w, "undoAction")->trigger();
    QTest::mouseClick(central->ColorModeButton(RenderRealistic), Qt::LeftButton);
    w.GetProject()->MarkSaved();
    w.UpdateTitle();
}

// The closing box names a project priced at 0 because the catalogue knows none of its modules,
// and tells that the open project, changed, is dumped as its file holds it.
void TestMainCommands::priceDumpBoxTellsWhatTheFileDoesNot()
{
    MainWindow& w = *m_demo.window;
    const QString projects = m_demo.folder.Path(QStringLiteral("dump-told"));
    QVERIFY(QDir().mkpath(projects));
    const QString open = projects + QStringLiteral("/open.tvp");
    QFile::remove(open);
    QVERIFY(QFile::copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), open));
    std::unique_ptr<ValDir> unknown(ProjectFile::Load(open));
    QVERIFY(unknown);
    for (ValDir* entry = unknown->FindDir(QStringLiteral("Instances"))->GetFirstChildDir(); entry;
         entry = entry->GetNextSiblingDir())
        entry->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Нет/такого модуля"));
    QVERIFY(DDValFile::Save(projects + QStringLiteral("/unk.tvp"), QStringLiteral("scene"), unknown.get()));

    w.GetProject()->MarkSaved();
    QVERIFY(w.OpenProjectFile(open));
    QVERIFY(m_demo.Drop(QStringLiteral("Chairs/Chair.module"), Mat34::Translation(Vec3(1.2f, 1.0f, 0.0f))));
    QVERIFY(w.GetProject()->IsModified());

    QString told;
    const int answered = m_answers->Answered();
    m_answers->FileName(projects);
    AnswerFileDialog(m_demo.folder.Path(QStringLiteral("prices-told")));
    AnswerBox(QMessageBox::Ok, &told);
    QVERIFY(fixture::ChooseFromMenu(w, "dumpPricesAction"));
    QTRY_COMPARE(m_answers->Answered(), answered + 3);
    const QStringList parts = told.split(QStringLiteral("\n\n"));
    const auto part = [&parts](const QString& start) {
        for (const QString& p : parts)
            if (p.startsWith(start))
                return p;
        return QString();
    };
    const QString unpriced = part(QStringLiteral("Итог 0 не настоящий"));
    QVERIFY2(unpriced.contains(QDir::toNativeSeparators(projects + QStringLiteral("/unk.tvp"))), qPrintable(told));
    QVERIFY2(!unpriced.contains(QStringLiteral("open.tvp")), qPrintable(told));
    QVERIFY2(part(QStringLiteral("Открытый проект")).contains(QDir::toNativeSeparators(open)), qPrintable(told));

    // Saved, nothing is left out: the box says nothing of it.
    fixture::ActionOf(w, "saveAction")->trigger();
    QVERIFY(!w.GetProject()->IsModified());
    m_answers->FileName(projects);
    AnswerFileDialog(m_demo.folder.Path(QStringLiteral("prices-told-saved")));
    AnswerBox(QMessageBox::Ok, &told);
    QVERIFY(fixture::ChooseFromMenu(w, "dumpPricesAction"));
    QTRY_COMPARE(m_answers->Answered(), answered + 6);
    QVERIFY2(!told.contains(QStringLiteral("Открытый проект")), qPrintable(told));
    QVERIFY(told.contains(QStringLiteral("Итог 0 не настоящий")));
}

// A dump into a file that exists, its replacement confirmed, cancelled with Esc part way: the file
// is as it was, the box says the dump was cancelled, the open project is untouched.
void TestMainCommands::priceDumpCancelledKeepsTheFile()
{
    MainWindow& w = *m_demo.window;
    const QString projects = m_demo.folder.Path(QStringLiteral("dump-many"));
    QVERIFY(QDir().mkpath(projects));
    for (int i = 0; i < 30; ++i) {
        const QString copy = projects + QStringLiteral("/%1.tvp").arg(i, 2, 10, QLatin1Char('0'));
        QVERIFY(QFile::exists(copy) || QFile::copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), copy));
    }
    const QString out = m_demo.folder.Path(QStringLiteral("prices-earlier.csv"));
    const QByteArray earlier("Проект;earlier rows\r\nkept.tvp;;;;;100");
    {
        QFile file(out);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(earlier);
    }
    w.GetProject()->MarkSaved();
    QString error;
    QVERIFY2(m_demo.OpenProject(&error), qPrintable(error));
    const int undoCount = m_demo.Undo().count();

    int cancelledAt = -1;
    QString told;
    m_answers->FileName(projects);
    AnswerFileDialog(out);
    // The file dialog asks before an existing file is replaced.
    AnswerBox(QMessageBox::Yes);
    AnswerDialog<QProgressDialog>([&cancelledAt](QProgressDialog* progress) {
        cancelledAt = progress->value();
        QTest::keyClick(progress, Qt::Key_Escape);
    });
    AnswerBox(QMessageBox::Ok, &told);
    const int answered = m_answers->Answered();
    QVERIFY(fixture::ChooseFromMenu(w, "dumpPricesAction"));
    QTRY_COMPARE(m_answers->Answered(), answered + 5);
    QVERIFY2(cancelledAt >= 0 && cancelledAt < 30, qPrintable(QString::number(cancelledAt)));
    QCOMPARE(told, QStringLiteral("Выгрузка цен отменена. Файл %1 не изменён.").arg(QDir::toNativeSeparators(out)));
    QCOMPARE(ReadAll(out), earlier);
    QVERIFY(!w.GetProject()->IsModified());
    QCOMPARE(m_demo.Undo().count(), undoCount);
}

void TestMainCommands::savesStartAtTheProject_data()
{
    QTest::addColumn<QString>("command");
    // What each file dialog of the command starts at: its folder and the name in its name field.
    QTest::addColumn<QStringList>("proposed");
    const QString own = QStringLiteral("Мои проекты|");
    // Each document of the project under a name of its own, "<document> — <project>": none
    // proposes another's file. The project's 3D model is the project's own.
    QTest::newRow("screenshot") << "makeShotAction" << QStringList{own + "Снимок экрана — Кухня.jpg"};
    QTest::newRow("OBJ export") << "exportObjAction" << QStringList{own + "Кухня.obj"};
    QTest::newRow("1C export") << "export1CAction" << QStringList{own};
    QTest::newRow("price dump") << "dumpPricesAction" << QStringList{own, own + "Выгрузка цен.csv"};
    QTest::newRow("specification as PDF") << "reportAction" << QStringList{own + "Спецификация — Кухня.pdf"};
    QTest::newRow("room sheet as JPG") << "previewAction" << QStringList{own + "Лист предпросмотра — Кухня.jpg"};
    // The example's order is complete: its preview opens at once, from the order's own window.
    QTest::newRow("order preview as PDF") << "sendOrderAction"
                                          << QStringList{own + "Заказ на доставку и сборку — Кухня.pdf"};
    // The list of the catalogue's prices is named after itself.
    QTest::newRow("price list as PDF") << "priceListAction" << QStringList{own + "Прайс-лист.pdf"};
}

// Every save and export of a saved project starts beside it, under its name, whatever the current
// folder (the program's).
void TestMainCommands::savesStartAtTheProject()
{
    QFETCH(QString, command);
    QFETCH(QStringList, proposed);
    MainWindow& w = *m_demo.window;
    const QDir own(m_demo.folder.Path(QStringLiteral("Мои проекты")));
    QVERIFY(own.mkpath(QStringLiteral(".")));
    const QString project = own.filePath(QStringLiteral("Кухня.tvp"));
    // The order of the example as it is shipped.
    if (command == QLatin1String("sendOrderAction"))
        QVERIFY(w.OpenProjectFile(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
    if (w.GetProject()->FileName() != project) {
        QVERIFY(w.SaveProject(project));
        QCOMPARE(w.GetProject()->FileName(), project);
    }
    QVERIFY(!w.GetProject()->IsModified());

    // Each file dialog is read and left; a folder before a further dialog is taken, so that it comes.
    QStringList seen;
    const auto read = [&seen, &proposed](QFileDialog* dialog) {
        const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen << dialog->directory().dirName() + QLatin1Char('|') + (name ? name->text() : QStringLiteral("?"));
        if (seen.size() < proposed.size())
            QMetaObject::invokeMethod(dialog, "accept");
        else
            dialog->reject();
    };
    for (int i = 0; i < proposed.size(); ++i) {
        if (command == QLatin1String("sendOrderAction")) {
            AnswerDialog<SendOrderDialog>([](SendOrderDialog* dialog) {
                QCOMPARE(dialog->GetForm()->MissingRequiredFields(), QStringList());
                QTest::mouseClick(tvp::Child<QPushButton>(dialog, "printPreviewButton"), Qt::LeftButton);
                auto* preview = dialog->findChild<PrintPreview*>();
                QVERIFY(preview);
                for (QAction* action : preview->findChildren<QAction*>())
                    if (action->text() == QStringLiteral("&Сохранить в PDF..."))
                        action->trigger();
                preview->close();
                dialog->reject();
            });
        }
        // The document's own window, not the progress shown while it is made (a dialog too, which a
        // loaded machine shows first).
        const auto save = [](QDialog* dialog, const char* button) {
            auto* saveButton = dialog->findChild<QPushButton*>(QLatin1String(button));
            QVERIFY(saveButton);
            saveButton->click();
            dialog->reject();
        };
        if (command == QLatin1String("priceListAction"))
            AnswerDialog<PriceListDialog>([save](PriceListDialog* dialog) { save(dialog, "saveToPdfButton"); });
        if (command == QLatin1String("previewAction"))
            AnswerDialog<PreviewDialog>([save](PreviewDialog* dialog) { save(dialog, "saveToJpgButton"); });
        AnswerDialog<QFileDialog>(read);
    }
    fixture::ActionOf(w, command.toLatin1().constData())->trigger();
    if (command == QLatin1String("reportAction")) {
        // The specification stays open over the window; its own button saves it.
        QPointer<Specification> specification;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<Specification*>(top); shown && shown->isVisible())
                specification = shown;
        QVERIFY(specification);
        QAction* save = nullptr;
        for (QAction* action : specification->findChildren<QAction*>())
            if (action->text() == QStringLiteral("&Сохранить в PDF..."))
                save = action;
        QVERIFY(save);
        save->trigger();
        specification->close();
    }
    QTRY_VERIFY(m_answers->Done());
    QCOMPARE(seen, proposed);
}

namespace {

// What a document window was like as it showed and as it was first drawn.
class FirstShow : public QObject
{
public:
    FirstShow() { qApp->installEventFilter(this); }
    ~FirstShow() override { qApp->removeEventFilter(this); }

    QPointer<QWidget> window;
    double opacityAtShow = -1;
    double opacityAtPaint = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || qobject_cast<QMenu*>(widget) || widget == m_main)
            return false;
        // The document's own window, not the progress shown while it is made.
        const QByteArray name = widget->metaObject()->className();
        if (name != "Specification" && name != "PreviewDialog" && name != "PriceListDialog")
            return false;
        if (event->type() == QEvent::Show && !window) {
            window = widget;
            opacityAtShow = widget->windowOpacity();
        } else if (event->type() == QEvent::Paint && widget == window && widget->windowHandle()
            && widget->windowHandle()->isExposed() && opacityAtPaint < 0) {
            opacityAtPaint = widget->windowOpacity();
        }
        return false;
    }

public:
    QWidget* m_main = nullptr;
};

} // namespace

void TestMainCommands::documentsShowWithTheirContent_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("specification") << "reportAction";
    QTest::newRow("room sheet") << "previewAction";
    QTest::newRow("price list") << "priceListAction";
}

// A document window comes on the screen with its content: out of sight (where the desktop
// composes windows) until its first frame is drawn, then in sight.
void TestMainCommands::documentsShowWithTheirContent()
{
    QFETCH(QString, command);
    MainWindow& w = *m_demo.window;
    FirstShow seen;
    seen.m_main = &w;
    double shownOpacity = -1;
    if (command != QLatin1String("reportAction")) {
        AnswerDialog<QDialog>([&shownOpacity](QDialog* dialog) {
            QTRY_COMPARE(dialog->windowOpacity(), 1.0);
            shownOpacity = dialog->windowOpacity();
            dialog->reject();
        });
    }
    fixture::ActionOf(w, command.toLatin1().constData())->trigger();
    if (command == QLatin1String("reportAction")) {
        QPointer<Specification> specification;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<Specification*>(top); shown && shown->isVisible())
                specification = shown;
        QVERIFY(specification);
        QVERIFY(QTest::qWaitForWindowExposed(specification.data()));
        QTRY_COMPARE(specification->windowOpacity(), 1.0);
        shownOpacity = specification->windowOpacity();
        specification->close();
    }
    QTRY_VERIFY(m_answers->Done());
    QVERIFY2(seen.opacityAtShow == 0.0, qPrintable(QString::number(seen.opacityAtShow)));
    QVERIFY2(seen.opacityAtPaint == 0.0, qPrintable(QString::number(seen.opacityAtPaint)));
    QCOMPARE(shownOpacity, 1.0);
}

// The specification printed onto a queue its administrator stopped, its window closed right after
// OK: what holds the job is told in the main window's status line all the same, with the reason,
// and no box waits for a click.
void TestMainCommands::printJobToldAfterItsWindow()
{
    print_server::PrintServer server;
    TVP_REQUIRE(server.Start(), server.Why());
    QVERIFY(server.Disable(QStringLiteral("замена картриджа")));
    MainWindow& w = *m_demo.window;
    tvp::CloseStatusNotice(w.statusBar());
    fixture::ActionOf(w, "reportAction")->trigger();
    QPointer<PrintPreview> specification = print_buttons::ShownPreview();
    QVERIFY(specification);
    QVERIFY(QTest::qWaitForWindowExposed(specification.data()));
    AnswerDialog<tvp::PrintDialog>([specification](tvp::PrintDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QTimer::singleShot(0, specification, &QWidget::close);
    });
    print_buttons::ToolAction(specification, QStringLiteral("&Печать..."))->trigger();
    QTRY_VERIFY(m_answers->Done());
    QTRY_VERIFY(!specification);
    QTRY_VERIFY_WITH_TIMEOUT(tvp::FindStatusNotice(w.statusBar()), 15000);
    const QString told = tvp::FindStatusNotice(w.statusBar())->FullText();
    QVERIFY2(told.startsWith(QStringLiteral("Задание «Спецификация")), qPrintable(told));
    QVERIFY2(told.endsWith(QStringLiteral("ждёт в очереди: принтер «PDF» остановлен: замена картриджа.")), qPrintable(told));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(server.Jobs().size(), 1);
    tvp::PrintJobs::Program().End(0);
    tvp::CloseStatusNotice(w.statusBar());
}

QTEST_MAIN(TestMainCommands)
#include "test_main_commands.moc"
