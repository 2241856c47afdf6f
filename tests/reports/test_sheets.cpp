#include "build_paths.h"
#include "demo_project_fixture.h"
#include "document_language.h"
#include "hostile_values.h"
#include "log_capture.h"
#include "program_language.h"
#include "modal_answers.h"
#include "pdf_tools.h"
#include "price_spellings.h"
#include "print_buttons.h"
#include "print_preview_window.h"
#include "child_waits.h"
#include "outside_tools.h"

#include "assembling_list_dialog.h"
#include "base.h"
#include "ddval_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "document_names.h"
#include "mat_config.h"
#include "module.h"
#include "module_instance.h"
#include "preview_dialog.h"
#include "price_list_dialog.h"
#include "program_document.h"
#include "program_globals.h"
#include "report_data.h"
#include "report_dialog.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "shot_dialog.h"
#include "specification_window.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "version.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <cstdlib>

using tvp::Child;

// The room preview sheet, the price list, the assembling list and the project shots dialog over
// the demo content.
class TestSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sheetGeometry();
    void sheetLogo_data();
    void sheetLogo();
    void sheetShot_data();
    void sheetShot();
    void sheetTexts();
    void sheetJpeg_data();
    void sheetJpeg();
    void sheetPrintFillsPage_data();
    void sheetPrintFillsPage();
    void sheetDiscountFitsSumBox();

    void priceListChooser();
    void priceListLegendAndTerms();
    void priceListWindowKeepsWords();
    void priceListWithoutDealer();
    void priceListPdfAndText();
    void priceListEveryModule();
    void priceListLineCoefficientSpellings_data();
    void priceListLineCoefficientSpellings();

    void assemblingShots();
    void assemblingTrees();
    void assemblingNodeTexts_data();
    void assemblingNodeTexts();
    void assemblingNodeDrawing();
    void assemblingTallTree();
    void assemblingLongNamesWrap_data();
    void assemblingLongNamesWrap();
    void assemblingPdf();
    void assemblingOwnColours();
    void assemblingBigRoomFillsPages_data();
    void assemblingBigRoomFillsPages();
    void assemblingShotPages_data();
    void assemblingShotPages();
    void assemblingFirstPage_data();
    void assemblingFirstPage();
    void printedAsSaved_data();
    void printedAsSaved();
    void hostileValuesKeepToPage_data();
    void hostileValuesKeepToPage();

    void shotDialog();
    void proposedFileNames();

private:
    fixture::DemoProject m_demo;
    SceneManager m_scene;
    std::unique_ptr<ValDir> m_project;
    QTemporaryDir m_out;
};

namespace {

QByteArray Png(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage Picture(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// What the window gives the documents of the demo project saved as "demo.tvp".
DocumentNames DemoNames()
{
    DocumentNames names;
    names.projectFile = QStringLiteral("demo.tvp");
    return names;
}

bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

bool IsColour(const QImage& image, int x, int y, const QColor& colour, int tolerance = 8)
{
    const QColor c = image.pixelColor(x, y);
    return qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
        && qAbs(c.blue() - colour.blue()) <= tolerance;
}

// "842 x 595 pts (A4)" or "841.89 x 595.28 pts (A4)".
bool IsA4Landscape(const QString& pageSize)
{
    const QStringList parts = pageSize.split(QLatin1Char(' '));
    return parts.size() >= 5 && qAbs(parts.at(0).toDouble() - 841.89) < 0.5
        && qAbs(parts.at(2).toDouble() - 595.28) < 0.5 && pageSize.endsWith(QLatin1String("(A4)"));
}

// A project root with a "Dealer" folder holding the logo bytes.
std::unique_ptr<ValDir> ProjectWithLogo(const QByteArray& logo)
{
    auto project = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
    ValDir* dealer = project->NewDir(QStringLiteral("Dealer"));
    if (!logo.isEmpty())
        dealer->SetBinary(QStringLiteral("dealerLogo"), logo);
    return project;
}

ValDir* Node(ValDir* parent, const QString& cipher, const QString& material, int count = 1)
{
    auto* node = new ValDir(parent, QStringLiteral("no/such/module"));
    node->SetUnicodeString(QStringLiteral("name"), QStringLiteral("Part"));
    if (!cipher.isEmpty())
        node->SetUnicodeString(QStringLiteral("cipher"), cipher);
    if (!material.isEmpty())
        node->SetUnicodeString(QStringLiteral("material"), material);
    node->SetInt(QStringLiteral("count"), count);
    return node;
}

// Prints through the window's print button, the print dialog answered with a PDF file.
bool PrintThroughButton(QWidget* window, const QString& buttonName, const QString& pdfPath)
{
    auto* button = window->findChild<QPushButton*>(buttonName);
    return button && print_buttons::PrintIntoPdf([button] { button->click(); }, pdfPath);
}

// The rows of a rendered page that hold anything but white, as a share of its height: the lowest
// one, above the page number's strip at the foot.
double FilledHeight(const QImage& page)
{
    const int foot = page.height() * 93 / 100;
    for (int y = foot - 1; y >= 0; --y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 200)
                return double(y + 1) / page.height();
        }
    }
    return 0.0;
}

QList<QImage> RenderedPages(const QString& pdfPath, const QTemporaryDir& scratch, int dpi)
{
    const QString prefix = scratch.filePath(QStringLiteral("render"));
    pdf::Run("pdftoppm", { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdfPath, prefix });
    QList<QImage> pages;
    QStringList files = QDir(scratch.path()).entryList({ QStringLiteral("render*.png") }, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages << QImage(scratch.filePath(file));
    return pages;
}

// The first line of the document that ends inside a word (a letter or digit on both sides of
// the break), with its block's text; empty when every line ends between words.
QString WordBrokenOverLines(const QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (end > 0 && end < text.size() && text.at(end - 1).isLetterOrNumber() && text.at(end).isLetterOrNumber())
                return text.left(end) + QLatin1Char('|') + text.mid(end);
        }
    }
    return QString();
}

} // namespace

void TestSheets::initTestCase()
{
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_out.isValid());
}

void TestSheets::cleanupTestCase()
{
    ClearDealerInfo();
    m_demo.Close();
}

void TestSheets::init()
{
    m_project = m_demo.PlaceProject(m_scene);
    QVERIFY(m_project);
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
}

void TestSheets::cleanup()
{
    m_scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
}

// Without a dealer logo: the boxes, the rule line and the frame where the sheet's geometry puts them.
void TestSheets::sheetGeometry()
{
    LogCapture log;
    ValDir bare(nullptr, QStringLiteral("root"));
    PreviewDialog dialog(nullptr, m_scene, &bare, QImage());
    const QImage sheet = dialog.GetSheet().toImage();
    QCOMPARE(sheet.size(), QSize(1188, 840));
    QCOMPARE(dialog.GetDealerName(), QStringLiteral("Название организации не указано"));
    QVERIFY(log.Has(QStringLiteral("нет данных дилера")));
    {
        // The sheet is in the program's language: English too where the name is missing.
        fixture::UseDocumentLanguage(tvp::Language::English);
        PreviewDialog english(nullptr, m_scene, &bare, QImage());
        const QString name = english.GetDealerName();
        fixture::UseDocumentLanguage(tvp::Language::Russian);
        QCOMPARE(name, QStringLiteral("Company name not given"));
    }

    // The rule line under the 33-pixel program logo.
    QVERIFY(IsColour(sheet, 600, 43, Qt::black));
    QVERIFY(IsWhite(sheet, 600, 42) && IsWhite(sheet, 600, 44));

    const QColor fill(240, 240, 240);
    const QColor edge(100, 100, 100);
    // Left column at x 420, 409 wide; right column at x 839, 329 wide; rows 45 high, 55 apart.
    for (int top : { 53, 108 }) {
        const int mid = top + 30;
        QVERIFY2(IsColour(sheet, 420, mid, edge) && IsWhite(sheet, 419, mid), qPrintable(QString::number(top)));
        QVERIFY(IsColour(sheet, 829, mid, edge) && IsWhite(sheet, 830, mid));
        QVERIFY(IsColour(sheet, 839, mid, edge) && IsWhite(sheet, 838, mid));
        QVERIFY(IsColour(sheet, 1168, mid, edge) && IsWhite(sheet, 1169, mid));
        QVERIFY(IsColour(sheet, 700, top, edge) && IsWhite(sheet, 700, top - 1));
        QVERIFY(IsColour(sheet, 700, top + 45, edge) && IsWhite(sheet, 700, top + 46));
        QVERIFY(IsColour(sheet, 1100, top + 40, fill));
    }
    // The frame from y 163 to 830, empty without a shot.
    QVERIFY(IsColour(sheet, 600, 163, Qt::black) && IsWhite(sheet, 600, 162));
    QVERIFY(IsColour(sheet, 600, 830, Qt::black) && IsWhite(sheet, 600, 831));
    QVERIFY(IsColour(sheet, 20, 500, Qt::black) && IsWhite(sheet, 19, 500));
    QVERIFY(IsWhite(sheet, 600, 500));

    // On a 1024×768 screen the window shows the whole sheet, the boxes at its right edge too: no
    // scroll bar hides them.
    dialog.resize(1000, 700);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* area = dialog.findChild<QScrollArea*>();
    QVERIFY(area);
    QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    auto* shown = qobject_cast<QLabel*>(area->widget());
    QVERIFY(shown && shown->width() <= area->viewport()->width());
    QVERIFY2(qAbs(shown->pixmap().width() * 840.0 / shown->pixmap().height() - 1188) < 4, qPrintable(QStringLiteral("%1x%2").arg(shown->pixmap().width()).arg(shown->pixmap().height())));
}

void TestSheets::sheetLogo_data()
{
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<int>("boxHeight");
    QTest::addColumn<int>("frameTop");
    QTest::addColumn<bool>("warned");
    QTest::newRow("400x100 scaled to 200x50") << Png(400, 100, Qt::blue) << 20 << 113 << false;
    QTest::newRow("50x25 enlarged to 200x100") << Png(50, 25, Qt::blue) << 45 << 163 << false;
    QTest::newRow("not a PNG counts as none") << QByteArray("GIF89a, or anything else") << 45 << 163 << true;
}

void TestSheets::sheetLogo()
{
    QFETCH(QByteArray, logo);
    QFETCH(int, boxHeight);
    QFETCH(int, frameTop);
    QFETCH(bool, warned);
    LogCapture log;
    const std::unique_ptr<ValDir> project = ProjectWithLogo(logo);
    PreviewDialog dialog(nullptr, m_scene, project.get(), QImage());
    const QImage sheet = dialog.GetSheet().toImage();
    const QColor edge(100, 100, 100);
    QVERIFY(IsColour(sheet, 700, 53, edge));
    QVERIFY(IsColour(sheet, 700, 53 + boxHeight, edge) && IsWhite(sheet, 700, 54 + boxHeight));
    QVERIFY(IsColour(sheet, 600, frameTop, Qt::black) && IsWhite(sheet, 600, frameTop - 1));
    QCOMPARE(log.Has(QStringLiteral("PNG")), warned);
    // The logo itself: blue at the top left of its place, unless it did not decode.
    QCOMPARE(IsColour(sheet, 25, 58, Qt::blue, 30), !warned);
}

