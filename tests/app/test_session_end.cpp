#include "dealer_data.h"
#include "dealer_info_dialog.h"
#include "ddval_file.h"
#include "demo_main_window.h"
#include "log_capture.h"
#include "modal_answers.h"
#include "project_file.h"
#include "project_options_dialog.h"
#include "recovery_copy.h"
#include "send_order_dialog.h"
#include "settings_keys.h"
#include "specification_window.h"
#include "valdir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>

// The end of the real main window by the desktop's session and by the end signals, over the demo
// catalogue: the session's question answered each way at a checkpoint or a logout that is
// cancelled (Qt tells the program neither apart: both are a save request after which the session
// goes on), then File Exit and SIGTERM; and the session's own end, which Qt gives as the
// application's Quit. Each case ends its window, so each has a window of its own.
class TestSessionEnd : public QObject
{
    Q_OBJECT

public:
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelSessionEndTest")); }

private slots:
    void init();
    void cleanup();

    void sessionGoesOn_data();
    void sessionGoesOn();
    void sessionEnds_data();
    void sessionEnds();
    void everyEndSignal_data();
    void everyEndSignal();
    void changeAfterAnswer_data();
    void changeAfterAnswer();
    void typedInOpenForm_data();
    void typedInOpenForm();
    void typedInDealerWindow_data();
    void typedInDealerWindow();

private:
    MainWindow& Window() const { return *m_demo.window; }
    // A chair placed: a step that marks the project changed.
    void Change();
    // The session's save request as the window's handler of commitDataRequest makes it, the session
    // letting the program ask or not; whether the session may go on. m_interactions counts the asks.
    bool Request(bool mayAsk);
    // The next save question answered with button; Да is followed by the save dialog.
    void AnswerQuestion(int button);
    // The placed furniture of a project tree.
    static int Placed(const ValDir* root);
    // What the kinds of change touch in a project tree: the furniture, the order number, the
    // customer, the discount, an option, the dealer's data.
    static QString Kept(const ValDir* root);
    // The project changed in the way named, through the window a user makes it in.
    void ChangeBy(const QString& change);
    // A project file like the example, with dealer data unlike the program's.
    QString OtherDealerProject() const;
    // This run's copies.
    static QList<tvp::recovery::Copy> Copies() { return tvp::recovery::Find(); }

    fixture::DemoMainWindow m_demo;
    std::unique_ptr<ModalAnswers> m_answers;
    int m_interactions = 0;
    int m_changes = 0;
    QString m_saved;
};

void TestSessionEnd::init()
{
    QDir(tvp::recovery::Folder()).removeRecursively();
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    QVERIFY(m_demo.PrepareProjectCommands());
    Window().fileNew();
    Window().TakeEndRequests();
    QVERIFY(m_demo.Activate());
    m_answers = std::make_unique<ModalAnswers>();
    m_interactions = 0;
    m_changes = 0;
    m_saved = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("session.tvp"));
    QFile::remove(m_saved);
}

void TestSessionEnd::cleanup()
{
    const bool timedOut = m_answers->TimedOut();
    const bool done = m_answers->Done();
    m_answers.reset();
    if (!Window().IsEnding())
        Window().GetProject()->MarkSaved();
    m_demo.Close();
    QDir(tvp::recovery::Folder()).removeRecursively();
    // The end told every event loop to stop, those still to come too; a run of the application's
    // own loop clears that for the next case's boxes.
    QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    QVERIFY2(!timedOut, "a modal window was left waiting");
    QVERIFY2(done, "a box or dialog that was expected did not come");
}

void TestSessionEnd::Change()
{
    Mat34 world = Mat34::RotationZ(0.0f);
    world.SetTranslation(Vec3(0.5f + 0.6f * float(m_changes++), 1.0f, 0.0f));
    QVERIFY(m_demo.Drop(QStringLiteral("Chairs/Chair.module"), world));
    QVERIFY(Window().GetProject()->IsModified());
}

bool TestSessionEnd::Request(bool mayAsk)
{
    return Window().AnswerSessionEnd([this, mayAsk]() {
        ++m_interactions;
        return mayAsk;
    });
}

void TestSessionEnd::AnswerQuestion(int button)
{
    m_answers->ThenOn<QMessageBox>([button](QMessageBox* box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Save file"));
        QAbstractButton* chosen = box->button(QMessageBox::StandardButton(button));
        QVERIFY(chosen);
        chosen->setFocus();
        QTest::keyClick(chosen, Qt::Key_Space);
    });
    // A new project has no file yet: Да asks for its name.
    if (button == QMessageBox::Yes)
        m_answers->FileName(m_saved);
}

