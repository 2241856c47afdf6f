// A password the server refused is never sent again unasked, whatever the account: every start of
// the program is a process of its own over one throwaway keyring and one settings store, against a
// real FTP server (pyftpdlib on 127.0.0.1) that takes only the right password. The server's log
// counts the passwords that reached it.

#include "child_waits.h"
#include "filled_order_form.h"
#include "ftp_peer.h"
#include "order_form_fixture.h"
#include "prompt_answers.h"

#include "ftp_client.h"
#include "initialization_progress_dialog.h"
#include "order_uploader.h"
#include "orders_state.h"
#include "protected_password.h"
#include "scene_manager.h"
#include "send_order_dialog.h"
#include "services_state.h"
#include "settings_keys.h"
#include "tips_downloader.h"
#include "tvp_utils_widget.h"
#include "update_check.h"
#include "valdir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace order_fixture;

namespace {

const QString RightPassword = QStringLiteral("Верный-пароль:@/1");
const QString StalePassword = QStringLiteral("stale-password");
const QString TipsText = QStringLiteral("1\nСовет с сервера\n");

struct Account
{
    const char* passwordKey;
    const char* hostKey;
    const char* userKey;
    const char* tlsKey;
};

Account AccountOf(const QString& kind)
{
    if (kind == QLatin1String("orders"))
        return {tvp::keys::OrdersPassword, tvp::keys::OrdersHost, tvp::keys::OrdersUserName, tvp::keys::OrdersTlsRequired};
    if (kind == QLatin1String("updates"))
        return {tvp::keys::UpdatesPassword, tvp::keys::UpdatesHost, tvp::keys::UpdatesUserName, tvp::keys::UpdatesTlsRequired};
    return {tvp::keys::TipsPassword, tvp::keys::TipsHost, tvp::keys::TipsUserName, tvp::keys::TipsTlsRequired};
}

// One start of the program as the round runs it: what the child reports.
struct Start
{
    int prompts = 0;
    QString firstPrompt;
    // The last attempt reached its end: the order sent, the update list read, the tips fetched.
    bool done = false;
    bool ran = false;
};

} // namespace

class TestRefusedPassword : public QObject
{
    Q_OBJECT

public:
    static void initMain() { IsolateSettings("TovelRefusedPasswordTest"); }

private slots:
    void initTestCase();
    void round_data();
    void round();
    // One start of the program, run by round in a process of its own.
    void startOnce();

private:
    Start RunStart(const QString& kind, int attempts, const QStringList& answers);
    QTemporaryDir m_dir;
    QString m_folder;
};

void TestRefusedPassword::initTestCase()
{
    m_folder = qEnvironmentVariable("TVP_ROUND_FOLDER");
    if (m_folder.isEmpty()) {
        QVERIFY(MakeProgramFolder(m_dir));
        m_folder = m_dir.path();
    }
    QVERIFY(QDir::setCurrent(m_folder));
    tvp::SetInstallationSettingsPath(QDir(m_folder).filePath(QStringLiteral("install.ini")));
}

Start TestRefusedPassword::RunStart(const QString& kind, int attempts, const QStringList& answers)
{
    Start start;
    const QString report = QDir(m_folder).filePath(QStringLiteral("start.report"));
    QFile::remove(report);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TVP_ROUND_FOLDER"), m_folder);
    environment.insert(QStringLiteral("TVP_ROUND_KIND"), kind);
    environment.insert(QStringLiteral("TVP_ROUND_ATTEMPTS"), QString::number(attempts));
    // One answer a line; an empty line refuses the prompt.
    environment.insert(QStringLiteral("TVP_ROUND_ANSWERS"), answers.join(QLatin1Char('\n')));
    environment.insert(QStringLiteral("TVP_ROUND_ANSWER_COUNT"), QString::number(answers.size()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("test_refused_password"), QStringLiteral("startOnce")});
    if (!child::Succeeded(program, 120000))
        return start;
    const QStringList lines = QString::fromUtf8(ReadAll(report)).split(QLatin1Char('\n'));
    start.ran = lines.size() >= 3;
    start.prompts = lines.value(0).toInt();
    start.done = lines.value(1) == QLatin1String("done");
    start.firstPrompt = lines.mid(2).join(QLatin1Char('\n'));
    return start;
}

