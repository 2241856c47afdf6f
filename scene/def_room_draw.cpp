#include "def_room.h"

#include "material.h"
#include "pbuffer.h"
#include "renderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Tessellation of the lit surfaces: fine enough for per-vertex lighting of a lamp near a wall.
constexpr int LitCells = 20;
// A grid finer than this many lines along one side of a surface is not drawn: it would fill the
// surface and stall the frame.
constexpr int MaxGridLines = 10000;

// The four walls in drawing order, as floor-plan points from → to; each is wound to face the
// inside of the room.
struct WallSpan
{
    Vec2 from;
    Vec2 to;
};

// GetWalls' walls in the shadow buffers' order (floor 0, ceiling 1, walls 2 to 5): x = min,
// y = max, x = max, y = min.
constexpr int WallSurface[4] = { 2, 5, 3, 4 };
constexpr unsigned WallSurfaces = (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5);

void GetWalls(const Box& box, WallSpan walls[4])
{
    walls[0] = { Vec2(box.min.x, box.min.y), Vec2(box.min.x, box.max.y) };
    walls[1] = { Vec2(box.min.x, box.max.y), Vec2(box.max.x, box.max.y) };
    walls[2] = { Vec2(box.max.x, box.max.y), Vec2(box.max.x, box.min.y) };
    walls[3] = { Vec2(box.max.x, box.min.y), Vec2(box.min.x, box.min.y) };
}

// Rotation (degrees, about z) then scale of a surface's texture; popped by EndTextureMatrix.
void BeginTextureMatrix(const Vec2& params)
{
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glRotatef(params.x, 0.0f, 0.0f, 1.0f);
    glScalef(params.y, params.y, 1.0f);
}

void EndTextureMatrix()
{
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// How many grid lines fit from first to below end at step; -1 when there are too many to draw.
int GridLineCount(float first, float end, float step)
{
    const double n = std::ceil((double(end) - double(first)) / double(step));
    if (!(n <= double(MaxGridLines)))
        return -1;
    return n > 0.0 ? int(n) : 0;
}

// Lines across a rectangle spanned by a (first axis) and b (second axis) from origin: one every
// step along a counted from aFirst, one every step along b counted from bFirst, then the two far
// border lines. The counts are whole numbers so that a tiny step cannot stall the loop.
void DrawSurfaceGrid(const Vec3& origin, const Vec3& aDir, float aMin, float aMax, float aFirst, const Vec3& bDir,
    float bMin, float bMax, float bFirst, float step)
{
    const int aLines = GridLineCount(aFirst, aMax, step);
    const int bLines = GridLineCount(bFirst, bMax, step);
    if (aLines < 0 || bLines < 0)
        return;
    auto point = [&](float a, float b) { return origin + aDir * a + bDir * b; };
    // The lines crossing one edge, each spanning the whole of the other.
    auto lines = [&](bool acrossA, int count, float first, float min) {
        for (int i = 0; i < count; ++i) {
            const float v = first + step * float(i);
            if (v < min)
                continue;
            glVertex3fv(acrossA ? point(v, bMin) : point(aMin, v));
            glVertex3fv(acrossA ? point(v, bMax) : point(aMax, v));
        }
    };
    glBegin(GL_LINES);
    lines(true, aLines, aFirst, aMin);
    lines(false, bLines, bFirst, bMin);
    glVertex3fv(point(aMax, bMin));
    glVertex3fv(point(aMax, bMax));
    glVertex3fv(point(aMin, bMax));
    glVertex3fv(point(aMax, bMax));
    glEnd();
}

} // namespace

void DefaultRoom::Draw(int renderMode)
{
    WallSpan walls[4];
    GetWalls(m_box, walls);
    auto outlines = [&]() {
        for (const WallSpan& wall : walls)
            DrawWall(wall.from, wall.to, 1, 1);
        DrawFloor(1, 1);
        DrawCeiling(1, 1);
    };

    const int mode = renderMode;
    switch (mode) {
    case RenderWire:
        glColor3f(1.0f, 1.0f, 1.0f);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glColor3f(0.0f, 0.0f, 0.0f);
        glPolygonMode(GL_FRONT, GL_LINE);
        outlines();
        glPolygonMode(GL_FRONT, GL_FILL);
        break;
    case RenderBlackAndWhite:
    case RenderBlackAndWhitePlus:
        glColor3f(1.0f, 1.0f, 1.0f);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 1.0f);
        outlines();
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColor3f(0.0f, 0.0f, 0.0f);
        glPolygonMode(GL_FRONT, GL_LINE);
        outlines();
        glPolygonMode(GL_FRONT, GL_FILL);
        break;
    default:
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        // The lit modes; the others show no shadows.
        if (m_shadowsEnabled && (mode == RenderRealistic || mode == RenderRealisticPlus))
            DrawShadowed();
        else
            DrawMaterialSurfaces();
        break;
    }
}