int TestSessionEnd::Placed(const ValDir* root)
{
    const ValDir* instances = root ? root->FindDir(QStringLiteral("Instances")) : nullptr;
    int count = 0;
    for (const ValDir* entry = instances ? instances->GetFirstChildDir() : nullptr; entry;
         entry = entry->GetNextSiblingDir())
        ++count;
    return count;
}

void TestSessionEnd::sessionGoesOn_data()
{
    // answer: the button of the session's question; 0 where the session lets the program ask
    // nothing.
    QTest::addColumn<int>("answer");
    QTest::newRow("Да") << int(QMessageBox::Yes);
    QTest::newRow("Нет") << int(QMessageBox::No);
    QTest::newRow("Отмена") << int(QMessageBox::Cancel);
    QTest::newRow("no question") << 0;
}

void TestSessionEnd::sessionGoesOn()
{
    QFETCH(int, answer);
    MainWindow& w = Window();
    const bool mayAsk = answer != 0;
    Change();
    if (mayAsk)
        AnswerQuestion(answer);
    LogCapture log;
    // Отмена holds a logout; the other answers let the session go on.
    QCOMPARE(Request(mayAsk), answer != QMessageBox::Cancel);
    QCOMPARE(m_interactions, 1);
    QVERIFY(QTest::qWaitFor([this]() { return m_answers->Done(); }));
    // Nothing says the session ended: it may go on, and here it does.
    QVERIFY2(!log.Has(QStringLiteral("завершается")), qPrintable(log.Lines().join(QLatin1Char('\n'))));
    QVERIFY(!w.IsEnding() && w.isVisible());
    // Only Да touches the project; without a question the changes are in a copy.
    QCOMPARE(w.GetProject()->IsModified(), answer != QMessageBox::Yes);
    QCOMPARE(QFile::exists(m_saved), answer == QMessageBox::Yes);
    QCOMPARE(Copies().size(), mayAsk ? 0 : 1);

    if (answer == QMessageBox::Yes) {
        // Saved: File Exit closes at once, and nothing is left to offer back.
        QVERIFY(fixture::ChooseFromMenu(w, "exitAction"));
        QVERIFY(QTest::qWaitFor([&w]() { return w.IsEnding(); }));
        QVERIFY(Copies().isEmpty());
        return;
    }
    // A later request of the session, a logout after the checkpoint, asks again; the copy that
    // holds the changes already is not written twice.
    const QString copy = mayAsk ? QString() : Copies().first().path;
    if (mayAsk)
        AnswerQuestion(QMessageBox::Cancel);
    QCOMPARE(Request(mayAsk), !mayAsk);
    QCOMPARE(m_interactions, 2);
    QCOMPARE(Copies().size(), mayAsk ? 0 : 1);
    QVERIFY(!log.Has(QStringLiteral("завершается")));

    // File Exit asks again, and SIGTERM comes while it does (a logout by a session that does not
    // ask): the changes go into the copy, the question goes, the program ends.
    const int placed = Placed(w.FillProjectTree());
    QString question;
    m_answers->ThenOn<QMessageBox>([&question](QMessageBox* box) {
        question = box->windowTitle();
        std::raise(SIGTERM);
    });
    QVERIFY(fixture::ChooseFromMenu(w, "exitAction"));
    QVERIFY(QTest::qWaitFor([&w]() { return w.IsEnding(); }));
    QCOMPARE(question, QStringLiteral("Save file"));
    QVERIFY(QTest::qWaitFor([]() { return !QApplication::activeModalWidget(); }));
    const QList<tvp::recovery::Copy> copies = Copies();
    QCOMPARE(copies.size(), 1);
    if (!mayAsk)
        QCOMPARE(copies.first().path, copy);
    const std::unique_ptr<ValDir> written(ProjectFile::Load(copies.first().path));
    QCOMPARE(Placed(written.get()), placed);
    const QString lines = log.Lines().join(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("SIGTERM")) && lines.contains(QDir::toNativeSeparators(copies.first().path)),
             qPrintable(lines));
}

