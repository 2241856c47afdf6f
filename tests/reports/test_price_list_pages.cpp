#include "outside_tools.h"
#include "pdf_tools.h"

#include "document_output.h"
#include "price_list_pages.h"
#include "print_buttons.h"
#include "print_dialog.h"
#include "print_system.h"
#include "print_preview_window.h"
#include "print_jobs.h"
#include "print_server.h"
#include "reports_state.h"
#include "window_ping.h"
#include "document_language.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

// The price list's pages drawn for the paper: rows whole and in order on pages of any size,
// headers on every page, headings with their tables; the document laid out anew for each page
// it is laid out for. Checked on the PDF text (poppler-utils).
class TestPriceListPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rowsFollowThePages_data();
    void rowsFollowThePages();
    void documentFollowsThePage();
    void pagesOnQueue_data();
    void pagesOnQueue();
    void paperKept();
    void pagesTypedWrong_data();
    void pagesTypedWrong();
    void printSystemFailing_data();
    void printSystemFailing();
    void printSystemStopsAnswering_data();
    void printSystemStopsAnswering();
    void printerOfferedAgain();
    void pageCountInWords_data();
    void pageCountInWords();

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
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY(m_out.isValid());
}

void TestPriceListPages::cleanup()
{
    // No job of one test is followed into the next.
    ResetReportsState();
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

    // The pages written are those laid out for the page.
    QCOMPARE(pagesFor(&document, A4(QPageLayout::Landscape)).first, landscape.first);
    const QString path = m_out.filePath(QStringLiteral("printed.pdf"));
    QString written;
    QVERIFY2(tvp::LayOutAndWritePdf(document, path, a5, &written), qPrintable(written));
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
    expected.LayOut(preview.GetPrinter().Layout(), preview.GetView()->logicalDpiX(), preview.GetView()->logicalDpiY());
    QCOMPARE(shown->PageCount(), expected.PageCount());
    const int before = shown->PageCount();
    preview.GetPrinter().SetLayout(a5);
    const QString saved = m_out.filePath(QStringLiteral("preview.pdf"));
    QString error;
    QVERIFY2(preview.SaveToPdfFile(saved, &error), qPrintable(error));
    QCOMPARE(int(pdf::PageTexts(saved).size()), small.first);
    QVERIFY(pdf::PageSize(saved).contains(QStringLiteral("A5")));
    expected.LayOut(preview.GetPrinter().Layout(), preview.GetView()->logicalDpiX(), preview.GetView()->logicalDpiY());
    QCOMPARE(shown->PageCount(), expected.PageCount());
    QVERIFY(shown->PageCount() != before);
}

namespace {

// How the pages are chosen in the print dialog: "all", "from-to" (the spin boxes) or "typed"
// (the «Страницы» field).
struct PagesChosen
{
    QString way = QStringLiteral("all");
    int from = 0;
    int to = 0;
    QString typed;
};

// Chooses the pages in the print dialog's own fields as the user does.
void ChoosePages(tvp::PrintDialog* dialog, const PagesChosen& pages)
{
    auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("printAll"));
    auto* list = dialog->findChild<QRadioButton*>(QStringLiteral("printPages"));
    auto* fromBox = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* toBox = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
    auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("pageRanges"));
    QVERIFY(range && all && list && fromBox && toBox && typed);
    if (pages.way == QLatin1String("from-to")) {
        range->click();
        fromBox->setValue(pages.from);
        toBox->setValue(pages.to);
    } else if (pages.way == QLatin1String("typed")) {
        typed->setFocus();
        typed->selectAll();
        QTest::keyClicks(typed, pages.typed);
        QVERIFY(list->isChecked());
    } else {
        all->click();
    }
}

// Opens «Свойства» and chooses that paper (OK), or checks it shows that paper and cancels.
void Properties(tvp::PrintDialog* dialog, const QPageSize& paper, bool choose)
{
    auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
    QVERIFY(properties);
    ModalAnswers answers;
    answers.Then([paper, choose](QWidget* shown) {
        auto* sizes = shown->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        QVERIFY(sizes);
        if (!choose) {
            QCOMPARE(sizes->currentText(), paper.name());
            qobject_cast<QDialog*>(shown)->reject();
            return;
        }
        const int index = sizes->findText(paper.name());
        QVERIFY2(index >= 0, qPrintable(paper.name()));
        sizes->setCurrentIndex(index);
        qobject_cast<QDialog*>(shown)->accept();
    });
    properties->click();
    QVERIFY(answers.Done() && !answers.TimedOut());
}

