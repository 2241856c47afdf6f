/*
 * Builds a slot from its catalogue entry: flags, script and packed positions first, then the group
 * of modules it may hold. The group path is decoded, looked up folder by folder under the modules
 * folder, and each module entry found there is recorded by name with its catalogue path. A group
 * that is not set, or whose folder is missing, is logged. Only the missing folder is remembered,
 * for MissingGroupRow. Transforms are built from the stored positions, either one of the two as
 * stored or blended between them.
 */
#include "slot.h"

#include "log.h"
#include "quat.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {

using tvp::Quoted;

// Positions are packed little-endian floats of exactly 28 bytes; any other size leaves the
// position as it was.
void ReadPosition(const ValDir* entry, const QString& name, SlotPosition& position)
{
    char bytes[sizeof(SlotPosition)];
    if (entry->GetBinaryData(bytes, int(sizeof bytes), name) != int(sizeof bytes))
        return;
    // Seven floats at byte offsets 0, 4, ..., 24: the first three are the translation, the other
    // four go to Quat in its constructor's order.
    float f[7];
    for (int i = 0; i < 7; ++i)
        f[i] = qFromLittleEndian<float>(bytes + 4 * i);
    position.translation = Vec3(f[0], f[1], f[2]);
    position.rotation = Quat(f[3], f[4], f[5], f[6]);
}

} // namespace

Slot::Slot(ValDir* entry, const QString& modulePath, ValDir* modulesFolder)
    : ValDirBasedClass(entry, false)
    , m_modulePath(modulePath)
{
    // Without an entry, the slot keeps every default and never looks for a group.
    TVP_CHECK(entry);
    if (!entry)
        return;

    m_moduleGroup = entry->GetString(QStringLiteral("m_moduleGroup"), QString());
    m_recursiveModuleGroup = entry->GetBool(QStringLiteral("m_recursiveModuleGroup"), false);
    m_animEnabled = entry->GetBool(QStringLiteral("m_animEnabled"), false);
    m_animWithParent = entry->GetBool(QStringLiteral("m_animWithParent"), false);
    m_moduleLocked = entry->GetBool(QStringLiteral("m_moduleLocked"), false);
    m_notChangeParentMaterial = entry->GetBool(QStringLiteral("m_notChangeParentMaterial"), false);
    m_notEmpty = entry->GetBool(QStringLiteral("m_notEmpty"), false);
    m_invisible = entry->GetBool(QStringLiteral("m_invisible"), false);
    m_disableCollisions = entry->GetBool(QStringLiteral("m_disableCollisions"), false);
    // A missing m_script reads as empty text, which parses to no commands.
    m_script.Parse(entry->GetString(QStringLiteral("m_script"), QString()));
    m_mirroredSlotName = entry->GetString(QStringLiteral("mirroredSlotName"), QString());

    ReadPosition(entry, QStringLiteral("m_positions[0]"), m_positions[0]);
    // A slot without animation never reads its second position, which keeps its initial value.
    if (m_animEnabled)
        ReadPosition(entry, QStringLiteral("m_positions[1]"), m_positions[1]);

    // Folder names in the catalogue are real text; the group path is a Windows-1251 string.
    m_moduleGroup = tvp::CatalogueText(m_moduleGroup);

    // Every diagnostic begins "module path - slot name", so the log points to the slot.
    const QString prefix = m_modulePath + QStringLiteral(" - ") + GetName();
    // An unset group is only logged: m_groupMissing stays false, so MissingGroupRow answers "".
    if (m_moduleGroup.isEmpty()) {
        tvp::LogError(prefix + tr(" - Группа модулей для слота не задана"));
        return;
    }
    if (ValDir* folder = FindModuleGroupFolder(modulesFolder, m_moduleGroup)) {
        // The group path itself is the prefix, so entry paths read "Group/Sub/Name.module".
        CollectGroupModules(folder, m_moduleGroup);
        return;
    }
    tvp::LogError(prefix + tr(" - Не найдена группа модулей ") + Quoted(m_moduleGroup));
    m_groupMissing = true;
}

