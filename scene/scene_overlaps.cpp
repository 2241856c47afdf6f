#include "scene_manager.h"

#include "def_room.h"
#include "geometry.h"
#include "module.h"
#include "module_instance.h"
#include "tvp_utils.h"

#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Closer than this, pieces stand side by side: a move stops just short of contact, pieces placed
// edge to edge touch exactly, and the rounding of a turn is far below it.
constexpr float Clearance = 0.001f;

struct Piece
{
    ModuleInstance* instance = nullptr;
    Box box;
    // Its place among the modules: the order the overlaps are listed in.
    qsizetype order = 0;
};

bool IsSolid(const Box& box)
{
    return box.min.x <= box.max.x && box.min.y <= box.max.y && box.min.z <= box.max.z;
}

bool StandInside(const Box& a, const Box& b)
{
    for (int i = 0; i < 3; ++i) {
        if (std::min(a.max[i], b.max[i]) - std::max(a.min[i], b.min[i]) <= Clearance)
            return false;
    }
    return true;
}

bool ThroughWall(const Box& box, const Box& room)
{
    for (int i = 0; i < 3; ++i) {
        if (box.min[i] < room.min[i] - Clearance || box.max[i] > room.max[i] + Clearance)
            return true;
    }
    return false;
}

// A triangle of a piece in the room, with its box.
struct WorldTriangle
{
    Vec3 v[3];
    Box box;
};

bool BoxesMeet(const Box& a, const Box& b)
{
    for (int i = 0; i < 3; ++i) {
        if (a.max[i] < b.min[i] || b.max[i] < a.min[i])
            return false;
    }
    return true;
}

// Every drawn part's triangles in the room that reach into region, the parts below included.
void CollectTriangles(const ModuleInstance* instance, const Box& region, std::vector<WorldTriangle>& out)
{
    const Geometry* geometry
        = instance->m_pGeometryInstance && instance->m_pModule ? instance->m_pModule->GetGeometry() : nullptr;
    if (geometry && BoxesMeet(instance->m_worldBox, region)) {
        const std::vector<Vec3>& vertices = geometry->GetVertices();
        for (const GeometryData::Triangle& t : geometry->GetTriangles()) {
            WorldTriangle w;
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                const int index = t.vertex[k];
                if (index < 0 || size_t(index) >= vertices.size()) {
                    valid = false;
                    break;
                }
                w.v[k] = vertices[size_t(index)];
                w.v[k] *= instance->m_worldTransform;
                w.box.Extend(w.v[k]);
            }
            if (valid && BoxesMeet(w.box, region))
                out.push_back(w);
        }
    }
    for (const ModuleInstance* child : instance->m_children) {
        if (child)
            CollectTriangles(child, region, out);
    }
}

// Where the line from p along d meets the triangle's plane: at p + along · d, at the triangle's
// barycentric (u, v). False when the line runs along the plane.
bool LineMeets(const Vec3& p, const Vec3& d, const WorldTriangle& t, float& u, float& v, float& along)
{
    const Vec3 e1 = t.v[1] - t.v[0];
    const Vec3 e2 = t.v[2] - t.v[0];
    const Vec3 h = Cross(d, e2);
    const float a = Dot(e1, h);
    if (std::fabs(a) < 1e-12f)
        return false;
    const float f = 1.0f / a;
    const Vec3 s = p - t.v[0];
    const Vec3 r = Cross(s, e1);
    u = f * Dot(s, h);
    v = f * Dot(d, r);
    along = f * Dot(e2, r);
    return true;
}

// The segment from p to q passes through the triangle's inside: touching at an end, an edge or in
// its plane is no crossing.
bool SegmentCrosses(const Vec3& p, const Vec3& q, const WorldTriangle& t)
{
    constexpr float Edge = 1e-4f;
    float u = 0.0f, v = 0.0f, along = 0.0f;
    return LineMeets(p, q - p, t, u, v, along) && u > Edge && v > Edge && u + v < 1.0f - Edge && along > Edge
        && along < 1.0f - Edge;
}