// Presses OK as the user does.
void PressOk(tvp::PrintDialog* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

// The page numbers at the pages' feet, in order ("Стр. N из M" gives N), of pages' texts.
QList<int> PageNumbers(const QStringList& pages)
{
    static const QRegularExpression number(QStringLiteral("Стр\\.\\s+(\\d+)\\s+из\\s+\\d+"));
    QList<int> numbers;
    for (const QString& page : pages) {
        const QRegularExpressionMatch match = number.match(page);
        numbers << (match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return numbers;
}

// What the user was told of a print: by a box before the print dialog (the print system absent or
// silent), or by the program's print jobs after it. Its text, how long after clock's start, and
// the longest the window went without turning meanwhile.
struct Telling
{
    bool answered = false;
    QString text;
    qint64 after = -1;
    qint64 still = 0;
};

// Presses print with the steps already given to answers, then waits for what tells: the box
// before the dialog (boxed; thenCancel cancels the dialog after it) or the first problem the
// print jobs tell, rather than for a set time.
Telling PrintAndHear(QAction* print, ModalAnswers& answers, QElapsedTimer& clock, bool boxed, bool thenCancel = false)
{
    Telling told;
    const auto heard = [&](const QString& text) {
        if (told.answered)
            return;
        told.after = clock.elapsed();
        told.text = text;
        told.answered = true;
    };
    if (boxed) {
        answers.ThenOn<QMessageBox>([&](QMessageBox* box) {
            heard(box->text());
            box->accept();
        });
    }
    if (thenCancel)
        answers.Reject();
    const QMetaObject::Connection listening = QObject::connect(&tvp::PrintJobs::Program(), &tvp::PrintJobs::told,
        [&](int, const QString& text, bool problem) {
            if (problem)
                heard(text);
        });
    WindowPing ping;
    clock.start();
    print->trigger();
    const bool ended = QTest::qWaitFor([&] { return (told.answered && answers.Done()) || answers.TimedOut(); }, 60000);
    told.answered = ended && told.answered && !answers.TimedOut();
    told.still = ping.Longest();
    QObject::disconnect(listening);
    return told;
}

} // namespace

// The price list printed on a real print system's queue, the pages chosen each way in the print
// dialog: what the queue printed, through its own filters, holds exactly those pages, each once
// and in order; the job is named after the document and carries no page choice of its own for
// the print system to apply again.
void TestPriceListPages::pagesOnQueue_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("all") << "all" << 0 << 0 << QString() << QList<int>{ 1, 2, 3, 4, 5 };
    QTest::newRow("from 2 to 3") << "from-to" << 2 << 3 << QString() << QList<int>{ 2, 3 };
    QTest::newRow("typed 2-3") << "typed" << 0 << 0 << "2-3" << QList<int>{ 2, 3 };
    QTest::newRow("typed 1,4") << "typed" << 0 << 0 << "1,4" << QList<int>{ 1, 4 };
    QTest::newRow("typed 5, 1 - 2") << "typed" << 0 << 0 << "5, 1 - 2" << QList<int>{ 1, 2, 5 };
    QTest::newRow("typed 3;3 2-3") << "typed" << 0 << 0 << "3;3 2-3" << QList<int>{ 2, 3 };
    // From page 3 to the end, whatever it is.
    QTest::newRow("typed 3-") << "typed" << 0 << 0 << "3-" << QList<int>{};
}

void TestPriceListPages::pagesOnQueue()
{
    QFETCH(QString, way);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, typed);
    QFETCH(QList<int>, expected);
    print_server::PrintServer server;
    TVP_REQUIRE(server.Start(), server.Why());
    // Standing pages: the queue's paper as they are.
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 100, 100 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Portrait);
    DocumentNames names;
    names.stem = QStringLiteral("/home/user/Кухня");
    preview.SetDocumentNames(names);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    QVERIFY(print);
    const int pages = preview.GetPages()->PageCount();
    QVERIFY2(pages >= 5, qPrintable(QString::number(pages)));
    if (way == QLatin1String("all") || typed.endsWith(QLatin1Char('-'))) {
        expected.clear();
        for (int page = way == QLatin1String("all") ? 1 : typed.chopped(1).toInt(); page <= pages; ++page)
            expected << page;
    }
    QList<QString> told;
    connect(&tvp::PrintJobs::Program(), &tvp::PrintJobs::told, this, [&told](int, const QString& text) { told << text; });

    ModalAnswers answers;
    answers.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* dialog) {
        QCOMPARE(dialog->PageCount(), pages);
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("printers"))->currentText(), QStringLiteral("PDF"));
        ChoosePages(dialog, { way, from, to, typed });
        PressOk(dialog);
    });
    print->trigger();
    QVERIFY(answers.Done() && !answers.TimedOut());
    QVERIFY(server.WaitCompleted(1));
    QCOMPARE(server.Jobs().size(), 1);
    // As sent: the PDF the program made.
    QCOMPARE(PageNumbers(pdf::PageTexts(server.JobFiles().value(0))), expected);
    // As printed: each page the queue made is the document's page chosen, drawn alike.
    const QString whole = m_out.filePath(QStringLiteral("whole.pdf"));
    QString error;
    QVERIFY2(preview.SaveToPdfFile(whole, &error), qPrintable(error));
    const QList<QImage> reference = print_server::PrintServer::PageImages(whole);
    QCOMPARE(int(reference.size()), pages);
    QCOMPARE(print_server::PrintServer::Match(server.OutputImages(), reference), expected);
    const int job = server.Jobs().value(0).first;
    QCOMPARE(server.JobAttribute(job, "page-ranges"), QString());
    QCOMPARE(server.JobNames().value(0), QStringLiteral("Прайс-лист — Кухня"));
    // Printed: nothing said.
    QTRY_VERIFY(!tvp::PrintJobs::Program().Busy());
    QCOMPARE(answers.boxTexts.size(), 0);
    QCOMPARE(told, QList<QString>());
    disconnect(&tvp::PrintJobs::Program(), &tvp::PrintJobs::told, this, nullptr);
}

