#include "renderer.h"

#include "geometry.h"
#include "geometry_instance.h"
#include "mat34.h"
#include "material.h"
#include "tvp_check.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace {

unsigned TextureIdOf(const MatGroupInstance& e)
{
    return e.m_group ? e.m_group->textureId : 0;
}

// A fixed order of materials: by name, so that frames and tests come out the same from run to run,
// and by address between two materials that share a name.
bool MaterialBefore(const Material* a, const Material* b)
{
    const int byName = QString::compare(a->GetName(), b->GetName());
    if (byName != 0)
        return byName < 0;
    return std::less<const Material*>()(a, b);
}

} // namespace

bool MatGroupInstance::operator<(const MatGroupInstance& other) const
{
    if (!m_material || !other.m_material) {
        if (m_material || other.m_material)
            return !m_material;
        return TextureIdOf(*this) < TextureIdOf(other);
    }
    if (m_material->GetRenderPass() != other.m_material->GetRenderPass())
        return m_material->GetRenderPass() < other.m_material->GetRenderPass();
    return m_material != other.m_material && MaterialBefore(m_material, other.m_material);
}

bool MatGroupInstance::operator==(const MatGroupInstance& other) const
{
    if (!m_material && !other.m_material)
        return TextureIdOf(*this) == TextureIdOf(other);
    return m_material == other.m_material;
}

int MatGroupInstance::Compare(const MatGroupInstance& a, const MatGroupInstance& b)
{
    if (a == b)
        return 0;
    return a < b ? -1 : 1;
}

void RenderList::Register(GeometryInstance* instance)
{
    TVP_CHECK(instance && instance->GetGeometry());
    if (!instance || !instance->GetGeometry())
        return;
    instance->m_listIndex = m_geometryInstances.size();
    m_geometryInstances.append(instance);
    m_triangleCount += instance->GetCountedTriangles();
    const std::vector<MatGroup>& groups = instance->GetGeometry()->GetMatGroups();
    instance->m_entries.clear();
    instance->m_entries.reserve(groups.size());
    for (const MatGroup& group : groups) {
        auto entry = std::make_unique<MatGroupInstance>();
        // The queue points into the mesh, which outlives every copy of it.
        entry->m_group = &group;
        entry->m_instance = instance;
        entry->m_arrival = m_nextArrival++;
        instance->m_entries.push_back(entry.get());
        m_renderQueue.push_back(std::move(entry));
    }
}

void RenderList::Unregister(GeometryInstance* instance)
{
    const bool registered = instance && instance->m_listIndex >= 0
        && instance->m_listIndex < m_geometryInstances.size()
        && m_geometryInstances[instance->m_listIndex] == instance;
    TVP_CHECK(registered);
    if (!registered)
        return;
    // The entries go when the queue is next put in order.
    for (MatGroupInstance* entry : instance->m_entries)
        entry->m_instance = nullptr;
    m_goneEntries += instance->m_entries.size();
    instance->m_entries.clear();
    m_geometryInstances[instance->m_listIndex] = nullptr;
    instance->m_listIndex = -1;
    ++m_instanceHoles;
    m_triangleCount -= instance->GetCountedTriangles();
}

void RenderList::Sort()
{
    Settle(true);
}

bool RenderList::SetMaterial(GeometryInstance* instance, const QString& matGroupName, Material* material)
{
    // Group names were decoded from the catalogue's 8-bit text once, when the mesh was read.
    // The mesh's first group of the name, whatever place its entry has in the queue now.
    if (!instance || !instance->GetGeometry() || instance->GetRenderList() != this)
        return false;
    const std::vector<MatGroup>& groups = instance->GetGeometry()->GetMatGroups();
    for (size_t i = 0; i < groups.size() && i < instance->m_entries.size(); ++i) {
        if (groups[i].GetName() == matGroupName) {
            MatGroupInstance* entry = instance->m_entries[i];
            entry->m_material = material;
            entry->m_arrival = m_nextArrival++;
            return true;
        }
    }
    return false;
}

