#include "scene_manager.h"

#include "log.h"
#include "mat_config.h"
#include "material.h"
#include "module.h"
#include "module_instance.h"
#include "script.h"
#include "tvp_utils.h"
#include "undo.h"
#include "undo_change_config.h"
#include "valdir.h"

#include <memory>

namespace {

// The material group nearest along the ray, of every registered instance; a tie keeps the one
// registered first. Null hit when none is met.
QString NearestMatGroup(
    const QList<ModuleInstance*>& instances, const Vec3& origin, const Vec3& dir, ModuleInstance*& hit)
{
    float best = SceneManager::NoHit;
    hit = nullptr;
    QString group;
    for (ModuleInstance* instance : instances) {
        float t = SceneManager::NoHit;
        const QString name = instance->PickMatGroup(origin, dir, t);
        if (!name.isEmpty() && t < best) {
            best = t;
            group = name;
            hit = instance;
        }
    }
    return group;
}

// Material groups are keyed by their translated names.
QString GroupKey(const QString& name)
{
    return QCoreApplication::translate("SceneManager", name.toUtf8().constData());
}

} // namespace

QString MaterialDisplayName(const QString& material)
{
    if (material.isEmpty())
        return QString(QLatin1String(""));
    const Material* m = Material::Find(material + QStringLiteral(".tvm"));
    if (!m || !m->GetValDir())
        return material;
    const QString userName = tvp::FromWindows1251(m->GetValDir()->GetString(QStringLiteral("name"), QString()));
    if (userName.isEmpty())
        return material;
    const QStringList parts = userName.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    // The user reads the material's own name, never the catalogue's key.
    if (parts.size() != 2)
        return QCoreApplication::translate("SceneManager", userName.toUtf8().constData());
    // The name translated as a catalogue text, the code as it stands.
    return QCoreApplication::translate("SceneManager", "%1 (Код %2)")
        .arg(QCoreApplication::translate("SceneManager", parts.at(0).toUtf8().constData()), parts.at(1));
}

QString SceneManager::PickMaterialGroup(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* hit = nullptr;
    const QString group = NearestMatGroup(m_allInstances, origin, dir, hit);
    if (!hit)
        return QString();
    return MaterialDisplayName(hit->GetGroupMaterial(GroupKey(group)));
}

bool SceneManager::ChangeMaterialByMouseClick(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* hit = nullptr;
    const QString groupName = NearestMatGroup(m_allInstances, origin, dir, hit);
    if (!hit)
        return false;

    ModuleInstance* basic = hit->GetBasicItem();
    if (basic && basic->m_pModule
        && basic->m_pModule->GetScript().HasCommand(QStringLiteral("ChangeMaterialsBySettingNextConfig"))) {
        std::unique_ptr<ValDir> before(basic->GetConfig(nullptr));
        const QString name = basic->SetNextConfigOfBasicItem();
        if (!name.isNull()) {
            std::unique_ptr<ValDir> after(basic->GetConfig(nullptr));
            Undo::Push(new Undo::ChangeConfig(*this, 
                Undo::MyCommand::NamedStepText(Undo::Step::StepColour, MatConfig::OwnColourName(name)), basic->m_uuid,
                std::move(before), std::move(after)));
            // After its step: the line tells of the step now on top of the stack.
            emit m_notices.statusText(tr("Установлена цветовая конфигурация: ") + MatConfig::OwnColourName(name));
        }
        return true;
    }
    if (!basic)
        tvp::LogWarning(QStringLiteral("SceneManager::ChangeMaterialByMouseClick: pSecondLevelBasicInstance = 0"));

    ModuleInstance* owner = hit->GetMaterialOwner();
    Module* module = basic ? basic->m_pModule.get() : nullptr;
    std::unique_ptr<ValDir> before(owner->GetConfig(nullptr));

    const QString group = GroupKey(groupName);
    const QString current = hit->GetGroupMaterial(group);
    const QString first = hit->NextMaterialOfGroup(group);
    QString candidate = first;
    bool failed = false;
    for (int count = 0;; ++count) {
        // The catalogue's configurations keep their names as stored: 8-bit bytes.
        if (module
            && !module->FindConfigByMaterial(
                QString::fromLatin1(tvp::ToWindows1251(group)), QString::fromLatin1(tvp::ToWindows1251(candidate))))
            tvp::LogWarning(QStringLiteral("SceneManager::ChangeMaterialByMouseClick: !pModuleConfig"));
        owner->AssignMaterialsByGroupNames(group, candidate);
        // Trying is no fault: a material that makes no configuration is passed by unlogged.
        if (owner->ChangeCurrentConfigIfItIsCorrect(true))
            break;
        candidate = hit->NextMaterialOfGroup(group);
        if (candidate == first) {
            tvp::LogError(tr("!!!Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick"));
            failed = true;
            break;
        }
        if (count == 101) {
            tvp::LogError(tr("Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick"));
            failed = true;
            break;
        }
    }

    if (failed) {
        // No material of the group makes a configuration the catalogue sells: put the item back as
        // it was rather than leave it in a mix the report cannot price.
        owner->SetConfig(before.get(), true);
        owner->ChangeCurrentConfigIfItIsCorrect();
        emit m_notices.statusText(tr("Материал не изменён: ни одна конфигурация каталога не подходит"));
        return true;
    }
    if (candidate == current) {
        // The walk came back to what the part wears: the rest of the module allows no other.
        emit m_notices.statusText(tr("У этой части нет другого цвета при нынешних цветах остальных частей"));
        return true;
    }
    const QString display = MaterialDisplayName(candidate);
    std::unique_ptr<ValDir> after(owner->GetConfig(nullptr));
    Undo::Push(new Undo::ChangeConfig(*this, Undo::MyCommand::NamedStepText(Undo::Step::ApplyMaterial, display), owner->m_uuid,
        std::move(before), std::move(after)));
    emit m_notices.statusText(tr("Установлен материал: ") + display);
    return true;
}
