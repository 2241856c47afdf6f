/*
 * Mounts elements into a module instance's slots and runs two slot-script rules that change what
 * is mounted. MountInSlot replaces whatever a slot holds with a new instance of a module in its
 * basic configuration, within a nesting limit. The bottom-height rule runs only on a top-level
 * instance. It compares the lowest drawn point of the whole tree with each slot's rule, mounts or
 * removes that slot's element, and reports all changes in one notice. The section rules first
 * gather the section ranges covered by mounted fillers. Then each splitter slot holds its boundary
 * module next to a filled section and its free module elsewhere.
 */
#include "module_instance.h"

#include "bottom_height_rule.h"
#include "geometry_instance.h"
#include "log.h"
#include "module.h"
#include "module_config.h"
#include "scene_manager.h"
#include "slot.h"
#include "tvp_check.h"
#include "tvp_utils.h"

#include <QPair>

#include <algorithm>

namespace {

const QString SectionFilerCommand = QStringLiteral("OLMA_SectionFiler");
const QString SectionSplitterCommand = QStringLiteral("OLMA_SectionSplitter");

// The lowest point of the drawn parts of the tree; 10000 for a tree that draws nothing.
float TreeBottom(const ModuleInstance& instance)
{
    float bottom = 10000.0f;
    if (instance.m_pGeometryInstance)
        bottom = std::min(bottom, instance.m_pGeometryInstance->GetWorldBox().min.z);
    for (const ModuleInstance* child : instance.m_children) {
        if (child)
            bottom = std::min(bottom, TreeBottom(*child));
    }
    return bottom;
}

// Script tokens are catalogue bytes: decoded for the log.
QStringList DecodedTokens(const QStringList& command)
{
    QStringList tokens;
    for (const QString& token : command)
        tokens << tvp::FromWindows1251(token);
    return tokens;
}

} // namespace

ModuleInstance* ModuleInstance::MountInSlot(const QString& slotName, const std::shared_ptr<Module>& module)
{
    // A null module or a slot the module lacks returns null without touching the slot.
    const std::shared_ptr<Slot> slot = m_pModule ? m_pModule->GetSlot(slotName) : nullptr;
    TVP_CHECK(slot);
    TVP_CHECK(module);
    if (!slot || !module)
        return nullptr;
    // GetDepth()+1 is the depth the new element would take; beyond MaxNesting the slot keeps its
    // current element.
    if (GetDepth() + 1 > MaxNesting) {
        tvp::LogError(m_pModule->PeekPath() + tr(" - элементы вложены глубже %1 уровней, слот ").arg(MaxNesting)
            + QLatin1Char('"') + slotName + tr("\" оставлен как есть"));
        return nullptr;
    }
    // Without a basic configuration there is no state to mount it in; the catalogue has logged it.
    ModuleConfig* basic = module->GetBasicConfig();
    if (!basic || !basic->GetValDir())
        return nullptr;
    // The slot's previous element is deleted before the new one is built; for an empty slot the
    // value is null and delete does nothing.
    delete m_children.value(slotName);
    auto* element = new ModuleInstance(this, module, slot, basic->GetValDir());
    element->ApplyOverlayMaterials();
    return element;
}

void ModuleInstance::RunBottomHeightScript()
{
    // Runs only for an instance with no slot, no parent and a module.
    if (m_pSlot || m_pParent || !m_pModule)
        return;
    const QString path = m_pModule->PeekPath();
    // The bottom is measured once, before any slot changes, so mounts and removals in this run do
    // not shift it for later slots.
    const float bottom = TreeBottom(*this);
    QStringList removed;
    QStringList added;
    bool changed = false;

    const QStringList slotNames = m_children.keys();
    for (const QString& slotName : slotNames) {
        const std::shared_ptr<Slot> slot = m_pModule->GetSlot(slotName);
        TVP_CHECK(slot);
        if (!slot)
            continue;
        const Script& script = slot->GetScript();
        const QString scriptText = tvp::FromWindows1251(script.GetText());
        const QString slotAndModule = tr("\" в модуле \"") + path + tr("\". '%1'").arg(scriptText);
        // A slot without a script has nothing to tell: a wardrobe's dozen empty slots would each
        // leave a line at every drop.
        if (scriptText.trimmed().isEmpty())
            continue;
        tvp::LogWarning(tr("Скрипт слота \"") + slotName + slotAndModule);
        const QStringList command = script.FindCommand(BottomHeightRule::CommandName);
        if (command.isEmpty())
            continue;
        tvp::LogDebugList(QStringLiteral("argList"), DecodedTokens(command));

        // A faulty command ends the run without the closing message, whatever changed before it.
        const QString prefix = tr("Неверный синтаксис в скрипте слота \"") + slotName + slotAndModule;
        BottomHeightRule rule;
        // Parse returns an empty text on success and the error description otherwise.
        const QString problem = BottomHeightRule::Parse(command, &rule);
        if (!problem.isEmpty()) {
            tvp::LogError(prefix + problem);
            return;
        }
        const QString modulePath = slot->GetModulePath(rule.GetModuleEntryName());
        const std::shared_ptr<Module> module = modulePath.isEmpty() ? nullptr : Module::GetModule(modulePath);
        if (!module) {
            tvp::LogError(prefix + tr(" - не найден модуль, указанный для монтирования: %1").arg(modulePath));
            return;
        }
        tvp::LogDebug(QStringLiteral("height = ") + QString::number(double(rule.height), 'g', 6));
        tvp::LogDebug(QStringLiteral("bottomHeight = ") + QString::number(double(bottom), 'g', 6));

        ModuleInstance* child = m_children.value(slotName);
        // Where the rule holds, an empty slot gets the rule's module. Where it does not, a mounted
        // element is removed whatever module it is. An occupied slot where it holds, or an empty
        // one where it does not, is left alone.
        if (rule.Holds(bottom)) {
            // A refused mount, for depth or no basic configuration, is neither listed nor counted
            // as a change.
            if (!child && MountInSlot(slotName, module)) {
                added << tvp::CatalogueText(module->GetName());
                changed = true;
            }
        } else if (child) {
            removed << tvp::CatalogueText(child->m_pModule->GetName());
            delete child;
            changed = true;
        }
    }

    // No notice when no slot changed.
    if (!changed)
        return;
    // Markup on purpose: the box shows the names in bold.
    QString text = tr("Модуль перемещён.<br>");
    if (!removed.isEmpty())
        text += tr("<br>Удалено: <b>%1</b>.").arg(removed.join(QStringLiteral(", ")));
    if (!added.isEmpty())
        text += tr("<br>Добавлено: <b>%1</b>.").arg(added.join(QStringLiteral(", ")));
    emit m_scene->Notices().scriptMessage(BottomHeightMessageId, tr("Внимание!"), text, Qt::RichText);
}

