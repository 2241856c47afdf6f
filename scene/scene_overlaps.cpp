#include "scene_overlaps.h"

#include "def_room.h"
#include "geometry.h"
#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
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

using Overlap = SceneOverlaps::Overlap;

// An overlap with the places of its pieces among the modules, for the order they are listed in.
struct Listed
{
    Overlap overlap;
    qsizetype first, second;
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

// The boxes stand on one spot: on every axis they share three quarters of the longer one or more,
// as a copy pasted onto its original or dropped a few centimetres from another does, the one
// hiding the other.
bool SameSpot(const Box& a, const Box& b)
{
    for (int i = 0; i < 3; ++i) {
        const float longer = std::max(a.max[i] - a.min[i], b.max[i] - b.min[i]);
        const float shared = std::min(a.max[i], b.max[i]) - std::max(a.min[i], b.min[i]);
        // A flat piece (a rug) has no length up: it shares its height or not.
        if (longer <= Clearance ? std::fabs(a.min[i] - b.min[i]) > Clearance : shared < 0.75f * longer)
            return false;
    }
    return true;
}

bool SamePair(const Overlap& a, const Overlap& b)
{
    return (a.inside == b.inside && a.other == b.other) || (a.inside == b.other && a.other == b.inside);
}

using PairKey = QPair<const ModuleInstance*, const ModuleInstance*>;

// The pair whichever way round: what a pair is found by.
PairKey KeyOf(const ModuleInstance* a, const ModuleInstance* b)
{
    return std::less<const ModuleInstance*>()(a, b) ? PairKey(a, b) : PairKey(b, a);
}

void CollectPartBoxes(const ModuleInstance* instance, QList<SceneOverlaps::PartBox>& out)
{
    const Geometry* geometry
        = instance->m_pGeometryInstance && instance->m_pModule ? instance->m_pModule->GetGeometry() : nullptr;
    if (geometry)
        out.append({ geometry->GetBox(), instance->m_worldTransform });
    for (const ModuleInstance* child : instance->m_children) {
        if (child)
            CollectPartBoxes(child, out);
    }
}

} // namespace

SceneOverlaps::SceneOverlaps(SceneManager& scene)
    : m_scene(scene)
{
}

SceneOverlaps::~SceneOverlaps() = default;

QString SceneOverlaps::PieceName(const ModuleInstance* instance)
{
    const std::shared_ptr<Module> module = instance ? instance->m_pModule : nullptr;
    if (!module)
        return QString();
    // The name the undo steps and the documents give it; its code or file when it has none.
    QString name = tvp::CatalogueText(module->GetName()).trimmed();
    if (name.isEmpty())
        name = tvp::CatalogueText(module->GetCode()).trimmed();
    if (name.isEmpty())
        name = module->GetFileName();
    const int number = ModuleInstance::ReportNumberNow(instance->Scene(), instance);
    return number > 0 ? tr("«%1» № %2").arg(name, QString::number(number)) : tr("«%1»").arg(name);
}

QString SceneOverlaps::TextOf(const Overlap& named, qsizetype pieces)
{
    if (!named.inside)
        return QString();
    QString text;
    if (!named.other)
        text = tr("Модуль %1 выходит за стены комнаты: передвиньте его").arg(PieceName(named.inside));
    else if (named.sameSpot)
        text = tr("Модуль %1: два одинаковых модуля стоят на одном месте, отодвиньте его").arg(PieceName(named.inside));
    else if (named.moved == named.other)
        // The larger one was moved into the smaller: it is named first, and not as the one inside.
        text = tr("Модуль %1 заходит в %2: отодвиньте его").arg(PieceName(named.other), PieceName(named.inside));
    else
        text = tr("Модуль %1 стоит внутри %2: отодвиньте его").arg(PieceName(named.inside), PieceName(named.other));
    if (pieces > (named.other ? 2 : 1))
        text += tr(" (модулей в пересечениях: %1)").arg(pieces);
    return text;
}

QList<SceneOverlaps::PartBox> SceneOverlaps::PartBoxes(const ModuleInstance* piece)
{
    QList<PartBox> boxes;
    if (piece)
        CollectPartBoxes(piece, boxes);
    return boxes;
}

void SceneOverlaps::FootprintsChanged(ModuleInstance* instance)
{
    if (instance) {
        ModuleInstance* top = instance->GetTopLevel();
        m_changed.insert(top);
        m_movedSinceCheck.insert(top);
    } else {
        // The room, an undo or redo, a module gone: every box is measured again.
        m_boxes.clear();
    }
    if (m_checkPosted)
        return;
    m_checkPosted = true;
    // After the event that changed it: an edit made in steps is looked at whole, once.
    QMetaObject::invokeMethod(this, [this] { Check(); }, Qt::QueuedConnection);
}

