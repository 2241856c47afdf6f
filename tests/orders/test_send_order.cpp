// The order dialog and its upload against a real FTP server (pyftpdlib on 127.0.0.1, with and
// without TLS) with the password in a throwaway keyring; its keys and its progress window on a
// display; the printed order's pictures and its PDF.

#include "build_paths.h"
#include "child_waits.h"
#include "demo_project_fixture.h"
#include "filled_order_form.h"
#include "modal_answers.h"
#include "order_form_fixture.h"
#include "outside_tools.h"
#include "print_buttons.h"
#include "prompt_answers.h"

#include "ddval_file.h"
#include "dealer_info.h"
#include "report_data.h"
#include "scene_manager.h"
#include "delivery_and_assembling_form.h"
#include "demo_templates.h"
#include "document_language.h"
#include "document_template.h"
#include "log_capture.h"
#include "modal_answers.h"
#include "network.h"
#include "options_dialog.h"
#include "order_record.h"
#include "order_uploader.h"
#include "orders_state.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "program_globals.h"
#include "protected_password.h"
#include "send_order_dialog.h"
#include "specification_document.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "version.h"

#include "pdf_tools.h"
#include "ftp_peer.h"
#include "locked_keyring.h"
#include "vsftpd_peer.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <QtMath>
#include <algorithm>
#include <cmath>

using tvp::Child;

using namespace order_fixture;

namespace {

// An orders server (pyftpdlib, plain FTP) over work's "home" with its "http" folder, taking the
// password; the root, or empty when it did not start. extra goes last: a --perm there wins.
QString ServeOrders(FtpPeer& server, const QTemporaryDir& work, const QString& password,
                    const QStringList& extra = QStringList())
{
    const QString root = work.filePath(QStringLiteral("home"));
    if (!QDir().mkpath(root + QStringLiteral("/http")))
        return QString();
    const QStringList arguments{QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
                                QStringLiteral("--perm"), QStringLiteral("ew")};
    return server.Start(arguments + extra, password) ? root : QString();
}

const QString WarningText = QStringLiteral(
    "Поля, отмеченные знаком <span style=\" color:#ff0000;\">*</span>, обязательны для заполнения\n при отсылке на "
    "сервер заказов и печати.");

} // namespace

class TestSendOrder : public QObject
{
    Q_OBJECT

public:
    static void initMain() { IsolateSettings("TovelSendOrderTest"); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void upload_data();
    void upload();
    void twoSendsTwoFiles();
    void uploadDeadline();
    void unconfirmedNeverSent_data();
    void unconfirmedNeverSent();
    void strippedTlsIsRefused_data();
    void strippedTlsIsRefused();
    void formLayout();
    void pictureSizes_data();
    void pictureSizes();
    void printedOrder();
    void orderOfRoomEveryPath_data();
    void orderOfRoomEveryPath();
    void helpers();
    void toolSendsDemoProject();
    void cancelAtEachStage_data();
    void cancelAtEachStage();
    void passwordStoreUnavailable();
    void rejectedPasswordAskedAgain();
    void accountEditKeepsSessionPassword();
    // Last in its run: the keyring stays locked after it.
    void lockedKeyringToldAsLocked();
    // On a display.
    void requiredFieldsWarn();
    void keysDoNothing();
    void sentByKeys();
    void cancelAsksAndAborts_data();
    void cancelAsksAndAborts();

private:
    void Configure(const QString& host, const QString& folder, bool tlsRequired);
    // A plain FTP server for the orders account over root, its folder "http" made, and the
    // account set to it without TLS; false when the server does not start.
    bool StartPlainServer(FtpPeer& server, const QString& root);
    // A new dialog, filled, sends its order with no password of this session; the password
    // prompts that come are answered with answer (a null one refuses it) and their texts put in asked.
    std::unique_ptr<SendOrderDialog> SendAnswering(const QString& answer, QStringList* asked);
    // The dialog as a user finds and fills it: its password read, the orders it hands over kept,
    // the test's limits and the required fields filled; false when the password is never read.
    bool ReadyToSend(SendOrderDialog& dialog);
    // The bytes a send carries: the project as it stands, with the form in it; empty when it cannot
    // be written.
    QByteArray SentBytes() const;
    // Presses the dialog's send button and waits for the upload's end to be told, its statuses put
    // in texts when given; the time it took.
    qint64 SendAndWait(SendOrderDialog& dialog, QStringList* texts = nullptr);
    QString m_password;
    QTemporaryDir m_dir;
    // The orders the dialogs handed over to the project.
    int m_orderEdits = 0;
    std::unique_ptr<ValDir> m_project;
    // The order's scene: an empty room unless a test furnishes one of its own.
    SceneManager m_scene;
    // The limits each upload of a test is given, as the window gives its own.
    TransferLimits m_limits;
};

void TestSendOrder::initTestCase()
{
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY(MakeProgramFolder(m_dir));
    QString error;
    QVERIFY2(WriteDemoTemplates(m_dir.path(), &error), qPrintable(error));
    tvp::SetInstallationSettingsPath(m_dir.filePath(QStringLiteral("install.ini")));
    m_password = QStringLiteral("Заказ-%1-x@:/%2").arg(QCoreApplication::applicationPid());
}

void TestSendOrder::init()
{
    QSettings().clear();
    m_orderEdits = 0;
    m_project = Project();
    ResetOrdersState();
    m_limits = ProgramTransferLimits().orderUpload;
    m_limits.ftp = FtpLimits{5000, 10000};
    // Neither a password typed nor one refused in an earlier case carries over: a refusal takes
    // the stored one out of the keyring. One run goes without any keyring, for a password the store
    // cannot give.
    tvp::ClearSessionPasswords();
    // The store's part of an earlier case's refusal ends first.
    QTRY_VERIFY_WITH_TIMEOUT(!tvp::PasswordStoreAtWork(), 15000);
    if (!qEnvironmentVariableIsSet("TVP_TEST_NO_KEYRING")) {
        QString error;
        QVERIFY2(tvp::WritePassword(tvp::keys::OrdersPassword, m_password, &error), qPrintable(error));
    }
}

void TestSendOrder::cleanup()
{
    m_project.reset();
    ResetOrdersState();
}

void TestSendOrder::Configure(const QString& host, const QString& folder, bool tlsRequired)
{
    QSettings settings;
    settings.setValue(QLatin1String(tvp::keys::OrdersHost), host);
    settings.setValue(QLatin1String(tvp::keys::OrdersUserName), QStringLiteral("orders"));
    settings.setValue(QLatin1String(tvp::keys::OrdersStartDir), folder);
    settings.setValue(QLatin1String(tvp::keys::OrdersTlsRequired), tlsRequired);
    settings.sync();
}

namespace {
enum Peer { Plain, Tls, TlsForeignCa, Greet, TlsSilent, Closed, NoHost, Unknown, VsPlain, VsTestCa, VsSelfSigned, VsOtherName };
constexpr int Sent = -1;

bool IsVsftpd(int peer)
{
    return peer >= VsPlain;
}

// Certificates for vsftpd: the test CA's (through ftp_peer.py) or a self-signed one for a name.
bool MakeCertificate(const QString& folder, int peer)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (peer == VsTestCa) {
        process.start(QStringLiteral(TVP_PYTHON3), {fixture::BuildPath(TVP_FTP_PEER), QStringLiteral("--mode"),
                                                      QStringLiteral("certs"), QStringLiteral("--tls-dir"), folder});
    } else {
        const bool other = peer == VsOtherName;
        process.start(outside::Path("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-keyout"), folder + QStringLiteral("/server.pem"),
                QStringLiteral("-out"), folder + QStringLiteral("/ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-subj"), other ? QStringLiteral("/CN=other.example") : QStringLiteral("/CN=127.0.0.1"),
                QStringLiteral("-addext"),
                other ? QStringLiteral("subjectAltName=DNS:other.example") : QStringLiteral("subjectAltName=IP:127.0.0.1")});
    }
    if (!child::Succeeded(process, 60000))
        return false;
    if (peer != VsTestCa) {
        // vsftpd reads certificate and key from one file here.
        QFile key(folder + QStringLiteral("/server.pem"));
        QFile certificate(folder + QStringLiteral("/ca.pem"));
        if (!key.open(QIODevice::ReadWrite | QIODevice::Append) || !certificate.open(QIODevice::ReadOnly))
            return false;
        key.write(certificate.readAll());
    }
    return true;
}
} // namespace

void TestSendOrder::upload_data()
{
    QTest::addColumn<int>("peer");
    QTest::addColumn<QStringList>("peerArgs");
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("tlsRequired");
    QTest::addColumn<int>("inactivityMs");
    // Sent, or the step that fails and its cause.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("clearWarning");
    // The server refused to remove the incomplete file, which the end names.
    QTest::addColumn<bool>("leftover");

    using C = FtpClient::Command;
    using E = FtpClient::Error;
    const QString http = QStringLiteral("http");
    const QStringList none;
    const auto row = [&](const char* name, int peer, const QStringList& args, bool wrongPassword, const QString& folder,
                         bool tlsRequired, int inactivityMs, int step, E error, bool clearWarning, bool leftover = false) {
        QTest::newRow(name) << peer << args << wrongPassword << folder << tlsRequired << inactivityMs << step << int(error)
                            << clearWarning << leftover;
    };
    row("plain server, TLS not required: sent, warned", Plain, none, false, http, false, 10000, Sent, E::None, true);
    row("wrong password", Plain, none, true, http, false, 10000, int(C::Login), E::LoginFailed, false);
    row("missing folder", Plain, none, false, QStringLiteral("nowhere"), false, 10000, int(C::ChangeDir), E::ChangeDirFailed, true);
    row("no write permission", Plain, {QStringLiteral("--perm"), QStringLiteral("e")}, false, http, false, 10000, int(C::Put),
        E::NoPermission, true);
    row("QUIT left unanswered: sent", Plain, {QStringLiteral("--ignore-quit")}, false, http, false, 10000, Sent, E::None,
        true);
    row("data connection dropped, removal refused", Plain, {QStringLiteral("--drop-upload-after"), QStringLiteral("100")},
        false, http, false, 10000, int(C::Put), E::UploadCut, true, true);
    row("data connection dropped, the part removed", Plain,
        {QStringLiteral("--drop-upload-after"), QStringLiteral("100"), QStringLiteral("--perm"), QStringLiteral("ewd")}, false,
        http, false, 10000, int(C::Put), E::UploadCut, true);
    // A reply of several lines, as FTP has them, is taken; one FTP does not allow ends the upload
    // before its STOR, so nothing is stored, removed or told as left.
    const auto typeReply = [](const char* text) { return QStringList{QStringLiteral("--type-reply"), QLatin1String(text)}; };
    row("TYPE answered in several lines: sent", Plain, typeReply("200-Type set to I.\\r\\n200 Binary."), false, http, false,
        10000, Sent, E::None, true);
    row("TYPE answered oddly in several lines: failed before STOR", Plain, typeReply("200-Type set to I\\r\\n500 odd"),
        false, http, false, 10000, int(C::Put), E::BadReply, true);
    // Only the reply to STOR confirms the file: an upload still going when TYPE's odd "226" came
    // is not told as sent before its end.
    row("TYPE answered 226 to a slow upload: sent once whole", Plain,
        typeReply("200-Type set to I\\r\\ntext\\r\\n226 done") + QStringList{QStringLiteral("--trickle-upload"), QStringLiteral("512")},
        false, http, false, 10000, Sent, E::None, true);
    // Asked for TLS, which comes before the login, it never answers: no usable connection.
    row("silent after the greeting", Greet, none, false, http, false, 1000, int(C::Connect), E::Inactive, false);
    // libcurl waits for the handshake inside one call, up to its own connect limit (here 6 s).
    row("silent after AUTH TLS", TlsSilent, none, false, http, true, 1000, int(C::Connect), E::TlsTimedOut, false);
    row("silent after AUTH TLS, TLS not required", TlsSilent, none, false, http, false, 1000, int(C::Connect), E::TlsTimedOut,
        false);
    row("closed port", Closed, none, false, http, false, 10000, int(C::Connect), E::ConnectFailed, false);
    row("unknown host", Unknown, none, false, http, false, 10000, int(C::Connect), E::HostNotFound, false);
    row("empty host", NoHost, none, false, http, false, 10000, Sent, E::None, false);
    row("empty folder: the login folder, no bare CWD", Plain, {QStringLiteral("--refuse-empty-cwd")}, false, QString(),
        false, 10000, Sent, E::None, true);
    row("TLS required, plain server", Plain, none, false, http, true, 10000, int(C::Connect), E::TlsNotOffered, false);
    row("TLS server, test CA", Tls, none, false, http, true, 10000, Sent, E::None, false);
    row("TLS offered, not required", Tls, none, false, http, false, 10000, Sent, E::None, false);
    // The password went encrypted and was taken; only the data's protection was refused: told as
    // the order not sent, with no advice to exchange without encryption.
    row("TLS server refusing PROT P", Tls, {QStringLiteral("--refuse-prot-p")}, false, http, true, 10000, int(C::Put),
        E::DataTlsRefused, false);
    row("TLS server, foreign CA, TLS not required", TlsForeignCa, none, false, http, false, 10000, int(C::Connect),
        E::CertificateUntrusted, false);
    row("vsftpd plain, TLS not required: sent, warned", VsPlain, none, false, http, false, 10000, Sent, E::None, true);
    row("vsftpd plain, default settings", VsPlain, none, false, http, true, 10000, int(C::Connect), E::TlsNotOffered, false);
    row("vsftpd wrong password", VsPlain, none, true, http, false, 10000, int(C::Login), E::LoginFailed, false);
    row("vsftpd missing folder", VsPlain, none, false, QStringLiteral("nowhere"), false, 10000, int(C::ChangeDir),
        E::ChangeDirFailed, true);
    row("vsftpd FTPS, test CA", VsTestCa, none, false, http, true, 10000, Sent, E::None, false);
    row("vsftpd FTPS, self-signed in the account's file", VsSelfSigned, none, false, http, true, 10000, Sent, E::None, false);
    row("vsftpd FTPS, certificate for another name", VsOtherName, none, false, http, true, 10000, int(C::Connect),
        E::CertificateWrongHost, false);
}

