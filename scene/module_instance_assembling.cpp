#include "module_instance.h"

#include "base.h"
#include "busy_progress.h"
#include "log.h"
#include "module.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QHash>

#include <vector>

namespace {

// A catalogue without an entourage line has none: an empty line must not match it.
bool IsEntourage(ModuleInstance& instance)
{
    return instance.m_pModule && !g_anturageLine.isEmpty() && instance.m_pModule->GetLine() == g_anturageLine;
}

} // namespace

void ModuleInstance::NumberTopLevelInstances(const SceneManager& scene)
{
    int number = 1;
    const QList<ModuleInstance*> instances = scene.TopLevelInstances();
    for (ModuleInstance* instance : instances)
        instance->m_reportNumber = IsEntourage(*instance) ? 0 : number++;
}

void ModuleInstance::MakeAssemblingNode(ValDir* parent, const QSet<const ModuleInstance*>& gifts)
{
    TVP_CHECK(parent);
    if (!parent || !m_pModule || IsEntourage(*this))
        return;

    ValDir* childParent = parent;
    const bool basicItem = m_pModule->GetConfigKind() == Module::ConfigKind_Materials;
    if (basicItem || !m_pSlot) {
        // Not NewDir, which would empty a sibling of the same module: equal parts are merged later.
        auto* node = new ValDir(parent, m_pModule->GetPath());
        node->SetUnicodeString(QStringLiteral("name"), tvp::CatalogueText(m_pModule->GetName()));
        if (!m_pSlot) {
            node->SetUnicodeString(QStringLiteral("uuid"), m_uuid.toString());
            node->SetInt(QStringLiteral("topLevelIndex"), m_reportNumber);
        }
        if (basicItem) {
            if (m_currentConfigNameForBasicItem.isEmpty()) {
                tvp::LogWarning(
                    QStringLiteral("ModuleInstance::MakeAssemblingNode: m_currentConfigNameForBasicItem is empty"));
            } else {
                const QStringList parts = m_currentConfigNameForBasicItem.split(QLatin1Char('@'), Qt::KeepEmptyParts);
                TVP_CHECK(parts.size() == 2);
                // A name that does not split in two gives neither part rather than a wrong one.
                if (parts.size() == 2) {
                    node->SetUnicodeString(QStringLiteral("cipher"), parts.at(0));
                    node->SetUnicodeString(QStringLiteral("material"), parts.at(1));
                }
            }
            if (gifts.contains(this))
                node->SetBool(QStringLiteral("gift"), true);
        }
        childParent = node;
    }

    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->MakeAssemblingNode(childParent, gifts);
    }
}

ValDir* ModuleInstance::MakeAssemblingTree(const SceneManager& scene)
{
    auto* root = new ValDir(nullptr, QStringLiteral("root"));
    // The very items the report gives free, not any item of the same code and colour.
    const QSet<const ModuleInstance*> gifts = GiftInstances(scene);
    const QList<ModuleInstance*> instances = scene.TopLevelInstances();
    // A new node goes first among its siblings: the last instance is added first, so that the
    // nodes follow the report numbers [1], [2], ...
    for (auto it = instances.crbegin(); it != instances.crend(); ++it) {
        (*it)->MakeAssemblingNode(root, gifts);
        tvp::BusyStep();
    }
    MergeIdenticalNodes(root);
    return root;
}

namespace {

// Equal for nodes ValDir_Compare finds equal: the name, and each value's name, type and what the
// comparison reads of it.
size_t MergeKey(const ValDir* node)
{
    size_t key = qHash(node->GetName());
    const QMap<QString, Val>& values = node->GetValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        key = qHashMulti(key, it.key(), it->type);
        switch (it->type) {
        case ValInt:
            key = qHashMulti(key, it->GetInt());
            break;
        case ValString:
            key = qHashMulti(key, it->GetString());
            break;
        case ValUnicodeString:
            key = qHashMulti(key, it->GetUnicodeString());
            break;
        case ValBool:
            key = qHashMulti(key, it->Bytes().left(1));
            break;
        case ValBinary:
            key = qHashMulti(key, it->Bytes());
            break;
        default:
            break;
        }
    }
    return key;
}

} // namespace

