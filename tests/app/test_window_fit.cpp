// Every window of the program opened as the program opens it, on a 1024 × 768 screen with the
// program's Russian texts: no label, button, check box, group title, column title or cell cut at
// the window's default size, no window larger than the screen, partly off it or placed by nobody,
// and every modal window kept above its parent. Every window the menus open, and the windows
// behind their buttons, walked the same way; none of those left open outlives the main window.

#include "choose_pixmap_dialog.h"
#include "choose_strings_dialog.h"
#include "date_time_dialog.h"
#include "dealer_info_dialog.h"
#include "demo_main_window.h"
#include "demo_shops.h"
#include "document_language.h"
#include "docks/explore_base_window.h"
#include "file_dialog.h"
#include "line_prices_dialog.h"
#include "log_widget.h"
#include "manage_report_types_dialog.h"
#include "main_window_parts.h"
#include "gl_view.h"
#include "mainwindow.h"
#include "module_instance.h"
#include "modal_answers.h"
#include "network.h"
#include "dialogs/open_project_dialog.h"
#include "order_uploader.h"
#include "print_dialog.h"
#include "print_system.h"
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
#include "window_walker.h"
#include "wrap_dialog.h"

#include "ftp_peer.h"
#include "filled_order_form.h"
#include "initialization_progress_dialog.h"
#include "services_state.h"
#include "tips_downloader.h"
#include "update_check.h"
#include "status_notice_widget.h"
#include "update_check_widget.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <QTextEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QToolButton>
#include <QWindow>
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
        : m_before(fixture::ShownWindows())
    {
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
            offences << fixture::WindowName(window) + QStringLiteral(": never settles");
        if (!window->isVisible())
            return true;
        names << fixture::WindowName(window);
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
            fixture::WindowWalker::Close(window);
            // Gone before the next is looked for, deleted too when it deletes itself on close.
            const bool gone = QTest::qWaitFor([&closed]() {
                return !closed || (!closed->isVisible() && !closed->testAttribute(Qt::WA_DeleteOnClose));
            });
            if (!gone)
                offences << fixture::WindowName(closed) + QStringLiteral(": does not close");
        }
    }

    QStringList names;
    QStringList offences;

private:
    QWidget* NextWindow() const { return fixture::NextNewWindow(m_before, m_checked); }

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
                    fixture::WindowWalker::Close(target.data());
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

// Checks every state the windows of a task show: each visible window that was not up before, every
// time its texts change, once it has laid out (its geometry and texts the same over two looks).
// It never runs the event loop itself, so that it goes on inside the modal windows the task
// opens. Message boxes are answered once checked (Yes where there is one, else closed); a class
// may have a step of its own instead, run once for each of its windows after its first check,
// from the event loop.
class StateCatcher : public QObject
{
public:
    using Step = std::function<void(QWidget* window)>;

    StateCatcher()
        : m_before(fixture::ShownWindows())
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, &StateCatcher::Look);
        m_poll.start();
    }

    void On(const char* className, Step step) { m_steps.insert(QByteArray(className), std::move(step)); }

    // Whether the window's present state was checked.
    bool Checked(const QWidget* window) const { return m_states.contains(State(window)); }

    // Whether a window checked so far showed the text (its breaks for wrapping aside).
    bool Showed(const QString& text) const
    {
        return std::any_of(texts.cbegin(), texts.cend(),
                           [&text](QString shown) { return shown.remove(QChar(0x200B)).contains(text); });
    }

    QStringList classes;
    QStringList texts;
    QStringList offences;