// The paper chosen in «Свойства» is the window's: the next print dialog shows it there, «Отмена»
// there keeps it, and it is the paper that comes out.
void TestPriceListPages::paperKept()
{
    print_server::PrintServer server;
    TVP_REQUIRE(server.Start(), server.Why());
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 60, 60 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    QVERIFY(print);
    const int a4Pages = preview.GetPages()->PageCount();
    const QPageSize a5(QPageSize::A5);
    const auto printWith = [&](bool choose) {
        ModalAnswers answers;
        answers.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* dialog) {
            Properties(dialog, a5, choose);
            PressOk(dialog);
        });
        print->trigger();
        return answers.Done() && !answers.TimedOut();
    };

    QVERIFY(printWith(true));
    QVERIFY(server.WaitCompleted(1));
    QVERIFY2(server.OutputPaper().startsWith(QStringLiteral("A5")), qPrintable(server.OutputPaper()));
    const int a5Pages = preview.GetPages()->PageCount();
    QVERIFY(a5Pages > a4Pages);
    QCOMPARE(preview.GetPrinter().Layout().pageSize().id(), QPageSize::A5);

    // Opened again: A5 shown; cancelled there, A5 printed.
    QVERIFY(printWith(false));
    QVERIFY(server.WaitCompleted(2));
    QVERIFY2(server.OutputPaper().startsWith(QStringLiteral("A5")), qPrintable(server.OutputPaper()));
    QCOMPARE(int(server.OutputImages().size()), a5Pages);
    QVERIFY(pdf::PageSize(server.JobFiles().value(1)).contains(QStringLiteral("A5")));
    QCOMPARE(preview.GetPrinter().Layout().pageSize().id(), QPageSize::A5);
    QCOMPARE(preview.GetPages()->PageCount(), a5Pages);
}

