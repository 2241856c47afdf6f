#pragma once

#include "box.h"
#include "mat34.h"
#include "vec2.h"
#include "vec3.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace demo {

// One convex six-sided piece of a mesh: a board, a leg, a handle, a lamp shade. The corners are
// in Box::GetCorners order (bottom face counter-clockwise from min, then the top face); local
// holds the same corners before placing, and texture coordinates follow it, so that a rotated
// board keeps its grain.
struct Block
{
    QString group;
    Vec3 corners[8];
    Vec3 local[8];
};

// The faces of a block as corner indices, counter-clockwise seen from outside.
extern const int BlockFaces[6][4];

// The look a mesh gives a material group of its own, before a configuration assigns materials.
struct GroupLook
{
    Vec3 diffuse { 0.8f, 0.8f, 0.8f };
    Vec3 emission { 0.0f, 0.0f, 0.0f };
    QByteArray texture;
    float shininess = 0.0f;
};

// A mesh built from boxes, in metres with z up. Blocks keep the order in which they were added;
// material groups the order of their first block.
class Shape
{
public:
    void AddBox(const QString& group, const Vec3& min, const Vec3& max);
    // A box placed by place (rotations about its own corner, for slanted or turned pieces).
    void AddBox(const QString& group, const Vec3& min, const Vec3& max, const Mat34& place);
    // A box whose bottom rectangle (x, y) at z0 and top rectangle at z1 differ: shades, vases,
    // tapered legs. Both rectangles must be given min first.
    void AddFrustum(const QString& group, const Vec2& bottomMin, const Vec2& bottomMax, float z0, const Vec2& topMin,
        const Vec2& topMax, float z1);
    void Append(const Shape& other, const Mat34& place = Mat34::Identity);

    const std::vector<Block>& GetBlocks() const { return m_blocks; }
    QStringList GetGroups() const;
    Box GetBounds() const;

    // The TVG mesh: per block 8 vertices and 6 quads with texture coordinates of their own, one
    // material group per group name.
    QByteArray ToTvg(const std::function<GroupLook(const QString& group)>& look) const;

    // Texture coordinates of a face: metres along the block, divided by this, with v along the
    // block's longest side where the face has it (wood grain runs along a board).
    static constexpr float TextureMetres = 0.6f;
    static void GetFaceTexCoords(const Block& block, int face, Vec2 out[4]);

private:
    std::vector<Block> m_blocks;
};

} // namespace demo
