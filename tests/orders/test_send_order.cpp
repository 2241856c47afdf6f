// The order dialog and its upload against a real FTP server (pyftpdlib on 127.0.0.1, with and
// without TLS) with the password in a throwaway keyring; its keys and its progress window on a
// display; the printed order's pictures and its PDF.

#include "order_form_fixture.h"

#include "ddval_file.h"
#include "delivery_and_assembling_form.h"
#include "demo_templates.h"
#include "log_capture.h"
#include "network.h"
#include "order_uploader.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "program_globals.h"
#include "protected_password.h"
#include "send_order_dialog.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "valdir.h"

#include "pdf_tools.h"
#include "ftp_peer.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace order_fixture;

namespace {

// Everything the order form requires, filled in.
void FillRequired(DeliveryAndAssemblingForm& form)
{
    form.orderNumberEdit->setText(QStringLiteral("ЗК-4711"));
    form.designer->setEditText(QStringLiteral("Анна"));
    form.customerNameEdit->setText(QStringLiteral("Иванов Пётр"));
    form.customerMobileEdit->setText(QStringLiteral("+7 900 111"));
    form.deliveryBox->setCurrentIndex(1);
    form.city->setEditText(QStringLiteral("Тверь"));
    form.street->setText(QStringLiteral("Садовая"));
    form.citySectorBox->setCurrentIndex(1);
    form.deliveryFromCarToEntranceBox->setCurrentIndex(2);
    form.riseBox->setCurrentIndex(2);
    form.assemblingBox->setCurrentIndex(1);
}

void Wait(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

// Clicks a button of the next message box that comes up; gives back its text.
class BoxAnswer : public QObject
{
public:
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, button]() {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible() && box->button(button)) {
                    m_title = box->windowTitle();
                    m_text = box->text();
                    ++m_count;
                    box->button(button)->click();
                    return;
                }
            }
        });
        m_timer.start(20);
    }
    int m_count = 0;
    QString m_title;
    QString m_text;

private:
    QTimer m_timer;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    void formLayout();
    void pictureSizes_data();
    void pictureSizes();
    void printedOrder();
    void helpers();
    void toolSendsDemoProject();
    void passwordStoreUnavailable();
    // On a display.
    void requiredFieldsWarn();
    void keysDoNothing();
    void cancelAsksAndAborts();

private:
    void Configure(const QString& host, const QString& folder, bool tlsRequired);
    QString m_password;
    QTemporaryDir m_dir;
    bool m_modified = false;
    std::unique_ptr<ValDir> m_project;
};

void TestSendOrder::initTestCase()
{
    QVERIFY(MakeProgramFolder(m_dir));
    QString error;
    QVERIFY2(WriteDemoTemplates(m_dir.path(), &error), qPrintable(error));
    tvp::SetInstallationSettingsPath(m_dir.filePath(QStringLiteral("install.ini")));
    m_password = QStringLiteral("Заказ-%1-x@:/%2").arg(QCoreApplication::applicationPid());
    // One run goes without any keyring, for a password the store cannot give.
    if (!qEnvironmentVariableIsSet("TVP_TEST_NO_KEYRING"))
        QVERIFY2(tvp::WritePassword(tvp::keys::OrdersPassword, m_password, &error), qPrintable(error));
    g_appHooks.setModified = [this]() { m_modified = true; };
}

void TestSendOrder::init()
{
    QSettings().clear();
    m_modified = false;
    m_project = Project();
    OrderUploader::Environment() = OrderUploadEnvironment{};
    OrderUploader::Environment().limits = FtpLimits{5000, 10000};
}

void TestSendOrder::cleanup()
{
    m_project.reset();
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
enum Peer { Plain, Tls, TlsForeignCa, Greet, Closed, NoHost };
}