// Pages typed that are not the document's: OK tells why beside the field and keeps the dialog
// open with the text as typed; nothing is printed.
void TestPriceListPages::pagesTypedWrong_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("past the end") << "2-9" << "Нет страницы 9: в документе";
    QTest::newRow("page 0") << "0" << "Нет страницы 0";
    QTest::newRow("letters") << "1, abc" << "Страницы указаны неверно: «abc»";
    QTest::newRow("a dash alone") << "-" << "Страницы указаны неверно: «-»";
    QTest::newRow("open range past the end") << "9-" << "Нет страницы 9";
    QTest::newRow("nothing") << " , " << "Укажите страницы";
}

void TestPriceListPages::pagesTypedWrong()
{
    QFETCH(QString, typed);
    QFETCH(QString, told);
    print_server::UseNoServer();
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 60, 60 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    const QString path = m_out.filePath(QStringLiteral("typed-wrong.pdf"));
    QFile::remove(path);
    ModalAnswers answers;
    // No print system here: told first, then the dialog offers a file.
    answers.Box();
    answers.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* dialog) {
        dialog->SetFile(path);
        ChoosePages(dialog, { QStringLiteral("typed"), 0, 0, typed });
        PressOk(dialog);
        auto* problem = dialog->findChild<QLabel*>(QStringLiteral("problem"));
        QVERIFY(problem && dialog->isVisible() && problem->isVisible());
        QVERIFY2(problem->text().contains(told), qPrintable(problem->text()));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("pageRanges"))->text(), typed);
        dialog->reject();
    });
    print->trigger();
    QVERIFY(answers.Done() && !answers.TimedOut());
    QVERIFY(!QFile::exists(path));
}

// A print system that refuses the job, holds it in a queue stopped with a reason, is not there
// or does not answer: the user is told so in the program's words, at once, and nothing is said
// to be printed.
void TestPriceListPages::printSystemFailing_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("refusing") << "refusing" << "\nПричина: принтер не принимает задания." << true;
    QTest::newRow("stopped queue") << "disabled"
                                   << "Задание «Прайс-лист» ждёт в очереди: принтер «PDF» остановлен: замена картриджа." << true;
    QTest::newRow("held by the queue") << "holding" << "Задание «Прайс-лист» задержано в очереди принтера «PDF»." << true;
    // Its device a closed port: told with what the queue says of it.
    QTest::newRow("printer not answering")
        << "dead device"
        << "Задание «Прайс-лист» ещё не напечатано: принтер «PDF» не отвечает: принтер не найден в сети или недоступен."
        << true;
    QTest::newRow("queue removed with the dialog open") << "removed" << "\nПричина: принтер не найден." << true;
    QTest::newRow("print system down") << "down" << "Принтер не найден: служба печати недоступна." << false;
    QTest::newRow("not answering") << "paused" << "Служба печати не отвечает" << false;
}

