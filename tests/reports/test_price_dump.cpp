/*
 * Tests the price dump against a temporary folder of projects saved from the demo project. That
 * folder holds a plain copy, a copy with a large coefficient and a separator in its name, a copy
 * with two unknown modules, an unreadable file, links and near-miss suffixes. The tests check
 * which files FindProjects keeps, the lines Run builds, the bytes Write leaves, how Run stops when
 * cancelled, and failing writes. Load and Priced share m_loaded and m_loadedScene, so Run's loader
 * and the expected rows go through the same loading path.
 */
#include "ddval_file.h"
#include "dealer_data.h"
#include "demo_project_fixture.h"
#include "module_instance.h"
#include "price_dump.h"
#include "program_globals.h"
#include "report_data.h"
#include "scene_manager.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The price dump over a folder of projects made from the demo project: which files count, the
// lines of each project, the file's bytes, cancelling and a file that cannot be written.
class TestPriceDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void findsProjects();
    void wholeFile();
    void cancelKeepsWhatIsDone();
    void unwritableOutput();

private:
    // Puts the project into a scene of its own as the tool does: instances only, never asking.
    PriceDump::Loaded Load(const QString& path, QStringList* notFound = nullptr);
    // The rows and the total the documents give a project of the folder.
    QStringList Priced(const QString& relative, QString* total);
    // Writes the tree under m_root with the "scene" tag that Load reads it back with.
    bool Save(const QString& relative, const ValDir* tree);

    fixture::DemoProject m_demo;
    QTemporaryDir m_dir;
    QString m_root;
    // The last project loaded; each Load replaces it and the scene, so the pointers a Load returns
    // last only until the next Load or cleanup.
    std::unique_ptr<ValDir> m_loaded;
    std::unique_ptr<SceneManager> m_loadedScene;
};