void TestSendOrder::upload_data()
{
    QTest::addColumn<int>("peer");
    QTest::addColumn<QStringList>("peerArgs");
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("tlsRequired");
    QTest::addColumn<int>("inactivityMs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clearWarning");

    const QString sent = OrderUploader::FinishedText(FtpClient::Command::Put, false);
    const QString connect = OrderUploader::FinishedText(FtpClient::Command::Connect, true);
    const QString login = OrderUploader::FinishedText(FtpClient::Command::Login, true);
    const QString cd = OrderUploader::FinishedText(FtpClient::Command::ChangeDir, true);
    const QString put = OrderUploader::FinishedText(FtpClient::Command::Put, true);
    const QString http = QStringLiteral("http");
    QTest::newRow("plain server, TLS not required: sent, warned") << int(Plain) << QStringList() << false << http << false << 10000 << sent << true;
    QTest::newRow("wrong password") << int(Plain) << QStringList() << true << http << false << 10000 << login << false;
    QTest::newRow("missing folder") << int(Plain) << QStringList() << false << QStringLiteral("nowhere") << false << 10000 << cd << false;
    QTest::newRow("data connection dropped") << int(Plain) << QStringList{QStringLiteral("--drop-upload-after"), QStringLiteral("100")}
                                             << false << http << false << 10000 << put << false;
    QTest::newRow("silent after the greeting") << int(Greet) << QStringList() << false << http << false << 1000 << login << false;
    QTest::newRow("closed port") << int(Closed) << QStringList() << false << http << false << 10000 << connect << false;
    QTest::newRow("empty host") << int(NoHost) << QStringList() << false << http << false << 10000
                                << OrderUploader::NoServerText() << false;
    QTest::newRow("empty folder refused") << int(Plain) << QStringList{QStringLiteral("--refuse-empty-cwd")} << false << QString()
                                          << false << 10000 << cd << false;
    QTest::newRow("TLS required, plain server") << int(Plain) << QStringList() << false << http << true << 10000 << connect << false;
    QTest::newRow("TLS server, test CA") << int(Tls) << QStringList() << false << http << true << 10000 << sent << false;
    QTest::newRow("TLS offered, not required") << int(Tls) << QStringList() << false << http << false << 10000 << sent << false;
    QTest::newRow("TLS server, foreign CA") << int(TlsForeignCa) << QStringList() << false << http << false << 10000 << connect << false;
}

