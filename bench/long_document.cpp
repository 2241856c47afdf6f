// Time of keeping rows together in a long document: an order template whose one-column table
// has 5,000 and 7,000 rows (about 109 and 153 A4 pages), its header row repeated on each page.
// Measured: the rows kept together (every page split) and the whole PDF as printing writes it.
// Keeping together should cost time in proportion to the pages: 7,000 rows about 1.4 times
// 5,000 rows, not twice.
// Run by hand (offscreen is enough):
//   long_document [--rows N] [--runs N] [--dir PATH] [--keep]

#include "bench_support.h"

#include "document_output.h"
#include "keep_together.h"
#include "program_document.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>

#include <vector>

namespace {

QString TemplateHtml(int rows)
{
    QString html = QStringLiteral("<html><body><h2>Заказ № 17</h2><p>Заказчик: Иванов И. И.</p>"
                                  "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">"
                                  "<thead><tr><td align=\"center\"><b>Позиция</b></td></tr></thead>");
    html.reserve(html.size() + rows * 48 + 200);
    for (int row = 1; row <= rows; ++row)
        html += QStringLiteral("<tr><td>Позиция заказа %1</td></tr>").arg(row);
    html += QStringLiteral("</table><p><b>Итого к оплате:</b> 1 000 руб.</p><p>Подпись: ________</p></body></html>");
    return html;
}

struct Run
{
    double keepMs = 0;
    double pdfMs = 0;
    int pages = 0;
};

bool Measure(int rows, const QString& path, Run* run)
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    const QString html = TemplateHtml(rows);
    QElapsedTimer clock;
    {
        ProgramDocument document;
        document.setHtml(html);
        tvp::SetupDocumentPage(&document, layout, 96, 96);
        document.pageCount();
        clock.start();
        tvp::KeepTogether(&document);
        run->keepMs = clock.nsecsElapsed() / 1e6;
        run->pages = document.pageCount();
    }
    ProgramDocument document;
    document.setHtml(html);
    clock.restart();
    QString error;
    if (!tvp::PrintToPdf(&document, path, layout, &error)) {
        QTextStream(stderr) << error << '\n';
        return false;
    }
    run->pdfMs = clock.nsecsElapsed() / 1e6;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 5000, 3 };
    const QStringList args = app.arguments().mid(1);
    if (!ParseBenchArguments(args, "long_document", QStringLiteral("--rows"), options))
        return 2;
    DropQtMessages();
    const std::unique_ptr<QTemporaryDir> scratch = MakeBenchFolder(options, QStringLiteral("tvp-long-document"));
    if (!scratch)
        return 1;
    // Both sizes unless one is asked for: their ratio shows how the time grows.
    const std::vector<int> sizes
        = args.contains(QStringLiteral("--rows")) ? std::vector<int> { int(options.amount) } : std::vector<int> { 5000, 7000 };
    const QString path = QDir(scratch->path()).filePath(QStringLiteral("long.pdf"));
    for (const int rows : sizes) {
        std::vector<double> keep, pdf;
        int pages = 0;
        for (int r = 0; r < options.runs; ++r) {
            Run run;
            if (!Measure(rows, path, &run))
                return 1;
            keep.push_back(run.keepMs);
            pdf.push_back(run.pdfMs);
            pages = run.pages;
        }
        const double median = Median(keep);
        BenchOut() << rows << " rows, " << pages << " pages: rows kept together " << median << " ms ("
                   << median / std::max(1, pages) << " ms a page), PDF written " << Median(pdf) << " ms (median of "
                   << options.runs << ")\n";
    }
    BenchOut().flush();
    return 0;
}