private:
    struct Sight
    {
        QString state;
        QList<QRect> geometry;
    };

    void Look()
    {
        m_seen.removeAll(QPointer<QWidget>());
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || m_before.contains(top) || qobject_cast<QMenu*>(top)
                || top->windowType() == Qt::ToolTip)
                continue;
            Sight sight{State(top), Geometry(top)};
            if (m_states.contains(sight.state))
                continue;
            const auto last = m_last.constFind(top);
            const bool settled = last != m_last.cend() && last->state == sight.state && last->geometry == sight.geometry;
            m_last.insert(top, std::move(sight));
            if (settled)
                Check(top);
        }
    }

    void Check(QWidget* window)
    {
        const QString state = State(window);
        m_states << state;
        classes << QString::fromLatin1(window->metaObject()->className());
        texts << state;
        offences << fixture::WindowFit::Check(window);
        // A text view's text wraps within it.
        for (const QTextEdit* view : window->findChildren<QTextEdit*>())
            if (view->isVisible() && view->horizontalScrollBar()->isVisible())
                offences << fixture::WindowName(window) + QStringLiteral(": the text runs past its view");
        if (!m_seen.contains(window)) {
            m_seen << window;
            Answer(window);
        }
    }

    static QList<QRect> Geometry(const QWidget* window)
    {
        QList<QRect> all{window->frameGeometry()};
        for (const QWidget* w : window->findChildren<QWidget*>())
            all << (w->isVisible() ? w->geometry() : QRect());
        return all;
    }

    // The window's title and texts as shown.
    static QString State(const QWidget* window)
    {
        QString state = QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('|') + window->windowTitle();
        // A box over it is a window of its own.
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && label->window() == window)
                state += QLatin1Char('|') + label->text();
        for (const QTextEdit* view : window->findChildren<QTextEdit*>())
            if (view->isVisible() && view->window() == window)
                state += QLatin1Char('|') + view->toPlainText();
        return state;
    }

    void Answer(QWidget* window)
    {
        const Step step = m_steps.value(QByteArray(window->metaObject()->className()));
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!step && !box)
            return;
        const QPointer<QWidget> target(window);
        QMetaObject::invokeMethod(
            this,
            [step, target]() {
                if (!target)
                    return;
                if (step)
                    step(target.data());
                else if (QAbstractButton* yes = static_cast<QMessageBox*>(target.data())->button(QMessageBox::Yes))
                    yes->click();
                else
                    fixture::WindowWalker::Close(target.data());
            },
            Qt::QueuedConnection);
    }

    QTimer m_poll;
    QList<QPointer<QWidget>> m_before;
    QList<QPointer<QWidget>> m_seen;
    QHash<const QWidget*, Sight> m_last;
    QStringList m_states;
    QHash<QByteArray, Step> m_steps;
};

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
    void mainWindowWithAModuleChosenFits();
    void orderMessagesFit();
    void networkWindowsFit();
    void printDialogWithALongFileFits();
    void everyMenuWindowFits_data();
    void everyMenuWindowFits();
    void fileDialogsFitWhatQtKept_data();
    void fileDialogsFitWhatQtKept();
    void fileDialogQuestionKeepsItsTitle();
    void statusNoticeBesideAMessage();
    // Last: it closes the main window.
    void noWindowOutlivesTheMainWindow();

private:
    fixture::DemoMainWindow m_demo;
    tvp::Language m_language = tvp::Language::Russian;
    fixture::LinkSink m_links;
    // The windows the menus opened that block no other, left open as a user leaves them.
    QList<QPointer<QWidget>> m_leftOpen;
};

void TestWindowFit::initTestCase()
{
    // The log window, as the program makes it before its main window.
    tvplog = new LogWidget(nullptr, m_demo.folder.Path(QStringLiteral("log.html")));
    // Russian, or English where the run asks for it (its own CTest entry), installed before the
    // windows are made as the program does; the options keep it once the settings are fresh.
    if (qEnvironmentVariable("TVP_TEST_LANGUAGE") == QLatin1String("English"))
        m_language = tvp::Language::English;
    qInfo().noquote() << "language:" << (m_language == tvp::Language::English ? "English" : "Russian");
    tvp::InstallTranslations(qApp, m_language);
    // A desktop's usual font: Debian's DejaVu Sans at 10 points, a little larger than Qt's own
    // default without a desktop.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(screen.width() <= fixture::SmallScreen.width() && screen.height() <= fixture::SmallScreen.height(),
             "runs on a 1024 × 768 screen");
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    QSettings().setValue(QLatin1String(tvp::keys::Language), int(m_language));
    QCOMPARE(tvp::ProgramLanguage(), m_language);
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
    fixture::LinkSink::LetLinksGo();
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
    delete tvplog;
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
    QStringList names{ fixture::WindowName(&w) };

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
                      fixture::WindowWalker::Close(top);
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
        { "tips", [&](WindowCatcher&) { TipsDialog(&w).exec(); } },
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
        { "startup", [&](WindowCatcher&) { StartupDialog(&w, &w).exec(); } },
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

