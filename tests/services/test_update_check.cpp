// The update check against a real FTP server (pyftpdlib), a silent and a stalling server.

#include "ftp_peer.h"
#include "initialization_progress_dialog.h"
#include "log_capture.h"
#include "settings_keys.h"
#include "update_installer.h"
#include "version.h"

#include <QDeadlineTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

namespace {

const QString Password = QStringLiteral("pw-%2@:/-\u00e9x");
const QString Newest = QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.18.run");

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int Mode(const QString& path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 0777);
}

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void installerNames_data();
    void installerNames();
    void labels();
    void newestSignedInstallerIsWritten_data();
    void newestSignedInstallerIsWritten();
    void badSignatureStartsNothing_data();
    void badSignatureStartsNothing();
    void declinedOfferWritesNothing();
    void failureFlags_data();
    void failureFlags();
    void silentServerIsAborted();
    void stallingServerEndsTheCheck();
    void switchedOffCheckMakesNoConnection();

private:
    // Runs the dialog's check to its end as the callers do.
    void RunCheck(InitializationProgressDialog& dialog);
    void Serve(const QStringList& extraArguments = QStringList());
    void SetAccount(const QString& host, const QString& password, const QString& dir);

    QTemporaryDir m_work;
    QString m_root;
    QString m_publicKey;
    QByteArray m_secretKey;
    FtpPeer* m_peer = nullptr;
    QString m_offered;
};

void TestUpdateCheck::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelUpdateCheckTest"));
    QVERIFY(tvp::GenerateSigningKeys(&m_publicKey, &m_secretKey));
    g_contentVersion = QStringLiteral("15");
}

void TestUpdateCheck::init()
{
    QSettings().clear();
    QVERIFY(m_work.isValid());
    const QString work = m_work.path() + QLatin1Char('/') + QLatin1String(QTest::currentTestFunction()) +
                         QLatin1String(QTest::currentDataTag());
    QDir().mkpath(work);
    QDir::setCurrent(work);
    m_root = work + QStringLiteral("/server");
    QDir().mkpath(m_root + QStringLiteral("/updates/linux"));
    tvp::SetInstallationSettingsPath(work + QStringLiteral("/install.ini"));
    QSettings().setValue(QLatin1String(tvp::keys::UpdatePublicKey), m_publicKey);
    UpdateCheckEnvironment environment;
    environment.limits.connectMs = 5000;
    environment.limits.inactivityMs = 5000;
    environment.askDownload = [this](QWidget*, const QString& name, qint64) {
        m_offered = name;
        return true;
    };
    InitializationProgressDialog::SetEnvironment(environment);
    m_offered.clear();
}

void TestUpdateCheck::cleanup()
{
    delete m_peer;
    m_peer = nullptr;
}

void TestUpdateCheck::Serve(const QStringList& extraArguments)
{
    m_peer = new FtpPeer;
    QVERIFY(m_peer->Start(QStringList{QStringLiteral("--root"), m_root} + extraArguments, Password));
}

void TestUpdateCheck::SetAccount(const QString& host, const QString& password, const QString& dir)
{
    // The installation supplies the account; the password never enters the user's settings.
    QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
    installation.setValue(QLatin1String(tvp::keys::UpdatesHost), host);
    installation.setValue(QLatin1String(tvp::keys::UpdatesUserName), QStringLiteral("updates"));
    installation.setValue(QLatin1String(tvp::keys::UpdatesPassword), password);
    installation.setValue(QLatin1String(tvp::keys::UpdatesStartDir), dir);
}