void TestSendOrder::upload()
{
    QFETCH(int, peer);
    QFETCH(QStringList, peerArgs);
    QFETCH(bool, wrongPassword);
    QFETCH(QString, folder);
    QFETCH(bool, tlsRequired);
    QFETCH(int, inactivityMs);
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(bool, clearWarning);
    QFETCH(bool, leftover);
    const bool expectSent = step == Sent && peer != NoHost;

    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/http")));
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    VsftpdPeer vsftpd;
    // Of this run alone: other runs on the machine make and remove their own users meanwhile.
    const QString vsUser = QStringLiteral("tovelorders%1").arg(QCoreApplication::applicationPid());
    QString host;
    QString certificateFile;
    if (peer == Plain || peer == Tls || peer == TlsForeignCa) {
        QStringList args{QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
            QStringLiteral("--log"), peerLog, QStringLiteral("--mark-tls")};
        if (!peerArgs.contains(QStringLiteral("--perm")))
            args << QStringLiteral("--perm") << QStringLiteral("ew");
        if (peer != Plain)
            args << QStringLiteral("--tls-dir") << work.path();
        QVERIFY(server.Start(args + peerArgs, wrongPassword ? QStringLiteral("other-password") : m_password));
        host = server.Host();
        if (peer == Tls)
            certificateFile = work.filePath(QStringLiteral("ca.pem"));
        if (peer == TlsForeignCa) {
            // Another certificate, which never signed this server's.
            QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("other"))));
            QVERIFY(MakeCertificate(work.filePath(QStringLiteral("other")), VsSelfSigned));
            certificateFile = work.filePath(QStringLiteral("other/ca.pem"));
        }
    } else if (IsVsftpd(peer)) {
        TVP_REQUIRE(VsftpdPeer::Unavailable().isEmpty(), VsftpdPeer::Unavailable());
        // vsftpd's sessions run as the user, who must reach the folder.
        QVERIFY(QFile::setPermissions(work.path(), QFile::Permissions(0x7755)));
        QVERIFY(VsftpdPeer::MakeUser(vsUser, wrongPassword ? QStringLiteral("other-password") : m_password, root));
        QVERIFY(QProcess::execute(outside::Path("chown"), {vsUser, root + QStringLiteral("/http")}) == 0);
        VsftpdPeer::Tls tls = VsftpdPeer::Tls::Off;
        QString serverPem;
        if (peer != VsPlain) {
            QVERIFY(MakeCertificate(work.path(), peer));
            tls = VsftpdPeer::Tls::Explicit;
            serverPem = work.filePath(QStringLiteral("server.pem"));
            certificateFile = work.filePath(QStringLiteral("ca.pem"));
        }
        QVERIFY(vsftpd.Start(work.path(), root, tls, serverPem, serverPem));
        host = vsftpd.Host();
    } else if (peer == Greet || peer == TlsSilent) {
        QVERIFY(server.Start({QStringLiteral("--mode"), peer == Greet ? QStringLiteral("greet") : QStringLiteral("tls-silent"),
            QStringLiteral("--log"), peerLog}));
        host = server.Host();
    } else if (peer == Closed) {
        host = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    } else if (peer == Unknown) {
        host = QStringLiteral("tovel-test.invalid");
    }
    const auto removeUser = qScopeGuard([&]() {
        if (IsVsftpd(peer) && VsftpdPeer::Unavailable().isEmpty())
            VsftpdPeer::RemoveUser(vsUser);
    });
    m_limits.ftp.inactivityMs = inactivityMs;
    Configure(host, folder, tlsRequired);
    // The account's own trust anchor, as the account dialog sets it.
    QSettings().setValue(QLatin1String(tvp::keys::OrdersCertificateFile), certificateFile);
    if (IsVsftpd(peer))
        QSettings().setValue(QLatin1String(tvp::keys::OrdersUserName), vsUser);

    LogCapture log;
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), std::make_shared<QImage>(40, 30, QImage::Format_RGB32));
    QTRY_VERIFY(!dialog.IsReadingPassword());
    KeepOrders(&dialog, m_project.get(), &m_orderEdits);
    dialog.SetUploadLimits(m_limits);
    QCOMPARE(dialog.GetOrdersAccount().password, m_password);
    FillRequired(*dialog.GetForm());
    QStringList texts;
    QTest::mouseClick(Child<QPushButton>(&dialog, "sendOrderButton"), Qt::LeftButton);
    QVERIFY(Child<QWidget>(&dialog, "transferProgressWidget")->isVisibleTo(&dialog));
    // The window keeps its events going whatever the server does: a timer of its own keeps ticking.
    QElapsedTimer sending;
    sending.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, &ticker, [&]() {
        longestGap = std::max(longestGap, sending.elapsed() - lastTick);
        lastTick = sending.elapsed();
    });
    ticker.start(20);
    if (dialog.GetUploader())
        connect(dialog.GetUploader(), &OrderUploader::statusChanged, this, [&texts](const QString& text) { texts << text; });
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader() || !dialog.GetUploader()->IsRunning(), 30000);
    const qint64 sendingMs = sending.elapsed();
    ticker.stop();
    longestGap = std::max(longestGap, sendingMs - lastTick);
    QVERIFY2(longestGap < 2500, qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longestGap)));
    // A server that stops answering is given up at the limit set, not at libcurl's own; a file the
    // server confirmed is sent without waiting for its goodbye.
    if (error == int(FtpClient::Error::TimedOut) || error == int(FtpClient::Error::TlsTimedOut)
        || error == int(FtpClient::Error::Inactive))
        QVERIFY2(sendingMs >= inactivityMs && sendingMs < inactivityMs + 2500, qPrintable(QString::number(sendingMs)));
    if (expectSent)
        QVERIFY2(sendingMs < inactivityMs, qPrintable(QString::number(sendingMs)));
    // What went out: the project with the form in it.
    const QByteArray saved = SentBytes();
    QVERIFY(!saved.isEmpty());
    const QString shown = Child<QLabel>(&dialog, "transferProgressLabel")->text();
    if (expectSent) {
        // A login in clear is told with the success.
        QCOMPARE(shown, OrderUploader::FinishedText(FtpClient::Command::Put, false)
                            + (clearWarning ? QLatin1Char(' ') + FtpClient::ClearLoginText(host) : QString()));
    } else if (peer == NoHost) {
        QCOMPARE(shown, OrderUploader::NoServerText());
    } else {
        // The step that failed, then the cause; a certificate's subject stands where \x01 is (in
        // brackets, when the server's certificate got that far).
        // The password of the dialog's account comes from the store: asked for before the next send.
        QString expected = OrderUploader::FailureText(FtpClient::Command(step),
            error == int(FtpClient::Error::LoginFailed)
                ? FtpClient::LoginFailedText(host, true)
                : FtpClient::CauseText(FtpClient::Error(error), host, folder, QStringLiteral("\x01"), tvp::keys::OrdersTlsRequired));
        if (leftover)
            expected += QLatin1Char(' ') + OrderUploader::RemainsText(dialog.GetUploader()->RemoteName());
        const QStringList parts = expected.split(QStringLiteral(" (\x01)"));
        QVERIFY2(shown.startsWith(parts.first()) && shown.endsWith(parts.last()), qPrintable(shown + QLatin1String(" / ") + expected));
        if (peer == VsOtherName)
            QVERIFY2(shown.contains(QStringLiteral("CN = other.example")), qPrintable(shown));
        // A name is named without the port, which is no part of it.
        if (error == int(FtpClient::Error::CertificateWrongHost) || error == int(FtpClient::Error::HostNotFound))
            QVERIFY2(!shown.contains(host.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':')), qPrintable(shown));
        // An untrusted certificate is named too, though libcurl tells nothing of it.
        if (peer == TlsForeignCa)
            QVERIFY2(shown.contains(QStringLiteral("(CN = 127.0.0.1)")), qPrintable(shown));
    }
    if (dialog.GetProgressDialog()) {
        QCOMPARE(dialog.GetProgressDialog()->labelText(), shown);
        QTRY_COMPARE(dialog.GetProgressDialog()->findChild<QPushButton*>()->text(), QStringLiteral("Выход"));
    }
    if (!expectSent)
        QVERIFY(!texts.contains(OrderUploader::FinishedText(FtpClient::Command::Put, false)));
    QTRY_COMPARE(Child<QPushButton>(&dialog, "sendOrderButton")->isEnabled(), !expectSent);

    // The form was handed over to the project, which keeps it.
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString()), QStringLiteral("ЗК-4711"));
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("Иванов Пётр"));
    QVERIFY(m_orderEdits > 0);

    QStringList stored;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        stored << files.next();
    if (expectSent) {
        // The bar followed the bytes to the end.
        QCOMPARE(Child<QProgressBar>(&dialog, "transferProgressBar")->maximum(), int(saved.size()));
        QCOMPARE(Child<QProgressBar>(&dialog, "transferProgressBar")->value(), int(saved.size()));
        QCOMPARE(dialog.GetProgressDialog()->value(), int(saved.size()));
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored.first().startsWith(root + QLatin1Char('/') + (folder.isEmpty() ? QString() : folder + QLatin1Char('/'))));
        static const QRegularExpression name(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}\\.tvp$"));
        QVERIFY2(name.match(QFileInfo(stored.first()).fileName()).hasMatch(), qPrintable(stored.first()));
        QVERIFY(ReadAll(stored.first()) == saved);
    } else if (leftover) {
        // Only what the server would not remove, under the name the end told.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(QFileInfo(stored.first()).fileName(), dialog.GetUploader()->RemoteName());
        QVERIFY(ReadAll(stored.first()) != saved);
    } else {
        // Nothing of a failed upload stays.
        QVERIFY2(stored.isEmpty(), qPrintable(stored.join(QLatin1Char(' '))));
    }

    const QString peerCommands = QString::fromUtf8(IsVsftpd(peer) ? vsftpd.Log() : ReadAll(peerLog));
    for (const char* verb : {"LIST", "RETR", "NLST", "MLSD"})
        QVERIFY2(!peerCommands.contains(QLatin1String(verb)), verb);
    // A removal only after an upload that was cut short, the server holding part of it; never
    // after one that ended before its STOR.
    const bool cut = error == int(FtpClient::Error::UploadCut);
    QCOMPARE(peerCommands.contains(QLatin1String("DELE")), cut);
    if (!peerCommands.contains(QLatin1String("STOR")))
        QVERIFY2(!shown.contains(OrderUploader::RemainsText(dialog.GetUploader() ? dialog.GetUploader()->RemoteName() : QString())),
                 qPrintable(shown));
    if (folder.isEmpty())
        QVERIFY2(!peerCommands.contains(QLatin1String("CWD")), qPrintable(peerCommands));
    if (peer == Tls)
        QVERIFY2(peerCommands.contains(QStringLiteral("PASS tls")) && !peerCommands.contains(QStringLiteral("PASS\n")),
            qPrintable(peerCommands));
    if (peer == NoHost || peer == Closed)
        QVERIFY(peerCommands.isEmpty());
    QVERIFY(!peerCommands.contains(m_password));

    const QString lines = log.Lines().join(QLatin1Char('\n'));
    // Each login in clear, the removal's too.
    const int logins = cut ? 2 : 1;
    QCOMPARE(log.warnings.filter(QStringLiteral("не поддерживает шифрование")).size(), clearWarning ? logins : 0);
    QVERIFY(!lines.contains(m_password));
    QVERIFY(!lines.contains(QStringLiteral("Иванов")));
    if (peer != NoHost)
        QVERIFY2(lines.contains(host) && lines.contains(dialog.GetUploader()->RemoteName()), qPrintable(lines));
    else
        QVERIFY(log.Has(OrderUploader::NoServerText()));
    for (const QString& folderToScan : {m_dir.path(), work.path()}) {
        QDirIterator written(folderToScan, QDir::Files, QDirIterator::Subdirectories);
        while (written.hasNext()) {
            const QString file = written.next();
            QVERIFY2(!ReadAll(file).contains(m_password.toUtf8()), qPrintable(file));
        }
    }
}

