/*
 * Builds meshes out of convex eight-cornered blocks and writes them as TVG bytes. Each block keeps
 * two corner sets: local, the unplaced shape that drives texture coordinates, and corners, the
 * placed positions used for vertices and bounds. AddBox, AddFrustum and Append only push blocks
 * onto one list. GetGroups, GetBounds and ToTvg read that list, and ToTvg emits one material group
 * per distinct group name in first-seen order.
 */
#include "box_shape.h"

#include "box.h"
#include "tvg_writer.h"
#include "tvp_utils.h"

#include <utility>

namespace demo {

// The same faces as the sample box of TvgWriter: bottom, top, -y, +x, +y, -x.
const int BlockFaces[6][4]
    = { { 0, 3, 2, 1 }, { 4, 5, 6, 7 }, { 0, 1, 5, 4 }, { 1, 2, 6, 5 }, { 2, 3, 7, 6 }, { 3, 0, 4, 7 } };

namespace {

// Applies place to a copy of p through Vec3's *= with a Mat34, so the argument stays untouched.
Vec3 Placed(const Vec3& p, const Mat34& place)
{
    Vec3 q = p;
    q *= place;
    return q;
}

} // namespace

void Shape::AddBox(const QString& group, const Vec3& min, const Vec3& max)
{
    AddBox(group, min, max, Mat34::Identity);
}

void Shape::AddBox(const QString& group, const Vec3& min, const Vec3& max, const Mat34& place)
{
    Block block;
    block.group = group;
    // GetCorners fills local in the corner order that BlockFaces indexes. Only corners receive the
    // placement, so the texture axes stay those of the unrotated box.
    Box(min, max).GetCorners(block.local);
    for (int i = 0; i < 8; ++i)
        block.corners[i] = Placed(block.local[i], place);
    m_blocks.push_back(block);
}

void Shape::AddFrustum(const QString& group, const Vec2& bottomMin, const Vec2& bottomMax, float z0, const Vec2& topMin,
    const Vec2& topMax, float z1)
{
    Block block;
    block.group = group;
    block.local[0] = Vec3(bottomMin.x, bottomMin.y, z0);
    block.local[1] = Vec3(bottomMax.x, bottomMin.y, z0);
    block.local[2] = Vec3(bottomMax.x, bottomMax.y, z0);
    block.local[3] = Vec3(bottomMin.x, bottomMax.y, z0);
    block.local[4] = Vec3(topMin.x, topMin.y, z1);
    block.local[5] = Vec3(topMax.x, topMin.y, z1);
    block.local[6] = Vec3(topMax.x, topMax.y, z1);
    block.local[7] = Vec3(topMin.x, topMax.y, z1);
    // No placement applies here, so corners and local start equal and the texture coordinates are
    // measured on the same points.
    for (int i = 0; i < 8; ++i)
        block.corners[i] = block.local[i];
    m_blocks.push_back(block);
}

void Shape::Append(const Shape& other, const Mat34& place)
{
    for (const Block& p : other.m_blocks) {
        Block block = p;
        // Only corners are transformed, on top of any placement other already applied. local is
        // copied as it is, so appended blocks keep their texture layout.
        for (int i = 0; i < 8; ++i)
            block.corners[i] = Placed(p.corners[i], place);
        m_blocks.push_back(block);
    }
}

QStringList Shape::GetGroups() const
{
    QStringList groups;
    for (const Block& p : m_blocks) {
        // A linear contains check per block keeps first-appearance order: blocks in groups A, B, A
        // give [A, B].
        if (!groups.contains(p.group))
            groups.append(p.group);
    }
    return groups;
}

Box Shape::GetBounds() const
{
    Box box;
    // With no blocks, the default-constructed Box is returned without being extended.
    for (const Block& p : m_blocks) {
        for (const Vec3& c : p.corners)
            box.Extend(c);
    }
    return box;
}

void Shape::GetFaceTexCoords(const Block& block, int face, Vec2 out[4])
{
    const int* q = BlockFaces[face];
    // The face normal picks the axis the face looks across, and the two remaining axes span the
    // face.
    const Vec3 normal = Cross(block.local[q[1]] - block.local[q[0]], block.local[q[2]] - block.local[q[0]]);
    const int across = normal.GetDominantAxis();
    Box extent;
    for (const Vec3& c : block.local)
        extent.Extend(c);
    const Vec3 size = extent.max - extent.min;
    // grain is the longest axis of the whole block, not of this face.
    const int grain = size.GetDominantAxis();
    int u = (across + 1) % 3;
    int v = (across + 2) % 3;
    // Puts grain on v when the face contains it. For a local 2.0 x 0.6 x 0.02 board's top face,
    // across is z, u=x and v=y. grain is x, so they swap, and the corner at x=2.0 gets v = 2.0 /
    // 0.6 ≈ 3.33.
    if (u == grain)
        std::swap(u, v);
    for (int k = 0; k < 4; ++k) {
        const Vec3& p = block.local[q[k]];
        out[k] = Vec2((p[u] - extent.min[u]) / TextureMetres, (p[v] - extent.min[v]) / TextureMetres);
    }
}

QByteArray Shape::ToTvg(const std::function<GroupLook(const QString& group)>& look) const
{
    TvgWriter w;
    // look is called once per group, and each group's blocks are written after its BeginGroup so
    // their quads land in that group.
    for (const QString& group : GetGroups()) {
        const GroupLook g = look(group);
        // Mesh group names are catalogue bytes, as the scene's material groups read them.
        w.BeginGroup(tvp::ToWindows1251(group), g.diffuse, g.texture, g.shininess);
        // back() is the record BeginGroup just added. Emission is copied into it here because
        // BeginGroup takes no emission argument.
        TVG::MatGroup& record = w.groups.back();
        for (int i = 0; i < 3; ++i)
            record.emission[i] = g.emission[i];
        for (const Block& block : m_blocks) {
            if (block.group != group)
                continue;
            int v[8];
            // Each block adds its own 8 vertices, and its quads index them through v in BlockFaces
            // order.
            for (int i = 0; i < 8; ++i)
                v[i] = w.AddVertex(block.corners[i]);
            for (int f = 0; f < 6; ++f) {
                Vec2 uv[4];
                GetFaceTexCoords(block, f, uv);
                const int t[4]
                    = { w.AddTexCoord(uv[0]), w.AddTexCoord(uv[1]), w.AddTexCoord(uv[2]), w.AddTexCoord(uv[3]) };
                const int* q = BlockFaces[f];
                // One smoothing group per face direction keeps every face flat-shaded.
                w.AddQuad(v[q[0]], v[q[1]], v[q[2]], v[q[3]], t, f);
            }
        }
    }
    // Edges are built once the quads of every group are in.
    w.BuildEdges();
    return w.ToBytes();
}

} // namespace demo