void DefaultRoom::DrawGrid(bool byDirection, const Vec3& v)
{
    // A folder without "lineStep" loads a step of 0: nothing to draw, and no endless loop.
    if (!(m_lineStep > 0.0f) || !std::isfinite(m_lineStep))
        return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const Vec3& lo = m_box.min;
    const Vec3& hi = m_box.max;
    const float step = m_lineStep;
    auto faces = [&](int axis, bool minSide) {
        if (byDirection)
            return minSide ? v[axis] < 0.0f : v[axis] > 0.0f;
        return minSide ? v[axis] > lo[axis] : v[axis] < hi[axis];
    };
    const Vec3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    // Walls: along the wall from its minimum corner, heights counted from 0.
    if (faces(0, true))
        DrawSurfaceGrid(Vec3(lo.x, 0.0f, 0.0f), y, lo.y, hi.y, lo.y, z, lo.z, hi.z, 0.0f, step);
    if (faces(0, false))
        DrawSurfaceGrid(Vec3(hi.x, 0.0f, 0.0f), y, lo.y, hi.y, lo.y, z, lo.z, hi.z, 0.0f, step);
    if (faces(1, true))
        DrawSurfaceGrid(Vec3(0.0f, lo.y, 0.0f), x, lo.x, hi.x, lo.x, z, lo.z, hi.z, 0.0f, step);
    if (faces(1, false))
        DrawSurfaceGrid(Vec3(0.0f, hi.y, 0.0f), x, lo.x, hi.x, lo.x, z, lo.z, hi.z, 0.0f, step);
    if (faces(2, true))
        DrawSurfaceGrid(Vec3(0.0f, 0.0f, lo.z), x, lo.x, hi.x, lo.x, y, lo.y, hi.y, lo.y, step);
    if (faces(2, false))
        DrawSurfaceGrid(Vec3(0.0f, 0.0f, hi.z), x, lo.x, hi.x, lo.x, y, lo.y, hi.y, lo.y, step);
}

DefaultRoom::SurfaceGrid DefaultRoom::WallGrid(const Vec2& from, const Vec2& to, int columns, int rows) const
{
    const Vec2 d = (to - from) / float(columns);
    const float dz = (m_box.max.z - m_box.min.z) / float(rows);
    return { Vec3(from.x, from.y, m_box.min.z), Vec3(d.x, d.y, 0.0f), Vec3(0.0f, 0.0f, dz), columns, rows,
        Normalized(Vec3(d.y, -d.x, 0.0f)), Vec2(0.0f, m_box.min.z), Vec2((to - from).GetLength() / float(columns), dz),
        false, m_drawnPart };
}

DefaultRoom::SurfaceGrid DefaultRoom::FloorGrid(int columns, int rows) const
{
    const Vec3& lo = m_box.min;
    const float dx = (m_box.max.x - lo.x) / float(columns);
    const float dy = (m_box.max.y - lo.y) / float(rows);
    return { lo, Vec3(dx, 0.0f, 0.0f), Vec3(0.0f, dy, 0.0f), columns, rows, Vec3(0.0f, 0.0f, 1.0f), Vec2(lo.x, lo.y),
        Vec2(dx, dy), false, m_drawnPart };
}

DefaultRoom::SurfaceGrid DefaultRoom::CeilingGrid(int columns, int rows) const
{
    SurfaceGrid grid = FloorGrid(columns, rows);
    grid.origin.z = m_box.max.z;
    grid.normal = Vec3(0.0f, 0.0f, -1.0f);
    // The floor's quads turned over, so that the ceiling faces down.
    grid.flipped = true;
    return grid;
}

