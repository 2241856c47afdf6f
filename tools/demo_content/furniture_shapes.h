#pragma once

#include "box_shape.h"
#include "slot_position.h"
#include "vec3.h"

// The meshes of the demo furniture, built from boxes, and where their elements sit. Metres, z up,
// the floor at z = 0, the front of a piece facing +y (the side the room's camera looks from).
// Seen from the front, +x runs to the left. Free-standing pieces have their origin at the back
// corner of their x = 0 side on the floor; elements at the point they hang from (a door at its
// hinge, a lamp at its ceiling mount).
//
// Material groups: Body (carcass boards), Front (doors and drawer fronts), Handle, Glass, Metal,
// Bulb (glowing), Shade, Top (table tops), Frame (table and chair frames), Seat, Glaze.
namespace demo {

constexpr float Board = 0.018f;

SlotPosition At(const Vec3& translation);
// Turned by +degrees about axis (right-handed), as the slot's quaternion stores it.
SlotPosition Turned(const Vec3& translation, const Vec3& axis, float degrees);

// A two-door wardrobe on a plinth, with a drawer below the doors. Its right door (as one faces
// it) hangs at x = 0.
struct WardrobeLayout
{
    float width = 0.8f;
    float depth = 0.6f;
    float height = 2.0f;
    float plinth = 0.08f;

    float DividerZ() const { return plinth + Board + 0.30f; }
    float DoorBottom() const { return DividerZ() + 0.002f; }
    float DoorHeight() const { return height - 0.002f - DoorBottom(); }
    float DoorWidth() const { return (width - 0.007f) * 0.5f; }
    float InnerWidth() const { return width - 2.0f * Board; }
    float ShelfWidth() const { return InnerWidth() - 0.002f; }
    float ShelfDepth() const { return 0.55f; }
    float DrawerWidth() const { return InnerWidth() - 0.03f; }
    float DrawerDepth() const { return 0.50f; }
    float DrawerHeight() const { return 0.22f; }
    float DrawerFrontWidth() const { return width - 0.004f; }
    float DrawerFrontHeight() const { return DividerZ() - 0.001f - (plinth + 0.002f); }

    Shape Carcass() const;
    SlotPosition LeftDoor(bool open) const;
    SlotPosition RightDoor(bool open) const;
    SlotPosition Shelf(float z) const;
    SlotPosition Drawer(bool open) const;
    // The front on the drawer, in the drawer's own frame.
    SlotPosition DrawerFront() const;
    SlotPosition Spot() const;
    SlotPosition Plinth() const;
};

// A low bookcase-cabinet of three sections: open shelves above, room for doors below. Between
// the sections stand either full dividers or light posts.
struct BookcaseLayout
{
    float section = 0.6f;
    float depth = 0.35f;
    float height = 1.9f;
    float doorZoneTop = 0.78f;

    float Width() const { return 3.0f * section + 4.0f * Board; }
    float SectionX(int i) const { return Board + float(i) * (section + Board); }
    // The splitter after section n (1 or 2).
    float SplitterX(int n) const { return Board + float(n) * section + float(n - 1) * Board; }
    float SplitterHeight() const { return height - Board - 0.078f; }
    float DoorHeight() const { return doorZoneTop - 0.064f; }
    float SingleDoorWidth() const { return section + Board - 0.003f; }
    float DoubleDoorWidth() const { return 2.0f * section + 2.0f * Board - 0.003f; }

    Shape Carcass() const;
    SlotPosition Splitter(int n) const;
    // The door over sections first.. (1-based), hinged at its left edge.
    SlotPosition Door(int first, bool open) const;
};

// A cabinet that stands on legs or hangs on the wall, with a single door hinged on either side.
struct WallCabinetLayout
{
    float width = 0.6f;
    float depth = 0.32f;
    float height = 0.8f;
    float legHeight = 0.10f;

    // The bottom board sits above a valance that hides a light under it.
    float BottomBoardZ() const { return legHeight + 0.04f; }
    float DoorBottom() const { return BottomBoardZ() + 0.002f; }
    float DoorWidth() const { return width - 0.004f; }
    float DoorHeight() const { return height - 0.002f - DoorBottom(); }

    Shape Carcass() const;
    SlotPosition DoorLeft(bool open) const;
    SlotPosition DoorRight(bool open) const;
    SlotPosition Legs() const;
    SlotPosition Light() const;
};

// An open carcass with shelves in slots, for the scaled catalogue.
struct OpenCabinetLayout
{
    WardrobeLayout base;
    int shelves = 3;

    Shape Carcass() const;
    SlotPosition Shelf(int i) const;
};

// Elements. Doors are hinged at x = 0 and grow towards +x (a door hinged on the right as one
// faces it), or towards -x when mirrored (hinged on the left); their back face is y = 0.
Shape MakeDoor(float width, float height, bool mirrored);
Shape MakeGlassDoor(float width, float height, bool mirrored);
// A handle-less door centred on y = 0, so that it can be turned to hang on either side.
Shape MakeFlatDoor(float width, float height);
// Two leaves side by side, in one piece.
Shape MakeDoubleDoor(float width, float height);
Shape MakeShelf(float width, float depth);
Shape MakeShelfWithRail(float width, float depth);
Shape MakeDrawerBox(float width, float depth, float height);
Shape MakeDrawerFront(float width, float height);
Shape MakePlinth(float width, float depth, float height, float recess);
Shape MakeLegs(float width, float depth, float height);
Shape MakeDivider(float depth, float height);
Shape MakePost(float depth, float height);
// Shines along +z.
Shape MakeSpotLight();
Shape MakeBulb();

// Free-standing pieces.
Shape MakeDresser(float width, float depth, float height, int drawers);
Shape MakeTable(float width, float depth, float height);
Shape MakeCoffeeTable(float width, float depth, float height);
Shape MakeOldTable(float size, float height);
Shape MakeChair(float width, float depth, float height);
Shape MakeVase();
Shape MakeFloorLamp();
// Where the floor lamp's bulb sits.
SlotPosition FloorLampBulb();
// Hangs from its origin down to z = -0.72.
Shape MakeChandelier();

} // namespace demo
