// Every transfer (the order upload, the update check, the tips download) against a real FTP peer
// tells its end the same way: one finished(outcome), from the event loop, for success, failure,
// cancel and each time limit its owner gave it.

#include "ftp_peer.h"

#include "order_uploader.h"
#include "settings_keys.h"
#include "tips_downloader.h"
#include "transfer.h"
#include "update_check.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(TransferOutcome::End)

namespace {

const QString Password = QStringLiteral("pw");

} // namespace

class TestTransferEnds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsOnce_data();
    void endsOnce();

private:
    QTemporaryDir m_dir;
};

void TestTransferEnds::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelTransferEndsTest"));
    QSettings().clear();
    QVERIFY(m_dir.isValid());
    tvp::SetInstallationSettingsPath(m_dir.filePath(QStringLiteral("install.ini")));
}

void TestTransferEnds::endsOnce_data()
{
    QTest::addColumn<QString>("transfer");
    // The peer: "ftp" serves, "closed" refuses the connection, "silent" never greets, "stall" greets,
    // takes the login and then says nothing.
    QTest::addColumn<QString>("peer");
    QTest::addColumn<int>("connectMs");
    // The whole transfer's limit; 0 for none.
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<TransferOutcome::End>("end");
    using End = TransferOutcome::End;
    for (const char* transfer : {"order", "update", "tips"}) {
        const auto row = [transfer](const char* name) -> QTestData& {
            return QTest::newRow((QByteArray(transfer) + ' ' + name).constData());
        };
        row("sent") << transfer << "ftp" << 5000 << 0 << false << End::Succeeded;
        row("refused") << transfer << "closed" << 5000 << 0 << false << End::Failed;
        row("no greeting") << transfer << "silent" << 300 << 0 << false << End::TimedOut;
        // Only the whole limit ends it: the server's silence alone would take 30 s.
        row("whole limit") << transfer << "stall" << 5000 << 400 << false << End::TimedOut;
        // Nothing cancels the tips download: it runs beside the program until it ends.
        if (QLatin1String(transfer) != QLatin1String("tips"))
            row("cancelled") << transfer << "silent" << 10000 << 0 << true << End::Cancelled;
    }
}

void TestTransferEnds::endsOnce()
{
    QFETCH(QString, transfer);
    QFETCH(QString, peer);
    QFETCH(int, connectMs);
    QFETCH(int, totalMs);
    QFETCH(bool, cancel);
    QFETCH(TransferOutcome::End, end);

    const QString work = m_dir.filePath(QLatin1String(QTest::currentDataTag()));
    const QString root = work + QStringLiteral("/server");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QDir::setCurrent(work));
    {
        QFile tips(root + QStringLiteral("/tips_c.txt"));
        QVERIFY(tips.open(QIODevice::WriteOnly));
        tips.write("@@1 tip\n\n");
    }
    FtpPeer server;
    FtpAccount account;
    account.userName = QStringLiteral("tovel");
    account.password = Password;
    account.tlsRequired = false;
    if (peer == QLatin1String("closed")) {
        account.host = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    } else {
        QVERIFY(server.Start({QStringLiteral("--mode"), peer, QStringLiteral("--root"), root, QStringLiteral("--user"),
                              account.userName},
                             Password));
        account.host = server.Host();
    }

    // Each given its limits as its owner would give them, with the row's.
    const ProgramTransferLimits program;
    const auto given = [connectMs, totalMs](TransferLimits limits) {
        limits.ftp.connectMs = connectMs;
        limits.ftp.totalMs = totalMs;
        return limits;
    };
    QList<TransferOutcome> ends;
    const auto take = [&ends](const TransferOutcome& outcome) { ends << outcome; };
    std::unique_ptr<QObject> running;
    std::function<void()> cancelIt;
    if (transfer == QLatin1String("order")) {
        auto* uploader = new OrderUploader;
        running.reset(uploader);
        connect(uploader, &OrderUploader::finished, this, take);
        uploader->Start(account, given(program.orderUpload), QByteArray("order"), OrderUploader::NewRemoteName());
        cancelIt = [uploader]() { uploader->Abort(); };
    } else if (transfer == QLatin1String("update")) {
        auto* check = new UpdateCheck(nullptr);
        running.reset(check);
        connect(check, &UpdateCheck::finished, this, take);
        check->Start(account, given(program.updateCheck), false);
        cancelIt = [check]() { check->Cancel(); };
    } else {
        auto* tips = new TipsDownloader;
        running.reset(tips);
        connect(tips, &TipsDownloader::finished, this, take);
        tips->Start(account, given(program.tipsDownload));
    }
    // The end never comes from inside the call that caused it.
    QCOMPARE(ends.size(), 0);
    if (cancel) {
        QTest::qWait(100);
        QCOMPARE(ends.size(), 0);
        cancelIt();
        QCOMPARE(ends.size(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 15000);
    QCOMPARE(ends.first().end, end);
    // What the user is told: nothing only where the user cancelled the update check.
    QCOMPARE(ends.first().text.isEmpty(), cancel && transfer == QLatin1String("update"));
    // No second end, whatever the client still reports.
    QTest::qWait(300);
    QCOMPARE(ends.size(), 1);
    running.reset();
}

QTEST_MAIN(TestTransferEnds)
#include "test_transfer_ends.moc"