void TestRefusedPassword::startOnce()
{
    const QString kind = qEnvironmentVariable("TVP_ROUND_KIND");
    if (kind.isEmpty())
        QSKIP("only a start of the round runs this");
    const int attempts = qEnvironmentVariableIntValue("TVP_ROUND_ATTEMPTS");
    QStringList answers = qEnvironmentVariable("TVP_ROUND_ANSWERS").split(QLatin1Char('\n'));
    answers = answers.mid(0, qEnvironmentVariableIntValue("TVP_ROUND_ANSWER_COUNT"));
    for (QString& answer : answers) {
        if (answer.isEmpty())
            answer = QString();
    }
    // Each transfer given shorter waits, as its window would give them.
    ProgramTransferLimits limits;
    for (TransferLimits* each : {&limits.orderUpload, &limits.updateCheck, &limits.tipsDownload})
        each->ftp = FtpLimits{5000, 10000};
    PromptAnswers prompts(answers);
    bool done = false;
    if (kind == QLatin1String("orders")) {
        const std::unique_ptr<ValDir> project = Project();
        const SceneManager scene;
        SendOrderDialog dialog(nullptr, scene, project.get(), nullptr);
        QTRY_VERIFY(!dialog.IsReadingPassword());
        dialog.SetUploadLimits(limits.orderUpload);
        FillRequired(*dialog.GetForm());
        // Each attempt through the dialog's own button.
        auto* send = tvp::Child<QPushButton>(&dialog, "sendOrderButton");
        for (int attempt = 0; attempt < attempts; ++attempt) {
            QTRY_VERIFY(send->isEnabled());
            QTest::mouseClick(send, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader() || !dialog.GetUploader()->IsRunning(), 30000);
            done = dialog.GetUploader() && dialog.GetUploader()->GetOutcome() == OrderUploader::Outcome::Sent;
        }
    } else if (kind == QLatin1String("updates")) {
        // As the program checks at start.
        for (int attempt = 0; attempt < attempts; ++attempt) {
            InitializationProgressDialog dialog(nullptr, true, limits.updateCheck);
            QVERIFY(dialog.GetCheck());
            QTRY_VERIFY_WITH_TIMEOUT(dialog.IsDone(), 30000);
            done = dialog.GetCheck()->GetOutcome() == UpdateCheck::Outcome::UpToDate;
        }
    } else {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            TipsDownloader downloader;
            QSignalSpy ended(&downloader, &TipsDownloader::finished);
            if (downloader.Start(TipsDownloader::ReadTipsAccount(), limits.tipsDownload))
                QTRY_VERIFY_WITH_TIMEOUT(ended.size() == 1, 30000);
            done = downloader.Succeeded();
        }
    }
    // The store's removal or write of the password goes on beside; a start lasts till it ended.
    QTRY_VERIFY_WITH_TIMEOUT(!tvp::PasswordStoreAtWork(), 15000);
    QFile report(QStringLiteral("start.report"));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.write(QString::number(prompts.texts.size()).toUtf8() + '\n' + (done ? "done" : "not done") + '\n'
                 + prompts.texts.value(0).toUtf8());
}

void TestRefusedPassword::round_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("orders") << "orders";
    QTest::newRow("updates") << "updates";
    QTest::newRow("tips") << "tips";
}

