/*
 * Builds the demo's furniture as Shape objects made of axis-aligned boxes and square frustums,
 * each tagged with a group name, and the SlotPosition values that place doors, shelves, drawers
 * and lights in a carcass. Carcasses put a 0.004 back panel at y = 0 and their front at y = depth,
 * with z up. Most doors and fronts are built with their hinge edge at x = 0 and their inner face
 * at y = 0, and Span mirrors them for the other hinge side. Each layout's Carcass and slot methods
 * read the same fields and Board, so a carcass and its slots change together.
 */
#include "furniture_shapes.h"

#include "scalar_math.h"

#include <cmath>

namespace demo {

namespace {

// Group names the boxes are tagged with; shapes share them, for example Front on every door and
// drawer front.
const QString Body = QStringLiteral("Body");
const QString Front = QStringLiteral("Front");
const QString Handle = QStringLiteral("Handle");
const QString GlassGroup = QStringLiteral("Glass");
const QString Metal = QStringLiteral("Metal");
const QString BulbGroup = QStringLiteral("Bulb");
const QString ShadeGroup = QStringLiteral("Shade");
const QString Top = QStringLiteral("Top");
const QString Frame = QStringLiteral("Frame");
const QString Seat = QStringLiteral("Seat");
const QString Glaze = QStringLiteral("Glaze");

using tvp::Pi;

// x from a to b on a block hinged at x = 0: mirrored when the hinge is on the right.
struct Span
{
    // When set, Box negates and swaps the x range, so x from 0 to 0.5 becomes -0.5 to 0 and the
    // minimum stays below the maximum; the block then grows leftwards from its hinge.
    bool mirrored;
    void Box(Shape& shape, const QString& group, float x0, float y0, float z0, float x1, float y1, float z1) const
    {
        if (mirrored)
            shape.AddBox(group, Vec3(-x1, y0, z0), Vec3(-x0, y1, z1));
        else
            shape.AddBox(group, Vec3(x0, y0, z0), Vec3(x1, y1, z1));
    }
};

// A bar handle on two stand-offs, standing on the face y = face, running along z when vertical
// and along x otherwise, centred at (cx, cz).
void AddBarHandle(Shape& shape, const Span& span, float face, float cx, float cz, float length, bool vertical)
{
    // The bar stands 0.022 off the face and is 0.01 thick, so a handle sticks out 0.032; the 0.012
    // posts sit 0.01 in from the bar's ends. For a vertical length 0.3 at cz = 1.0 the bar spans z
    // 0.85 to 1.15 and the posts 0.86 to 0.872 and 1.128 to 1.14.
    const float standoff = 0.022f, bar = 0.012f, post = 0.012f;
    const float h = length * 0.5f;
    if (vertical) {
        span.Box(
            shape, Handle, cx - bar * 0.5f, face + standoff, cz - h, cx + bar * 0.5f, face + standoff + 0.01f, cz + h);
        span.Box(shape, Handle, cx - post * 0.5f, face, cz - h + 0.01f, cx + post * 0.5f, face + standoff,
            cz - h + 0.01f + post);
        span.Box(shape, Handle, cx - post * 0.5f, face, cz + h - 0.01f - post, cx + post * 0.5f, face + standoff,
            cz + h - 0.01f);
    } else {
        span.Box(
            shape, Handle, cx - h, face + standoff, cz - bar * 0.5f, cx + h, face + standoff + 0.01f, cz + bar * 0.5f);
        span.Box(shape, Handle, cx - h + 0.01f, face, cz - post * 0.5f, cx - h + 0.01f + post, face + standoff,
            cz + post * 0.5f);
        span.Box(shape, Handle, cx + h - 0.01f - post, face, cz - post * 0.5f, cx + h - 0.01f, face + standoff,
            cz + post * 0.5f);
    }
}

void AddCentredBox(Shape& shape, const QString& group, float halfX, float halfY, float z0, float z1)
{
    shape.AddBox(group, Vec3(-halfX, -halfY, z0), Vec3(halfX, halfY, z1));
}

// Square cross-section of half width half0 at z0 changing to half1 at z1 around centre.
void AddSquareFrustum(
    Shape& shape, const QString& group, const Vec2& centre, float half0, float z0, float half1, float z1)
{
    shape.AddFrustum(group, Vec2(centre.x - half0, centre.y - half0), Vec2(centre.x + half0, centre.y + half0), z0,
        Vec2(centre.x - half1, centre.y - half1), Vec2(centre.x + half1, centre.y + half1), z1);
}

} // namespace

SlotPosition At(const Vec3& translation)
{
    SlotPosition p;
    p.translation = translation;
    return p;
}

SlotPosition Turned(const Vec3& translation, const Vec3& axis, float degrees)
{
    // A quaternion takes half the angle, and degrees * Pi / 360 is that half in radians. For 180
    // about x the result is (1, 0, 0, 0) up to rounding; for 100 about z about (0, 0, 0.766,
    // 0.643). The axis must be of unit length for a unit quaternion.
    const float half = degrees * Pi / 360.0f;
    const float s = std::sin(half);
    SlotPosition p;
    p.translation = translation;
    p.rotation = Quat(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    return p;
}

// Wardrobe

Shape WardrobeLayout::Carcass() const
{
    Shape s;
    const float w = width, d = depth, h = height, t = Board;
    // Two full-height sides hold the bottom board at plinth height, the top, the back panel and
    // the divider between them.
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(t, d, h));
    s.AddBox(Body, Vec3(w - t, 0, 0), Vec3(w, d, h));
    s.AddBox(Body, Vec3(t, 0, plinth), Vec3(w - t, d, plinth + t));
    s.AddBox(Body, Vec3(t, 0, h - t), Vec3(w - t, d, h));
    s.AddBox(Body, Vec3(t, 0, plinth + t), Vec3(w - t, 0.004f, h - t));
    // The divider starts at y = 0.004, in front of the back panel, and reaches the front edge.
    s.AddBox(Body, Vec3(t, 0.004f, DividerZ()), Vec3(w - t, d, DividerZ() + t));
    return s;
}

SlotPosition WardrobeLayout::RightDoor(bool open) const
{
    // The hinge stands 0.002 inside the left side on the front face; 100 degrees about z swings a
    // door built towards +x out in front of the carcass, 0 keeps it closed.
    return Turned(Vec3(0.002f, depth, DoorBottom()), Vec3::UnitZ, open ? 100.0f : 0.0f);
}

SlotPosition WardrobeLayout::LeftDoor(bool open) const
{
    // At -100 degrees a door built with Span mirrored swings out to the front from the right side.
    return Turned(Vec3(width - 0.002f, depth, DoorBottom()), Vec3::UnitZ, open ? -100.0f : 0.0f);
}

SlotPosition WardrobeLayout::Shelf(float z) const
{
    return At(Vec3(Board + 0.001f, 0.03f, z));
}

SlotPosition WardrobeLayout::Drawer(bool open) const
{
    // Opening moves the drawer 0.40 towards the front, from y = 0.08 to 0.48, with 0.015 clearance
    // to the side and bottom boards.
    return At(Vec3(Board + 0.015f, open ? 0.48f : 0.08f, plinth + Board + 0.015f));
}

SlotPosition WardrobeLayout::DrawerFront() const
{
    // The front is given relative to the drawer: with the closed drawer's translation added back
    // it lands at y = depth, 0.002 above the plinth.
    const Vec3 drawer = Drawer(false).translation;
    return At(Vec3(0.002f, depth, plinth + 0.002f) - drawer);
}

SlotPosition WardrobeLayout::Spot() const
{
    // Turned over so that the spot shines down from under the top board.
    return Turned(Vec3(width * 0.5f, depth - 0.15f, height - Board), Vec3::UnitX, 180.0f);
}

SlotPosition WardrobeLayout::Plinth() const
{
    return At(Vec3(Board, 0.0f, 0.0f));
}

// Bookcase

Shape BookcaseLayout::Carcass() const
{
    Shape s;
    const float w = Width(), d = depth, h = height, t = Board;
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(t, d, h));
    s.AddBox(Body, Vec3(w - t, 0, 0), Vec3(w, d, h));
    // The bottom board rests 0.06 up, on a rail set 0.012 to 0.03 back from the front.
    s.AddBox(Body, Vec3(t, 0.004f, 0.06f), Vec3(w - t, d, 0.078f));
    s.AddBox(Body, Vec3(t, 0, h - t), Vec3(w - t, d, h));
    s.AddBox(Body, Vec3(t, 0, 0.06f), Vec3(w - t, 0.004f, h - t));
    s.AddBox(Body, Vec3(t, d - 0.03f, 0), Vec3(w - t, d - 0.012f, 0.06f));
    // In each of the three sections boards at doorZoneTop, 1.15 and 1.52 stop 0.02 short of the
    // front.
    for (int i = 0; i < 3; ++i) {
        for (float z : { doorZoneTop, 1.15f, 1.52f })
            s.AddBox(Body, Vec3(SectionX(i), 0.004f, z), Vec3(SectionX(i) + section, d - 0.02f, z + t));
    }
    return s;
}