void TestSessionEnd::sessionEnds_data()
{
    // request: the session asked for a save first (not so at a shutdown without one); answer:
    // the question's button, 0 where it lets the program ask nothing; changedAfter: a change
    // after the answer; copied: what the end leaves.
    QTest::addColumn<bool>("request");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changedAfter");
    QTest::addColumn<bool>("copied");
    QTest::newRow("Нет") << true << int(QMessageBox::No) << false << false;
    QTest::newRow("Да") << true << int(QMessageBox::Yes) << false << false;
    QTest::newRow("no question") << true << 0 << false << true;
    QTest::newRow("Нет, changed after") << true << int(QMessageBox::No) << true << true;
    QTest::newRow("Да, changed after") << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no save request") << false << 0 << false << true;
}

void TestSessionEnd::sessionEnds()
{
    QFETCH(bool, request);
    QFETCH(int, answer);
    QFETCH(bool, changedAfter);
    QFETCH(bool, copied);
    MainWindow& w = Window();
    Change();
    if (request) {
        if (answer)
            AnswerQuestion(answer);
        QVERIFY(Request(answer != 0));
        QVERIFY(QTest::qWaitFor([this]() { return m_answers->Done(); }));
    }
    if (changedAfter)
        Change();
    const int placed = Placed(w.FillProjectTree());
    LogCapture log;
    // As Qt gives the session manager's "die".
    QEvent quit(QEvent::Quit);
    QVERIFY(QCoreApplication::sendEvent(qApp, &quit));
    QVERIFY(w.IsEnding());
    QVERIFY2(log.Has(QStringLiteral("Сеанс рабочего стола завершается")), qPrintable(log.Lines().join(QLatin1Char('\n'))));
    // Nothing was asked at the end.
    QVERIFY(m_answers->Done());
    QCOMPARE(QFile::exists(m_saved), answer == QMessageBox::Yes);
    const QList<tvp::recovery::Copy> copies = Copies();
    QCOMPARE(copies.size(), copied ? 1 : 0);
    if (copied) {
        const std::unique_ptr<ValDir> written(ProjectFile::Load(copies.first().path));
        QCOMPARE(Placed(written.get()), placed);
        // The offer's count comes from the note.
        QCOMPARE(copies.first().note.furniture, placed);
    }
}

void TestSessionEnd::everyEndSignal_data()
{
    // Beside SIGTERM (the program's own test, as a real process gets it): every other signal whose
    // default ends the program, of a kind each.
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("name");
    QTest::newRow("SIGHUP") << int(SIGHUP) << QStringLiteral("SIGHUP");
    QTest::newRow("SIGINT") << int(SIGINT) << QStringLiteral("SIGINT");
    QTest::newRow("SIGQUIT") << int(SIGQUIT) << QStringLiteral("SIGQUIT");
    QTest::newRow("SIGUSR1") << int(SIGUSR1) << QStringLiteral("SIGUSR1");
    QTest::newRow("a real-time signal") << int(SIGRTMIN + 3) << QStringLiteral("SIGRTMIN+3");
}

void TestSessionEnd::everyEndSignal()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, name);
    Change();
    const int placed = Placed(Window().FillProjectTree());
    LogCapture log;
    std::raise(signalNumber);
    QVERIFY(QTest::qWaitFor([this]() { return Window().IsEnding(); }));
    const QList<tvp::recovery::Copy> copies = Copies();
    QCOMPARE(copies.size(), 1);
    const std::unique_ptr<ValDir> written(ProjectFile::Load(copies.first().path));
    QCOMPARE(Placed(written.get()), placed);
    QVERIFY2(log.Has(QStringLiteral("Получен сигнал завершения %1").arg(name)),
             qPrintable(log.Lines().join(QLatin1Char('\n'))));
}