QString Slot::MissingGroupRow() const
{
    return m_groupMissing ? tr("(группа) ") + m_moduleGroup : QString();
}

QString Slot::GetName() const
{
    return m_valDir ? m_valDir->GetName() : QString();
}

// Scans the recorded paths (the map's values), not the entry names that key it.
bool Slot::ContainsModule(const QString& path) const
{
    for (const QString& modulePath : m_groupModules) {
        if (modulePath == path)
            return true;
    }
    return false;
}

QString Slot::GetModulePath(const QString& name) const
{
    const auto it = m_groupModules.constFind(name);
    if (it != m_groupModules.constEnd())
        return *it;
    tvp::LogError(tr("Поиск в группе модулей несуществующего модуля ") + Quoted(name));
    return QString();
}

Mat34 Slot::GetTransform() const
{
    return GetPositionTransform(0);
}

Mat34 Slot::GetPositionTransform(unsigned i) const
{
    const SlotPosition& position = GetPosition(i);
    return Mat34::FromQuat(position.rotation, position.translation);
}

const SlotPosition& Slot::GetPosition(unsigned i) const
{
    TVP_CHECK(i <= 1);
    // A soft check; an index above 1 falls back to position 0 instead of reading past the array.
    return m_positions[i <= 1 ? i : 0];
}

Mat34 Slot::GetInterpolatedTransform(float t) const
{
    // Outside 0..1 is a caller's mistake; the result is still the extrapolation.
    TVP_CHECK(t >= 0.0f);
    TVP_CHECK(t <= 1.0f);
    const SlotPosition& a = m_positions[0];
    const SlotPosition& b = m_positions[1];
    // Linear blend of translations: from (0,0,0) to (2,0,0) at t = 0.25 gives (0.5,0,0); a t
    // outside 0..1 extrapolates the same way.
    const Vec3 translation = a.translation + t * (b.translation - a.translation);
    return Mat34::FromQuat(Quat::Slerp(a.rotation, b.rotation, t), translation);
}

QString Slot::GetMirroredSlotNameText() const
{
    return tvp::CatalogueText(m_mirroredSlotName);
}

ValDir* Slot::FindModuleGroupFolder(ValDir* folder, const QString& path)
{
    // A null folder fails this soft check, and the loop then returns null at the first part.
    TVP_CHECK(folder);
    // Walks down part by part; empty parts are looked up like names and match nothing.
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (!folder)
            return nullptr;
        folder = folder->FindDir(part);
    }
    return folder;
}

void Slot::CollectGroupModules(ValDir* folder, const QString& path)
{
    TVP_CHECK(folder);
    if (!folder)
        return;
    for (ValDir* entry = folder->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        const QString name = entry->GetName();
        const QString entryPath = path.isEmpty() ? name : path + QLatin1Char('/') + name;
        QString dir, baseName, ext;
        tvp::SplitPath(dir, baseName, ext, name, '/');
        // An entry is a module only when it is not flagged _isDir and its own name ends in
        // ".module".
        const bool isModule = !entry->GetBool(QStringLiteral("_isDir"), false) && ext == QLatin1String("module");
        if (!isModule) {
            // Anything that is not a module entry counts as a folder ("_dir.val" included).
            if (m_recursiveModuleGroup)
                CollectGroupModules(entry, entryPath);
            continue;
        }
        // Keyed by entry name alone: the first module of a name met in this depth-first walk
        // stays, and any later one of the same name is logged and skipped.
        if (!m_groupModules.contains(name)) {
            m_groupModules.insert(name, entryPath);
            continue;
        }
        tvp::LogError(m_modulePath + QStringLiteral(" - ") + GetName() + tr("- Группа модулей ")
            + Quoted(m_moduleGroup) + tr(" содержит модули с одинаковыми названиями во вложенных папках. Модуль: ")
            + name);
    }
}
