#include "pdf_tools.h"

#include "document_output.h"
#include "price_list_pages.h"
#include "print_buttons.h"
#include "print_preview_window.h"
#include "print_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

// The price list's pages drawn for the paper: rows whole and in order on pages of any size,
// headers on every page, headings with their tables; the document laid out anew for each page
// it is laid out for. Checked on the PDF text (poppler-utils).
class TestPriceListPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsFollowThePages_data();
    void rowsFollowThePages();
    void documentFollowsThePage();
    void printOnQueue();
    void printSystemFailing_data();
    void printSystemFailing();

private:
    QTemporaryDir m_out;
};

namespace {

// Sections "Линия 1", "Линия 2" … of that many rows; row codes "K1-001" … are unique. The row
// longRow of the first section gets a name of longWords words "слово1 слово2 …".
std::shared_ptr<const PriceListContent> MakeContent(const QList<int>& sections, int longRow = -1, int longWords = 0)
{
    auto content = std::make_shared<PriceListContent>();
    content->dealer = QStringLiteral("Салон \"Проверка\"");
    content->line = QStringLiteral("все");
    content->date = QDate(2026, 12, 15);
    content->legend = { { QStringLiteral("*"), QStringLiteral("Срок поставки 2 недели") }, { QStringLiteral("***"), QStringLiteral("Под заказ") } };
    for (int s = 0; s < sections.size(); ++s) {
        PriceListContent::Section section;
        section.line = QStringLiteral("Линия %1").arg(s + 1);
        for (int r = 0; r < sections.at(s); ++r) {
            PriceListRow row;
            row.code = QStringLiteral("K%1-%2").arg(s + 1).arg(r + 1, 3, 10, QLatin1Char('0'));
            row.name = QStringLiteral("Шкаф навесной");
            if (s == 0 && r == longRow) {
                QStringList words;
                for (int w = 1; w <= longWords; ++w)
                    words << QStringLiteral("слово%1").arg(w);
                row.name = words.join(QLatin1Char(' '));
            }
            row.colour = r % 2 ? QStringLiteral("Дуб с белыми фасадами") : QString();
            row.price = QString::number(1000 + r);
            row.term = r % 3 ? QString::number(r % 3) : QString();
            row.priced = true;
            section.rows << row;
        }
        content->sections << section;
    }
    return content;
}

QPageLayout A4(QPageLayout::Orientation orientation)
{
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

void TestPriceListPages::initTestCase()
{
    QVERIFY(m_out.isValid());
}

void TestPriceListPages::rowsFollowThePages_data()
{
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<int>("longRow");
    QTest::addColumn<int>("longWords");
    QTest::addColumn<bool>("portrait");

    QTest::newRow("sections over several pages") << QList<int> { 100, 60, 3 } << -1 << 0 << false;
    QTest::newRow("upright pages") << QList<int> { 100, 60, 3 } << -1 << 0 << true;
    // Somewhere among these the second heading falls at the first page's foot.
    for (int rows = 20; rows <= 34; rows += 2)
        QTest::addRow("a heading after %d rows", rows) << QList<int> { rows, 5 } << -1 << 0 << false;
    QTest::newRow("a name over several lines") << QList<int> { 60 } << 30 << 60 << false;
    QTest::newRow("a row taller than a page") << QList<int> { 10 } << 5 << 2500 << false;
}

void TestPriceListPages::rowsFollowThePages()
{
    QFETCH(QList<int>, sections);
    QFETCH(int, longRow);
    QFETCH(int, longWords);
    QFETCH(bool, portrait);

    const std::shared_ptr<const PriceListContent> content = MakeContent(sections, longRow, longWords);
    PriceListPagedDocument document(content);
    const QString path = m_out.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    const QPageLayout layout = A4(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    document.LayOut(layout, 96, 96);
    QString error;
    QVERIFY2(tvp::WritePdf(document, path, layout, &error), qPrintable(error));
    QVERIFY(pdf::Sound(path));
    QVERIFY(pdf::PageSize(path).contains(QStringLiteral("A4")));

    const QStringList pages = pdf::PageTexts(path);
    QCOMPARE(int(pages.size()), document.PageCount());
    QVERIFY(pages.first().contains(QStringLiteral("Прайс-лист")));
    QVERIFY(pages.first().contains(QStringLiteral("Салон \"Проверка\"")));
    QVERIFY(pages.first().contains(QStringLiteral("15.12.2026")));
    QVERIFY(pages.first().contains(QStringLiteral("Под заказ")));

    static const QRegularExpression code(QStringLiteral("\\bK(\\d+)-(\\d{3})\\b"));
    static const QRegularExpression heading(QStringLiteral("^\\s*Линия (\\d+)\\s*$"));
    QStringList codes;
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages.at(i);
        if (pages.size() > 1)
            QVERIFY2(page.contains(pdf::PageNumberLabel(i + 1, int(pages.size()))), qPrintable(page));
        const QStringList lines = page.split(QLatin1Char('\n'));
        bool rows = false;
        QString openHeading;
        for (const QString& line : lines) {
            if (const QRegularExpressionMatch m = heading.match(line); m.hasMatch())
                openHeading = m.captured(1);
            const QRegularExpressionMatch m = code.match(line);
            if (!m.hasMatch())
                continue;
            rows = true;
            codes << m.captured(0);
            if (m.captured(1) == openHeading)
                openHeading.clear();
        }
        // Every page with rows has the table's header; no heading stays without its rows.
        if (rows)
            QVERIFY2(page.contains(QStringLiteral("Цена (руб)")), qPrintable(page));
        QVERIFY2(openHeading.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(page)));
        QVERIFY2(!page.trimmed().isEmpty(), qPrintable(QString::number(i + 1)));
    }

    // Every row once, in order.
    QStringList expected;
    for (const PriceListContent::Section& section : content->sections) {
        for (const PriceListRow& row : section.rows)
            expected << row.code;
    }
    QCOMPARE(codes, expected);

    // A long name stays on its row's page, whole; a row taller than a page stands alone on its
    // own page and the rows after it go on.
    if (longRow >= 0) {
        const QString longCode = content->sections.first().rows.at(longRow).code;
        const auto on = [&](const QString& text) {
            for (int i = 0; i < pages.size(); ++i) {
                const QRegularExpression word(
                    QStringLiteral("\\b%1\\b").arg(text), QRegularExpression::UseUnicodePropertiesOption);
                if (word.match(pages.at(i)).hasMatch())
                    return i;
            }
            return -1;
        };
        const int page = on(longCode);
        QVERIFY(page >= 0);
        const bool taller = longWords > 1000;
        for (int w = 1; w <= (taller ? 20 : longWords); ++w)
            QCOMPARE(on(QStringLiteral("слово%1").arg(w)), page);
        if (taller) {
            QCOMPARE(on(content->sections.first().rows.at(longRow - 1).code), page - 1);
            QCOMPARE(on(content->sections.first().rows.at(longRow + 1).code), page + 1);
        }
    }
}

void TestPriceListPages::documentFollowsThePage()
{
    const std::shared_ptr<const PriceListContent> content = MakeContent({ 150, 40 });
    PriceListPagedDocument document(content);

    // Laid out anew for each page it is laid out for, as a printer's page set-up gives it: as
    // many pages as the list has for that page's text area (the page less its 1 cm margins).
    const auto pagesFor = [&](PagedDocument* target, const QPageLayout& layout) {
        target->LayOut(layout, 96, 96);
        const qreal margin = tvp::CentimetreInPixels(96);
        const QSizeF area(std::floor(target->PageSize().width() - 2 * margin) - 1,
            std::floor(target->PageSize().height() - 2 * margin) - 1);
        const PriceListPages pages(content, area * (PriceListPages::UnitsPerInch / 96));
        return std::make_pair(target->PageCount(), pages.PageCount());
    };
    const auto landscape = pagesFor(&document, A4(QPageLayout::Landscape));
    QCOMPARE(landscape.first, landscape.second);
    const auto portrait = pagesFor(&document, A4(QPageLayout::Portrait));
    QCOMPARE(portrait.first, portrait.second);
    QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    a5.setMode(QPageLayout::FullPageMode);
    const auto small = pagesFor(&document, a5);
    QCOMPARE(small.first, small.second);
    QVERIFY(landscape.first > 1);
    // A smaller sheet takes more pages.
    QVERIFY2(landscape.first < small.first && portrait.first < small.first,
        qPrintable(QStringLiteral("%1 %2 %3").arg(landscape.first).arg(portrait.first).arg(small.first)));

    // The printer lays the pages out for its own page.
    QCOMPARE(pagesFor(&document, A4(QPageLayout::Landscape)).first, landscape.first);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = m_out.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    printer.setPageLayout(a5);
    QVERIFY(tvp::PrintOnPrinter(document, &printer));
    QCOMPARE(document.PageCount(), small.first);
    QCOMPARE(int(pdf::PageTexts(path).size()), small.first);

    // The print preview shows the pages laid out for its printer's page, and keeps showing them
    // so after saving them for another page.
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(content), nullptr, QStringLiteral("Прайс-лист"),
        QPageLayout::Landscape);
    const PagedDocument* shown = preview.GetPages();
    QVERIFY(shown->PageCount() > 1);
    QVERIFY(shown->PageSize().width() > shown->PageSize().height());
    PriceListPagedDocument expected(content);
    expected.LayOut(preview.GetPrinter().pageLayout(), preview.GetView()->logicalDpiX(), preview.GetView()->logicalDpiY());
    QCOMPARE(shown->PageCount(), expected.PageCount());
    const int before = shown->PageCount();
    preview.GetPrinter().setPageLayout(a5);
    const QString saved = m_out.filePath(QStringLiteral("preview.pdf"));
    QString error;
    QVERIFY2(preview.SaveToPdfFile(saved, &error), qPrintable(error));
    QCOMPARE(int(pdf::PageTexts(saved).size()), small.first);
    QVERIFY(pdf::PageSize(saved).contains(QStringLiteral("A5")));
    expected.LayOut(preview.GetPrinter().pageLayout(), preview.GetView()->logicalDpiX(), preview.GetView()->logicalDpiY());
    QCOMPARE(shown->PageCount(), expected.PageCount());
    QVERIFY(shown->PageCount() != before);
}