void TestSendOrder::upload()
{
    QFETCH(int, peer);
    QFETCH(QStringList, peerArgs);
    QFETCH(bool, wrongPassword);
    QFETCH(QString, folder);
    QFETCH(bool, tlsRequired);
    QFETCH(int, inactivityMs);
    QFETCH(QString, text);
    QFETCH(bool, clearWarning);
    const bool expectSent = text == OrderUploader::FinishedText(FtpClient::Command::Put, false);

    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/http")));
    const QString peerLog = work.filePath(QStringLiteral("peer.log"));
    FtpPeer server;
    FtpPeer foreign;
    QString host;
    if (peer == Plain || peer == Tls || peer == TlsForeignCa) {
        QStringList args{QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
            QStringLiteral("--perm"), QStringLiteral("ew"), QStringLiteral("--log"), peerLog, QStringLiteral("--mark-tls")};
        if (peer != Plain)
            args << QStringLiteral("--tls-dir") << work.path();
        QVERIFY(server.Start(args + peerArgs, wrongPassword ? QStringLiteral("other-password") : m_password));
        host = server.Host();
        if (peer == Tls)
            OrderUploader::Environment().caFile = work.filePath(QStringLiteral("ca.pem"));
        if (peer == TlsForeignCa) {
            // Another peer's authority, which never signed this server's certificate.
            QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("other"))));
            QVERIFY(foreign.Start({QStringLiteral("--root"), root, QStringLiteral("--tls-dir"), work.filePath(QStringLiteral("other"))}));
            OrderUploader::Environment().caFile = work.filePath(QStringLiteral("other/ca.pem"));
        }
    } else if (peer == Greet) {
        QVERIFY(server.Start({QStringLiteral("--mode"), QStringLiteral("greet"), QStringLiteral("--log"), peerLog}));
        host = server.Host();
    } else if (peer == Closed) {
        host = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    }
    OrderUploader::Environment().limits.inactivityMs = inactivityMs;
    Configure(host, folder, tlsRequired);

    LogCapture log;
    SendOrderDialog dialog(nullptr, m_project.get(), std::make_shared<QImage>(40, 30, QImage::Format_RGB32));
    QCOMPARE(dialog.GetOrdersAccount().value(2), m_password);
    FillRequired(*dialog.GetForm());
    QStringList texts;
    QTest::mouseClick(dialog.sendOrderButton, Qt::LeftButton);
    QVERIFY(dialog.transferProgressWidget->isVisibleTo(&dialog));
    Wait([&]() {
        if (texts.value(texts.size() - 1) != dialog.transferProgressLabel->text())
            texts << dialog.transferProgressLabel->text();
        return !dialog.GetUploader() || !dialog.GetUploader()->IsRunning();
    }, 30000);
    QVERIFY(!dialog.GetUploader() || !dialog.GetUploader()->IsRunning());
    QCOMPARE(dialog.transferProgressLabel->text(), text);
    if (dialog.GetProgressDialog()) {
        QCOMPARE(dialog.GetProgressDialog()->labelText(), text);
        QCOMPARE(dialog.GetProgressDialog()->findChild<QPushButton*>()->text(), QStringLiteral("Выход"));
    }
    if (!expectSent)
        QVERIFY(!texts.contains(OrderUploader::FinishedText(FtpClient::Command::Put, false)));
    QCOMPARE(dialog.sendOrderButton->isEnabled(), !expectSent);

    // The form went into the project, which is marked modified.
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString()), QStringLiteral("ЗК-4711"));
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("Иванов Пётр"));
    QVERIFY(m_modified);

    QByteArray saved;
    {
        QBuffer buffer(&saved);
        QVERIFY(DDValFile::Save(&buffer, QStringLiteral("scene"), m_project.get()));
    }
    QStringList stored;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        stored << files.next();
    if (expectSent) {
        // The bar followed the bytes to the end.
        QCOMPARE(dialog.transferProgressBar->maximum(), int(saved.size()));
        QCOMPARE(dialog.transferProgressBar->value(), int(saved.size()));
        QCOMPARE(dialog.GetProgressDialog()->value(), int(saved.size()));
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored.first().startsWith(root + QStringLiteral("/http/")));
        static const QRegularExpression name(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}\\.tvp$"));
        QVERIFY2(name.match(QFileInfo(stored.first()).fileName()).hasMatch(), qPrintable(stored.first()));
        QVERIFY(ReadAll(stored.first()) == saved);
    } else {
        for (const QString& file : std::as_const(stored))
            QVERIFY2(ReadAll(file) != saved, qPrintable(file));
    }

    const QString peerCommands = QString::fromUtf8(ReadAll(peerLog));
    for (const char* verb : {"LIST", "RETR", "DELE", "NLST", "MLSD"})
        QVERIFY2(!peerCommands.contains(QLatin1String(verb)), verb);
    if (peer == Tls)
        QVERIFY2(peerCommands.contains(QStringLiteral("PASS tls")) && !peerCommands.contains(QStringLiteral("PASS\n")),
            qPrintable(peerCommands));
    if (peer == NoHost || peer == Closed)
        QVERIFY(peerCommands.isEmpty());

    const QString lines = log.Lines().join(QLatin1Char('\n'));
    QCOMPARE(log.warnings.filter(QStringLiteral("without TLS")).size(), clearWarning ? 1 : 0);
    QVERIFY(!lines.contains(m_password));
    QVERIFY(!lines.contains(QStringLiteral("Иванов")));
    if (peer != NoHost)
        QVERIFY2(lines.contains(host) && lines.contains(dialog.GetUploader()->RemoteName()), qPrintable(lines));
    else
        QVERIFY(log.Has(QStringLiteral("not configured")));
    QDirIterator written(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (written.hasNext())
        QVERIFY(!ReadAll(written.next()).contains(m_password.toUtf8()));
}

void TestSendOrder::twoSendsTwoFiles()
{
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/http")));
    FtpPeer server;
    QVERIFY(server.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("orders"),
                             QStringLiteral("--perm"), QStringLiteral("ew")},
        m_password));
    Configure(server.Host(), QStringLiteral("http"), false);
    for (int i = 0; i < 2; ++i) {
        SendOrderDialog dialog(nullptr, m_project.get(), nullptr);
        FillRequired(*dialog.GetForm());
        dialog.on_sendOrderButton_clicked();
        Wait([&]() { return !dialog.GetUploader()->IsRunning(); }, 30000);
        QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Sent);
    }
    QCOMPARE(QDir(root + QStringLiteral("/http")).entryList(QDir::Files).size(), 2);
}

