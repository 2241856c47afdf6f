#include "build_paths.h"
#include "child_waits.h"
#include "demo_project_fixture.h"
#include "modal_answers.h"
#include "outside_tools.h"
#include "pdf_tools.h"
#include "print_buttons.h"

#include "dealer_info.h"
#include "document_template.h"
#include "report_data.h"
#include "specification_document.h"
#include "module_instance.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "specification_window.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPageSize>
#include "print_dialog.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextFrame>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>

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
    void refusedTemplateEveryWayOut_data();
    void refusedTemplateEveryWayOut();
    void samePagesEveryPath_data();
    void samePagesEveryPath();

private:
    std::shared_ptr<ProgramPagedDocument> Pages(int count) const;
    // names: the project file the pages name.
    std::unique_ptr<Specification> MakeSpecification(const DocumentNames& names = DocumentNames());
    // Each discount the window hands over, kept in the project tree as the project keeps it.
    void TakeDiscounts(Specification* window);

    fixture::DemoProject m_demo;
    SceneManager m_scene;
    std::unique_ptr<ValDir> m_project;
    std::shared_ptr<QImage> m_shot;
    // The discounts the windows handed over, in order.
    QList<double> m_discounts;
    QTemporaryDir m_out;
};

std::shared_ptr<ProgramPagedDocument> TestPrintPreview::Pages(int count) const
{
    auto document = std::make_shared<ProgramDocument>();
    QString html;
    for (int i = 0; i < count; ++i) {
        html += QStringLiteral("<p%1>Страница %2</p>")
                    .arg(i > 0 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
                    .arg(i + 1);
    }
    document->setHtml(html);
    return std::make_shared<ProgramPagedDocument>(document);
}

std::unique_ptr<Specification> TestPrintPreview::MakeSpecification(const DocumentNames& names)
{
    auto window = std::make_unique<Specification>(nullptr, m_scene, m_project.get(), m_shot, names);
    TakeDiscounts(window.get());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestPrintPreview::TakeDiscounts(Specification* window)
{
    connect(window, &Specification::discountEdited, this, [this](double percent) {
        m_discounts << percent;
        if (m_project)
            m_project->SetFloat(QStringLiteral("discount"), float(percent));
    });
}

void TestPrintPreview::initTestCase()
{
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    // As the program does at start in its folder: documents print the content version.
    QVERIFY(ReadContentVersion(nullptr));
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
    m_project = m_demo.PlaceProject(m_scene);
    QVERIFY(m_project);
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    // The program's working folder holds the templates.
    QVERIFY(m_demo.Folder().MakeCurrent());
    m_discounts.clear();
}

void TestPrintPreview::cleanup()
{
    m_scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
}

void TestPrintPreview::toolBar()
{
    const std::shared_ptr<ProgramPagedDocument> pages = Pages(2);
    PrintPreview preview(pages, nullptr, QStringLiteral("Прайс"), QPageLayout::Landscape);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Прайс"));
    // Most of the screen, within it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(preview.width() >= area.width() * 3 / 4 && preview.width() <= area.width());
    QVERIFY(preview.height() >= area.height() * 3 / 4 && preview.height() <= area.height());
    QCOMPARE(preview.GetPrinter().Layout().orientation(), QPageLayout::Landscape);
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
    // The shown pages have the landscape page and the 10 pt font; the margin is one centimetre;
    // the document as made stays as it was.
    const ProgramDocument& shown = pages->GetLaidOut();
    QVERIFY(shown.pageSize().width() > shown.pageSize().height());
    QCOMPARE(preview.GetPages()->PageSize(), shown.pageSize());
    QCOMPARE(shown.defaultFont().pointSize(), 10);
    QCOMPARE(shown.rootFrame()->frameFormat().topMargin(), qreal(tvp::CentimetreInPixels(preview.GetView()->logicalDpiY())));
    QCOMPARE(shown.toPlainText(), pages->GetMade().toPlainText());
    QVERIFY(!pages->GetMade().pageSize().isValid());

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
    const QSizeF page = preview.GetPages()->PageSize();
    const int pages = preview.GetPages()->PageCount();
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
    QCOMPARE(preview.GetPages()->PageCount(), 12);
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
    const double step = preview.GetPages()->PageSize().height() * view->GetScale() + view->GetPageSpacing();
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
    QCOMPARE(window->GetPrinter().Layout().orientation(), QPageLayout::Portrait);
    QDoubleSpinBox* box = window->GetDiscountBox();
    QCOMPARE(box->minimum(), -100.0);
    QCOMPARE(box->maximum(), 100.0);
    QCOMPARE(box->singleStep(), 1.0);
    QCOMPARE(box->suffix(), tvp::PercentSign());
    QCOMPARE(box->decimals(), 2);
    QCOMPARE(box->value(), 12.5);
    QVERIFY(m_discounts.isEmpty());
    QCOMPARE(window->GetSendOrderAction()->text(), QStringLiteral("&Оформить заказ"));
    // Ctrl+P stays with printing.
    QVERIFY(window->GetSendOrderAction()->shortcut().isEmpty());
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars.at(1)->windowTitle(), QStringLiteral("Проект"));

    // The pages shown are the ones printed; they hold the three pictures and the fitted sizes.
    QCOMPARE(window->GetPages(), static_cast<const PagedDocument*>(window->GetSpecification()));
    const ProgramDocument* document = window->GetSpecification()->GetDocument();
    QCOMPARE(document->ProgramImage(QStringLiteral("shotImage")).size(), QSize(1200, 700));
    QCOMPARE(document->ProgramImage(QStringLiteral("dealerLogoImage")).size(), QSize(96, 48));
    QCOMPARE(document->ProgramImage(QStringLiteral("tovelLogo")).size(), QSize(32, 33));
    const QString html = document->toHtml();
    // The room's picture fitted into 450 x 262, drawn smaller (to half) where the page needs the
    // room for the closing part.
    const QRegularExpressionMatch shotSize
        = QRegularExpression(QStringLiteral("src=\"shotImage\" width=\"(\\d+)\" height=\"(\\d+)\"")).match(html);
    QVERIFY2(shotSize.hasMatch(), qPrintable(html));
    const int shotWidth = shotSize.captured(1).toInt();
    const int shotHeight = shotSize.captured(2).toInt();
    QVERIFY2(shotWidth <= 450 && shotWidth >= 225 && shotHeight <= 262 && shotHeight >= 131,
        qPrintable(shotSize.captured()));
    QVERIFY(std::abs(shotWidth * 262 - shotHeight * 450) <= 450);
    QVERIFY(html.contains(QStringLiteral("width=\"75\" height=\"37\"")));
    QVERIFY(document->toPlainText().contains(QStringLiteral("Иванов Иван Иванович")));
    QVERIFY(document->toPlainText().contains(QStringLiteral("Итого с учетом скидки 12,5 %")));
}

void TestPrintPreview::discountRebuilds()
{
    const std::unique_ptr<Specification> window = MakeSpecification();
    QVERIFY(window);
    QDoubleSpinBox* box = window->GetDiscountBox();
    QCOMPARE(box->value(), 5.0);
    box->setValue(10.0);
    // Handed over once; the project keeps it, and the window rebuilds from the project.
    QCOMPARE(m_discounts, QList<double>{ 10.0 });
    QCOMPARE(m_project->GetFloat(QStringLiteral("discount"), 0.0f), 10.0f);
    // A rebuild that took long (a loaded machine) makes the next one wait for the box to settle.
    QTRY_VERIFY(window->GetSpecification()->GetDocument()->toPlainText().contains(QStringLiteral("скидки 10 %")));
    const QString path = m_out.filePath(QStringLiteral("ten.pdf"));
    QVERIFY(window->SaveToPdfFile(path));
    const QString text = pdf::Text(path).replace(QChar(0x00A0), QLatin1Char(' '));
    QVERIFY2(text.contains(QStringLiteral("Итого с учетом скидки 10 %, руб:")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("57 376")));
    QVERIFY(text.contains(QStringLiteral("Иванов Иван Иванович")));

    box->setValue(0.0);
    QCOMPARE(m_discounts, (QList<double>{ 10.0, 0.0 }));
    QTRY_VERIFY(!window->GetSpecification()->GetDocument()->toPlainText().contains(QStringLiteral("скидки 10 %")));
    QVERIFY(window->SaveToPdfFile(path));
    QVERIFY(!pdf::Text(path).contains(QStringLiteral("Итого с учетом скидки")));
    // A negative value is a surcharge.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(m_discounts.last(), -1.0);
    QCOMPARE(m_project->GetFloat(QStringLiteral("discount"), 0.0f), -1.0f);
    QTRY_VERIFY(window->GetSpecification()->GetDocument()->toPlainText().contains(QStringLiteral("скидки -1 %")));
}

void TestPrintPreview::sendOrder()
{
    {
        const std::unique_ptr<Specification> window = MakeSpecification();
        QVERIFY(!window->GetSendOrderAction()->isEnabled());
    }
    // Enabled while someone answers; asked with the picture taken when the window opened.
    const std::unique_ptr<Specification> window = MakeSpecification();
    QList<std::shared_ptr<QImage>> asked;
    const QMetaObject::Connection answer = connect(window.get(), &Specification::sendOrderRequested, this,
        [&asked](std::shared_ptr<QImage> shot) { asked << shot; });
    QTRY_VERIFY(window->GetSendOrderAction()->isEnabled());
    window->GetSendOrderAction()->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().get(), m_shot.get());
    disconnect(answer);
    QTRY_VERIFY(!window->GetSendOrderAction()->isEnabled());
}

