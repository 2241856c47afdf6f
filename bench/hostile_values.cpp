// Time and pages of the documents when the project's values are made to hurt: a million line feeds
// in the notes, a hundred thousand in the street, a hundred thousand tabs in text a template or a
// report type styles pre-wrap, word- or letter-spaced, and runs that cannot break in a report
// type's texts. Unbounded, these were hundreds of pages and minutes (100,000 line feeds in the
// street: a 746-page order in 42 s); each document should now take well under a second and a few
// pages, and keep within the page's width.
// Run by hand (offscreen is enough):
//   hostile_values [--lines N] [--runs N]   (N line feeds in the notes, 1,000,000 by default)

#include "bench_demo.h"

#include "document_output.h"
#include "order_document.h"
#include "order_record.h"
#include "page_width.h"
#include "paged_document.h"
#include "program_document.h"
#include "report_data.h"
#include "report_dialog.h"
#include "report_type.h"
#include "specification_document.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>

#include <functional>
#include <vector>

namespace {

struct Value
{
    const char* name;
    std::function<void(ValDir*)> apply;
    // The style a template or a report type gives the notes and the order number ("" none).
    QString style;
};

struct Pages
{
    int count = 0;
    bool withinWidth = true;
};

QPageLayout A4(QPageLayout::Orientation orientation)
{
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// laidOut gives the document as the lay-out left it.
Pages LaidOut(PagedDocument& pages, QPageLayout::Orientation orientation, const std::function<const ProgramDocument*()>& laidOut)
{
    pages.LayOut(A4(orientation), 96, 96);
    Pages result;
    result.count = pages.PageCount();
    result.withinWidth = !tvp::PastPageWidth(const_cast<ProgramDocument*>(laidOut()));
    return result;
}

Pages Specification(const SceneManager& scene, const ValDir* project, const QString& templates)
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    report->LoadPriceSettings(project);
    SpecificationPagedDocument pages;
    pages.SetContent(*report, project, QImage(), QImage(), templates + QStringLiteral("/Specification.template.html"));
    return LaidOut(pages, QPageLayout::Portrait, [&pages] { return pages.GetDocument(); });
}

Pages Order(const ValDir* project, const QString& templatePath)
{
    OrderDocument::ChoiceNames names;
    const auto document = OrderDocument::MakeOrderDocument(
        OrderRecord::Read(project), orders::OrderPricing(), names, project, QImage(), templatePath);
    if (!document)
        return Pages();
    ProgramPagedDocument pages(document);
    return LaidOut(pages, QPageLayout::Landscape, [&pages] { return &pages.GetLaidOut(); });
}

Pages TypedReport(const SceneManager& scene, const ValDir* project, const QString& style)
{
    std::unique_ptr<ValDir> type(ReportType::NewType());
    for (const QLatin1String key : {ReportType::showCustomerInfo, ReportType::showOrderNumber, ReportType::showDesigner,
             ReportType::showProjNotes, ReportType::showReportTable, ReportType::enableHtmlForAdditionalText})
        type->SetBool(key, true);
    type->SetUnicodeString(ReportType::reportTitle,
        QStringLiteral("Предложение <span style=\"letter-spacing:300px\">Разрядка</span> ")
            + QStringLiteral("Сверхдлинноеслово").repeated(20));
    type->SetUnicodeString(ReportType::additionalText,
        QStringLiteral("<p style=\"white-space:nowrap\">%1</p><p style=\"text-indent:5000px\">x</p>"
                       "<p style=\"%2\">$$order_number</p>")
            .arg(QStringLiteral("слово ").repeated(100), style));
    QImage logo;
    const QString html = ReportDialog::MakeReportHtml(scene, type.get(), project, QDateTime::currentDateTime(), QImage(),
        nullptr, &logo, 0.0);
    const QString marked = ReportDialog::SplitFields(scene, html, project, 0.0, nullptr);
    ProgramPagedDocument pages(ReportDialog::MakeFieldDocument(marked, QStringList(), QImage(), logo));
    return LaidOut(pages, QPageLayout::Portrait, [&pages] { return &pages.GetLaidOut(); });
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 1000000, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "hostile_values", QStringLiteral("--lines"), options))
        return 2;
    fixture::DemoProject demo;
    const std::unique_ptr<QTemporaryDir> scratch = OpenBenchDemo(options, QStringLiteral("tvp-hostile-values"), demo);
    if (!scratch)
        return 1;
    SceneManager scene;
    FurnishDemoRoom(scene, demo, 1);
    ValDir* project = demo.Project();
    const QString templates = demo.Folder().Path(QStringLiteral("templates"));
    QFile demoOrder(templates + QStringLiteral("/DAO.template.html"));
    if (!demoOrder.open(QIODevice::ReadOnly))
        return 1;
    const QString orderTemplate = QString::fromUtf8(demoOrder.readAll());

    const QString tabs = QStringLiteral("слово\t").repeated(100000);
    const auto set = [](const char* key, const QString& value) {
        return [key, value](ValDir* p) { p->SetUnicodeString(QLatin1String(key), value); };
    };
    const std::vector<Value> values = {
        {"line feeds in the notes", set("notes", QStringLiteral("строка\n").repeated(qsizetype(options.amount))), QString()},
        {"100,000 line feeds in the street",
            set("street", QStringLiteral("ул. Садовая") + QString(100000, QLatin1Char('\n')) + QStringLiteral("д. 5")), QString()},
        {"100,000 tabs, pre-wrap", set("notes", tabs), QStringLiteral("white-space:pre-wrap")},
        {"100,000 tabs, pre-wrap and word-spaced", set("notes", tabs), QStringLiteral("white-space:pre-wrap; word-spacing:600px")},
        {"100,000 tabs, letter-spaced", set("notes", tabs), QStringLiteral("letter-spacing:600px")},
    };
    // Each case starts from the demo's own values.
    QList<std::pair<QString, QString>> original;
    for (const char* key : {"notes", "street", "orderNumber"})
        original.append({QLatin1String(key), project->GetUnicodeString(QLatin1String(key), QString())});
    BenchOut() << "document / value: pages, median ms of " << options.runs
               << " (goal: a few pages within the page's width, under 1000 ms)\n";
    for (const Value& value : values) {
        for (const auto& [key, text] : std::as_const(original))
            project->SetUnicodeString(key, text);
        value.apply(project);
        if (!value.style.isEmpty())
            project->SetUnicodeString(QStringLiteral("orderNumber"), tabs);
        const QString orderPath = QDir(scratch->path()).filePath(QStringLiteral("DAO.template.html"));
        QFile styled(orderPath);
        if (!styled.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        styled.write(QString(orderTemplate)
                         .replace(QStringLiteral("#NOTES"), QStringLiteral("<span style=\"%1\">#NOTES</span>").arg(value.style))
                         .toUtf8());
        styled.close();
        const std::pair<const char*, std::function<Pages()>> documents[] = {
            {"specification", [&] { return Specification(scene, project, templates); }},
            {"order", [&] { return Order(project, orderPath); }},
            {"typed report", [&] { return TypedReport(scene, project, value.style.isEmpty() ? QStringLiteral("x:y") : value.style); }},
        };
        for (const auto& [name, make] : documents) {
            std::vector<double> times;
            Pages pages;
            for (int run = 0; run < options.runs; ++run) {
                QElapsedTimer clock;
                clock.start();
                pages = make();
                times.push_back(clock.nsecsElapsed() / 1e6);
            }
            BenchOut() << name << " / " << value.name << ": " << pages.count << " pages"
                       << (pages.withinWidth ? "" : ", PAST THE PAGE'S WIDTH") << ", " << Median(times) << " ms\n";
        }
    }
    scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
    demo.Close();
    return 0;
}