void TestWindowFit::mainWindowWithAModuleChosenFits()
{
    // The main window as a first start sizes it, with a module chosen, so that its dock shows the
    // module's elements: every control and item whole, the docks as shown and at their smallest,
    // at every value of every slider of the docks (the icon sizes), the catalogue showing a folder
    // of modules.
    MainWindow& w = *m_demo.window;
    QVERIFY(m_demo.ReturnToProject());
    QSettings().remove(QLatin1String(tvp::keys::MainWindowSize));
    QSettings().remove(QLatin1String(tvp::keys::MainWindowPos));
    QSettings().remove(QLatin1String(tvp::keys::MainWindowMaximized));
    w.hide();
    w.ReadSettings();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(ActivateAndWait(&w));
    // A module whose dock offers elements for its free slots.
    auto* elements = w.findChild<QListWidget*>(QStringLiteral("elementsListWidget"));
    QVERIFY(elements);
    const auto unselect = qScopeGuard([&w] { w.GetGLView()->Editor().Select(nullptr); });
    for (ModuleInstance* instance : m_demo.Scene().TopLevelInstances()) {
        w.GetGLView()->Editor().Select(instance);
        QCoreApplication::processEvents();
        if (elements->count() > 0)
            break;
    }
    QVERIFY(elements->count() > 0);
    // The catalogue opened at its first folder, whose entries are modules.
    auto* catalogue = w.findChild<ExploreBaseWindow*>();
    QVERIFY(catalogue);
    auto* folders = catalogue->findChild<QTreeWidget*>(QStringLiteral("baseTreeWidget"));
    QVERIFY(folders && folders->topLevelItemCount() > 0 && folders->topLevelItem(0)->childCount() > 0);
    folders->setCurrentItem(folders->topLevelItem(0)->child(0));
    QStringList offences;
    const auto look = [&](const QString& state) {
        if (!fixture::WindowFit::WaitLaidOut(&w))
            offences << state + QStringLiteral(": never settles");
        for (const QString& offence : fixture::WindowFit::Check(&w))
            offences << state + QStringLiteral(": ") + offence;
    };
    look(QStringLiteral("as shown"));
    // Then each dock as small as the user can drag it, and the sliders moved there.
    QList<QSlider*> sliders;
    for (QDockWidget* dock : w.findChildren<QDockWidget*>()) {
        const Qt::DockWidgetArea area = w.dockWidgetArea(dock);
        if (!dock->isVisible() || dock->isFloating() || area == Qt::NoDockWidgetArea)
            continue;
        w.resizeDocks({dock}, {1}, area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? Qt::Vertical
                                                                                                      : Qt::Horizontal);
        sliders << dock->findChildren<QSlider*>();
    }
    look(QStringLiteral("the docks at their smallest"));
    QVERIFY(sliders.size() >= 2);
    for (QSlider* slider : std::as_const(sliders)) {
        const int was = slider->value();
        for (int value = slider->minimum(); value <= slider->maximum(); ++value) {
            slider->setValue(value);
            look(QStringLiteral("%1 at %2").arg(slider->objectName()).arg(value));
        }
        slider->setValue(was);
    }
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 texts or controls do not fit").arg(offences.size())));
}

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
    const ValDir* project = w.FillProjectTree();
    QVERIFY(project);
    SendOrderDialog dialog(&w, m_demo.Scene(), project, nullptr);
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
        progress.SetStatus(message);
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