// The main window connects its project's aboutToReplaceTree to the window's ProjectReplaced: the
// window lets go of the tree and the scene at once and closes.
void TestPrintPreview::replacedProjectClosesWindow()
{
    QImage view(640, 480, QImage::Format_ARGB32);
    view.fill(Qt::blue);
    // Over the window it blocks, which the window system keeps it above.
    QWidget opener;
    opener.show();
    QPointer<Specification> window = Specification::Open(&opener, m_scene, m_project.get(), view, DocumentNames());
    QVERIFY(window);
    TakeDiscounts(window);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    QCOMPARE(window->parentWidget(), &opener);
    QCOMPARE(window->windowType(), Qt::Dialog);
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QCOMPARE(window->GetProject(), m_project.get());
    QDoubleSpinBox* box = window->GetDiscountBox();
    window->ProjectReplaced();
    QVERIFY(!window->GetProject());
    // The tree and the scene go; the window touches neither any more.
    m_project.reset();
    m_scene.Clear();
    box->setValue(33.0);
    window->updateSpecificationDoc();
    QTRY_VERIFY(window.isNull());
    QVERIFY(m_discounts.isEmpty());
    // Without a project the command opens nothing.
    QVERIFY(!Specification::Open(nullptr, m_scene, nullptr, view, DocumentNames()));
}

