#include "demo_project_fixture.h"
#include "pdf_tools.h"

#include "dealer_info.h"
#include "module_instance.h"
#include "print_preview_window.h"
#include "program_globals.h"
#include "project_events.h"
#include "scene_state.h"
#include "specification_window.h"
#include "valdir.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

// The print preview and the specification window on a real display: zoom, scroll ranges,
// panning, the tool bars, the discount and the project going away.
class TestPrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void toolBar();
    void zoomAndRanges();
    void panning();
    void onlyVisiblePagesPainted();
    void specificationWindow();
    void discountRebuilds();
    void sendOrder();
    void replacedProjectClosesWindow();

private:
    std::shared_ptr<ProgramDocument> Pages(int count) const;
    std::unique_ptr<Specification> MakeSpecification();

    fixture::DemoProject m_demo;
    std::unique_ptr<ValDir> m_project;
    std::shared_ptr<QImage> m_shot;
    int m_modified = 0;
    QTemporaryDir m_out;
};

std::shared_ptr<ProgramDocument> TestPrintPreview::Pages(int count) const
{
    auto document = std::make_shared<ProgramDocument>();
    QString html;
    for (int i = 0; i < count; ++i) {
        html += QStringLiteral("<p%1>Страница %2</p>")
                    .arg(i > 0 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
                    .arg(i + 1);
    }
    document->setHtml(html);
    return document;
}

std::unique_ptr<Specification> TestPrintPreview::MakeSpecification()
{
    auto window = std::make_unique<Specification>(nullptr, m_project.get(), m_shot);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestPrintPreview::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_out.isValid());
    m_shot = std::make_shared<QImage>(1200, 700, QImage::Format_RGB32);
    m_shot->fill(Qt::darkGreen);
}

void TestPrintPreview::cleanupTestCase()
{
    ClearDealerInfo();
    m_demo.Close();
}

void TestPrintPreview::init()
{
    m_project = m_demo.PlaceProject();
    QVERIFY(m_project);
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    // The program's working folder holds the templates.
    QVERIFY(m_demo.Folder().MakeCurrent());
    m_modified = 0;
    g_appHooks = AppHooks();
    g_appHooks.setModified = [this] { ++m_modified; };
}

void TestPrintPreview::cleanup()
{
    g_appHooks = AppHooks();
    ResetSceneState();
    ClearDealerInfo();
}