void TestSheets::sheetShot_data()
{
    QTest::addColumn<QSize>("shotSize");
    QTest::addColumn<QRect>("drawn");
    // The frame is 1148 x 667 at (20, 163), its centre (594, 497): a large shot is brought to the
    // frame's height less 10 first.
    QTest::newRow("large, scaled down") << QSize(3000, 2000) << QRect(594 - 493, 497 - 328, 985, 657);
    QTest::newRow("small, not enlarged") << QSize(100, 50) << QRect(544, 472, 100, 50);
    QTest::newRow("wide, scaled to the width") << QSize(4000, 400) << QRect(594 - 569, 497 - 56, 1138, 113);
}

void TestSheets::sheetShot()
{
    QFETCH(QSize, shotSize);
    QFETCH(QRect, drawn);
    ValDir bare(nullptr, QStringLiteral("root"));
    PreviewDialog dialog(nullptr, m_scene, &bare, Picture(shotSize.width(), shotSize.height(), Qt::red));
    const QImage sheet = dialog.GetSheet().toImage();
    const QRect inner = drawn.adjusted(2, 2, -2, -2);
    for (const QPoint& p :
        { inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(), inner.center() })
        QVERIFY2(IsColour(sheet, p.x(), p.y(), Qt::red, 40), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    const QRect outer = drawn.adjusted(-3, -3, 3, 3);
    for (const QPoint& p : { outer.topLeft(), outer.bottomRight() })
        QVERIFY2(IsWhite(sheet, p.x(), p.y()), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

// The demo project's order values, the total before the discount and the discount in its corner.
void TestSheets::sheetTexts()
{
    PreviewDialog dialog(nullptr, m_scene, m_project.get(), QImage());
    std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    report->LoadPriceSettings(m_project.get());
    QVERIFY(report->GetTotalCost(false) > report->GetTotalCost(true));
    // The amount to pay: after the discount, written the Russian way.
    QCOMPARE(dialog.GetSumText(), tvp::MoneyToShownText(report->GetTotalCost(true)) + QStringLiteral(" руб."));
    QCOMPARE(dialog.GetDiscountText(), QStringLiteral("5"));
    QCOMPARE(dialog.GetDealerName(), QStringLiteral("Салон мебели (демо)"));

    // Printed as one page, the sheet drawn for the page: 1188 pixels wide, of the shape of the
    // page's text area less a little of its height; on A4 landscape at 96 pixels an inch the
    // area is 1046 x 717 (1 cm margins of 38 pixels).
    const std::shared_ptr<PagedDocument> print = dialog.MakePrintDocument();
    auto* sheet = dynamic_cast<SheetPagedDocument*>(print.get());
    QVERIFY(sheet);
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    sheet->LayOut(layout, 96, 96);
    QCOMPARE(sheet->PageCount(), 1);
    QCOMPARE(sheet->PageSize().toSize(), QSize(1122, 794));
    QCOMPARE(sheet->SheetRect(), QRectF(38, 38, 1046, 696));
    QCOMPARE(sheet->SheetSize(), QSize(1188, 790));

    // A project without discount shows 0.
    m_project->SetFloat(QStringLiteral("discount"), 0.0f);
    PreviewDialog plain(nullptr, m_scene, m_project.get(), QImage());
    QCOMPARE(plain.GetDiscountText(), QStringLiteral("0"));
}

void TestSheets::sheetJpeg_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "sheet"
                               << "sheet.jpg";
    QTest::newRow("jpeg kept") << "sheet.jpeg"
                               << "sheet.jpeg";
    QTest::newRow("other suffix kept") << "sheet.png"
                                       << "sheet.png";
    QTest::newRow("dot in the folder") << "a.b/sheet"
                                       << "a.b/sheet.jpg";
}

void TestSheets::sheetJpeg()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QDir(m_out.path()).mkpath(QStringLiteral("a.b"));
    ValDir bare(nullptr, QStringLiteral("root"));
    PreviewDialog dialog(nullptr, m_scene, &bare, QImage());
    const QString path = m_out.filePath(chosen);
    QCOMPARE(PreviewDialog::JpgFileName(path), m_out.filePath(written));
    QVERIFY(dialog.SaveToJpgFile(path));
    QFile file(m_out.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(3).startsWith("\xFF\xD8\xFF"));
    file.close();
    QCOMPARE(QImage(m_out.filePath(written), "JPG").size(), QSize(1188, 840));

    // A failed save is reported.
    LogCapture log;
    QString error;
    QVERIFY(!dialog.SaveToJpgFile(m_out.filePath(QStringLiteral("missing/folder/sheet")), &error));
    QVERIFY(error.contains(QStringLiteral("sheet.jpg")));
    QVERIFY(log.Problems() > 0);
}

void TestSheets::sheetPrintFillsPage_data()
{
    QTest::addColumn<int>("variedRows");
    QTest::newRow("demo project") << 0;
    QTest::newRow("300 different pieces") << 300;
}

// Printed through its button, the sheet fills the landscape page, its texts as text, and the sum
// box shows the amount to pay with the amount before the discount, the specification's totals
// of the room; the tool prints the same page.
void TestSheets::sheetPrintFillsPage()
{
    QFETCH(int, variedRows);
    fixture::VariedInstead room(m_demo, variedRows);
    QVERIFY2(room.PlaceInto(m_scene, m_project), qPrintable(room.Project().Error()));
    fixture::DemoProject* demo = &room.Project();
    LoadDealerInfo(demo->Folder().Path(QStringLiteral("dealer.info")));
    QVERIFY(demo->Folder().MakeCurrent());
    // As the program does at start in its folder: the header prints the content version.
    QVERIFY(ReadContentVersion(nullptr));
    std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    if (variedRows > 0)
        QCOMPARE(int(report->m_items.size()), variedRows);
    // The header names the project file as the tool names it.
    DocumentNames names;
    names.projectFile = QFileInfo(demo->ProjectPath()).fileName();

    const QImage shot = Picture(1024, 640, Qt::darkCyan);
    PreviewDialog dialog(nullptr, m_scene, m_project.get(), shot, names);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString pdf = m_out.filePath(QStringLiteral("sheet-%1.pdf").arg(tag));
    QFile::remove(pdf);
    QVERIFY(PrintThroughButton(&dialog, QStringLiteral("printButton"), pdf));
    QCOMPARE(pdf::PageTexts(pdf).size(), 1);
    QVERIFY2(IsA4Landscape(pdf::PageSize(pdf)), qPrintable(pdf::PageSize(pdf)));

    // The tool's way: the same page, but for the minute it was made.
    const QString shotPath = m_out.filePath(QStringLiteral("sheet-shot.png"));
    QVERIFY(shot.save(shotPath));
    const QString made = m_out.filePath(QStringLiteral("sheet-tool-%1.pdf").arg(tag));
    QProcess tool;
    tool.start(fixture::BuildPath(TVP_TVPTOOL),
        {QStringLiteral("report"), QStringLiteral("sheet"), demo->Folder().CataloguePath(), demo->ProjectPath(),
            QStringLiteral("--dealer"), demo->Folder().Path(QStringLiteral("dealer.info")), QStringLiteral("--shot"), shotPath,
            QStringLiteral("--out"), made});
    QVERIFY(child::Ended(tool, 120000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    QCOMPARE(pdf::ComparablePages(made), pdf::ComparablePages(pdf));
    QVERIFY2(IsA4Landscape(pdf::PageSize(made)), qPrintable(pdf::PageSize(made)));

    const QString text = pdf::Text(pdf).simplified();
    // The file in brackets, spaced as words are.
    QVERIFY2(text.contains(QStringLiteral("(Файл: %1)").arg(names.projectFile)), qPrintable(text.left(300)));
    report->LoadPriceSettings(m_project.get());
    const auto shown = [](double amount) { return tvp::MoneyToShownText(amount).replace(QChar::Nbsp, QLatin1Char(' ')); };
    for (const QString& expected : { QStringLiteral("к оплате за мебель"), shown(report->GetTotalCost(true)) + QStringLiteral(" руб."),
             QStringLiteral("без скидки %1 руб., скидка 5 % (%2 руб.)")
                 .arg(shown(report->GetTotalCost(false)), shown(report->GetTotalCost(false) - report->GetTotalCost(true))),
             QStringLiteral("Салон мебели (демо)"), QStringLiteral("ДМ-0042"), QStringLiteral("Иванов Иван Иванович") })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    // The sheet's lines as readable as their neighbours: the discount's line under the amount to
    // pay no smaller than the box's caption; no label or unit parted from its number.
    const QList<pdf::Word> words = pdf::PageWords(pdf).value(0);
    const auto height = [&words](const QString& text) {
        for (const pdf::Word& word : words) {
            if (word.text == text)
                return word.box.height();
        }
        return 0.0;
    };
    QVERIFY2(height(QStringLiteral("скидки")) >= height(QStringLiteral("оплате")) - 0.01 && height(QStringLiteral("оплате")) > 0,
        qPrintable(QStringLiteral("%1 under %2").arg(height(QStringLiteral("скидки"))).arg(height(QStringLiteral("оплате")))));
    for (qsizetype i = 1; i < words.size(); ++i) {
        const pdf::Word& word = words.at(i);
        const pdf::Word& before = words.at(i - 1);
        const bool unit = word.text.startsWith(QStringLiteral("руб.")) && !before.text.isEmpty() && before.text.back().isDigit();
        const bool labelled = before.text.endsWith(QLatin1Char(':'));
        if (unit || labelled)
            QVERIFY2(std::fabs(word.box.top() - before.box.top()) < 1, qPrintable(before.text + QStringLiteral(" / ") + word.text));
    }
    // The pictures are the logos and the room's shot, as they are; the sheet is no picture.
    for (const QSize& image : pdf::Images(pdf))
        QVERIFY2(image.width() <= 1024 && image != QSize(1188, 840), qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
    // The sheet reaches across the page and down to its foot (a quarter of the page stayed empty
    // when it was printed as a picture).
    QTemporaryDir scratch;
    const QList<QImage> pages = RenderedPages(pdf, scratch, 30);
    QCOMPARE(pages.size(), 1);
    const QImage& page = pages.first();
    int left = page.width(), right = 0, bottom = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY2(right - left > page.width() * 88 / 100, qPrintable(QStringLiteral("%1..%2 of %3").arg(left).arg(right).arg(page.width())));
    // Within the page's margins, as far from its right edge as from its left.
    QVERIFY2(std::abs(left - (page.width() - 1 - right)) <= 2,
        qPrintable(QStringLiteral("%1..%2 of %3").arg(left).arg(right).arg(page.width())));
    // (Below it the page's foot margin, where the page numbers of longer documents stand.)
    QVERIFY2(bottom > page.height() * 85 / 100, qPrintable(QStringLiteral("%1 of %2").arg(bottom).arg(page.height())));
}

// The line under the amount to pay (before the discount, the discount and its roubles) stays on
// one line inside the sum box, seven-digit sums too, on the picture and on the printed page's
// shape.
void TestSheets::sheetDiscountFitsSumBox()
{
    // The caption alone: the amount to pay is left empty, so only the caption tells the
    // sheets with and without a discount apart.
    const auto captionPixels = [](const QSize& size, double gross, double net, QImage* plain) {
        PreviewDialog::SheetContent content;
        content.grossText = tvp::MoneyToShownText(gross);
        content.discountAmountText = tvp::MoneyToShownText(gross - net);
        content.discountText = tvp::PercentToShownText(5);
        const auto paint = [&size](const PreviewDialog::SheetContent& c) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            PreviewDialog::PaintSheet(painter, size, c);
            return image;
        };
        *plain = paint(content);
        content.discount = 5.0;
        const QImage shown = paint(content);
        QList<QPoint> pixels;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (shown.pixel(x, y) != plain->pixel(x, y))
                    pixels << QPoint(x, y);
            }
        }
        return pixels;
    };
    const auto bounds = [](const QList<QPoint>& pixels) {
        QRect rect;
        for (const QPoint& p : pixels)
            rect |= QRect(p, QSize(1, 1));
        return rect;
    };
    for (const QSize& size : {QSize(1188, 840), QSize(1188, 815)}) {
        QImage plain;
        const QList<QPoint> shortest = captionPixels(size, 63742, 60564, &plain);
        QVERIFY(!shortest.isEmpty());
        for (double gross : {63742.0, 1234567.89, 9876543.21}) {
            const QList<QPoint> pixels = captionPixels(size, gross, gross * 0.95 - 0.37, &plain);
            QVERIFY(!pixels.isEmpty());
            // Only on the box's ground: neither past its border nor over another text.
            for (const QPoint& p : pixels)
                QVERIFY2(plain.pixel(p) == qRgb(240, 240, 240), qPrintable(QStringLiteral("%1 at %2,%3").arg(gross).arg(p.x()).arg(p.y())));
            // One line, no taller than the shortest sums' line.
            QVERIFY2(bounds(pixels).height() <= bounds(shortest).height() + 1,
                qPrintable(QStringLiteral("%1: %2 px tall").arg(gross).arg(bounds(pixels).height())));
        }
    }
}

void TestSheets::priceListChooser()
{
    PriceListDialog dialog(nullptr, m_demo.Folder().Path(QStringLiteral("dealer.info")));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Price list"));
    QStringList items;
    QComboBox* chooser = Child<QComboBox>(&dialog, "chooseLineBox");
    for (int i = 0; i < chooser->count(); ++i)
        items << chooser->itemText(i);
    const QString entourage = tvp::CatalogueText(g_anturageLine);
    QVERIFY(!entourage.isEmpty());
    QVERIFY(!items.contains(entourage));
    QCOMPARE(items.last(), QStringLiteral("<Все>"));
    QStringList lines = items.mid(0, items.size() - 1);
    QStringList sorted = lines;
    sorted.sort();
    QCOMPARE(lines, sorted);
    QCOMPARE(lines.size() + 1, int(g_lineNames.size()));
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("saveToTxtButton")));

    // The window opens on the first line: one table.
    QCOMPARE(dialog.GetHtml().count(QStringLiteral("<h3>")), 1);
    QVERIFY(
        dialog.GetHtml().contains(QStringLiteral("<h3>") + lines.first().toHtmlEscaped() + QStringLiteral("</h3>")));

    // All lines: one table per priced line in name order, the entourage line among them.
    chooser->setCurrentIndex(chooser->count() - 1);
    emit chooser->textActivated(chooser->currentText());
    const QString html = dialog.GetHtml();
    QVERIFY(html.contains(QStringLiteral("<h3>") + entourage.toHtmlEscaped() + QStringLiteral("</h3>")));
    qsizetype last = -1;
    QStringList shown = lines;
    shown << entourage;
    shown.sort();
    for (const QString& line : std::as_const(shown)) {
        const qsizetype at = html.indexOf(QStringLiteral("<h3>") + line.toHtmlEscaped() + QStringLiteral("</h3>"));
        QVERIFY2(at > last, qPrintable(line));
        last = at;
    }
}