void TestPrintPreview::refusedTemplateEveryWayOut_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("way");
    const QByteArray tooDeep = QByteArray("<table><tr><td>").repeated(tvp::MaxMarkupDepth + 8) + "#REPORT_TABLE";
    const struct
    {
        const char* name;
        QByteArray content;
        QString cause;
    } templates[] = {
        {"missing", QByteArray(), QStringLiteral("не найден")},
        {"too large", QByteArray("<p>word</p>").repeated(int(tvp::MaxTemplateSize / 10) + 1),
            QStringLiteral("больше %1 байт").arg(tvp::CountToShownText(tvp::MaxTemplateSize))},
        {"tables too deep", tooDeep, QString()},
    };
    for (const auto& kind : templates) {
        for (const char* way : {"open", "pdf", "print"})
            QTest::addRow("%s, %s", kind.name, way) << kind.content << kind.cause << QString::fromLatin1(way);
    }
}

// A specification whose template is missing or refused comes out nowhere: the window does not
// open, «Сохранить в PDF» and «Печать» ask for nothing and write nothing; each tells why, naming
// the template.
void TestPrintPreview::refusedTemplateEveryWayOut()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, cause);
    QFETCH(QString, way);
    const QString templatePath = SpecificationDocument::TemplatePath(QString());
    const QString keptPath = templatePath + QStringLiteral(".kept");
    QVERIFY(QFile::rename(templatePath, keptPath));
    const auto restore = qScopeGuard([&] {
        QFile::remove(templatePath);
        QFile::rename(keptPath, templatePath);
    });
    if (!content.isEmpty()) {
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(content) == content.size());
    }
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString pdfPath = out.filePath(QStringLiteral("specification.pdf"));
    ModalAnswers answers;
    QString told;
    QString title;
    answers.Box(QMessageBox::Ok, &told, &title);
    std::unique_ptr<Specification> window;
    if (way == QLatin1String("open")) {
        QWidget opener;
        opener.show();
        QVERIFY(!Specification::Open(&opener, m_scene, m_project.get(), *m_shot, DocumentNames()));
        QCOMPARE(title, QStringLiteral("Спецификация"));
        QVERIFY(print_buttons::ShownPreview() == nullptr);
    } else {
        window = MakeSpecification();
        QVERIFY(window);
        QVERIFY(!window->GetSpecification()->Refusal().isEmpty());
        // The print dialog would be answered with a PDF file, were it asked.
        answers.ThenOn<tvp::PrintDialog>([pdfPath](tvp::PrintDialog* dialog) {
            dialog->SetFile(pdfPath);
            dialog->accept();
        });
        const bool pdf = way == QLatin1String("pdf");
        QAction* action = print_buttons::ToolAction(window.get(), pdf ? QStringLiteral("&Сохранить в PDF...") : QStringLiteral("&Печать..."));
        QVERIFY(action);
        action->trigger();
        QCOMPARE(title, pdf ? QStringLiteral("Сохранить в PDF") : QStringLiteral("Печать"));
        // Saved by name, the file is refused too.
        QString error;
        QVERIFY(!window->SaveToPdfFile(pdfPath, &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(templatePath)), qPrintable(error));
    }
    QCOMPARE(answers.Answered(), 1);
    QCOMPARE(answers.boxTexts.size(), 1);
    QVERIFY2(told.contains(QDir::toNativeSeparators(templatePath)), qPrintable(told));
    QVERIFY2(told.contains(cause), qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("Сохранено")), qPrintable(told));
    QVERIFY(QDir(out.path()).isEmpty());
}