bool TrianglesCross(const WorldTriangle& a, const WorldTriangle& b)
{
    for (int k = 0; k < 3; ++k) {
        if (SegmentCrosses(a.v[k], a.v[(k + 1) % 3], b) || SegmentCrosses(b.v[k], b.v[(k + 1) % 3], a))
            return true;
    }
    return false;
}

// Some surface of one crosses a surface of the other: swept along x, each triangle meets only
// those that reach it there.
bool SurfacesCross(std::vector<WorldTriangle> a, std::vector<WorldTriangle> b)
{
    const auto byMinX = [](const WorldTriangle& l, const WorldTriangle& r) { return l.box.min.x < r.box.min.x; };
    std::sort(a.begin(), a.end(), byMinX);
    std::sort(b.begin(), b.end(), byMinX);
    size_t first = 0;
    for (const WorldTriangle& ta : a) {
        while (first < b.size() && b[first].box.max.x < ta.box.min.x - 1.0f)
            ++first;
        for (size_t j = first; j < b.size() && b[j].box.min.x <= ta.box.max.x; ++j) {
            if (BoxesMeet(ta.box, b[j].box) && TrianglesCross(ta, b[j]))
                return true;
        }
    }
    return false;
}

// The point is shut in by the piece on every side across the floor: a ray from it in each of the
// four directions meets one of the piece's surfaces. A chair's seat under a table sees out between
// the table's legs; a nightstand turned into a chest's carcass does not.
bool ShutIn(const std::vector<WorldTriangle>& piece, const Vec3& point)
{
    const Vec3 directions[4] = { Vec3(1.0f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f),
        Vec3(0.0f, -1.0f, 0.0f) };
    for (const Vec3& dir : directions) {
        const bool met = std::any_of(piece.cbegin(), piece.cend(), [&](const WorldTriangle& t) {
            float u = 0.0f, v = 0.0f, along = 0.0f;
            return LineMeets(point, dir, t, u, v, along) && u >= 0.0f && v >= 0.0f && u + v <= 1.0f && along > 0.0f;
        });
        if (!met)
            return false;
    }
    return true;
}

// Whether the pieces, whose boxes overlap in region, really stand in one another: their parts'
// surfaces cross, or a point of the overlap is shut in by one of them (one stands in the other's
// carcass). A chair pushed under a table shares the table's box, not its top or legs.
bool PartsMeet(const ModuleInstance* a, const ModuleInstance* b, const Box& region)
{
    std::vector<WorldTriangle> ta;
    std::vector<WorldTriangle> tb;
    CollectTriangles(a, region, ta);
    CollectTriangles(b, region, tb);
    if (ta.empty() || tb.empty())
        return false;
    if (SurfacesCross(ta, tb))
        return true;
    std::vector<WorldTriangle> wholeA;
    std::vector<WorldTriangle> wholeB;
    CollectTriangles(a, a->GetBoundingBox(), wholeA);
    CollectTriangles(b, b->GetBoundingBox(), wholeB);
    // Points through the overlap at a quarter, a half and three quarters of it on each axis.
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            for (int k = 1; k <= 3; ++k) {
                const Vec3 f(0.25f * float(i), 0.25f * float(j), 0.25f * float(k));
                const Vec3 point = region.min + (region.max - region.min) * f;
                if (ShutIn(wholeB, point) || ShutIn(wholeA, point))
                    return true;
            }
        }
    }
    return false;
}

float Volume(const Box& box)
{
    return (box.max.x - box.min.x) * (box.max.y - box.min.y) * (box.max.z - box.min.z);
}

bool SamePair(const SceneManager::Overlap& a, const SceneManager::Overlap& b)
{
    return (a.inside == b.inside && a.other == b.other) || (a.inside == b.other && a.other == b.inside);
}

using PairKey = QPair<const ModuleInstance*, const ModuleInstance*>;