void TestRefusedPassword::round()
{
    QFETCH(QString, kind);
    const Account account = AccountOf(kind);
    QSettings().clear();
    QFile::remove(tvp::InstallationSettingsPath());
    QFile::remove(QStringLiteral("tips_c.txt"));
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/http")) && QDir().mkpath(root + QStringLiteral("/updates/linux")));
    {
        QFile tips(root + QStringLiteral("/tips_c.txt"));
        QVERIFY(tips.open(QIODevice::WriteOnly));
        tips.write(TipsText.toUtf8());
    }
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    QVERIFY(server.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("dealer"),
                          QStringLiteral("--perm"), QStringLiteral("elrw"), QStringLiteral("--log"), peerLog},
                         RightPassword));
    {
        QSettings settings;
        settings.setValue(QLatin1String(account.hostKey), server.Host());
        settings.setValue(QLatin1String(account.userKey), QStringLiteral("dealer"));
        settings.setValue(QLatin1String(account.tlsKey), false);
    }
    QString error;
    QVERIFY2(tvp::WritePassword(account.passwordKey, StalePassword, &error), qPrintable(error));
    const auto passwordsSent = [&]() { return int(ReadAll(peerLog).count("PASS")); };
    const auto stored = [&]() {
        bool unavailable = false;
        const QString password = tvp::ReadPassword(account.passwordKey, &unavailable);
        return unavailable ? QStringLiteral("<store unavailable>") : password;
    };
    const QString refusal = FtpClient::LoginRefusedText(server.Host());

    if (kind != QLatin1String("tips")) {
        // The stored password refused at the first attempt; at the second the prompt comes and is
        // cancelled.
        Start start = RunStart(kind, 2, {QString()});
        QVERIFY(start.ran);
        QCOMPARE(start.prompts, 1);
        QVERIFY2(start.firstPrompt.startsWith(refusal), qPrintable(start.firstPrompt));
        QVERIFY(!start.done);
        QCOMPARE(passwordsSent(), 1);
        // Out of the store: no later start finds it.
        QCOMPARE(stored(), QString());

        // Restarted: asked before anything is sent, with the reason; a mistyped password is refused
        // and never stored.
        start = RunStart(kind, 1, {QStringLiteral("mistyped")});
        QCOMPARE(start.prompts, 1);
        QVERIFY2(start.firstPrompt.startsWith(refusal), qPrintable(start.firstPrompt));
        QVERIFY(!start.done);
        QCOMPARE(passwordsSent(), 2);
        QCOMPARE(stored(), QString());

        // Restarted: asked again; the right password is taken, and only now stored.
        start = RunStart(kind, 1, {RightPassword});
        QCOMPARE(start.prompts, 1);
        QVERIFY(start.done);
        QCOMPARE(passwordsSent(), 3);
        QCOMPARE(stored(), RightPassword);
    } else {
        // The tips download asks nobody: the refused password is simply not sent again.
        Start start = RunStart(kind, 1, {});
        QVERIFY(start.ran);
        QVERIFY(!start.done);
        QCOMPARE(passwordsSent(), 1);
        QCOMPARE(stored(), QString());
        start = RunStart(kind, 1, {});
        QVERIFY(!start.done);
        QCOMPARE(passwordsSent(), 1);
        QVERIFY(!QFile::exists(QStringLiteral("tips_c.txt")));
        // The installation gives a password anew: tried, and taken.
        {
            QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
            installation.setValue(QLatin1String(account.passwordKey), RightPassword);
        }
        // Plainly later than the refusal, however coarse the file system's clock.
        QFile changed(tvp::InstallationSettingsPath());
        QVERIFY(changed.open(QIODevice::Append));
        QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
        start = RunStart(kind, 1, {});
        QVERIFY(start.done);
        QCOMPARE(passwordsSent(), 2);
        QCOMPARE(ReadAll(QStringLiteral("tips_c.txt")), TipsText.toUtf8());
    }
    // Restarted once more: the taken password goes unasked.
    const Start again = RunStart(kind, 1, {});
    QCOMPARE(again.prompts, 0);
    QVERIFY(again.done);
    QCOMPARE(passwordsSent(), kind == QLatin1String("tips") ? 3 : 4);
}

QTEST_MAIN(TestRefusedPassword)
#include "test_refused_password.moc"
