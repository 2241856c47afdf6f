// Windows that used to leave the user stuck, on the real main window over the demo project: the
// room behind a modal dialog, Esc on the windows that have no Cancel, the first tab, the
// catalogue dock hidden and shown, and the read-only dealer viewer.

#include "assembling_shots_widget.h"
#include "dealer_info_dialog.h"
#include "demo_main_window.h"
#include "docks/explore_base_window.h"
#include "help_widget.h"
#include "mainwindow.h"
#include "program_globals.h"
#include "project_options_dialog.h"
#include "ui_dealer_info_dialog.h"
#include "ui_explore_form.h"
#include "ui_project_options_dialog.h"
#include "valdir.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include <functional>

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

private:
    fixture::DemoMainWindow m_demo;
};

void TestDeadEnds::initTestCase()
{
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    m_demo.window->m_programDir = m_demo.folder.Path();
    QVERIFY(m_demo.window->OpenProjectFile(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
}

void TestDeadEnds::cleanupTestCase()
{
    m_demo.window->m_project->MarkSaved();
    m_demo.Close();
}

void TestDeadEnds::init()
{
    QVERIFY(m_demo.Activate());
}

void TestDeadEnds::furnitureBehindModalDialog()
{
    MainWindow& w = *m_demo.window;
    GLView* view = w.m_glView;
    // The dialog sits below the strip of the view that is compared.
    const int strip = view->height() / 2;
    QTest::qWait(300);
    const QImage whole = ShownView(view, view->height());
    const int alone = FurniturePixels(ShownView(view, strip));
    QVERIFY2(alone > 500, qPrintable(QString::number(alone)));

    int changed = -1;
    int behind = -1;
    ModalAnswers answers;
    answers.ThenOn<QDialog>([&](QDialog* dialog) {
        // Where it opens, centred over the window, the dialog hides the middle of the room, where
        // the furniture stands; around it the view shows what it showed before, drawn anew.
        view->update();
        QTest::qWait(300);
        const QRect frame = dialog->frameGeometry();
        const QRect covered(view->mapFromGlobal(frame.topLeft()), frame.size());
        const QImage around = ShownView(view, view->height());
        changed = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (!covered.contains(x, y) && around.pixel(x, y) != whole.pixel(x, y))
                    ++changed;
        dialog->move(view->mapToGlobal(QPoint(10, strip + 20)));
        // The view repaints as it would when anything in the room changes.
        view->update();
        QTest::qWait(500);
        behind = FurniturePixels(ShownView(view, strip));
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
        return static_cast<QWidget*>(MakeAssemblingShotsWidget::Run(w->m_glView, nullptr));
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
    QCOMPARE(dealerDialog.GetUi()->tabWidget->currentIndex(), 0);
    ValDir options(nullptr, QStringLiteral("Options"));
    ProjectOptionsDialog optionsDialog(m_demo.window.get(), &options);
    QCOMPARE(optionsDialog.GetUi()->tabWidget->currentIndex(), 0);
}

void TestDeadEnds::catalogueDockKeepsItsTree()
{
    ExploreBaseWindow* dock = m_demo.window->m_exploreBaseWindow;
    QTreeWidget* tree = dock->GetUi()->baseTreeWidget;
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
    QCOMPARE(viewer.GetUi()->buttonBox->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
    for (QLabel* label : viewer.findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QStringLiteral("Вы можете")), qPrintable(label->text()));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.GetUi()->buttonBox->button(QDialogButtonBox::Close)->click();
    QVERIFY(!viewer.isVisible());
    QCOMPARE(viewer.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestDeadEnds)
#include "test_dead_ends.moc"