// The pair whichever way round: what a pair is found by.
PairKey KeyOf(const ModuleInstance* a, const ModuleInstance* b)
{
    return std::less<const ModuleInstance*>()(a, b) ? PairKey(a, b) : PairKey(b, a);
}

// The name the user knows a piece by: its code in the catalogue, else its name.
QString PieceName(ModuleInstance* instance)
{
    const std::shared_ptr<Module>& module = instance ? instance->m_pModule : nullptr;
    if (!module)
        return QString();
    const QString code = tvp::CatalogueText(module->GetCode()).trimmed();
    if (!code.isEmpty())
        return code;
    const QString name = tvp::CatalogueText(module->GetName()).trimmed();
    return name.isEmpty() ? module->GetFileName() : name;
}

} // namespace

QString SceneManager::OverlapText(const Overlap& named, qsizetype pieces)
{
    if (!named.inside)
        return QString();
    QString text = named.other ? tr("Модуль «%1» стоит внутри «%2»: отодвиньте его")
                                     .arg(PieceName(named.inside), PieceName(named.other))
                               : tr("Модуль «%1» выходит за стены комнаты: передвиньте его").arg(PieceName(named.inside));
    if (pieces > (named.other ? 2 : 1))
        text += tr(" (модулей в пересечениях: %1)").arg(pieces);
    return text;
}

void SceneManager::FootprintsChanged(ModuleInstance* instance)
{
    if (instance) {
        ModuleInstance* top = instance->GetTopLevel();
        m_changedPieces.insert(top);
        m_movedSinceCheck.insert(top);
    } else {
        // The room, an undo or redo, a module gone: every box is measured again.
        m_overlapBoxes.clear();
    }
    if (m_overlapCheckPosted)
        return;
    m_overlapCheckPosted = true;
    // After the event that changed it: an edit made in steps is looked at whole, once.
    QMetaObject::invokeMethod(&m_notices, [this] { CheckOverlaps(); }, Qt::QueuedConnection);
}

void SceneManager::ForgetOverlapsOf(const ModuleInstance* instance)
{
    m_changedPieces.remove(instance);
    m_movedSinceCheck.remove(instance);
    m_overlapBoxes.remove(instance);
    // Most pieces stand in nothing: a project closed or a selection deleted costs no search of
    // the lists for each.
    if (!m_overlapMembers.remove(instance))
        return;
    const auto involves = [instance](const Overlap& o) { return o.inside == instance || o.other == instance; };
    m_partsMeet.removeIf([instance](const QHash<PairKey, bool>::iterator& it) {
        return it.key().first == instance || it.key().second == instance;
    });
    m_overlaps.removeIf(involves);
    m_toldOverlaps.removeIf(involves);
    if (involves(m_toldNamed))
        m_toldNamed = Overlap();
    if (m_overlapping.removeAll(const_cast<ModuleInstance*>(instance)) > 0)
        emit m_notices.overlapsChanged();
}

void SceneManager::ForgetAllOverlaps()
{
    m_changedPieces.clear();
    m_movedSinceCheck.clear();
    m_partsMeet.clear();
    m_overlapBoxes.clear();
    m_overlapMembers.clear();
    m_overlaps.clear();
    m_toldOverlaps.clear();
    m_toldNamed = Overlap();
    if (!m_overlapping.isEmpty()) {
        m_overlapping.clear();
        emit m_notices.overlapsChanged();
    }
}

bool SceneManager::AnyHoldInGesture() const
{
    return std::any_of(m_holds.cbegin(), m_holds.cend(), [](const SceneHold* hold) { return hold->HoldsGesture(); });
}