bool TestSendOrder::ReadyToSend(SendOrderDialog& dialog)
{
    if (!QTest::qWaitFor([&dialog]() { return !dialog.IsReadingPassword(); }))
        return false;
    KeepOrders(&dialog, m_project.get());
    dialog.SetUploadLimits(m_limits);
    FillRequired(*dialog.GetForm());
    return true;
}

QByteArray TestSendOrder::SentBytes() const
{
    QByteArray saved;
    QBuffer buffer(&saved);
    return DDValFile::Save(&buffer, QStringLiteral("scene"), m_project.get()) ? saved : QByteArray();
}

qint64 TestSendOrder::SendAndWait(SendOrderDialog& dialog, QStringList* texts)
{
    QElapsedTimer sending;
    sending.start();
    QTest::mouseClick(Child<QPushButton>(&dialog, "sendOrderButton"), Qt::LeftButton);
    if (!dialog.GetUploader())
        return sending.elapsed();
    if (texts)
        connect(dialog.GetUploader(), &OrderUploader::statusChanged, this, [texts](const QString& text) { *texts << text; });
    // Until the end is told, which the dialog takes first: it always comes from the event loop.
    bool ended = false;
    connect(dialog.GetUploader(), &OrderUploader::finished, this, [&ended]() { ended = true; });
    if (!QTest::qWaitFor([&ended]() { return ended; }, 60000))
        qWarning("the upload did not end");
    disconnect(dialog.GetUploader(), &OrderUploader::finished, this, nullptr);
    return sending.elapsed();
}

bool TestSendOrder::StartPlainServer(FtpPeer& server, const QString& root)
{
    if (!QDir().mkpath(root + QStringLiteral("/http"))
        || !server.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
                             QStringLiteral("--perm"), QStringLiteral("ew")},
            m_password))
        return false;
    Configure(server.Host(), QStringLiteral("http"), false);
    return true;
}

std::unique_ptr<SendOrderDialog> TestSendOrder::SendAnswering(const QString& answer, QStringList* asked)
{
    tvp::ClearSessionPasswords();
    PromptAnswers prompts({answer});
    auto dialog = std::make_unique<SendOrderDialog>(nullptr, m_scene, m_project.get(), nullptr);
    dialog->SetUploadLimits(m_limits);
    FillRequired(*dialog->GetForm());
    // Pressed at once, as the user may: the send waits for the store's answer.
    dialog->on_sendOrderButton_clicked();
    if (!QTest::qWaitFor([&]() {
            return !dialog->IsReadingPassword() && (!dialog->GetUploader() || !dialog->GetUploader()->IsRunning());
        }, 30000))
        qWarning("the upload did not end");
    *asked = prompts.texts;
    return dialog;
}

void TestSendOrder::twoSendsTwoFiles()
{
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    FtpPeer server;
    QVERIFY(StartPlainServer(server, root));
    for (int i = 0; i < 2; ++i) {
        SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
        if (!QTest::qWaitFor([&]() { return !dialog.IsReadingPassword(); }))
            qWarning("the password was not read");
        KeepOrders(&dialog, m_project.get());
        dialog.SetUploadLimits(m_limits);
        FillRequired(*dialog.GetForm());
        dialog.on_sendOrderButton_clicked();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader()->IsRunning(), 30000);
        QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    }
    QCOMPARE(QDir(root + QStringLiteral("/http")).entryList(QDir::Files).size(), 2);
}

void TestSendOrder::uploadDeadline()
{
    // A server that takes the upload steadily but ever so slowly: the whole upload has a deadline
    // from its size and the least speed, the end says so, and the part the server holds goes.
    QTemporaryDir work;
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    const QString root = ServeOrders(server, work, m_password,
                                     {QStringLiteral("--perm"), QStringLiteral("ewd"), QStringLiteral("--trickle-upload"),
                                      QStringLiteral("262144"), QStringLiteral("--log"), peerLog});
    QVERIFY(!root.isEmpty());
    Configure(server.Host(), QStringLiteral("http"), false);
    FtpLimits& limits = m_limits.ftp;
    limits.inactivityMs = 1500;
    limits.minBytesPerSecond = 4 << 20;
    // Far more than the buffers on the way hold (some MB on the loopback): the bytes keep going out
    // as the server takes them.
    m_project->SetBinary(QStringLiteral("padding"), QByteArray(16 << 20, 'x'));
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QVERIFY(ReadyToSend(dialog));
    const qint64 sendingMs = SendAndWait(dialog);
    QVERIFY(dialog.GetUploader());
    QVERIFY(!dialog.GetUploader()->IsRunning());
    const QByteArray saved = SentBytes();
    const qint64 deadlineMs = FtpClient::TransferLimitMs(limits, saved.size());
    QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Failed);
    QVERIFY2(sendingMs >= deadlineMs, qPrintable(QString::number(sendingMs)));
    const QString shown = Child<QLabel>(&dialog, "transferProgressLabel")->text();
    QCOMPARE(shown, OrderUploader::FailureText(FtpClient::Command::Put,
                                               FtpClient::TooSlowText(true, saved.size(), deadlineMs, limits.minBytesPerSecond)));
    QCOMPARE(dialog.GetProgressDialog()->labelText(), shown);
    QVERIFY(ReadAll(peerLog).contains("DELE"));
    QVERIFY2(QDir(root + QStringLiteral("/http")).entryList(QDir::Files).isEmpty(),
             qPrintable(QDir(root + QStringLiteral("/http")).entryList(QDir::Files).join(QLatin1Char(' '))));
}

namespace {
// The server's ways with an upload: what it stores is confirmed, or the send is told as failed.
enum class Confirms { Sent, EarlyReply, Cut };
}

void TestSendOrder::unconfirmedNeverSent_data()
{
    QTest::addColumn<QStringList>("peerArgs");
    // The bytes the project is padded with: a project of some tens of KB, or of tens of MB.
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("confirms");
    // The final reply the server gave at once.
    QTest::addColumn<int>("earlyReply");
    QTest::addColumn<bool>("english");

    const int small = 40 << 10;
    const int large = 40 << 20;
    for (const int padding : {small, large}) {
        const QByteArray size = padding == small ? "40 KB" : "40 MB";
        // Each half-way, whatever the server was sent by then.
        const QString half = QString::number(padding / 2);
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow((size + ": " + name).constData());
        };
        row("226 at once, the data never read")
            << QStringList{QStringLiteral("--early-reply"), QStringLiteral("226 Transfer complete.")} << padding
            << int(Confirms::EarlyReply) << 226 << false;
        row("250 at once, the data never read")
            << QStringList{QStringLiteral("--early-reply"), QStringLiteral("250 Requested file action okay, completed.")}
            << padding << int(Confirms::EarlyReply) << 250 << false;
        row("data connection closed half-way, 426")
            << QStringList{QStringLiteral("--drop-upload-after"), half} << padding << int(Confirms::Cut) << 0 << false;
        row("data connection closed half-way, 226 all the same")
            << QStringList{QStringLiteral("--drop-upload-after"), half, QStringLiteral("--cut-reply"),
                           QStringLiteral("226 Transfer complete.")}
            << padding << int(Confirms::Cut) << 0 << false;
        // Longer than the goodbye is waited for: only the server's confirmation counts.
        row("150, all read, 226 after 3 s")
            << QStringList{QStringLiteral("--final-delay"), QStringLiteral("3000")} << padding << int(Confirms::Sent) << 0
            << false;
    }
    QTest::newRow("English: 226 at once") << QStringList{QStringLiteral("--early-reply"), QStringLiteral("226 Transfer complete.")}
                                         << small << int(Confirms::EarlyReply) << 226 << true;
    QTest::newRow("English: closed half-way, 226 all the same")
        << QStringList{QStringLiteral("--drop-upload-after"), QString::number(small / 2), QStringLiteral("--cut-reply"),
                       QStringLiteral("226 Transfer complete.")}
        << small << int(Confirms::Cut) << 0 << true;
}

