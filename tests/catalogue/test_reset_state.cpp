#include "base.h"
#include "catalogue_fixture.h"
#include "dealer_info.h"
#include "geometry_instance.h"
#include "demo_fixture.h"
#include "label3d.h"
#include "mat_config.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "program_globals.h"
#include "renderer.h"
#include "slot.h"
#include "texture_worker.h"
#include "valdir.h"
#include "version.h"

#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

// The library resets between two loads of the demo catalogue in one process: the first load
// leaves nothing behind that the second would find.
class TestResetState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void resetLeavesNothing();
    void secondLoadMatchesTheFirst();

private:
    // Opens the demo catalogue, as the program does, and uses every module the way placing and
    // removing it does; the log lines of both steps.
    QStringList LoadAndUse();

    fixture::DemoFolder m_folder;
    std::unique_ptr<TextureWorker> m_worker;
    fixture::OpenedCatalogue m_open;
};

namespace {

QString Join(const QStringList& list)
{
    return list.join(QLatin1Char(','));
}

// What the program-wide registries and settings hold, one line each, to compare two loads.
QStringList Registries(const TextureWorker& worker)
{
    QStringList users;
    QStringList loaded;
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules)) {
        if (module->GetUserCount() != 0)
            users << module->PeekPath() + QLatin1Char('=') + QString::number(module->GetUserCount());
        if (module->IsLoaded())
            loaded << module->PeekPath();
    }
    return {
        QStringLiteral("bases: ") + Join(g_bases.keys()),
        QStringLiteral("modules: ") + Join(g_modules.keys()),
        QStringLiteral("basic items: ") + Join(g_basicItems.keys()),
        QStringLiteral("by family key: ") + Join(g_basicItemsByKey.keys()),
        QStringLiteral("codes: ") + Join(g_moduleCodePaths),
        QStringLiteral("lines: ") + Join(QStringList(g_lineNames.begin(), g_lineNames.end())),
        QStringLiteral("colour configurations: ") + Join(g_matConfigs.keys()),
        QStringLiteral("materials: ") + Join(g_materials.keys()),
        QStringLiteral("textures: ") + QString::number(worker.GetTextureCount()),
        QStringLiteral("module users: ") + Join(users),
        QStringLiteral("loaded modules: ") + Join(loaded),
        QStringLiteral("start-up progress: ") + QString::number(g_initProgressValue),
        QStringLiteral("settings: %1 %2 %3 %4 %5 %6")
            .arg(g_priceCoef)
            .arg(g_anturageLine, g_lampModule)
            .arg(g_ambientLight.x)
            .arg(g_ambientLight.y)
            .arg(g_ambientLight.z),
        QStringLiteral("version: ") + g_baseVersion,
    };
}

} // namespace

void TestResetState::initTestCase()
{
    QVERIFY(m_folder.IsValid());
    // Soft-check records go to the current folder.
    QVERIFY(m_folder.MakeCurrent());
    QVERIFY2(m_folder.WriteContent(), qPrintable(m_folder.Error()));
    // The first guard of the run warns once that there is no OpenGL here; not part of a load.
    LogCapture quiet;
    m_worker = std::make_unique<TextureWorker>();
    m_worker->Begin();
}

void TestResetState::cleanupTestCase()
{
    m_worker.reset();
}

void TestResetState::init()
{
    fixture::ResetProgramState();
}

void TestResetState::cleanup()
{
    m_open = fixture::OpenedCatalogue();
    fixture::ResetProgramState();
}

QStringList TestResetState::LoadAndUse()
{
    LogCapture log;
    m_open = fixture::OpenCatalogue(m_folder.CataloguePath());
    if (!m_open)
        return { QStringLiteral("the demo catalogue did not open") };
    const auto modules = g_modules;
    for (const std::shared_ptr<Module>& module : modules) {
        module->AddUser();
        if (ModuleConfig* basic = module->GetBasicConfig())
            basic->GetPhoto();
        for (const std::shared_ptr<Slot>& slot : module->GetSlots())
            slot->GetGroupModules();
        module->ReleaseUser();
    }
    return log.Marked();
}

// After a load and a reset every registry is empty and every setting is back at its start value;
// the modules, which hold their configurations and are held by them, are freed.
void TestResetState::resetLeavesNothing()
{
    LoadAndUse();
    QVERIFY(m_open);
    QVERIFY(!g_modules.isEmpty());
    QVERIFY(!g_materials.isEmpty());
    QVERIFY(!g_matConfigs.isEmpty());
    QVERIFY(m_worker->GetTextureCount() > 0);
    std::vector<std::weak_ptr<Module>> modules;
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules))
        modules.push_back(module);
    // A placement that was never taken back, and the rest of what a session leaves behind.
    g_modules.first()->AddUser();
    g_unloadUnusedModules = false;
    LoadDealerInfo(QStringLiteral("no such dealer file"));
    QueueLabel3D({ Vec3(0.0f, 0.0f, 0.0f), QStringLiteral("1 м") });
    StepInitProgress();

    // The browser items hold their modules, as the browser does until the catalogue goes.
    m_open = fixture::OpenedCatalogue();
    fixture::ResetProgramState();

    for (const std::weak_ptr<Module>& module : modules)
        QVERIFY(module.expired());
    QVERIFY(g_bases.isEmpty());
    QVERIFY(g_modules.isEmpty());
    QVERIFY(g_basicItems.isEmpty());
    QVERIFY(g_basicItemsByKey.isEmpty());
    QVERIFY(g_moduleCodePaths.isEmpty());
    QVERIFY(g_lineNames.empty());
    QVERIFY(g_matConfigUsage.isEmpty());
    QVERIFY(g_matConfigs.isEmpty());
    QVERIFY(g_materials.isEmpty());
    QCOMPARE(m_worker->GetTextureCount(), 0);
    QVERIFY(g_unloadUnusedModules);
    QCOMPARE(g_dealerInfo, nullptr);
    QCOMPARE(g_linePrices, nullptr);
    QVERIFY(g_baseVersion.isEmpty());
    QCOMPARE(g_priceCoef, 1.0);
    QVERIFY(g_anturageLine.isEmpty());
    QVERIFY(g_lampModule.isEmpty());
    QCOMPARE(g_ambientLight, Vec3(0.0f, 0.0f, 0.0f));
    QVERIFY(GetLabels3D().isEmpty());
    QCOMPARE(g_initProgressValue, 0);
}

// Loading the same catalogue again after the resets says the same and builds the same
// registries: no module, material or texture twice, no user count carried over.
void TestResetState::secondLoadMatchesTheFirst()
{
    const QStringList firstLog = LoadAndUse();
    QVERIFY(m_open);
    const QStringList first = Registries(*m_worker);
    const int materialsInFile = m_open.base->GetValDir()->FindDir(QStringLiteral("materials"))->GetChildCount();
    QCOMPARE(int(g_materials.size()), materialsInFile);
    // Left behind on purpose: the reset must not carry it into the second load.
    g_modules.first()->AddUser();

    m_open = fixture::OpenedCatalogue();
    fixture::ResetProgramState();

    QCOMPARE(LoadAndUse(), firstLog);
    QCOMPARE(Registries(*m_worker), first);
    QCOMPARE(int(g_materials.size()), materialsInFile);
}

QTEST_MAIN(TestResetState)
#include "test_reset_state.moc"
