#include "demo_main_window.h"
#include "outside_tools.h"
#include "pdf_tools.h"

#include "assembling_list_dialog.h"
#include "assembling_shots_widget.h"
#include "box.h"
#include "demo_project_fixture.h"
#include "gl_view.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "modal_answers.h"
#include "module.h"
#include "module_instance.h"
#include "preview_dialog.h"
#include "print_preview_window.h"
#include "print_server.h"
#include "program_globals.h"
#include "specification_window.h"
#include "tvp_utils_gl.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include "print_dialog.h"
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The green of the selection's corner marks and highlights, drawn or blended over the room.
bool IsSelectionGreen(QRgb c)
{
    return qGreen(c) >= 150 && qGreen(c) > 2 * qRed(c) + 40 && qGreen(c) > 2 * qBlue(c) + 40;
}

// Selection green within radius of the points, or over the whole picture without points.
int SelectionGreen(const QImage& picture, const QList<QPoint>& points = {}, int radius = 8)
{
    int count = 0;
    const auto countIn = [&](const QRect& area) {
        const QRect inside = area & picture.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += IsSelectionGreen(picture.pixel(x, y)) ? 1 : 0;
        }
    };
    if (points.isEmpty())
        countIn(picture.rect());
    for (const QPoint& p : points)
        countIn(QRect(p - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1)));
    return count;
}

// Share of the pixels that differ clearly (past JPEG's blur) between two pictures of one size.
double ClearlyDifferent(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 90)
                ++differ;
        }
    }
    return double(differ) / (double(a.width()) * a.height());
}

// The heights of the patches where two pictures of one size differ clearly: the labels one of
// them has over the other.
QList<QRect> DifferentPatches(const QImage& a, const QImage& b)
{
    const int w = a.width();
    const int h = a.height();
    QList<bool> mask(qsizetype(w) * h, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            mask[qsizetype(y) * w + x] = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 90;
        }
    }
    QList<QRect> patches;
    QList<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!mask[qsizetype(y) * w + x])
                continue;
            QRect patch(x, y, 1, 1);
            int pixels = 0;
            stack = {QPoint(x, y)};
            mask[qsizetype(y) * w + x] = false;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                ++pixels;
                patch |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (n.x() >= 0 && n.y() >= 0 && n.x() < w && n.y() < h && mask[qsizetype(n.y()) * w + n.x()]) {
                        mask[qsizetype(n.y()) * w + n.x()] = false;
                        stack.append(n);
                    }
                }
            }
            if (pixels >= 30)
                patches << patch;
        }
    }
    return patches;
}

QAction* ToolAction(QWidget* window, const QString& text)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// The print dialog answered with a PDF file.
void PrintToFile(tvp::PrintDialog* dialog, const QString& path)
{
    dialog->SetFile(path);
    dialog->accept();
}

// The print path answered with a PDF file: with no print system here, the box saying no printer
// was found, the print dialog given the file, and the box naming it.
void PrintToFile(ModalAnswers& answers, const QString& path)
{
    print_server::UseNoServer();
    answers.Box();
    answers.ThenOn<tvp::PrintDialog>([path](tvp::PrintDialog* dialog) { PrintToFile(dialog, path); });
    answers.Box();
}

} // namespace

// The documents made through the program's own commands and buttons show the room, whatever is
// selected on screen, and the screen keeps its selection; the assembling list gives the same
// pages printed and saved.
class TestDocumentPictures : public QObject
{
    Q_OBJECT

public:
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelDocumentPicturesTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void documentsShowTheRoomOnly_data();
    void documentsShowTheRoomOnly();
    void assemblingListOneLayout();

private:
    // The document made through the window's command, with its pictures as the PDF stores them.
    QList<pdf::StoredImage> MakeDocument(const QString& document, const QString& tag);
    QString Pdf(const QString& name) const { return m_out.filePath(name + QStringLiteral(".pdf")); }
    // The shot among the document's pictures: the one as large as the view's frame.
    QImage Shot(const QList<pdf::StoredImage>& images) const;
    // The corners of the instance's box as the view shows them, in the frame's pixels.
    QList<QPoint> Corners(ModuleInstance* instance) const;
    // The view as the screen shows it.
    QImage Screen() const;
    // The assembling shots window through the window's command, one shot, then "Ready"; the steps
    // given answer the assembling list that opens.
    void MakeAssemblingList(const std::function<void(ModalAnswers&)>& steps);
    ModuleInstance* Wardrobe() const
    {
        return fixture::TopLevel(m_demo.Scene(), QStringLiteral("Cabinets/Wardrobe.module"));
    }

    fixture::DemoMainWindow m_demo;
    GLView* m_view = nullptr;
    QTemporaryDir m_out;
    QTemporaryDir m_scratch;
};