// An order is told as sent only when the server took every byte and confirmed them after its
// preliminary reply: a server that answers the upload at once, or cuts it and says it is complete,
// is told as what it did, through the send button, and what it stored goes again.
void TestSendOrder::unconfirmedNeverSent()
{
    QFETCH(QStringList, peerArgs);
    QFETCH(int, padding);
    QFETCH(int, confirms);
    QFETCH(int, earlyReply);
    QFETCH(bool, english);
    if (english)
        fixture::UseDocumentLanguage(tvp::Language::English);
    const auto russian = qScopeGuard([english] {
        if (english)
            fixture::UseDocumentLanguage(tvp::Language::Russian);
    });

    QTemporaryDir work;
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    const QString root = ServeOrders(server, work, m_password,
                                     QStringList{QStringLiteral("--perm"), QStringLiteral("ewd"), QStringLiteral("--log"), peerLog}
                                         + peerArgs);
    QVERIFY(!root.isEmpty());
    Configure(server.Host(), QStringLiteral("http"), false);
    // Bytes that no packing of the file makes smaller.
    QByteArray pad(padding, Qt::Uninitialized);
    QRandomGenerator generator(padding);
    generator.fillRange(reinterpret_cast<quint32*>(pad.data()), padding / 4);
    m_project->SetBinary(QStringLiteral("padding"), pad);

    LogCapture log;
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QVERIFY(ReadyToSend(dialog));
    QStringList texts;
    const qint64 sendingMs = SendAndWait(dialog, &texts);
    OrderUploader* uploader = dialog.GetUploader();
    QVERIFY(uploader);
    QVERIFY(!uploader->IsRunning());
    const QByteArray saved = SentBytes();
    QVERIFY(saved.size() > padding);
    const QString shown = Child<QLabel>(&dialog, "transferProgressLabel")->text();
    const QString host = server.Host();
    const QString sentText = OrderUploader::FinishedText(FtpClient::Command::Put, false);
    const QStringList stored = QDir(root + QStringLiteral("/http")).entryList(QDir::Files);
    const QString commands = QString::fromUtf8(ReadAll(peerLog));

    if (confirms == int(Confirms::Sent)) {
        QCOMPARE(uploader->GetOutcome(), OrderUploader::Outcome::Sent);
        QCOMPARE(shown, sentText + QLatin1Char(' ') + FtpClient::ClearLoginText(host));
        QVERIFY2(sendingMs >= 3000, qPrintable(QString::number(sendingMs)));
        QCOMPARE(stored.size(), 1);
        QVERIFY(ReadAll(root + QStringLiteral("/http/") + stored.first()) == saved);
        QCOMPARE(Child<QProgressBar>(&dialog, "transferProgressBar")->value(), int(saved.size()));
        return;
    }
    // Never told as sent, neither in the window nor in the log, and the button sends again.
    QCOMPARE(uploader->GetOutcome(), OrderUploader::Outcome::Failed);
    QVERIFY2(!texts.contains(sentText), qPrintable(texts.join(QLatin1Char('\n'))));
    QVERIFY(!log.Has(sentText));
    QVERIFY(Child<QPushButton>(&dialog, "sendOrderButton")->isEnabled());
    QVERIFY(Child<QProgressBar>(&dialog, "transferProgressBar")->value() < int(saved.size()));
    QCOMPARE(dialog.GetProgressDialog()->labelText(), shown);
    // Told with its cause: the server's reply at once, or the data that did not all arrive.
    QStringList causes;
    if (confirms == int(Confirms::EarlyReply)) {
        causes << FtpClient::UnconfirmedText(FtpClient::Unconfirmed::EarlyReply, true, host, earlyReply);
    } else {
        causes << FtpClient::CauseText(FtpClient::Error::UploadCut, host, QStringLiteral("http"), QString(),
                                       tvp::keys::OrdersTlsRequired)
               << FtpClient::UnconfirmedText(FtpClient::Unconfirmed::DataUnread, true, host)
               << FtpClient::UnconfirmedText(FtpClient::Unconfirmed::ShortKept, true, host, 0, padding / 2, saved.size());
    }
    bool told = false;
    for (const QString& cause : std::as_const(causes))
        told = told || shown == OrderUploader::FailureText(FtpClient::Command::Put, cause);
    QVERIFY2(told, qPrintable(shown + QStringLiteral(" / ") + causes.join(QStringLiteral(" | "))));
    if (english)
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))), qPrintable(shown));
    // What the server stored of it went again.
    QVERIFY2(commands.contains(QLatin1String("DELE")), qPrintable(commands));
    QVERIFY2(stored.isEmpty(), qPrintable(stored.join(QLatin1Char(' '))));
    // Refused at once, the send does not wait for the server.
    if (confirms == int(Confirms::EarlyReply))
        QVERIFY2(sendingMs < m_limits.ftp.inactivityMs, qPrintable(QString::number(sendingMs)));
}

void TestSendOrder::strippedTlsIsRefused_data()
{
    QTest::addColumn<QString>("switchedOff");
    QTest::addColumn<bool>("sent");
    QTest::newRow("default settings: refused") << "" << false;
    QTest::newRow("off in the settings: in clear, warned") << "settings" << true;
    QTest::newRow("off in install.ini: in clear, warned") << "install.ini" << true;
}

void TestSendOrder::strippedTlsIsRefused()
{
    QFETCH(QString, switchedOff);
    QFETCH(bool, sent);
    // pyftpdlib without TLS answers AUTH with an error, as a path that strips TLS does.
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/http")));
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    QVERIFY(server.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
                             QStringLiteral("--perm"), QStringLiteral("ew"), QStringLiteral("--log"), peerLog},
        m_password));
    QSettings settings;
    settings.setValue(QLatin1String(tvp::keys::OrdersHost), server.Host());
    settings.setValue(QLatin1String(tvp::keys::OrdersStartDir), QStringLiteral("http"));
    if (switchedOff == QLatin1String("settings"))
        settings.setValue(QLatin1String(tvp::keys::OrdersTlsRequired), false);
    settings.sync();
    QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
    if (switchedOff == QLatin1String("install.ini"))
        installation.setValue(QLatin1String(tvp::keys::OrdersTlsRequired), QStringLiteral("false"));
    else
        installation.remove(QLatin1String(tvp::keys::OrdersTlsRequired));
    installation.sync();

    LogCapture log;
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QVERIFY(ReadyToSend(dialog));
    dialog.on_sendOrderButton_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader() || !dialog.GetUploader()->IsRunning(), 30000);
    installation.remove(QLatin1String(tvp::keys::OrdersTlsRequired));
    QCOMPARE(dialog.GetUploader()->GetOutcome() == OrderUploader::Outcome::Sent, sent);
    const QString commands = QString::fromUtf8(ReadAll(peerLog));
    QVERIFY(commands.contains(QStringLiteral("AUTH")));
    QCOMPARE(commands.contains(QStringLiteral("PASS")), sent);
    QCOMPARE(QDir(root + QStringLiteral("/http")).entryList(QDir::Files).size(), sent ? 1 : 0);
    QCOMPARE(log.warnings.filter(QStringLiteral("не поддерживает шифрование")).size(), sent ? 1 : 0);
    if (!sent) {
        const QString text = OrderUploader::FailureText(FtpClient::Command::Connect,
                                                        FtpClient::TlsNotOfferedText(tvp::keys::OrdersTlsRequired));
        // What works: the account window's check box, not install.ini, which the user's settings override.
        QVERIFY(text.contains(QStringLiteral("«Encrypted connection (TLS) only»")));
        QVERIFY(!text.contains(QStringLiteral("install.ini")));
        QCOMPARE(Child<QLabel>(&dialog, "transferProgressLabel")->text(), text);
        QCOMPARE(dialog.GetProgressDialog()->labelText(), text);
    }
    QVERIFY(!log.Lines().join(QLatin1Char('\n')).contains(m_password));
}

void TestSendOrder::formLayout()
{
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QTRY_VERIFY(!dialog.IsReadingPassword());
    KeepOrders(&dialog, m_project.get(), &m_orderEdits);
    dialog.SetUploadLimits(m_limits);
    // The whole width of the form, most of the screen's height, and wider at will.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(dialog.width() >= 700 && dialog.width() <= area.width());
    QVERIFY(dialog.height() >= area.height() / 2 && dialog.height() <= area.height());
    QCOMPARE(dialog.minimumWidth(), 540);
    QCOMPARE(dialog.maximumWidth(), QWIDGETSIZE_MAX);
    QVERIFY(Child<QPushButton>(&dialog, "sendOrderButton")->isDefault());
    QVERIFY(!Child<QWidget>(&dialog, "transferProgressWidget")->isVisibleTo(&dialog));
    QVERIFY(Child<QLabel>(&dialog, "label")->text().contains(QStringLiteral("color:#ff0000;\">*</span>")));
    QVERIFY(Child<QLabel>(&dialog, "label")->text().contains(QStringLiteral("Обязательные поля")));
    QCOMPARE(dialog.GetScrollArea()->widget(), dialog.GetForm());
    QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);

    // OK saves the form, Cancel does not.
    Child<QLineEdit>(dialog.GetForm(), "orderNumberEdit")->setText(QStringLiteral("OK-1"));
    dialog.show();
    Child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString()).isEmpty());
    QCOMPARE(m_orderEdits, 0);
    dialog.show();
    Child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString()), QStringLiteral("OK-1"));
    QCOMPARE(m_orderEdits, 1);
}

void TestSendOrder::pictureSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("logo shrunk") << QSize(150, 100) << QSize(75, 50) << QSize(75, 50);
    QTest::newRow("small logo kept") << QSize(40, 20) << QSize(75, 50) << QSize(40, 20);
    QTest::newRow("wide shot") << QSize(1000, 400) << QSize(350, 250) << QSize(350, 140);
    QTest::newRow("4:3 shot") << QSize(800, 600) << QSize(350, 250) << QSize(333, 250);
    QTest::newRow("no logo") << QSize(0, 0) << QSize(75, 50) << QSize(0, 0);
}

void TestSendOrder::pictureSizes()
{
    QFETCH(QSize, size);
    QFETCH(QSize, box);
    QFETCH(QSize, fitted);
    QCOMPARE(SendOrderDialog::FitPicture(size, box), fitted);
}