void TestSendOrder::formLayout()
{
    SendOrderDialog dialog(nullptr, m_project.get(), nullptr);
    // The whole width of the form, most of the screen's height, and wider at will.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(dialog.width() >= 700 && dialog.width() <= area.width());
    QVERIFY(dialog.height() >= area.height() / 2 && dialog.height() <= area.height());
    QCOMPARE(dialog.minimumWidth(), 540);
    QCOMPARE(dialog.maximumWidth(), QWIDGETSIZE_MAX);
    QVERIFY(dialog.sendOrderButton->isDefault());
    QVERIFY(!dialog.transferProgressWidget->isVisibleTo(&dialog));
    QVERIFY(dialog.label->text().contains(QStringLiteral("color:#ff0000;\">*</span>")));
    QVERIFY(dialog.label->text().contains(QStringLiteral("Обязательные поля")));
    QCOMPARE(dialog.GetScrollArea()->widget(), dialog.GetForm());
    QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);

    // OK saves the form, Cancel does not.
    dialog.GetForm()->orderNumberEdit->setText(QStringLiteral("OK-1"));
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString()).isEmpty());
    QVERIFY(!m_modified);
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_project->GetUnicodeString(QStringLiteral("orderNumber"), QString()), QStringLiteral("OK-1"));
    QVERIFY(m_modified);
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
    SendOrderDialog dialog(nullptr, m_project.get(), std::make_shared<QImage>(800, 600, QImage::Format_RGB32));
    FillRequired(*dialog.GetForm());
    dialog.show();
    QTest::mouseClick(dialog.printPreviewButton, Qt::LeftButton);
    auto* preview = dialog.findChild<PrintPreview*>();
    QVERIFY(preview);
    QCOMPARE(preview->windowModality(), Qt::WindowModal);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Заказ на доставку и сборку"));
    const QString pdfPath = m_dir.filePath(QStringLiteral("order.pdf"));
    QString error;
    QVERIFY2(preview->SaveToPdfFile(pdfPath, &error), qPrintable(error));
    const QString pageSize = pdf::PageSize(pdfPath);
    if (pageSize.isEmpty())
        QSKIP("poppler-utils are not available");
    // A4 landscape: "842 x 595 pts (A4)" or with decimals, by the poppler version.
    const QStringList sides = pageSize.section(QStringLiteral(" pts"), 0, 0).split(QStringLiteral(" x "));
    QVERIFY2(pageSize.endsWith(QStringLiteral("(A4)")) && sides.size() == 2 && qRound(sides[0].toDouble()) == 842
                 && qRound(sides[1].toDouble()) == 595,
        qPrintable(pageSize));
    const QString printed = pdf::Text(pdfPath).simplified();
    QVERIFY2(printed.contains(QStringLiteral("ЗК-4711")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Иванов Пётр")));
    const auto& costs = dialog.GetForm()->GetCosts();
    QVERIFY(printed.contains(tvp::MoneyToText(costs.totalCost)));
    QVERIFY(!printed.contains(QStringLiteral("e+0")));
    preview->close();

    // A missing template: a message and no preview.
    QVERIFY(QDir().rename(m_dir.filePath(QStringLiteral("templates")), m_dir.filePath(QStringLiteral("templates.off"))));
    {
        BoxAnswer answer(QMessageBox::Ok);
        const int before = int(dialog.findChildren<PrintPreview*>().size());
        QTest::mouseClick(dialog.printPreviewButton, Qt::LeftButton);
        QCOMPARE(answer.m_count, 1);
        QCOMPARE(int(dialog.findChildren<PrintPreview*>().size()), before);
    }
    QVERIFY(QDir().rename(m_dir.filePath(QStringLiteral("templates.off")), m_dir.filePath(QStringLiteral("templates"))));
}

void TestSendOrder::helpers()
{
    SendOrderDialog dialog(nullptr, m_project.get(), nullptr);
    QCOMPARE(dialog.FieldRowHtml(QStringLiteral("Имя"), QStringLiteral("<b>&"), true),
        QStringLiteral("<tr><td><b>Имя*: </b></td><td>&lt;b&gt;&amp;</td></tr>"));
    QCOMPARE(dialog.FieldRowHtml(QStringLiteral("Тел"), QString(), false),
        QStringLiteral("<font color=\"#FF0000\" face = \"Courier\"><tr><td><b>Тел: </b></td><td> не указано</td></tr></font>"));
    QCOMPARE(OrderUploader::ProgressText(1024, 1025), QStringLiteral("Отправка заказа: 1024B из 1K  отправлено"));
    const QString a = OrderUploader::NewRemoteName();
    QCOMPARE(a.size(), 42);
    QVERIFY(a != OrderUploader::NewRemoteName());
    for (const QString& bad : {QStringLiteral("http\r\nDELE x"), QStringLiteral("a\nb"), QStringLiteral("a") + QChar(0)}) {
        QCOMPARE(OrderUploader::AccountProblem({QStringLiteral("h"), QStringLiteral("orders"), QStringLiteral("p"), bad}),
            OrderUploader::BadAccountText());
        QCOMPARE(OrderUploader::AccountProblem({QStringLiteral("h"), bad, QStringLiteral("p"), QStringLiteral("http")}),
            OrderUploader::BadAccountText());
    }
    // A refused account reaches no server and leaves Send usable.
    Configure(QStringLiteral("127.0.0.1:1"), QStringLiteral("ht\ntp"), false);
    SendOrderDialog refused(nullptr, m_project.get(), nullptr);
    FillRequired(*refused.GetForm());
    LogCapture log;
    refused.on_sendOrderButton_clicked();
    QCOMPARE(refused.transferProgressLabel->text(), OrderUploader::BadAccountText());
    QVERIFY(refused.sendOrderButton->isEnabled());
    QVERIFY(!refused.GetProgressDialog());
}

void TestSendOrder::toolSendsDemoProject()
{
    QTemporaryDir work;
    QProcess demo;
    demo.start(QStringLiteral(TVP_TVPTOOL), {QStringLiteral("demo"), work.filePath(QStringLiteral("demo"))});
    QVERIFY(demo.waitForFinished(120000) && demo.exitCode() == 0);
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
        tool.start(QStringLiteral(TVP_TVPTOOL),
            {QStringLiteral("order"), QStringLiteral("send"), project, QStringLiteral("--server"), server.Host()});
        tool.waitForFinished(60000);
        *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    };
    QString output;
    QCOMPARE(send(QStringLiteral("wrong"), &output), 1);
    QVERIFY(output.contains(OrderUploader::FinishedText(FtpClient::Command::Login, true)));
    QVERIFY(QDir(root + QStringLiteral("/http")).isEmpty());
    QCOMPARE(send(m_password, &output), 0);
    QVERIFY(output.contains(OrderUploader::FinishedText(FtpClient::Command::Put, false)));
    QVERIFY(!output.contains(m_password));
    const QStringList files = QDir(root + QStringLiteral("/http")).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const std::unique_ptr<ValDir> sent(DDValFile::Load(root + QStringLiteral("/http/") + files.first(), QStringLiteral("scene")));
    QVERIFY(sent && sent->FindDir(QStringLiteral("Instances")));

    // The printed order of the demo project.
    const QString pdfPath = work.filePath(QStringLiteral("order.pdf"));
    QProcess document;
    document.start(QStringLiteral(TVP_TVPTOOL), {QStringLiteral("order"), QStringLiteral("document"),
                                                    work.filePath(QStringLiteral("demo/demo.base")), project,
                                                    QStringLiteral("--out"), pdfPath});
    QVERIFY(document.waitForFinished(120000) && document.exitCode() == 0);
    const QString pageSize = pdf::PageSize(pdfPath);
    if (pageSize.isEmpty())
        QSKIP("poppler-utils are not available");
    QVERIFY2(pageSize.startsWith(QStringLiteral("842 x 595")) || pageSize.startsWith(QStringLiteral("841.89 x 595.28")),
        qPrintable(pageSize));
    QVERIFY(pdf::Text(pdfPath).contains(QStringLiteral("Заказ на доставку и сборку")));
}