namespace {

using Entry = std::unique_ptr<MatGroupInstance>;

bool RankBefore(const Entry& a, const Entry& b)
{
    return a->m_rank != b->m_rank ? a->m_rank < b->m_rank : a->m_arrival < b->m_arrival;
}

// Numbers the entries in the order of Compare: those without a material by texture id, then each
// material by its place among the queue's materials. A few materials serve many entries, so names
// are compared only among the materials, once each.
void RankEntries(const std::vector<Entry>& queue)
{
    QHash<const Material*, quint64> ranks;
    const Material* last = nullptr;
    for (const Entry& e : queue) {
        if (e->m_material && e->m_material != last) {
            last = e->m_material;
            ranks.insert(last, 0);
        }
    }
    std::vector<const Material*> materials;
    materials.reserve(size_t(ranks.size()));
    for (auto it = ranks.cbegin(); it != ranks.cend(); ++it)
        materials.push_back(it.key());
    std::sort(materials.begin(), materials.end(), [](const Material* a, const Material* b) {
        if (a->GetRenderPass() != b->GetRenderPass())
            return a->GetRenderPass() < b->GetRenderPass();
        return MaterialBefore(a, b);
    });
    // Above every texture id.
    const quint64 firstMaterial = quint64(1) << 32;
    for (size_t i = 0; i < materials.size(); ++i)
        ranks[materials[i]] = firstMaterial + i;
    last = nullptr;
    quint64 lastRank = 0;
    for (const Entry& e : queue) {
        if (!e->m_material) {
            e->m_rank = TextureIdOf(*e);
            continue;
        }
        if (e->m_material != last) {
            last = e->m_material;
            lastRank = ranks.value(last);
        }
        e->m_rank = lastRank;
    }
}

} // namespace

void RenderList::Settle(bool recheck) const
{
    const bool arrived = m_settledArrival != m_nextArrival;
    if (!arrived && m_goneEntries == 0 && !recheck)
        return;
    // The entries of unregistered instances go; those that came in since the last time are
    // taken out, to be put in their places.
    std::vector<Entry> newcomers;
    auto kept = m_renderQueue.begin();
    for (Entry& e : m_renderQueue) {
        if (!e->m_instance)
            continue;
        if (e->m_arrival >= m_settledArrival)
            newcomers.push_back(std::move(e));
        else if (&*kept != &e)
            *kept++ = std::move(e);
        else
            ++kept;
    }
    m_renderQueue.erase(kept, m_renderQueue.end());
    m_goneEntries = 0;
    m_settledArrival = m_nextArrival;
    if (newcomers.empty() && !recheck)
        return;
    const size_t settled = m_renderQueue.size();
    for (Entry& e : newcomers)
        m_renderQueue.push_back(std::move(e));

    RankEntries(m_renderQueue);
    const auto middle = m_renderQueue.begin() + std::ptrdiff_t(settled);
    std::sort(middle, m_renderQueue.end(), RankBefore);
    // The rest is in order unless texture ids changed under it (a mesh's first upload).
    if (std::is_sorted(m_renderQueue.begin(), middle, RankBefore))
        std::inplace_merge(m_renderQueue.begin(), middle, m_renderQueue.end(), RankBefore);
    else
        std::sort(m_renderQueue.begin(), m_renderQueue.end(), RankBefore);
}

const std::vector<std::unique_ptr<MatGroupInstance>>& RenderList::RenderQueue() const
{
    Settle(false);
    return m_renderQueue;
}

const QList<GeometryInstance*>& RenderList::GeometryInstances() const
{
    if (m_instanceHoles > 0) {
        m_geometryInstances.removeAll(nullptr);
        for (qsizetype i = 0; i < m_geometryInstances.size(); ++i)
            m_geometryInstances[i]->m_listIndex = i;
        m_instanceHoles = 0;
    }
    return m_geometryInstances;
}

QList<MatGroupInstance*> RenderList::GetMatGroupInstances() const
{
    QList<MatGroupInstance*> entries;
    entries.reserve(qsizetype(m_renderQueue.size()));
    for (const std::unique_ptr<MatGroupInstance>& e : RenderQueue())
        entries.append(e.get());
    return entries;
}

void Renderer::MakeGlMatrix(float out[16], const Mat34& m)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j)
            out[i + 4 * j] = m[i][j];
    }
    out[3] = out[7] = out[11] = 0.0f;
    out[15] = 1.0f;
}

void RenderList::Clear()
{
    // A copy: each destructor takes its instance out of the list.
    const QList<GeometryInstance*> instances = GeometryInstances();
    qDeleteAll(instances);
    m_geometryInstances.clear();
    m_instanceHoles = 0;
    m_renderQueue.clear();
    m_goneEntries = 0;
    m_settledArrival = m_nextArrival;
    m_triangleCount = 0;
}

QString Renderer::GetModeName(int mode)
{
    switch (mode) {
    case RenderRealistic:
        return QStringLiteral("Realistic");
    case RenderRealisticPlus:
        return QStringLiteral("Realistic +");
    case RenderBlackAndWhite:
        return QStringLiteral("Black & White");
    case RenderBlackAndWhitePlus:
        return QStringLiteral("Black & White +");
    case RenderWire:
        return QStringLiteral("Wire");
    default:
        return QString();
    }
}