QString TestSessionEnd::Kept(const ValDir* root)
{
    if (!root)
        return QString();
    const ValDir* options = root->FindDir(QStringLiteral("Options"));
    const ValDir* dealer = root->FindDir(QLatin1String(DealerData::Dealer));
    QStringList dealerValues;
    for (const QString& name : dealer ? dealer->GetValueNames() : QStringList())
        dealerValues << name + QLatin1Char('=') + dealer->GetValues().value(name).ToString();
    return QStringList{QString::number(Placed(root)), root->GetUnicodeString(QStringLiteral("orderNumber"), QString()),
        root->GetUnicodeString(QStringLiteral("customer"), QString()),
        QString::number(root->GetFloat(QStringLiteral("discount"), 0.0f)),
        options ? options->GetUnicodeString(QStringLiteral("orgName"), QString()) : QString(),
        dealerValues.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

QString TestSessionEnd::OtherDealerProject() const
{
    const QString path = m_demo.folder.Path(QStringLiteral("other_dealer.tvp"));
    const std::unique_ptr<ValDir> root(ProjectFile::Load(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
    if (!root)
        return QString();
    ValDir* dealer = root->FindDir(QLatin1String(DealerData::Dealer));
    if (!dealer)
        dealer = root->NewDir(QLatin1String(DealerData::Dealer));
    dealer->SetUnicodeString(QString(DealerData::dealerName), QStringLiteral("Другой дилер"));
    return ProjectFile::Save(path, root.get()) ? path : QString();
}

void TestSessionEnd::ChangeBy(const QString& change)
{
    MainWindow& w = Window();
    if (change == QLatin1String("place")) {
        Change();
    } else if (change == QLatin1String("undo")) {
        QVERIFY(fixture::ChooseFromMenu(w, "undoAction"));
    } else if (change == QLatin1String("order") || change == QLatin1String("customer")
               || change == QLatin1String("options")) {
        // Typed into the project options, or the organisation taken from a report type, and
        // confirmed with OK.
        const QString field = change == QLatin1String("order") ? QStringLiteral("orderNumber") : QStringLiteral("customer");
        const bool options = change == QLatin1String("options");
        m_answers->ThenOn<ProjectOptionsDialog>([field, options](ProjectOptionsDialog* dialog) {
            if (options) {
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("reportTypeBox"));
                QVERIFY(types && types->count() > 1);
                types->setFocus();
                // The type that names an organisation; the list runs newest first, and the demo's
                // types may share their time.
                QTest::keyClick(types, Qt::Key_Home);
                for (int i = 0; i < types->count() && !types->currentText().contains(QStringLiteral("Коммерческое")); ++i)
                    QTest::keyClick(types, Qt::Key_Down);
                QVERIFY(types->currentText().contains(QStringLiteral("Коммерческое")));
            } else {
                auto* edit = dialog->findChild<QLineEdit*>(field);
                QVERIFY2(edit, qPrintable(field));
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("after the checkpoint"));
            }
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(fixture::ChooseFromMenu(w, "projectOptionsAction"));
        QVERIFY(QTest::qWaitFor([this]() { return m_answers->Done(); }));
    } else if (change == QLatin1String("discount")) {
        Specification* specification = fixture::OpenSpecification(w);
        QVERIFY(specification);
        QDoubleSpinBox* discount = specification->GetDiscountBox();
        discount->setFocus();
        QTest::keyClick(discount, Qt::Key_Up);
        QTest::keyClick(discount, Qt::Key_Up);
        specification->close();
    } else if (change == QLatin1String("dealer copy")) {
        // Another project opened in its place, its dealer data replaced with the program's.
        QSettings().setValue(QLatin1String(tvp::keys::AskAboutDealerData), false);
        const QString other = OtherDealerProject();
        QVERIFY(!other.isEmpty());
        AnswerQuestion(QMessageBox::No);
        m_answers->FileName(other);
        QVERIFY(fixture::ChooseFromMenu(w, "openAction"));
        QVERIFY(QTest::qWaitFor([this]() { return m_answers->Done(); }));
        QCOMPARE(w.GetProject()->FileName(), other);
    } else if (change == QLatin1String("restore")) {
        // As a copy restored over the project marks it: no step leads back to its file.
        w.GetProject()->MarkChanged();
    } else {
        QFAIL(qPrintable(change));
    }
    QVERIFY(w.GetProject()->IsModified());
}

void TestSessionEnd::changeAfterAnswer_data()
{
    // change: how the project changes after the session's question was answered Нет, or after
    // the session took a copy without letting the program ask (copyFirst); term: the end is
    // SIGTERM, else the session's own end, taken in turn so that each change and each answer
    // meets both. Whatever window made the change, the end keeps it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("copyFirst");
    QTest::addColumn<bool>("term");
    bool term = false;
    for (const char* change : {"place", "undo", "order", "customer", "discount", "options", "dealer copy", "restore"}) {
        for (const bool copyFirst : {false, true}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, after %2, %3")
                                         .arg(QLatin1String(change), copyFirst ? QStringLiteral("a copy") : QStringLiteral("Нет"),
                                             term ? QStringLiteral("SIGTERM") : QStringLiteral("session ends"))))
                << QString::fromLatin1(change) << copyFirst << term;
            term = !term;
        }
        term = !term;
    }
}

void TestSessionEnd::changeAfterAnswer()
{
    QFETCH(QString, change);
    QFETCH(bool, copyFirst);
    QFETCH(bool, term);
    MainWindow& w = Window();
    Change();
    Change();
    if (!copyFirst)
        AnswerQuestion(QMessageBox::No);
    QVERIFY(Request(!copyFirst));
    QVERIFY(QTest::qWaitFor([this]() { return m_answers->Done(); }));
    QCOMPARE(Copies().size(), copyFirst ? 1 : 0);
    const QString answered = Kept(w.FillProjectTree());

    ChangeBy(change);
    const QString changed = Kept(w.FillProjectTree());
    // But for the restore, which changes no value, each change shows in what is kept.
    QCOMPARE(changed == answered, change == QLatin1String("restore"));
    LogCapture log;
    if (term) {
        std::raise(SIGTERM);
        QVERIFY(QTest::qWaitFor([&w]() { return w.IsEnding(); }));
    } else {
        QEvent quit(QEvent::Quit);
        QVERIFY(QCoreApplication::sendEvent(qApp, &quit));
        QVERIFY(w.IsEnding());
    }
    // Nothing was asked at the end, and the change is in the one copy.
    QVERIFY(m_answers->Done());
    const QList<tvp::recovery::Copy> copies = Copies();
    QCOMPARE(copies.size(), 1);
    const std::unique_ptr<ValDir> written(ProjectFile::Load(copies.first().path));
    QCOMPARE(Kept(written.get()), changed);
}

void TestSessionEnd::typedInOpenForm_data()
{
    // end: the session lets the program ask (Any, answered Да), asks nothing (None), or SIGTERM.
    // The project is otherwise as saved: only the form holds a change.
    QTest::addColumn<QString>("end");
    QTest::newRow("session, interaction Any") << QStringLiteral("any");
    QTest::newRow("session, interaction None") << QStringLiteral("none");
    QTest::newRow("SIGTERM") << QStringLiteral("term");
}

void TestSessionEnd::typedInOpenForm()
{
    QFETCH(QString, end);
    MainWindow& w = Window();
    QVERIFY(!w.GetProject()->IsModified());
    QString title;
    QString question;
    m_answers->ThenOn<SendOrderDialog>([&](SendOrderDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("customerNameEdit"));
        QVERIFY(name);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("FORM-TYPED"));
        title = dialog->windowTitle();
        // No OK: the session ends over the open form.
        if (end == QLatin1String("term")) {
            std::raise(SIGTERM);
            return;
        }
        if (end == QLatin1String("any")) {
            m_answers->ThenOn<QMessageBox>([&question](QMessageBox* box) {
                question = box->text();
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                QVERIFY(yes);
                yes->setFocus();
                QTest::keyClick(yes, Qt::Key_Space);
            });
            m_answers->FileName(m_saved);
        }
        QVERIFY(Request(end == QLatin1String("any")));
        if (end == QLatin1String("any")) {
            // The session goes on (a checkpoint): the form is closed without OK.
            dialog->reject();
            return;
        }
        // The session ends over the form.
        QEvent quit(QEvent::Quit);
        QVERIFY(QCoreApplication::sendEvent(qApp, &quit));
    });
    LogCapture log;
    QVERIFY(fixture::ChooseFromMenu(w, "sendOrderAction"));
    QVERIFY(QTest::qWaitFor([this]() { return m_answers->Done(); }));
    if (end != QLatin1String("any"))
        QVERIFY(QTest::qWaitFor([&w]() { return w.IsEnding(); }));
    QVERIFY(QTest::qWaitFor([]() { return !QApplication::activeModalWidget(); }));
    if (end == QLatin1String("any")) {
        // Asked, the question naming the form; Да saved what it holds.
        QVERIFY2(!title.isEmpty() && question.contains(title), qPrintable(question));
        const std::unique_ptr<ValDir> saved(ProjectFile::Load(m_saved));
        QVERIFY(saved);
        QCOMPARE(saved->GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("FORM-TYPED"));
        QVERIFY(Copies().isEmpty());
        return;
    }
    // Kept in the copy.
    const QList<tvp::recovery::Copy> copies = Copies();
    QCOMPARE(copies.size(), 1);
    const std::unique_ptr<ValDir> written(ProjectFile::Load(copies.first().path));
    QVERIFY(written);
    QCOMPARE(written->GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("FORM-TYPED"));
}