void TestSendOrder::passwordStoreUnavailable()
{
    FtpPeer server;
    const QString peerLog = m_dir.filePath(QStringLiteral("unreached.log"));
    QVERIFY(server.Start({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--log"), peerLog}));
    Configure(server.Host(), QStringLiteral("http"), false);
    LogCapture log;
    SendOrderDialog dialog(nullptr, m_project.get(), nullptr);
    FillRequired(*dialog.GetForm());
    dialog.on_sendOrderButton_clicked();
    QCOMPARE(dialog.transferProgressLabel->text(), OrderUploader::PasswordUnavailableText());
    QVERIFY(dialog.sendOrderButton->isEnabled());
    QVERIFY(!dialog.GetUploader());
    QVERIFY(log.Has(QStringLiteral("password store")));
    QTest::qWait(200);
    QVERIFY(ReadAll(peerLog).isEmpty());
}

void TestSendOrder::requiredFieldsWarn()
{
    FtpPeer server;
    const QString peerLog = m_dir.filePath(QStringLiteral("silent.log"));
    QVERIFY(server.Start({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--log"), peerLog}));
    Configure(server.Host(), QStringLiteral("http"), false);
    SendOrderDialog dialog(nullptr, m_project.get(), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int scroll = dialog.GetScrollArea()->verticalScrollBar()->value();
    {
        BoxAnswer answer(QMessageBox::Ok);
        QTest::mouseClick(dialog.sendOrderButton, Qt::LeftButton);
        QCOMPARE(answer.m_count, 1);
        QCOMPARE(answer.m_title, QStringLiteral("Предупреждение"));
        // The missing fields named, in the form's order.
        QVERIFY2(answer.m_text.startsWith(WarningText + QStringLiteral("<br><br>Не заполнено: Заказ №, ")),
                 qPrintable(answer.m_text));
    }
    // The first of them, the order number at the top, has the focus.
    QTRY_COMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.GetForm()->orderNumberEdit));
    QCOMPARE(dialog.GetScrollArea()->verticalScrollBar()->value(), scroll);
    QVERIFY(!dialog.GetUploader());
    QVERIFY(!dialog.transferProgressWidget->isVisible());
    QTest::qWait(200);
    QVERIFY(ReadAll(peerLog).isEmpty());
    QVERIFY(!m_modified);
}

void TestSendOrder::keysDoNothing()
{
    SendOrderDialog dialog(nullptr, m_project.get(), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    BoxAnswer answer(QMessageBox::Ok);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QTest::qWait(100);
    QVERIFY(dialog.isVisible());
    QCOMPARE(answer.m_count, 0);
    QVERIFY(!dialog.GetUploader());
}

void TestSendOrder::cancelAsksAndAborts()
{
    FtpPeer server;
    QVERIFY(server.Start({QStringLiteral("--mode"), QStringLiteral("greet")}));
    Configure(server.Host(), QStringLiteral("http"), false);
    SendOrderDialog dialog(nullptr, m_project.get(), nullptr);
    FillRequired(*dialog.GetForm());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.sendOrderButton, Qt::LeftButton);
    QPointer<SendOrderProgressDialog> progress = dialog.GetProgressDialog();
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    QCOMPARE(progress->windowTitle(), QStringLiteral("Интернет-заказ"));
    QVERIFY(!dialog.sendOrderButton->isEnabled());
    auto* button = progress->findChild<QPushButton*>();
    QCOMPARE(button->text(), QStringLiteral("Отмена"));

    // Esc and the close button leave it up.
    QTest::keyClick(progress, Qt::Key_Escape);
    progress->close();
    QVERIFY(progress->isVisible());

    // "No" goes on; "Yes" aborts.
    {
        BoxAnswer answer(QMessageBox::No);
        button->click();
        QCOMPARE(answer.m_count, 1);
    }
    QVERIFY(dialog.GetUploader()->IsRunning());
    {
        BoxAnswer answer(QMessageBox::Yes);
        button->click();
        QCOMPARE(answer.m_count, 1);
    }
    QCOMPARE(dialog.GetUploader()->GetOutcome(), OrderUploader::Outcome::Aborted);
    QTest::qWait(100);
    const QString success = OrderUploader::FinishedText(FtpClient::Command::Put, false);
    QVERIFY(dialog.transferProgressLabel->text() != success);
    QVERIFY(progress->labelText() != success);
    QCOMPARE(dialog.transferProgressLabel->text(), progress->labelText());
    QVERIFY(dialog.sendOrderButton->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Выход"));
    button->click();
    QTRY_VERIFY(!progress);
}

QTEST_MAIN(TestSendOrder)
#include "test_send_order.moc"