void TestPriceListPages::printSystemFailing()
{
    QFETCH(QString, state);
    QFETCH(QString, expected);
    QFETCH(bool, dialog);
    print_server::PrintServer server;
    TVP_REQUIRE(server.Start(), server.Why());
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 5 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    if (state == QLatin1String("refusing"))
        QVERIFY(server.Refuse());
    else if (state == QLatin1String("disabled"))
        QVERIFY(server.Disable(QStringLiteral("замена картриджа")));
    else if (state == QLatin1String("holding"))
        QVERIFY(server.HoldEveryJob());
    else if (state == QLatin1String("dead device"))
        QVERIFY(server.SetDevice(QStringLiteral("socket://127.0.0.1:%1").arg(print_server::ClosedPort())));
    else if (state == QLatin1String("down"))
        server.Stop();
    else if (state == QLatin1String("paused"))
        server.Pause();
    // A print system that does not answer is told within the program's own limits.
    std::optional<print_server::ProgramLimits> programLimits;
    if (state == QLatin1String("paused"))
        programLimits.emplace();

    QElapsedTimer clock;
    ModalAnswers answers(60000);
    if (dialog) {
        answers.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* shown) {
            // The queue's state beside it.
            auto* queueState = shown->findChild<QLabel*>(QStringLiteral("printerState"));
            QVERIFY(queueState);
            if (state == QLatin1String("disabled"))
                QVERIFY2(queueState->text().contains(QStringLiteral("замена картриджа")), qPrintable(queueState->text()));
            if (state == QLatin1String("removed"))
                QVERIFY(server.RemoveQueue());
            clock.start();
            PressOk(shown);
        });
    }
    // Told by a box before the dialog; the print system down, the dialog follows, offering a file;
    // cancelled here.
    const Telling told = PrintAndHear(print, answers, clock, !dialog, state == QLatin1String("down"));
    QVERIFY(told.answered);
    QVERIFY2(told.text.contains(expected), qPrintable(told.text));
    // In the program's words: no word of the print system's own beside the names.
    QVERIFY2(!QString(told.text).remove(QStringLiteral("PDF")).contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))),
        qPrintable(told.text));
    // A queue that answers is never told as not answering.
    if (!expected.contains(QStringLiteral("не отвечает")))
        QVERIFY2(!told.text.contains(QStringLiteral("не отвечает")), qPrintable(told.text));
    // Told at once rather than after the print system's own time-outs (minutes); a dead device
    // as soon as its queue tells it, before the queue's connecting would be told; the window never
    // held for long meanwhile.
    if (state == QLatin1String("dead device"))
        QVERIFY2(told.after < tvp::ProgramPrintLimits().deviceWaitMs, qPrintable(QString::number(told.after)));
    else
        QVERIFY2(told.after < 3000, qPrintable(QString::number(told.after)));
    QVERIFY2(told.still < 1500, qPrintable(QString::number(told.still)));
    if (state == QLatin1String("disabled") || state == QLatin1String("dead device") || state == QLatin1String("holding"))
        QTRY_COMPARE_WITH_TIMEOUT(server.JobFiles().size(), 1, 5000);
    else if (state != QLatin1String("paused"))
        QCOMPARE(server.JobFiles().size(), 0);
}

// The print system stops answering at each moment of a print: before the dialog, while it is
// open, at OK, while the job is handed over. The window goes on, the user is told that the print
// system does not answer, and once it answers again nothing of that print comes out: the next
// print is the only one printed.
void TestPriceListPages::printSystemStopsAnswering_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("before the dialog") << "before";
    QTest::newRow("dialog open") << "open";
    QTest::newRow("at OK") << "ok";
    QTest::newRow("handing over") << "created";
}

void TestPriceListPages::printSystemStopsAnswering()
{
    QFETCH(QString, moment);
    print_server::PrintServer server;
    TVP_REQUIRE(server.Start(), server.Why());
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 60 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    QVERIFY(print);
    const int pages = preview.GetPages()->PageCount();
    QVERIFY(pages >= 2);

    std::optional<print_server::ProgramLimits> programLimits(std::in_place);
    if (moment == QLatin1String("before"))
        server.Pause();
    if (moment == QLatin1String("created"))
        tvp::PrintJobs::CreatedHook() = [&server] { server.Pause(); };
    QElapsedTimer clock;
    ModalAnswers answers;
    if (moment != QLatin1String("before")) {
        answers.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* shown) {
            if (moment == QLatin1String("open")) {
                server.Pause();
                // The dialog goes on without the print system.
                Properties(shown, QPageSize(QPageSize::A4), false);
                ChoosePages(shown, { QStringLiteral("typed"), 0, 0, QStringLiteral("1-2") });
            }
            if (moment == QLatin1String("ok"))
                QObject::connect(shown, &QDialog::accepted, [&server] { server.Pause(); });
            clock.start();
            PressOk(shown);
        });
    }
    const Telling told = PrintAndHear(print, answers, clock, moment == QLatin1String("before"));
    tvp::PrintJobs::CreatedHook() = nullptr;
    QVERIFY(told.answered);
    QVERIFY2(told.text.contains(QStringLiteral("Служба печати не отвечает")), qPrintable(told.text));
    QVERIFY2(told.text.contains(QStringLiteral("PDF")), qPrintable(told.text));
    QVERIFY2(told.after < 3000, qPrintable(QString::number(told.after)));
    QVERIFY2(told.still < 1500, qPrintable(QString::number(told.still)));

    // Answering again: the print given up never comes out; the next one does, once.
    programLimits.reset();
    server.Resume();
    ModalAnswers again;
    again.ThenOn<tvp::PrintDialog>([](tvp::PrintDialog* shown) {
        ChoosePages(shown, { QStringLiteral("typed"), 0, 0, QStringLiteral("2") });
        PressOk(shown);
    });
    print->trigger();
    QVERIFY(again.Done() && !again.TimedOut());
    QVERIFY(server.WaitCompleted(1));
    // A job made before the print system stopped is cancelled once it answers.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const auto jobs = server.Jobs();
            return std::none_of(jobs.begin(), jobs.end() - 1, [](const auto& job) {
                return job.second < IPP_JSTATE_CANCELED;
            });
        },
        10000));
    int completed = 0;
    for (const auto& job : server.Jobs())
        completed += job.second == IPP_JSTATE_COMPLETED;
    QCOMPARE(completed, 1);
    QCOMPARE(int(server.OutputImages().size()), 1);
    QCOMPARE(PageNumbers(pdf::PageTexts(server.JobFiles().last())), QList<int>{ 2 });
}