namespace {

// Chooses pages from..to in the print dialog's own fields (0: all pages), and accepts it as OK does.
void ChoosePagesAndAccept(QPrintDialog* dialog, int from, int to, const QPageSize& paper = QPageSize())
{
    auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("printAll"));
    auto* fromBox = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* toBox = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
    QVERIFY(range && all && fromBox && toBox);
    QVERIFY(range->isEnabled());
    if (from > 0) {
        range->setChecked(true);
        fromBox->setValue(from);
        toBox->setValue(to);
    } else {
        all->setChecked(true);
    }
    if (paper.isValid()) {
        // In «Свойства», as the user chooses it.
        auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
        QVERIFY(properties);
        ModalAnswers answers;
        answers.Then([paper](QWidget* shown) {
            auto* sizes = shown->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            QVERIFY(sizes);
            const int index = sizes->findText(paper.name(), Qt::MatchStartsWith);
            QVERIFY2(index >= 0, qPrintable(paper.name()));
            sizes->setCurrentIndex(index);
            qobject_cast<QDialog*>(shown)->accept();
        });
        properties->click();
        QVERIFY(answers.Done() && !answers.TimedOut());
    }
    dialog->accept();
}

} // namespace

// The price list's preview printed on a real print system's queue: the job is named after the
// document, holds the pages chosen in the dialog, twice in a row, and the paper chosen once is
// kept for the next print.
void TestPriceListPages::printOnQueue()
{
    print_server::PrintServer server;
    if (!server.Start())
        QSKIP("cupsd cannot be started here");
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 60, 60 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    DocumentNames names;
    names.stem = QStringLiteral("/home/user/Кухня");
    preview.SetDocumentNames(names);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    QVERIFY(print);
    const int pages = preview.GetPages()->PageCount();
    QVERIFY(pages >= 3);

    // The document's pages on the window's paper.
    int offered = pages;
    const auto printPages = [&](int from, int to, const QPageSize& paper = QPageSize()) {
        ModalAnswers answers;
        answers.ThenOn<QPrintDialog>([&](QPrintDialog* dialog) {
            // The dialog offers the document's pages, no more.
            QCOMPARE(dialog->maxPage(), offered);
            ChoosePagesAndAccept(dialog, from, to, paper);
        });
        print->trigger();
        return answers.Done() && !answers.TimedOut();
    };
    // The file of the count-th job in the spool, once it is there.
    const auto lastJob = [&](int count) {
        (void)QTest::qWaitFor([&] { return server.JobFiles().size() >= count; }, 5000);
        return server.JobFiles().value(count - 1);
    };

    QVERIFY(printPages(2, 3));
    QString job = lastJob(1);
    QStringList texts = pdf::PageTexts(job);
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.at(0).contains(QStringLiteral("Стр. 2 из %1").arg(pages)));
    QVERIFY(texts.at(1).contains(QStringLiteral("Стр. 3 из %1").arg(pages)));
    QCOMPARE(server.JobNames().value(0), QStringLiteral("Прайс-лист — Кухня"));

    // Twice in a row.
    QVERIFY(printPages(2, 3));
    QCOMPARE(pdf::PageTexts(lastJob(2)).size(), 2);

    // A5 chosen once is kept by the window's printer: the next print, chosen nothing, is on A5 too,
    // as the window shows it.
    QVERIFY(printPages(0, 0, QPageSize(QPageSize::A5)));
    job = lastJob(3);
    QVERIFY2(pdf::PageSize(job).contains(QStringLiteral("A5")), qPrintable(pdf::PageSize(job)));
    const int a5Pages = preview.GetPages()->PageCount();
    QVERIFY(a5Pages > pages);
    QCOMPARE(int(pdf::PageTexts(job).size()), a5Pages);
    offered = a5Pages;
    QVERIFY(printPages(0, 0));
    job = lastJob(4);
    QVERIFY2(pdf::PageSize(job).contains(QStringLiteral("A5")), qPrintable(pdf::PageSize(job)));
    QCOMPARE(int(pdf::PageTexts(job).size()), a5Pages);
}