void TestSendOrder::printedOrder()
{
    // The second pass and the pictures, over a template of the four sizes and an outside image.
    const QString sizes = m_dir.filePath(QStringLiteral("sizes.html"));
    {
        QFile file(sizes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#DEALER_LOGO_WIDTHx#DEALER_LOGO_HEIGHT #SHOT_WIDTHx#SHOT_HEIGHT <img src=\"file:///etc/hostname\">");
    }
    {
        DeliveryAndAssemblingForm form(nullptr, m_project.get(), 0);
        auto document = SendOrderDialog::MakeOrderDocument(form, m_project.get(), QImage(1000, 400, QImage::Format_RGB32), sizes);
        QVERIFY(document);
        QVERIFY(document->toPlainText().startsWith(QStringLiteral("0x0 350x140")));
        QCOMPARE(document->ProgramImage(QStringLiteral("shotImage")).size(), QSize(1000, 400));
        QVERIFY(!document->ProgramImage(QStringLiteral("tovelLogo")).isNull());
        QVERIFY(document->ProgramImage(QStringLiteral("dealerLogoImage")).isNull());
        QVERIFY(document->ProgramImage(QStringLiteral("file:///etc/hostname")).isNull());
        m_project->FindDir(QStringLiteral("Dealer"))->SetBinary(QStringLiteral("dealerLogo"), Png(150, 100, Qt::red));
        document = SendOrderDialog::MakeOrderDocument(form, m_project.get(), QImage(800, 600, QImage::Format_RGB32), sizes);
        QVERIFY(document->toPlainText().startsWith(QStringLiteral("75x50 333x250")));
        QVERIFY(!SendOrderDialog::MakeOrderDocument(form, m_project.get(), QImage(), m_dir.filePath(QStringLiteral("none.html"))));
    }

    // The preview from the button: landscape A4, the order's number, customer and totals.
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), std::make_shared<QImage>(800, 600, QImage::Format_RGB32));
    QVERIFY(ReadyToSend(dialog));
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(&dialog, "printPreviewButton"), Qt::LeftButton);
    auto* preview = dialog.findChild<PrintPreview*>();
    QVERIFY(preview);
    QCOMPARE(preview->windowModality(), Qt::WindowModal);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Заказ на доставку и сборку"));
    const QString pdfPath = m_dir.filePath(QStringLiteral("order.pdf"));
    QString error;
    QVERIFY2(preview->SaveToPdfFile(pdfPath, &error), qPrintable(error));
    const QString pageSize = pdf::PageSize(pdfPath);
    QVERIFY2(!pageSize.isEmpty(), "pdfinfo read no page size");
    // A4 landscape: "842 x 595 pts (A4)" or with decimals, by the poppler version.
    const QStringList sides = pageSize.section(QStringLiteral(" pts"), 0, 0).split(QStringLiteral(" x "));
    QVERIFY2(pageSize.endsWith(QStringLiteral("(A4)")) && sides.size() == 2 && qRound(sides[0].toDouble()) == 842
                 && qRound(sides[1].toDouble()) == 595,
        qPrintable(pageSize));
    const QString printed = pdf::Text(pdfPath).simplified();
    QVERIFY2(printed.contains(QStringLiteral("ЗК-4711")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Иванов Пётр")));
    const auto& costs = dialog.GetForm()->GetCosts();
    const auto shown = [](double amount) { return tvp::MoneyToShownText(amount).replace(QChar::Nbsp, QLatin1Char(' ')); };
    // What each total covers: the services alone, and the furniture with them.
    QVERIFY2(printed.contains(QStringLiteral("Итого за доставку, подъем и сборку: %1 руб.").arg(shown(costs.totalCost))),
        qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Итого к оплате за мебель и услуги: %1 руб.")
                                 .arg(shown(dialog.GetForm()->GetFurnitureCost() + costs.totalCost))));
    // The whole order on one landscape page: the totals stay with the services.
    QCOMPARE(pdf::PageTexts(pdfPath).size(), 1);
    // The tool's way (the same document laid out for a full landscape sheet) gives the same
    // pages, but for the time of printing under the program's line: the two may be made on
    // either side of a minute.
    {
        dialog.GetForm()->SaveData();
        DeliveryAndAssemblingForm form(nullptr, m_scene, m_project.get());
        const auto document = SendOrderDialog::MakeOrderDocument(form, m_project.get(), QImage(800, 600, QImage::Format_RGB32));
        QVERIFY(document);
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        tvp::SetupDocumentPage(document.get(), layout, 96, 96);
        const QString toolPath = m_dir.filePath(QStringLiteral("order-tool.pdf"));
        QVERIFY2(tvp::PrintToPdf(document.get(), toolPath, layout, &error), qPrintable(error));
        const auto withoutTime = [](QStringList pages) {
            static const QRegularExpression time(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d(:\\d\\d)?\\s*$"),
                QRegularExpression::MultilineOption);
            for (QString& page : pages)
                page.remove(time);
            return pages;
        };
        QCOMPARE(withoutTime(pdf::PageTexts(toolPath)), withoutTime(pdf::PageTexts(pdfPath)));
    }
    QVERIFY(!printed.contains(QStringLiteral("e+0")));
    preview->close();

    // A template refused, missing or too large: a message that says why, and no preview.
    QVERIFY(QDir().rename(m_dir.filePath(QStringLiteral("templates")), m_dir.filePath(QStringLiteral("templates.off"))));
    const QString tooLarge = QStringLiteral("больше %1 байт").arg(tvp::CountToShownText(tvp::MaxTemplateSize));
    // Services' tables after a table's last row would nest each in the one before (refused for
    // their depth or their cost, whichever is judged first).
    const QString nested = QStringLiteral("DAO.template.html");
    for (const QString& cause : {QStringLiteral("не найден"), tooLarge, nested}) {
        if (cause != QStringLiteral("не найден")) {
            QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("templates"))));
            QFile file(m_dir.filePath(QStringLiteral("templates/DAO.template.html")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(cause == tooLarge ? QByteArray("<p>word</p>").repeated(int(tvp::MaxTemplateSize / 10))
                                         : "<table><tr><td>#ON</td></tr>" + QByteArray("#ASM_SERVICES_TABLE").repeated(16) + "</table>");
        }
        ModalAnswers answers;
        QString text;
        answers.Box(QMessageBox::Ok, &text);
        const int before = int(dialog.findChildren<PrintPreview*>().size());
        QTest::mouseClick(Child<QPushButton>(&dialog, "printPreviewButton"), Qt::LeftButton);
        QCOMPARE(answers.Answered(), 1);
        QVERIFY2(text.contains(cause), qPrintable(cause + QStringLiteral(": ") + text));
        QCOMPARE(int(dialog.findChildren<PrintPreview*>().size()), before);
    }
    QVERIFY(QDir(m_dir.filePath(QStringLiteral("templates"))).removeRecursively());
    QVERIFY(QDir().rename(m_dir.filePath(QStringLiteral("templates.off")), m_dir.filePath(QStringLiteral("templates"))));
}

void TestSendOrder::orderOfRoomEveryPath_data()
{
    QTest::addColumn<int>("variedRows");
    QTest::newRow("demo project") << 0;
    QTest::newRow("300 different pieces") << 300;
}