QList<SceneManager::Overlap> SceneManager::FindOverlaps()
{
    const ModuleInstance* lamp = Lamp();
    QList<Piece> pieces;
    pieces.reserve(m_topLevelInstances.size());
    for (ModuleInstance* instance : m_topLevelInstances) {
        // Others pass through a module without collisions: standing in one is no fault.
        if (instance == lamp || !instance->m_pModule || instance->m_pModule->HasNoCollisions())
            continue;
        // A drag step measures again only what it moved: the boxes of a room full of furniture
        // cost more than the rest of the look.
        auto kept = m_overlapBoxes.find(instance);
        if (kept == m_overlapBoxes.end())
            kept = m_overlapBoxes.insert(instance, instance->GetBoundingBox());
        else if (m_movedSinceCheck.contains(instance))
            kept.value() = instance->GetBoundingBox();
        const Box box = kept.value();
        if (IsSolid(box))
            pieces.append({ instance, box, pieces.size() });
    }
    // Swept along the axis the pieces spread most along: each meets only those that reach it there.
    int axis = 0;
    float widest = -1.0f;
    for (int i = 0; i < 3; ++i) {
        float lo = 0.0f, hi = 0.0f;
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            const float c = (pieces.at(p).box.min[i] + pieces.at(p).box.max[i]) * 0.5f;
            lo = p == 0 ? c : std::min(lo, c);
            hi = p == 0 ? c : std::max(hi, c);
        }
        if (hi - lo > widest) {
            widest = hi - lo;
            axis = i;
        }
    }
    QList<Piece> swept = pieces;
    std::sort(swept.begin(), swept.end(),
        [axis](const Piece& a, const Piece& b) { return a.box.min[axis] < b.box.min[axis]; });

    struct Found
    {
        Overlap overlap;
        qsizetype first, second;
    };
    QList<Found> found;
    // Pieces crowded by the hundred are not looked at part by part: past this many new pairs
    // their boxes decide.
    constexpr int MaxPartTests = 100;
    int partTests = 0;
    QHash<PairKey, bool> partsMeet;
    // A pair of pieces both already found inside others adds nothing to show: copies stacked by
    // the hundred cost as many pairs as pieces.
    std::vector<bool> paired(size_t(pieces.size()), false);
    for (qsizetype i = 0; i < swept.size(); ++i) {
        const Piece& a = swept.at(i);
        for (qsizetype j = i + 1; j < swept.size() && swept.at(j).box.min[axis] < a.box.max[axis] - Clearance; ++j) {
            const Piece& b = swept.at(j);
            if ((paired[size_t(a.order)] && paired[size_t(b.order)]) || !StandInside(a.box, b.box))
                continue;
            const PairKey key = KeyOf(a.instance, b.instance);
            const auto kept = m_partsMeet.constFind(key);
            bool meet = true;
            if (kept != m_partsMeet.cend() && !m_movedSinceCheck.contains(a.instance)
                && !m_movedSinceCheck.contains(b.instance)) {
                meet = kept.value();
            } else {
                Box region;
                for (int i = 0; i < 3; ++i) {
                    region.min[i] = std::max(a.box.min[i], b.box.min[i]);
                    region.max[i] = std::min(a.box.max[i], b.box.max[i]);
                }
                // Nearly all of one within the other's box stands in it, whatever its parts do:
                // a copy pasted onto its original shares every face with it and crosses none.
                const bool within = Volume(region) >= 0.9f * std::min(Volume(a.box), Volume(b.box));
                if (!within && partTests < MaxPartTests) {
                    ++partTests;
                    meet = PartsMeet(a.instance, b.instance, region);
                }
            }
            partsMeet.insert(key, meet);
            if (!meet)
                continue;
            // The piece the edits moved stands inside the other; else the smaller in the larger.
            const bool aChanged = m_changedPieces.contains(a.instance);
            const bool bChanged = m_changedPieces.contains(b.instance);
            bool aInside = aChanged != bChanged ? aChanged : Volume(a.box) < Volume(b.box);
            if (aChanged == bChanged && Volume(a.box) == Volume(b.box))
                aInside = a.order > b.order;
            paired[size_t(a.order)] = true;
            paired[size_t(b.order)] = true;
            const Piece& inside = aInside ? a : b;
            const Piece& other = aInside ? b : a;
            found.append({ { inside.instance, other.instance }, std::min(a.order, b.order), std::max(a.order, b.order) });
        }
    }
    if (m_room) {
        const Box room = m_room->GetBox();
        for (const Piece& piece : pieces) {
            if (ThroughWall(piece.box, room))
                found.append({ { piece.instance, nullptr }, piece.order, pieces.size() });
        }
    }
    m_partsMeet = std::move(partsMeet);
    m_movedSinceCheck.clear();
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    QList<Overlap> overlaps;
    overlaps.reserve(found.size());
    for (const Found& f : found)
        overlaps.append(f.overlap);
    return overlaps;
}