// The print system away once: that print goes into a file, the only way offered. Back again, the
// next print dialog offers its printer, not the file the dialog had to take.
void TestPriceListPages::printerOfferedAgain()
{
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(MakeContent({ 5 })), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    QAction* print = print_buttons::ToolAction(&preview, QStringLiteral("&Печать..."));
    QVERIFY(print);
    const QString path = m_out.filePath(QStringLiteral("while-away.pdf"));
    QVERIFY(print_buttons::PrintIntoPdf([print] { print->trigger(); }, path));

    print_server::PrintServer server;
    TVP_REQUIRE(server.Start(), server.Why());
    // What the next print dialog offers, cancelled there.
    const auto offered = [print] {
        QString printer;
        ModalAnswers answers;
        answers.ThenOn<tvp::PrintDialog>([&printer](tvp::PrintDialog* dialog) {
            printer = dialog->findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
            dialog->reject();
        });
        print->trigger();
        return answers.Done() && !answers.TimedOut() ? printer : QString();
    };
    QCOMPARE(offered(), QStringLiteral("PDF"));

    // A file chosen over the printer is kept as the window's choice.
    ModalAnswers toFile;
    toFile.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* dialog) {
        dialog->SetFile(path);
        PressOk(dialog);
    });
    toFile.Box();
    print->trigger();
    QVERIFY(toFile.Done() && !toFile.TimedOut());
    QCOMPARE(offered(), QStringLiteral("Файл PDF"));
}

// A page the document has not: the pages counted in words that agree with their number, in
// Russian and in English.
void TestPriceListPages::pageCountInWords_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("told");
    const auto russian = int(tvp::Language::Russian);
    const auto english = int(tvp::Language::English);
    QTest::newRow("1 page") << russian << 1 << "Нет страницы 99: в документе 1 страница.";
    QTest::newRow("2 pages") << russian << 2 << "Нет страницы 99: в документе 2 страницы.";
    QTest::newRow("5 pages") << russian << 5 << "Нет страницы 99: в документе 5 страниц.";
    QTest::newRow("11 pages") << russian << 11 << "Нет страницы 99: в документе 11 страниц.";
    QTest::newRow("21 pages") << russian << 21 << "Нет страницы 99: в документе 21 страница.";
    QTest::newRow("24 pages") << russian << 24 << "Нет страницы 99: в документе 24 страницы.";
    QTest::newRow("1 page, English") << english << 1 << "There is no page 99: the document has 1 page.";
    QTest::newRow("5 pages, English") << english << 5 << "There is no page 99: the document has 5 pages.";
}

void TestPriceListPages::pageCountInWords()
{
    QFETCH(int, language);
    QFETCH(int, count);
    QFETCH(QString, told);
    fixture::UseProgramLanguage(tvp::Language(language));
    const auto russianAgain = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    QList<int> pages;
    QString error;
    QVERIFY(!tvp::PrintDialog::ParsePages(QStringLiteral("1, 99"), count, &pages, &error));
    QCOMPARE(error, told);
}

QTEST_MAIN(TestPriceListPages)
#include "test_price_list_pages.moc"
