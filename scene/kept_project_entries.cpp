#include "kept_project_entries.h"

#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int MaxShownPathLength = 160;

// A copy under parent with the children in the source's order, as read: a new child goes in
// front, so they are copied last first.
ValDir* CopyInOrder(const ValDir& source, ValDir* parent)
{
    auto* copy = new ValDir(parent, source.GetName());
    const QMap<QString, Val>& values = source.GetValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        copy->GetValue(it.key()) = it.value();
    const ValDir* child = source.GetFirstChildDir();
    while (child && child->GetNextSiblingDir())
        child = child->GetNextSiblingDir();
    for (; child; child = static_cast<const ValDir*>(child->GetPrevSibling()))
        CopyInOrder(*child, copy);
    return copy;
}

// The module path as the entry stores it: a project names it in UTF-16, an old or damaged one
// may hold 8-bit text.
QString ModuleOf(const ValDir& entry)
{
    const auto value = entry.GetValues().constFind(QStringLiteral("module"));
    if (value == entry.GetValues().constEnd())
        return QString();
    if (value->type == ValString)
        return tvp::CatalogueText(value->GetString());
    return value->GetUnicodeString();
}

// One short line of the message, whatever the file holds.
QString ShownPath(const QString& path)
{
    QString line = path;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    if (line.size() > MaxShownPathLength)
        line = line.left(MaxShownPathLength - 1) + QChar(0x2026);
    return line;
}

} // namespace

KeptProjectEntries::KeptProjectEntries(const SceneManager& scene)
    : m_scene(scene)
{
}

KeptProjectEntries::~KeptProjectEntries() = default;

void KeptProjectEntries::Keep(const ValDir& entry, const std::shared_ptr<const QList<QUuid>>& read, qsizetype before)
{
    TVP_CHECK(read && before >= 0 && before <= read->size());
    m_entries.push_back(Entry { std::shared_ptr<const ValDir>(CopyInOrder(entry, nullptr)), read, before });
}

ValDir* KeptProjectEntries::Copy(const ValDir& source, ValDir* parent)
{
    return CopyInOrder(source, parent);
}

QStringList KeptProjectEntries::GetElements() const
{
    QStringList elements;
    for (const ModuleInstance* instance : m_scene.AllInstances()) {
        for (auto it = instance->m_keptElements.cbegin(); it != instance->m_keptElements.cend(); ++it) {
            elements << tr("%1 (слот %2 модуля %3)")
                            .arg(ShownPath(it->name), ShownPath(it.key()), ShownPath(instance->m_pModule->PeekPath()));
        }
    }
    return elements;
}

void KeptProjectEntries::WriteTo(ValDir* instances, const std::vector<Entry>& kept, const QList<QUuid>& placed,
    const std::function<void(qsizetype, ValDir*)>& write)
{
    if (!instances)
        return;
    constexpr qsizetype None = -1;
    // The kept entries after each placed instance, and those ahead of them all, in the order kept.
    QHash<qsizetype, QList<const ValDir*>> after;
    QList<const ValDir*> first;
    if (!kept.empty()) {
        QHash<QUuid, qsizetype> byId;
        for (qsizetype i = 0; i < placed.size(); ++i)
            byId.insert(placed[i], i);
        // For each reading, the nearest instance still placed among the first k it read, for every k.
        QHash<const QList<QUuid>*, std::vector<qsizetype>> nearest;
        static const QList<QUuid> none;
        for (const Entry& entry : kept) {
            const QList<QUuid>& read = entry.read ? *entry.read : none;
            std::vector<qsizetype>& anchors = nearest[&read];
            if (anchors.empty()) {
                anchors.push_back(None);
                for (const QUuid& id : read)
                    anchors.push_back(byId.value(id, anchors.back()));
            }
            const qsizetype anchor = anchors[size_t(std::clamp(entry.before, qsizetype(0), read.size()))];
            (anchor != None ? after[anchor] : first).append(entry.tree.get());
        }
    }
    // Each new folder goes in front, so the file gets them in reverse, as it held them: reading
    // turns them round again. Clone turns the children of a kept entry round too, which reading
    // gave in reverse. The folders by name, as NewDir would find them, without walking the
    // folder for each one.
    QHash<QString, ValDir*> byName;
    for (ValDir* dir = instances->GetFirstChildDir(); dir; dir = dir->GetNextSiblingDir())
        byName.insert(dir->GetName(), byName.value(dir->GetName(), dir));
    const auto writeKept = [&](const QList<const ValDir*>& trees) {
        for (const ValDir* tree : trees) {
            ValDir* copy = tree->Clone(instances);
            byName.insert(copy->GetName(), copy);
        }
    };
    writeKept(first);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QString name = placed[i].toString();
        ValDir*& dir = byName[name];
        if (dir)
            dir->Clear();
        else
            dir = new ValDir(instances, name);
        write(i, dir);
        if (!after.isEmpty())
            writeKept(after.value(i));
    }
}

void KeptProjectEntries::Clear()
{
    m_entries.clear();
}

int KeptProjectEntries::Count() const
{
    return int(m_entries.size());
}

QStringList KeptProjectEntries::GetModules() const
{
    QStringList modules;
    for (const Entry& entry : m_entries)
        modules << ModuleOf(*entry.tree);
    return modules;
}

QString KeptProjectEntries::MissingModulesText(const QString& roomLamp) const
{
    // Each module once, in the order first met, with its number of entries; then the elements.
    QStringList modules;
    QHash<QString, int> counts;
    if (!roomLamp.isEmpty()) {
        modules << tr("%1 (люстра комнаты)").arg(ShownPath(roomLamp));
        counts[modules.constLast()] = 1;
    }
    for (const QString& module : GetModules()) {
        const QString path = module.isEmpty() ? tr("(модуль не указан)") : ShownPath(module);
        if (counts[path]++ == 0)
            modules << path;
    }
    for (const QString& element : GetElements()) {
        if (counts[element]++ == 0)
            modules << element;
    }
    if (modules.isEmpty())
        return QString();
    QStringList rows;
    for (int i = 0; i < modules.size() && i < MaxListedModules; ++i) {
        const QString& module = modules.at(i);
        rows << tr("%1 — %2 шт.").arg(module, QString::number(counts.value(module)));
    }
    if (modules.size() > MaxListedModules)
        rows << tr("и ещё модулей: %1").arg(modules.size() - MaxListedModules);
    return tr("В базе нет модулей, которые стоят в проекте:\n\n%1\n\nЭта мебель не показана, но она сохранена в файле "
              "проекта и при сохранении будет записана в него без изменений.")
        .arg(rows.join(QLatin1Char('\n')));
}