// The order of a furnished room saved with "Сохранить в PDF" and printed to a PDF file from the
// preview the order form's button opens, and made by tvptool: the same single page, its furniture
// the specification's totals of the room, its services adding up and the amount to pay the
// furniture with them.
void TestSendOrder::orderOfRoomEveryPath()
{
    QFETCH(int, variedRows);
    fixture::DemoProject demo;
    SceneManager scene;
    const auto back = qScopeGuard([&] {
        scene.Clear();
        demo.Close();
        ClearDealerInfo();
        QDir::setCurrent(m_dir.path());
    });
    QVERIFY2(variedRows > 0 ? demo.OpenVaried(variedRows) : demo.Open(), qPrintable(demo.Error()));
    const std::unique_ptr<ValDir> project = demo.PlaceProject(scene);
    QVERIFY(project);
    LoadDealerInfo(demo.Folder().Path(QStringLiteral("dealer.info")));
    QVERIFY(demo.Folder().MakeCurrent());
    // As the program does at start in its folder: the footer prints the content version.
    QVERIFY(ReadContentVersion(nullptr));
    std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    if (variedRows > 0)
        QCOMPARE(int(report->m_items.size()), variedRows);
    project->SetFloat(QStringLiteral("discount"), 5.0f);
    report->LoadPriceSettings(project.get());

    auto shot = std::make_shared<QImage>(1200, 700, QImage::Format_RGB32);
    shot->fill(Qt::darkGreen);
    SendOrderDialog dialog(nullptr, scene, project.get(), shot);
    QTRY_VERIFY(!dialog.IsReadingPassword());
    KeepOrders(&dialog, project.get());
    dialog.SetUploadLimits(m_limits);
    FillRequired(*dialog.GetForm());
    const QWidget* form = dialog.GetForm();
    Child<QComboBox>(form, "riseBox")->setCurrentIndex(1);
    Child<QComboBox>(form, "elevatorTypeBox")->setCurrentIndex(1);
    Child<QSpinBox>(form, "floorBox")->setValue(4);
    Child<QDoubleSpinBox>(form, "kilometersBox")->setValue(12);
    // Every service the dealer offers, one or two of each.
    QTableWidget* services = Child<QTableWidget>(form, "assemblingServicesWidget");
    QVERIFY(services->rowCount() > 1);
    for (int row = 0; row < services->rowCount(); ++row) {
        if (services->item(row, 2))
            services->item(row, 2)->setText(QString::number(row % 2 + 1));
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Child<QPushButton>(&dialog, "printPreviewButton"), Qt::LeftButton);
    auto* preview = dialog.findChild<PrintPreview*>();
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const auto action = [preview](const QString& text) -> QAction* {
        for (QAction* candidate : preview->GetPrintToolBar()->actions()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    };
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString saved = m_dir.filePath(QStringLiteral("order-saved-%1.pdf").arg(tag));
    {
        ModalAnswers answers;
        answers.FileName(saved).Box();
        QAction* save = action(QStringLiteral("&Сохранить в PDF..."));
        QVERIFY(save);
        save->trigger();
        QVERIFY(answers.Done() && !answers.TimedOut());
    }
    const QString printed = m_dir.filePath(QStringLiteral("order-printed-%1.pdf").arg(tag));
    {
        QAction* print = action(QStringLiteral("&Печать..."));
        QVERIFY(print);
        QVERIFY(print_buttons::PrintIntoPdf([print] { print->trigger(); }, printed));
    }
    QVERIFY(QFileInfo::exists(saved) && QFileInfo::exists(printed));
    preview->close();

    // The tool reads the order as the form saves it into the project.
    dialog.GetForm()->SaveData();
    QString error;
    QVERIFY2(DDValFile::Save(demo.ProjectPath(), QStringLiteral("scene"), project.get(), &error), qPrintable(error));
    const QString made = m_dir.filePath(QStringLiteral("order-tool-%1.pdf").arg(tag));
    const QString shotPath = m_dir.filePath(QStringLiteral("order-shot.png"));
    QVERIFY(shot->save(shotPath));
    QProcess tool;
    tool.start(fixture::BuildPath(TVP_TVPTOOL), {QStringLiteral("order"), QStringLiteral("document"), demo.Folder().CataloguePath(),
                                                demo.ProjectPath(), QStringLiteral("--shot"), shotPath, QStringLiteral("--out"), made});
    QVERIFY(child::Ended(tool, 120000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    const QStringList pages = pdf::ComparablePages(saved);
    // The whole order on one page, whichever way it is made.
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pdf::ComparablePages(printed), pages);
    QCOMPARE(pdf::ComparablePages(made), pages);

    // Each column of the services table read apart, so that a wrapped line reads on.
    const QList<QList<pdf::Word>> words = pdf::PageWords(saved);
    QCOMPARE(int(words.size()), 1);
    qreal riseLeft = -1, assemblingLeft = -1, assemblingTop = 1e9;
    for (const pdf::Word& word : words.first()) {
        if (word.text == QStringLiteral("Подъем") && riseLeft < 0)
            riseLeft = word.box.left();
        if (word.text == QStringLiteral("Сборка:") && word.box.top() < assemblingTop) {
            assemblingTop = word.box.top();
            assemblingLeft = word.box.left();
        }
    }
    QVERIFY(riseLeft > 0 && assemblingLeft > riseLeft);
    const auto columnText = [&saved](qreal left, qreal right) {
        return pdf::Run("pdftotext",
            {QStringLiteral("-layout"), QStringLiteral("-x"), QString::number(qFloor(left)), QStringLiteral("-y"), QStringLiteral("0"),
                QStringLiteral("-W"), QString::number(qCeil(right - left)), QStringLiteral("-H"), QStringLiteral("600"), saved,
                QStringLiteral("-")})
            .replace(QChar::Nbsp, QLatin1Char(' '))
            .simplified();
    };
    const QString delivery = columnText(0, riseLeft - 3);
    const QString rise = columnText(riseLeft - 3, assemblingLeft - 3);
    const QString assembling = columnText(assemblingLeft - 3, 900);
    const QString text = pages.first().simplified();
    static const QString money = QStringLiteral("(\\d{1,3}(?: \\d{3})*(?:,\\d\\d)?) руб\\.");
    const auto number = [](QString digits) {
        digits.remove(QLatin1Char(' '));
        return digits.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    const auto amount = [&](const QString& in, const QString& label) {
        const QRegularExpressionMatch match = QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("\\s*") + money).match(in);
        return match.hasMatch() ? number(match.captured(1)) : -1.0;
    };
    // The sum of every "… = X руб." of a column, each a price the line shows times what it counts.
    const auto products = [&](const QString& in) {
        double sum = 0;
        for (auto it = QRegularExpression(QStringLiteral("= ") + money).globalMatch(in); it.hasNext();)
            sum += number(it.next().captured(1));
        return sum;
    };
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.005; };

    // The furniture before and after the discount: the specification's totals of the room.
    const double gross = amount(text, QStringLiteral("Стоимость мебели без скидки:"));
    QVERIFY2(near(gross, report->GetTotalCost(false)), qPrintable(text));
    const double furniture = amount(text, QStringLiteral("Стоимость мебели со скидкой:"));
    QVERIFY2(near(furniture, report->GetTotalCost(true)), qPrintable(text));
    // The rows are discounted one by one, so 5% of the gross is not the discount: it is shown in
    // roubles, and the three add up.
    const QRegularExpressionMatch discount = QRegularExpression(QStringLiteral("Скидка 5 %: ") + money).match(text);
    QVERIFY2(discount.hasMatch(), qPrintable(text));
    QVERIFY2(near(gross - number(discount.captured(1)), furniture), qPrintable(discount.captured(0)));
    // The heading keeps the number with its sign; the footer names the program's one version as
    // the specification's does, and nothing of the catalogue's.
    const QString orderNumber = OrderRecord::Read(project.get()).orderNumber;
    QVERIFY(!orderNumber.isEmpty());
    QVERIFY2(QRegularExpression(QStringLiteral("№ +") + QRegularExpression::escape(orderNumber)).match(pages.first()).hasMatch(),
        qPrintable(pages.first()));
    const QString program = SpecificationDocument::ProgramInfo(QDate::currentDate()).remove(QRegularExpression(QStringLiteral("</?b>")));
    QVERIFY2(text.contains(program), qPrintable(program + QStringLiteral(" in ") + text));
    for (const char* stale : {"2010c", "Base"})
        QVERIFY2(!text.contains(QLatin1String(stale)), stale);
    // No line for items carried up by hand when there are none.
    QVERIFY2(!text.contains(QStringLiteral("Нелифтуемые")), qPrintable(text));

    // Delivery: the city's price and the kilometres outside it.
    const QRegularExpressionMatch suburb
        = QRegularExpression(QStringLiteral("За городом: ") + money + QStringLiteral("/км × (\\d+) км = ") + money).match(delivery);
    QVERIFY2(suburb.hasMatch(), qPrintable(delivery));
    QVERIFY(near(number(suburb.captured(1)) * suburb.captured(2).toInt(), number(suburb.captured(3))));
    const double deliveryTotal = amount(delivery, QStringLiteral("Итого за доставку:"));
    QVERIFY2(near(deliveryTotal, amount(delivery, QStringLiteral("Доставка по городу:")) + products(delivery)), qPrintable(delivery));
    // Lifting without a lift: the percentage of the furniture before the discount per floor.
    const QRegularExpressionMatch floors
        = QRegularExpression(QStringLiteral("Без лифта: ([\\d,]+) % × (\\d+) эт\\. = ") + money).match(rise);
    QVERIFY2(floors.hasMatch(), qPrintable(rise));
    QVERIFY2(near(gross * number(floors.captured(1)) / 100 * floors.captured(2).toInt(), number(floors.captured(3))), qPrintable(rise));
    const double riseTotal = amount(rise, QStringLiteral("Итого за подъем:"));
    QVERIFY2(near(riseTotal, products(rise)), qPrintable(rise));
    // Assembling: its price, the share out of the city, each service its price times its count.
    const QRegularExpressionMatch outOfCity
        = QRegularExpression(QStringLiteral("Загородная сборка: ([\\d,]+) % = ") + money).match(assembling);
    QVERIFY2(outOfCity.hasMatch(), qPrintable(assembling));
    QVERIFY(near(gross * number(outOfCity.captured(1)) / 100, number(outOfCity.captured(2))));
    double assemblingSum = amount(assembling, QStringLiteral("Сборка:")) + number(outOfCity.captured(2));
    int serviceLines = 0;
    for (auto it = QRegularExpression(QStringLiteral("\\(") + money + QStringLiteral(" × (\\d+)\\) ") + money)
                       .globalMatch(assembling);
         it.hasNext(); ++serviceLines) {
        const QRegularExpressionMatch service = it.next();
        QVERIFY2(near(number(service.captured(1)) * service.captured(2).toInt(), number(service.captured(3))), qPrintable(service.captured(0)));
        assemblingSum += number(service.captured(3));
    }
    QCOMPARE(serviceLines, services->rowCount());
    const double assemblingTotal = amount(assembling, QStringLiteral("Итого за сборку:"));
    QVERIFY2(near(assemblingTotal, assemblingSum), qPrintable(assembling));
    // The services together, and the amount to pay: the furniture with them.
    const double allServices = amount(text, QStringLiteral("Итого за доставку, подъем и сборку:"));
    QVERIFY2(near(deliveryTotal + riseTotal + assemblingTotal, allServices), qPrintable(text));
    QVERIFY2(near(amount(text, QStringLiteral("Итого к оплате за мебель и услуги:")), furniture + allServices), qPrintable(text));
    QCOMPARE(allServices, dialog.GetForm()->GetCosts().totalCost);
}

void TestSendOrder::helpers()
{
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QTRY_VERIFY(!dialog.IsReadingPassword());
    KeepOrders(&dialog, m_project.get());
    dialog.SetUploadLimits(m_limits);
    QCOMPARE(dialog.FieldRowHtml(QStringLiteral("Имя"), QStringLiteral("<b>&"), true),
        QStringLiteral("<tr><td><b>Имя*: </b></td><td>&lt;b&gt;&amp;</td></tr>"));
    QCOMPARE(dialog.FieldRowHtml(QStringLiteral("Тел"), QString(), false),
        QStringLiteral("<font color=\"#FF0000\" face = \"Courier\"><tr><td><b>Тел: </b></td><td> не указано</td></tr></font>"));
    // Sizes in the program's language, true to a tenth: 2,000,000 bytes are 1,9 МБ, not "1M".
    QCOMPARE(OrderUploader::ProgressText(1048576, 2000000),
             QStringLiteral("Отправка заказа: 1,0\u00a0МБ из 1,9\u00a0МБ отправлено"));
    QCOMPARE(OrderUploader::ProgressText(23, 1025), QStringLiteral("Отправка заказа: 23\u00a0байта из 1,0\u00a0КБ отправлено"));
    const QString a = OrderUploader::NewRemoteName();
    QCOMPARE(a.size(), 42);
    QVERIFY(a != OrderUploader::NewRemoteName());
    for (const QString& bad : {QStringLiteral("http\r\nDELE x"), QStringLiteral("a\nb"), QStringLiteral("a") + QChar(0)}) {
        FtpAccount account;
        account.host = QStringLiteral("h");
        account.userName = QStringLiteral("orders");
        account.password = QStringLiteral("p");
        account.startDir = bad;
        QCOMPARE(OrderUploader::AccountProblem(account), OrderUploader::BadAccountText());
        account.startDir = QStringLiteral("http");
        account.userName = bad;
        QCOMPARE(OrderUploader::AccountProblem(account), OrderUploader::BadAccountText());
    }
    // A refused account reaches no server and leaves Send usable.
    Configure(QStringLiteral("127.0.0.1:1"), QStringLiteral("ht\ntp"), false);
    SendOrderDialog refused(nullptr, m_scene, m_project.get(), nullptr);
    QTRY_VERIFY(!refused.IsReadingPassword());
    refused.SetUploadLimits(m_limits);
    FillRequired(*refused.GetForm());
    LogCapture log;
    refused.on_sendOrderButton_clicked();
    QCOMPARE(Child<QLabel>(&refused, "transferProgressLabel")->text(), OrderUploader::BadAccountText());
    QVERIFY(Child<QPushButton>(&refused, "sendOrderButton")->isEnabled());
    QVERIFY(!refused.GetProgressDialog());
}

void TestSendOrder::toolSendsDemoProject()
{
    QTemporaryDir work;
    QProcess demo;
    demo.start(fixture::BuildPath(TVP_TVPTOOL), {QStringLiteral("demo"), work.filePath(QStringLiteral("demo"))});
    QVERIFY(child::Succeeded(demo, 120000));
    const QString project = work.filePath(QStringLiteral("demo/Examples/demo.tvp"));
    const QString root = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/http")));
    FtpPeer server;
    QVERIFY(server.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
                             QStringLiteral("--perm"), QStringLiteral("ew")},
        m_password));
    const auto send = [&](const QString& password, QString* output) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TVPTOOL_ORDERS_PASSWORD"), password);
        tool.setProcessEnvironment(environment);
        tool.start(fixture::BuildPath(TVP_TVPTOOL),
            {QStringLiteral("order"), QStringLiteral("send"), project, QStringLiteral("--server"), server.Host(),
                QStringLiteral("--tls"), QStringLiteral("off")});
        child::Ended(tool, 60000);
        *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    };
    QString output;
    QCOMPARE(send(QStringLiteral("wrong"), &output), 1);
    QVERIFY2(output.contains(OrderUploader::FailureText(FtpClient::Command::Login,
                 FtpClient::CauseText(FtpClient::Error::LoginFailed, server.Host(), QStringLiteral("http"), QString(),
                                      tvp::keys::OrdersTlsRequired))),
        qPrintable(output));
    QVERIFY(QDir(root + QStringLiteral("/http")).isEmpty());
    QCOMPARE(send(m_password, &output), 0);
    QVERIFY(output.contains(OrderUploader::FinishedText(FtpClient::Command::Put, false)));
    QVERIFY(!output.contains(m_password));
    const QStringList files = QDir(root + QStringLiteral("/http")).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const std::unique_ptr<ValDir> sent(DDValFile::Load(root + QStringLiteral("/http/") + files.first(), QStringLiteral("scene")));
    QVERIFY(sent && sent->FindDir(QStringLiteral("Instances")));

    // The order command's help names every subcommand with its arguments.
    QProcess help;
    help.start(fixture::BuildPath(TVP_TVPTOOL), {QStringLiteral("order"), QStringLiteral("--help")});
    QVERIFY(child::Ended(help, 60000));
    const QString usage = QString::fromUtf8(help.readAllStandardError());
    for (const char* line : {"tvptool order costs BASE PROJECT", "tvptool order send PROJECT --server",
                             "tvptool order document BASE PROJECT [--shot PNG] --out"})
        QVERIFY2(usage.contains(QLatin1String(line)), qPrintable(usage));

    // The printed order of the demo project.
    const QString pdfPath = work.filePath(QStringLiteral("order.pdf"));
    QProcess document;
    document.start(fixture::BuildPath(TVP_TVPTOOL), {QStringLiteral("order"), QStringLiteral("document"),
                                                    work.filePath(QStringLiteral("demo/demo.base")), project,
                                                    QStringLiteral("--out"), pdfPath});
    QVERIFY(child::Succeeded(document, 120000));
    const QString pageSize = pdf::PageSize(pdfPath);
    QVERIFY2(!pageSize.isEmpty(), "pdfinfo read no page size");
    QVERIFY2(pageSize.startsWith(QStringLiteral("842 x 595")) || pageSize.startsWith(QStringLiteral("841.89 x 595.28")),
        qPrintable(pageSize));
    QVERIFY(pdf::Text(pdfPath).contains(QStringLiteral("Заказ на доставку и сборку")));
}

void TestSendOrder::cancelAtEachStage_data()
{
    QTest::addColumn<int>("peer");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("tlsRequired");
    // What the server logged once the upload got to the stage; for a throttled upload, the part of
    // the file it holds.
    QTest::addColumn<QString>("stage");
    QTest::newRow("connecting: no greeting") << int(Plain) << "silent" << false << "connection";
    QTest::newRow("TLS handshake left unanswered") << int(Plain) << "tls-silent" << true << "stalled at TLS";
    QTest::newRow("login: silent after the greeting") << int(Plain) << "greet" << false << "greeted";
    QTest::newRow("data: pyftpdlib taking the upload slowly") << int(Plain) << "ftp" << false << "";
    QTest::newRow("data: vsftpd taking the upload slowly") << int(VsPlain) << "" << false << "";
}

