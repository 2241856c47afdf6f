// Every window of the program opened as the program opens it, on a 1024 × 768 screen with the
// program's Russian texts: no label, button, check box, group title, column title or cell cut at
// the window's default size, and no window larger than the screen or partly off it.

#include "choose_pixmap_dialog.h"
#include "choose_strings_dialog.h"
#include "date_time_dialog.h"
#include "dealer_info_dialog.h"
#include "demo_main_window.h"
#include "demo_shops.h"
#include "line_prices_dialog.h"
#include "manage_report_types_dialog.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "network.h"
#include "order_uploader.h"
#include "program_globals.h"
#include "program_setup.h"
#include "program_translation.h"
#include "report_type_dialog.h"
#include "send_order_dialog.h"
#include "settings_keys.h"
#include "ftp_client.h"
#include "startup_dialog.h"
#include "tips_dialog.h"
#include "tovel_message_dialog.h"
#include "valdir.h"
#include "window_fit.h"
#include "wrap_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Catches the windows that come while a command runs, modal ones inside their exec(): each is
// checked once it has laid out, given its own further steps, and closed.
class WindowCatcher : public QObject
{
public:
    using Step = std::function<void(QWidget* window, WindowCatcher& catcher)>;

    WindowCatcher()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                m_before << top;
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, &WindowCatcher::Poll);
        m_poll.start();
    }

    // Further steps for the first window of a class, run after its check and before it closes.
    void On(const char* className, Step step) { m_steps.insert(QByteArray(className), std::move(step)); }

    // Checks a window now; false when it never showed.
    bool Inspect(QWidget* window)
    {
        if (!window || m_checked.contains(window))
            return true;
        m_checked << window;
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        if (!fixture::WindowFit::WaitLaidOut(window))
            offences << fixture::WindowFit::WindowName(window) + QStringLiteral(": never settles");
        if (!window->isVisible())
            return true;
        names << fixture::WindowFit::WindowName(window);
        if (auto* box = qobject_cast<QMessageBox*>(window))
            names.last() += QStringLiteral(": ") + box->text();
        offences << fixture::WindowFit::Check(window);
        return true;
    }

    // The windows shown after the catcher began that are still up, checked and closed.
    void Finish()
    {
        m_poll.stop();
        for (int round = 0; round < 10; ++round) {
            QWidget* window = NextWindow();
            if (!window)
                break;
            Inspect(window);
            const QPointer<QWidget> closed(window);
            Close(window);
            // Gone before the next is looked for, deleted too when it deletes itself on close.
            const bool gone = QTest::qWaitFor([&closed]() {
                return !closed || (!closed->isVisible() && !closed->testAttribute(Qt::WA_DeleteOnClose));
            });
            if (!gone)
                offences << fixture::WindowFit::WindowName(closed) + QStringLiteral(": does not close");
        }
    }

    static void Close(QWidget* window)
    {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        window->close();
    }

    QStringList names;
    QStringList offences;

private:
    QWidget* NextWindow() const
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !m_checked.contains(modal) && !m_before.contains(modal))
            return modal;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && !m_checked.contains(top) && !m_before.contains(top)
                && !qobject_cast<QMenu*>(top) && top->windowType() != Qt::ToolTip)
                return top;
        }
        return nullptr;
    }

    void Poll()
    {
        if (m_busy)
            return;
        m_checked.removeAll(QPointer<QWidget>());
        QWidget* window = NextWindow();
        if (!window)
            return;
        m_busy = true;
        Inspect(window);
        m_busy = false;
        const Step step = m_steps.take(QByteArray(window->metaObject()->className()));
        QPointer<QWidget> target(window);
        // From the event loop: a step that opens a modal window waits in it, where this timer
        // must still fire.
        QMetaObject::invokeMethod(
            this,
            [this, step, target]() {
                if (target && step)
                    step(target.data(), *this);
                if (target)
                    Close(target.data());
            },
            Qt::QueuedConnection);
    }

    QTimer m_poll;
    bool m_busy = false;
    QList<QPointer<QWidget>> m_before;
    QList<QPointer<QWidget>> m_checked;
    QHash<QByteArray, Step> m_steps;
};

// Clicks a button of the window by its object name.
void Click(QWidget* window, const char* name)
{
    if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name)))
        button->click();
    else
        QFAIL(qPrintable(QStringLiteral("no button %1").arg(QLatin1String(name))));
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

public:
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelWindowFitTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowFits();
    void orderMessagesFit();

private:
    fixture::DemoMainWindow m_demo;
};