SlotPosition BookcaseLayout::Splitter(int n) const
{
    return At(Vec3(SplitterX(n), 0.004f, 0.078f));
}

SlotPosition BookcaseLayout::Door(int first, bool open) const
{
    // The hinge stands half a board left of SectionX(first - 1), plus 0.0015, the same half gap
    // MakeDoubleDoor leaves between its leaves.
    return Turned(Vec3(SectionX(first - 1) - Board * 0.5f + 0.0015f, depth, 0.062f), Vec3::UnitZ, open ? 100.0f : 0.0f);
}

// Wall cabinet

Shape WallCabinetLayout::Carcass() const
{
    Shape s;
    const float w = width, d = depth, h = height, t = Board, z0 = legHeight, zb = BottomBoardZ();
    s.AddBox(Body, Vec3(0, 0, z0), Vec3(t, d, h));
    s.AddBox(Body, Vec3(w - t, 0, z0), Vec3(w, d, h));
    s.AddBox(Body, Vec3(t, 0.004f, zb), Vec3(w - t, d - 0.02f, zb + t));
    s.AddBox(Body, Vec3(t, 0, h - t), Vec3(w - t, d, h));
    s.AddBox(Body, Vec3(t, 0, zb + t), Vec3(w - t, 0.004f, h - t));
    // A fixed shelf at 0.46; the last box is a front rail closing the space between legHeight and
    // the bottom board.
    s.AddBox(Body, Vec3(t, 0.004f, 0.46f), Vec3(w - t, d - 0.02f, 0.46f + t));
    s.AddBox(Body, Vec3(t, d - 0.02f, z0), Vec3(w - t, d, zb));
    return s;
}

