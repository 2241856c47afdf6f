#include "kept_project_entries.h"

#include "module.h"
#include "module_instance.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QHash>

#include <memory>
#include <vector>

namespace {

constexpr int MaxShownPathLength = 160;

std::vector<std::unique_ptr<ValDir>> s_entries;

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

void KeptProjectEntries::Keep(const ValDir& entry)
{
    s_entries.emplace_back(CopyInOrder(entry, nullptr));
}

ValDir* KeptProjectEntries::Copy(const ValDir& source, ValDir* parent)
{
    return CopyInOrder(source, parent);
}

QStringList KeptProjectEntries::GetElements()
{
    QStringList elements;
    for (const ModuleInstance* instance : std::as_const(g_allInstances)) {
        for (auto it = instance->m_keptElements.cbegin(); it != instance->m_keptElements.cend(); ++it) {
            elements << tr("%1 (слот %2 модуля %3)")
                            .arg(ShownPath(it->name), ShownPath(it.key()), ShownPath(instance->m_pModule->PeekPath()));
        }
    }
    return elements;
}

void KeptProjectEntries::WriteTo(ValDir* instances)
{
    if (!instances)
        return;
    // Reading gave every folder of an entry its children in reverse (each new child goes in
    // front); Clone turns them round again, so the file gets each entry as it held it. Each copy
    // goes in front of the folder too, which the next reading turns round: the kept order.
    for (const std::unique_ptr<ValDir>& entry : s_entries)
        entry->Clone(instances);
}

void KeptProjectEntries::Clear()
{
    s_entries.clear();
}

int KeptProjectEntries::Count()
{
    return int(s_entries.size());
}

QStringList KeptProjectEntries::GetModules()
{
    QStringList modules;
    for (const std::unique_ptr<ValDir>& entry : s_entries)
        modules << ModuleOf(*entry);
    return modules;
}

QString KeptProjectEntries::MissingModulesText()
{
    // Each module once, in the order first met, with its number of entries; then the elements.
    QStringList modules;
    QHash<QString, int> counts;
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