void TestWindowFit::networkWindowsFit()
{
    // Every window and message box of the network tasks with a text from outside that is one run
    // of 200 characters with nowhere to break it (a folder, a certificate file, a host, an
    // update's file name, a tip), as each task shows it against a real server on 127.0.0.1: none
    // larger than the screen, no text cut, and the run shown.
    MainWindow& w = *m_demo.window;
    // Nothing to save first.
    w.GetProject()->MarkSaved();
    QVERIFY(QDir::setCurrent(m_demo.folder.Path()));
    tvp::SetInstallationSettingsPath(m_demo.folder.Path(QStringLiteral("install.ini")));
    const auto run = [](const QString& head) {
        QString text = head;
        while (text.size() < 200)
            text += QStringLiteral("abcdefghij");
        return text.left(200);
    };
    const QString folder = run(QStringLiteral("zakazy_salona_"));
    const QString badHost = run(QStringLiteral("zakazy-fabrika-mebeli-")) + QStringLiteral("tovel-example-ru-2121");
    const QString certificate = QStringLiteral("/tmp/") + run(QStringLiteral("sertifikat_")) + QStringLiteral(".pem");
    // An update for this version whose name runs on in the number of its build.
    QString installer = QStringLiteral("TovelUpdate_c_3.0.0.%1_to_3.0.0.99.").arg(g_contentVersion.toInt());
    installer += QString(200 - installer.size() - 4, QLatin1Char('0')) + QStringLiteral(".run");
    const QString tip = run(QStringLiteral("sovet_"));

    const QString root = m_demo.folder.Path(QStringLiteral("ftp-fit"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/updates")));
    {
        QFile file(root + QStringLiteral("/updates/") + installer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        QFile tips(root + QStringLiteral("/tips_c.txt"));
        QVERIFY(tips.open(QIODevice::WriteOnly));
        tips.write("@@1 " + tip.toLatin1() + "\r\n\r\n");
    }
    FtpPeer plain;
    QVERIFY(plain.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("tovel")},
                        QStringLiteral("secret")));
    FtpPeer tls;
    QVERIFY(tls.Start({QStringLiteral("--root"), root, QStringLiteral("--user"), QStringLiteral("tovel"),
                       QStringLiteral("--tls-dir"), m_demo.folder.Path(QString())},
                      QStringLiteral("secret")));
    {
        QSettings installation(tvp::InstallationSettingsPath(), QSettings::IniFormat);
        for (const char* key : {tvp::keys::OrdersPassword, tvp::keys::UpdatesPassword, tvp::keys::TipsPassword})
            installation.setValue(QLatin1String(key), QStringLiteral("secret"));
    }
    const auto account = [](const char* hostKey, const QString& host, const char* userKey, const char* dirKey,
                            const QString& dir, const char* tlsKey, bool tlsRequired) {
        QSettings().setValue(QLatin1String(hostKey), host);
        QSettings().setValue(QLatin1String(userKey), QStringLiteral("tovel"));
        if (dirKey)
            QSettings().setValue(QLatin1String(dirKey), dir);
        QSettings().setValue(QLatin1String(tlsKey), tlsRequired);
    };
    const auto orders = [&](const QString& host, const QString& dir, bool tlsRequired, const QString& caFile) {
        account(tvp::keys::OrdersHost, host, tvp::keys::OrdersUserName, tvp::keys::OrdersStartDir, dir,
                tvp::keys::OrdersTlsRequired, tlsRequired);
        QSettings().setValue(QLatin1String(tvp::keys::OrdersCertificateFile), caFile);
    };
    const auto updates = [&](const QString& host) {
        account(tvp::keys::UpdatesHost, host, tvp::keys::UpdatesUserName, tvp::keys::UpdatesStartDir,
                QStringLiteral("updates"), tvp::keys::UpdatesTlsRequired, false);
    };
    // The order dialog: filled and sent with its button, checked once the upload is over, closed.
    const auto sendOrder = [&](StateCatcher& c, const QString& told) {
        c.On("SendOrderDialog", [&c, told](QWidget* window) {
            auto* dialog = static_cast<SendOrderDialog*>(window);
            order_fixture::FillRequired(*dialog->GetForm());
            QTest::mouseClick(tvp::Child<QPushButton>(dialog, "sendOrderButton"), Qt::LeftButton);
            (void)QTest::qWaitFor([dialog]() { return !dialog->GetUploader() || !dialog->GetUploader()->IsRunning(); },
                                  30000);
            // Its end, as both windows show it, checked.
            SendOrderProgressDialog* progress = dialog->GetProgressDialog();
            // The end is told after the transfer stops: on a busy machine an earlier state is
            // still the one shown then.
            (void)QTest::qWaitFor(
                [&]() { return c.Showed(told) && c.Checked(dialog) && (!progress || c.Checked(progress)); }, 30000);
            if (progress)
                progress->findChild<QPushButton*>()->click();
            dialog->reject();
        });
        w.sendOrder();
    };
    // The server account editor of the options, given a value, its OK pressed, then closed.
    const auto editAccount = [&](StateCatcher& c, const char* field, const QString& value) {
        c.On("OptionsDialog", [](QWidget* options) {
            Click(options, "ordersServerButton");
            fixture::WindowWalker::Close(options);
        });
        c.On("QDialog", [field, value](QWidget* editor) {
            tvp::Child<QLineEdit>(editor, field)->setText(value);
            tvp::Child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok)->click();
            fixture::WindowWalker::Close(editor);
        });
        w.callOptionsDialog();
    };

    struct Case
    {
        const char* name;
        QString shown;
        QStringList classes;
        std::function<void(StateCatcher&)> run;
    };
    const QList<Case> cases{
        {"order: folder", folder, {"SendOrderDialog", "SendOrderProgressDialog"},
         [&](StateCatcher& c) {
             orders(plain.Host(), folder, false, QString());
             sendOrder(c, folder.left(20));
         }},
        {"order: certificate file", certificate, {"SendOrderDialog", "SendOrderProgressDialog"},
         [&](StateCatcher& c) {
             orders(tls.Host(), QString(), true, certificate);
             sendOrder(c, certificate.left(20));
         }},
        {"order: host", badHost, {"SendOrderDialog"},
         [&](StateCatcher& c) {
             orders(badHost, QString(), false, QString());
             sendOrder(c, badHost.left(20));
         }},
        {"update check from the menu: host", badHost, {"InitializationProgressDialog", "QMessageBox"},
         [&](StateCatcher&) {
             updates(badHost);
             w.callCheckUpdates();
         }},
        {"update check from the menu: unsigned update", installer, {"InitializationProgressDialog", "QMessageBox"},
         [&](StateCatcher&) {
             updates(plain.Host());
             w.callCheckUpdates();
         }},
        // Not offered: told in the status bar, whose notice shows the whole text when clicked.
        {"update check at start: unsigned update", installer, {"QMessageBox"},
         [&](StateCatcher&) {
             updates(plain.Host());
             QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
             const QPointer<UpdateCheck> check = tvp::StartBackgroundUpdateCheck(&w);
             QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false);
             QTRY_VERIFY_WITH_TIMEOUT(!check, 30000);
             tvp::StatusLine* notice = tvp::FindStatusNotice(w.statusBar());
             QVERIFY(notice);
             QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(10, notice->height() / 2));
             tvp::Child<QToolButton>(w.statusBar(), "closeStatusNotice")->click();
         }},
        {"options: the server's address", badHost, {"OptionsDialog", "QDialog", "QMessageBox"},
         [&](StateCatcher& c) {
             orders(plain.Host(), QString(), false, QString());
             editAccount(c, "addressEdit", badHost);
         }},
        {"options: the certificate file", certificate, {"OptionsDialog", "QDialog", "QMessageBox"},
         [&](StateCatcher& c) {
             orders(plain.Host(), QString(), false, QString());
             editAccount(c, "certificateEdit", certificate);
         }},
        {"tips download", tip, {"TipsDialog"},
         [&](StateCatcher& c) {
             account(tvp::keys::TipsHost, plain.Host(), tvp::keys::TipsUserName, nullptr, QString(),
                     tvp::keys::TipsTlsRequired, false);
             tvp::StartTipsDownload(&w);
             QTRY_VERIFY_WITH_TIMEOUT(!w.findChild<TipsDownloader*>(), 30000);
             c.On("TipsDialog", [](QWidget* tips) { fixture::WindowWalker::Close(tips); });
             w.callTipsDialog(true);
         }},
    };
    QStringList offences;
    for (const Case& test : cases) {
        // An order goes into the project: nothing to save before the next task.
        w.GetProject()->MarkSaved();
        StateCatcher catcher;
        test.run(catcher);
        const QString name = QLatin1String(test.name);
        for (const QString& offence : std::as_const(catcher.offences))
            offences << name + QStringLiteral(": ") + offence;
        for (const QString& expected : test.classes)
            if (!catcher.classes.contains(expected))
                offences << name + QStringLiteral(": no %1 came").arg(expected);
        // The run's beginning is shown, however it is broken.
        if (!catcher.Showed(test.shown.left(20))) {
            QString texts = catcher.texts.join(QLatin1Char('\n'));
            texts.remove(QChar(0x200B));
            // The last states are the task's end.
            offences << name + QStringLiteral(": the text is not shown; shown last: ") + texts.right(1200);
        }
        QVERIFY(ActivateAndWait(&w));
    }
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 texts or windows do not fit").arg(offences.size())));
}