void TestPrintPreview::toolBar()
{
    PrintPreview preview(Pages(2), nullptr, QStringLiteral("Прайс"), QPageLayout::Landscape);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Прайс"));
    // Most of the screen, within it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(preview.width() >= area.width() * 3 / 4 && preview.width() <= area.width());
    QVERIFY(preview.height() >= area.height() * 3 / 4 && preview.height() <= area.height());
    QCOMPARE(preview.GetPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    QToolBar* bar = preview.GetPrintToolBar();
    QCOMPARE(bar->windowTitle(), QStringLiteral("Печать"));
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QStringList texts, keys;
    for (QAction* action : bar->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        keys << action->shortcut().toString();
    }
    QCOMPARE(texts, QStringList({"&Печать...", "&Сохранить в PDF...", "|", "Увеличить", "Уменьшить", "|", "&Закрыть"}));
    QCOMPARE(keys, QStringList({"Ctrl+P", "Ctrl+D", "", "", "", "", "Esc"}));
    // Both documents have the landscape page and the 10 pt font; the margin is one centimetre.
    QVERIFY(preview.GetDocument()->pageSize().width() > preview.GetDocument()->pageSize().height());
    QCOMPARE(preview.GetPrintDocument()->pageSize(), preview.GetDocument()->pageSize());
    QCOMPARE(preview.GetPrintDocument()->defaultFont().pointSize(), 10);
    QCOMPARE(preview.GetPrintDocument()->toPlainText(), preview.GetDocument()->toPlainText());

    preview.show();
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    QTest::keyClick(&preview, Qt::Key_Escape);
    QTRY_VERIFY(!preview.isVisible());
}

void TestPrintPreview::zoomAndRanges()
{
    PrintPreview preview(Pages(3), nullptr, QStringLiteral("x"), QPageLayout::Portrait);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    PreviewView* view = preview.GetView();
    const QSizeF page = preview.GetDocument()->pageSize();
    const int pages = preview.GetDocument()->pageCount();
    QCOMPARE(pages, 3);
    const auto expectMax = [&](double scale) {
        const QSize port = view->viewport()->size();
        const int width = int(std::floor(page.width() * scale + 60 + 0.5));
        const int height = int(std::floor(pages * page.height() * scale + (pages + 1) * 30 + 0.5));
        QCOMPARE(view->horizontalScrollBar()->maximum(), std::max(0, width - port.width()));
        QCOMPARE(view->verticalScrollBar()->maximum(), std::max(0, height - port.height()));
        QCOMPARE(view->verticalScrollBar()->pageStep(), port.height());
    };
    expectMax(1.0);
    const int before = view->verticalScrollBar()->maximum();
    for (int i = 0; i < 5; ++i)
        view->zoomIn();
    QCOMPARE(view->GetScale(), 2.0);
    QCOMPARE(view->GetPageSpacing(), 30);
    expectMax(2.0);
    QVERIFY(view->verticalScrollBar()->maximum() > before);
    // Zooming out stops at 0.2, where the pages fit: both ranges are 0 to 0.
    for (int i = 0; i < 20; ++i)
        view->zoomOut();
    QCOMPARE(view->GetScale(), PreviewView::MinScale);
    expectMax(PreviewView::MinScale);
    view->zoomIn();
    QCOMPARE(view->GetScale(), 0.4);
}

void TestPrintPreview::panning()
{
    PrintPreview preview(Pages(3), nullptr, QStringLiteral("x"), QPageLayout::Portrait);
    // Small enough for the zoomed page to scroll both ways.
    preview.resize(800, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    PreviewView* view = preview.GetView();
    view->zoomIn();
    QWidget* port = view->viewport();
    QVERIFY(view->horizontalScrollBar()->maximum() > 100 && view->verticalScrollBar()->maximum() > 100);
    const auto send = [port](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    };
    // A press at the very corner drags like any other.
    send(QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(-60, -40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(view->horizontalScrollBar()->value(), 60);
    QCOMPARE(view->verticalScrollBar()->value(), 40);
    send(QEvent::MouseButtonRelease, QPoint(-60, -40), Qt::LeftButton, Qt::NoButton);
    // After the release a move does nothing.
    send(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(view->horizontalScrollBar()->value(), 60);
    // Any button pans.
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, QPoint(130, 120), Qt::NoButton, Qt::RightButton);
    QCOMPARE(view->horizontalScrollBar()->value(), 30);
    QCOMPARE(view->verticalScrollBar()->value(), 20);
    send(QEvent::MouseButtonRelease, QPoint(130, 120), Qt::RightButton, Qt::NoButton);
}

void TestPrintPreview::onlyVisiblePagesPainted()
{
    PrintPreview preview(Pages(12), nullptr, QStringLiteral("x"), QPageLayout::Portrait);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    PreviewView* view = preview.GetView();
    QCOMPARE(preview.GetDocument()->pageCount(), 12);
    view->viewport()->repaint();
    QVERIFY(view->GetPaintedPageCount() >= 1 && view->GetPaintedPageCount() <= 2);
    // The white sheet starts at the page spacing; the dark background shows around it.
    const QImage shot = view->viewport()->grab().toImage();
    QCOMPARE(QColor(shot.pixel(35, 35)), QColor(Qt::white));
    QVERIFY(QColor(shot.pixel(10, 10)) != QColor(Qt::white));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->viewport()->repaint();
    QVERIFY(view->GetPaintedPageCount() >= 1 && view->GetPaintedPageCount() <= 2);
    for (int i = 0; i < 20; ++i)
        view->zoomOut();
    view->verticalScrollBar()->setValue(0);
    view->viewport()->repaint();
    // Every page in sight, no more: at 0.2 the viewport holds about two of the twelve.
    const double step = preview.GetDocument()->pageSize().height() * view->GetScale() + view->GetPageSpacing();
    const int inSight = int(std::ceil((view->viewport()->height() - view->GetPageSpacing()) / step));
    QVERIFY2(view->GetPaintedPageCount() >= inSight && view->GetPaintedPageCount() <= inSight + 1,
        qPrintable(QStringLiteral("%1 of %2").arg(view->GetPaintedPageCount()).arg(inSight)));
}

void TestPrintPreview::specificationWindow()
{
    m_project->SetFloat(QStringLiteral("discount"), 12.5f);
    const std::unique_ptr<Specification> window = MakeSpecification();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Спецификация"));
    QVERIFY(!window->parent());
    QCOMPARE(window->GetPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    QDoubleSpinBox* box = window->GetDiscountBox();
    QCOMPARE(box->minimum(), -100.0);
    QCOMPARE(box->maximum(), 100.0);
    QCOMPARE(box->singleStep(), 1.0);
    QCOMPARE(box->suffix(), QStringLiteral("%"));
    QCOMPARE(box->decimals(), 2);
    QCOMPARE(box->value(), 12.5);
    QCOMPARE(m_modified, 0);
    QCOMPARE(window->GetSendOrderAction()->text(), QStringLiteral("&Оформить заказ"));
    // Ctrl+P stays with printing.
    QVERIFY(window->GetSendOrderAction()->shortcut().isEmpty());
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars.at(1)->windowTitle(), QStringLiteral("Проект"));

    // Both documents hold the three pictures and the fitted sizes; text as the print copy.
    for (ProgramDocument* document : {window->GetDocument(), window->GetPrintDocument()}) {
        QCOMPARE(document->ProgramImage(QStringLiteral("shotImage")).size(), QSize(1200, 700));
        QCOMPARE(document->ProgramImage(QStringLiteral("dealerLogoImage")).size(), QSize(96, 48));
        QCOMPARE(document->ProgramImage(QStringLiteral("tovelLogo")).size(), QSize(32, 33));
        const QString html = document->toHtml();
        QVERIFY(html.contains(QStringLiteral("width=\"450\" height=\"262\"")));
        QVERIFY(html.contains(QStringLiteral("width=\"75\" height=\"37\"")));
        QVERIFY(document->toPlainText().contains(QStringLiteral("Иванов Иван Иванович")));
        QVERIFY(document->toPlainText().contains(QStringLiteral("Итого с учетом скидки 12.5%")));
    }
}

void TestPrintPreview::discountRebuilds()
{
    const std::unique_ptr<Specification> window = MakeSpecification();
    QVERIFY(window);
    QDoubleSpinBox* box = window->GetDiscountBox();
    QCOMPARE(box->value(), 5.0);
    box->setValue(10.0);
    QCOMPARE(m_project->GetFloat(QStringLiteral("discount"), 0.0f), 10.0f);
    QCOMPARE(m_modified, 1);
    const QString path = m_out.filePath(QStringLiteral("ten.pdf"));
    QVERIFY(window->SaveToPdfFile(path));
    const QString text = pdf::Text(path).replace(QChar(0x00A0), QLatin1Char(' '));
    QVERIFY2(text.contains(QStringLiteral("Итого с учетом скидки 10%, руб:")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("57 375")));
    QVERIFY(text.contains(QStringLiteral("Иванов Иван Иванович")));

    box->setValue(0.0);
    QCOMPARE(m_modified, 2);
    QVERIFY(window->SaveToPdfFile(path));
    QVERIFY(!pdf::Text(path).contains(QStringLiteral("Итого с учетом скидки")));
    // A negative value is a surcharge.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(m_project->GetFloat(QStringLiteral("discount"), 0.0f), -1.0f);
    QVERIFY(window->GetPrintDocument()->toPlainText().contains(QStringLiteral("скидки -1%")));
}

void TestPrintPreview::sendOrder()
{
    {
        const std::unique_ptr<Specification> window = MakeSpecification();
        QVERIFY(!window->GetSendOrderAction()->isEnabled());
    }
    QStringList calls;
    g_appHooks.fillProjectTree = [&] {
        calls << QStringLiteral("fill");
        return m_project.get();
    };
    g_appHooks.sendOrder = [&](QWidget* parent, ValDir* project, std::shared_ptr<QImage> shot) {
        calls << QStringLiteral("order");
        QVERIFY(parent);
        QCOMPARE(project, m_project.get());
        QCOMPARE(shot.get(), m_shot.get());
    };
    const std::unique_ptr<Specification> window = MakeSpecification();
    QVERIFY(window->GetSendOrderAction()->isEnabled());
    window->GetSendOrderAction()->trigger();
    QCOMPARE(calls, QStringList({"fill", "order"}));
}

void TestPrintPreview::replacedProjectClosesWindow()
{
    g_appHooks.fillProjectTree = [this] { return m_project.get(); };
    QImage view(640, 480, QImage::Format_ARGB32);
    view.fill(Qt::blue);
    QPointer<Specification> window = Specification::Open(nullptr, view);
    QVERIFY(window);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QDoubleSpinBox* box = window->GetDiscountBox();
    // The main window replaces the project: the window goes before the tree is freed.
    tvp::AboutToReplaceProject();
    QVERIFY(!window->GetProject());
    m_project.reset();
    box->setValue(33.0);
    window->updateSpecificationDoc();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(m_modified, 0);
    // Without a project the command opens nothing.
    g_appHooks.fillProjectTree = [] { return static_cast<ValDir*>(nullptr); };
    QVERIFY(!Specification::Open(nullptr, view));
}

QTEST_MAIN(TestPrintPreview)
#include "test_print_preview_gl.moc"
