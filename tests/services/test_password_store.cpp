// The server passwords in the session keyring: stored, read back, and never found in clear in
// the settings file, the log or the standard output, also while an update check logs in with one.

#include "ftp_peer.h"
#include "initialization_progress_dialog.h"
#include "update_check.h"
#include "log_capture.h"
#include "protected_password.h"
#include "settings_keys.h"
#include "stdout_capture.h"

#include <QDirIterator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestPasswordStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip();
    void loginWithStoredPassword();
    void noClearPasswordStored();

private:
    QTemporaryDir m_dir;
    QString m_password;
};

void TestPasswordStore::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelPasswordTest"));
    QSettings().clear();
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
    tvp::SetInstallationSettingsPath(m_dir.filePath(QStringLiteral("install.ini")));
    m_password = QStringLiteral("Пароль-%1-").arg(QCoreApplication::applicationPid()) + QStringLiteral("x@:/%2");
}

void TestPasswordStore::roundTrip()
{
    QString error;
    QVERIFY2(tvp::WritePassword(tvp::keys::TipsPassword, m_password, &error), qPrintable(error));
    QCOMPARE(tvp::ReadPassword(tvp::keys::TipsPassword), m_password);
    QVERIFY(tvp::WritePassword(tvp::keys::TipsPassword, QStringLiteral("second"), &error));
    QCOMPARE(tvp::ReadPassword(tvp::keys::TipsPassword), QStringLiteral("second"));
    // Another key has none: the installation's value, here none either.
    QCOMPARE(tvp::ReadPassword(tvp::keys::OrdersPassword), QString());
}

void TestPasswordStore::loginWithStoredPassword()
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("server/updates/linux")));
    FtpPeer peer;
    QVERIFY(peer.Start({QStringLiteral("--root"), m_dir.filePath(QStringLiteral("server"))}, m_password));
    QVERIFY(tvp::WritePassword(tvp::keys::UpdatesPassword, m_password));
    QSettings().setValue(QLatin1String(tvp::keys::UpdatesHost), peer.Host());
    QSettings().setValue(QLatin1String(tvp::keys::UpdatesUserName), QStringLiteral("updates"));
    // A plain test server: TLS is switched off for it.
    QSettings().setValue(QLatin1String(tvp::keys::UpdatesTlsRequired), false);
    QSettings().sync();

    StdoutCapture out;
    LogCapture log;
    {
        InitializationProgressDialog dialog(nullptr, true, ProgramTransferLimits().updateCheck);
        QVERIFY(dialog.GetCheck());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsDone(), 30000);
        QCOMPARE(dialog.GetCheck()->GetOutcome(), UpdateCheck::Outcome::UpToDate);
        QVERIFY(log.Lines().contains(QStringLiteral("New updates not found")));
    }
    QVERIFY(!log.Lines().join(QLatin1Char('\n')).contains(m_password));
    QVERIFY(!out.Text().contains(m_password.toUtf8()));
}

void TestPasswordStore::noClearPasswordStored()
{
    QSettings().sync();
    const QByteArray clear = m_password.toUtf8();
    const QString settingsFile = QSettings().fileName();
    QVERIFY(QFile::exists(settingsFile));
    // Neither the settings file nor anything else under the test's folders holds it.
    for (const QString& root : {QFileInfo(settingsFile).absolutePath(), m_dir.path()}) {
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                QVERIFY2(!file.readAll().contains(clear), qPrintable(file.fileName()));
        }
    }
}

QTEST_MAIN(TestPasswordStore)
#include "test_password_store.moc"