void TestDocumentPictures::initTestCase()
{
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    m_demo.window->SetProgramDir(m_demo.folder.Path());
    m_view = m_demo.window->GetGLView();
    QVERIFY(m_out.isValid() && m_scratch.isValid());
    QVERIFY(Wardrobe());
}

void TestDocumentPictures::cleanupTestCase()
{
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
}

void TestDocumentPictures::init()
{
    QVERIFY(m_demo.Activate());
    QVERIFY(QDir::setCurrent(m_demo.folder.Path()));
}

void TestDocumentPictures::cleanup()
{
    ModalAnswers::CloseModals();
    m_view->SelectInstance(nullptr);
}

QList<pdf::StoredImage> TestDocumentPictures::MakeDocument(const QString& document, const QString& tag)
{
    MainWindow& w = *m_demo.window;
    const QString path = Pdf(document + QLatin1Char('-') + tag);
    QFile::remove(path);
    if (document == QLatin1String("specification")) {
        fixture::ActionOf(w, "reportAction")->trigger();
        Specification* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            window = window ? window : qobject_cast<Specification*>(top);
        if (!window || !QTest::qWaitForWindowExposed(window))
            return {};
        ModalAnswers answers;
        answers.FileName(path).Box();
        ToolAction(window, QStringLiteral("&Сохранить в PDF..."))->trigger();
        window->close();
    } else if (document == QLatin1String("sheet")) {
        ModalAnswers answers;
        answers.ThenOn<PreviewDialog>([](PreviewDialog* d) { d->findChild<QPushButton*>(QStringLiteral("printButton"))->click(); });
        PrintToFile(answers, path);
        answers.ThenOn<PreviewDialog>([](PreviewDialog* d) { d->reject(); });
        fixture::ActionOf(w, "previewAction")->trigger();
        if (!answers.Done())
            return {};
    } else {
        MakeAssemblingList([path](ModalAnswers& answers) {
            answers.ThenOn<AssemblingListDialog>([](AssemblingListDialog* d) {
                d->findChild<QPushButton*>(QStringLiteral("saveToPdfButton"))->click();
            });
            answers.FileName(path).Box();
            answers.ThenOn<AssemblingListDialog>([](AssemblingListDialog* d) { d->accept(); });
        });
    }
    return QFile::exists(path) ? pdf::StoredImages(path, m_scratch) : QList<pdf::StoredImage>();
}

void TestDocumentPictures::MakeAssemblingList(const std::function<void(ModalAnswers&)>& steps)
{
    fixture::ActionOf(*m_demo.window, "assemblingListAction")->trigger();
    MakeAssemblingShotsWidget* shots = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        shots = shots ? shots : qobject_cast<MakeAssemblingShotsWidget*>(top);
    QVERIFY(shots);
    QTest::mouseClick(shots->findChild<QPushButton*>(QStringLiteral("addShotButton")), Qt::LeftButton);
    QCOMPARE(shots->GetShots().size(), 1);
    // The shot is told in the window's status bar.
    QCOMPARE(m_demo.window->statusBar()->currentMessage(), QStringLiteral("Снимок 1 добавлен в монтажный лист"));
    ModalAnswers answers;
    steps(answers);
    QTest::mouseClick(shots->findChild<QPushButton*>(QStringLiteral("readyButton")), Qt::LeftButton);
    QVERIFY(answers.Done() && !answers.TimedOut());
}

QImage TestDocumentPictures::Shot(const QList<pdf::StoredImage>& images) const
{
    const QSize frame = m_view->size() * m_view->devicePixelRatio();
    for (const pdf::StoredImage& stored : images) {
        if (stored.image.size() == frame)
            return stored.image.convertToFormat(QImage::Format_RGB32);
    }
    return QImage();
}

QList<QPoint> TestDocumentPictures::Corners(ModuleInstance* instance) const
{
    const Box box = instance->GetBoundingBox();
    const double ratio = m_view->devicePixelRatio();
    QList<QPoint> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
        const QPoint p = fixture::PixelOf(m_view, corner) * ratio;
        if (m_view->rect().adjusted(4, 4, -4, -4).contains(p / ratio))
            corners << p;
    }
    return corners;
}

QImage TestDocumentPictures::Screen() const
{
    const QPoint origin = m_view->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), m_view->width(), m_view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void TestDocumentPictures::documentsShowTheRoomOnly_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("element");
    // Split with assemblingListOneLayout, the case after these, over the parts of a run.
    int number = 0;
    for (const char* document : {"specification", "sheet", "assembling"}) {
        for (const bool element : {false, true}) {
            if (fixture::InShard(number++))
                QTest::addRow("%s, %s selected", document, element ? "element" : "module")
                    << QString::fromLatin1(document) << element;
        }
    }
}