void TestSheets::priceListLegendAndTerms()
{
    // Marks in the first and third pairs: legend lines 1 and 3, cells past the 20th ignored.
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    QStringList terms = { QStringLiteral("*"), QStringLiteral("Две недели"), QString(), QStringLiteral("не отмечено"),
        QStringLiteral("***"), QStringLiteral("Шесть <недель>") };
    while (terms.size() < 24)
        terms << QStringLiteral("x");
    dealer.SetUnicodeString(QStringLiteral("termsTable"), terms.join(QLatin1Char('|')));
    const QString path = m_out.filePath(QStringLiteral("terms.info"));
    QVERIFY(DDValFile::Save(path, QStringLiteral("dealer"), &dealer));

    PriceListDialog dialog(nullptr, path);
    QCOMPARE(dialog.GetTerms().size(), 24);
    QString legend = Child<QLabel>(&dialog, "labelsText")->text();
    // The legend explains the marks, as the specification's footnotes do.
    QVERIFY2(legend.startsWith(QStringLiteral("* &nbsp; &nbsp; &nbsp; &nbsp; Две недели <br>")), qPrintable(legend));
    QVERIFY(!legend.contains(QStringLiteral("не отмечено")));
    QVERIFY(legend.contains(QStringLiteral("*** &nbsp; &nbsp; &nbsp; &nbsp; Шесть &lt;недель&gt; <br>")));
    // Pairs 4 to 10 are marked "x".
    QCOMPARE(legend.count(QStringLiteral("x &nbsp;")), 7);

    // Every term cell holds a mark the legend explains, and the demo's terms show.
    QComboBox* lines = Child<QComboBox>(&dialog, "chooseLineBox");
    lines->setCurrentIndex(lines->count() - 1);
    dialog.on_chooseLineBox_textActivated(PriceListDialog::AllLines());
    const QString html = dialog.GetHtml();
    static const QRegularExpression termCell(QStringLiteral("<td align=\"right\">([^<\\d]+)</td></tr>"));
    int cells = 0;
    QSet<QString> seen;
    for (auto it = termCell.globalMatch(html); it.hasNext();) {
        const QString term = it.next().captured(1);
        QVERIFY2(term == QLatin1String("*") || term == QLatin1String("***") || term == QLatin1String("x"), qPrintable(term));
        seen.insert(term);
        ++cells;
    }
    QVERIFY(cells > 0);
    QVERIFY(seen.contains(QStringLiteral("*")) && seen.contains(QStringLiteral("***")));
}