void TestSendOrder::cancelAtEachStage()
{
    QFETCH(int, peer);
    QFETCH(QString, mode);
    QFETCH(bool, tlsRequired);
    QFETCH(QString, stage);
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    const QString folder = root + QStringLiteral("/http");
    QVERIFY(QDir().mkpath(folder));
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    VsftpdPeer vsftpd;
    const QString vsUser = QStringLiteral("tovelcancel%1").arg(QCoreApplication::applicationPid());
    QString host;
    if (peer == VsPlain) {
        TVP_REQUIRE(VsftpdPeer::Unavailable().isEmpty(), VsftpdPeer::Unavailable());
        QVERIFY(QFile::setPermissions(work.path(), QFile::Permissions(0x7755)));
        QVERIFY(VsftpdPeer::MakeUser(vsUser, m_password, root));
        QVERIFY(QProcess::execute(outside::Path("chown"), {vsUser, folder}) == 0);
        QVERIFY(vsftpd.Start(work.path(), root, VsftpdPeer::Tls::Off, QString(), QString(),
                             {QStringLiteral("local_max_rate=4096")}));
        host = vsftpd.Host();
    } else if (mode == QLatin1String("ftp")) {
        QVERIFY(server.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
                                 QStringLiteral("--perm"), QStringLiteral("ewd"), QStringLiteral("--throttle-upload"),
                                 QStringLiteral("2048"), QStringLiteral("--log"), peerLog},
                             m_password));
        host = server.Host();
    } else {
        QVERIFY(server.Start({QStringLiteral("--mode"), mode, QStringLiteral("--log"), peerLog}));
        host = server.Host();
    }
    const auto removeUser = qScopeGuard([&]() {
        if (peer == VsPlain)
            VsftpdPeer::RemoveUser(vsUser);
    });
    Configure(host, QStringLiteral("http"), tlsRequired);
    if (peer == VsPlain)
        QSettings().setValue(QLatin1String(tvp::keys::OrdersUserName), vsUser);

    // An order the size of a furnished room's, far more than the server takes in a second.
    m_project->SetBinary(QStringLiteral("padding"), QByteArray(256 * 1024, 'x'));
    const QByteArray saved = SentBytes();
    QVERIFY(!saved.isEmpty());
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QVERIFY(ReadyToSend(dialog));
    QTest::mouseClick(Child<QPushButton>(&dialog, "sendOrderButton"), Qt::LeftButton);
    QPointer<SendOrderProgressDialog> progress = dialog.GetProgressDialog();
    QVERIFY(progress);
    const QString part = folder + QLatin1Char('/') + dialog.GetUploader()->RemoteName();
    if (stage.isEmpty()) {
        // Half way: the server holds part of the order under its name.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(part).size() > 0, 20000);
        QVERIFY2(QFileInfo(part).size() < saved.size(), qPrintable(QString::number(QFileInfo(part).size())));
        QVERIFY(Child<QProgressBar>(&dialog, "transferProgressBar")->value()
            < Child<QProgressBar>(&dialog, "transferProgressBar")->maximum());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(ReadAll(peerLog).contains(stage.toUtf8()), 20000);
    }
    QVERIFY(dialog.GetUploader()->IsRunning());
    {
        ModalAnswers answers;
        answers.Box(QMessageBox::Yes);
        progress->findChild<QPushButton*>()->click();
        QCOMPARE(answers.Answered(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader()->IsRunning(), 30000);
    QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Aborted);
    // Told as what it was, whatever the stage.
    QCOMPARE(Child<QLabel>(&dialog, "transferProgressLabel")->text(), OrderUploader::CancelledText());
    QCOMPARE(progress->labelText(), OrderUploader::CancelledText());
    QTRY_COMPARE(progress->findChild<QPushButton*>()->text(), QStringLiteral("Выход"));
    QVERIFY(Child<QPushButton>(&dialog, "sendOrderButton")->isEnabled());
    // Nothing of the order stays on the server.
    QVERIFY2(QDir(folder).entryList(QDir::Files).isEmpty(), qPrintable(QDir(folder).entryList(QDir::Files).join(' ')));
}

void TestSendOrder::passwordStoreUnavailable()
{
    // No password store in this run: the password is asked for in a masked field and kept for the
    // session only; one in install.ini is used as it is; a missing server comes first.
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/http")));
    FtpPeer server;
    QVERIFY(server.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
                             QStringLiteral("--perm"), QStringLiteral("ew")},
        m_password));
    QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
    const auto send = [this](const QString& answer, bool* asked) {
        QStringList texts;
        auto dialog = SendAnswering(answer, &texts);
        *asked = !texts.isEmpty();
        return dialog;
    };
    bool asked = false;

    Configure(QString(), QStringLiteral("http"), false);
    auto dialog = send(QStringLiteral("never"), &asked);
    QVERIFY(!asked);
    QCOMPARE(Child<QLabel>(dialog.get(), "transferProgressLabel")->text(), OrderUploader::NoServerText());
    // Nothing went: the bar tells no share of it.
    QCOMPARE(Child<QProgressBar>(dialog.get(), "transferProgressBar")->text(), QString());

    Configure(server.Host(), QStringLiteral("http"), false);
    dialog = send(QString(), &asked);
    QVERIFY(asked);
    QCOMPARE(Child<QLabel>(dialog.get(), "transferProgressLabel")->text(), OrderUploader::PasswordUnavailableText());
    QVERIFY(!dialog->GetUploader());
    QCOMPARE(Child<QProgressBar>(dialog.get(), "transferProgressBar")->text(), QString());
    QVERIFY(Child<QPushButton>(dialog.get(), "sendOrderButton")->isEnabled());

    LogCapture log;
    dialog = send(m_password, &asked);
    QVERIFY(asked);
    QCOMPARE(dialog->GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    // Kept for the session: the same dialog sends again without asking.
    asked = false;
    dialog->on_sendOrderButton_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->GetUploader()->IsRunning(), 30000);
    QCOMPARE(dialog->GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    QVERIFY(!asked);

    installation.setValue(QLatin1String(tvp::keys::OrdersPassword), m_password);
    installation.sync();
    dialog = send(QStringLiteral("never"), &asked);
    installation.remove(QLatin1String(tvp::keys::OrdersPassword));
    installation.sync();
    QVERIFY(!asked);
    QCOMPARE(dialog->GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    dialog.reset();
    QCOMPARE(QDir(root + QStringLiteral("/http")).entryList(QDir::Files).size(), 3);

    // The typed password is in no file and no log line.
    QVERIFY(!log.Lines().join(QLatin1Char('\n')).contains(m_password));
    QSettings().sync();
    for (const QString& folder : {m_dir.path(), QFileInfo(QSettings().fileName()).absolutePath()}) {
        QDirIterator written(folder, QDir::Files, QDirIterator::Subdirectories);
        while (written.hasNext()) {
            const QString file = written.next();
            QVERIFY2(!ReadAll(file).contains(m_password.toUtf8()), qPrintable(file));
        }
    }
}

void TestSendOrder::lockedKeyringToldAsLocked()
{
    // The keyring holds the orders password but is locked, as after an automatic log-in, and its
    // unlock is not given (no prompter can show here): the password prompt and the end say the
    // keyring was not unlocked, not that there is none. A password typed then sends the order for
    // this run only; the keyring stays locked.
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    FtpPeer server;
    QVERIFY(StartPlainServer(server, root));
    QString error;
    QVERIFY2(tvp::WritePassword(tvp::keys::OrdersPassword, m_password, &error), qPrintable(error));
    QVERIFY2(LockDefaultCollection(&error), qPrintable(error));
    QStringList asked;
    auto dialog = SendAnswering(QString(), &asked);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().startsWith(QStringLiteral("Хранилище паролей не разблокировано.")), qPrintable(asked.first()));
    const QString told = Child<QLabel>(dialog.get(), "transferProgressLabel")->text();
    QVERIFY2(told.contains(QStringLiteral("хранилище паролей не разблокировано")), qPrintable(told));
    QVERIFY(!dialog->GetUploader());

    dialog = SendAnswering(m_password, &asked);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(dialog->GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    QVERIFY(DefaultCollectionLocked());
}

void TestSendOrder::rejectedPasswordAskedAgain()
{
    // No password store: a mistyped password is refused, and the next send, from a dialog opened
    // anew, asks again with the reason before it connects.
    QTemporaryDir work;
    FtpPeer server;
    const QString root = ServeOrders(server, work, m_password);
    QVERIFY(!root.isEmpty());
    Configure(server.Host(), QStringLiteral("http"), false);
    PromptAnswers prompts({QStringLiteral("mistyped"), m_password});
    QString refusal;
    {
        SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
        if (!QTest::qWaitFor([&]() { return !dialog.IsReadingPassword(); }))
            qWarning("the password was not read");
        KeepOrders(&dialog, m_project.get());
        dialog.SetUploadLimits(m_limits);
        FillRequired(*dialog.GetForm());
        dialog.on_sendOrderButton_clicked();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader() || !dialog.GetUploader()->IsRunning(), 30000);
        QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Failed);
        refusal = Child<QLabel>(&dialog, "transferProgressLabel")->text();
        // What to do: the password is asked for before the next send.
        QCOMPARE(refusal, OrderUploader::FailureText(FtpClient::Command::Login,
                              FtpClient::LoginFailedText(server.Host(), true)));
    }
    QCOMPARE(prompts.texts.size(), 1);
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QVERIFY(ReadyToSend(dialog));
    dialog.on_sendOrderButton_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader() || !dialog.GetUploader()->IsRunning(), 30000);
    QCOMPARE(prompts.texts.size(), 2);
    // The server's own refusal says why.
    QVERIFY2(prompts.texts.last().startsWith(FtpClient::LoginRefusedText(server.Host()) + QLatin1Char('\n')),
             qPrintable(prompts.texts.last()));
    // Still for this session only, as the store cannot keep it.
    QVERIFY2(prompts.texts.last().contains(QStringLiteral("до закрытия программы")), qPrintable(prompts.texts.last()));
    QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    // Taken: the next send asks no more.
    dialog.on_sendOrderButton_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader()->IsRunning(), 30000);
    QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    QCOMPARE(prompts.texts.size(), 2);
    QCOMPARE(QDir(root + QStringLiteral("/http")).entryList(QDir::Files).size(), 2);
}

void TestSendOrder::accountEditKeepsSessionPassword()
{
    // No password store: the account's host changed in the options keeps the password given for
    // the session, and an account without one is asked for it, never sent an empty one.
    QTemporaryDir work;
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    QVERIFY(!ServeOrders(server, work, m_password, {QStringLiteral("--log"), peerLog}).isEmpty());
    const auto editHost = [&](const QString& host) {
        Configure(QStringLiteral("127.0.0.1:1"), QStringLiteral("http"), false);
        OptionsDialog options(nullptr, true);
        ModalAnswers editor;
        editor.ThenOn<QDialog>([&host](QDialog* dialog) {
            auto* address = dialog->findChild<QLineEdit*>(QStringLiteral("addressEdit"));
            QVERIFY(address);
            address->setText(host);
            dialog->accept();
        });
        options.on_ordersServerButton_clicked();
        QCOMPARE(editor.Answered(), 1);
        options.accept();
        QCOMPARE(QSettings().value(QLatin1String(tvp::keys::OrdersHost)).toString(), host);
    };
    const auto send = [&]() {
        SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
        if (!QTest::qWaitFor([&]() { return !dialog.IsReadingPassword(); }))
            qWarning("the password was not read");
        KeepOrders(&dialog, m_project.get());
        dialog.SetUploadLimits(m_limits);
        FillRequired(*dialog.GetForm());
        dialog.on_sendOrderButton_clicked();
        if (!QTest::qWaitFor([&]() { return !dialog.GetUploader() || !dialog.GetUploader()->IsRunning(); }, 30000))
            return OrderUploader::Outcome::Running;
        return dialog.GetUploader() ? dialog.GetUploader()->GetOutcome() : OrderUploader::Outcome::None;
    };

    tvp::SetSessionPassword(tvp::keys::OrdersPassword, m_password);
    editHost(server.Host());
    {
        PromptAnswers prompts({});
        QCOMPARE(send(), OrderUploader::Outcome::Sent);
        QVERIFY(prompts.texts.isEmpty());
    }
    tvp::ClearSessionPasswords();
    editHost(server.Host());
    {
        PromptAnswers prompts({m_password});
        QCOMPARE(send(), OrderUploader::Outcome::Sent);
        QCOMPARE(prompts.texts.size(), 1);
    }
    QCOMPARE(QString::fromUtf8(ReadAll(peerLog)).count(QStringLiteral("PASS")), 2);
}