void SceneOverlaps::Forget(const ModuleInstance* instance)
{
    m_changed.remove(instance);
    m_movedSinceCheck.remove(instance);
    m_boxes.remove(instance);
    // Most pieces stand in nothing: a project closed or a selection deleted costs no search of
    // the lists for each.
    if (!m_members.remove(instance))
        return;
    const auto involves = [instance](const Overlap& o) { return o.inside == instance || o.other == instance; };
    m_partsMeet.removeIf([instance](const QHash<PairKey, bool>::iterator& it) {
        return it.key().first == instance || it.key().second == instance;
    });
    m_found.removeIf(involves);
    m_told.removeIf(involves);
    if (involves(m_named))
        m_named = Overlap();
    if (m_pieces.removeAll(const_cast<ModuleInstance*>(instance)) > 0)
        emit piecesChanged();
}

void SceneOverlaps::ForgetAll()
{
    m_changed.clear();
    m_movedSinceCheck.clear();
    m_partsMeet.clear();
    m_boxes.clear();
    m_members.clear();
    m_found.clear();
    m_told.clear();
    m_named = Overlap();
    if (!m_pieces.isEmpty()) {
        m_pieces.clear();
        emit piecesChanged();
    }
}

QList<SceneOverlaps::Overlap> SceneOverlaps::Find()
{
    const ModuleInstance* lamp = m_scene.Lamp();
    // Those that others pass through (a vase on a shelf) apart: they stand in nothing but their
    // own copies.
    QList<Piece> pieces;
    QList<Piece> passable;
    qsizetype count = 0;
    for (ModuleInstance* instance : m_scene.TopLevelInstances()) {
        if (instance == lamp || !instance->m_pModule)
            continue;
        // A drag step measures again only what it moved: the boxes of a room full of furniture
        // cost more than the rest of the look.
        auto kept = m_boxes.find(instance);
        if (kept == m_boxes.end())
            kept = m_boxes.insert(instance, instance->GetBoundingBox());
        else if (m_movedSinceCheck.contains(instance))
            kept.value() = instance->GetBoundingBox();
        const Box box = kept.value();
        if (IsSolid(box))
            (instance->m_pModule->HasNoCollisions() ? passable : pieces).append({ instance, box, count++ });
    }
    const auto changed = [this](const Piece& p) { return m_changed.contains(p.instance); };
    // The one of the two the edits moved, when only one.
    const auto movedOf = [&changed](const Piece& a, const Piece& b) -> ModuleInstance* {
        return changed(a) == changed(b) ? nullptr : changed(a) ? a.instance : b.instance;
    };
    // Copies on one spot: the one moved is the copy, else the later.
    const auto copyOnSpot = [&](const Piece& a, const Piece& b) -> Listed {
        ModuleInstance* moved = movedOf(a, b);
        const bool aCopy = moved ? moved == a.instance : a.order > b.order;
        const Piece& copy = aCopy ? a : b;
        const Piece& original = aCopy ? b : a;
        return { { copy.instance, original.instance, moved, true }, std::min(a.order, b.order),
            std::max(a.order, b.order) };
    };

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
    // Stable: copies stacked on one spot keep the order of the modules.
    QList<Piece> swept = pieces;
    std::stable_sort(swept.begin(), swept.end(),
        [axis](const Piece& a, const Piece& b) { return a.box.min[axis] < b.box.min[axis]; });

    QList<Listed> found;
    // Pieces crowded by the hundred are not looked at part by part: past this many new pairs
    // their boxes decide.
    constexpr int MaxPartTests = 100;
    int partTests = 0;
    QHash<PairKey, bool> partsMeet;
    // A pair of pieces both already found inside others adds nothing to show: copies stacked by
    // the hundred cost as many pairs as pieces.
    std::vector<bool> paired(size_t(count), false);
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
            paired[size_t(a.order)] = true;
            paired[size_t(b.order)] = true;
            if (a.instance->m_pModule == b.instance->m_pModule && SameSpot(a.box, b.box)) {
                found.append(copyOnSpot(a, b));
                continue;
            }
            // The smaller stands in the larger, whichever the edits moved; of two alike the one
            // moved, else the later.
            ModuleInstance* moved = movedOf(a, b);
            const float va = Volume(a.box);
            const float vb = Volume(b.box);
            const bool aInside = va != vb ? va < vb : moved ? moved == a.instance : a.order > b.order;
            const Piece& inside = aInside ? a : b;
            const Piece& other = aInside ? b : a;
            found.append({ { inside.instance, other.instance, moved, false }, std::min(a.order, b.order),
                std::max(a.order, b.order) });
        }
    }

    // Copies of a piece without collisions on one spot: one hides the others, and each is priced.
    // Each is held against the first of its spot only, so that copies stacked by the thousand cost
    // as many looks as copies.
    std::stable_sort(passable.begin(), passable.end(), [](const Piece& a, const Piece& b) {
        return a.instance->m_pModule != b.instance->m_pModule
            ? std::less<const Module*>()(a.instance->m_pModule.get(), b.instance->m_pModule.get())
            : a.box.min.x < b.box.min.x;
    });
    QList<const Piece*> spots;
    for (const Piece& piece : std::as_const(passable)) {
        // Spots of another module, or ending before this one begins, hold no copy of it.
        spots.removeIf([&piece](const Piece* spot) {
            return spot->instance->m_pModule != piece.instance->m_pModule || spot->box.max.x < piece.box.min.x;
        });
        const auto spot = std::find_if(spots.cbegin(), spots.cend(),
            [&piece](const Piece* s) { return SameSpot(s->box, piece.box); });
        if (spot == spots.cend()) {
            spots.append(&piece);
            continue;
        }
        paired[size_t(piece.order)] = true;
        paired[size_t((*spot)->order)] = true;
        found.append(copyOnSpot(**spot, piece));
    }

    if (const std::shared_ptr<DefaultRoom>& room = m_scene.GetRoom()) {
        const Box walls = room->GetBox();
        for (const QList<Piece>* list : { &pieces, &passable }) {
            for (const Piece& piece : *list) {
                if (ThroughWall(piece.box, walls))
                    found.append({ { piece.instance, nullptr, nullptr, false }, piece.order, count });
            }
        }
    }
    m_partsMeet = std::move(partsMeet);
    m_movedSinceCheck.clear();
    std::sort(found.begin(), found.end(), [](const Listed& a, const Listed& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    QList<Overlap> overlaps;
    overlaps.reserve(found.size());
    for (const Listed& f : std::as_const(found))
        overlaps.append(f.overlap);
    return overlaps;
}

void SceneOverlaps::Check()
{
    m_checkPosted = false;
    const QList<Overlap> overlaps = Find();
    // Looked up by set, not pair by pair: a room too small for its furniture has every piece in
    // its walls.
    QSet<const ModuleInstance*> involved;
    for (const Overlap& o : overlaps) {
        involved.insert(o.inside);
        if (o.other)
            involved.insert(o.other);
    }
    QList<ModuleInstance*> pieces;
    for (ModuleInstance* instance : m_scene.TopLevelInstances()) {
        if (involved.contains(instance))
            pieces.append(instance);
    }
    m_found = overlaps;
    // What Forget must look through when a piece goes: the pieces of the overlaps found and told
    // (those told are these from here on) and of the pairs kept.
    m_members = involved;
    for (const Overlap& o : std::as_const(m_told)) {
        m_members.insert(o.inside);
        if (o.other)
            m_members.insert(o.other);
    }
    for (auto it = m_partsMeet.cbegin(); it != m_partsMeet.cend(); ++it) {
        m_members.insert(it.key().first);
        m_members.insert(it.key().second);
    }
    if (pieces != m_pieces) {
        m_pieces = pieces;
        emit piecesChanged();
    }
    // What a move or drop passes through on its way is no news: its end is.
    if (m_scene.AnyHoldInGesture())
        return;

    const auto touched = [this](const Overlap& o) {
        return m_changed.contains(o.inside) || (o.other && m_changed.contains(o.other));
    };
    // A new overlap is named first, one the latest edits made before others; else the one named
    // before while it lasts.
    QSet<PairKey> told;
    told.reserve(m_told.size());
    for (const Overlap& o : std::as_const(m_told))
        told.insert(KeyOf(o.inside, o.other));
    const Overlap* named = nullptr;
    bool fresh = false;
    for (const Overlap& o : std::as_const(m_found)) {
        const bool isNew = !told.contains(KeyOf(o.inside, o.other));
        fresh = fresh || isNew;
        if (isNew && (!named || (touched(o) && !touched(*named))))
            named = &o;
    }
    if (!fresh) {
        for (const Overlap& o : std::as_const(m_found)) {
            if (SamePair(o, m_named)) {
                named = &o;
                break;
            }
        }
    }
    if (!named) {
        for (const Overlap& o : std::as_const(m_found)) {
            if (!named || (touched(o) && !touched(*named)))
                named = &o;
        }
    }
    Overlap chosen = named ? *named : Overlap();
    // The piece that was moved stays named as such while the pair lasts and neither moves again.
    if (named && !chosen.moved && SamePair(chosen, m_named) && (m_named.moved == chosen.inside || m_named.moved == chosen.other))
        chosen.moved = m_named.moved;
    m_changed.clear();
    m_told = m_found;
    m_named = chosen;
    const QString text = TextOf(chosen, m_pieces.size());
    if (text != m_text) {
        m_text = text;
        emit textChanged(text);
    }
}