// The window's list in a narrow window: names wrap between words, as in the PDF.
void TestSheets::priceListWindowKeepsWords()
{
    PriceListDialog dialog(nullptr, m_demo.Folder().Path(QStringLiteral("dealer.info")));
    dialog.on_chooseLineBox_textActivated(PriceListDialog::AllLines());
    dialog.resize(560, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit* view = Child<QTextEdit>(&dialog, "textEdit");
    // Some cell wraps at this width, or the check below would show nothing.
    QTRY_VERIFY_WITH_TIMEOUT(view->document()->size().height() > 0, 5000);
    bool wrapped = false;
    for (QTextBlock block = view->document()->begin(); block.isValid() && !wrapped; block = block.next())
        wrapped = block.layout() && block.layout()->lineCount() > 1;
    QVERIFY(wrapped);
    const QString broken = WordBrokenOverLines(view->document());
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void TestSheets::priceListWithoutDealer()
{
    LogCapture log;
    PriceListDialog dialog(nullptr, m_out.filePath(QStringLiteral("no-dealer.info")));
    QCOMPARE(dialog.GetTerms().size(), 20);
    QVERIFY(Child<QLabel>(&dialog, "labelsText")->text().isEmpty());
    QVERIFY(log.Problems() > 0);
    // Without the dealer's marks the terms show none, as in the specification; the prices stay.
    dialog.on_chooseLineBox_textActivated(PriceListDialog::AllLines());
    QVERIFY(!dialog.GetHtml().contains(QRegularExpression(QStringLiteral("<td align=\"right\">[^<]+</td></tr>"))));
    QVERIFY(dialog.GetHtml().contains(QRegularExpression(QStringLiteral("<td align=\"right\">[\\d\u00a0,]+</td><td></td></tr>"))));
}

// Every basic item is listed under its family key with its own name and prices, a family's
// variants together: two of one code ("T-100~A", "T-100~B") are told apart by name and price.
void TestSheets::priceListEveryModule()
{
    const QString dealerPath = m_demo.Folder().Path(QStringLiteral("dealer.info"));
    PriceListDialog dialog(nullptr, dealerPath);
    dialog.on_chooseLineBox_textActivated(PriceListDialog::AllLines());
    const QString html = dialog.GetHtml();
    const QString txt = dialog.GetTxt();

    std::unique_ptr<ValDir> dealer(DDValFile::Load(dealerPath, DealerData::FileSubtype));
    QVERIFY(dealer);
    const DealerData::Pricing pricing = DealerData::ReadPricing(dealer.get());
    QStringList marks;
    for (int i = 0; i < dialog.GetTerms().size(); i += 2)
        marks << dialog.GetTerms().at(i);
    QHash<QString, qsizetype> lastOfLine;
    QHash<QString, QString> keyOfLine;
    int variants = 0;
    for (const std::shared_ptr<Module>& module : std::as_const(g_basicItems)) {
        const QString code = tvp::CatalogueText(module->PeekCode());
        const QList<PriceListRow> rows = module->GetPriceListRows(pricing.coef, pricing.roundType, &marks);
        QVERIFY2(!rows.isEmpty(), qPrintable(code));
        QCOMPARE(rows.first().code, code.section(QLatin1Char('~'), 0, 0));
        QCOMPARE(rows.first().name, tvp::CatalogueText(module->GetName()));
        variants += code.contains(QLatin1Char('~'));
        const qsizetype at = html.indexOf(PriceListHtml(rows));
        QVERIFY2(at >= 0, qPrintable(code));
        // Under "Шифр" the code, under "Наименование" the name.
        for (const QString& row : module->GetPriceListLine(pricing.coef, pricing.roundType)) {
            QVERIFY2(txt.contains(QLatin1Char('\t') + row + QLatin1Char('\n')), qPrintable(row));
            QVERIFY2(row.section(QLatin1Char('\t'), 0, 0).startsWith(code.section(QLatin1Char('~'), 0, 0)), qPrintable(row));
            QCOMPARE(row.section(QLatin1Char('\t'), 1, 1), tvp::CatalogueText(module->GetName()));
        }
    }
    QVERIFY(variants >= 2);
    // Within a line's table the families follow their keys, a family's variants side by side.
    for (const std::shared_ptr<Module>& module : PriceListModules()) {
        const QString line = tvp::CatalogueText(module->GetLine());
        const QString key = tvp::CatalogueText(module->PeekCode()).section(QLatin1Char('~'), 0, 0);
        const qsizetype at = html.indexOf(PriceListHtml(module->GetPriceListRows(pricing.coef, pricing.roundType, &marks)));
        QVERIFY2(at > lastOfLine.value(line, -1), qPrintable(key));
        QVERIFY2(key >= keyOfLine.value(line), qPrintable(key));
        lastOfLine[line] = at;
        keyOfLine[line] = key;
    }

    // The demo's own cases, in oak at the prices the specification charges, in the pages as well.
    const QString pdf = m_out.filePath(QStringLiteral("every-module.pdf"));
    QString error;
    QVERIFY2(dialog.SaveToPdfFile(pdf, &error), qPrintable(error));
    const QString text = pdf::Text(pdf).replace(QChar(0x00A0), QLatin1Char(' '));
    const std::pair<QString, QString> sold[] = {
        { QStringLiteral("T-100 +Стол обеденный малый"), QStringLiteral("13 388") },
        { QStringLiteral("T-100 +Стол обеденный"), QStringLiteral("17 438") },
        { QStringLiteral("C-10 +Стул"), QStringLiteral("4 838") },
        { QStringLiteral("D-01 +Дверь правая"), QStringLiteral("4 830") },
        { QStringLiteral("D-02 +Дверь со стеклом правая"), QStringLiteral("7 820") },
    };
    for (const auto& [item, price] : sold) {
        const QRegularExpression row(item + QStringLiteral(" +Дуб натуральный +") + price + QStringLiteral(" "));
        QVERIFY2(row.match(text).hasMatch(), qPrintable(item));
    }
}

void TestSheets::priceListLineCoefficientSpellings_data()
{
    price_spellings::AddCoefficientRows();
}

// The living room's coefficient spelt every way: its price list as the dialog's own spelling of
// the value prices it, or every price of the line a dash and the line named once, in the
// window, the text file and the PDF pages; the other lines priced.
void TestSheets::priceListLineCoefficientSpellings()
{
    QFETCH(QString, text);
    QFETCH(bool, coefficient);
    QFETCH(QString, written);
    const QString line = QStringLiteral("Гостиная");
    const QString dealer = m_demo.Folder().Path(QStringLiteral("dealer.info"));
    const auto listOf = [&dealer](const QString& chosen, QString* shown) {
        PriceListDialog dialog(nullptr, dealer);
        auto* box = Child<QComboBox>(&dialog, "chooseLineBox");
        box->setCurrentIndex(box->findText(chosen));
        emit box->textActivated(box->currentText());
        if (shown)
            *shown = Child<QTextEdit>(&dialog, "textEdit")->toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
        return dialog.GetTxt();
    };
    g_linePrices->SetUnicodeString(line, written);
    const QString reference = listOf(PriceListDialog::AllLines(), nullptr);
    g_linePrices->SetUnicodeString(line, text);
    QString shown;
    const QString txt = listOf(PriceListDialog::AllLines(), &shown);
    const QString notice = DealerData::NotSetNotice(DealerData::LinesBit, {}, { line });
    QCOMPARE(shown.count(notice), coefficient ? 0 : 1);
    QCOMPARE(txt.count(notice), coefficient ? 0 : 1);
    QVERIFY(!shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    if (coefficient) {
        QCOMPARE(txt, reference);
        return;
    }
    if (!text.trimmed().isEmpty())
        QVERIFY(!shown.contains(text.trimmed(), Qt::CaseInsensitive));
    // The text rows: the line's a dash for price and sum, the others as before.
    const QStringList rows = txt.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList before = reference.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), before.size() + 1);
    int dashed = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (rows.at(i) == before.at(i))
            continue;
        QVERIFY2(rows.at(i).endsWith(QStringLiteral("\t—\t—")), qPrintable(rows.at(i)));
        ++dashed;
    }
    QVERIFY(dashed > 0 && dashed < before.size() - 1);

    // The pages of the line alone: the notice once on the first, every price a dash.
    PriceListDialog dialog(nullptr, dealer);
    auto* box = Child<QComboBox>(&dialog, "chooseLineBox");
    box->setCurrentIndex(box->findText(line));
    emit box->textActivated(line);
    const QString pdf = m_out.filePath(QStringLiteral("line-prices"));
    QString error;
    QVERIFY2(dialog.SaveToPdfFile(pdf, &error), qPrintable(error));
    const QStringList pages = pdf::PageTexts(pdf + QStringLiteral(".pdf"));
    QVERIFY2(!pages.isEmpty(), "pdftotext read no page");
    const QString all = pages.join(QLatin1Char('\n')).simplified();
    QVERIFY2(all.contains(QStringLiteral("не задан коэффициент линии «%1»").arg(line)), qPrintable(all.left(2000)));
    QCOMPARE(all.count(QStringLiteral("коэффициент линии")), 1);
    QVERIFY(all.contains(QStringLiteral("—")));
    QVERIFY(!all.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

void TestSheets::priceListPdfAndText()
{
    PriceListDialog dialog(nullptr, m_demo.Folder().Path(QStringLiteral("dealer.info")));
    const QString line = Child<QComboBox>(&dialog, "chooseLineBox")->itemText(0);
    // One line: its text rows numbered from 1.
    const QStringList rows = dialog.GetTxt().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(rows.size() >= 2);
    QCOMPARE(rows.first(), QStringLiteral("№\tШифр\tНаименование\tЕд. изм.\tКол\tЦена\tСумма"));
    QVERIFY(rows.at(1).startsWith(QStringLiteral("1\t")));
    QCOMPARE(rows.last().section(QLatin1Char('\t'), 0, 0).toInt(), int(rows.size()) - 1);

    dialog.on_chooseLineBox_textActivated(PriceListDialog::AllLines());
    const QString pdf = m_out.filePath(QStringLiteral("prices"));
    QString error;
    QVERIFY2(dialog.SaveToPdfFile(pdf, &error), qPrintable(error));
    QVERIFY2(IsA4Landscape(pdf::PageSize(pdf + QStringLiteral(".pdf"))),
        qPrintable(pdf::PageSize(pdf + QStringLiteral(".pdf"))));
    const QString text = pdf::Text(pdf + QStringLiteral(".pdf"));
    QVERIFY2(text.contains(line), qPrintable(text.left(2000)));
    QVERIFY(text.contains(QStringLiteral("Цена (руб)")));
    // A price of the text list, as the document writes it: the Russian way.
    const QString price = dialog.GetTxt().split(QLatin1Char('\n')).at(1).section(QLatin1Char('\t'), 4, 4);
    QVERIFY(!price.isEmpty() && !price.contains(QChar(0x00A0)));
    QVERIFY2(QString(text).replace(QChar(0x00A0), QLatin1Char(' '))
                 .contains(tvp::MoneyToShownText(price.toDouble()).replace(QChar(0x00A0), QLatin1Char(' '))),
        qPrintable(price));
    QVERIFY(!text.contains(QStringLiteral("e+0")));
    // Colours by name: no code stands in a colour cell, and a configuration sharing its head
    // ("12a" under "12") has a name of its own.
    for (const QString& code : {QStringLiteral("12"), QStringLiteral("12a"), QStringLiteral("W")}) {
        const QString name = MatConfig::OwnColourName(code);
        QVERIFY2(name != code && text.contains(name), qPrintable(name));
        const QRegularExpression cell(QStringLiteral("\\s{2,}%1\\s{2,}").arg(code));
        QVERIFY2(!cell.match(text).hasMatch(), qPrintable(cell.match(text).captured()));
    }
    QVERIFY(pdf::Sound(pdf + QStringLiteral(".pdf")));
    QCOMPARE(QFile(pdf + QStringLiteral(".pdf")).permissions(), pdf::PlainFilePermissions(m_out.path()));
    for (const QString& font : pdf::Fonts(pdf + QStringLiteral(".pdf")))
        QVERIFY2(font.startsWith(QLatin1String("DejaVuSans")), qPrintable(font));

    // A heading with the dealer and the date, and the legend of the terms.
    const QStringList pages = pdf::PageTexts(pdf + QStringLiteral(".pdf"));
    QVERIFY(pages.size() > 1);
    QVERIFY(pages.first().contains(QStringLiteral("Прайс-лист")));
    QVERIFY(pages.first().contains(QStringLiteral("Салон мебели (демо)")));
    QVERIFY(pages.first().contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY(pages.first().contains(QStringLiteral("Сроки поставки:")));
    // Every page: the header of the table and its number. Every row (a code, a name, a colour, a
    // price and a term) on one line: as many such lines as the list has rows.
    // (Prices the Russian way, terms by their marks.)
    static const QRegularExpression row(
        QStringLiteral("^\\s*\\S+\\s{2,}\\S.*\\s[0-9]{1,3}([ \u00a0][0-9]{3})*(,[0-9]{2})?(\\s+\\*+)?\\s*$"));
    int rowLines = 0;
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages.at(i).contains(QStringLiteral("Цена (руб)")), qPrintable(QString::number(i)));
        QVERIFY(pages.at(i).contains(pdf::PageNumberLabel(i + 1, int(pages.size()))));
        for (const QString& line : pages.at(i).split(QLatin1Char('\n'))) {
            if (row.match(line).hasMatch() && !line.contains(pdf::PageNumberLabel(i + 1, int(pages.size()))))
                ++rowLines;
        }
    }
    QCOMPARE(rowLines, int(dialog.GetTxt().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 1);

    // The text version in UTF-8, numbered through all lines.
    const QString txt = m_out.filePath(QStringLiteral("prices"));
    QVERIFY(dialog.SaveToTxtFile(txt, &error));
    QFile file(txt + QStringLiteral(".txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), dialog.GetTxt());
    QVERIFY(!dialog.SaveToTxtFile(m_out.filePath(QStringLiteral("missing/prices.txt")), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(!HasSystemWords(error), qPrintable(error));
}

void TestSheets::assemblingShots()
{
    // No shots: the trees follow the heading; the short path is escaped.
    DocumentNames names;
    names.projectFile = QStringLiteral(".../a<b>/r<o>om.tvp");
    ModuleInstance::NumberTopLevelInstances(m_scene);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AssemblingListDialog plain(nullptr, m_scene, {}, nullptr, names);
    QVERIFY(!QApplication::overrideCursor());
    // One name in the window and the document; the heading names the project, not its path.
    QCOMPARE(plain.windowTitle(), QStringLiteral("Монтажный лист"));
    QVERIFY2(plain.GetHtml().startsWith(
        QStringLiteral("<center><H1>Монтажный лист: r&lt;o&gt;om</H1></center><hr><br><p><img  width=")), qPrintable(plain.GetHtml().left(200)));
    QVERIFY(!plain.GetHtml().contains(QStringLiteral("shot")));

    // Two shots as large as the pages allow, in the order taken, kept at their own resolution
    // for print: the first under the heading, the second on a page of its own, across it.
    AssemblingListDialog dialog(nullptr, m_scene, { Picture(800, 600, Qt::red), Picture(1200, 300, Qt::green) });
    const QImage first = dialog.GetDocument()->ProgramImage(QStringLiteral("shot0"));
    const QImage second = dialog.GetDocument()->ProgramImage(QStringLiteral("shot1"));
    QCOMPARE(first.size(), QSize(800, 600));
    QCOMPARE(second.size(), QSize(1200, 300));
    // The first fills the room below the heading as it prints, a little kept spare.
    const int room = AssemblingListDialog::PageTextHeight - 20
        - AssemblingListDialog::PrintedHeight(QStringLiteral("<center><H1>Монтажный лист</H1></center><hr><br>"));
    const QSize firstShown = QSize(800, 600).scaled(QSize(AssemblingListDialog::TreeBoxWidth, room), Qt::KeepAspectRatio);
    QVERIFY(room > AssemblingListDialog::PageTextHeight * 3 / 4);
    QVERIFY2(dialog.GetHtml().contains(QStringLiteral("<img src=\"shot0\" width=\"%1\" height=\"%2\">")
        .arg(firstShown.width()).arg(firstShown.height())), qPrintable(dialog.GetHtml()));
    QVERIFY(dialog.GetHtml().contains(QStringLiteral("<img src=\"shot1\" width=\"1040\" height=\"260\">")));
    QVERIFY(IsColour(first, 300, 200, Qt::red));
    QVERIFY(IsColour(second, 300, 70, Qt::green));
    QVERIFY(dialog.GetHtml().indexOf(QStringLiteral("src=\"shot0\""))
        < dialog.GetHtml().indexOf(QStringLiteral("src=\"shot1\"")));
    QVERIFY(dialog.GetHtml().indexOf(QStringLiteral("src=\"shot1\""))
        < dialog.GetHtml().indexOf(QStringLiteral("src=\"column1\"")));
}

void TestSheets::assemblingTrees()
{
    ModuleInstance::NumberTopLevelInstances(m_scene);
    int numbered = 0;
    for (ModuleInstance* instance : m_scene.TopLevelInstances())
        numbered += instance->m_reportNumber > 0 ? 1 : 0;
    QVERIFY(numbered >= 2);
    AssemblingListDialog dialog(nullptr, m_scene, {});
    QCOMPARE(dialog.GetTreeSizes().size(), numbered);
    for (int k = 1; k <= numbered; ++k) {
        const QSize size = dialog.GetTreeSizes().at(k - 1);
        // A drawing, not a picture: shown at its own size, or smaller to fit the page.
        const ProgramDocument::Drawing* drawing = dialog.GetDocument()->ProgramDrawing(QStringLiteral("tree%1").arg(k));
        QVERIFY(drawing);
        QVERIFY(dialog.GetDocument()->ProgramImage(QStringLiteral("tree%1").arg(k)).isNull());
        QVERIFY(size.width() <= AssemblingListDialog::TreeBoxWidth && size.height() <= AssemblingListDialog::TreeBoxHeight);
        QVERIFY(size.width() <= drawing->natural.width() && size.height() <= drawing->natural.height());
    }
    QVERIFY(!dialog.GetDocument()->ProgramDrawing(QStringLiteral("tree%1").arg(numbered + 1)));
    // The trees stand in columns, every one once and in order; each column is shown as drawn.
    const QList<QList<int>> columns = AssemblingListDialog::StackTrees(dialog.GetTreeSizes(), AssemblingListDialog::ColumnHeight);
    QList<int> order;
    for (int c = 0; c < columns.size(); ++c) {
        order += columns.at(c);
        int height = 0;
        for (int index : columns.at(c))
            height += dialog.GetTreeSizes().at(index).height();
        QVERIFY(height <= AssemblingListDialog::ColumnHeight || columns.at(c).size() == 1);
    }
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(order.at(i), i);
    QVERIFY(dialog.GetHtml().contains(QStringLiteral("src=\"column1\"")));

    // The trees in the order of their numbers: [1] first, the last numbered last.
    ModuleInstance::ChangeCurrentConfigsOfAll(m_scene);
    const std::unique_ptr<ValDir> tree(ModuleInstance::MakeAssemblingTree(m_scene));
    QList<int> numbers;
    for (const ValDir* node = tree->GetFirstChildDir(); node; node = node->GetNextSiblingDir())
        numbers << node->GetInt(QStringLiteral("topLevelIndex"), 0);
    QCOMPARE(numbers.size(), numbered);
    for (int i = 0; i < numbered; ++i)
        QCOMPARE(numbers.at(i), i + 1);
}

void TestSheets::assemblingNodeTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("material");
    QTest::addColumn<bool>("gift");
    QTest::addColumn<bool>("elements");
    QTest::addColumn<QString>("text");
    QTest::newRow("top-level composite") << 3 << ""
                                         << "" << false << true << "[3] Сборка";
    // A colour code the catalogue does not know leaves the configuration without a code: the
    // piece keeps its name.
    QTest::newRow("top-level piece without a code") << 4 << ""
                                                    << "" << false << false << "[4] Part";
    QTest::newRow("top-level basic item") << 1 << "C-1"
                                          << "Дуб" << false << false << "[1] C-1\nPart\nЦвет: Дуб";
    QTest::newRow("part") << 0 << "C-1"
                          << "Дуб" << false << false << "C-1\nPart\nЦвет: Дуб";
    QTest::newRow("part without colour") << 0 << "C-1"
                                         << "" << false << false << "C-1\nPart";
    QTest::newRow("gift") << 0 << "C-1"
                          << "Дуб" << true << false << "Part\nЦвет: Дуб\n(поставляется бесплатно)";
}

void TestSheets::assemblingNodeTexts()
{
    QFETCH(int, number);
    QFETCH(QString, cipher);
    QFETCH(QString, material);
    QFETCH(bool, gift);
    QFETCH(bool, elements);
    QFETCH(QString, text);
    ValDir root(nullptr, QStringLiteral("root"));
    ValDir* node = Node(&root, cipher, material);
    if (number)
        node->SetInt(QStringLiteral("topLevelIndex"), number);
    if (gift)
        node->SetBool(QStringLiteral("gift"), true);
    if (elements)
        Node(node, QStringLiteral("E-1"), QStringLiteral("Дуб"));
    QCOMPARE(AssemblingListDialog::NodeText(node), text);
}

// Box sizes, the count circle, the dashed gift box and the stacked children.
void TestSheets::assemblingNodeDrawing()
{
    LogCapture log;
    QPixmap canvas(400, 400);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    AssemblingListDialog::SetupTreePainter(painter);

    // A short one-line text: a square box.
    ValDir root(nullptr, QStringLiteral("root"));
    ValDir* single = new ValDir(&root, QStringLiteral("no/such/module"));
    single->SetUnicodeString(QStringLiteral("name"), QStringLiteral("A"));
    single->SetInt(QStringLiteral("count"), 1);
    int maxRight = 0, maxBottom = 0;
    float box = 0.0f;
    const float height = AssemblingListDialog::DrawNode(painter, single, QPoint(10, 10), maxRight, maxBottom, box);
    QCOMPARE(maxRight, int(10 + box + 10));
    QCOMPARE(maxBottom, int(10 + box + 10));
    QCOMPARE(height, box + 10);

    // Count 3: a circle left of the box makes the node wider.
    single->SetInt(QStringLiteral("count"), 3);
    int countRight = 0, countBottom = 0;
    AssemblingListDialog::DrawNode(painter, single, QPoint(10, 10), countRight, countBottom, box);
    QVERIFY(countRight > maxRight);
    QCOMPARE(countBottom, maxBottom);

    // Children stacked below, 40 pixels right of the parent's text box.
    ValDir* parent = Node(&root, QString(), QString());
    parent->SetInt(QStringLiteral("topLevelIndex"), 1);
    Node(parent, QStringLiteral("B-1"), QStringLiteral("Oak"));
    Node(parent, QStringLiteral("B-2"), QStringLiteral("Oak"));
    int treeRight = 0, treeBottom = 0;
    float parentBox = 0.0f;
    const float treeHeight
        = AssemblingListDialog::DrawNode(painter, parent, QPoint(10, 10), treeRight, treeBottom, parentBox);
    QVERIFY(treeHeight > 3 * parentBox);
    // Children's positions are whole pixels: a pixel may be lost on the way down.
    QVERIFY(qAbs(treeBottom - (treeHeight + 10)) <= 2);
    painter.end();

    // The gift's box is dashed: gaps along its top edge.
    const auto topEdgeGaps = [](bool gift) {
        QPixmap pixmap(300, 100);
        pixmap.fill(Qt::white);
        QPainter p(&pixmap);
        AssemblingListDialog::SetupTreePainter(p);
        ValDir r(nullptr, QStringLiteral("root"));
        ValDir* node = Node(&r, QStringLiteral("G-1"), QStringLiteral("Oak"));
        node->SetBool(QStringLiteral("gift"), gift);
        int right = 0, bottom = 0;
        float h = 0.0f;
        AssemblingListDialog::DrawNode(p, node, QPoint(10, 10), right, bottom, h);
        p.end();
        const QImage image = pixmap.toImage();
        int gaps = 0;
        for (int x = 14; x < right - 14; ++x)
            gaps += qGray(image.pixel(x, 10)) > 200 ? 1 : 0;
        return gaps;
    };
    QCOMPARE(topEdgeGaps(false), 0);
    QVERIFY(topEdgeGaps(true) > 5);
    // The module of the node is not in the catalogue: no photo, and the lack is logged.
    QVERIFY(log.Problems() > 0);
}

// A tree far taller than the old 1000-pixel canvas is drawn whole.
void TestSheets::assemblingTallTree()
{
    ValDir root(nullptr, QStringLiteral("root"));
    ValDir* top = Node(&root, QString(), QString());
    top->SetInt(QStringLiteral("topLevelIndex"), 1);
    for (int i = 0; i < 60; ++i)
        Node(top, QStringLiteral("P-%1").arg(i), QStringLiteral("Oak"));
    ValDir* deep = top;
    for (int i = 0; i < 40; ++i)
        deep = Node(deep, QStringLiteral("D-%1").arg(i), QString());

    AssemblingListDialog dialog(nullptr, m_scene, {});
    ProgramDocument document;
    LogCapture log;
    QCOMPARE(dialog.DrawTreeImage(&document, &root), 1);
    const ProgramDocument::Drawing* drawing = document.ProgramDrawing(QStringLiteral("tree1"));
    QVERIFY(drawing);
    const QSize size = drawing->natural.toSize();
    QVERIFY2(size.height() > 1000 && size.width() > 1000,
        qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // Shown smaller, within one page.
    QVERIFY(dialog.GetTreeSizes().last().height() <= AssemblingListDialog::TreeBoxHeight);
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        drawing->draw(&painter);
    }
    // The deepest node reaches the bottom rows and the right columns.
    const auto darkIn = [&image](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(darkIn(QRect(0, size.height() - 40, size.width() - 1, 35)));
    QVERIFY(darkIn(QRect(size.width() - 200, 0, 195, size.height())));
}

void TestSheets::assemblingLongNamesWrap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("material");
    QTest::newRow("a name of many words") << QStringLiteral("Корпус шкафа-купе угловой ").repeated(12) << QString();
    QTest::newRow("a name of one long word") << QStringLiteral("Ш").repeated(150) << QString();
    QTest::newRow("a long colour") << QStringLiteral("Полка") << QStringLiteral("Дуб беленый с патиной ").repeated(8);
}

// A long name or colour wraps within its box: the tree is shown at its own size, its text as
// large as any other, the box no wider than a line and high enough for every line.
void TestSheets::assemblingLongNamesWrap()
{
    QFETCH(QString, name);
    QFETCH(QString, material);
    ValDir root(nullptr, QStringLiteral("root"));
    ValDir* top = Node(&root, QStringLiteral("W-1"), QString());
    top->SetInt(QStringLiteral("topLevelIndex"), 1);
    for (int i = 0; i < 3; ++i) {
        ValDir* part = Node(top, QStringLiteral("P-%1").arg(i), material);
        part->SetUnicodeString(QStringLiteral("name"), name);
    }

    QPixmap probe(1, 1);
    QPainter painter(&probe);
    AssemblingListDialog::SetupTreePainter(painter);
    int right = 0, bottom = 0;
    float box = 0.0f;
    ValDir* part = top->GetFirstChildDir();
    AssemblingListDialog::DrawNode(painter, part, QPoint(10, 10), right, bottom, box);
    painter.end();
    // No photo: the module is not in the catalogue.
    QVERIFY2(right - 10 <= AssemblingListDialog::MaxNodeTextWidth + 2 * AssemblingListDialog::Gap,
        qPrintable(QString::number(right)));
    QVERIFY2(box > 4 * 11, qPrintable(QString::number(box)));

    AssemblingListDialog dialog(nullptr, m_scene, {});
    ProgramDocument document;
    LogCapture log;
    QCOMPARE(dialog.DrawTreeImage(&document, &root), 1);
    const ProgramDocument::Drawing* drawing = document.ProgramDrawing(QStringLiteral("tree1"));
    QVERIFY(drawing);
    QCOMPARE(dialog.GetTreeSizes().last(), drawing->natural.toSize());
    QVERIFY(drawing->natural.width() < AssemblingListDialog::TreeBoxWidth / 2);
}

void TestSheets::assemblingPdf()
{
    ModuleInstance::NumberTopLevelInstances(m_scene);
    AssemblingListDialog dialog(nullptr, m_scene, { Picture(640, 480, Qt::darkCyan) }, nullptr, DemoNames());
    const QString pdf = m_out.filePath(QStringLiteral("assembling.pdf"));
    QString error;
    QVERIFY2(dialog.SaveToPdfFile(pdf, &error), qPrintable(error));
    QVERIFY2(IsA4Landscape(pdf::PageSize(pdf)), qPrintable(pdf::PageSize(pdf)));
    const QStringList pages = pdf::PageTexts(pdf);
    QVERIFY(!pages.isEmpty());
    // The first page holds the heading: the project's name, not its path.
    QVERIFY2(pages.first().contains(QStringLiteral("Монтажный лист: demo")), qPrintable(pages.first()));
    // The trees are text in the PDF: every code can be found, no "Null" colour.
    const QString text = pages.join(QLatin1Char('\f'));
    const qsizetype first = text.indexOf(QStringLiteral("[1] "));
    QVERIFY2(first >= 0 && first < text.indexOf(QStringLiteral("[2] ")), qPrintable(text.left(400)));
    for (const char* code : {"C-10", "T-100", "Сборка"})
        QVERIFY2(text.contains(QString::fromUtf8(code)), code);
    // The catalogue's codes, without the suffixes that tell configurations apart.
    QVERIFY2(!text.contains(QLatin1Char('~')), qPrintable(text));
    // Numbered from 1, each once.
    for (int number = 1; number <= 8; ++number)
        QVERIFY2(text.count(QStringLiteral("[%1]").arg(number)) == 1, qPrintable(QString::number(number)));
    QVERIFY(!text.contains(QStringLiteral("[9]")));
    // Colours by name, not by code; no "Null" colour.
    QVERIFY(text.contains(QStringLiteral("Цвет: ") + MatConfig::ColourName(QStringLiteral("12"))));
    QVERIFY(!text.contains(QStringLiteral("Цвет: 12")));
    QVERIFY(!text.contains(QStringLiteral("Null")));
    if (pages.size() > 1)
        QVERIFY(pages.first().contains(pdf::PageNumberLabel(1, int(pages.size()))));
    // The only pictures are the shot and the modules' photos, each as stored; no tree picture.
    for (const QSize& image : pdf::Images(pdf))
        QVERIFY2(image == QSize(640, 480) || (image.width() <= 256 && image.height() <= 256),
            qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
    for (const QString& font : pdf::Fonts(pdf))
        QVERIFY2(font.startsWith(QLatin1String("DejaVuSans")), qPrintable(font));
    QVERIFY(pdf::Sound(pdf));
    QCOMPARE(QFile(pdf).permissions(), pdf::PlainFilePermissions(m_out.path()));
}

// Each item's photo is that of its own configuration: the white door's is light, the oak one's
// is not.
void TestSheets::assemblingOwnColours()
{
    const auto photoBrightness = [](const QString& material) {
        ValDir root(nullptr, QStringLiteral("root"));
        auto* node = new ValDir(&root, QStringLiteral("Elements/SmallDoors/SmallDoor.module"));
        node->SetUnicodeString(QStringLiteral("name"), QStringLiteral("Дверь"));
        node->SetUnicodeString(QStringLiteral("cipher"), QStringLiteral("D-03"));
        node->SetUnicodeString(QStringLiteral("material"), material);
        node->SetInt(QStringLiteral("count"), 1);
        QImage canvas(400, 200, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        AssemblingListDialog::SetupTreePainter(painter);
        int right = 0, bottom = 0;
        float box = 0.0f;
        AssemblingListDialog::DrawNode(painter, node, QPoint(10, 10), right, bottom, box);
        painter.end();
        // The photo stands left of the text, as high as the box.
        qint64 sum = 0;
        int count = 0;
        for (int y = 12; y < 10 + int(box) - 2; ++y) {
            for (int x = 12; x < 10 + int(box) - 2; ++x) {
                sum += qGray(canvas.pixel(x, y));
                ++count;
            }
        }
        return count ? double(sum) / count : 0.0;
    };
    const double white = photoBrightness(QStringLiteral("W"));
    const double oak = photoBrightness(QStringLiteral("12"));
    QVERIFY2(white > oak + 20, qPrintable(QStringLiteral("white %1, oak %2").arg(white).arg(oak)));
}

void TestSheets::assemblingBigRoomFillsPages_data()
{
    QTest::addColumn<int>("variedRows");
    QTest::newRow("demo furniture 30 times") << 0;
    QTest::newRow("300 different pieces") << 300;
}

// A big room (the demo furniture thirty times over, or a piece of each kind of many) through the
// window's PDF button: items in the order of their numbers, pages filled but the last, as few
// pages as the items need, and the tool's pages the same.
void TestSheets::assemblingBigRoomFillsPages()
{
    QFETCH(int, variedRows);
    fixture::VariedInstead room(m_demo, variedRows);
    QVERIFY2(room.PlaceInto(m_scene, m_project), qPrintable(room.Project().Error()));
    fixture::DemoProject* demo = &room.Project();
    LoadDealerInfo(demo->Folder().Path(QStringLiteral("dealer.info")));
    if (variedRows == 0) {
        for (int i = 1; i < 30; ++i)
            ModuleInstance::LoadProjectInstances(m_scene, m_project->FindDir(QStringLiteral("Instances")));
    }
    ModuleInstance::NumberTopLevelInstances(m_scene);
    const QString name = variedRows > 0 ? QStringLiteral("varied") : QStringLiteral("big");
    DocumentNames names;
    names.projectFile = name + QStringLiteral(".tvp");
    const QImage shot = Picture(1280, 800, Qt::darkCyan);
    AssemblingListDialog dialog(nullptr, m_scene, { shot }, m_project.get(), names);
    const int trees = int(dialog.GetTreeSizes().size());
    QVERIFY(trees >= 200);
    // The document is the one its text makes when imported whole.
    QTextEdit whole;
    whole.setDocument(new ProgramDocument(&whole));
    whole.document()->setDefaultFont(dialog.GetDocument()->defaultFont());
    whole.insertHtml(dialog.GetHtml());
    QCOMPARE(dialog.GetDocument()->toHtml(), whole.document()->toHtml());
    const QString pdf = m_out.filePath(name + QStringLiteral("-assembling.pdf"));
    QFile::remove(pdf);
    ModalAnswers answers;
    answers.FileName(pdf).Box();
    Child<QPushButton>(&dialog, "saveToPdfButton")->click();
    QVERIFY(QFile::exists(pdf));
    const QStringList texts = pdf::PageTexts(pdf);
    QVERIFY(texts.first().contains(QStringLiteral("Монтажный лист: %1, заказ № ДМ-0042").arg(name)));
    if (variedRows > 0) {
        const QString shotFile = m_out.filePath(QStringLiteral("assembling-shot.png"));
        const QString made = m_out.filePath(QStringLiteral("varied-assembling-tool.pdf"));
        QVERIFY(shot.save(shotFile));
        QProcess tool;
        tool.start(fixture::BuildPath(TVP_TVPTOOL), {QStringLiteral("report"), QStringLiteral("assembling"),
            demo->Folder().CataloguePath(), demo->ProjectPath(), QStringLiteral("--shots"), shotFile, QStringLiteral("--out"), made});
        QVERIFY(child::Ended(tool, 120000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QCOMPARE(pdf::PageTexts(made), texts);
    }
    // Every item once, numbered from 1: the first on the first page of items, the last on the last.
    const QString all = texts.join(QLatin1Char('\f'));
    for (int number = 1; number <= trees; ++number)
        QVERIFY2(all.count(QStringLiteral("[%1]").arg(number)) == 1, qPrintable(QString::number(number)));
    QVERIFY(texts.at(0).contains(QStringLiteral("[1]")) || texts.at(1).contains(QStringLiteral("[1]")));
    QVERIFY(texts.last().contains(QStringLiteral("[%1]").arg(trees)));
    // No more pages than the trees' areas fill at half a page each, the shot's page besides.
    double area = 0;
    for (const QSize& size : dialog.GetTreeSizes())
        area += double(size.width()) * size.height();
    const double pageArea = double(AssemblingListDialog::TreeBoxWidth) * AssemblingListDialog::PageTextHeight;
    const int bound = 1 + int(std::ceil(area / (pageArea / 2)));
    QVERIFY2(texts.size() <= bound, qPrintable(QStringLiteral("%1 pages, at most %2").arg(texts.size()).arg(bound)));
    QTemporaryDir scratch;
    const QList<QImage> pages = RenderedPages(pdf, scratch, 20);
    QCOMPARE(pages.size(), texts.size());
    for (int i = 0; i + 1 < pages.size(); ++i)
        QVERIFY2(FilledHeight(pages.at(i)) > 0.5, qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(FilledHeight(pages.at(i)))));
}

void TestSheets::assemblingShotPages_data()
{
    QTest::addColumn<QList<QSize>>("views");
    QTest::newRow("two views of 1000 x 600") << QList<QSize>{QSize(1000, 600), QSize(1000, 600)};
    QTest::newRow("three views of 1600 x 1000") << QList<QSize>{QSize(1600, 1000), QSize(1600, 1000), QSize(1600, 1000)};
    QTest::newRow("two wide views of 1600 x 500") << QList<QSize>{QSize(1600, 500), QSize(1600, 500)};
    QTest::newRow("a tall view of 600 x 900") << QList<QSize>{QSize(600, 900)};
}

// The shots of views of any shape, saved through the window's button: each as large as its page
// allows (across the page's text, or down to its foot), and every page but the last more than
// half filled.
void TestSheets::assemblingShotPages()
{
    QFETCH(QList<QSize>, views);
    ModuleInstance::NumberTopLevelInstances(m_scene);
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    QList<QImage> shots;
    for (int i = 0; i < views.size(); ++i)
        shots << Picture(views.at(i).width(), views.at(i).height(), colours.at(i));
    AssemblingListDialog dialog(nullptr, m_scene, shots, nullptr, DemoNames());
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString pdf = m_out.filePath(QStringLiteral("shots-%1.pdf").arg(tag));
    {
        ModalAnswers answers;
        answers.FileName(pdf).Box();
        Child<QPushButton>(&dialog, "saveToPdfButton")->click();
        QVERIFY(answers.Done() && !answers.TimedOut());
    }
    QTemporaryDir scratch;
    const int dpi = 30;
    const QList<QImage> pages = RenderedPages(pdf, scratch, dpi);
    QVERIFY(!pages.isEmpty());
    // The page's text area: A4 landscape less 1 cm all round.
    const double textWidth = (297.0 - 20.0) / 25.4 * dpi;
    const double textHeight = (210.0 - 20.0) / 25.4 * dpi;
    for (int i = 0; i < views.size(); ++i) {
        QRect found;
        int page = -1;
        for (int p = 0; p < pages.size() && page < 0; ++p) {
            const QImage& image = pages.at(p);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (IsColour(image, x, y, colours.at(i), 40))
                        found |= QRect(x, y, 1, 1);
                }
            }
            if (!found.isNull())
                page = p;
        }
        QVERIFY2(page >= 0, qPrintable(QStringLiteral("shot %1 not found").arg(i + 1)));
        const double textBottom = pages.at(page).height() - 10.0 / 25.4 * dpi;
        const bool across = found.width() >= 0.95 * textWidth;
        const bool down = found.bottom() >= textBottom - 0.1 * textHeight;
        QVERIFY2(across || down, qPrintable(QStringLiteral("shot %1 on page %2: %3 x %4 at %5, %6")
            .arg(i + 1).arg(page + 1).arg(found.width()).arg(found.height()).arg(found.x()).arg(found.y())));
    }
    for (int i = 0; i + 1 < pages.size(); ++i)
        QVERIFY2(FilledHeight(pages.at(i)) > 0.5, qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(FilledHeight(pages.at(i)))));
}

void TestSheets::assemblingFirstPage_data()
{
    QTest::addColumn<int>("variedRows");
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("nameLength");
    for (const int rows : { 20, 57, 120 }) {
        for (const int shots : { 0, 1, 2 })
            QTest::addRow("%d rows, %d shots", rows, shots) << rows << shots << 0;
    }
    QTest::newRow("57 rows, a name of three lines") << 57 << 0 << 150;
}

// Rooms of several sizes, with shots of the window's shape or none, saved through the window's
// button: the first page holds the heading and the first trees (or the first shot), and no page
// holds only the heading or its page number.
void TestSheets::assemblingFirstPage()
{
    QFETCH(int, variedRows);
    QFETCH(int, shots);
    QFETCH(int, nameLength);
    fixture::VariedInstead room(m_demo, variedRows);
    QVERIFY2(room.PlaceInto(m_scene, m_project), qPrintable(room.Project().Error()));
    ModuleInstance::NumberTopLevelInstances(m_scene);
    const QString name = nameLength > 0 ? QStringLiteral("комната ").repeated(nameLength / 8) : QStringLiteral("varied");
    DocumentNames names;
    names.projectFile = name + QStringLiteral(".tvp");
    QList<QImage> pictures;
    for (int i = 0; i < shots; ++i)
        pictures << Picture(1600, 1000, Qt::darkCyan);
    AssemblingListDialog dialog(nullptr, m_scene, pictures, m_project.get(), names);
    QVERIFY(dialog.GetTreeSizes().size() >= variedRows / 3);
    const QString pdf = m_out.filePath(QStringLiteral("first-page.pdf"));
    QFile::remove(pdf);
    {
        ModalAnswers answers;
        answers.FileName(pdf).Box();
        Child<QPushButton>(&dialog, "saveToPdfButton")->click();
        QVERIFY(answers.Done() && !answers.TimedOut());
    }
    const QStringList texts = pdf::PageTexts(pdf);
    QVERIFY(!texts.isEmpty());
    QTemporaryDir scratch;
    const QList<QImage> rendered = RenderedPages(pdf, scratch, 20);
    QCOMPARE(rendered.size(), texts.size());
    const auto showsShot = [](const QImage& page) {
        for (int y = 0; y < page.height(); y += 2) {
            for (int x = 0; x < page.width(); x += 2) {
                if (IsColour(page, x, y, Qt::darkCyan, 30))
                    return true;
            }
        }
        return false;
    };
    const QString title = QStringLiteral("Монтажный лист: %1, заказ № ДМ-0042").arg(name);
    const auto oneLine = [](QString text) { return text.simplified(); };
    QVERIFY2(oneLine(texts.first()).contains(oneLine(title)), qPrintable(texts.first().left(300)));
    if (shots == 0)
        QVERIFY2(texts.first().contains(QStringLiteral("[1]")), qPrintable(texts.first().left(600)));
    else
        QVERIFY(showsShot(rendered.first()));
    for (int i = 0; i < texts.size(); ++i) {
        QString rest = oneLine(texts.at(i));
        rest.remove(oneLine(title));
        if (texts.size() > 1)
            rest.remove(pdf::PageNumberLabel(i + 1, int(texts.size())));
        QVERIFY2(!rest.trimmed().isEmpty() || showsShot(rendered.at(i)),
            qPrintable(QStringLiteral("page %1 of %2 holds only the heading or its number").arg(i + 1).arg(texts.size())));
    }
    // Every tree once.
    const QString all = texts.join(QLatin1Char('\f'));
    for (int number = 1; number <= dialog.GetTreeSizes().size(); ++number)
        QVERIFY2(all.count(QStringLiteral("[%1]").arg(number)) == 1, qPrintable(QString::number(number)));
}

void TestSheets::printedAsSaved_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("assembling list") << "assembling";
    QTest::newRow("price list") << "prices";
}

// "Печать" and "Сохранить в PDF" give one layout: the same page size, the same number of pages
// and the same text on each; the preview shows them and prints and saves them so.
void TestSheets::printedAsSaved()
{
    QFETCH(QString, document);
    ModuleInstance::NumberTopLevelInstances(m_scene);
    std::unique_ptr<QDialog> dialog;
    if (document == QLatin1String("assembling")) {
        dialog = std::make_unique<AssemblingListDialog>(
            nullptr, m_scene, QList<QImage> { Picture(1000, 600, Qt::darkCyan) }, nullptr, DemoNames());
    } else {
        auto prices = std::make_unique<PriceListDialog>(nullptr, m_demo.Folder().Path(QStringLiteral("dealer.info")));
        prices->on_chooseLineBox_textActivated(PriceListDialog::AllLines());
        dialog = std::move(prices);
    }
    const QString saved = m_out.filePath(QStringLiteral("%1-saved.pdf").arg(document));
    const QString printed = m_out.filePath(QStringLiteral("%1-printed.pdf").arg(document));
    QFile::remove(saved);
    QFile::remove(printed);
    {
        ModalAnswers answers;
        answers.FileName(saved).Box();
        Child<QPushButton>(dialog.get(), "saveToPdfButton")->click();
        QVERIFY(answers.Done() && !answers.TimedOut());
    }
    QVERIFY(PrintThroughButton(dialog.get(), QStringLiteral("printButton"), printed));
    QVERIFY2(IsA4Landscape(pdf::PageSize(printed)), qPrintable(pdf::PageSize(printed)));
    QCOMPARE(pdf::PageSize(printed), pdf::PageSize(saved));
    const QStringList pages = pdf::ComparablePages(saved);
    QVERIFY(pages.size() > 1);
    QCOMPARE(pdf::ComparablePages(printed), pages);
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY(pages.at(i).contains(pdf::PageNumberLabel(i + 1, int(pages.size()))));

    // Printed on A5: the window's paper from then on, its PDF's too, with the same pages.
    const QString printedSmall = m_out.filePath(QStringLiteral("%1-printed-a5.pdf").arg(document));
    const QString savedSmall = m_out.filePath(QStringLiteral("%1-saved-a5.pdf").arg(document));
    QFile::remove(savedSmall);
    QVERIFY(print_buttons::PrintThenSave(dialog.get(), printedSmall, savedSmall, QPageSize(QPageSize::A5)));
    QVERIFY2(pdf::PageSize(savedSmall).contains(QStringLiteral("A5")), qPrintable(pdf::PageSize(savedSmall)));
    QCOMPARE(pdf::PageSize(savedSmall), pdf::PageSize(printedSmall));
    QCOMPARE(pdf::ComparablePages(savedSmall), pdf::ComparablePages(printedSmall));
    QVERIFY(pdf::ComparablePages(savedSmall).size() > pages.size());

    // The preview shows those pages, and its own "Печать..." and "Сохранить в PDF..." give them.
    Child<QPushButton>(dialog.get(), "printPreviewButton")->click();
    PrintPreview* preview = print_buttons::ShownPreview();
    QVERIFY(preview);
    const std::unique_ptr<PrintPreview> closing(preview);
    QCOMPARE(preview->GetPages()->PageCount(), int(pages.size()));
    const QString previewSaved = m_out.filePath(QStringLiteral("%1-preview-saved.pdf").arg(document));
    const QString previewPrinted = m_out.filePath(QStringLiteral("%1-preview-printed.pdf").arg(document));
    QFile::remove(previewSaved);
    QFile::remove(previewPrinted);
    QString error;
    QVERIFY2(preview->SaveToPdfFile(previewSaved, &error), qPrintable(error));
    QCOMPARE(pdf::ComparablePages(previewSaved), pages);
    QAction* print = print_buttons::ToolAction(preview, QStringLiteral("&Печать..."));
    QVERIFY(print);
    QVERIFY(print_buttons::PrintIntoPdf([print] { print->trigger(); }, previewPrinted));
    QCOMPARE(pdf::ComparablePages(previewPrinted), pages);
}

void TestSheets::shotDialog()
{
    QImage picture = Picture(200, 100, Qt::red);
    ShotDialog dialog(&picture, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Снимок"));
    QCOMPARE(Child<QLineEdit>(&dialog, "nameEdit")->text(), QStringLiteral("НовыйСнимок"));
    QCOMPARE(Child<QListWidget>(&dialog, "shotListWidget")->viewMode(), QListView::IconMode);
    QCOMPARE(Child<QListWidget>(&dialog, "shotListWidget")->iconSize(), QSize(150, 150));

    // Two adds with one name: two items.
    Child<QLineEdit>(&dialog, "nameEdit")->setText(QStringLiteral("Кухня"));
    QTest::mouseClick(Child<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
    QCOMPARE(Child<QListWidget>(&dialog, "shotListWidget")->count(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(Child<QListWidget>(&dialog, "shotListWidget")->item(i)->text(), QStringLiteral("Кухня"));
        QVERIFY(!Child<QListWidget>(&dialog, "shotListWidget")->item(i)->icon().isNull());
    }

    // The view keeps the aspect from the top left: a wide picture in a tall view.
    ImageView* view = dialog.GetImageView();
    view->setParent(nullptr);
    view->resize(100, 200);
    const QImage shown = view->grab().toImage();
    QVERIFY(IsColour(shown, 50, 10, Qt::red));
    QVERIFY(IsColour(shown, 95, 45, Qt::red));
    QVERIFY(!IsColour(shown, 50, 100, Qt::red));
    delete view;

    // A cancelled save writes nothing.
    QDir folder(m_out.filePath(QStringLiteral("shots")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QVERIFY(QDir::setCurrent(folder.path()));
    {
        ModalAnswers script;
        script.Then([](QWidget* w) {
            if (auto* files = qobject_cast<QFileDialog*>(w))
                files->reject();
        });
        dialog.on_saveToFileButton_clicked();
        QVERIFY(script.Done());
    }
    QVERIFY(folder.entryList(QDir::Files).isEmpty());

    // Saved through the button under a name typed without a suffix: the shot's own title on the
    // file dialog and on the word that it is saved, and the suffix in lower case.
    {
        QStringList seen;
        QString title;
        ModalAnswers script;
        script.FileName(folder.filePath(QStringLiteral("kitchen")), &seen).Box(QMessageBox::Ok, nullptr, &title);
        QTest::mouseClick(Child<QPushButton>(&dialog, "saveToFileButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().section(QLatin1Char('|'), 1), QStringLiteral("Сохранить снимок"));
        QCOMPARE(title, QStringLiteral("Сохранить снимок"));
        QCOMPARE(folder.entryList(QDir::Files), QStringList{ QStringLiteral("kitchen.png") });
        QCOMPARE(QImage(folder.filePath(QStringLiteral("kitchen.png")), "PNG").size(), QSize(200, 100));
        QVERIFY(folder.remove(QStringLiteral("kitchen.png")));
    }
    QVERIFY(QDir::setCurrent(m_demo.Folder().Path()));

    // Saved under the name as given; an unwritable path is reported.
    QVERIFY(dialog.SaveToFile(folder.filePath(QStringLiteral("kitchen"))));
    QCOMPARE(QImage(folder.filePath(QStringLiteral("kitchen")), "PNG").size(), QSize(200, 100));
    LogCapture log;
    QString error;
    QVERIFY(!dialog.SaveToFile(folder.filePath(QStringLiteral("missing/kitchen.png")), &error));
    QVERIFY(error.contains(QStringLiteral("kitchen.png")));
    QVERIFY(log.Problems() > 0);
}

void TestSheets::hostileValuesKeepToPage_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("value");
    // Whether the document says that the value was cut short.
    QTest::addColumn<bool>("cut");
    for (const char* document : {"sheet", "assembling list", "price list"}) {
        for (const hostile_values::Value& value : hostile_values::Values())
            QTest::addRow("%s, %s", document, qPrintable(value.kind)) << QString::fromLatin1(document) << value.text << value.cut;
    }
}

// The painted sheet, the assembling list and the price list with a customer, an order number or
// a dealer's texts made to hurt: each keeps to its pages and says what it cut.
void TestSheets::hostileValuesKeepToPage()
{
    QFETCH(QString, document);
    QFETCH(QString, value);
    QFETCH(bool, cut);
    const QString pdf = m_out.filePath(QStringLiteral("hostile.pdf"));
    QString error;
    int most = 1;
    if (document == QLatin1String("sheet")) {
        m_project->SetUnicodeString(QStringLiteral("customer"), value);
        m_project->SetUnicodeString(QStringLiteral("orderNumber"), value);
        m_project->SetUnicodeString(QStringLiteral("email"), value);
        PreviewDialog dialog(nullptr, m_scene, m_project.get(), QImage());
        QVERIFY2(dialog.SaveToPdfFile(pdf, &error), qPrintable(error));
    } else if (document == QLatin1String("assembling list")) {
        m_project->SetUnicodeString(QStringLiteral("orderNumber"), value);
        ModuleInstance::NumberTopLevelInstances(m_scene);
        AssemblingListDialog dialog(nullptr, m_scene, { Picture(640, 480, Qt::darkCyan) }, m_project.get(), DemoNames());
        QVERIFY2(dialog.SaveToPdfFile(pdf, &error), qPrintable(error));
        most = 4;
    } else {
        ValDir dealer(nullptr, QStringLiteral("Dealer"));
        dealer.SetUnicodeString(QString(DealerData::dealerName), value);
        dealer.SetUnicodeString(QStringLiteral("termsTable"), QStringLiteral("*|") + value);
        const QString path = m_out.filePath(QStringLiteral("hostile.info"));
        QVERIFY(DDValFile::Save(path, QStringLiteral("dealer"), &dealer));
        PriceListDialog dialog(nullptr, path);
        dialog.on_chooseLineBox_textActivated(PriceListDialog::AllLines());
        QVERIFY2(dialog.SaveToPdfFile(pdf, &error), qPrintable(error));
        most = 12;
    }
    const QStringList pages = pdf::PageTexts(pdf);
    QVERIFY2(!pages.isEmpty(), "pdftotext read no page");
    QVERIFY2(pages.size() <= most, qPrintable(QString::number(pages.size())));
    QCOMPARE(pages.join(QLatin1Char('\f')).contains(QStringLiteral("обрезано символов")), cut);
    if (value.contains(QStringLiteral("Ы7")))
        QVERIFY2(hostile_values::ShowsWhole(pages.join(QLatin1Char(' ')), value), qPrintable(pages.join(QLatin1Char(' ')).left(600)));
}

QTEST_MAIN(TestSheets)
// Every document the project's windows make proposes a file of its own name when it is saved,
// and its preview and print job are named alike: "<document> — <project>", so that saving one
// document never offers to replace another's file. The price list is the catalogue's, named
// alone; the 3D view's shot as typed.
void TestSheets::proposedFileNames()
{
    DocumentNames names;
    names.projectFile = QStringLiteral("oneline.tvp");
    names.stem = m_out.filePath(QStringLiteral("oneline"));
    QDir::setCurrent(m_demo.Folder().Path());
    const QString folder = QDir::currentPath();
    const auto cleanup = qScopeGuard([folder]() { QDir::setCurrent(folder); });
    // The file name the save dialog proposes for what press saves; the dialog then cancelled.
    const auto proposed = [](const std::function<void()>& press) {
        QString name;
        ModalAnswers answers;
        answers.ThenOn<QFileDialog>([&name](QFileDialog* dialog) {
            name = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        });
        press();
        (void)QTest::qWaitFor([&answers]() { return answers.Done(); });
        return name;
    };
    const auto click = [](QWidget* window, const char* button) {
        return [window, button]() { QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton); };
    };
    // The preview a window's button opens: its name, and what its PDF button proposes.
    const auto preview = [&proposed](const std::function<void()>& open, QStringList* found) {
        open();
        PrintPreview* shown = print_buttons::ShownPreview();
        QVERIFY(shown);
        *found << shown->Names().Title() + QStringLiteral(".pdf");
        *found << proposed([shown]() { print_buttons::ToolAction(shown, QStringLiteral("&Сохранить в PDF..."))->trigger(); });
        shown->close();
    };

    QStringList files;
    PreviewDialog sheet(nullptr, m_scene, m_project.get(), QImage(), names);
    sheet.show();
    files << proposed(click(&sheet, "saveToJpgButton"));
    QCOMPARE(files.last(), QStringLiteral("Лист предпросмотра — oneline.jpg"));
    files << tvp::JobName(PreviewDialog::SheetName(), names) + QStringLiteral(".pdf");

    AssemblingListDialog list(nullptr, m_scene, {}, m_project.get(), names);
    list.show();
    files << proposed(click(&list, "saveToPdfButton"));
    preview(click(&list, "printPreviewButton"), &files);

    ReportDialog report(nullptr, m_scene, m_project.get(), std::make_shared<QImage>());
    report.SetDocumentNames(names);
    report.show();
    files << proposed(click(&report, "saveToPdfButton")) << proposed(click(&report, "saveToTxtButton"));
    preview(click(&report, "printPreviewButton"), &files);

    Specification* specification = Specification::Open(nullptr, m_scene, m_project.get(), QImage(), names);
    QVERIFY(specification);
    files << specification->Names().Title() + QStringLiteral(".pdf");
    files << proposed([specification]() {
        print_buttons::ToolAction(specification, QStringLiteral("&Сохранить в PDF..."))->trigger();
    });
    specification->close();

    // The project's documents, each of its own name, its file and its preview or print job alike.
    QStringList own;
    for (const QString& file : std::as_const(files)) {
        QVERIFY2(file.contains(QStringLiteral(" — oneline.")), qPrintable(file));
        if (!own.contains(file))
            own << file;
    }
    const QString reportName = report.windowTitle();
    QCOMPARE(own, (QStringList { QStringLiteral("Лист предпросмотра — oneline.jpg"),
        QStringLiteral("Лист предпросмотра — oneline.pdf"), QStringLiteral("Монтажный лист — oneline.pdf"),
        reportName + QStringLiteral(" — oneline.pdf"), reportName + QStringLiteral(" — oneline.txt"),
        QStringLiteral("Спецификация — oneline.pdf") }));

    PriceListDialog prices(nullptr, m_demo.Folder().Path(QStringLiteral("dealer.info")));
    prices.SetDocumentNames(names);
    prices.show();
    QCOMPARE(proposed(click(&prices, "saveToPdfButton")), QStringLiteral("Прайс-лист.pdf"));
    QStringList priceList;
    preview(click(&prices, "printPreviewButton"), &priceList);
    QCOMPARE(priceList, (QStringList { QStringLiteral("Прайс-лист.pdf"), QStringLiteral("Прайс-лист.pdf") }));
}

#include "test_sheets.moc"