void ModuleInstance::RunSectionFilerScript()
{
    if (!m_pModule)
        return;
    const QString path = m_pModule->PeekPath();

    // The sections each mounted filler covers, in slot-name order. A faulty command changes
    // nothing at all.
    QList<QPair<int, int>> filled;
    // Map order means slot-name order; empty slots have no filler to count.
    for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
        if (!it.value())
            continue;
        const std::shared_ptr<Slot> slot = m_pModule->GetSlot(it.key());
        TVP_CHECK(slot);
        if (!slot)
            continue;
        const QStringList command = slot->GetScript().FindCommand(SectionFilerCommand);
        if (command.isEmpty())
            continue;
        const QString prefix
            = tr("Неверный синтаксис в скрипте '%1' слота \"").arg(tvp::FromWindows1251(slot->GetScript().GetText()))
            + it.key() + tr("\" в модуле \"") + path
            + tr("\". OLMA_SectionFiler номер_первой_секции [номер_последней_секции]: ");
        // Two tokens give one section, three give a range: 'OLMA_SectionFiler 2 4' covers 2 to 4,
        // a lone 3 covers 3 to 3. Non-numeric tokens read as 0.
        if (command.size() < 2) {
            tvp::LogError(prefix + tr(" - команда требует как минимум 1 аргумента"));
            return;
        }
        if (command.size() > 3) {
            tvp::LogError(prefix + tr(" - не может быть больше 2 аргументов"));
            return;
        }
        const int first = command.at(1).toInt();
        const int last = command.size() == 3 ? command.at(2).toInt() : first;
        if (last < first) {
            tvp::LogError(prefix + tr(" - первый аргумент не может быть больше второго"));
            return;
        }
        filled.append({ first, last });
    }

    // The splitters, empty or not; a faulty one ends the run, what earlier ones changed stays.
    const QStringList slotNames = m_children.keys();
    // Keys are copied because MountInSlot deletes and replaces children during the loop.
    for (const QString& slotName : slotNames) {
        const std::shared_ptr<Slot> slot = m_pModule->GetSlot(slotName);
        if (!slot)
            continue;
        const QStringList command = slot->GetScript().FindCommand(SectionSplitterCommand);
        if (command.isEmpty())
            continue;
        // Fewer than four tokens is an error; tokens past the fourth are ignored.
        if (command.size() < 4) {
            tvp::LogError(tr("Неверный синтаксис в скрипте слота \"") + slotName + tr("\" в модуле \"") + path
                + tr("\". OLMA_SectionSplitter номер_предшествующей_секции \"имя_граничного_модуля\" "
                     "\"имя_свободного_модуля\": ")
                + tr(" - команда требует 3 аргументов."));
            return;
        }
        const int before = command.at(1).toInt();
        // before names the section in front of the splitter. With before 2, a filler covering 3..5
        // (starting at 3) or 1..2 (ending at 2) makes it a boundary.
        const bool boundary = std::any_of(filled.cbegin(), filled.cend(),
            [before](const QPair<int, int>& range) { return range.first == before + 1 || range.second == before; });
        // Names as written, only decoded from the catalogue's bytes.
        const QString boundaryPath
            = slot->GetModulePath(tvp::FromWindows1251(command.at(2)) + QStringLiteral(".module"));
        // A boundary name that does not resolve leaves this slot as it is.
        if (boundaryPath.isEmpty())
            continue;
        ModuleInstance* child = m_children.value(slotName);
        const bool holdsBoundary = child && child->m_pModule->PeekPath() == boundaryPath;
        QString mountPath;
        // Only a mismatch changes anything. A boundary slot not holding the boundary module gets
        // it; a non-boundary slot holding it gets the free module. An empty non-boundary slot
        // stays empty.
        if (boundary && !holdsBoundary)
            mountPath = boundaryPath;
        else if (!boundary && holdsBoundary)
            mountPath = slot->GetModulePath(tvp::FromWindows1251(command.at(3)) + QStringLiteral(".module"));
        if (mountPath.isEmpty())
            continue;
        // A path with no module behind it leaves the slot unchanged.
        if (const std::shared_ptr<Module>& module = Module::GetModule(mountPath))
            MountInSlot(slotName, module);
    }
}