void TestUpdateCheck::RunCheck(InitializationProgressDialog& dialog)
{
    const QDeadlineTimer deadline(60000);
    while (!dialog.m_done && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    QVERIFY(dialog.m_done);
}

void TestUpdateCheck::installerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("plain") << "TovelUpdate_c_3.0.0.15_to_3.0.0.16.run" << true << "3.0.0.15" << "3.0.0.16";
    QTest::newRow("windows extension") << "TovelUpdate_c_3.0.0.15_to_3.0.0.16.exe" << false << "" << "";
    QTest::newRow("capitals") << "TovelUpdate_c_3.0.0.15_to_3.0.0.16.RUN" << false << "" << "";
    QTest::newRow("other platform") << "TovelUpdate_w_3.0.0.15_to_3.0.0.16.run" << false << "" << "";
    QTest::newRow("_to_ twice") << "TovelUpdate_c_3.0.0.15_to_3.0_to_3.0.0.16.run" << false << "" << "";
    // An empty part is a number that is no number: 0.
    QTest::newRow("empty version") << "TovelUpdate_c__to_3.0.0.16.run" << true << "0.-1.-1.-1" << "3.0.0.16";
    QTest::newRow("no _to_") << "TovelUpdate_c_to_3.0.0.16.run" << false << "" << "";
    QTest::newRow("three numbers") << "TovelUpdate_c_3.0.0_to_3.0.0.16.run" << true << "3.0.0.-1" << "3.0.0.16";
    QTest::newRow("not a number") << "TovelUpdate_c_3.x.0.15_to_3.0.0.16.run" << true << "3.0.0.15" << "3.0.0.16";
    QTest::newRow("build and more") << "TovelUpdate_c_3.0.0.15.7.9_to_3.0.0.16.run" << true << "3.0.0.15" << "3.0.0.16";
}

void TestUpdateCheck::installerNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, from);
    QFETCH(QString, to);
    Version fromVersion;
    Version toVersion;
    QCOMPARE(tvp::ParseUpdateFileName(fromVersion, toVersion, name), accepted);
    if (accepted) {
        QCOMPARE(fromVersion.ToString(QStringLiteral("%1.%2.%3.%4")), from);
        QCOMPARE(toVersion.ToString(QStringLiteral("%1.%2.%3.%4")), to);
    }
    // Names that are no plain file names never reach the parser.
    QVERIFY(!tvp::IsPlainFileName(QStringLiteral("../") + name));
    QVERIFY(!tvp::IsPlainFileName(QStringLiteral("a\\b")));
    QVERIFY(!tvp::IsPlainFileName(QStringLiteral("..")));
    QVERIFY(!tvp::IsPlainFileName(QStringLiteral("a\nb")));
    QVERIFY(tvp::IsPlainFileName(name));
}

void TestUpdateCheck::labels()
{
    QCOMPARE(InitializationProgressDialog::LabelHtml(QStringLiteral("T"), QStringLiteral("x")),
             QStringLiteral("<img src = \"logo.jpg\"><br><b>T</b><br>x"));
    QCOMPARE(InitializationProgressDialog::LabelHtml(QString(), QStringLiteral("x")),
             QStringLiteral("<img src = \"logo.jpg\"><br>x"));
    QCOMPARE(InitializationProgressDialog::LabelHtml(QString(), QString()), QStringLiteral("<img src = \"logo.jpg\">"));
}

void TestUpdateCheck::newestSignedInstallerIsWritten_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("plain FTP") << false;
    QTest::newRow("TLS offered") << true;
}

void TestUpdateCheck::newestSignedInstallerIsWritten()
{
    QFETCH(bool, tls);
    const QString dir = m_root + QStringLiteral("/updates/linux/");
    const QStringList names = {
        QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.16.run"),
        Newest,
        // Equal target (the build does not count), listed after the newest one.
        QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.18.run.x"),
        QStringLiteral("TovelUpdate_c_3.0.0.14_to_3.0.0.30.run"),
        QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.40.exe"),
        QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.18.9.run"),
    };
    for (const QString& name : names) {
        const QByteArray bytes = "#!/bin/sh\n# " + name.toUtf8() + "\n";
        WriteFile(dir + name, bytes);
        WriteFile(dir + name + QStringLiteral(".sig"), tvp::SignInstaller(name, bytes, m_secretKey));
    }
    QDir().mkpath(dir + QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.50.run"));
    QStringList arguments = {QStringLiteral("--extra-entry"), QStringLiteral("../TovelUpdate_c_3.0.0.15_to_3.0.0.60.run")};
    const QString tlsDir = m_root + QStringLiteral("/../tls");
    if (tls) {
        QDir().mkpath(tlsDir);
        // The server insists on TLS, so a plain session could not pass.
        arguments << QStringLiteral("--tls-dir") << tlsDir << QStringLiteral("--tls-required");
    }
    Serve(arguments);
    SetAccount(m_peer->Host(), Password, QStringLiteral("updates/linux"));
    if (tls)
        InitializationProgressDialog::Environment().caFile = tlsDir + QStringLiteral("/ca.pem");

    LogCapture log;
    InitializationProgressDialog dialog(nullptr, true);
    RunCheck(dialog);
    // "3.0.0.15_to_3.0.0.18.9" sorts first and wins among the equal targets.
    const QString chosen = QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.18.9.run");
    QCOMPARE(m_offered, chosen);
    QVERIFY(!dialog.m_connectFailed && !dialog.m_loginFailed && !dialog.m_timedOut && !dialog.m_checkFailed);
    QCOMPARE(dialog.m_downloadedPath, QStringLiteral("updates/") + chosen);
    QFile written(dialog.m_downloadedPath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), "#!/bin/sh\n# " + chosen.toUtf8() + "\n");
    QCOMPARE(Mode(dialog.m_downloadedPath), 0700);
    QCOMPARE(Mode(QStringLiteral("updates")), 0700);
    QVERIFY(log.Lines().contains(QStringLiteral("urlInfo: bad name")));
    QVERIFY(log.Lines().contains(QStringLiteral("urlInfo: !urlInfo.isFile()")));
    QVERIFY(!log.Lines().join(QLatin1Char('\n')).contains(Password));
}

