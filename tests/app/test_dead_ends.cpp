// Windows that used to leave the user stuck, on the real main window over the demo project: the
// room behind a modal dialog, Esc on the windows that have no Cancel, the first tab, the
// catalogue dock hidden and shown, the read-only dealer viewer, Tab out of every multi-line field
// and table,
// the specification after the order form, a project of the start-up choice saved in place, the
// OBJ export, the dealer's phone labels, the project options of a new project and the assembling
// shots mode.

#include "assembling_list_dialog.h"
#include "assembling_shots_widget.h"
#include "dealer_info_dialog.h"
#include "delivery_and_assembling_form.h"
#include "demo_main_window.h"
#include "docks/explore_base_window.h"
#include "help_widget.h"
#include "line_prices_dialog.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "manage_report_types_dialog.h"
#include "modal_answers.h"
#include "module_instance.h"
#include "price_list_dialog.h"
#include "program_document.h"
#include "program_globals.h"
#include "project_file.h"
#include "project_options_dialog.h"
#include "report_dialog.h"
#include "report_type.h"
#include "report_type_dialog.h"
#include "send_order_dialog.h"
#include "settings_keys.h"
#include "specification_document.h"
#include "specification_window.h"
#include "startup_dialog.h"
#include "tips_dialog.h"
#include "tovel_message_dialog.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "window_walker.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

using tvp::Child;

namespace {

// The pixels of the furniture's woods and fronts in a picture of the room: warm colours, red above
// blue by a margin, that the walls, floor and lamp of the demo room do not have.
int FurniturePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) - qBlue(p) > 40 && qRed(p) >= qGreen(p))
                ++count;
        }
    return count;
}

// What the screen shows of the view, above the given height.
// Asks the view for a frame and waits until it has been drawn and shown; false when none came.
bool WaitForFrame(QOpenGLWidget* view)
{
    QSignalSpy swapped(view, &QOpenGLWidget::frameSwapped);
    view->update();
    return QTest::qWaitFor([&swapped] { return !swapped.isEmpty(); });
}