QTEST_MAIN(TestPrintPreview)
#include "test_print_preview_gl.moc"

namespace {

using print_buttons::ToolAction;

double Amount(QString text)
{
    text.remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A room of many different articles: three hundred rows, some names over two lines.
ReportData ManyRows()
{
    ReportData report;
    report.m_discount = 5.0;
    report.m_roundType = 2;
    for (int i = 1; i <= 300; ++i) {
        ReportEntry row;
        row.m_cipher = QStringLiteral("VC-%1").arg(i, 4, 10, QLatin1Char('0'));
        row.m_material = i % 2 ? QStringLiteral("Null") : QStringLiteral("Дуб натуральный");
        row.m_name = i % 7 == 0 ? QStringLiteral("Шкаф-купе с зеркальными дверями и подсветкой, глубина 600 мм")
                                : QStringLiteral("Стул, спинка %1 мм").arg(850 + 50 * (i % 4));
        row.m_price = 1000.0 * (i % 40) + 499.5;
        row.m_quantity = i % 3 + 1;
        row.m_cost = row.m_price * row.m_quantity;
        row.m_mark = i % 3;
        report.m_items.append(row);
    }
    return report;
}

} // namespace

void TestPrintPreview::samePagesEveryPath_data()
{
    QTest::addColumn<bool>("manyRows");
    QTest::addColumn<int>("variedRows");
    QTest::newRow("demo project") << false << 0;
    QTest::newRow("300 rows") << true << 0;
    // The demo catalogue with its generated variants: tables, dressers, chairs and open cabinets
    // of many sizes and colours, one each.
    QTest::newRow("300 different pieces") << false << 300;
}

// The specification saved with "Сохранить в PDF", printed to a PDF file with "Печать", made by
// tvptool, and shown: the same pages, rows whole and as tall as their text, headers and numbers
// whole, the totals and the signatures with the last row, and the amounts adding up.
void TestPrintPreview::samePagesEveryPath()
{
    if (qEnvironmentVariableIsSet("TVP_SAME_PAGES_APART"))
        QSKIP("each row runs in a process of its own");
    QFETCH(bool, manyRows);
    QFETCH(int, variedRows);
    fixture::VariedInstead room(m_demo, variedRows);
    QVERIFY2(room.PlaceInto(m_scene, m_project), qPrintable(room.Project().Error()));
    fixture::DemoProject* demo = &room.Project();
    LoadDealerInfo(demo->Folder().Path(QStringLiteral("dealer.info")));
    QVERIFY(demo->Folder().MakeCurrent());
    if (variedRows > 0)
        QCOMPARE(int(ModuleInstance::CollectReportData(m_scene)->m_items.size()), variedRows);
    // The footer names the project file as the tool names it.
    DocumentNames names;
    names.projectFile = QFileInfo(demo->ProjectPath()).fileName();
    m_project->SetFloat(QStringLiteral("discount"), 5.0f);
    const ReportData many = ManyRows();
    std::unique_ptr<PrintPreview> window;
    if (manyRows) {
        auto pages = std::make_shared<SpecificationPagedDocument>();
        pages->SetContent(many, m_project.get(), QImage(), *m_shot, QString(), names.projectFile);
        window = std::make_unique<PrintPreview>(pages, nullptr, QStringLiteral("Спецификация"), QPageLayout::Portrait);
        window->show();
    } else {
        window = MakeSpecification(names);
    }
    QVERIFY(window && QTest::qWaitForWindowExposed(window.get()));

    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString saved = m_out.filePath(QStringLiteral("saved-%1.pdf").arg(tag));
    {
        ModalAnswers answers;
        answers.FileName(saved).Box();
        ToolAction(window.get(), QStringLiteral("&Сохранить в PDF..."))->trigger();
        QVERIFY(answers.Done() && !answers.TimedOut());
    }
    QVERIFY(QFileInfo::exists(saved));

    const QString printed = m_out.filePath(QStringLiteral("printed-%1.pdf").arg(tag));
    QAction* print = ToolAction(window.get(), QStringLiteral("&Печать..."));
    QVERIFY(print_buttons::PrintIntoPdf([print] { print->trigger(); }, printed));

    // The tool's way: the project over the catalogue for the demo; in process for the rows made
    // here, as its command does it.
    const QString made = m_out.filePath(QStringLiteral("tool-%1.pdf").arg(tag));
    if (manyRows) {
        SpecificationPagedDocument pages;
        pages.SetContent(many, m_project.get(), QImage(), *m_shot, QString(), names.projectFile);
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        pages.LayOut(layout, 96, 96);
        QVERIFY(tvp::WritePdf(pages, made, layout, nullptr));
    } else {
        const QString shot = m_out.filePath(QStringLiteral("shot.png"));
        QVERIFY(m_shot->save(shot));
        m_project->SetFloat(QStringLiteral("discount"), 5.0f);
        QProcess tool;
        tool.start(fixture::BuildPath(TVP_TVPTOOL),
            {QStringLiteral("report"), QStringLiteral("spec"), demo->Folder().CataloguePath(), demo->ProjectPath(),
                QStringLiteral("--dealer"), demo->Folder().Path(QStringLiteral("dealer.info")), QStringLiteral("--shot"), shot,
                QStringLiteral("--out"), made});
        QVERIFY(child::Ended(tool, 120000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    }

    const QStringList pages = pdf::ComparablePages(saved);
    const int count = int(pages.size());
    QVERIFY(count >= 1);
    QCOMPARE(pdf::ComparablePages(printed), pages);
    QCOMPARE(pdf::ComparablePages(made), pages);
    // The preview shows as many pages.
    QCOMPARE(window->GetPages()->PageCount(), count);

    // Rows in order, each number and code on one line, the header whole on each page.
    static const QRegularExpression rowLine(QStringLiteral("^\\s*(\\d+)\\s+([A-Z]+-[\\w.~]+)\\s.*\\s{2,}(\\d{1,3}(?: \\d{3})*(?:,\\d\\d)?)\\s*$"));
    const int rows
        = manyRows ? int(many.m_items.size()) : int(ModuleInstance::CollectReportData(m_scene)->m_items.size());
    // A row's prices, count and amount: the amount is the discounted price times the count.
    static const QString money = QStringLiteral("(\\d{1,3}(?: \\d{3})*(?:,\\d\\d)?)");
    static const QRegularExpression pricesLine(QStringLiteral("\\s%1\\s{2,}%1\\s+(\\d+)\\s+\\**\\s+%1\\s*$").arg(money));
    QList<int> pageOfRow;
    QStringList rowPrices;
    double paid = 0;
    double gross = 0;
    // The closing part, when it does not fit below the totals, begins a page of its own whole.
    const bool closingAlone = count > 1 && !pages.last().contains(QStringLiteral("Шифр"));
    for (int p = 0; p < count; ++p) {
        for (const char* word : {"Шифр", "Материал", "Название", "Цена,", "Цена со", "Кол.,", "Метка", "Стоимость,"}) {
            QVERIFY2(pages.at(p).contains(QString::fromUtf8(word)) || (closingAlone && p + 1 == count),
                qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(word)));
        }
        if (count > 1)
            QVERIFY(pages.at(p).contains(pdf::PageNumberLabel(p + 1, count)));
        for (const QString& line : pages.at(p).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = rowLine.match(line);
            if (!match.hasMatch())
                continue;
            QCOMPARE(match.captured(1).toInt(), pageOfRow.size() + 1);
            pageOfRow << p;
            paid += Amount(match.captured(3));
            const QRegularExpressionMatch prices = pricesLine.match(line);
            QVERIFY2(prices.hasMatch(), qPrintable(line));
            const int quantity = prices.captured(3).toInt();
            QVERIFY2(std::abs(Amount(prices.captured(2)) * quantity - Amount(prices.captured(4))) < 0.005, qPrintable(line));
            gross += Amount(prices.captured(1)) * quantity;
            rowPrices << QStringLiteral("%1;%2;%3;%4").arg(match.captured(2)).arg(Amount(prices.captured(2))).arg(quantity).arg(Amount(prices.captured(4)));
        }
    }
    QCOMPARE(pageOfRow.size(), rows);
    // The totals on the last row's page, the amount to pay and the signatures there too or together
    // on the next; the amount to pay is the sum of the rows' amounts.
    const QString& last = pages.at(pageOfRow.last());
    static const QRegularExpression netLine(QStringLiteral("Итого с учетом скидки 5 %, руб:\\s+([\\d ]+(?:,\\d\\d)?)"));
    const QRegularExpressionMatch net = netLine.match(last);
    QVERIFY2(net.hasMatch(), qPrintable(last));
    QCOMPARE(Amount(net.captured(1)), paid);
    // Before the discount the rows' prices times their counts; the discount is the difference.
    static const QRegularExpression grossLine(QStringLiteral("Итого без скидки, руб:\\s+%1").arg(money));
    static const QRegularExpression discountLine(QStringLiteral("Скидка 5 %, руб:\\s+%1").arg(money));
    QVERIFY(grossLine.match(last).hasMatch() && discountLine.match(last).hasMatch());
    QVERIFY(std::abs(Amount(grossLine.match(last).captured(1)) - gross) < 0.005);
    QVERIFY(std::abs(Amount(discountLine.match(last).captured(1)) - (gross - paid)) < 0.005);
    for (const char* totals : {"Итого без скидки", "Скидка 5 %, руб:"})
        QVERIFY2(last.contains(QString::fromUtf8(totals)), totals);
    QCOMPARE(pageOfRow.last() + (closingAlone ? 1 : 0), count - 1);
    for (const char* closing : {"К оплате за мебель:", "Заказчик ____"})
        QVERIFY2(pages.last().contains(QString::fromUtf8(closing)), closing);
    // One price per piece: the price dump's rows are the specification's, discounted.
    if (!manyRows) {
        QProcess tool;
        tool.start(fixture::BuildPath(TVP_TVPTOOL),
            {QStringLiteral("report"), QStringLiteral("csv"), demo->Folder().CataloguePath(), demo->ProjectPath(),
                QStringLiteral("--dealer"), demo->Folder().Path(QStringLiteral("dealer.info"))});
        QVERIFY(child::Succeeded(tool, 120000));
        QStringList dumped;
        for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList cells = line.trimmed().split(QLatin1Char(';'));
            QCOMPARE(cells.size(), 5);
            dumped << QStringList({cells.at(0), cells.at(2), cells.at(3), cells.at(4)}).join(QLatin1Char(';'));
        }
        QCOMPARE(dumped, rowPrices);
    }

    // Each row as tall as its lines: from its number to the next row's (or the totals), no more
    // than its lines and the cell's padding.
    const QList<QList<pdf::Word>> words = pdf::PageWords(saved);
    QCOMPARE(int(words.size()), count);
    int checked = 0;
    for (const QList<pdf::Word>& page : words) {
        QList<qreal> tops;
        qreal totals = -1;
        qreal header = -1;
        for (const pdf::Word& word : page) {
            if (word.text == QStringLiteral("Шифр") && header < 0)
                header = word.box.top();
        }
        for (const pdf::Word& word : page) {
            bool number = false;
            word.text.toInt(&number);
            if (number && word.box.left() < 50 && header >= 0 && word.box.top() > header)
                tops << word.box.top();
            if (word.text == QStringLiteral("Итого") && totals < 0)
                totals = word.box.top();
        }
        // In the order of the page: pdftotext lists some words out of it.
        std::sort(tops.begin(), tops.end());
        if (totals > 0)
            tops << totals;
        for (qsizetype i = 0; i + 1 < tops.size(); ++i) {
            QList<int> lines;
            for (const pdf::Word& word : page) {
                const int line = int(std::lround(word.box.top()));
                if (word.box.top() >= tops.at(i) - 1 && word.box.top() < tops.at(i + 1) - 1 && !lines.contains(line))
                    lines << line;
            }
            const qreal height = tops.at(i + 1) - tops.at(i);
            QVERIFY2(height <= lines.size() * 12.5 + 6,
                qPrintable(QStringLiteral("a row of %1 lines is %2 pt tall (at %3 pt, row %4 of the page)")
                              .arg(lines.size())
                              .arg(height)
                              .arg(tops.at(i))
                              .arg(i + 1)));
            ++checked;
        }
    }
    // All but the last row of each page of rows but the last.
    QCOMPARE(checked, rows - (count - (closingAlone ? 1 : 0)) + 1);

    // Within a page of the fewest the content needs: the document as one flow on endless paper,
    // priced as the window prices it (the discount brings a column of its own).
    const std::shared_ptr<ReportData> placed = ModuleInstance::CollectReportData(m_scene);
    placed->LoadPriceSettings(m_project.get());
    ProgramDocument flow;
    flow.setHtml(manyRows ? SpecificationDocument::MakeDocumentHtml(many, m_project.get(), QImage(), *m_shot)
                          : SpecificationDocument::MakeDocumentHtml(*placed, m_project.get(),
                              SpecificationDocument::DealerLogo(m_project.get()), *m_shot));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(&flow, layout, 96, 96);
    const QSizeF page = flow.pageSize();
    const qreal margin = flow.rootFrame()->frameFormat().topMargin() + flow.rootFrame()->frameFormat().bottomMargin();
    flow.setPageSize(QSizeF(page.width(), 1e6));
    const int ideal = int(std::ceil((flow.documentLayout()->documentSize().height() - margin) / (page.height() - margin)));
    QVERIFY2(count <= ideal + 1, qPrintable(QStringLiteral("%1 pages, %2 would do").arg(count).arg(ideal)));
}
