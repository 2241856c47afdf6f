// Time and pages of the documents when the project's values are made to hurt: a million line feeds
// in the notes, a hundred thousand in the street, a hundred thousand tabs in text a template or a
// report type styles pre-wrap, word- or letter-spaced, and runs that cannot break in a report
// type's texts. Unbounded, these were hundreds of pages and minutes (100,000 line feeds in the
// street: a 746-page order in 42 s); each document should now take well under a second and a few
// pages, and keep within the page's width.
// Then the windows that show those values: the project options and the order form over notes of
// 600,000 line separators, a million NUL or one word of a million letters (each held the window
// for minutes), and the order form over a dealer's service name or constants of up to a million
// characters (seconds and gigabytes, and a form thousands of pixels wide): each should show in well
// under a second and the form stay within a 1024 px screen. And the reading of a number a million
// digits long, which took Qt 3 s. Last, the project preview of the open dialog over such notes (a
// word of a million letters held the program 45 to 55 s) and a message box naming a file of such a
// name: each within half a second, the box within the screen.
// Run by hand (offscreen is enough):
//   hostile_values [--lines N] [--runs N]   (N line feeds in the notes, 1,000,000 by default)

#include "bench_demo.h"

#include "ddval_file.h"
#include "dialogs/tvp_file_preview.h"
#include "outside_text_widget.h"

#include "dealer_data.h"
#include "delivery_and_assembling_form.h"
#include "project_options_dialog.h"
#include "tvp_utils.h"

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
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QUrl>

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

// The windows over the project's notes and the dealer's data made to hurt: time to show each,
// and the order form's width.
void Windows(ValDir* project, int runs)
{
    if (!project->FindDir(QStringLiteral("Options")))
        project->NewDir(QStringLiteral("Options"));
    const auto time = [runs](const std::function<int()>& show, int* width) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            *width = show();
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
        return Median(times);
    };
    const auto options = [project]() {
        ProjectOptionsDialog dialog(nullptr, project->FindDir(QStringLiteral("Options")));
        dialog.show();
        QApplication::processEvents();
        return dialog.width();
    };
    const auto form = [project]() {
        DeliveryAndAssemblingForm shown(nullptr, project, 100000.0);
        shown.show();
        QApplication::processEvents();
        return shown.minimumSizeHint().width();
    };
    const QString notes = project->GetUnicodeString(QStringLiteral("notes"), QString());
    const std::pair<const char*, QString> values[] = {
        {"600,000 line separators", QString(600000, QChar(0x2028))},
        {"a million NUL", QString(1000000, QChar(0))},
        {"a word of a million letters", QString(1000000, QChar(0x0436))},
    };
    BenchOut() << "window / value: median ms of " << runs << " (goal: under 500 ms; the form within 1024 px)\n";
    for (const auto& [name, value] : values) {
        project->SetUnicodeString(QStringLiteral("notes"), QStringLiteral("Заметки ") + value);
        project->SetUnicodeString(QStringLiteral("customerAdditionalInfo"), value);
        int width = 0;
        const double optionsMs = time(options, &width);
        BenchOut() << "project options / " << name << ": " << optionsMs << " ms\n";
        const double formMs = time(form, &width);
        BenchOut() << "order form / " << name << ": " << formMs << " ms, " << width << " px\n";
    }
    project->SetUnicodeString(QStringLiteral("notes"), notes);
    project->SetUnicodeString(QStringLiteral("customerAdditionalInfo"), QString());

    ValDir* dealer = project->FindDir(QString(DealerData::Dealer));
    ValDir* services = dealer ? dealer->FindDir(QString(DealerData::services)) : nullptr;
    ValDir* constants = dealer ? dealer->FindDir(QString(DealerData::constants)) : nullptr;
    if (!services || !constants)
        return;
    const std::unique_ptr<ValDir> kept(dealer->Clone(nullptr));
    for (const qsizetype length : {qsizetype(150), qsizetype(300), qsizetype(100000), qsizetype(1000000)}) {
        services->SetUnicodeString(QString(length, QChar(0x0436)), QStringLiteral("1500"));
        int width = 0;
        const double ms = time(form, &width);
        BenchOut() << "order form / service name of " << length << " letters: " << ms << " ms, " << width << " px\n";
        services->Clear();
    }
    services->SetUnicodeString(QStringLiteral("Услуга") + QString(100000, QLatin1Char('\t')), QStringLiteral("1500"));
    int width = 0;
    double ms = time(form, &width);
    BenchOut() << "order form / service name of 100,000 tabs: " << ms << " ms, " << width << " px\n";
    services->Clear();
    for (const qsizetype digits : {qsizetype(100000), qsizetype(1000000)}) {
        for (int c = 0; c < DealerData::ConstantCount; ++c)
            constants->SetUnicodeString(DealerData::ConstantKey(DealerData::Constant(c)), QString(digits, QLatin1Char('7')));
        ms = time(form, &width);
        BenchOut() << "order form / constants of " << digits << " digits: " << ms << " ms, " << width << " px\n";
    }
    for (const ValDir* folder : {kept->FindDir(QString(DealerData::services)), kept->FindDir(QString(DealerData::constants))}) {
        ValDir* into = project->FindDir(QString(DealerData::Dealer))->FindDir(folder->GetName());
        into->Clear();
        for (const QString& key : folder->GetValueNames())
            into->SetUnicodeString(key, folder->GetUnicodeString(key, QString()));
    }

    const QString digits(1000000, QLatin1Char('7'));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        double value = 0;
        (void)tvp::ParseDecimal(digits, &value);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    BenchOut() << "reading a number of a million digits: " << Median(times) << " ms (goal: under 1 ms)\n";
}

void PreviewAndBoxes(ValDir* project, const QString& folder, int runs)
{
    const std::pair<const char*, QString> values[] = {
        {"600,000 line separators", QString(600000, QChar(0x2028))},
        {"200 lines", QStringLiteral("строка\n").repeated(200)},
        {"a word of a million letters", QString(1000000, QChar(0x0436))},
    };
    BenchOut() << "preview or box / value: median ms of " << runs << " (goal: under 500 ms; the box within the screen)\n";
    const QString path = QDir(folder).filePath(QStringLiteral("hostile.tvp"));
    const QString notes = project->GetUnicodeString(QStringLiteral("notes"), QString());
    for (const auto& [name, value] : values) {
        project->SetUnicodeString(QStringLiteral("notes"), QStringLiteral("Заметки ") + value);
        if (!DDValFile::Save(path, QStringLiteral("scene"), project))
            return;
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            TvpFilePreview panel;
            panel.show();
            QElapsedTimer clock;
            clock.start();
            panel.previewUrl(QUrl::fromLocalFile(path));
            QApplication::processEvents();
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
        BenchOut() << "project preview / " << name << ": " << Median(times) << " ms\n";
        times.clear();
        QSize size;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Открытие файла"),
                QStringLiteral("Не удалось открыть файл %1.").arg(value), QMessageBox::Ok);
            tvp::FitOutsideText(&box);
            box.show();
            QApplication::processEvents();
            size = box.size();
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
        BenchOut() << "message box naming a file / " << name << ": " << Median(times) << " ms, " << size.width() << " x "
                   << size.height() << " px\n";
    }
    project->SetUnicodeString(QStringLiteral("notes"), notes);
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
    for (const auto& [key, text] : std::as_const(original))
        project->SetUnicodeString(key, text);
    Windows(project, options.runs);
    PreviewAndBoxes(project, scratch->path(), options.runs);
    scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
    demo.Close();
    return 0;
}
