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

#include <algorithm>
#include <vector>

namespace {

// A catalogue without an entourage line has none: an empty line must not match it.
bool IsEntourage(const ModuleInstance& instance)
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

int ModuleInstance::ReportNumberNow(const SceneManager& scene, const ModuleInstance* instance)
{
    if (!instance || IsEntourage(*instance))
        return 0;
    int number = 1;
    for (const ModuleInstance* other : scene.TopLevelInstances()) {
        if (other == instance)
            return number;
        if (!IsEntourage(*other))
            ++number;
    }
    return 0;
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

// Equal for nodes whose own parts are equal: the name, and each value's name, type and what
// Val::Compare reads of it.
size_t OwnKey(const ValDir* node)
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

// The same values by the same names, as Val::Compare compares them.
bool SameValues(const ValDir* a, const ValDir* b)
{
    const QMap<QString, Val>& va = a->GetValues();
    const QMap<QString, Val>& vb = b->GetValues();
    if (va.size() != vb.size())
        return false;
    for (auto ia = va.cbegin(), ib = vb.cbegin(); ia != va.cend(); ++ia, ++ib) {
        if (ia.key() != ib.key() || Val::Compare(ia.value(), ib.value()) != 0)
            return false;
    }
    return true;
}

// Equal for equal trees: the node's own key and its parts' signatures, in no order.
size_t Signature(const ValDir* node)
{
    std::vector<size_t> parts;
    parts.reserve(size_t(node->GetChildCount()));
    for (const ValDir* child = node->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        parts.push_back(Signature(child));
    std::sort(parts.begin(), parts.end());
    size_t key = OwnKey(node);
    for (const size_t part : parts)
        key = qHashMulti(key, part);
    return key;
}

// The same part twice: the same name and values, and the same parts in it, in any order; a part
// that has more in it than the other is not the same. The parts of each are merged already: each
// is there once, with its count.
bool SameTree(const ValDir* a, const ValDir* b)
{
    if (a->GetName() != b->GetName() || a->GetChildCount() != b->GetChildCount() || !SameValues(a, b))
        return false;
    // Equal pieces have their parts mounted in the same order: no sorting then.
    bool inOrder = true;
    for (const ValDir *ia = a->GetFirstChildDir(), *ib = b->GetFirstChildDir(); ia && inOrder;
         ia = ia->GetNextSiblingDir(), ib = ib->GetNextSiblingDir())
        inOrder = SameTree(ia, ib);
    if (inOrder)
        return true;
    const auto sorted = [](const ValDir* dir) {
        std::vector<std::pair<size_t, const ValDir*>> parts;
        for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
            parts.emplace_back(Signature(child), child);
        std::sort(parts.begin(), parts.end());
        return parts;
    };
    const auto pa = sorted(a);
    const auto pb = sorted(b);
    for (size_t i = 0; i < pa.size(); ++i) {
        if (pa[i].first != pb[i].first || !SameTree(pa[i].second, pb[i].second))
            return false;
    }
    return true;
}

// Merges the parts below node, theirs first, and gives a signature equal for equal trees so merged:
// node's own key and its parts' signatures and counts, in no order. A part is compared only with
// the kept ones of its signature (one, unless two different trees share it), never with all its
// siblings.
size_t MergeBelow(ValDir* node)
{
    constexpr size_t None = size_t(-1);
    struct Kept
    {
        ValDir* node;
        size_t signature;
        int count;
        // The kept part of the same signature before it, once they are indexed.
        size_t sameBefore;
    };
    std::vector<Kept> kept;
    // The last kept part of each signature, once there are more than a few.
    constexpr size_t Few = 16;
    QHash<size_t, size_t> last;
    const auto index = [&](size_t k) {
        kept[k].sameBefore = last.value(kept[k].signature, None);
        last.insert(kept[k].signature, k);
    };
    for (ValDir* child = node->GetFirstChildDir(); child;) {
        ValDir* next = child->GetNextSiblingDir();
        const size_t signature = MergeBelow(child);
        const auto same = [&](size_t k) { return kept[k].signature == signature && SameTree(kept[k].node, child); };
        size_t found = None;
        if (last.isEmpty()) {
            for (size_t k = 0; k < kept.size() && found == None; ++k)
                found = same(k) ? k : None;
        } else {
            for (size_t k = last.value(signature, None); k != None && found == None; k = kept[k].sameBefore)
                found = same(k) ? k : None;
        }
        if (found != None) {
            ++kept[found].count;
            delete child;
        } else {
            kept.push_back({ child, signature, 1, None });
            if (!last.isEmpty()) {
                index(kept.size() - 1);
            } else if (kept.size() > Few) {
                last.reserve(node->GetChildCount());
                for (size_t k = 0; k < kept.size(); ++k)
                    index(k);
            }
        }
        child = next;
    }
    // No "count" is there while the parts of one level are compared.
    std::vector<size_t> parts;
    parts.reserve(kept.size());
    for (const Kept& part : kept) {
        part.node->SetInt(QStringLiteral("count"), part.count);
        parts.push_back(qHashMulti(part.signature, part.count));
    }
    std::sort(parts.begin(), parts.end());
    size_t key = OwnKey(node);
    for (const size_t part : parts)
        key = qHashMulti(key, part);
    return key;
}

} // namespace

void ModuleInstance::MergeIdenticalNodes(ValDir* dir)
{
    if (dir)
        MergeBelow(dir);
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
    if (a->GetName() != b->GetName() || !SameValues(a, b))
        return false;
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
