// Every transfer (the order upload, the update listing, the installer download, the tips download)
// against a real FTP peer tells its end the same way: one finished(outcome), from the event loop, for
// success, failure, cancel and each time limit its owner gave it, whatever the server does. Each
// failed end gives a cause and a next step in the program's language; each wait the windows would
// show names what is slow and the limit that will end it.

#include "ftp_peer.h"
#include "log_capture.h"

#include "order_uploader.h"
#include "server_wait_widget.h"
#include "services_state.h"
#include "settings_keys.h"
#include "tips_downloader.h"
#include "transfer.h"
#include "update_check.h"
#include "update_installer.h"
#include "version.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(TransferOutcome::End)

namespace {

const QString Password = QStringLiteral("pw");
const QString Installer = QStringLiteral("TovelUpdate_c_3.0.0.15_to_3.0.0.18.run");
// Larger than what a peer trickling its data sends within any limit of the rows.
constexpr int FileBytes = 256 << 10;

QByteArray FileBody()
{
    QByteArray bytes(FileBytes, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// The text without what comes from outside (the server's address, the update's name) and the
// protocol's own names: what is left is the program's words.
// The first words of a failure that name its step, as each transfer tells them.
QString StepText(const QString& transfer, const QString& step)
{
    const bool order = transfer == QLatin1String("order");
    const bool tips = transfer == QLatin1String("tips");
    if (step == QLatin1String("connect"))
        return order ? QStringLiteral("Соединение с сервером заказов не установлено.")
               : tips ? QStringLiteral("Советы не загружены: соединение с сервером советов не установлено.")
                      : QStringLiteral("Соединение с сервером обновлений не установлено.");
    if (step == QLatin1String("login"))
        return order ? QStringLiteral("Авторизация не пройдена.")
               : tips ? QStringLiteral("Советы не загружены: вход на сервер советов не выполнен.")
                      : QStringLiteral("Вход на сервер обновлений не выполнен.");
    if (step == QLatin1String("folder"))
        return order ? QStringLiteral("Переход в папку заказов не выполнен.")
                     : QStringLiteral("Переход в папку обновлений не выполнен.");
    if (order)
        return QStringLiteral("Заказ не отправлен.");
    if (tips)
        return QStringLiteral("Советы не загружены. ");
    return transfer == QLatin1String("listing") ? QStringLiteral("Список обновлений не получен.")
                                                : QStringLiteral("Обновление %1 не загружено.").arg(Installer);
}

QString ProgramWords(QString text, const QString& host)
{
    text.remove(host);
    // The name alone, as a certificate's texts give it.
    text.remove(host.section(QLatin1Char(':'), 0, 0));
    text.remove(Installer);
    for (const char* name : {"FTP", "TLS", "install.ini", "[options]"})
        text.remove(QLatin1String(name));
    // The keys of the installation's file, where the tips account is set, and the names of the
    // windows where the others are set, as this test (without the program's translation) has them.
    text.remove(QRegularExpression(QStringLiteral("(options/)?tipsAccount_[A-Za-z]+(=false)?")));
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    return text;
}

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
    QByteArray m_secretKey;
};

void TestTransferEnds::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelTransferEndsTest"));
    QSettings().clear();
    QVERIFY(m_dir.isValid());
    tvp::SetInstallationSettingsPath(m_dir.filePath(QStringLiteral("install.ini")));
    QString publicKey;
    QVERIFY(tvp::GenerateSigningKeys(&publicKey, &m_secretKey));
    GetServicesTestSeams().updateCheck.publicKeyHex = publicKey;
    // The offered update is taken.
    GetServicesTestSeams().updateCheck.askDownload = [](QWidget*, const QString&, qint64) { return true; };
    g_contentVersion = QStringLiteral("15");
}

void TestTransferEnds::endsOnce_data()
{
    // "order" the upload, "listing" the update check of a folder without an update, "installer" the
    // check that fetches an offered update, "tips" the tips download.
    QTest::addColumn<QString>("transfer");
    // The peer's arguments (ftp_peer.py); empty for a port that refuses connections. "TLSDIR" stands
    // for a folder of the peer's certificates, which the account trusts; "FOLDER=name",
    // "TLS_REQUIRED", "UNTRUSTED", "CERTIFICATE=name" and "BY_NAME" are no arguments of the peer but
    // the account's start folder, its "TLS required", no certificate of its own, a certificate file of
    // that name in the row's folder, and the server called "localhost" (its certificate names its
    // address only).
    QTest::addColumn<QStringList>("peer");
    QTest::addColumn<int>("connectMs");
    QTest::addColumn<int>("inactivityMs");
    // The whole transfer's limit; 0 for the transfer's own.
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<TransferOutcome::End>("end");
    // The server answered all along, however slowly: it is never told as having stopped answering.
    QTest::addColumn<bool>("answering");
    // The file's data moved all along, however slowly: no wait says the server does not answer.
    QTest::addColumn<bool>("moving");
    // The step the end names ("connect", "login", "folder", "transfer"); empty where it is not
    // known beforehand (a time limit that falls anywhere) or not told (a cancel).
    QTest::addColumn<QString>("step");
    using End = TransferOutcome::End;
    const auto args = [](std::initializer_list<const char*> words) {
        QStringList list;
        for (const char* word : words)
            list << QLatin1String(word);
        return list;
    };
    const QStringList serving = args({"--mode", "ftp"});
    // Slower than the rows' minimum speed by far.
    const QStringList slowReading = args({"--mode", "ftp", "--trickle-upload", "2048"});
    const QStringList slowSending = args({"--mode", "ftp", "--trickle-download", "2048"});
    const QStringList slowListing = args({"--mode", "ftp", "--trickle-listing", "1"});
    const QString connect = QStringLiteral("connect");
    const QString login = QStringLiteral("login");
    const QString folder = QStringLiteral("folder");
    const QString transferStep = QStringLiteral("transfer");
    const QString unknown;
    for (const char* transfer : {"order", "listing", "installer", "tips"}) {
        const QLatin1String kind(transfer);
        const auto row = [transfer](const char* name) -> QTestData& {
            return QTest::newRow((QByteArray(transfer) + ": " + name).constData());
        };
        row("done") << transfer << serving << 5000 << 5000 << 0 << false << End::Succeeded << true << false << unknown;
        if (kind == QLatin1String("installer")) {
            // The listing and the signature come at once, the installer itself trickles or breaks off.
            row("sent too slowly") << transfer << slowSending << 5000 << 2500 << 0 << false << End::TimedOut << true
                                   << true << transferStep;
            row("cut short") << transfer << args({"--mode", "ftp", "--truncate-after", "1000"}) << 5000 << 5000 << 0
                             << false << End::Failed << true << false << transferStep;
            // The server calls the transfer complete all the same: the bytes received say otherwise.
            row("cut short, then 226") << transfer
                                       << args({"--mode", "ftp", "--truncate-after", "1000", "--cut-reply", "226 Transfer complete."})
                                       << 5000 << 5000 << 0 << false << End::Failed << true << false << transferStep;
            continue;
        }
        // The connection is refused before any login: each its own reason, told with where the
        // account's TLS and certificate are set.
        row("TLS not offered") << transfer << args({"--mode", "ftp", "TLS_REQUIRED"}) << 5000 << 5000 << 0 << false
                               << End::Failed << true << false << connect;
        row("certificate not trusted") << transfer << args({"--mode", "ftp", "--tls-dir", "TLSDIR", "UNTRUSTED"}) << 5000
                                       << 5000 << 0 << false << End::Failed << true << false << connect;
        row("certificate file missing") << transfer << args({"--mode", "ftp", "--tls-dir", "TLSDIR", "CERTIFICATE=gone.pem"})
                                        << 5000 << 5000 << 0 << false << End::Failed << true << false << connect;
        row("certificate for another name") << transfer << args({"--mode", "ftp", "--tls-dir", "TLSDIR", "BY_NAME"})
                                            << 5000 << 5000 << 0 << false << End::Failed << true << false << connect;
        row("connection refused") << transfer << QStringList() << 5000 << 5000 << 0 << false << End::Failed << false
                                  << false << connect;
        row("login refused") << transfer << args({"--mode", "ftp", "--user", "someone-else"}) << 5000 << 5000 << 0
                             << false << End::Failed << true << false << login;
        row("no greeting") << transfer << args({"--mode", "silent"}) << 300 << 5000 << 0 << false << End::TimedOut
                           << false << false << connect;
        // The server greeted and took the switch to TLS: its address and port are right.
        row("TLS handshake never answered") << transfer << args({"--mode", "tls-silent"}) << 5000 << 1500 << 0 << false
                                            << End::TimedOut << false << false << connect;
        // The connection is secure and usable: what does not come is the answer to the login.
        row("silent at the login over TLS") << transfer << args({"--mode", "tls-stall", "--tls-dir", "TLSDIR"}) << 5000
                                            << 1500 << 0 << false << End::TimedOut << false << false << login;
        // Nothing was sent: the server ended the connection at the login.
        row("connection closed at the login") << transfer << args({"--mode", "drop-at-user"}) << 5000 << 5000 << 0
                                              << false << End::Failed << true << false << login;
        row("silent after the login") << transfer << args({"--mode", "stall"}) << 5000 << 1500 << 0 << false
                                      << End::TimedOut << false << false << transferStep;
        // Only the whole limit ends it: the server's silence alone would take 30 s.
        row("whole limit") << transfer << args({"--mode", "stall"}) << 5000 << 30000 << 400 << false << End::TimedOut
                           << false << false << unknown;
        // Each reply comes before the silence would end anything; only the whole limit does.
        row("every reply late") << transfer << args({"--mode", "ftp", "--reply-delay", "1500"}) << 3000 << 2500 << 0
                                << false << End::TimedOut << true << false << unknown;
        // The folder change went through; the data would go into the server's own command stream.
        row("passive reply names the command port") << transfer << args({"--mode", "ftp", "--pasv-to-control"}) << 5000
                                                    << 5000 << 0 << false << End::Failed << true << false << transferStep;
        row("data connection refused") << transfer << args({"--mode", "ftp", "--passive-closed"}) << 5000 << 5000 << 0
                                       << false << End::Failed << true << false << transferStep;
        // The server says the transfer is done before any data moved, as a broken server or proxy may:
        // never taken as done.
        row("done before any data") << transfer << args({"--mode", "ftp", "--early-reply", "226 Transfer complete."})
                                    << 5000 << 5000 << 0 << false << End::Failed << true << false << transferStep;
        row("250 before any data") << transfer << args({"--mode", "ftp", "--early-reply", "250 Okay."}) << 5000 << 5000
                                   << 0 << false << End::Failed << true << false << transferStep;
        // The data went, and the server does not confirm it.
        row("final reply refuses") << transfer << args({"--mode", "ftp", "--final-reply", "451 Local error."}) << 5000
                                   << 5000 << 0 << false << End::Failed << true << false << transferStep;
        // The tips come from the login folder: no folder change to fail.
        if (kind != QLatin1String("tips")) {
            row("missing folder") << transfer << args({"--mode", "ftp", "FOLDER=nowhere"}) << 5000 << 5000 << 0 << false
                                  << End::Failed << true << false << folder;
            // The folder is there, the account may not enter it: the server says no as for a missing one.
            row("folder closed to the user") << transfer << args({"--mode", "ftp", "--perm", "lradfmwMT", "FOLDER=shut"})
                                             << 5000 << 5000 << 0 << false << End::Failed << true << false << folder;
        }
        if (kind == QLatin1String("order")) {
            row("read too slowly") << transfer << slowReading << 5000 << 5000 << 0 << false << End::TimedOut << true
                                   << true << transferStep;
            row("cut while sent") << transfer << args({"--mode", "ftp", "--drop-upload-after", "1000"}) << 5000 << 5000
                                  << 0 << false << End::Failed << true << false << transferStep;
            row("cut while sent, then 226") << transfer
                                            << args({"--mode", "ftp", "--drop-upload-after", "1000", "--cut-reply", "226 Transfer complete."})
                                            << 5000 << 5000 << 0 << false << End::Failed << true << false << transferStep;
            // All taken, and confirmed later than the closing goodbye would wait: sent.
            row("confirmed late") << transfer << args({"--mode", "ftp", "--final-delay", "2500"}) << 5000 << 5000 << 0
                                  << false << End::Succeeded << true << false << unknown;
            row("no room for the file") << transfer << args({"--mode", "ftp", "--final-reply", "452 Disk full."}) << 5000
                                        << 5000 << 0 << false << End::Failed << true << false << transferStep;
            row("no write permission") << transfer << args({"--mode", "ftp", "--perm", "elr"}) << 5000 << 5000 << 0
                                       << false << End::Failed << true << false << transferStep;
        } else if (kind == QLatin1String("listing")) {
            row("listed a byte a second") << transfer << slowListing << 5000 << 2500 << 0 << false << End::TimedOut
                                          << true << true << transferStep;
            // Past the listing's cap: refused, and the log takes a few lines of it.
            row("listing over its cap") << transfer << args({"--mode", "ftp", "--listing-bytes", "1048576"}) << 5000
                                        << 5000 << 0 << false << End::Failed << true << false << transferStep;
            row("long listing within its cap") << transfer << args({"--mode", "ftp", "--listing-bytes", "60000"}) << 5000
                                               << 5000 << 0 << false << End::Succeeded << true << false << unknown;
        } else {
            row("sent too slowly") << transfer << slowSending << 5000 << 2500 << 0 << false << End::TimedOut << true
                                   << true << transferStep;
            row("cut short, then 226") << transfer
                                       << args({"--mode", "ftp", "--truncate-after", "1000", "--cut-reply", "226 Transfer complete."})
                                       << 5000 << 5000 << 0 << false << End::Failed << true << false << transferStep;
        }
        // Nothing cancels the tips download: it runs beside the program until it ends.
        if (kind != QLatin1String("tips"))
            row("cancelled") << transfer << args({"--mode", "silent"}) << 10000 << 5000 << 0 << true << End::Cancelled
                             << false << false << unknown;
    }
}

void TestTransferEnds::endsOnce()
{
    QFETCH(QString, transfer);
    QFETCH(QStringList, peer);
    QFETCH(int, connectMs);
    QFETCH(int, inactivityMs);
    QFETCH(int, totalMs);
    QFETCH(bool, cancel);
    QFETCH(TransferOutcome::End, end);
    QFETCH(bool, answering);
    QFETCH(bool, moving);
    QFETCH(QString, step);

    const QString work = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('_')));
    const QString root = work + QStringLiteral("/server");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QDir::setCurrent(work));
    const QByteArray body = FileBody();
    {
        QFile tips(root + QStringLiteral("/tips_c.txt"));
        QVERIFY(tips.open(QIODevice::WriteOnly));
        tips.write("@@1 tip\n\n" + body);
    }
    if (transfer == QLatin1String("installer")) {
        QFile installer(root + QLatin1Char('/') + Installer);
        QVERIFY(installer.open(QIODevice::WriteOnly));
        installer.write(body);
        QFile signature(root + QLatin1Char('/') + Installer + QStringLiteral(".sig"));
        QVERIFY(signature.open(QIODevice::WriteOnly));
        signature.write(tvp::SignInstaller(Installer, body, m_secretKey));
    }
    FtpPeer server;
    FtpAccount account;
    account.userName = QStringLiteral("tovel");
    account.password = Password;
    account.tlsRequired = false;
    for (QString& argument : peer) {
        if (argument == QLatin1String("TLSDIR")) {
            argument = work + QStringLiteral("/tls");
            QVERIFY(QDir().mkpath(argument));
            account.certificateFile = argument + QStringLiteral("/ca.pem");
        }
    }
    bool byName = false;
    for (const QString& argument : QStringList(peer)) {
        if (argument.startsWith(QLatin1String("FOLDER=")))
            account.startDir = argument.mid(7);
        else if (argument == QLatin1String("TLS_REQUIRED"))
            account.tlsRequired = true;
        else if (argument == QLatin1String("UNTRUSTED"))
            account.certificateFile.clear();
        else if (argument == QLatin1String("BY_NAME"))
            byName = true;
        else if (argument.startsWith(QLatin1String("CERTIFICATE=")))
            account.certificateFile = work + QLatin1Char('/') + argument.mid(12);
        else
            continue;
        peer.removeAll(argument);
    }
    // A folder the account may not enter is there all the same.
    if (account.startDir == QLatin1String("shut"))
        QVERIFY(QDir().mkpath(root + QStringLiteral("/shut")));
    LogCapture log;
    if (peer.isEmpty()) {
        account.host = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    } else {
        // A peer for another user refuses this one's login.
        const QStringList user = peer.contains(QStringLiteral("--user")) ? QStringList() : QStringList{QStringLiteral("--user"), account.userName};
        QVERIFY(server.Start(peer + QStringList{QStringLiteral("--root"), root} + user, Password));
        account.host = server.Host();
        if (byName)
            account.host.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    }
    // The tips account comes only from the installation's file, as the program reads it.
    if (transfer == QLatin1String("tips")) {
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        installation.clear();
        installation.setValue(QLatin1String(tvp::keys::TipsHost), account.host);
        installation.setValue(QLatin1String(tvp::keys::TipsUserName), account.userName);
        installation.setValue(QLatin1String(tvp::keys::TipsPassword), account.password);
        installation.setValue(QLatin1String(tvp::keys::TipsTlsRequired), account.tlsRequired);
        installation.setValue(QLatin1String(tvp::keys::TipsCertificateFile), account.certificateFile);
        installation.sync();
        account = TipsDownloader::ReadTipsAccount();
        QCOMPARE(account.password, Password);
    }

    // Each given its limits as its owner would give them, with the row's; the tips keep a whole
    // limit of their own, shortened as the rows' others are.
    ProgramTransferLimits program;
    program.tipsDownload.ftp.totalMs = 5000;
    const auto given = [=](TransferLimits limits) {
        limits.ftp.connectMs = connectMs;
        limits.ftp.inactivityMs = inactivityMs;
        // A file of the rows' size takes a second at this speed.
        limits.ftp.minBytesPerSecond = 256 << 10;
        if (totalMs > 0)
            limits.ftp.totalMs = totalMs;
        return limits;
    };
    QList<TransferOutcome> ends;
    const auto take = [&ends](const TransferOutcome& outcome) { ends << outcome; };
    std::unique_ptr<QObject> running;
    std::function<void()> cancelIt;
    ServerWait::Source wait;
    if (transfer == QLatin1String("order")) {
        auto* uploader = new OrderUploader;
        running.reset(uploader);
        connect(uploader, &OrderUploader::finished, this, take);
        uploader->Start(account, given(program.orderUpload), body, OrderUploader::NewRemoteName());
        cancelIt = [uploader]() { uploader->Abort(); };
        wait = [uploader]() { return uploader->CurrentWait(); };
    } else if (transfer == QLatin1String("tips")) {
        auto* tips = new TipsDownloader;
        running.reset(tips);
        connect(tips, &TipsDownloader::finished, this, take);
        tips->Start(account, given(program.tipsDownload));
    } else {
        auto* check = new UpdateCheck(nullptr);
        running.reset(check);
        connect(check, &UpdateCheck::finished, this, take);
        check->Start(account, given(program.updateCheck), false, false);
        cancelIt = [check]() { check->Cancel(); };
        wait = [check]() { return check->CurrentWait(); };
    }
    // The waits a window would show meanwhile.
    QStringList waits;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&]() {
        const QString text = wait ? ServerWait::TextFor(wait()) : QString();
        if (!text.isEmpty() && !waits.contains(text))
            waits << text;
    });
    look.start(100);
    // The end never comes from inside the call that caused it.
    QCOMPARE(ends.size(), 0);
    if (cancel) {
        QTest::qWait(100);
        QCOMPARE(ends.size(), 0);
        cancelIt();
        QCOMPARE(ends.size(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 30000);
    look.stop();
    const TransferOutcome& outcome = ends.first();
    QVERIFY2(outcome.end == end, qPrintable(outcome.text));
    // What the user is told: nothing only where the user cancelled the update check, or where it
    // brought an installer to start.
    const bool update = transfer == QLatin1String("listing") || transfer == QLatin1String("installer");
    QCOMPARE(outcome.text.isEmpty(), update && (cancel || (transfer == QLatin1String("installer") && end == TransferOutcome::End::Succeeded)));
    if (end == TransferOutcome::End::Failed || end == TransferOutcome::End::TimedOut) {
        // The cause in the program's words, and what can be done about it.
        QString words = ProgramWords(outcome.text, account.host);
        // The folder and the certificate file are the account's own names.
        if (!account.startDir.isEmpty())
            words.remove(account.startDir);
        if (!account.certificateFile.isEmpty())
            words.remove(account.certificateFile);
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(outcome.text));
        QVERIFY2(words.contains(QRegularExpression(QStringLiteral("(Проверьте|Повторите|Сообщите|Укажите|Попросите|можно разрешить)"))),
                 qPrintable(outcome.text));
        // What the end says is what happened, and its advice is one that can work.
        const QString rowName = QString::fromLatin1(QTest::currentDataTag()).section(QStringLiteral(": "), 1);
        const QHash<QString, QString> told = {
            {QStringLiteral("TLS handshake never answered"), QStringLiteral("не завершил установку защищённого соединения")},
            {QStringLiteral("folder closed to the user"), QStringLiteral("закрыта для вашей учётной записи")},
            {QStringLiteral("cut while sent"), QStringLiteral("Передача прервана")},
            {QStringLiteral("final reply refuses"),
             transfer == QLatin1String("order") ? QStringLiteral("не принял файл") : QString()},
            {QStringLiteral("no room for the file"), QStringLiteral("не хватило места")},
            {QStringLiteral("done before any data"), QStringLiteral("(ответ сервера 226)")},
            {QStringLiteral("250 before any data"), QStringLiteral("(ответ сервера 250)")},
            {QStringLiteral("cut short"), QStringLiteral("прервалась: получено 1000")},
            {QStringLiteral("cut short, then 226"), QStringLiteral("прервалась: получено 1000")},
            {QStringLiteral("no write permission"), QStringLiteral("Нет прав на запись")},
            {QStringLiteral("TLS not offered"), QStringLiteral("не предлагает шифрование")},
            {QStringLiteral("certificate not trusted"), QStringLiteral("не является доверенным")},
            {QStringLiteral("certificate file missing"), QStringLiteral("не удаётся прочитать")},
            {QStringLiteral("certificate for another name"), QStringLiteral("выдан для другого имени")},
        };
        if (!told.value(rowName).isEmpty())
            QVERIFY2(outcome.text.contains(told.value(rowName)), qPrintable(outcome.text));
        // Cut while sending, the server calling it complete: the broken data connection tells it,
        // the server's reset of it, or the size the server keeps.
        if (rowName == QLatin1String("cut while sent, then 226"))
            QVERIFY2(outcome.text.contains(QStringLiteral("Передача прервана"))
                         || outcome.text.contains(QStringLiteral("не дочитав данные"))
                         || outcome.text.contains(QStringLiteral("сохранил только 1000")),
                     qPrintable(outcome.text));
        // Where the account is set is named as the user can reach it: the update and order
        // accounts in their settings (a window of their own), the tips account, which has none, by
        // the key of the installation's file; and only a password the program asks for is promised.
        const bool tips = transfer == QLatin1String("tips");
        const bool namesWhereSet = rowName == QLatin1String("connection refused") || rowName == QLatin1String("no greeting")
                                   || rowName.contains(QLatin1String("folder")) || rowName.startsWith(QLatin1String("certificate"))
                                   || (tips && rowName == QLatin1String("login refused"));
        if (tips) {
            QVERIFY2(!outcome.text.contains(QStringLiteral("настройк")), qPrintable(outcome.text));
            QVERIFY2(!outcome.text.contains(QStringLiteral("спросит")), qPrintable(outcome.text));
        }
        if (namesWhereSet)
            QVERIFY2(outcome.text.contains(tips ? QStringLiteral("раздела [options] файла install.ini в папке программы")
                                                : QStringLiteral("в настройках")),
                     qPrintable(outcome.text));
        // A server that greeted has its address and port right: they are not what to check.
        const bool greeted = !peer.isEmpty() && !peer.contains(QStringLiteral("silent"));
        if (greeted)
            QVERIFY2(!outcome.text.contains(QStringLiteral("адрес и порт")), qPrintable(outcome.text));
        // Only a connection that broke sends the user to check the line.
        if (greeted && rowName != QLatin1String("cut while sent") && !rowName.contains(QLatin1String("slow"))
            && end == TransferOutcome::End::Failed)
            QVERIFY2(!outcome.text.contains(QStringLiteral("подключение к Интернету")), qPrintable(outcome.text));
        // The step that failed comes first, in the transfer's own words.
        if (!step.isEmpty()) {
            const QString named = StepText(transfer, step);
            QVERIFY2(outcome.text.startsWith(named), qPrintable(outcome.text + QStringLiteral(" / ") + named));
        }
        // The log has what the user was told, in the same words.
        QVERIFY2(!log.warnings.filter(outcome.text).isEmpty(), qPrintable(log.warnings.join(QLatin1Char('\n'))));
    }
    if (outcome.end == TransferOutcome::End::Failed && transfer == QLatin1String("listing") && step == QLatin1String("transfer")
        && peer.contains(QStringLiteral("--listing-bytes")))
        QVERIFY2(outcome.text.contains(QStringLiteral("больше допустимого (64,0\u00a0КБ)")), qPrintable(outcome.text));
    // The log is in the program's language: its warnings have no English words of their own,
    // only the FTP library's, set apart.
    for (QString line : log.warnings) {
        line = ProgramWords(line.section(QStringLiteral(" (сообщение библиотеки FTP: "), 0, 0), account.host);
        line.remove(QRegularExpression(QStringLiteral("\\{[0-9a-f-]+\\}\\.tvp")));
        if (!account.startDir.isEmpty())
            line.remove(account.startDir);
        if (!account.certificateFile.isEmpty())
            line.remove(account.certificateFile);
        QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(line));
    }
    // However long a listing, the log takes a bounded number of lines of it.
    QVERIFY2(log.Lines().size() < 200, qPrintable(QString::number(log.Lines().size())));
    if (answering)
        QVERIFY2(!outcome.text.contains(QStringLiteral("перестал отвечать")), qPrintable(outcome.text));
    // Every wait says what is slow and the limit that ends it; one where data moves never says
    // that the server does not answer, and a flowing transfer names its own deadline.
    for (const QString& text : std::as_const(waits)) {
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(ещё не более|прерван[а]? через) \\d+\u00a0(с|мин)"))),
                 qPrintable(text));
        if (moving)
            QVERIFY2(!text.startsWith(QStringLiteral("Сервер не отвечает")), qPrintable(text));
    }
    if (moving && transfer != QLatin1String("tips"))
        QVERIFY2(!waits.isEmpty(), "no wait was told");
    // No second end, whatever the client still reports.
    QTest::qWait(300);
    QCOMPARE(ends.size(), 1);
    running.reset();
}

QTEST_MAIN(TestTransferEnds)
#include "test_transfer_ends.moc"
