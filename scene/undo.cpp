#include "undo.h"

#include "module.h"
#include "module_instance.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "valdir.h"

#include <QUndoStack>

namespace Undo {

MyCommand::MyCommand(const QString& text)
    : QUndoCommand(text)
{
}

bool MyCommand::IsFirstRedo()
{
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
        return tr("Применение материала ");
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
    }
    return QString();
}

QString MyCommand::NamedStepText(Step step, const QString& name)
{
    return name.isEmpty() ? StepText(step) : tr("%1 «%2»").arg(StepText(step), name);
}

void Push(QUndoCommand* command)
{
    TVP_CHECK(g_undoStack);
    TVP_CHECK(command);
    if (!command)
        return;
    if (!g_undoStack) {
        delete command;
        tvp::SetModified();
        return;
    }
    g_undoStack->push(command);
}

ModuleInstance* FindInstance(const QUuid& id)
{
    ModuleInstance* instance = ModuleInstance::FindById(id);
    TVP_CHECK(instance);
    return instance;
}

void DeselectIfWithin(const ModuleInstance* instance)
{
    if (!g_sceneManager || !instance)
        return;
    // An element picked by itself leaves the module unset; it goes with the tree all the same, and
    // the content dock must not keep showing it.
    if (g_sceneManager->SelectedModule() == instance || instance->IsAncestorOf(g_sceneManager->SelectedElement()))
        g_sceneManager->SelectInstance(nullptr);
}

TopLevelRecord::TopLevelRecord(const ModuleInstance* instance)
{
    TVP_CHECK(instance);
    if (!instance)
        return;
    id = instance->m_uuid;
    module = instance->m_pModule;
    config.reset(instance->GetConfig(nullptr));
    world = instance->m_worldTransform;
}

TopLevelRecord::~TopLevelRecord() = default;

bool TopLevelRecord::Delete() const
{
    ModuleInstance* instance = FindInstance(id);
    if (!instance)
        return false;
    DeselectIfWithin(instance);
    delete instance;
    return true;
}

bool TopLevelRecord::Recreate() const
{
    TVP_CHECK(module && config);
    // A second instance under the id would make every later lookup find the wrong one.
    const bool taken = ModuleInstance::FindById(id) != nullptr;
    TVP_CHECK(!taken);
    if (!module || !config || taken)
        return false;
    auto* instance = new ModuleInstance(module, nullptr, world);
    instance->SetConfig(config.get(), true);
    instance->m_uuid = id;
    return true;
}

} // namespace Undo
