#include "module_instance.h"

#include "base.h"
#include "log.h"
#include "module.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"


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
    for (auto it = instances.crbegin(); it != instances.crend(); ++it)
        (*it)->MakeAssemblingNode(root, gifts);
    MergeIdenticalNodes(root);
    return root;
}

void ModuleInstance::MergeIdenticalNodes(ValDir* dir)
{
    if (!dir || !dir->GetFirstChildDir())
        return;
    // The whole level first: no "count" may exist yet when its nodes are compared.
    for (ValDir* node = dir->GetFirstChildDir(); node; node = node->GetNextSiblingDir()) {
        int count = 1;
        ValDir* sibling = node->GetNextSiblingDir();
        while (sibling) {
            ValDir* next = sibling->GetNextSiblingDir();
            if (ValDir_Compare(node, sibling)) {
                delete sibling;
                ++count;
            }
            sibling = next;
        }
        node->SetInt(QStringLiteral("count"), count);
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
    // Children that only b has are not looked at.
    for (const ValDir* child = a->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const ValDir* other = b->FindDir(child->GetName());
        if (!other || !ValDir_Compare(child, other))
            return false;
    }
    return true;
}