void DropPreviews(ValDir* dir)
{
    dir->RemoveValue(QStringLiteral("preview"));
    for (ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        DropPreviews(child);
}

// The project as Save would write it, written to path the way Save writes, without the picture of
// the view (a window over the view changes it); empty when it fails.
QByteArray SavedBytes(Project& project, const QString& path)
{
    QFile::remove(path);
    const ValDir* tree = project.FillTree();
    if (!tree)
        return QByteArray();
    const std::unique_ptr<ValDir> copy(tree->Clone());
    DropPreviews(copy.get());
    if (!ProjectFile::Save(path, copy.get()))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage ShownView(GLView* view, int height)
{
    const QPoint at = view->mapToGlobal(QPoint(0, 0));
    return view->screen()->grabWindow(0, at.x(), at.y(), view->width(), height).toImage();
}

} // namespace

class TestDeadEnds : public QObject
{
    Q_OBJECT

public:
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelDeadEndsTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void furnitureBehindModalDialog();
    void escapeCloses_data();
    void escapeCloses();
    void firstTab();
    void catalogueDockKeepsItsTree();
    void savedDealerViewerIsReadOnly();
    void tabLeavesMultiLineFields_data();
    void tabLeavesMultiLineFields();
    void specificationShowsOrderAtOnce();
    void windowsAskTheMainWindow_data();
    void windowsAskTheMainWindow();
    void startUpProjectSavesInPlace();
    void newProjectShowsItsOptions();
    void objExportAsksAndWritesTextures();
    void dealerPhoneLabels();
    void assemblingShotsMode();
    void okWithoutChangeChangesNothing_data();
    void okWithoutChangeChangesNothing();

private:
    fixture::DemoMainWindow m_demo;
};

void TestDeadEnds::initTestCase()
{
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    m_demo.window->SetProgramDir(m_demo.folder.Path());
    QVERIFY(m_demo.window->OpenProjectFile(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
}

void TestDeadEnds::cleanupTestCase()
{
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
}

void TestDeadEnds::init()
{
    QVERIFY(m_demo.Activate());
}

void TestDeadEnds::furnitureBehindModalDialog()
{
    MainWindow& w = *m_demo.window;
    GLView* view = w.GetGLView();
    // The dialog sits below the strip of the view that is compared.
    const int strip = view->height() / 2;
    QVERIFY(WaitForFrame(view));
    const QImage whole = ShownView(view, view->height());
    const int alone = FurniturePixels(ShownView(view, strip));
    QVERIFY2(alone > 500, qPrintable(QString::number(alone)));

    int changed = -1;
    int behind = -1;
    ModalAnswers answers;
    answers.ThenOn<QDialog>([&](QDialog* dialog) {
        // Where it opens, centred over the window, the dialog hides the middle of the room, where
        // the furniture stands; around it the view shows what it showed before, drawn anew.
        WaitForFrame(view);
        const QRect frame = dialog->frameGeometry();
        const QRect covered(view->mapFromGlobal(frame.topLeft()), frame.size());
        const QImage around = ShownView(view, view->height());
        changed = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (!covered.contains(x, y) && around.pixel(x, y) != whole.pixel(x, y))
                    ++changed;
        dialog->move(view->mapToGlobal(QPoint(10, strip + 20)));
        // The view repaints as it would when anything in the room changes; the moved dialog
        // uncovers the strip once the window system has drawn it in its new place. The checks
        // after the dialog tell when it never does.
        WaitForFrame(view);
        (void)QTest::qWaitFor([&] {
            behind = FurniturePixels(ShownView(view, strip));
            return behind * 10 >= alone * 9;
        });
        dialog->reject();
    });
    // A modal dialog of the program, as its menu opens it.
    w.callProjectOptions();
    QVERIFY(answers.Done());
    QCOMPARE(changed, 0);
    QVERIFY2(behind * 10 >= alone * 9, qPrintable(QStringLiteral("%1 of %2").arg(behind).arg(alone)));
}

void TestDeadEnds::escapeCloses_data()
{
    QTest::addColumn<std::function<QWidget*()>>("open");
    MainWindow* w = m_demo.window.get();
    QTest::newRow("help") << std::function<QWidget*()>([] { return static_cast<QWidget*>(tvp::OpenHelp()); });
    QTest::newRow("assembling shots") << std::function<QWidget*()>([w] {
        return static_cast<QWidget*>(MakeAssemblingShotsWidget::Run(w->GetProject()->Scene(), w->GetGLView(), nullptr));
    });
    QTest::newRow("about") << std::function<QWidget*()>([w] {
        // Modal: found while it runs, Esc sent from the answer.
        QPointer<QWidget> found;
        ModalAnswers answers;
        answers.ThenOn<QMessageBox>([&found](QMessageBox* box) {
            found = box;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        w->callAboutDialog();
        return found && found->isVisible() ? found.data() : nullptr;
    });
}

void TestDeadEnds::escapeCloses()
{
    QFETCH(std::function<QWidget*()>, open);
    QPointer<QWidget> window = open();
    if (window) {
        // The help window is not modal: the main window goes on working beside it.
        QVERIFY(!window->isModal());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window || !window->isVisible());
    }
}

void TestDeadEnds::firstTab()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    DealerInfoDialog dealerDialog(m_demo.window.get(), &dealer, false);
    QCOMPARE(Child<QTabWidget>(&dealerDialog, "tabWidget")->currentIndex(), 0);
    ValDir options(nullptr, QStringLiteral("Options"));
    ProjectOptionsDialog optionsDialog(m_demo.window.get(), &options);
    QCOMPARE(Child<QTabWidget>(&optionsDialog, "tabWidget")->currentIndex(), 0);
}

void TestDeadEnds::catalogueDockKeepsItsTree()
{
    ExploreBaseWindow* dock = fixture::BrowserOf(*m_demo.window);
    QTreeWidget* tree = fixture::FolderTreeOf(dock);
    QVERIFY(tree->topLevelItemCount() > 0);
    QTRY_VERIFY(tree->isVisible() && tree->height() > 20);
    dock->toggleViewAction()->trigger();
    QTRY_VERIFY(!dock->isVisible());
    dock->toggleViewAction()->trigger();
    QTRY_VERIFY(dock->isVisible());
    QTRY_VERIFY2(tree->isVisible() && tree->height() > 20 && tree->width() > 20,
                 qPrintable(QStringLiteral("%1 x %2").arg(tree->width()).arg(tree->height())));
    QVERIFY(tree->topLevelItemCount() > 0);
}

void TestDeadEnds::savedDealerViewerIsReadOnly()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    DealerInfoDialog viewer(m_demo.window.get(), &dealer, true);
    QCOMPARE(Child<QDialogButtonBox>(&viewer, "buttonBox")->standardButtons(),
        QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
    for (QLabel* label : viewer.findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QStringLiteral("Вы можете")), qPrintable(label->text()));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    Child<QDialogButtonBox>(&viewer, "buttonBox")->button(QDialogButtonBox::Close)->click();
    QVERIFY(!viewer.isVisible());
    QCOMPARE(viewer.result(), int(QDialog::Rejected));
}

void TestDeadEnds::tabLeavesMultiLineFields_data()
{
    QTest::addColumn<std::function<QWidget*()>>("make");
    MainWindow* w = m_demo.window.get();
    const auto row = [](const char* name, std::function<QWidget*()> make) { QTest::newRow(name) << make; };
    row("project options", [w] { return new ProjectOptionsDialog(w, w->GetProject()->Options()); });
    row("dealer data", [w] {
        static ValDir dealer(nullptr, QStringLiteral("Dealer"));
        return new DealerInfoDialog(w, &dealer, false);
    });
    row("order form", [w] {
        return new SendOrderDialog(w, w->GetProject()->Scene(), w->FillProjectTree(),
            std::make_shared<QImage>(40, 30, QImage::Format_RGB32));
    });
    row("line prices", [w] {
        static ValDir dealer(nullptr, QStringLiteral("Dealer"));
        return new LinePricesDialog(w, &dealer);
    });
    row("report type", [w] {
        static const std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
        return new ReportTypeDialog(w, type.get(), {});
    });
    row("report", [w] {
        return new ReportDialog(w, w->GetProject()->Scene(), w->FillProjectTree(),
            std::make_shared<QImage>(40, 30, QImage::Format_RGB32));
    });
    row("price list", [w] { return new PriceListDialog(w); });
    row("assembling list", [w] {
        return new AssemblingListDialog(w, w->GetProject()->Scene(), { QImage(60, 40, QImage::Format_RGB32) });
    });
    row("tips", [] { return new TipsDialog(); });
    row("message", [w] { return new TovelMessage(w, 46, QStringLiteral("Сообщение"), QStringLiteral("Текст")); });
}

void TestDeadEnds::tabLeavesMultiLineFields()
{
    QFETCH(std::function<QWidget*()>, make);
    const std::unique_ptr<QWidget> window(make());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QList<QAbstractScrollArea*> fields;
    for (QTextEdit* edit : window->findChildren<QTextEdit*>()) {
        QVERIFY2(edit->tabChangesFocus(), qPrintable(edit->objectName()));
        fields << edit;
    }
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) {
        QVERIFY2(edit->tabChangesFocus(), qPrintable(edit->objectName()));
        fields << edit;
    }
    // A table's cells are gone through with the arrows.
    for (QTableView* table : window->findChildren<QTableView*>()) {
        QVERIFY2(!table->tabKeyNavigation(), qPrintable(table->objectName()));
        fields << table;
    }
    const auto text = [](QAbstractScrollArea* field) {
        if (auto* edit = qobject_cast<QTextEdit*>(field))
            return edit->toPlainText();
        auto* plain = qobject_cast<QPlainTextEdit*>(field);
        return plain ? plain->toPlainText() : QString();
    };
    int left = 0;
    for (QAbstractScrollArea* field : std::as_const(fields)) {
        if (!field->isEnabled())
            continue;
        // The page that holds it shown, as the user would choose it.
        for (QWidget* child = field; child != window.get() && child->parentWidget(); child = child->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
                stack->setCurrentWidget(child);
        QCoreApplication::processEvents();
        if (!field->isVisible())
            continue;
        const QString before = text(field);
        for (const auto& [key, modifiers] : { std::pair{ Qt::Key_Tab, Qt::KeyboardModifiers() },
                                              std::pair{ Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier) } }) {
            field->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY2(field->hasFocus(), qPrintable(field->objectName()));
            QTest::keyClick(field, key, modifiers);
            QVERIFY2(!field->hasFocus(), qPrintable(field->objectName()));
            QCOMPARE(text(field), before);
        }
        ++left;
    }
    QVERIFY(left > 0);
}

void TestDeadEnds::specificationShowsOrderAtOnce()
{
    MainWindow& w = *m_demo.window;
    QPointer<Specification> specification = fixture::OpenSpecification(w);
    QVERIFY(specification);
    const QString number = QStringLiteral("ЗК-46");
    const QString customer = QStringLiteral("Петров Иван");
    QVERIFY(!specification->GetSpecification()->GetDocument()->toPlainText().contains(number));

    ModalAnswers answers;
    answers.ThenOn<SendOrderDialog>([&](SendOrderDialog* dialog) {
        const QWidget* form = dialog->GetForm();
        Child<QLineEdit>(form, "orderNumberEdit")->setText(number);
        Child<QLineEdit>(form, "customerNameEdit")->setText(customer);
        QTest::mouseClick(Child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // The window's own "Оформить заказ".
    auto* bar = specification->findChild<QToolBar*>(QStringLiteral("toolbar_project"));
    QVERIFY(bar);
    QWidget* button = bar->widgetForAction(specification->GetSendOrderAction());
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(answers.Done());
    // In the pages shown, which a print made at once lays out for the printer.
    const QString shown = specification->GetSpecification()->GetDocument()->toPlainText();
    QVERIFY2(shown.contains(number) && shown.contains(customer), qPrintable(shown.left(600)));
    specification->close();
    QTRY_VERIFY(!specification);
}

// The windows over the project say what they want; the main window opens the order form over the
// window asked from, and marks the project modified when a form writes into it.
void TestDeadEnds::windowsAskTheMainWindow_data()
{
    QTest::addColumn<QString>("from");
    for (const char* from : { "main window", "specification", "report", "project options", "discount" })
        QTest::newRow(from) << QString::fromLatin1(from);
}

void TestDeadEnds::windowsAskTheMainWindow()
{
    QFETCH(QString, from);
    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkSaved();
    // A name of its own each time: the same values written again are no change of the project.
    const QString customer = QStringLiteral("Сидоров Пётр, ") + from;
    const QString organisation = QStringLiteral("Мебель у дома, ") + from;
    QWidget* orderParent = nullptr;
    ModalAnswers answers;
    if (from != QLatin1String("project options") && from != QLatin1String("discount")) {
        answers.ThenOn<SendOrderDialog>([&](SendOrderDialog* dialog) {
            orderParent = dialog->parentWidget();
            Child<QLineEdit>(dialog->GetForm(), "customerNameEdit")->setText(customer);
            QTest::mouseClick(Child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    }
    std::unique_ptr<QWidget> report;
    QPointer<Specification> specification;
    QWidget* asking = &w;
    float discountBefore = 0.0f;
    if (from == QLatin1String("main window")) {
        fixture::ActionOf(w, "sendOrderAction")->trigger();
    } else if (from == QLatin1String("report")) {
        auto* dialog = new ReportDialog(
            &w, m_demo.Scene(), w.FillProjectTree(), std::make_shared<QImage>(40, 30, QImage::Format_RGB32));
        report.reset(dialog);
        asking = dialog;
        auto* button = Child<QPushButton>(dialog, "makeOrderButton");
        QVERIFY(!button->isEnabled());
        w.TakeOrderRequests(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_VERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (from == QLatin1String("project options")) {
        answers.ThenOn<ProjectOptionsDialog>([&](ProjectOptionsDialog* dialog) {
            Child<QLineEdit>(dialog, "customer")->setText(customer);
            Child<QLineEdit>(dialog, "orgName")->setText(organisation);
            QTest::mouseClick(Child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        fixture::ActionOf(w, "projectOptionsAction")->trigger();
    } else {
        specification = fixture::OpenSpecification(w);
        QVERIFY(specification);
        asking = specification;
        if (from == QLatin1String("discount")) {
            QVERIFY(!w.GetProject()->IsModified());
            discountBefore = w.FillProjectTree()->GetFloat(QStringLiteral("discount"), 0.0f);
            QTest::keyClick(specification->GetDiscountBox(), Qt::Key_Up);
        } else {
            auto* bar = specification->findChild<QToolBar*>(QStringLiteral("toolbar_project"));
            QVERIFY(bar);
            QTest::mouseClick(bar->widgetForAction(specification->GetSendOrderAction()), Qt::LeftButton);
        }
    }
    QVERIFY(answers.Done());
    QVERIFY(w.GetProject()->IsModified());
    if (from != QLatin1String("project options") && from != QLatin1String("discount"))
        QCOMPARE(orderParent, asking);
    // Written into the project's tree by the project itself.
    if (from != QLatin1String("discount"))
        QCOMPARE(w.FillProjectTree()->GetUnicodeString(QStringLiteral("customer"), QString()), customer);
    else
        QCOMPARE(w.FillProjectTree()->GetFloat(QStringLiteral("discount"), 0.0f), discountBefore + 1.0f);
    if (from == QLatin1String("project options"))
        QCOMPARE(w.GetProject()->Options()->GetUnicodeString(ReportType::orgName, QString()), organisation);
    if (specification) {
        specification->close();
        QTRY_VERIFY(!specification);
    }
    report.reset();
    w.GetProject()->MarkSaved();
}

void TestDeadEnds::startUpProjectSavesInPlace()
{
    MainWindow& w = *m_demo.window;
    const QString folder = m_demo.folder.Path(QStringLiteral("Мои проекты"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/kitchen.tvp");
    QFile::remove(path);
    QVERIFY(QFile::copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // Dated back before it is opened, to see Save write it: a file written after the opening
    // would be asked about.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    w.GetProject()->MarkSaved();
    QSettings().setValue(QStringLiteral("options/showStartupDialog"), true);
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showTips"), false);
    const QString current = QDir::currentPath();
    {
        // As the program starts: the start-up choice with its "Открыть проект".
        ModalAnswers answers;
        answers.ThenOn<StartupDialog>([](StartupDialog* dialog) {
            auto* open = dialog->findChild<QToolButton*>(QStringLiteral("openProjectButton"));
            QVERIFY(open);
            open->click();
        });
        answers.FileName(path);
        fixture::ActionOf(w, "newAction")->trigger();
        QVERIFY(answers.Done());
    }
    QDir::setCurrent(current);
    QCOMPARE(QFileInfo(w.GetProject()->FileName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QVERIFY(!w.GetProject()->IsUntitled());

    // Changed and saved with Ctrl+S: written over its own file, nothing asked.
    w.GetProject()->MarkChanged();
    QVERIFY(m_demo.Activate());
    QStringList asked;
    ModalAnswers none;
    none.Then([&asked](QWidget* window) {
        asked << window->windowTitle();
        ModalAnswers::CloseModals();
    });
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QStringLiteral(", "))));
    QVERIFY(!w.GetProject()->IsModified());
    QVERIFY(QFileInfo(path).lastModified() > old.addDays(1));
}

void TestDeadEnds::newProjectShowsItsOptions()
{
    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkSaved();
    QSettings().setValue(QStringLiteral("options/showStartupDialog"), false);
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showTips"), false);
    QSettings().remove(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"));
    bool ticked = false;
    {
        ModalAnswers answers;
        answers.ThenOn<ProjectOptionsDialog>([&ticked](ProjectOptionsDialog* dialog) {
            ticked = Child<QCheckBox>(dialog, "showThisWindowAtCreatingNewProject")->isChecked();
            dialog->reject();
        });
        fixture::ActionOf(w, "newAction")->trigger();
        QVERIFY(answers.Done());
    }
    QVERIFY(ticked);
    QVERIFY(!w.GetProject()->IsModified());

    // Unticked, a new project comes without it.
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
    QStringList asked;
    ModalAnswers none;
    none.Then([&asked](QWidget* window) {
        asked << window->windowTitle();
        ModalAnswers::CloseModals();
    });
    fixture::ActionOf(w, "newAction")->trigger();
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QStringLiteral(", "))));
    // The demo project again, for the cases after this one.
    QVERIFY(w.OpenProjectFile(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
}

void TestDeadEnds::objExportAsksAndWritesTextures()
{
    MainWindow& w = *m_demo.window;
    const QString folder = m_demo.folder.Path(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(folder));
    QString told;
    ModalAnswers answers;
    // A name without a suffix gets ".obj".
    answers.FileName(folder + QStringLiteral("/room")).Box(QMessageBox::Ok, &told);
    fixture::ActionOf(w, "exportObjAction")->trigger();
    QVERIFY(answers.Done());
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("exp.obj"))));
    QStringList expected{ folder + QStringLiteral("/room.obj"), folder + QStringLiteral("/room.mtl") };
    QFile mtl(expected.last());
    QVERIFY(mtl.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(mtl.readAll()).split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("map_Kd ")))
            expected << folder + QLatin1Char('/') + line.mid(7);
    expected.removeDuplicates();
    // The library names textures, and each is there beside it as an image.
    QVERIFY(expected.size() > 2);
    for (const QString& file : std::as_const(expected)) {
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
        QVERIFY2(told.contains(QDir::toNativeSeparators(file)), qPrintable(told));
        if (!file.endsWith(QLatin1String(".obj")) && !file.endsWith(QLatin1String(".mtl")))
            QVERIFY2(!QImage(file).isNull(), qPrintable(file));
    }
}

void TestDeadEnds::dealerPhoneLabels()
{
    MainWindow& w = *m_demo.window;
    ModalAnswers answers;
    answers.ThenOn<DealerInfoDialog>([](DealerInfoDialog* dialog) {
        auto* tabs = Child<QTabWidget>(dialog, "tabWidget");
        auto* shopPhone = Child<QToolButton>(dialog, "toolButton");
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->widget(page)->isAncestorOf(shopPhone))
                tabs->setCurrentIndex(page);
        QTRY_VERIFY(shopPhone->isVisible());
        auto* stockPhone = Child<QToolButton>(dialog, "toolButton_2");
        for (const auto& [button, field] : { std::pair { shopPhone, Child<QLineEdit>(dialog, "shopPhoneEdit") },
                 std::pair { stockPhone, Child<QLineEdit>(dialog, "stockPhoneEdit") } }) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY2(field->hasFocus(), qPrintable(field->objectName()));
        }
        dialog->reject();
    });
    fixture::ActionOf(w, "dealerInfoAction")->trigger();
    QVERIFY(answers.Done());
}

void TestDeadEnds::assemblingShotsMode()
{
    MainWindow& w = *m_demo.window;
    const auto open = [&w]() -> MakeAssemblingShotsWidget* {
        fixture::ActionOf(w, "assemblingListAction")->trigger();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shots = qobject_cast<MakeAssemblingShotsWidget*>(top); shots && shots->isVisible())
                return shots;
        return nullptr;
    };
    QPointer<MakeAssemblingShotsWidget> shots = open();
    QVERIFY(shots);
    QVERIFY(QTest::qWaitForWindowExposed(shots.data()));
    // The view shows the numbers while the window is open.
    QVERIFY(w.GetGLView()->Editor().AreTopLevelNumbersShown());
    auto* add = shots->findChild<QPushButton*>(QStringLiteral("addShotButton"));
    auto* count = shots->findChild<QLabel*>(QStringLiteral("shotCountLabel"));
    QVERIFY(add && count && count->isVisible());
    // Each shot shows as taken.
    for (int taken = 1; taken <= 2; ++taken) {
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(shots->GetShots().size(), taken);
        QVERIFY2(count->text().endsWith(QString::number(taken)), qPrintable(count->text()));
    }
    // Esc leaves the mode from the main window too, where the user turns the room for a shot.
    QVERIFY(m_demo.Activate());
    QTest::keyClick(w.GetGLView(), Qt::Key_Escape);
    QTRY_VERIFY(!shots);
    QVERIFY(!w.GetGLView()->Editor().AreTopLevelNumbersShown());

    // The list from "Готово" opens at its top; its trees follow the numbers the view showed.
    shots = open();
    QVERIFY(shots);
    QTest::mouseClick(add = shots->findChild<QPushButton*>(QStringLiteral("addShotButton")), Qt::LeftButton);
    int scrolled = -1;
    int range = -1;
    ModalAnswers answers;
    answers.ThenOn<AssemblingListDialog>([&](AssemblingListDialog* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* text = dialog->findChild<QTextEdit*>(QStringLiteral("textEdit"));
        QVERIFY(text);
        // Until the list is laid out, its scroll bar has no range; the range is checked below.
        (void)QTest::qWaitFor([text] { return text->verticalScrollBar()->maximum() > 0; });
        scrolled = text->verticalScrollBar()->value();
        range = text->verticalScrollBar()->maximum();
        dialog->reject();
    });
    QTest::mouseClick(shots->findChild<QPushButton*>(QStringLiteral("readyButton")), Qt::LeftButton);
    QVERIFY(answers.Done());
    QVERIFY(range > 0);
    QCOMPARE(scrolled, 0);
    const std::unique_ptr<ValDir> tree(ModuleInstance::MakeAssemblingTree(m_demo.Scene()));
    QList<int> numbers;
    for (const ValDir* node = tree->GetFirstChildDir(); node; node = node->GetNextSiblingDir())
        numbers << node->GetInt(QStringLiteral("topLevelIndex"), 0);
    QVERIFY(numbers.size() > 2);
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i), i + 1);
}

void TestDeadEnds::okWithoutChangeChangesNothing_data()
{
    // Every command of the menus, on the example project and on a new one: the windows it opens
    // confirmed with their OK as they come, nothing typed. What they fill in by themselves (the
    // dealer's data, the defaults) is no change of the user's.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("newProject");
    for (const bool newProject : { false, true })
        for (const auto& [name, action] : fixture::MenuCommands(*m_demo.window))
            QTest::newRow(qPrintable((newProject ? QStringLiteral("new project: ") : QString()) + name))
                << name << newProject;
}

void TestDeadEnds::okWithoutChangeChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, newProject);
    MainWindow& w = *m_demo.window;
    for (const char* host : { tvp::keys::UpdatesHost, tvp::keys::OrdersHost, tvp::keys::TipsHost })
        QSettings().setValue(QLatin1String(host), QStringLiteral("127.0.0.1:1"));
    QSettings().setValue(QStringLiteral("options/showStartupDialog"), false);
    QSettings().setValue(QStringLiteral("options/showTips"), false);
    // A new project opens its room and its options by itself.
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), true);
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), true);
    QStringList confirmed;
    // The program's own windows confirmed; Qt's (file dialogs, questions) cancelled by the walker.
    const auto confirm = [&confirmed](QWidget* window) {
        if (QByteArray(window->metaObject()->className()).startsWith('Q'))
            return QString();
        const auto* box = window->findChild<QDialogButtonBox*>();
        QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
        if (!ok || !ok->isEnabled())
            return QString();
        confirmed << fixture::WindowName(window);
        ok->click();
        return QStringLiteral(" OK");
    };
    if (newProject) {
        w.GetProject()->MarkSaved();
        fixture::WindowWalker walker(confirm, 0);
        fixture::ActionOf(w, "newAction")->trigger();
        walker.Finish();
        QVERIFY2(!w.GetProject()->IsModified(), qPrintable(confirmed.join(QStringLiteral(", "))));
        QVERIFY(w.GetProject()->IsUntitled());
    } else {
        QVERIFY(m_demo.ReturnToProject());
    }
    QAction* action = fixture::MenuCommandOf(w, command);
    QVERIFY(action);
    if (!action->isEnabled())
        QSKIP("the command is not offered now");
    w.GetProject()->MarkSaved();
    const int steps = m_demo.Undo().count();
    // What Save would write, before and after: a value rewritten as it was shown (a colour through
    // 8 bits, a length through two decimals) is a change even where no step records it.
    const QString saved = m_demo.folder.Path(QStringLiteral("ok_without_change.tvp"));
    const QByteArray before = SavedBytes(*w.GetProject(), saved);
    QVERIFY(!before.isEmpty());
    {
        fixture::WindowWalker walker(confirm, 0);
        action->trigger();
        walker.Finish();
    }
    QVERIFY2(!w.GetProject()->IsModified(), qPrintable(confirmed.join(QStringLiteral(", "))));
    QCOMPARE(m_demo.Undo().count(), steps);
    // New puts another project in its place; a new project's own file is not the example's.
    if (!newProject && command != QLatin1String("/New..."))
        QVERIFY2(SavedBytes(*w.GetProject(), saved) == before, qPrintable(confirmed.join(QStringLiteral(", "))));
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
    QVERIFY(m_demo.ReturnToProject());
}

QTEST_MAIN(TestDeadEnds)
#include "test_dead_ends.moc"