// A print system that refuses the job, holds it in a stopped queue, is not there or does not
// answer: the user is told so in the print system's own terms, at once, and nothing is said to
// be printed.
void TestPriceListPages::printSystemFailing_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("refusing") << "refusing" << "\nПричина: принтер не принимает задания." << true;
    QTest::newRow("stopped queue") << "disabled" << "Задание «Прайс-лист» ждёт в очереди: принтер «PDF» остановлен." << true;
    QTest::newRow("print system down") << "down" << "Принтер не найден: служба печати недоступна." << false;
    QTest::newRow("not answering") << "paused" << "Служба печати не отвечает" << false;
}

void TestPriceListPages::printSystemFailing()
{
    QFETCH(QString, state);
    QFETCH(QString, told);
    QFETCH(bool, dialog);
    print_server::PrintServer server;
    if (!server.Start())
        QSKIP("cupsd cannot be started here");
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 5 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    if (state == QLatin1String("refusing"))
        QVERIFY(server.Refuse());
    else if (state == QLatin1String("disabled"))
        QVERIFY(server.Disable());
    else if (state == QLatin1String("down"))
        server.Stop();
    else
        server.Pause();

    QElapsedTimer clock;
    qint64 toldAfter = -1;
    QString text;
    ModalAnswers answers;
    if (dialog)
        answers.ThenOn<QPrintDialog>([](QPrintDialog* shown) { ChoosePagesAndAccept(shown, 0, 0); });
    answers.ThenOn<QMessageBox>([&](QMessageBox* box) {
        toldAfter = clock.elapsed();
        text = box->text();
        box->accept();
    });
    // The print system down: the dialog follows, offering a file; cancelled here.
    if (state == QLatin1String("down"))
        answers.Reject();
    clock.start();
    print->trigger();
    QVERIFY(answers.Done() && !answers.TimedOut());
    QVERIFY2(text.contains(told), qPrintable(text));
    // Not answering: told at once rather than after the print system's own time-outs (minutes).
    if (state == QLatin1String("paused"))
        QVERIFY2(toldAfter < 2000, qPrintable(QString::number(toldAfter)));
    if (state == QLatin1String("disabled"))
        QTRY_COMPARE_WITH_TIMEOUT(server.JobFiles().size(), 1, 5000);
    else if (state != QLatin1String("paused"))
        QCOMPARE(server.JobFiles().size(), 0);
}

QTEST_MAIN(TestPriceListPages)
#include "test_price_list_pages.moc"