SlotPosition WallCabinetLayout::DoorRight(bool open) const
{
    // MakeFlatDoor is centred on y = 0, so adding half a board puts its back face on the front
    // edge at y = depth.
    return Turned(Vec3(0.002f, depth + Board * 0.5f, DoorBottom()), Vec3::UnitZ, open ? 100.0f : 0.0f);
}

// A 180 turn about z maps x to -x, so the flat door lies leftwards from its hinge; opening by 100
// from there leaves 80.
SlotPosition WallCabinetLayout::DoorLeft(bool open) const
{
    // The flat door turned half round hangs from the other edge.
    return Turned(Vec3(width - 0.002f, depth + Board * 0.5f, DoorBottom()), Vec3::UnitZ, open ? 80.0f : 180.0f);
}

SlotPosition WallCabinetLayout::Legs() const
{
    return At(Vec3(0.0f, 0.0f, 0.0f));
}

SlotPosition WallCabinetLayout::Light() const
{
    // A light built upwards from z = 0 is flipped to hang from the bottom board's underside at the
    // carcass's centre.
    return Turned(Vec3(width * 0.5f, depth * 0.5f, BottomBoardZ()), Vec3::UnitX, 180.0f);
}

// Open cabinet

Shape OpenCabinetLayout::Carcass() const
{
    Shape s;
    const float w = base.width, d = base.depth, h = base.height, t = Board, p = base.plinth;
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(t, d, h));
    s.AddBox(Body, Vec3(w - t, 0, 0), Vec3(w, d, h));
    s.AddBox(Body, Vec3(t, 0, p), Vec3(w - t, d, p + t));
    s.AddBox(Body, Vec3(t, 0, h - t), Vec3(w - t, d, h));
    s.AddBox(Body, Vec3(t, 0, p + t), Vec3(w - t, 0.004f, h - t));
    s.AddBox(Body, Vec3(t, d - 0.05f, 0), Vec3(w - t, d - 0.032f, p));
    return s;
}