void SceneManager::CheckOverlaps()
{
    m_overlapCheckPosted = false;
    const QList<Overlap> overlaps = FindOverlaps();
    // Looked up by set, not pair by pair: a room too small for its furniture has every piece in
    // its walls.
    QSet<const ModuleInstance*> involved;
    for (const Overlap& o : overlaps) {
        involved.insert(o.inside);
        if (o.other)
            involved.insert(o.other);
    }
    QList<ModuleInstance*> overlapping;
    for (ModuleInstance* instance : std::as_const(m_topLevelInstances)) {
        if (involved.contains(instance))
            overlapping.append(instance);
    }
    m_overlaps = overlaps;
    // What ForgetOverlapsOf must look through when a piece goes: the pieces of the overlaps found
    // and told (those told are these from here on) and of the pairs kept.
    m_overlapMembers = involved;
    for (const Overlap& o : std::as_const(m_toldOverlaps)) {
        m_overlapMembers.insert(o.inside);
        if (o.other)
            m_overlapMembers.insert(o.other);
    }
    for (auto it = m_partsMeet.cbegin(); it != m_partsMeet.cend(); ++it) {
        m_overlapMembers.insert(it.key().first);
        m_overlapMembers.insert(it.key().second);
    }
    if (overlapping != m_overlapping) {
        m_overlapping = overlapping;
        emit m_notices.overlapsChanged();
    }
    // What a move or drop passes through on its way is no news: its end is.
    if (AnyHoldInGesture())
        return;

    const auto touched = [this](const Overlap& o) {
        return m_changedPieces.contains(o.inside) || (o.other && m_changedPieces.contains(o.other));
    };
    // A new overlap is named first, one the latest edits made before others; else the one told
    // before while it lasts.
    QSet<PairKey> told;
    told.reserve(m_toldOverlaps.size());
    for (const Overlap& o : std::as_const(m_toldOverlaps))
        told.insert(KeyOf(o.inside, o.other));
    const Overlap* named = nullptr;
    bool fresh = false;
    bool edited = false;
    for (const Overlap& o : std::as_const(m_overlaps)) {
        const bool isNew = !told.contains(KeyOf(o.inside, o.other));
        const bool isTouched = touched(o);
        fresh = fresh || isNew;
        edited = edited || isTouched;
        if (isNew && (!named || (isTouched && !touched(*named))))
            named = &o;
    }
    if (!fresh) {
        for (const Overlap& o : std::as_const(m_overlaps)) {
            if (SamePair(o, m_toldNamed)) {
                named = &o;
                break;
            }
        }
    }
    if (!named) {
        for (const Overlap& o : std::as_const(m_overlaps)) {
            if (!named || (touched(o) && !touched(*named)))
                named = &o;
        }
    }
    const QString text = named ? OverlapText(*named, m_overlapping.size()) : QString();
    m_changedPieces.clear();
    m_toldOverlaps = m_overlaps;
    m_toldNamed = named ? *named : Overlap();
    // An edit of a piece that still stands inside another tells it again: another notice may
    // have taken the line meanwhile.
    if (text != m_toldText || fresh || (edited && !text.isEmpty())) {
        m_toldText = text;
        emit m_notices.overlapText(text);
    }
}
