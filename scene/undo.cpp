/*
 * Runs each undoable edit of a scene through a common base and a single way onto the scene's undo
 * stack. MyCommand holds the scene, tells its first redo from later ones, words its entry from a
 * step and a name, and looks instances up by id. Push drops a command that changes nothing.
 * TopLevelRecord snapshots a top-level piece (id, module, config, placement and list positions) so
 * one command can delete it and another can build it again under the same id.
 */
#include "undo.h"

#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QUndoStack>

namespace Undo {

MyCommand::MyCommand(SceneManager& scene, const QString& text)
    : QUndoCommand(text)
    , m_scene(scene)
{
}

bool MyCommand::IsFirstRedo()
{
    // True on the first call only; QUndoStack::push runs redo at once, so this tells that redo
    // apart from each redo after an undo.
    const bool first = m_firstRedo;
    m_firstRedo = false;
    return first;
}

QString MyCommand::StepText(Step step)
{
    // Nouns, as the undo and redo entries show them after "Отменить:" and "Повторить:".
    switch (step) {
    case Step::AddModule:
        return tr("Добавление модуля");
    case Step::PasteModule:
        return tr("Вставка модуля");
    case Step::MountElement:
        return tr("Установка элемента");
    case Step::MirrorInView:
        return tr("Отзеркаливание");
    case Step::MirrorInDock:
        return tr("Mirroring");
    case Step::DeleteElementInDock:
        return tr("Deleting element");
    case Step::DeleteModuleInDock:
        return tr("Deleting module");
    case Step::DeleteElement:
        return tr("Удаление элемента");
    case Step::DeleteModule:
        return tr("Удаление модуля");
    case Step::MoveModule:
        return tr("Перемещение модуля");
    case Step::RotateModule:
        return tr("Поворот модуля");
    case Step::RotateModule90:
        return tr("Поворот модуля на 90°");
    case Step::ApplyMaterial:
        return tr("Применение материала");
    case Step::ExchangeVariant:
        return tr("Замена варианта");
    case Step::ChooseColour:
        return tr("Выбор цвета");
    case Step::StepColour:
        return tr("Смена цветовой конфигурации");
    case Step::SwitchLight:
        return tr("Переключение света");
    case Step::RoomOptions:
        return tr("Параметры комнаты");
    case Step::OrderValues:
        return tr("Данные заказа");
    case Step::Discount:
        return tr("Скидка");
    case Step::ProjectOptions:
        return tr("Параметры проекта");
    case Step::DealerData:
        return tr("Замена данных дилера");
    }
    // Reached only for a value outside the listed steps, leaving the entry with no text.
    return QString();
}

QString MyCommand::NamedStepText(Step step, const QString& name)
{
    // With name Table the entry reads the step's noun followed by «Table»; an empty name gives the
    // noun alone.
    return name.isEmpty() ? StepText(step) : tr("%1 «%2»").arg(StepText(step), name);
}

QString MyCommand::InstanceStepText(Step step, const ModuleInstance* instance)
{
    // A null instance, or one without a module, gives no name and so the bare step text.
    return NamedStepText(
        step, instance && instance->m_pModule ? tvp::CatalogueText(instance->m_pModule->GetName()) : QString());
}

ModuleInstance* MyCommand::FindInstance(const QUuid& id) const
{
    ModuleInstance* instance = ModuleInstance::FindById(m_scene, id);
    // A missing id is flagged here, but the null is still returned for the caller to handle.
    TVP_CHECK(instance);
    return instance;
}

bool MyCommand::SameTree(const ValDir* before, const ValDir* after)
{
    // Compared in both directions, so each tree must match the other; either one null gives false.
    return before && after && ValDir_Compare(before, after) && ValDir_Compare(after, before);
}

bool Push(MyCommand* command)
{
    TVP_CHECK(command);
    if (!command)
        return false;
    // A command that changes nothing is deleted rather than left as an empty entry; false tells
    // the caller its pointer is gone.
    if (command->ChangesNothing()) {
        delete command;
        return false;
    }
    command->Scene().UndoStack().push(command);
    return true;
}

TopLevelRecord::TopLevelRecord(const ModuleInstance* instance)
{
    TVP_CHECK(instance);
    if (!instance)
        return;
    scene = &instance->Scene();
    id = instance->m_uuid;
    module = instance->m_pModule;
    // The record owns the config it is handed, so Recreate can apply it after the piece is
    // deleted.
    config.reset(instance->GetConfig(nullptr));
    world = instance->m_worldTransform;
    // Both positions are kept so Recreate puts the piece back where it stood in each list; an
    // instance absent from a list gives -1.
    topLevelIndex = scene->TopLevelInstances().indexOf(instance);
    allIndex = scene->AllInstances().indexOf(instance);
}

TopLevelRecord::~TopLevelRecord() = default;

bool TopLevelRecord::Delete() const
{
    // Found by id, not by pointer, because a Recreate between steps builds a new object under the
    // same id.
    ModuleInstance* instance = scene ? ModuleInstance::FindById(*scene, id) : nullptr;
    TVP_CHECK(instance);
    if (!instance)
        return false;
    // The scene lets go of it, and tells so when it was selected.
    delete instance;
    return true;
}

bool TopLevelRecord::Recreate() const
{
    TVP_CHECK(scene && module && config);
    if (!scene || !module || !config)
        return false;
    // A second instance under the id would make every later lookup find the wrong one.
    const bool taken = ModuleInstance::FindById(*scene, id) != nullptr;
    TVP_CHECK(!taken);
    if (taken)
        return false;
    auto* instance = new ModuleInstance(*scene, module, nullptr, world);
    instance->SetConfig(config.get(), true);
    // The saved id is set before PutInOrder, so later lookups by id and every other record find
    // the rebuilt piece.
    instance->m_uuid = id;
    scene->PutInOrder(instance, topLevelIndex, allIndex);
    return true;
}

} // namespace Undo