void TestWindowFit::initTestCase()
{
    tvp::InstallTranslations(qApp, tvp::Language::Russian);
    // A desktop's usual font: Debian's DejaVu Sans at 10 points, a little larger than Qt's own
    // default without a desktop.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(screen.width() <= fixture::SmallScreen.width() && screen.height() <= fixture::SmallScreen.height(),
             "runs on a 1024 × 768 screen");
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    m_demo.window->SetProgramDir(m_demo.folder.Path());
    QString error;
    QVERIFY2(WriteDemoShops(m_demo.folder.Path(), &error), qPrintable(error));
    // Opened as File Open opens it, so that the documents have the project and its dealer data.
    QVERIFY(m_demo.window->OpenProjectFile(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showStartupDialog"), false);
}

void TestWindowFit::cleanupTestCase()
{
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
}

void TestWindowFit::everyWindowFits()
{
    MainWindow& w = *m_demo.window;
    // The main window as a first start shows it.
    QSettings().remove(QLatin1String(tvp::keys::MainWindowSize));
    QSettings().remove(QLatin1String(tvp::keys::MainWindowPos));
    QSettings().remove(QLatin1String(tvp::keys::MainWindowMaximized));
    w.hide();
    w.ReadSettings();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(fixture::WindowFit::WaitLaidOut(&w));
    QStringList offences = fixture::WindowFit::Check(&w);
    QStringList names{ fixture::WindowFit::WindowName(&w) };

    // Each command as the menus run it, with the windows that open from its windows.
    const QList<std::pair<const char*, std::function<void(WindowCatcher&)>>> commands{
        { "room", [&](WindowCatcher& c) {
              c.On("DefRoomDialog", [](QWidget* d, WindowCatcher&) { Click(d, "wallWrapButton"); });
              w.callDefRoomDialog();
          } },
        { "open", [&](WindowCatcher&) { w.fileOpen(); } },
        { "specification", [&](WindowCatcher&) { w.callReportDialog(); } },
        { "preview", [&](WindowCatcher&) { w.callPreview(); } },
        { "price list", [&](WindowCatcher&) { w.callPriceListDialog(); } },
        { "assembling shots", [&](WindowCatcher&) { w.runMakeAssemblingShotsWidget(); } },
        { "assembling list", [&](WindowCatcher&) { w.callAssemblingListDialog({ QImage(600, 400, QImage::Format_RGB32) }); } },
        { "send order", [&](WindowCatcher& c) {
              c.On("SendOrderDialog", [](QWidget* d, WindowCatcher& inner) {
                  // Every field filled, so that the order's sheet comes up; a choice may show
                  // further fields.
                  for (int round = 0; round < 3; ++round) {
                      for (QLineEdit* edit : d->findChildren<QLineEdit*>())
                          if (edit->text().isEmpty() && !edit->isReadOnly())
                              edit->setText(QStringLiteral("1"));
                      for (QComboBox* box : d->findChildren<QComboBox*>()) {
                          if (box->isEditable() && box->currentText().isEmpty())
                              box->setEditText(QStringLiteral("1"));
                          else if (!box->isEditable() && box->currentIndex() <= 0 && box->count() > 1)
                              box->setCurrentIndex(1);
                      }
                  }
                  Click(d, "printPreviewButton");
                  const auto previews = [] {
                      QList<QWidget*> shown;
                      for (QWidget* top : QApplication::topLevelWidgets())
                          if (top->isVisible() && top->inherits("PrintPreview"))
                              shown << top;
                      return shown;
                  };
                  // None shown is found as a window missing from the list of those checked.
                  (void)QTest::qWaitFor([&previews] { return !previews().isEmpty(); });
                  for (QWidget* top : previews()) {
                      inner.Inspect(top);
                      WindowCatcher::Close(top);
                  }
              });
              w.sendOrder();
          } },
        { "saved dealer data", [&](WindowCatcher&) { w.showSavedDealerInfo(); } },
        { "where to buy", [&](WindowCatcher&) { w.callWhereToBuyDialog(); } },
        { "about", [&](WindowCatcher&) { w.callAboutDialog(); } },
        { "report types", [&](WindowCatcher&) { w.reportsEdit(); } },
        { "project options", [&](WindowCatcher&) { w.callProjectOptions(); } },
        { "dealer", [&](WindowCatcher&) { w.callDealerInfoDialog(); } },
        { "options", [&](WindowCatcher& c) {
              c.On("OptionsDialog", [](QWidget* d, WindowCatcher&) { Click(d, "ordersServerButton"); });
              w.callOptionsDialog();
          } },
        { "help", [&](WindowCatcher&) { w.callHelpContents(); } },
        { "tips", [&](WindowCatcher&) { TipsDialog().exec(); } },
        // Windows that open from inside others, made as their callers make them.
        { "report type", [&](WindowCatcher&) {
              std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
              ReportTypeDialog(&w, type.get(), {}).exec();
          } },
        { "choose strings", [&](WindowCatcher&) {
              ChooseStringsDialog(&w, ReportTypeDialog::TableColumnTitles(), {}, QStringLiteral("Доступные"),
                                  QStringLiteral("Выбранные"))
                  .exec();
          } },
        { "line prices", [&](WindowCatcher&) {
              ValDir dealer(nullptr, QStringLiteral("Dealer"));
              LinePricesDialog(&w, &dealer).exec();
          } },
        { "picture", [&](WindowCatcher&) { ChoosePixmapDialog(&w, QPixmap()).exec(); } },
        { "date", [&](WindowCatcher&) { DateTimeDialog(&w, QDateTime::currentDateTime()).exec(); } },
        { "startup", [&](WindowCatcher&) { StartupDialog(&w).exec(); } },
        { "message", [&](WindowCatcher&) {
              TovelMessage(&w, 1, QStringLiteral("Сообщение"), QStringLiteral("Текст сообщения сценария.")).exec();
          } },
    };
    for (const auto& [name, run] : commands) {
        WindowCatcher catcher;
        run(catcher);
        catcher.Finish();
        if (catcher.names.isEmpty())
            offences << QStringLiteral("%1: no window opened").arg(QLatin1String(name));
        names << catcher.names;
        offences << catcher.offences;
        QVERIFY(ActivateAndWait(&w));
    }
    qInfo().noquote() << "font:" << QApplication::font().toString();
    qInfo().noquote() << "windows checked:\n  " + names.join(QStringLiteral("\n  "));
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 texts or windows do not fit").arg(offences.size())));
}

QTEST_MAIN(TestWindowFit)
void TestWindowFit::orderMessagesFit()
{
    // Every end an order's upload can be told as, with a long server name, folder and certificate,
    // in the progress window and in the order dialog's status line.
    MainWindow& w = *m_demo.window;
    using C = FtpClient::Command;
    using E = FtpClient::Error;
    const QString host = QStringLiteral("zakazy.fabrika-mebeli-tovel.example.ru:2121");
    const QString folder = QStringLiteral("zakazy/2026/salon-na-leninskom-prospekte");
    const QString subject = QStringLiteral("CN = zakazy.fabrika-mebeli-tovel.example.ru, O = Fabrika mebeli Tovel, L = Moskva, C = RU");
    const QString name = OrderUploader::NewRemoteName();
    const auto cause = [&](E error) {
        return FtpClient::CauseText(error, host, folder, subject, tvp::keys::OrdersTlsRequired);
    };
    QStringList messages{
        OrderUploader::FailureText(C::Connect, FtpClient::TlsNotOfferedText(tvp::keys::OrdersTlsRequired)),
        OrderUploader::FailureText(C::Connect, cause(E::HostNotFound)),
        OrderUploader::FailureText(C::Connect, cause(E::ConnectFailed)),
        OrderUploader::FailureText(C::Connect, cause(E::CertificateUntrusted)),
        OrderUploader::FailureText(C::Connect, cause(E::CertificateWrongHost)),
        OrderUploader::FailureText(C::Connect, FtpClient::CertificateFileProblem(
                                                   QStringLiteral("/home/salon/Документы/сертификаты/zakazy-tovel.pem"))),
        OrderUploader::FailureText(C::Login, cause(E::LoginFailed)),
        OrderUploader::FailureText(C::ChangeDir, cause(E::ChangeDirFailed)),
        OrderUploader::FailureText(C::Put, cause(E::NoPermission)),
        OrderUploader::FailureText(C::Put, cause(E::UploadCut)) + QLatin1Char(' ') + OrderUploader::RemainsText(name),
        OrderUploader::CancelledText() + QLatin1Char(' ') + OrderUploader::RemainsText(name),
        OrderUploader::FinishedText(C::Put, false) + QLatin1Char(' ') + FtpClient::ClearLoginText(host),
        OrderUploader::PasswordUnavailableText(),
        OrderUploader::BadHostText(host + QStringLiteral("/zakazy")),
    };
    ValDir* project = w.FillProjectTree();
    QVERIFY(project);
    SendOrderDialog dialog(&w, project, nullptr);
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("transferProgressLabel"));
    QVERIFY(status);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList offences;
    for (const QString& message : std::as_const(messages)) {
        // As the upload tells it: the status line shown anew with the text.
        dialog.findChild<QWidget*>(QStringLiteral("transferProgressWidget"))->hide();
        QVERIFY(fixture::WindowFit::WaitLaidOut(&dialog));
        dialog.findChild<QWidget*>(QStringLiteral("transferProgressWidget"))->show();
        QMetaObject::invokeMethod(&dialog, "SetStatus", Q_ARG(QString, message));
        SendOrderProgressDialog progress(&dialog, true, nullptr);
        progress.setLabelText(message);
        progress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        QVERIFY(fixture::WindowFit::WaitLaidOut(&progress));
        QVERIFY(fixture::WindowFit::WaitLaidOut(&dialog));
        for (const QString& offence : fixture::WindowFit::Check(&progress) + fixture::WindowFit::Check(&dialog))
            offences << message.left(40) + QStringLiteral("…: ") + offence;
        // Whole: the status line has the room its wrapped text needs.
        if (status->height() < status->heightForWidth(status->width()))
            offences << message.left(40) + QStringLiteral("…: the status line cuts its text");
    }
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 messages do not fit").arg(offences.size())));
}

#include "test_window_fit.moc"