SlotPosition OpenCabinetLayout::Shelf(int i) const
{
    // The space between bottom and top boards is split into shelves + 1 equal steps and shelf i
    // stands step i + 1 above the bottom board, so all gaps match. For height 2.0, plinth 0.1 and
    // a 0.02 board, inner is 1.86; with 3 shelves the step is 0.465 and shelf 0 sits at 0.585.
    const float inner = base.height - base.plinth - 2.0f * Board;
    const float step = inner / float(shelves + 1);
    return base.Shelf(base.plinth + Board + step * float(i + 1));
}

// Elements

Shape MakeDoor(float width, float height, bool mirrored)
{
    Shape s;
    const Span span { mirrored };
    span.Box(s, Front, 0, 0, 0, width, Board, height);
    // The handle stands on the outer face y = Board, 0.045 from the free edge, at half height.
    AddBarHandle(s, span, Board, width - 0.045f, height * 0.5f, 0.3f, true);
    return s;
}

Shape MakeGlassDoor(float width, float height, bool mirrored)
{
    Shape s;
    const Span span { mirrored };
    // Four 0.07 frame pieces around a pane set between y 0.006 and 0.012, inside the board's
    // thickness; the handle is 0.01 nearer the edge than on a solid door.
    const float f = 0.07f;
    span.Box(s, Front, 0, 0, 0, f, Board, height);
    span.Box(s, Front, width - f, 0, 0, width, Board, height);
    span.Box(s, Front, f, 0, 0, width - f, Board, f);
    span.Box(s, Front, f, 0, height - f, width - f, Board, height);
    span.Box(s, GlassGroup, f, 0.006f, f, width - f, 0.012f, height - f);
    AddBarHandle(s, span, Board, width - 0.035f, height * 0.5f, 0.3f, true);
    return s;
}

Shape MakeFlatDoor(float width, float height)
{
    Shape s;
    s.AddBox(Front, Vec3(0, -Board * 0.5f, 0), Vec3(width, Board * 0.5f, height));
    return s;
}

Shape MakeDoubleDoor(float width, float height)
{
    Shape s;
    const Span span { false };
    const float half = width * 0.5f;
    // Two leaves with a 0.003 gap at the middle, each with a short handle 0.04 from the gap at 0.7
    // of the height.
    span.Box(s, Front, 0, 0, 0, half - 0.0015f, Board, height);
    span.Box(s, Front, half + 0.0015f, 0, 0, width, Board, height);
    AddBarHandle(s, span, Board, half - 0.04f, height * 0.7f, 0.2f, true);
    AddBarHandle(s, span, Board, half + 0.04f, height * 0.7f, 0.2f, true);
    return s;
}

Shape MakeShelf(float width, float depth)
{
    Shape s;
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(width, depth, Board));
    return s;
}

Shape MakeShelfWithRail(float width, float depth)
{
    Shape s = MakeShelf(width, depth);
    // Two metal hangers 0.07 long under the shelf around mid-depth, and a rod between their bottom
    // ends, 0.006 thinner in y.
    const float y0 = depth * 0.5f - 0.01f, y1 = depth * 0.5f + 0.01f;
    s.AddBox(Metal, Vec3(0.02f, y0, -0.07f), Vec3(0.03f, y1, 0.0f));
    s.AddBox(Metal, Vec3(width - 0.03f, y0, -0.07f), Vec3(width - 0.02f, y1, 0.0f));
    s.AddBox(Metal, Vec3(0.005f, y0 + 0.003f, -0.07f), Vec3(width - 0.005f, y1 - 0.003f, -0.056f));
    return s;
}

Shape MakeDrawerBox(float width, float depth, float height)
{
    Shape s;
    const float t = 0.012f;
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(t, depth, height));
    s.AddBox(Body, Vec3(width - t, 0, 0), Vec3(width, depth, height));
    s.AddBox(Body, Vec3(t, 0, 0), Vec3(width - t, t, height));
    s.AddBox(Body, Vec3(t, depth - t, 0), Vec3(width - t, depth, height));
    s.AddBox(Body, Vec3(t, t, 0), Vec3(width - t, depth - t, 0.01f));
    return s;
}