void TestWindowFit::printDialogWithALongFileFits()
{
    // The file proposed lies in the home folder, whose path is the user's: the dialog widens for
    // it once shown, over its parent's middle, and stays on the screen.
    MainWindow& w = *m_demo.window;
    for (const int length : {60, 100}) {
        QString file = QStringLiteral("/home/");
        while (file.size() < length)
            file += QStringLiteral("salon_mebeli/");
        file += QStringLiteral("Отчет.pdf");
        tvp::PrintSystemState system;
        system.kind = tvp::PrintSystemState::Kind::Answered;
        tvp::PrintDialog dialog(&w, system, tvp::WindowPrinter(), [](const QPageLayout&) { return 3; }, file);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(fixture::WindowFit::WaitLaidOut(&dialog));
        const QStringList offences = fixture::WindowFit::Check(&dialog);
        for (const QString& offence : offences)
            qWarning().noquote() << length << offence;
        QVERIFY2(offences.isEmpty(), qPrintable(QString::number(length)));
    }
}

void TestWindowFit::everyMenuWindowFits_data()
{
    QTest::addColumn<QString>("command");
    for (const auto& [name, action] : fixture::MenuCommands(*m_demo.window))
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowFit::everyMenuWindowFits()
{
    // The command, and the buttons of the program's own windows it opens, as a user presses them:
    // each window fits the screen, placed by the program, a modal one kept above its parent, and
    // a window kept on top within the main window, clear of its title bar and buttons.
    QFETCH(QString, command);
    MainWindow& w = *m_demo.window;
    m_links.TakeLinksAndRefuseServers();
    QAction* action = fixture::MenuCommandOf(w, command);
    QVERIFY(action);
    if (!action->isEnabled())
        QSKIP("the command is not offered now");
    QStringList offences;
    const auto look = [&](QWidget* window) {
        const QString name = fixture::WindowName(window);
        if (!fixture::WindowFit::WaitLaidOut(window))
            offences << name + QStringLiteral(": never settles");
        if (!window->isVisible())
            return QString();
        offences << fixture::WindowFit::Check(window);
        const bool onTop = window->windowType() == Qt::Tool || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (onTop && !w.geometry().contains(window->frameGeometry()))
            offences << name + QStringLiteral(": kept on top, but not within the main window: it covers its title bar");
        return QString();
    };
    fixture::WindowWalker walker(look, 2, true);
    w.GetProject()->MarkSaved();
    action->trigger();
    walker.Finish();
    m_leftOpen << walker.leftOpen;
    qInfo().noquote() << "windows checked:\n  " + walker.windows.join(QStringLiteral("\n  "));
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    // The next command finds the window and the example project as before.
    QVERIFY(m_demo.ReturnToProject());
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 texts or windows do not fit").arg(offences.size())));
}

void TestWindowFit::fileDialogsFitWhatQtKept_data()
{
    QTest::addColumn<int>("language");
    // The layout Qt keeps from the dialog's last use, in its own settings.
    QTest::addColumn<QString>("kept");
    for (const tvp::Language language : { tvp::Language::Russian, tvp::Language::English }) {
        const char* prefix = language == tvp::Language::Russian ? "ru: " : "en: ";
        for (const char* kept : { "nothing", "narrowed", "names wide" })
            QTest::newRow((QByteArray(prefix) + kept).constData()) << int(language) << QString::fromLatin1(kept);
    }
}

void TestWindowFit::fileDialogsFitWhatQtKept()
{
    // Every way the program opens a file dialog, over a folder of the files a salesperson keeps:
    // as a new user first sees it, and after a layout of narrow places and columns (another
    // language's, another program's on Qt) or of names so wide that the dates would go out of
    // sight. Each shows its places, columns and filter whole, and the dates without scrolling.
    QFETCH(int, language);
    QFETCH(QString, kept);
    fixture::UseProgramLanguage(tvp::Language(language));
    const auto restore = qScopeGuard([this] { fixture::UseProgramLanguage(m_language); });
    MainWindow& w = *m_demo.window;

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Мои проекты")));
    const QList<std::pair<const char*, int>> files{
        { "server.pem", 1200 }, { "Кухня Ивановых.tvp", 2500000 }, { "photo.jpg", 40000 }, { "prices.csv", 0 } };
    for (const auto& [name, size] : files) {
        QFile file(QDir(folder.path()).filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(20, 58)), QFileDevice::FileModificationTime));
    }

    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    qt.remove(QStringLiteral("FileDialog"));
    if (kept != QLatin1String("nothing")) {
        QByteArray header;
        {
            QFileDialog plain;
            plain.setOption(QFileDialog::DontUseNativeDialog);
            QHeaderView* columns = plain.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
            for (int column = 0; column < columns->count(); ++column)
                columns->resizeSection(column, kept == QLatin1String("narrowed") ? 20 : column == 0 ? 3000 : 60);
            header = columns->saveState();
        }
        // Written after the dialog above has stored its own.
        qt.remove(QStringLiteral("FileDialog"));
        qt.setValue(QStringLiteral("FileDialog/sidebarWidth"), kept == QLatin1String("narrowed") ? 30 : 400);
        qt.setValue(QStringLiteral("FileDialog/treeViewHeader"), header);
        qt.setValue(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail"));
    }
    qt.sync();

    const QString pem = QDir(folder.path()).filePath(QStringLiteral("server.pem"));
    const QList<std::pair<const char*, std::function<void()>>> dialogs{
        { "open", [&] { tvp::AskOpenFileName(&w, QStringLiteral("Сертификат сервера"), pem,
                                             QStringLiteral("Сертификаты (*.pem *.crt *.cer);;Все файлы (*)")); } },
        { "save", [&] { tvp::AskSaveFileName(&w, QStringLiteral("Сохранить в PDF"), folder.path(),
                                             QStringLiteral("PDF (*.pdf);;Все файлы (*)")); } },
        { "folder", [&] { tvp::AskExistingFolder(&w, QStringLiteral("Выберите папку"), folder.path()); } },
        { "project", [&] { OpenProjectDialog(&w, QString(), QString()); } },
    };
    QStringList offences;
    for (const auto& [name, open] : dialogs) {
        const QString what = QLatin1String(name);
        ModalAnswers answers;
        answers.ThenOn<QFileDialog>([&offences, &what](QFileDialog* dialog) {
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* filter = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            const auto seen = [&] {
                QStringList found = fixture::WindowFit::Check(dialog);
                if (list->model()->rowCount(list->rootIndex()) == 0)
                    found << QStringLiteral("no files listed");
                if (list->horizontalScrollBar()->isVisible())
                    found << QStringLiteral("the columns run past the list: %1 px in %2")
                                 .arg(list->header()->length()).arg(list->viewport()->width());
                if (filter->isVisible() && filter->width() < filter->sizeHint().width())
                    found << QStringLiteral("filter \"%1\" needs %2 px, has %3")
                                 .arg(filter->currentText()).arg(filter->sizeHint().width()).arg(filter->width());
                return found;
            };
            // The files and their types come in from Qt's own thread after the dialog shows.
            QStringList found;
            (void)QTest::qWaitFor([&] {
                found = seen();
                return found.isEmpty() && fixture::WindowFit::WaitLaidOut(dialog, 50);
            });
            for (const QString& offence : std::as_const(found))
                offences << what + QStringLiteral(": ") + offence;
            dialog->reject();
        });
        open();
        QTRY_VERIFY(answers.Done());
        QVERIFY(!answers.TimedOut());
    }
    qt.remove(QStringLiteral("FileDialog"));
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(offences.size())));
}