// The same document made with nothing selected and with the wardrobe (or one of its parts)
// selected: the same picture of the room, no selection green at the wardrobe's corners; the
// screen shows the selection before and after.
void TestDocumentPictures::documentsShowTheRoomOnly()
{
    QFETCH(QString, document);
    QFETCH(bool, element);
    m_view->SelectInstance(nullptr);
    // The view drawn anew with nothing selected.
    QSignalSpy swapped(m_view, &QOpenGLWidget::frameSwapped);
    m_view->update();
    QVERIFY(swapped.wait(10000));
    const QImage plain = Shot(MakeDocument(document, QStringLiteral("plain")));
    QVERIFY2(!plain.isNull(), "no picture of the view's size in the plain document");

    // Selected as a click selects: the view drawn anew.
    ModuleInstance* wardrobe = Wardrobe();
    m_view->SelectInstance(wardrobe);
    ModuleInstance* part = nullptr;
    if (element) {
        for (ModuleInstance* child : std::as_const(wardrobe->m_children))
            part = part ? part : child->GetElement();
        QVERIFY(part);
        m_view->SelectInstance(part);
    }
    m_view->update();
    const QList<QPoint> corners = Corners(wardrobe);
    QVERIFY(corners.size() >= 4);
    // The fixture shows the selection: the screen has its green where the picture has none.
    QTRY_VERIFY(SelectionGreen(Screen()) > SelectionGreen(plain) + 50);
    if (!element)
        QVERIFY(SelectionGreen(Screen(), corners) > 20);

    const QImage selected = Shot(MakeDocument(document, element ? QStringLiteral("element") : QStringLiteral("module")));
    QVERIFY2(!selected.isNull(), "no picture of the view's size in the document");
    QCOMPARE(SelectionGreen(selected, corners), SelectionGreen(plain, corners));
    QCOMPARE(SelectionGreen(selected), SelectionGreen(plain));
    QVERIFY2(ClearlyDifferent(selected, plain) < 0.001, qPrintable(QString::number(ClearlyDifferent(selected, plain))));

    // The screen keeps the selection, with the document's windows gone.
    QTRY_VERIFY(SelectionGreen(Screen()) > SelectionGreen(plain) + 50);
    QCOMPARE(m_view->Editor().SelectedModule(), wardrobe);
}

// Through the program's buttons: the assembling list printed and saved gives the same pages,
// and its shot carries the modules' numbers large enough to read on paper.
void TestDocumentPictures::assemblingListOneLayout()
{
    // The seventh case of the test: in the part that takes it.
    if (!fixture::InShard(6))
        QSKIP("run by another part of the test");
    const QString saved = Pdf(QStringLiteral("assembling-saved"));
    const QString printed = Pdf(QStringLiteral("assembling-printed"));
    QFile::remove(saved);
    QFile::remove(printed);
    const QImage room = tvp::GrabViewForDocument(m_view);
    MakeAssemblingList([&](ModalAnswers& answers) {
        answers.ThenOn<AssemblingListDialog>([](AssemblingListDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("saveToPdfButton"))->click();
        });
        answers.FileName(saved).Box();
        answers.ThenOn<AssemblingListDialog>([](AssemblingListDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
        });
        PrintToFile(answers, printed);
        answers.ThenOn<AssemblingListDialog>([](AssemblingListDialog* d) { d->accept(); });
    });
    QVERIFY(QFile::exists(saved) && QFile::exists(printed));
    const QStringList pages = pdf::ComparablePages(saved);
    QVERIFY(pages.size() > 1);
    QCOMPARE(pdf::PageSize(printed), pdf::PageSize(saved));
    QCOMPARE(pdf::ComparablePages(printed), pages);
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY(pages.at(i).contains(pdf::PageNumberLabel(i + 1, int(pages.size()))));

    // The numbers are what the shot has over the room (the mouse never moved over the view: the
    // camera's direction is the one drawn): each in a box at least 5 mm high on the page.
    const QList<pdf::StoredImage> images = pdf::StoredImages(saved, m_scratch);
    const QImage shot = Shot(images);
    QVERIFY(!shot.isNull());
    double ppi = 0;
    for (const pdf::StoredImage& stored : images)
        ppi = stored.image.size() == shot.size() ? stored.ppi : ppi;
    QVERIFY(ppi > 0);
    const QList<QRect> labels = DifferentPatches(shot, room);
    QVERIFY2(labels.size() >= 3, qPrintable(QString::number(labels.size())));
    for (const QRect& label : labels) {
        const double mm = label.height() * 25.4 / ppi;
        QVERIFY2(mm >= 5.0, qPrintable(QStringLiteral("%1 mm at %2, %3").arg(mm).arg(label.x()).arg(label.y())));
    }
}

QTEST_MAIN(TestDocumentPictures)
#include "test_document_pictures.moc"