void ModuleInstance::MergeIdenticalNodes(ValDir* dir)
{
    if (!dir || !dir->GetFirstChildDir())
        return;
    // Only nodes of one key can be equal: each node is compared with the later ones of its key,
    // not with every later sibling (the top level holds one node per piece of the room). The keys
    // are all taken first: no "count" may exist yet when its nodes are compared.
    std::vector<ValDir*> nodes;
    QHash<size_t, std::vector<size_t>> sameKey;
    for (ValDir* node = dir->GetFirstChildDir(); node; node = node->GetNextSiblingDir()) {
        sameKey[MergeKey(node)].push_back(nodes.size());
        nodes.push_back(node);
    }
    for (auto group = sameKey.begin(); group != sameKey.end(); ++group) {
        std::vector<size_t>& members = group.value();
        for (size_t i = 0; i < members.size(); ++i) {
            ValDir* node = nodes[members[i]];
            if (!node)
                continue;
            int count = 1;
            for (size_t j = i + 1; j < members.size(); ++j) {
                ValDir*& sibling = nodes[members[j]];
                if (sibling && ValDir_Compare(node, sibling)) {
                    delete sibling;
                    sibling = nullptr;
                    ++count;
                }
            }
            node->SetInt(QStringLiteral("count"), count);
        }
    }
    for (ValDir* node = dir->GetFirstChildDir(); node; node = node->GetNextSiblingDir())
        MergeIdenticalNodes(node);
}

void ModuleInstance::DumpValDir(const ValDir* dir)
{
    TVP_CHECK(dir);
    if (!dir)
        return;
    // Names and values are outside text: the log shows info lines as markup.
    tvp::LogBeginGroup(tvp::EscapeHtmlNoBreak(dir->GetName()));
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        DumpValDir(child);
    const QMap<QString, Val>& values = dir->GetValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        tvp::LogInfo(it.value().GetTypeName() + QLatin1Char(' ') + tvp::EscapeHtmlNoBreak(it.key()) + QStringLiteral(" = ")
            + tvp::EscapeHtmlNoBreak(it.value().ToString()));
    }
    tvp::LogEndGroup();
}

bool ValDir_Compare(const ValDir* a, const ValDir* b)
{
    if (!a || !b) {
        tvp::LogError(!a ? QStringLiteral("ValDir_Compare: !pValDir1") : QStringLiteral("ValDir_Compare: !pValDir2"));
        return false;
    }
    if (a->GetName() != b->GetName())
        return false;
    const QMap<QString, Val>& va = a->GetValues();
    const QMap<QString, Val>& vb = b->GetValues();
    if (va.size() != vb.size())
        return false;
    for (auto ia = va.cbegin(), ib = vb.cbegin(); ia != va.cend(); ++ia, ++ib) {
        if (ia.key() != ib.key() || Val::Compare(ia.value(), ib.value()) != 0)
            return false;
    }
    // Children that only b has are not looked at. A configuration may hold any number of children:
    // beyond a few, b's are found by name in a table, the first of a name as FindDir finds it.
    constexpr int FewChildren = 8;
    QHash<QString, const ValDir*> byName;
    if (b->GetChildCount() > FewChildren) {
        byName.reserve(b->GetChildCount());
        for (const ValDir* child = b->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
            if (!byName.contains(child->GetName()))
                byName.insert(child->GetName(), child);
        }
    }
    for (const ValDir* child = a->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const ValDir* other = byName.isEmpty() ? b->FindDir(child->GetName()) : byName.value(child->GetName());
        if (!other || !ValDir_Compare(child, other))
            return false;
    }
    return true;
}