Shape MakeDrawerFront(float width, float height)
{
    Shape s;
    const Span span { false };
    span.Box(s, Front, 0, 0, 0, width, Board, height);
    AddBarHandle(s, span, Board, width * 0.5f, height * 0.62f, 0.18f, false);
    return s;
}

Shape MakePlinth(float width, float depth, float height, float recess)
{
    Shape s;
    // The front board's front face stands at y = depth - recess; the side boards run from the back
    // to it.
    const float y = depth - recess;
    s.AddBox(Body, Vec3(0, y - Board, 0), Vec3(width, y, height));
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(Board, y - Board, height));
    s.AddBox(Body, Vec3(width - Board, 0, 0), Vec3(width, y - Board, height));
    return s;
}

Shape MakeLegs(float width, float depth, float height)
{
    Shape s;
    // b = a + 0.03, the leg's floor footprint plus the gap, so all four legs end 0.02 in from each
    // edge at the floor; each widens from 0.03 to 0.04 square at the top.
    const float a = 0.02f, b = 0.05f;
    for (const Vec2& c : { Vec2(a, a), Vec2(width - b, a), Vec2(a, depth - b), Vec2(width - b, depth - b) })
        s.AddFrustum(Metal, c, Vec2(c.x + 0.03f, c.y + 0.03f), 0.0f, Vec2(c.x - 0.005f, c.y - 0.005f),
            Vec2(c.x + 0.035f, c.y + 0.035f), height);
    return s;
}

Shape MakeDivider(float depth, float height)
{
    Shape s;
    // 0.004 shorter than depth, the thickness of the back panels the carcasses put at y = 0.
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(Board, depth - 0.004f, height));
    return s;
}

Shape MakePost(float depth, float height)
{
    Shape s;
    s.AddBox(Body, Vec3(0, depth - 0.044f, 0), Vec3(Board, depth - 0.004f, height));
    return s;
}

Shape MakeSpotLight()
{
    Shape s;
    AddCentredBox(s, Metal, 0.03f, 0.03f, 0.0f, 0.022f);
    AddCentredBox(s, BulbGroup, 0.022f, 0.022f, 0.022f, 0.026f);
    return s;
}

Shape MakeBulb()
{
    Shape s;
    AddCentredBox(s, Metal, 0.02f, 0.02f, -0.02f, 0.0f);
    // A bulb widening from 0.036 to 0.07 at z 0.06, then narrowing to 0.03 at 0.1, above a socket
    // below z = 0.
    AddSquareFrustum(s, BulbGroup, Vec2(0, 0), 0.018f, 0.0f, 0.035f, 0.06f);
    AddSquareFrustum(s, BulbGroup, Vec2(0, 0), 0.035f, 0.06f, 0.015f, 0.1f);
    return s;
}

// Free-standing pieces

Shape MakeDresser(float width, float depth, float height, int drawers)
{
    Shape s;
    const float w = width, d = depth, t = Board;
    const float top = height - 0.03f;
    s.AddBox(Body, Vec3(0, 0, 0), Vec3(t, d, top));
    s.AddBox(Body, Vec3(w - t, 0, 0), Vec3(w, d, top));
    s.AddBox(Body, Vec3(-0.01f, 0, top), Vec3(w + 0.01f, d + 0.025f, height));
    s.AddBox(Body, Vec3(t, 0, 0.06f), Vec3(w - t, d, 0.078f));
    s.AddBox(Body, Vec3(t, d - 0.03f, 0), Vec3(w - t, d - 0.012f, 0.06f));
    s.AddBox(Body, Vec3(t, 0, 0.078f), Vec3(w - t, 0.004f, top));
    const float z0 = 0.08f, gap = 0.003f;
    // Fronts fill z from 0.08 to 0.002 below the top with equal heights and 0.003 gaps; drawers
    // must be at least 1. For height 0.9 and 3 drawers: top 0.87, each front (0.87 - 0.002 - 0.08
    // - 0.006) / 3 ≈ 0.2607, starting at 0.08, 0.3437 and 0.6073, the last ending at 0.868.
    const float h = (top - 0.002f - z0 - gap * float(drawers - 1)) / float(drawers);
    const Span span { false };
    for (int i = 0; i < drawers; ++i) {
        const float z = z0 + float(i) * (h + gap);
        span.Box(s, Front, 0.002f, d, z, w - 0.002f, d + t, z + h);
        // Handle length is a quarter of the width, capped at 0.2.
        AddBarHandle(s, span, d + t, w * 0.5f, z + h * 0.6f, std::min(0.2f, w * 0.25f), false);
    }
    return s;
}