void TestPriceDump::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_dir.isValid());
    m_root = m_dir.filePath(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/sub")));

    // Any Dealer folder is replaced by a new record with coefficient 1.0, so every copy below
    // starts from the same coefficient.
    std::unique_ptr<ValDir> plain(m_demo.LoadProject());
    if (ValDir* dealer = plain->FindDir(QStringLiteral("Dealer")))
        delete dealer;
    DealerData::WritePriceCoef(DealerData::NewEmptyRecord(plain.get()), 1.0);
    QVERIFY(Save(QStringLiteral("sub/kitchen.tvp"), plain.get()));
    // Complete suffix "b.tvp" and the upper-case "TVP" below are both left out by FindProjects, as
    // are the file link and the folder link.
    QVERIFY(Save(QStringLiteral("a.b.tvp"), plain.get()));
    QVERIFY(Save(QStringLiteral("X.TVP"), plain.get()));
    QVERIFY(QFile::link(m_root + QStringLiteral("/sub/kitchen.tvp"), m_root + QStringLiteral("/link.tvp")));
    QVERIFY(QFile::link(m_root + QStringLiteral("/sub"), m_root + QStringLiteral("/linked")));

    // A total over a million, and a name that holds the separator.
    std::unique_ptr<ValDir> big(plain->Clone());
    // The clone keeps the record written above, so FindDir finds it; at 100000 the total passes a
    // million, which wholeFile checks is written without an exponent.
    DealerData::WritePriceCoef(big->FindDir(QStringLiteral("Dealer")), 100000.0);
    QVERIFY(Save(QStringLiteral("big;one.tvp"), big.get()));

    // Two modules the catalogue lacks, one of them with a separator in its path.
    std::unique_ptr<ValDir> missing(plain->Clone());
    ValDir* first = missing->FindDir(QStringLiteral("Instances"))->GetFirstChildDir();
    // Both instances must exist before they are renamed.
    QVERIFY(first && first->GetNextSiblingDir());
    first->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Нет/такого;модуля"));
    first->GetNextSiblingDir()->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Нет/другого"));
    QVERIFY(Save(QStringLiteral("missing.tvp"), missing.get()));

    // Named like a project but not loadable, so Run reports it as "НЕ ПРОЧИТАН".
    QFile broken(m_root + QStringLiteral("/broken.tvp"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a project at all");
}

void TestPriceDump::cleanupTestCase()
{
    m_loadedScene.reset();
    m_loaded.reset();
    m_demo.Close();
}

bool TestPriceDump::Save(const QString& relative, const ValDir* tree)
{
    return DDValFile::Save(QDir(m_root).filePath(relative), QStringLiteral("scene"), tree);
}

PriceDump::Loaded TestPriceDump::Load(const QString& path, QStringList* notFound)
{
    // A fresh scene comes first, so a failed load still leaves an empty scene behind and returns
    // an empty Loaded.
    m_loadedScene = std::make_unique<SceneManager>();
    m_loaded.reset(DDValFile::Load(path, QStringLiteral("scene")));
    if (!m_loaded)
        return {};
    // Module paths the catalogue lacks go into notFound; wholeFile expects Run to list them as "НЕ
    // НАЙДЕН" lines.
    ModuleInstance::LoadProjectInstances(*m_loadedScene, m_loaded->FindDir(QStringLiteral("Instances")), notFound);
    return { m_loadedScene.get(), m_loaded.get() };
}

QStringList TestPriceDump::Priced(const QString& relative, QString* total)
{
    // The result is ignored, so the relative path must name a loadable project.
    Load(QDir(m_root).filePath(relative));
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(*m_loadedScene);
    report->LoadPriceSettings(m_loaded.get());
    *total = tvp::MoneyToText(report->GetTotalCost(true));
    const QStringList rows = report->GetCsvRows(PriceDump::Columns());
    // One basis: the total is the sum of the rows' amounts, both after the discount.
    double sum = 0;
    // The amount is the last ';' field of a row.
    for (const QString& row : rows)
        sum += row.section(QLatin1Char(';'), -1).toDouble();
    if (!rows.isEmpty())
        [&] { QCOMPARE(tvp::MoneyToText(sum), *total); }();
    // Only the scene is dropped; m_loaded keeps the price settings source until the next Load.
    m_loadedScene.reset();
    return rows;
}

void TestPriceDump::findsProjects()
{
    // Files only, no links, complete suffix exactly "tvp", subfolders walked, names in order.
    QCOMPARE(PriceDump::FindProjects(m_root),
             (QStringList{m_root + QStringLiteral("/big;one.tvp"), m_root + QStringLiteral("/broken.tvp"),
                          m_root + QStringLiteral("/missing.tvp"), m_root + QStringLiteral("/sub/kitchen.tvp")}));
    // A folder that does not exist yields an empty list.
    QVERIFY(PriceDump::FindProjects(m_dir.filePath(QStringLiteral("none"))).isEmpty());
}

void TestPriceDump::wholeFile()
{
    QString plainTotal;
    const QStringList plainRows = Priced(QStringLiteral("sub/kitchen.tvp"), &plainTotal);
    QString bigTotal;
    const QStringList bigRows = Priced(QStringLiteral("big;one.tvp"), &bigTotal);
    QVERIFY(!plainRows.isEmpty());
    QVERIFY2(bigTotal.toDouble() > 1e6 && !bigTotal.contains(QLatin1Char('e')), qPrintable(bigTotal));

    const QStringList projects = PriceDump::FindProjects(m_root);
    QList<int> told;
    // Starts true, so the check below proves Run clears it.
    bool cancelled = true;
    const QStringList lines = PriceDump::Run(
        projects, [this](const QString& path, QStringList* notFound) { return Load(path, notFound); },
        [&told](int index, const QString&) {
            told << index;
            // Returning true lets Run go on; the four projects give indices 0 to 3.
            return true;
        },
        &cancelled);
    QVERIFY(!cancelled);
    QCOMPARE(told, (QList<int>{0, 1, 2, 3}));

    // The missing project's own rows: the demo project less the two unknown modules.
    QString missingTotal;
    const QStringList missingRows = Priced(QStringLiteral("missing.tvp"), &missingTotal);
    // The totals differ, so the two renamed modules did carry cost in the plain project.
    QVERIFY(missingTotal != plainTotal);

    QStringList expected{QStringLiteral("Проект;Шифр;Название;Цена со скидкой;Количество;Стоимость со скидкой")};
    // Each project gives a total line with empty middle columns, then its rows, then its not-found
    // lines. The project column holds the file name only, quoted when it holds ';', and projects
    // come in FindProjects' order.
    expected << QStringLiteral("\"big;one.tvp\";;;;;") + bigTotal;
    for (const QString& row : bigRows)
        expected << QStringLiteral("\"big;one.tvp\";") + row;
    expected << QStringLiteral("broken.tvp;;;;;НЕ ПРОЧИТАН");
    expected << QStringLiteral("missing.tvp;;;;;") + missingTotal;
    for (const QString& row : missingRows)
        expected << QStringLiteral("missing.tvp;") + row;
    // Sorted by path.
    expected << QStringLiteral("missing.tvp;Нет/другого;;;;НЕ НАЙДЕН")
             << QStringLiteral("missing.tvp;\"Нет/такого;модуля\";;;;НЕ НАЙДЕН");
    expected << QStringLiteral("kitchen.tvp;;;;;") + plainTotal;
    for (const QString& row : plainRows)
        expected << QStringLiteral("kitchen.tvp;") + row;
    QCOMPARE(lines, expected);

    const QString out = m_dir.filePath(QStringLiteral("prices.csv"));
    QFile old(out);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // With 10000 bytes already there, a Write that did not truncate would leave trailing 'x' bytes
    // and fail the comparison below.
    old.write(QByteArray(10000, 'x'));
    old.close();
    QString error;
    QVERIFY2(PriceDump::Write(out, lines, &error), qPrintable(error));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Windows-1251, "\r\n" between lines and none after the last, the old content gone.
    QCOMPARE(bytes, tvp::ToWindows1251(expected.join(QStringLiteral("\r\n"))));
    QVERIFY(bytes.startsWith("\xCF\xF0\xEE\xE5\xEA\xF2;"));
    QVERIFY(!bytes.endsWith('\n'));
    // Separators number one fewer than the lines; the next line rules out any lone '\n'.
    QCOMPARE(bytes.count("\r\n"), qsizetype(expected.size() - 1));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
}

void TestPriceDump::cancelKeepsWhatIsDone()
{
    // Counts loader calls, to show nothing is loaded once the callback refuses.
    int loads = 0;
    bool cancelled = false;
    const QStringList lines = PriceDump::Run(
        PriceDump::FindProjects(m_root),
        [this, &loads](const QString& path, QStringList* notFound) {
            ++loads;
            return Load(path, notFound);
        },
        [](int index, const QString&) { return index < 1; }, &cancelled);
    QVERIFY(cancelled);
    QCOMPARE(loads, 1);
    // Header, the big project's total line and at least one of its rows.
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.first(), PriceDump::HeaderLine());
    for (const QString& line : lines.mid(1))
        QVERIFY2(line.startsWith(QStringLiteral("\"big;one.tvp\";")), qPrintable(line));
    // The scene left by Run's single Load is released here.
    m_loadedScene.reset();
}

void TestPriceDump::unwritableOutput()
{
    QString error;
    const QString out = m_dir.filePath(QStringLiteral("no such folder/prices.csv"));
    QVERIFY(!PriceDump::Write(out, {PriceDump::HeaderLine()}, &error));
    QVERIFY(!error.isEmpty());
    // A failed write into a missing folder creates no file.
    QVERIFY(!QFile::exists(out));
    // A folder in the file's place stays a folder.
    QVERIFY(!PriceDump::Write(m_root, {PriceDump::HeaderLine()}, &error));
    QVERIFY(QFileInfo(m_root).isDir());
}

QTEST_MAIN(TestPriceDump)
#include "test_price_dump.moc"