void DefaultRoom::DrawQuadGrid(const SurfaceGrid& grid, bool unitTexCoords, MapCoordinates mapCoords)
{
    if (grid.columns < 1 || grid.rows < 1 || grid.part.IsEmpty())
        return;
    // The cells that reach into the part; the others are stepped over, so that the corners drawn
    // are those of the whole grid.
    const auto first = [](float from, int cells) { return std::clamp(int(std::floor(from * float(cells))), 0, cells); };
    const auto end = [](float to, int cells) { return std::clamp(int(std::ceil(to * float(cells))), 0, cells); };
    const int firstColumn = first(grid.part.s0, grid.columns);
    const int endColumn = end(grid.part.s1, grid.columns);
    const int firstRow = first(grid.part.t0, grid.rows);
    const int endRow = end(grid.part.t1, grid.rows);
    // The steps along each edge are summed on their own, from origin's coordinates on the axes that
    // edge runs along: the corners come out the same whatever the surface.
    Vec3 columnStart(0.0f);
    Vec3 rowStart(0.0f);
    for (int k = 0; k < 3; ++k)
        (grid.rowStep[k] != 0.0f ? rowStart : columnStart)[k] = grid.origin[k];
    glNormal3fv(grid.normal);
    Vec3 left = columnStart;
    float s = grid.texOrigin.x;
    for (int i = 0; i < grid.columns; ++i) {
        const Vec3 right = left + grid.columnStep;
        const float u0 = float(i) / float(grid.columns);
        const float u1 = float(i + 1) / float(grid.columns);
        const float s0 = unitTexCoords ? u0 : s;
        const float s1 = unitTexCoords ? u1 : s + grid.texStep.x;
        if (i < firstColumn || i >= endColumn) {
            left = right;
            s += grid.texStep.x;
            continue;
        }
        glBegin(GL_QUAD_STRIP);
        Vec3 row = rowStart;
        float t = grid.texOrigin.y;
        for (int j = 0; j <= grid.rows; ++j) {
            if (j < firstRow || j > endRow) {
                row += grid.rowStep;
                t += grid.texStep.y;
                continue;
            }
            const float v = float(j) / float(grid.rows);
            const float tj = unitTexCoords ? v : t;
            const auto vertex = [&](float sj, float u, const Vec3& at) {
                glTexCoord2f(sj, tj);
                if (mapCoords)
                    mapCoords(GL_TEXTURE1, u, v);
                glVertex3fv(at);
            };
            if (grid.flipped) {
                vertex(s1, u1, right + row);
                vertex(s0, u0, left + row);
            } else {
                vertex(s0, u0, left + row);
                vertex(s1, u1, right + row);
            }
            row += grid.rowStep;
            t += grid.texStep.y;
        }
        glEnd();
        left = right;
        s += grid.texStep.x;
    }
}

void DefaultRoom::DrawTexturedGrid(const SurfaceGrid& grid, const Vec2& texturingParams, MapCoordinates mapCoords)
{
    BeginTextureMatrix(texturingParams);
    DrawQuadGrid(grid, false, mapCoords);
    EndTextureMatrix();
}

void DefaultRoom::DrawWall(const Vec2& from, const Vec2& to, int columns, int rows)
{
    if (columns >= 1 && rows >= 1)
        DrawTexturedGrid(WallGrid(from, to, columns, rows), m_wallTexturingParams);
}

void DefaultRoom::DrawFloor(int columns, int rows)
{
    if (columns >= 1 && rows >= 1)
        DrawTexturedGrid(FloorGrid(columns, rows), m_floorTexturingParams);
}

void DefaultRoom::DrawCeiling(int columns, int rows)
{
    if (columns >= 1 && rows >= 1)
        DrawTexturedGrid(CeilingGrid(columns, rows), m_ceilingTexturingParams);
}

void DefaultRoom::DrawPartOf(int surface, const std::function<void()>& draw)
{
    m_drawnPart = m_passParts ? m_passParts[surface] : SurfacePart();
    draw();
    m_drawnPart = SurfacePart();
}