Shape MakeTable(float width, float depth, float height)
{
    Shape s;
    const float w = width, d = depth, h = height, top = 0.03f, leg = 0.06f, inset = 0.04f, apron = 0.1f;
    s.AddBox(Top, Vec3(0, 0, h - top), Vec3(w, d, h));
    for (const Vec2& c : { Vec2(inset, inset), Vec2(w - inset - leg, inset), Vec2(inset, d - inset - leg),
             Vec2(w - inset - leg, d - inset - leg) })
        s.AddBox(Frame, Vec3(c.x, c.y, 0), Vec3(c.x + leg, c.y + leg, h - top));
    // Aprons 0.1 high run under the top between the legs, set 0.01 in from their outer faces.
    const float a0 = inset + leg, z0 = h - top - apron, z1 = h - top;
    s.AddBox(Frame, Vec3(a0, inset + 0.01f, z0), Vec3(w - a0, inset + 0.03f, z1));
    s.AddBox(Frame, Vec3(a0, d - inset - 0.03f, z0), Vec3(w - a0, d - inset - 0.01f, z1));
    s.AddBox(Frame, Vec3(inset + 0.01f, a0, z0), Vec3(inset + 0.03f, d - a0, z1));
    s.AddBox(Frame, Vec3(w - inset - 0.03f, a0, z0), Vec3(w - inset - 0.01f, d - a0, z1));
    return s;
}

Shape MakeCoffeeTable(float width, float depth, float height)
{
    Shape s;
    const float w = width, d = depth, glass = 0.012f, leg = 0.05f, inset = 0.03f;
    const float z1 = height - glass, z0 = z1 - 0.05f;
    for (const Vec2& c : { Vec2(inset, inset), Vec2(w - inset - leg, inset), Vec2(inset, d - inset - leg),
             Vec2(w - inset - leg, d - inset - leg) })
        s.AddBox(Frame, Vec3(c.x, c.y, 0), Vec3(c.x + leg, c.y + leg, z1));
    const float a = inset + leg;
    s.AddBox(Frame, Vec3(a, inset, z0), Vec3(w - a, inset + 0.04f, z1));
    s.AddBox(Frame, Vec3(a, d - inset - 0.04f, z0), Vec3(w - a, d - inset, z1));
    s.AddBox(Frame, Vec3(inset, a, z0), Vec3(inset + 0.04f, d - a, z1));
    s.AddBox(Frame, Vec3(w - inset - 0.04f, a, z0), Vec3(w - inset, d - a, z1));
    s.AddBox(Frame, Vec3(a, a, 0.1f), Vec3(w - a, d - a, 0.1f + Board));
    s.AddBox(GlassGroup, Vec3(0, 0, z1), Vec3(w, d, height));
    return s;
}

Shape MakeOldTable(float size, float height)
{
    Shape s;
    const float top = 0.035f, z1 = height - top, inset = 0.05f;
    s.AddBox(Top, Vec3(0, 0, z1), Vec3(size, size, height));
    // Legs centred 0.085 from two edges widen from 0.04 to 0.07, so at the top their inner face
    // reaches a = inset + 0.07, where the aprons begin.
    for (const Vec2& c : { Vec2(inset + 0.035f, inset + 0.035f), Vec2(size - inset - 0.035f, inset + 0.035f),
             Vec2(inset + 0.035f, size - inset - 0.035f), Vec2(size - inset - 0.035f, size - inset - 0.035f) })
        AddSquareFrustum(s, Frame, c, 0.02f, 0.0f, 0.035f, z1);
    const float a = inset + 0.07f, z0 = z1 - 0.09f;
    s.AddBox(Frame, Vec3(a, inset + 0.01f, z0), Vec3(size - a, inset + 0.03f, z1));
    s.AddBox(Frame, Vec3(a, size - inset - 0.03f, z0), Vec3(size - a, size - inset - 0.01f, z1));
    s.AddBox(Frame, Vec3(inset + 0.01f, a, z0), Vec3(inset + 0.03f, size - a, z1));
    s.AddBox(Frame, Vec3(size - inset - 0.03f, a, z0), Vec3(size - inset - 0.01f, size - a, z1));
    return s;
}