void TestSendOrder::requiredFieldsWarn()
{
    FtpPeer server;
    const QString peerLog = m_dir.filePath(QStringLiteral("silent.log"));
    QVERIFY(server.Start({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--log"), peerLog}));
    Configure(server.Host(), QStringLiteral("http"), false);
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QTRY_VERIFY(!dialog.IsReadingPassword());
    KeepOrders(&dialog, m_project.get(), &m_orderEdits);
    dialog.SetUploadLimits(m_limits);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int scroll = dialog.GetScrollArea()->verticalScrollBar()->value();
    {
        ModalAnswers answers;
        QString title;
        QString text;
        answers.Box(QMessageBox::Ok, &text, &title);
        QTest::mouseClick(Child<QPushButton>(&dialog, "sendOrderButton"), Qt::LeftButton);
        QCOMPARE(answers.Answered(), 1);
        QCOMPARE(title, QStringLiteral("Предупреждение"));
        // The missing fields named, in the form's order.
        QVERIFY2(text.startsWith(WarningText + QStringLiteral("<br><br>Не заполнено: Заказ №, ")), qPrintable(text));
    }
    // The first of them, the order number at the top, has the focus.
    QTRY_COMPARE(dialog.focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(dialog.GetForm(), "orderNumberEdit")));
    QCOMPARE(dialog.GetScrollArea()->verticalScrollBar()->value(), scroll);
    QVERIFY(!dialog.GetUploader());
    QVERIFY(!Child<QWidget>(&dialog, "transferProgressWidget")->isVisible());
    QCOMPARE(m_orderEdits, 0);
    // Filled in, the same button connects: the peer logs that one connection and no earlier one.
    FillRequired(*dialog.GetForm());
    m_limits.ftp.connectMs = 300;
    dialog.SetUploadLimits(m_limits);
    QTest::mouseClick(Child<QPushButton>(&dialog, "sendOrderButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.GetUploader() && !dialog.GetUploader()->IsRunning(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(peerLog), QByteArray("connection\n"), 10000);
}

void TestSendOrder::keysDoNothing()
{
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QTRY_VERIFY(!dialog.IsReadingPassword());
    KeepOrders(&dialog, m_project.get());
    dialog.SetUploadLimits(m_limits);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A second box, should the keys bring one, would be answered too and counted.
    ModalAnswers answers;
    answers.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
    // The button itself warns of the empty fields before the click returns; the keys do not click it.
    QTest::mouseClick(Child<QPushButton>(&dialog, "sendOrderButton"), Qt::LeftButton);
    QCOMPARE(answers.Answered(), 1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QCOMPARE(answers.Answered(), 1);
    QVERIFY(!dialog.GetUploader());
}

namespace {

// Where a key goes: the widget that has the focus, else the active window itself (after the
// focused button was disabled, say).
QWidget* KeyTarget()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// Types text as the keyboard does, one key a character.
void Type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = KeyTarget();
        QVERIFY(target);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

void Press(Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        QWidget* target = KeyTarget();
        QVERIFY(target);
        QTest::keyClick(target, key);
    }
}

// The field that has the focus, by its object name: an editable box's line edit stands for it.
QString FocusName()
{
    QWidget* at = QApplication::focusWidget();
    if (!at)
        return QString();
    if (at->objectName().isEmpty() || at->objectName() == QLatin1String("qt_spinbox_lineedit"))
        if (QWidget* parent = at->parentWidget(); parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
            return parent->objectName();
    return at->objectName();
}

// Tabs on until the named widget has the focus; the names passed on the way.
QStringList TabTo(const QString& name, int limit = 120)
{
    QStringList passed;
    for (int step = 0; step < limit && FocusName() != name; ++step) {
        Press(Qt::Key_Tab);
        passed << FocusName();
    }
    return passed;
}

} // namespace

// The order without the mouse: Tab from field to field, the values typed or chosen with the arrow
// keys, Tab out of the notes on to the buttons, Return on "Отправить заказ" sends it and Return on
// OK keeps the form in the project.
void TestSendOrder::sentByKeys()
{
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    FtpPeer server;
    QVERIFY(StartPlainServer(server, root));

    LogCapture log;
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), std::make_shared<QImage>(40, 30, QImage::Format_RGB32));
    QTRY_VERIFY(!dialog.IsReadingPassword());
    KeepOrders(&dialog, m_project.get(), &m_orderEdits);
    dialog.SetUploadLimits(m_limits);
    const QWidget* form = dialog.GetForm();
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // What each required field is given on the way: typed text, or steps down its list.
    const QList<std::pair<QString, std::function<void()>>> fields{
        { QStringLiteral("orderNumberEdit"), [] { Type(QStringLiteral("ЗК-4711")); } },
        { QStringLiteral("designer"), [] { Type(QStringLiteral("Анна")); } },
        { QStringLiteral("customerNameEdit"), [] { Type(QStringLiteral("Иванов Пётр")); } },
        { QStringLiteral("customerMobileEdit"), [] { Type(QStringLiteral("+7 900 111")); } },
        { QStringLiteral("deliveryBox"), [] { Press(Qt::Key_Down); } },
        { QStringLiteral("city"), [] { Type(QStringLiteral("Тверь")); } },
        { QStringLiteral("street"), [] { Type(QStringLiteral("Садовая")); } },
        { QStringLiteral("citySectorBox"), [] { Press(Qt::Key_Down); } },
        { QStringLiteral("deliveryFromCarToEntranceBox"), [] { Press(Qt::Key_Down, 2); } },
        { QStringLiteral("riseBox"), [] { Press(Qt::Key_Down, 2); } },
        { QStringLiteral("assemblingBox"), [] { Press(Qt::Key_Down); } },
    };
    for (const auto& [name, fill] : fields) {
        const QStringList passed = TabTo(name);
        QVERIFY2(FocusName() == name, qPrintable(name + QStringLiteral(" never reached: ") + passed.join(QLatin1Char(' '))));
        fill();
    }
    QVERIFY(dialog.GetForm()->MissingRequiredFields().isEmpty());

    // The notes take text, and Tab and Shift+Tab leave them without writing a tab.
    QStringList passed = TabTo(QStringLiteral("notesEdit"));
    QVERIFY2(FocusName() == QLatin1String("notesEdit"), qPrintable(passed.join(QLatin1Char(' '))));
    Type(QStringLiteral("Позвонить заранее"));
    Press(Qt::Key_Backtab);
    QVERIFY(FocusName() != QLatin1String("notesEdit"));
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("notesEdit"));
    Press(Qt::Key_Tab);
    QVERIFY(FocusName() != QLatin1String("notesEdit"));
    QCOMPARE(Child<QTextEdit>(form, "notesEdit")->toPlainText(), QStringLiteral("Позвонить заранее"));

    // On from the notes to "Отправить заказ", without going round the form again.
    passed = TabTo(QStringLiteral("sendOrderButton"), 10);
    QVERIFY2(FocusName() == QLatin1String("sendOrderButton"), qPrintable(passed.join(QLatin1Char(' '))));
    Press(Qt::Key_Return);
    QVERIFY(dialog.GetUploader());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.GetUploader()->IsRunning(), 20000);
    // Sent; the plain test server's login in clear is told after it.
    const QString sent = OrderUploader::FinishedText(FtpClient::Command::Put, false);
    QVERIFY2(Child<QLabel>(&dialog, "transferProgressLabel")->text().startsWith(sent),
        qPrintable(Child<QLabel>(&dialog, "transferProgressLabel")->text()));
    QStringList stored;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        stored << files.next();
    QCOMPARE(stored.size(), 1);
    // The progress window's own button, by its key.
    if (QWidget* progress = QApplication::activeModalWidget(); progress && progress != &dialog) {
        Press(Qt::Key_Return);
        QTRY_VERIFY(!progress->isVisible());
    }

    // And OK by its key: the form goes into the project. (Without a window manager nothing gives
    // the activation back.)
    dialog.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QAbstractButton* ok = Child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    for (int step = 0; step < 10 && QApplication::focusWidget() != ok; ++step)
        Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    Press(Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString()), QStringLiteral("ЗК-4711"));
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("Иванов Пётр"));
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("notes"), QString()), QStringLiteral("Позвонить заранее"));
    QVERIFY(m_orderEdits > 0);
}

void TestSendOrder::cancelAsksAndAborts_data()
{
    QTest::addColumn<QString>("mode");
    // What the server logged once the upload got to the stage cancelled in.
    QTest::addColumn<QString>("stage");
    QTest::newRow("after the greeting") << "greet" << "";
    QTest::newRow("in a TLS handshake left unanswered") << "tls-silent" << "stalled at TLS";
}

void TestSendOrder::cancelAsksAndAborts()
{
    QFETCH(QString, mode);
    QFETCH(QString, stage);
    FtpPeer server;
    const QString peerLog = m_dir.filePath(QStringLiteral("cancel.log"));
    QFile::remove(peerLog);
    QVERIFY(server.Start({QStringLiteral("--mode"), mode, QStringLiteral("--log"), peerLog}));
    Configure(server.Host(), QStringLiteral("http"), false);
    SendOrderDialog dialog(nullptr, m_scene, m_project.get(), nullptr);
    QVERIFY(ReadyToSend(dialog));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Child<QPushButton>(&dialog, "sendOrderButton"), Qt::LeftButton);
    QPointer<SendOrderProgressDialog> progress = dialog.GetProgressDialog();
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    QCOMPARE(progress->windowTitle(), QStringLiteral("Интернет-заказ"));
    QVERIFY(!Child<QPushButton>(&dialog, "sendOrderButton")->isEnabled());
    auto* button = progress->findChild<QPushButton*>();
    QCOMPARE(button->text(), QStringLiteral("Отмена"));

    // Esc and the title bar's close ask as the button does.
    ModalAnswers answers;
    answers.Box(QMessageBox::No).Box(QMessageBox::No).Box(QMessageBox::No).Box(QMessageBox::Yes);
    QTest::keyClick(progress, Qt::Key_Escape);
    QCOMPARE(answers.Answered(), 1);
    progress->close();
    QTRY_COMPARE(answers.Answered(), 2);
    QVERIFY(progress->isVisible());

    // "No" goes on; "Yes" aborts.
    button->click();
    QCOMPARE(answers.Answered(), 3);
    QVERIFY(dialog.GetUploader()->IsRunning());
    if (!stage.isEmpty())
        QTRY_VERIFY(ReadAll(peerLog).contains(stage.toUtf8()));
    {
        // Even a wait that libcurl makes inside one call ends at once, not at its own limit (15 s here).
        QElapsedTimer cancelling;
        cancelling.start();
        button->click();
        QCOMPARE(answers.Answered(), 4);
        QVERIFY2(cancelling.elapsed() < 3000, qPrintable(QString::number(cancelling.elapsed())));
    }
    QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Aborted);
    // The abort ends the session before it tells its end, so nothing of it comes after that.
    QCoreApplication::processEvents();
    const QString success = OrderUploader::FinishedText(FtpClient::Command::Put, false);
    QVERIFY(Child<QLabel>(&dialog, "transferProgressLabel")->text() != success);
    QVERIFY(progress->labelText() != success);
    QCOMPARE(Child<QLabel>(&dialog, "transferProgressLabel")->text(), progress->labelText());
    QCOMPARE(progress->labelText(), OrderUploader::CancelledText());
    QVERIFY(Child<QPushButton>(&dialog, "sendOrderButton")->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Выход"));
    // Over, Esc closes it.
    QTest::keyClick(progress, Qt::Key_Escape);
    QTRY_VERIFY(!progress);
}

QTEST_MAIN(TestSendOrder)
#include "test_send_order.moc"