void TestSessionEnd::typedInDealerWindow_data()
{
    // The dealer's data have a file of their own, not the project's: asked about apart (Да writes
    // the file, Нет leaves it, Отмена also keeps the session going), or written at an end that
    // asks nothing, with the file before kept beside it.
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("written");
    QTest::newRow("session, interaction Any, Да") << QStringLiteral("any") << int(QMessageBox::Yes) << true;
    QTest::newRow("session, interaction Any, Нет") << QStringLiteral("any") << int(QMessageBox::No) << false;
    QTest::newRow("session, interaction Any, Отмена") << QStringLiteral("any") << int(QMessageBox::Cancel) << false;
    QTest::newRow("session, interaction Any, Нет, then its end") << QStringLiteral("any, end") << int(QMessageBox::No)
                                                                << false;
    QTest::newRow("session, interaction None") << QStringLiteral("none") << 0 << true;
    QTest::newRow("SIGTERM") << QStringLiteral("term") << 0 << true;
}

void TestSessionEnd::typedInDealerWindow()
{
    QFETCH(QString, end);
    QFETCH(int, button);
    QFETCH(bool, written);
    MainWindow& w = Window();
    const QString file = QDir::current().filePath(QString(DealerData::FileName));
    const QString backup = file + QStringLiteral(".bak");
    QFile::remove(backup);
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();
    const auto dealerName = [&file]() {
        const std::unique_ptr<ValDir> dealer(DDValFile::Load(file, QString(DealerData::FileSubtype)));
        return dealer ? dealer->GetUnicodeString(QString(DealerData::dealerName), QString()) : QStringLiteral("(unread)");
    };
    const QString was = dealerName();
    QString question;
    m_answers->ThenOn<DealerInfoDialog>([&](DealerInfoDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("dealerNameEdit"));
        QVERIFY(name);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("DEALER-TYPED"));
        if (end == QLatin1String("term")) {
            std::raise(SIGTERM);
            return;
        }
        const bool asks = end.startsWith(QLatin1String("any"));
        if (asks) {
            m_answers->ThenOn<QMessageBox>([&question, button](QMessageBox* box) {
                question = box->text();
                QAbstractButton* chosen = box->button(QMessageBox::StandardButton(button));
                QVERIFY(chosen);
                chosen->setFocus();
                QTest::keyClick(chosen, Qt::Key_Space);
            });
        }
        const bool goesOn = Request(asks);
        QCOMPARE(goesOn, button != int(QMessageBox::Cancel));
        if (end == QLatin1String("any")) {
            // Written, the window has closed as after its OK; else it stays with what it holds.
            QCOMPARE(dialog->isVisible(), button != int(QMessageBox::Yes));
            if (dialog->isVisible()) {
                QCOMPARE(name->text(), QStringLiteral("DEALER-TYPED"));
                dialog->reject();
            }
            return;
        }
        QEvent quit(QEvent::Quit);
        QVERIFY(QCoreApplication::sendEvent(qApp, &quit));
    });
    LogCapture log;
    QVERIFY(fixture::ChooseFromMenu(w, "dealerInfoAction"));
    QVERIFY(QTest::qWaitFor([this]() { return m_answers->Done(); }));
    if (end != QLatin1String("any"))
        QVERIFY(QTest::qWaitFor([&w]() { return w.IsEnding(); }));
    QVERIFY(QTest::qWaitFor([]() { return !QApplication::activeModalWidget(); }));
    if (end.startsWith(QLatin1String("any")))
        QVERIFY2(question.contains(QStringLiteral("Данные дилера")) || question.contains(QStringLiteral("Dealer")),
                 qPrintable(question));
    QCOMPARE(dealerName(), written ? QStringLiteral("DEALER-TYPED") : was);
    // Written without a question, the file before is beside it.
    if (written && !end.startsWith(QLatin1String("any"))) {
        QFile kept(backup);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), original);
    }
    // The demo's file back for the next case.
    QFile::remove(file);
    QFile restored(file);
    QVERIFY(restored.open(QIODevice::WriteOnly));
    restored.write(original);
}

QTEST_MAIN(TestSessionEnd)
#include "test_session_end.moc"