void DefaultRoom::DrawSurfaces(unsigned surfaces)
{
    WallSpan walls[4];
    GetWalls(m_box, walls);
    for (int i = 0; i < 4; ++i) {
        if (surfaces & (1u << WallSurface[i]))
            DrawPartOf(WallSurface[i], [&] { DrawWall(walls[i].from, walls[i].to, LitCells, LitCells); });
    }
    if (surfaces & 1u)
        DrawPartOf(0, [&] { DrawFloor(LitCells, LitCells); });
    if (surfaces & 2u)
        DrawPartOf(1, [&] { DrawCeiling(LitCells, LitCells); });
}

void DefaultRoom::DrawMaterialSurfaces(unsigned surfaces, bool withLightMaps)
{
    QOpenGLFunctions* f = withLightMaps && m_mapCoordinates && QOpenGLContext::currentContext()
        ? QOpenGLContext::currentContext()->functions()
        : nullptr;
    const MapCoordinates mapCoords = f ? m_mapCoordinates : nullptr;
    // The second unit as it was found goes back after the pass.
    GLint mapMode = GL_MODULATE;
    GLint mapBinding = 0;
    GLboolean mapEnabled = GL_FALSE;
    GLint active = GL_TEXTURE0;
    if (f) {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        f->glActiveTexture(GL_TEXTURE1);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mapMode);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &mapBinding);
        mapEnabled = glIsEnabled(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
        f->glActiveTexture(GL_TEXTURE0);
    }
    // A surface whose map cannot be bound is left out, as its light would be.
    const auto draw = [&](int index, const auto& makeGrid, const Vec2& texturingParams) {
        if (!(surfaces & (1u << index)))
            return;
        if (f) {
            PBuffer* map = m_lightMaps[index];
            f->glActiveTexture(GL_TEXTURE1);
            const bool bound = map && map->BindTexture(PBuffer::FrontLeft);
            f->glActiveTexture(GL_TEXTURE0);
            if (!bound) {
                if (map)
                    map->ClearLastError();
                return;
            }
        }
        DrawPartOf(index, [&] { DrawTexturedGrid(makeGrid(), texturingParams, mapCoords); });
    };
    const auto apply = [this](const auto& material, const Vec3& colour) {
        if (material)
            material->Apply(0);
        else
            ApplyFlatMaterial(colour);
    };
    WallSpan walls[4];
    GetWalls(m_box, walls);
    if (surfaces & WallSurfaces) {
        apply(m_wallMaterial, m_wallColor);
        for (int i = 0; i < 4; ++i)
            draw(WallSurface[i], [&] { return WallGrid(walls[i].from, walls[i].to, LitCells, LitCells); },
                m_wallTexturingParams);
    }
    if (surfaces & 1u) {
        apply(m_floorMaterial, m_floorColor);
        draw(0, [&] { return FloorGrid(LitCells, LitCells); }, m_floorTexturingParams);
    }
    if (surfaces & 2u) {
        apply(m_ceilingMaterial, m_ceilingColor);
        draw(1, [&] { return CeilingGrid(LitCells, LitCells); }, m_ceilingTexturingParams);
    }
    if (f) {
        f->glActiveTexture(GL_TEXTURE1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mapMode);
        glBindTexture(GL_TEXTURE_2D, GLuint(mapBinding));
        if (!mapEnabled)
            glDisable(GL_TEXTURE_2D);
        f->glActiveTexture(GLenum(active));
    }
}

void DefaultRoom::ApplyFlatMaterial(const Vec3& colour)
{
    const GLfloat black[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    const GLfloat surface[4] = { colour.x, colour.y, colour.z, 1.0f };
    glColor4fv(surface);
    glMaterialfv(GL_FRONT, GL_EMISSION, black);
    glMaterialfv(GL_FRONT, GL_AMBIENT, surface);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, surface);
    glMaterialfv(GL_FRONT, GL_SPECULAR, black);
    glMaterialf(GL_FRONT, GL_SHININESS, 10.0f);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_2D);
}

// One quad a surface, with the shadow textures' coordinates.
void DefaultRoom::DrawWallQuad(const Vec2& from, const Vec2& to)
{
    DrawQuadGrid(WallGrid(from, to, 1, 1), true);
}

void DefaultRoom::DrawFloorQuad()
{
    DrawQuadGrid(FloorGrid(1, 1), true);
}

void DefaultRoom::DrawCeilingQuad()
{
    DrawQuadGrid(CeilingGrid(1, 1), true);
}