void TestWindowFit::fileDialogQuestionKeepsItsTitle()
{
    // File → Save as over a file that is there: Qt's own question whether to replace it takes the
    // dialog's title ("Сохранить проект как"), which the window manager would cut in a box sized
    // for Qt's guess of the title's room. The box shows it whole; answered No, nothing is written.
    MainWindow& w = *m_demo.window;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = QDir(folder.path()).filePath(QStringLiteral("a.tvp"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    QString title;
    QStringList offences;
    ModalAnswers answers;
    answers.ThenOn<QFileDialog>([&existing](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(existing);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    answers.ThenOn<QMessageBox>([&title, &offences](QMessageBox* box) {
        title = box->windowTitle();
        QVERIFY(fixture::WindowFit::WaitLaidOut(box));
        offences = fixture::WindowFit::Check(box);
        box->button(QMessageBox::No)->click();
    });
    answers.ThenOn<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    fixture::ActionOf(w, "saveAsAction")->trigger();
    QTRY_VERIFY(answers.Done());
    QVERIFY(!answers.TimedOut());
    QCOMPARE(title, MainWindow::tr("Save project as"));
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    QVERIFY2(offences.isEmpty(), qPrintable(offences.join(QLatin1Char('\n'))));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

void TestWindowFit::statusNoticeBesideAMessage()
{
    // The notice of an update check at start that finds no server set, in the bar of the main
    // window on the small screen, beside no message, a short one and one that leaves it a short
    // room (a hint or the overlap's words): its whole text read in the bar, on two lines where it
    // must, within the bar and the window, the bar as high as ever.
    MainWindow& w = *m_demo.window;
    QSettings().setValue(QLatin1String(tvp::keys::UpdatesHost), QString());
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), true);
    QVERIFY(!tvp::StartBackgroundUpdateCheck(&w));
    QSettings().setValue(QLatin1String(tvp::keys::AutoCheckUpdates), false);
    tvp::StatusLine* notice = tvp::FindStatusNotice(w.statusBar());
    QVERIFY(notice);
    const QString full = notice->FullText();
    QVERIFY(!full.isEmpty());
    // A message of the bar that leaves the notice less room than its text takes on one line.
    const QString longMessage
        = QStringLiteral("Элемент «Полка съёмная» установлен в модуль «Шкаф платяной двухдверный» на высоте 86 см");
    QVERIFY(fixture::WindowFit::WaitLaidOut(&w));
    const int barHeight = w.statusBar()->height();
    const QString shortMessage = QStringLiteral("Готово");
    for (const QString& message : { QString(), shortMessage, longMessage }) {
        w.statusBar()->showMessage(message);
        QVERIFY(fixture::WindowFit::WaitLaidOut(&w));
        QString shown = notice->text();
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QVERIFY2(shown == full, qPrintable(QStringLiteral("\"%1\" shows \"%2\"").arg(message, notice->text())));
        // The message whole beside it.
        QVERIFY(w.statusBar()->fontMetrics().horizontalAdvance(message) < notice->parentWidget()->x() - 12);
        const QRect inBar(notice->mapTo(w.statusBar(), QPoint(0, 0)), notice->size());
        QVERIFY(w.statusBar()->rect().contains(inBar));
        // The bar has the room for a second line, and keeps its height.
        QVERIFY(notice->height() >= notice->sizeHint().height());
        QCOMPARE(w.statusBar()->height(), barHeight);
        QVERIFY(w.frameGeometry().bottom() <= w.screen()->availableGeometry().bottom());
    }
    // The long message does leave the notice less than its one line: it went on to a second.
    QVERIFY(w.statusBar()->fontMetrics().horizontalAdvance(full) > notice->contentsRect().width());
    w.statusBar()->clearMessage();
    tvp::CloseStatusNotice(w.statusBar());
}

void TestWindowFit::noWindowOutlivesTheMainWindow()
{
    // File → Exit with the windows the menus left open beside the work (the help, the log, the
    // assembling shots): they go with the main window, and with the last window the program ends.
    MainWindow& w = *m_demo.window;
    // The walk ended the assembling shots with its own button: begun again, and left.
    fixture::ActionOf(w, "assemblingListAction")->trigger();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("MakeAssemblingShotsWidget"))
            m_leftOpen << top;
    m_leftOpen.removeAll(QPointer<QWidget>());
    QStringList open;
    for (const QPointer<QWidget>& window : std::as_const(m_leftOpen))
        if (window->isVisible())
            open << fixture::WindowName(window);
    qInfo().noquote() << "left open:\n  " + open.join(QStringLiteral("\n  "));
    for (const char* shown : { "HelpWidget", "LogWidget", "MakeAssemblingShotsWidget" })
        QVERIFY2(open.join(QLatin1Char('\n')).contains(QLatin1String(shown)), shown);
    w.GetProject()->MarkSaved();
    auto* exit = w.findChild<QAction*>(QStringLiteral("exitAction"));
    QVERIFY(exit);
    exit->trigger();
    QTRY_VERIFY(!w.isVisible());
    // Qt ends the event loop once no window is shown: any still shown would keep the program
    // running without its main window.
    QStringList outliving;
    for (const QWindow* top : QGuiApplication::topLevelWindows())
        if (top->isVisible())
            outliving << top->title() + QStringLiteral(" (") + QString::fromLatin1(top->metaObject()->className())
                    + QLatin1Char(')');
    QVERIFY2(outliving.isEmpty(), qPrintable(outliving.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