void TestUpdateCheck::badSignatureStartsNothing_data()
{
    QTest::addColumn<QString>("signature");
    QTest::newRow("tampered") << "tampered";
    QTest::newRow("unsigned") << "none";
    QTest::newRow("other key") << "other key";
    QTest::newRow("other name") << "other name";
}

void TestUpdateCheck::badSignatureStartsNothing()
{
    QFETCH(QString, signature);
    const QString path = m_root + QStringLiteral("/updates/linux/") + Newest;
    const QByteArray bytes = "#!/bin/sh\necho installer\n";
    WriteFile(path, bytes + (signature == QLatin1String("tampered") ? "rm -rf ~\n" : ""));
    if (signature == QLatin1String("tampered"))
        WriteFile(path + QStringLiteral(".sig"), tvp::SignInstaller(Newest, bytes, m_secretKey));
    if (signature == QLatin1String("other name"))
        WriteFile(path + QStringLiteral(".sig"),
                  tvp::SignInstaller(QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.16.run"), bytes, m_secretKey));
    if (signature == QLatin1String("other key")) {
        QString otherPublic;
        QByteArray otherSecret;
        QVERIFY(tvp::GenerateSigningKeys(&otherPublic, &otherSecret));
        WriteFile(path + QStringLiteral(".sig"), tvp::SignInstaller(Newest, bytes, otherSecret));
    }
    Serve();
    SetAccount(m_peer->Host(), Password, QStringLiteral("updates/linux"));
    InitializationProgressDialog dialog(nullptr, true);
    RunCheck(dialog);
    QCOMPARE(m_offered, Newest);
    QVERIFY(dialog.m_downloadedPath.isEmpty());
    QVERIFY(dialog.m_checkFailed);
    QVERIFY(!dialog.m_connectFailed && !dialog.m_loginFailed && !dialog.m_timedOut);
    QVERIFY(!QFile::exists(QStringLiteral("updates/") + Newest));
}

void TestUpdateCheck::declinedOfferWritesNothing()
{
    WriteFile(m_root + QStringLiteral("/updates/linux/") + Newest, "x");
    Serve();
    SetAccount(m_peer->Host(), Password, QStringLiteral("updates/linux"));
    InitializationProgressDialog::Environment().askDownload = [](QWidget*, const QString&, qint64) { return false; };
    InitializationProgressDialog dialog(nullptr, true);
    RunCheck(dialog);
    QVERIFY(dialog.m_downloadedPath.isEmpty());
    QVERIFY(!dialog.m_checkFailed && !dialog.m_connectFailed && !dialog.m_loginFailed && !dialog.m_timedOut);
    QVERIFY(!QFile::exists(QStringLiteral("updates")));
}

void TestUpdateCheck::failureFlags_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("connectFailed");
    QTest::addColumn<bool>("loginFailed");
    QTest::addColumn<bool>("checkFailed");
    QTest::newRow("refused") << "refused" << true << false << false;
    QTest::newRow("no host") << "no host" << true << false << false;
    QTest::newRow("wrong password") << "wrong password" << false << true << false;
    QTest::newRow("missing folder") << "missing folder" << false << false << true;
    QTest::newRow("TLS required, not offered") << "tls required" << true << false << false;
    QTest::newRow("TLS with an unknown certificate") << "unknown ca" << true << false << false;
    QTest::newRow("no installer") << "none" << false << false << false;
}

void TestUpdateCheck::failureFlags()
{
    QFETCH(QString, what);
    QFETCH(bool, connectFailed);
    QFETCH(bool, loginFailed);
    QFETCH(bool, checkFailed);
    QString host;
    QString password = Password;
    QString dir = QStringLiteral("updates/linux");
    if (what == QLatin1String("refused")) {
        host = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    } else if (what != QLatin1String("no host")) {
        QStringList arguments;
        if (what == QLatin1String("unknown ca")) {
            QDir().mkpath(m_root + QStringLiteral("/../tls"));
            arguments << QStringLiteral("--tls-dir") << m_root + QStringLiteral("/../tls");
        }
        Serve(arguments);
        host = m_peer->Host();
    }
    if (what == QLatin1String("wrong password"))
        password = QStringLiteral("wrong");
    if (what == QLatin1String("missing folder"))
        dir = QStringLiteral("updates/nowhere");
    SetAccount(host, password, dir);
    if (what == QLatin1String("tls required"))
        QSettings().setValue(QLatin1String(tvp::keys::UpdatesTlsRequired), true);
    LogCapture log;
    InitializationProgressDialog dialog(nullptr, true);
    RunCheck(dialog);
    QCOMPARE(dialog.m_connectFailed, connectFailed);
    QCOMPARE(dialog.m_loginFailed, loginFailed);
    QCOMPARE(dialog.m_checkFailed, checkFailed);
    QVERIFY(!dialog.m_timedOut);
    QVERIFY(dialog.m_downloadedPath.isEmpty());
    QVERIFY(m_offered.isEmpty());
    if (what == QLatin1String("none"))
        QVERIFY(log.Lines().contains(QStringLiteral("New updates not found")));
    QVERIFY(!log.Lines().join(QLatin1Char('\n')).contains(Password));
}

void TestUpdateCheck::silentServerIsAborted()
{
    const QString peerLog = m_root + QStringLiteral("/../peer.log");
    m_peer = new FtpPeer;
    QVERIFY(m_peer->Start({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--log"), peerLog}));
    SetAccount(m_peer->Host(), Password, QStringLiteral("updates/linux"));
    InitializationProgressDialog::Environment().limits.connectMs = 300;
    auto* dialog = new InitializationProgressDialog(nullptr, true);
    RunCheck(*dialog);
    QVERIFY(dialog->m_timedOut);
    QVERIFY(!dialog->m_connectFailed && !dialog->m_loginFailed);
    // Nothing of the session runs after the limit: the events keep coming, the flags stay.
    QTest::qWait(300);
    QVERIFY(dialog->m_timedOut && !dialog->m_connectFailed);
    delete dialog;
}

void TestUpdateCheck::stallingServerEndsTheCheck()
{
    m_peer = new FtpPeer;
    QVERIFY(m_peer->Start({QStringLiteral("--mode"), QStringLiteral("stall")}));
    SetAccount(m_peer->Host(), Password, QStringLiteral("updates/linux"));
    InitializationProgressDialog::Environment().limits.inactivityMs = 500;
    InitializationProgressDialog dialog(nullptr, true);
    RunCheck(dialog);
    QVERIFY(dialog.m_checkFailed);
    QVERIFY(!dialog.m_connectFailed && !dialog.m_loginFailed && !dialog.m_timedOut);
}

void TestUpdateCheck::switchedOffCheckMakesNoConnection()
{
    const QString peerLog = m_root + QStringLiteral("/../peer.log");
    m_peer = new FtpPeer;
    QVERIFY(m_peer->Start({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--log"), peerLog}));
    SetAccount(m_peer->Host(), Password, QStringLiteral("updates/linux"));
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false);
    LogCapture log;
    InitializationProgressDialog dialog(nullptr, false);
    QVERIFY(dialog.m_done);
    QVERIFY(log.Lines().isEmpty());
    QTest::qWait(100);
    QVERIFY(!QFile::exists(peerLog));
    QVERIFY(dialog.labelText().contains(QStringLiteral("<b>Running...</b><br>Initialization")));
}

QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
