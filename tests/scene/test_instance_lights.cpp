#include "scene_fixture.h"

#include "light_instance.h"
#include "module_instance.h"
#include "scene_manager.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace scene_fixture;

// The lamps of the scene without OpenGL: which instances count as lit, how the switch spreads,
// which lamps take which OpenGL light, and the switch state a configuration carries.
class TestInstanceLights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tenLampsTakeEightLightsInRegistrationOrder();
    void lampElementLightsItsModule();
    void switchReachesOnlyLamps();
    void lampHoldingALitLampIsCollected();
    void configurationCarriesTheSwitch();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
    std::unique_ptr<SceneManager> m_scene;
};

void TestInstanceLights::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestInstanceLights::init()
{
    m_catalogue = std::make_unique<SceneCatalogue>();
    m_scene = std::make_unique<SceneManager>();
}

void TestInstanceLights::cleanup()
{
    m_scene.reset();
    m_catalogue.reset();
}

void TestInstanceLights::tenLampsTakeEightLightsInRegistrationOrder()
{
    QList<ModuleInstance*> lamps;
    for (int i = 0; i < 10; ++i) {
        lamps << new ModuleInstance(
            *m_scene, SceneCatalogue::Get(LampPath), nullptr, Mat34::Translation(Vec3(float(i), 0, 2)));
        // A switched-off lamp between them takes no light.
        new ModuleInstance(*m_scene, SceneCatalogue::Get(LampPath), nullptr, Mat34());
        lamps.last()->SetLightOn(true);
    }
    QCOMPARE(ModuleInstance::CountLitLights(*m_scene), 10);
    const QList<LightInstance> lights = ModuleInstance::CollectLightInstances(*m_scene, 8);
    QCOMPARE(lights.size(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(lights[i].glLight, GlLight0 + GLenum(i));
        QCOMPARE(lights[i].instance, lamps[i]);
        QVERIFY(lights[i].transform == lamps[i]->m_worldTransform);
        QCOMPARE(lights[i].light, &SceneCatalogue::Get(LampPath)->GetLight());
    }
    QCOMPARE(ModuleInstance::CollectLightInstances(*m_scene, 20).size(), 10);

    // A lamp lit in another scene lights only that one.
    SceneManager other;
    (new ModuleInstance(other, SceneCatalogue::Get(LampPath), nullptr, Mat34()))->SetLightOn(true);
    QCOMPARE(ModuleInstance::CountLitLights(other), 1);
    QCOMPARE(ModuleInstance::CountLitLights(*m_scene), 10);
    QCOMPARE(ModuleInstance::CollectLightInstances(*m_scene, 20).size(), 10);
}

void TestInstanceLights::lampElementLightsItsModule()
{
    auto* cabinet = new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34());
    ModuleInstance* lamp = At(cabinet, QStringLiteral("свет"));
    QVERIFY(!cabinet->IsLightOn());
    lamp->m_lightOn = true;
    // The cabinet has no light of its own, but reports the lit element; only the lamp counts.
    QVERIFY(cabinet->IsLightOn());
    QCOMPARE(ModuleInstance::CountLitLights(*m_scene), 1);
    const QList<LightInstance> lights = ModuleInstance::CollectLightInstances(*m_scene, 8);
    QCOMPARE(lights.size(), 1);
    QCOMPARE(lights[0].instance, lamp);
    QVERIFY(lights[0].transform == lamp->m_worldTransform);
    // A flag on a module without a light lights nothing.
    lamp->m_lightOn = false;
    cabinet->m_lightOn = true;
    QVERIFY(!cabinet->IsLightOn());
    QCOMPARE(ModuleInstance::CountLitLights(*m_scene), 0);
}

void TestInstanceLights::switchReachesOnlyLamps()
{
    auto* cabinet = new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34());
    ModuleInstance* door = At(cabinet, QStringLiteral("дверь"));
    cabinet->SetLightOn(true);
    QVERIFY(cabinet->m_lightOn);
    QVERIFY(At(cabinet, QStringLiteral("свет"))->m_lightOn);
    QVERIFY(!door->m_lightOn);
    QVERIFY(!At(door, QStringLiteral("ручка"))->m_lightOn);
    QCOMPARE(ModuleInstance::CountLitLights(*m_scene), 1);

    door->m_lightOn = true;
    cabinet->SetLightOn(false);
    QVERIFY(!At(cabinet, QStringLiteral("свет"))->m_lightOn);
    // Without a light the door keeps its flag.
    QVERIFY(door->m_lightOn);
    QVERIFY(!cabinet->IsLightOn());
}

void TestInstanceLights::lampHoldingALitLampIsCollected()
{
    const std::shared_ptr<Module> floorLamp = SceneCatalogue::Get(FloorLampPath);
    auto* outer = new ModuleInstance(*m_scene, floorLamp, nullptr, Mat34());
    auto* inner = new ModuleInstance(
        outer, SceneCatalogue::Get(LampPath), floorLamp->GetSlot(QStringLiteral("лампа")), nullptr);
    inner->m_lightOn = true;
    // Switched off itself, the floor lamp shines all the same: it has a light and is lit through
    // its element.
    QVERIFY(!outer->m_lightOn);
    QCOMPARE(ModuleInstance::CountLitLights(*m_scene), 2);
    const QList<LightInstance> lights = ModuleInstance::CollectLightInstances(*m_scene, 8);
    QCOMPARE(lights.size(), 2);
    QCOMPARE(lights[0].instance, outer);
    QCOMPARE(lights[1].instance, inner);
}

void TestInstanceLights::configurationCarriesTheSwitch()
{
    const std::shared_ptr<Module> floorLamp = SceneCatalogue::Get(FloorLampPath);
    auto* outer = new ModuleInstance(*m_scene, floorLamp, nullptr, Mat34());
    auto* inner = new ModuleInstance(
        outer, SceneCatalogue::Get(LampPath), floorLamp->GetSlot(QStringLiteral("лампа")), nullptr);
    inner->m_lightOn = true;
    // Written as lit through the element, the lamp comes back switched on itself.
    const std::unique_ptr<ValDir> config(outer->GetConfig(nullptr));
    QVERIFY(config->GetBool(QStringLiteral("lightOn"), false));
    auto* copy = new ModuleInstance(*m_scene, floorLamp, nullptr, Mat34());
    copy->SetConfig(config.get(), true);
    QVERIFY(copy->m_lightOn);
    QVERIFY(At(copy, QStringLiteral("лампа"))->m_lightOn);

    // A lit cabinet whose lamp element is switched off in its own configuration: the switch
    // reaches the elements there were before, and the rebuilt element takes its own value.
    auto* cabinet = new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34());
    const std::unique_ptr<ValDir> cabinetConfig(cabinet->GetConfig(nullptr));
    cabinetConfig->SetBool(QStringLiteral("lightOn"), true);
    cabinet->SetConfig(cabinetConfig.get(), true);
    QVERIFY(!At(cabinet, QStringLiteral("свет"))->m_lightOn);
    QVERIFY(!cabinet->IsLightOn());
    cabinetConfig->FindDir(QStringLiteral("Children"))
        ->FindDir(QStringLiteral("свет"))
        ->SetBool(QStringLiteral("lightOn"), true);
    cabinet->SetConfig(cabinetConfig.get(), true);
    QVERIFY(cabinet->IsLightOn());
}

QTEST_MAIN(TestInstanceLights)
#include "test_instance_lights.moc"