Shape MakeChair(float width, float depth, float height)
{
    Shape s;
    // Seat and rail heights are fixed, so height must exceed 0.63 for the back panel between 0.58
    // and height - 0.05 to have any size.
    const float w = width, d = depth, leg = 0.04f, seat = 0.44f;
    // The back legs run up into the back posts.
    s.AddBox(Frame, Vec3(0.02f, 0.02f, 0), Vec3(0.02f + leg, 0.02f + leg, height - 0.04f));
    s.AddBox(Frame, Vec3(w - 0.02f - leg, 0.02f, 0), Vec3(w - 0.02f, 0.02f + leg, height - 0.04f));
    s.AddBox(Frame, Vec3(0.02f, d - 0.02f - leg, 0), Vec3(0.02f + leg, d - 0.02f, seat));
    s.AddBox(Frame, Vec3(w - 0.02f - leg, d - 0.02f - leg, 0), Vec3(w - 0.02f, d - 0.02f, seat));
    s.AddBox(Frame, Vec3(0.02f, 0.02f, seat - 0.05f), Vec3(w - 0.02f, d - 0.02f, seat));
    s.AddBox(Frame, Vec3(0.02f, 0.02f, height - 0.04f), Vec3(w - 0.02f, 0.02f + leg, height));
    s.AddBox(Frame, Vec3(0.02f + leg, 0.03f, 0.52f), Vec3(w - 0.02f - leg, 0.05f, 0.55f));
    s.AddBox(Seat, Vec3(0.025f, 0.03f, seat), Vec3(w - 0.025f, d - 0.015f, seat + 0.05f));
    s.AddBox(Seat, Vec3(0.02f + leg, 0.025f, 0.58f), Vec3(w - 0.02f - leg, 0.06f, height - 0.05f));
    return s;
}

Shape MakeVase()
{
    Shape s;
    // Centred at (0.1, 0.1), the vase fits a 0.2 square from the origin; neighbouring frustums
    // share their half widths at each joint.
    const Vec2 c(0.1f, 0.1f);
    AddSquareFrustum(s, Glaze, c, 0.05f, 0.0f, 0.055f, 0.015f);
    AddSquareFrustum(s, Glaze, c, 0.055f, 0.015f, 0.1f, 0.16f);
    AddSquareFrustum(s, Glaze, c, 0.1f, 0.16f, 0.045f, 0.26f);
    AddSquareFrustum(s, Glaze, c, 0.045f, 0.26f, 0.038f, 0.32f);
    AddSquareFrustum(s, Glaze, c, 0.038f, 0.32f, 0.05f, 0.345f);
    return s;
}

Shape MakeFloorLamp()
{
    Shape s;
    const Vec2 c(0.2f, 0.2f);
    AddSquareFrustum(s, Metal, c, 0.13f, 0.0f, 0.11f, 0.025f);
    s.AddBox(Metal, Vec3(0.19f, 0.19f, 0.025f), Vec3(0.21f, 0.21f, 1.3f));
    AddSquareFrustum(s, ShadeGroup, c, 0.2f, 1.2f, 0.12f, 1.5f);
    return s;
}

SlotPosition FloorLampBulb()
{
    return At(Vec3(0.2f, 0.2f, 1.3f));
}

Shape MakeChandelier()
{
    Shape s;
    // Built downwards from z = 0: canopy, rod to -0.5, and a shade from -0.72 to -0.48 around a
    // bulb box from -0.66 to -0.54.
    AddCentredBox(s, Metal, 0.07f, 0.07f, -0.03f, 0.0f);
    AddCentredBox(s, Metal, 0.008f, 0.008f, -0.5f, -0.03f);
    AddSquareFrustum(s, ShadeGroup, Vec2(0, 0), 0.25f, -0.72f, 0.1f, -0.48f);
    AddCentredBox(s, BulbGroup, 0.04f, 0.04f, -0.66f, -0.54f);
    return s;
}

} // namespace demo
