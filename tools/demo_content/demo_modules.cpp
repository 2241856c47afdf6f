/*
 * Builds a demo furniture catalogue in memory. The catalogue holds folders, modules with shapes,
 * slots, configurations and cost rows. NewModule derives a module's material groups from its
 * shape's group names through AvailableMaterials, and NewConfig and SetColourConfigs give each
 * group one material chosen by colour code through MaterialFor. A piece of furniture with a
 * carcass hands its shape to a separate body module through MoveCarcassToSlot, keeping only its
 * bounds and a locked "body" slot. Each of its configurations then mounts that body with
 * MountCarcass, after the other elements have been mounted by entry and configuration name.
 */
#include "demo_modules.h"

#include "furniture_shapes.h"

#include <cmath>

namespace demo {

namespace {

// Line names stored in each module's line field; Entourage is also what DemoEntourageLine returns.
const QString LivingRoom = QStringLiteral("Гостиная");
const QString Dining = QStringLiteral("Столовая");
const QString Entourage = QStringLiteral("Аксессуары");
const QString Lights = QStringLiteral("Свет");

// Copies the fields and derives matGroups from the shape at once, so configurations and costs
// start empty; a module whose shape is replaced later must call SetMatGroups again, as
// MoveCarcassToSlot does.
ModuleDef NewModule(const QString& folder, const QString& entry, const QString& code, const QString& name,
    const QString& descr, const QString& line, const Shape& shape)
{
    ModuleDef m;
    m.folder = folder;
    m.entry = entry;
    m.code = code;
    m.name = name;
    m.descr = descr;
    m.line = line;
    m.shape = shape;
    SetMatGroups(m);
    return m;
}

// Both positions get the closed placement, so a slot without animation has identical entries at
// index 0 and 1.
SlotDef NewSlot(const QString& name, const QString& group, const SlotPosition& closed)
{
    SlotDef s;
    s.name = name;
    s.group = group;
    s.positions[0] = closed;
    s.positions[1] = closed;
    return s;
}

// Index 0 keeps the closed placement from NewSlot and index 1 becomes the open one.
SlotDef NewAnimatedSlot(const QString& name, const QString& group, const SlotPosition& closed, const SlotPosition& open)
{
    SlotDef s = NewSlot(name, group, closed);
    s.animEnabled = true;
    s.positions[1] = open;
    return s;
}

// A mounting place for a light or bulb: it keeps its own materials, is not picked apart from
// its furniture and takes no part in the collision tests.
SlotDef NewLightSlot(const QString& name, const QString& group, const SlotPosition& at)
{
    SlotDef s = NewSlot(name, group, at);
    s.notChangeParentMaterial = true;
    s.moduleLocked = true;
    s.disableCollisions = true;
    return s;
}

// Sets one material per group listed in m.matGroups, so a module whose shape was moved out by
// MoveCarcassToSlot gets a configuration with no materials of its own; mounts are added later
// through cat.Mount.
ConfigDef NewConfig(const QString& name, const ModuleDef& m, const QString& colour, const QString& userName = QString())
{
    ConfigDef c;
    c.name = name;
    c.userName = userName;
    for (const MatGroupDef& g : m.matGroups)
        c.materials[g.group] = MaterialFor(g.group, colour);
    return c;
}

// A carcass of chipboard named as the cabinet makers name its parts: board faces ("пласть"),
// edge bands ("кромка") and the front overlay ("накладка"), which follow each other's colours.
Shape MakeBoardCabinet(float w, float d, float h)
{
    // t is the board thickness and e the edge-band depth, in the same units as w, d and h. For the
    // 0.45 wide nightstand the sides run from 0 to 0.018 and from 0.432 to 0.45, and top and
    // bottom fit between them.
    const float t = 0.018f, e = 0.002f;
    const QString face = QStringLiteral("пласть");
    const QString edge = QStringLiteral("кромка");
    Shape s;
    s.AddBox(face, Vec3(0, 0, 0), Vec3(t, d, h));
    s.AddBox(face, Vec3(w - t, 0, 0), Vec3(w, d, h));
    s.AddBox(face, Vec3(t, 0, h - t), Vec3(w - t, d, h));
    s.AddBox(face, Vec3(t, 0, 0), Vec3(w - t, d, t));
    // Edge bands sit on the front face at y = d and stand out by e, on both sides and on the top
    // board.
    s.AddBox(edge, Vec3(0, d, 0), Vec3(t, d + e, h));
    s.AddBox(edge, Vec3(w - t, d, 0), Vec3(w, d + e, h));
    s.AddBox(edge, Vec3(t, d, h - t), Vec3(w - t, d + e, h));
    // The overlay fills the opening between the sides and between top and bottom, standing t proud
    // of the front face.
    s.AddBox(QStringLiteral("накладка"), Vec3(t, d, t), Vec3(w - t, d + t, h - t));
    return s;
}

// Rounds to the nearest ten with std::round, halves away from zero: 4200 × 1.15 gives 4830, and
// 350 × 0.95 = 332.5 gives 33.25, then 33, then 330.
float Rounded(float cost)
{
    return std::round(cost / 10.0f) * 10.0f;
}

// Elements, hidden from the browser and mounted in the slots of the furniture.
void AddElements(CatalogueDef& cat)
{
    // The same layout types supply the slot placements of the furniture, so each element's size
    // agrees with the slot it is mounted in.
    const WardrobeLayout wl;
    const BookcaseLayout bl;
    const WallCabinetLayout cl;
    // Colour codes passed to MaterialFor: "14" yields Walnut and "W" White for wood groups, any
    // other code Oak.
    const QStringList woods = { QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("W") };
    // MaterialFor ignores the colour for groups with fewer than three materials, and
    // SetColourConfigs gives this code a zero cost row, so such modules get the single
    // configuration code + "@Null", e.g. "L-01@Null".
    const QString noColour = QStringLiteral("Null");
    // Quoted part names with counts, stored as the places of the module's base cost row.
    const QString door = QStringLiteral("\"Дверь\"*1");

    // Furniture mounts these elements by entry and configuration name code@colour, e.g. "Door"
    // with "D-01~L@12" in the wardrobe's door_left slot.
    ModuleDef m = NewModule(QStringLiteral("Elements/Doors"), QStringLiteral("Door"), QStringLiteral("D-01~L"),
        QStringLiteral("Дверь левая"), QStringLiteral("Дверь шкафа с петлями слева"), LivingRoom,
        MakeDoor(wl.DoorWidth(), wl.DoorHeight(), true));
    // Produces configurations D-01~L@12, D-01~L@14 and D-01~L@W, with a base cost of 4200 and
    // derived rows for 14 and W.
    SetColourConfigs(m, woods, 4200.0f, door);
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Doors"), QStringLiteral("DoorR"), QStringLiteral("D-01~R"),
        QStringLiteral("Дверь правая"), QStringLiteral("Дверь шкафа с петлями справа"), LivingRoom,
        MakeDoor(wl.DoorWidth(), wl.DoorHeight(), false));
    SetColourConfigs(m, woods, 4200.0f, door);
    cat.modules.push_back(m);

    const QString glassDoor = QStringLiteral("\"Дверь\"*1,\"Стекло\"*1");
    m = NewModule(QStringLiteral("Elements/Doors/Glass"), QStringLiteral("GlassDoor"), QStringLiteral("D-02~L"),
        QStringLiteral("Дверь со стеклом левая"), QStringLiteral("Рамочная дверь с прозрачным стеклом"), LivingRoom,
        MakeGlassDoor(wl.DoorWidth(), wl.DoorHeight(), true));
    SetColourConfigs(m, woods, 6800.0f, glassDoor);
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Doors/Glass"), QStringLiteral("GlassDoorR"), QStringLiteral("D-02~R"),
        QStringLiteral("Дверь со стеклом правая"), QStringLiteral("Рамочная дверь с прозрачным стеклом"), LivingRoom,
        MakeGlassDoor(wl.DoorWidth(), wl.DoorHeight(), false));
    SetColourConfigs(m, woods, 6800.0f, glassDoor);
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/SmallDoors"), QStringLiteral("SmallDoor"), QStringLiteral("D-03"),
        QStringLiteral("Дверь навесного шкафа"), QStringLiteral("Дверь без ручки, открывается нажатием"), LivingRoom,
        MakeFlatDoor(cl.DoorWidth(), cl.DoorHeight()));
    // 2600 with the wall cabinet's carcass (600).
    SetColourConfigs(m, woods, 2000.0f, door);
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/SectionFronts/Single"), QStringLiteral("SectionDoor"),
        QStringLiteral("D-04"), QStringLiteral("Дверь секции"), QStringLiteral("Дверь на одну секцию стеллажа"),
        LivingRoom, MakeDoor(bl.SingleDoorWidth(), bl.DoorHeight(), false));
    SetColourConfigs(m, woods, 3100.0f, door);
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/SectionFronts/Double"), QStringLiteral("SectionDoorWide"),
        QStringLiteral("D-05"), QStringLiteral("Фасад двойной"), QStringLiteral("Фасад на две секции стеллажа"),
        LivingRoom, MakeDoubleDoor(bl.DoubleDoorWidth(), bl.DoorHeight()));
    SetColourConfigs(m, woods, 5900.0f, QStringLiteral("\"Фасад двойной\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Shelves"), QStringLiteral("Shelf"), QStringLiteral("S-01"),
        QStringLiteral("Полка"), QStringLiteral("Полка шкафа"), LivingRoom,
        MakeShelf(wl.ShelfWidth(), wl.ShelfDepth()));
    SetColourConfigs(m, woods, 900.0f, QStringLiteral("\"Полка\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Shelves/More"), QStringLiteral("Shelf2"), QStringLiteral("S-02"),
        QStringLiteral("Полка со штангой"), QStringLiteral("Полка с хромированной штангой для плечиков"), LivingRoom,
        MakeShelfWithRail(wl.ShelfWidth(), wl.ShelfDepth()));
    SetColourConfigs(m, woods, 1600.0f, QStringLiteral("\"Полка\"*1,\"Штанга\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Fronts"), QStringLiteral("Front"), QStringLiteral("F-01"),
        QStringLiteral("Фасад ящика"), QStringLiteral("Фасад выдвижного ящика с ручкой"), LivingRoom,
        MakeDrawerFront(wl.DrawerFrontWidth(), wl.DrawerFrontHeight()));
    // 1500 with the drawer's box (700).
    SetColourConfigs(m, woods, 800.0f, QStringLiteral("\"Фасад ящика\"*1"));
    cat.modules.push_back(m);

    // The drawer is an assembly: its box and, in a slot, a front that is priced on its own.
    m = NewModule(QStringLiteral("Elements/Drawers"), QStringLiteral("Drawer"), QString(),
        QStringLiteral("Ящик выдвижной"), QStringLiteral("Ящик на роликовых направляющих"), LivingRoom,
        MakeDrawerBox(wl.DrawerWidth(), wl.DrawerDepth(), wl.DrawerHeight()));
    {
        // Moves the box shape into a body module under CarcassFolder and appends the locked body
        // slot, which must happen before the configurations below are built.
        MoveCarcassToSlot(cat, m, QStringLiteral("B-04"), QStringLiteral("Короб ящика"), 700.0f);
        // Clicking the box opens the drawer, as clicking the front does.
        m.slotDefs.back().animWithParent = true;
        // Uses the same group as the F-01 front module, whose configurations are mounted here
        // below.
        SlotDef front = NewSlot(QStringLiteral("front"), QStringLiteral("Elements/Fronts"), wl.DrawerFront());
        // Clicking the front opens the drawer.
        front.animWithParent = true;
        m.slotDefs.push_back(front);
        const QStringList names = { QStringLiteral("Oak"), QStringLiteral("Walnut"), QStringLiteral("White") };
        const QStringList userNames = { QStringLiteral("Дуб"), QStringLiteral("Орех"), QStringLiteral("Белый") };
        // i indexes names, userNames and woods in step, so all three lists must keep three
        // entries; config "Oak" mounts F-01@12 and the body at colour 12. The wardrobe mounts this
        // module by the names "Oak" and "Walnut".
        for (int i = 0; i < 3; ++i) {
            ConfigDef c = NewConfig(names[i], m, woods[i], userNames[i]);
            cat.Mount(c, m, QStringLiteral("front"), QStringLiteral("Front"), QStringLiteral("F-01@") + woods[i]);
            MountCarcass(cat, c, m, woods[i]);
            m.configs.push_back(c);
        }
        // Set by hand because SetColourConfigs, which would pick the first configuration, is not
        // used for this module.
        m.basic = names[0];
    }
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Lights"), QStringLiteral("SpotLight"), QStringLiteral("L-01"),
        QStringLiteral("Светильник точечный"), QStringLiteral("Встраиваемый светильник"), Lights, MakeSpotLight());
    m.hasLight = true;
    m.light.color = Vec3(1.0f, 0.97f, 0.9f);
    m.light.spotCutOff = 45.0f;
    m.light.spotExponent = 10.0f;
    m.light.attenuationLinear = 0.1f;
    // One configuration "L-01@Null" at 1900; the wardrobe and wall cabinet mount it by that name.
    SetColourConfigs(m, { noColour }, 1900.0f, QStringLiteral("\"Светильник\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Bulbs"), QStringLiteral("Bulb"), QStringLiteral("L-02"),
        QStringLiteral("Лампа"), QStringLiteral("Лампа тёплого света"), Lights, MakeBulb());
    m.hasLight = true;
    m.light.color = Vec3(1.0f, 0.88f, 0.7f);
    m.light.attenuationLinear = 0.2f;
    SetColourConfigs(m, { noColour }, 350.0f, QStringLiteral("\"Лампа\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Plinths"), QStringLiteral("Plinth"), QStringLiteral("P-01"),
        QStringLiteral("Цоколь"), QStringLiteral("Цоколь шкафа"), LivingRoom,
        MakePlinth(wl.InnerWidth(), wl.depth, wl.plinth, 0.06f));
    // 700 with the wardrobe's carcass (400).
    SetColourConfigs(m, woods, 300.0f, QStringLiteral("\"Цоколь\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Legs"), QStringLiteral("Legs"), QStringLiteral("LG-01"),
        QStringLiteral("Опоры"), QStringLiteral("Четыре хромированные опоры"), LivingRoom,
        MakeLegs(cl.width, cl.depth, cl.legHeight));
    SetColourConfigs(m, { noColour }, 1200.0f, QStringLiteral("\"Опоры\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Dividers"), QStringLiteral("Divider"), QStringLiteral("DV-01"),
        QStringLiteral("Перегородка"), QStringLiteral("Перегородка между секциями"), LivingRoom,
        MakeDivider(bl.depth, bl.SplitterHeight()));
    // The bookcase always holds two splitters: each gives 200 to its carcass (400).
    SetColourConfigs(m, woods, 900.0f, QStringLiteral("\"Перегородка\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Elements/Dividers"), QStringLiteral("Post"), QStringLiteral("PS-01"),
        QStringLiteral("Стойка"), QStringLiteral("Стойка между открытыми секциями"), LivingRoom,
        MakePost(bl.depth, bl.SplitterHeight()));
    SetColourConfigs(m, woods, 250.0f, QStringLiteral("\"Стойка\"*1"));
    cat.modules.push_back(m);
}

void AddWardrobe(CatalogueDef& cat)
{
    // Builds the two-door wardrobe from the elements above, then a dresser and a nightstand priced
    // as single pieces.
    const WardrobeLayout wl;
    ModuleDef m = NewModule(QStringLiteral("Cabinets"), QStringLiteral("Wardrobe"), QString(),
        QStringLiteral("Шкаф двухдверный"), QStringLiteral("Шкаф для одежды: две двери, полки, штанга и ящик"),
        LivingRoom, wl.Carcass());
    // Must come before the slot inserts and NewConfig: it appends the body slot, and it empties
    // the shape so the configurations carry no materials of their own.
    MoveCarcassToSlot(cat, m, QStringLiteral("B-01"), QStringLiteral("Корпус шкафа"), 400.0f);
    SlotDef right = NewAnimatedSlot(
        QStringLiteral("door_right"), QStringLiteral("Elements/Doors"), wl.RightDoor(false), wl.RightDoor(true));
    right.recursiveGroup = true;
    right.script = QStringLiteral("MESSAGE OnMount \"Петли входят в комплект двери\"");
    SlotDef left = NewAnimatedSlot(
        QStringLiteral("door_left"), QStringLiteral("Elements/Doors"), wl.LeftDoor(false), wl.LeftDoor(true));
    left.recursiveGroup = true;
    // Both doors show the same mount message.
    left.script = right.script;
    SlotDef shelf1 = NewSlot(QStringLiteral("shelf_1"), QStringLiteral("Elements/Shelves"), wl.Shelf(0.86f));
    shelf1.recursiveGroup = true;
    SlotDef shelf2 = NewSlot(QStringLiteral("shelf_2"), QStringLiteral("Elements/Shelves"), wl.Shelf(1.6f));
    shelf2.recursiveGroup = true;
    // Room for one more shelf that no configuration fills: a placed wardrobe offers shelves to add.
    SlotDef shelf3 = NewSlot(QStringLiteral("shelf_3"), QStringLiteral("Elements/Shelves"), wl.Shelf(0.64f));
    shelf3.recursiveGroup = true;
    const SlotDef drawer = NewAnimatedSlot(
        QStringLiteral("drawer"), QStringLiteral("Elements/Drawers"), wl.Drawer(false), wl.Drawer(true));
    // A light inside the wardrobe: it lights the shelves but is not drawn itself.
    SlotDef spot = NewLightSlot(QStringLiteral("spot"), QStringLiteral("Elements/Lights"), wl.Spot());
    spot.invisible = true;
    spot.script = QStringLiteral("MESSAGE OnMount \"Блок питания для светильника заказывается отдельно\"; "
                                 "MESSAGE OnUnmount \"Уберите блок питания из заказа\"");
    SlotDef base = NewSlot(QStringLiteral("base"), QStringLiteral("Elements/Plinths"), wl.Plinth());
    // Every variant below mounts P-01 here, matching the rule that this slot is never left empty.
    base.notEmpty = true;
    // Inserted at the front, so the slots keep this order and the body slot stays last.
    m.slotDefs.insert(m.slotDefs.begin(), { right, left, shelf1, shelf2, shelf3, drawer, spot, base });

    struct Variant
    {
        QString name;
        QString userName;
        QString colour;
        QString drawer;
        bool glass;
    };
    // Each colour feeds both the configuration's materials and the suffix of each mounted
    // element's configuration name; the drawer field names a configuration of the Drawer module
    // made in AddElements.
    const Variant variants[] = {
        { QStringLiteral("Standard"), QStringLiteral("Стандартный"), QStringLiteral("12"), QStringLiteral("Oak"), false },
        { QStringLiteral("Glass"), QStringLiteral("Со стеклом"), QStringLiteral("12"), QStringLiteral("Oak"), true },
        { QStringLiteral("Walnut"), QStringLiteral("Орех"), QStringLiteral("14"), QStringLiteral("Walnut"), false },
    };
    for (const Variant& v : variants) {
        ConfigDef c = NewConfig(v.name, m, v.colour, v.userName);
        // For colour "12" this is "@12", so "D-01~R" + at names the configuration "D-01~R@12" that
        // SetColourConfigs built.
        const QString at = QLatin1Char('@') + v.colour;
        if (v.glass) {
            cat.Mount(c, m, QStringLiteral("door_right"), QStringLiteral("GlassDoorR"), QStringLiteral("D-02~R") + at);
            cat.Mount(c, m, QStringLiteral("door_left"), QStringLiteral("GlassDoor"), QStringLiteral("D-02~L") + at);
            cat.Mount(c, m, QStringLiteral("shelf_1"), QStringLiteral("Shelf"), QStringLiteral("S-01") + at);
            cat.Mount(c, m, QStringLiteral("shelf_2"), QStringLiteral("Shelf"), QStringLiteral("S-01") + at);
        } else {
            cat.Mount(c, m, QStringLiteral("door_right"), QStringLiteral("DoorR"), QStringLiteral("D-01~R") + at);
            cat.Mount(c, m, QStringLiteral("door_left"), QStringLiteral("Door"), QStringLiteral("D-01~L") + at);
            cat.Mount(c, m, QStringLiteral("shelf_1"), QStringLiteral("Shelf"), QStringLiteral("S-01") + at);
            cat.Mount(c, m, QStringLiteral("shelf_2"), QStringLiteral("Shelf2"), QStringLiteral("S-02") + at);
        }
        // Mounted by configuration name alone, since the Drawer module names its configurations
        // Oak, Walnut and White rather than code@colour.
        cat.Mount(c, m, QStringLiteral("drawer"), QStringLiteral("Drawer"), v.drawer);
        // Only the glass variant fills the hidden spot slot; L-01 has just its Null configuration.
        if (v.glass)
            cat.Mount(c, m, QStringLiteral("spot"), QStringLiteral("SpotLight"), QStringLiteral("L-01@Null"));
        cat.Mount(c, m, QStringLiteral("base"), QStringLiteral("Plinth"), QStringLiteral("P-01") + at);
        // The body goes in last, in the same colour as the variant.
        MountCarcass(cat, c, m, v.colour);
        m.configs.push_back(c);
    }
    m.basic = QStringLiteral("Standard");
    // Let the reader find out the format of these photos.
    m.imageFormat = QString();
    cat.modules.push_back(m);

    // The colour list includes "12a", whose cost row is 1.05 times the base with its own places;
    // MaterialFor turns only Front and накладка groups white for it.
    ModuleDef dresser = NewModule(QStringLiteral("Cabinets/Chests"), QStringLiteral("Dresser"), QStringLiteral("DR-1"),
        QStringLiteral("Комод"), QStringLiteral("Комод с четырьмя ящиками"), LivingRoom,
        MakeDresser(0.9f, 0.45f, 0.85f, 4));
    SetColourConfigs(dresser,
        { QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("W"), QStringLiteral("12a") }, 18900.0f,
        QStringLiteral("\"Корпус комода\"*1,\"Ящики\"*4"));
    cat.modules.push_back(dresser);

    // MakeBoardCabinet gives the groups пласть, кромка and накладка, so for "12a" the overlay
    // turns White while faces and edges stay Oak.
    ModuleDef nightstand
        = NewModule(QStringLiteral("Cabinets/Chests"), QStringLiteral("Nightstand"), QStringLiteral("NS-1"),
            QStringLiteral("Тумба прикроватная"), QStringLiteral("Тумба из плиты с кромкой и накладкой на фасаде"),
            LivingRoom, MakeBoardCabinet(0.45f, 0.4f, 0.5f));
    SetColourConfigs(nightstand,
        { QStringLiteral("12"), QStringLiteral("12a"), QStringLiteral("14"), QStringLiteral("W") }, 7400.0f,
        QStringLiteral("\"Тумба\"*1"));
    cat.modules.push_back(nightstand);
}

void AddShelving(CatalogueDef& cat)
{
    // Builds the sectional bookcase, with splitter and front slots driven by scripts, and the wall
    // cabinet whose door slots mirror each other.
    const BookcaseLayout bl;
    ModuleDef m = NewModule(QStringLiteral("Shelving"), QStringLiteral("Bookcase"), QString(),
        QStringLiteral("Стеллаж секционный"), QStringLiteral("Три секции: открытые полки сверху, двери снизу"),
        LivingRoom, bl.Carcass());
    MoveCarcassToSlot(cat, m, QStringLiteral("B-02"), QStringLiteral("Корпус стеллажа"), 400.0f);
    const QString dividers = QStringLiteral("Elements/Dividers");
    // Two splitter slots, numbered 1 and 2; each script carries its slot number and the entries
    // Divider and Post, and every configuration below fills both slots.
    for (int n = 1; n <= 2; ++n) {
        SlotDef s = NewSlot(QStringLiteral("split_%1").arg(n), dividers, bl.Splitter(n));
        s.script = QStringLiteral("OLMA_SectionSplitter %1 \"Divider\" \"Post\"").arg(n);
        s.notEmpty = true;
        m.slotDefs.push_back(s);
    }
    // One animated door slot per section, each script carrying its section number.
    for (int n = 1; n <= 3; ++n) {
        SlotDef s = NewAnimatedSlot(QStringLiteral("front_%1").arg(n), QStringLiteral("Elements/SectionFronts/Single"),
            bl.Door(n, false), bl.Door(n, true));
        s.script = QStringLiteral("OLMA_SectionFiler %1").arg(n);
        m.slotDefs.push_back(s);
    }
    // The double front has no open placement and sits at door 2's closed place; its script names
    // sections 2 and 3.
    SlotDef wide
        = NewSlot(QStringLiteral("front_23"), QStringLiteral("Elements/SectionFronts/Double"), bl.Door(2, false));
    wide.script = QStringLiteral("OLMA_SectionFiler 2 3");
    m.slotDefs.push_back(wide);

    // The splitters follow the section rule: a divider where a filled range begins or ends, a
    // post elsewhere, so that the room finds nothing to change in these configurations.
    ConfigDef open = NewConfig(QStringLiteral("Open"), m, QStringLiteral("12"), QStringLiteral("Открытый"));
    cat.Mount(open, m, QStringLiteral("split_1"), QStringLiteral("Post"), QStringLiteral("PS-01@12"));
    cat.Mount(open, m, QStringLiteral("split_2"), QStringLiteral("Post"), QStringLiteral("PS-01@12"));
    // front_1 and front_23 are filled, so split_1 at the boundary between them gets a divider, and
    // split_2 inside the range of front_23 gets a post.
    ConfigDef doors = NewConfig(QStringLiteral("Doors"), m, QStringLiteral("12"), QStringLiteral("С дверями"));
    cat.Mount(doors, m, QStringLiteral("split_1"), QStringLiteral("Divider"), QStringLiteral("DV-01@12"));
    cat.Mount(doors, m, QStringLiteral("split_2"), QStringLiteral("Post"), QStringLiteral("PS-01@12"));
    cat.Mount(doors, m, QStringLiteral("front_1"), QStringLiteral("SectionDoor"), QStringLiteral("D-04@12"));
    cat.Mount(doors, m, QStringLiteral("front_23"), QStringLiteral("SectionDoorWide"), QStringLiteral("D-05@12"));
    // All three sections have their own door, so both splitters bound a filled range and each gets
    // a divider.
    ConfigDef doors3 = NewConfig(QStringLiteral("Doors3"), m, QStringLiteral("14"), QStringLiteral("Три двери, орех"));
    cat.Mount(doors3, m, QStringLiteral("split_1"), QStringLiteral("Divider"), QStringLiteral("DV-01@14"));
    cat.Mount(doors3, m, QStringLiteral("split_2"), QStringLiteral("Divider"), QStringLiteral("DV-01@14"));
    for (int n = 1; n <= 3; ++n)
        cat.Mount(
            doors3, m, QStringLiteral("front_%1").arg(n), QStringLiteral("SectionDoor"), QStringLiteral("D-04@14"));
    // Each body colour matches the configuration's own colour, and the body module exists only in
    // 12, 14 and W.
    MountCarcass(cat, open, m, QStringLiteral("12"));
    MountCarcass(cat, doors, m, QStringLiteral("12"));
    MountCarcass(cat, doors3, m, QStringLiteral("14"));
    // Assigned directly, so the configuration order and the basic choice are set here rather than
    // by SetColourConfigs.
    m.configs = { open, doors, doors3 };
    m.basic = open.name;
    cat.modules.push_back(m);

    const WallCabinetLayout cl;
    // Reuses m for a fresh module; the bookcase has already been copied into the catalogue.
    m = NewModule(QStringLiteral("Shelving"), QStringLiteral("WallCabinet"), QString(), QStringLiteral("Шкаф навесной"),
        QStringLiteral("На полу встаёт на опоры, на стене получает подсветку снизу"), LivingRoom, cl.Carcass());
    MoveCarcassToSlot(cat, m, QStringLiteral("B-03"), QStringLiteral("Корпус навесного шкафа"), 600.0f);
    // One door that hangs on either side: the two slots are each other's mirror.
    SlotDef right = NewAnimatedSlot(
        QStringLiteral("door_right"), QStringLiteral("Elements/SmallDoors"), cl.DoorRight(false), cl.DoorRight(true));
    right.mirroredSlotName = QStringLiteral("door_left");
    SlotDef left = NewAnimatedSlot(
        QStringLiteral("door_left"), QStringLiteral("Elements/SmallDoors"), cl.DoorLeft(false), cl.DoorLeft(true));
    left.mirroredSlotName = QStringLiteral("door_right");
    SlotDef legs = NewSlot(QStringLiteral("legs"), QStringLiteral("Elements/Legs"), cl.Legs());
    // Each script names the element entry that the configurations below mount in this slot.
    legs.script = QStringLiteral("MOLVEN_bottom_height less 0.15 Legs");
    SlotDef light = NewLightSlot(QStringLiteral("light"), QStringLiteral("Elements/Lights"), cl.Light());
    light.script = QStringLiteral("MOLVEN_bottom_height greater 1.2 SpotLight");
    m.slotDefs.insert(m.slotDefs.begin(), { right, left, legs, light });
    // Floor mounts the right door and the legs in colour 12; Wall mounts the left door in W and
    // the spot light.
    ConfigDef floor = NewConfig(QStringLiteral("Floor"), m, QStringLiteral("12"), QStringLiteral("Напольный"));
    cat.Mount(floor, m, QStringLiteral("door_right"), QStringLiteral("SmallDoor"), QStringLiteral("D-03@12"));
    cat.Mount(floor, m, QStringLiteral("legs"), QStringLiteral("Legs"), QStringLiteral("LG-01@Null"));
    ConfigDef wall = NewConfig(QStringLiteral("Wall"), m, QStringLiteral("W"), QStringLiteral("Настенный"));
    cat.Mount(wall, m, QStringLiteral("door_left"), QStringLiteral("SmallDoor"), QStringLiteral("D-03@W"));
    cat.Mount(wall, m, QStringLiteral("light"), QStringLiteral("SpotLight"), QStringLiteral("L-01@Null"));
    MountCarcass(cat, floor, m, QStringLiteral("12"));
    MountCarcass(cat, wall, m, QStringLiteral("W"));
    m.configs = { floor, wall };
    m.basic = floor.name;
    cat.modules.push_back(m);
}

void AddTables(CatalogueDef& cat)
{
    // Tables are priced as whole pieces; each colour becomes a configuration through
    // SetColourConfigs.
    const QStringList woods = { QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("W") };
    const QString places = QStringLiteral("\"Столешница\"*1,\"Подстолье\"*1");
    ModuleDef m = NewModule(QStringLiteral("Tables/Dining"), QStringLiteral("Table"), QStringLiteral("T-100~A"),
        QStringLiteral("Стол обеденный"), QStringLiteral("Стол на четырёх ножках, 1400 мм"), Dining,
        MakeTable(1.4f, 0.8f, 0.75f));
    SetColourConfigs(m, woods, 15500.0f, places);
    cat.modules.push_back(m);

    // The same article family as the big table: the price list shows the first one only.
    m = NewModule(QStringLiteral("Tables/Dining"), QStringLiteral("TableSmall"), QStringLiteral("T-100~B"),
        QStringLiteral("Стол обеденный малый"), QStringLiteral("Стол на четырёх ножках, 1000 мм"), Dining,
        MakeTable(1.0f, 0.7f, 0.75f));
    // Only two colours, so TableSmall gets T-100~B@12 and T-100~B@14.
    SetColourConfigs(m, { QStringLiteral("12"), QStringLiteral("14") }, 11900.0f, places);
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Tables/Coffee"), QStringLiteral("CoffeeTable"), QStringLiteral("T-200"),
        QStringLiteral("Столик журнальный"), QStringLiteral("Столик со стеклянной столешницей и полкой"), Dining,
        MakeCoffeeTable(1.0f, 0.55f, 0.45f));
    SetColourConfigs(
        m, { QStringLiteral("12"), QStringLiteral("14") }, 9800.0f, QStringLiteral("\"Стекло\"*1,\"Подстолье\"*1"));
    cat.modules.push_back(m);

    // Withdrawn from sale, still known to old projects.
    m = NewModule(QStringLiteral("Tables/Archive"), QStringLiteral("OldTable"), QStringLiteral("T-090"),
        QStringLiteral("Стол квадратный (снят с производства)"), QStringLiteral("Квадратный стол на точёных ножках"),
        Dining, MakeOldTable(0.9f, 0.75f));
    // Its folder is registered with type -1 in MakeDemoCatalogue, as the Elements folders are.
    SetColourConfigs(m, { QStringLiteral("12") }, 8900.0f, places);
    cat.modules.push_back(m);
}

void AddChairsAndDecor(CatalogueDef& cat)
{
    ModuleDef m
        = NewModule(QStringLiteral("Chairs"), QStringLiteral("Chair"), QStringLiteral("C-10"), QStringLiteral("Стул"),
            QStringLiteral("Стул с мягким сиденьем и спинкой"), Dining, MakeChair(0.45f, 0.5f, 0.9f));
    // A click with the material tool steps the chair through its colours.
    m.script = QStringLiteral("ChangeMaterialsBySettingNextConfig");
    SetColourConfigs(m, { QStringLiteral("12"), QStringLiteral("14") }, 4300.0f, QStringLiteral("\"Стул\"*1"));
    // Set after SetColourConfigs, so only the module's own photo settings change.
    m.photoFormat = QByteArrayLiteral("jpg");
    m.imageFormat = QStringLiteral("JPG");
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Decor"), QStringLiteral("Vase"), QStringLiteral("V-1"), QStringLiteral("Ваза"),
        QStringLiteral("Керамическая ваза, глазурь"), Entourage, MakeVase());
    m.script = QStringLiteral("nocollisions");
    SetColourConfigs(m, { QStringLiteral("Null") }, 1700.0f, QStringLiteral("\"Ваза\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Decor"), QStringLiteral("FloorLamp"), QStringLiteral("L-05"),
        QStringLiteral("Торшер"), QStringLiteral("Торшер с тканевым абажуром"), Entourage, MakeFloorLamp());
    // The bulb slot is never left empty, and the only configuration made below mounts the L-02
    // bulb in it.
    SlotDef bulb = NewLightSlot(QStringLiteral("bulb"), QStringLiteral("Elements/Bulbs"), FloorLampBulb());
    bulb.notEmpty = true;
    // The slots must be set before SetColourConfigs clears and rebuilds configs, so the Mount
    // below can target the single configuration L-05@Null.
    m.slotDefs = { bulb };
    SetColourConfigs(m, { QStringLiteral("Null") }, 5600.0f, QStringLiteral("\"Торшер\"*1"));
    cat.Mount(m.configs.front(), m, QStringLiteral("bulb"), QStringLiteral("Bulb"), QStringLiteral("L-02@Null"));
    cat.modules.push_back(m);

    // A hanging shelf sold in the white-fronted oak only; its catalogue width is a half
    // millimetre under the round figure, and its code carries a decimal point.
    m = NewModule(QStringLiteral("Decor"), QStringLiteral("WallShelf"), QStringLiteral("WS-0.5"),
        QStringLiteral("Полка навесная"), QStringLiteral("Полка для книг и сувениров"), LivingRoom,
        MakeShelf(0.5f, 0.2f));
    // Kept apart from the shape, which MakeShelf builds 0.5 wide.
    m.statedWidth = 499.5f;
    SetColourConfigs(m, { QStringLiteral("12a") }, 1300.0f, QStringLiteral("\"Полка\"*1"));
    cat.modules.push_back(m);

    m = NewModule(QStringLiteral("Service/Lamps"), QStringLiteral("Chandelier"), QString(), QStringLiteral("Люстра"),
        QStringLiteral("Потолочный светильник комнаты"), Entourage, MakeChandelier());
    // The room's lamp hangs in every project: on the entourage line it gets no report number, and
    // without collisions it never blocks moving furniture.
    m.script = QStringLiteral("nocollisions");
    m.hasLight = true;
    m.light.color = Vec3(1.0f, 0.95f, 0.8f);
    m.light.shadowCasting = true;
    // No SetColourConfigs call, so the lamp has no cost rows and its single configuration is named
    // Default.
    m.configs = { NewConfig(QStringLiteral("Default"), m, QStringLiteral("Null"), QStringLiteral("Основная")) };
    m.basic = QStringLiteral("Default");
    cat.modules.push_back(m);
}

} // namespace

namespace {

// Slot name shared by MoveCarcassToSlot, which creates the slot, and MountCarcass, which fills it.
const QString CarcassSlot = QStringLiteral("body");
const QString CarcassFolder = QStringLiteral("Elements/Bodies/");

} // namespace

// Derives the body folder and entry from kind, or from the entry when kind is empty: the wardrobe
// gives "Elements/Bodies/Wardrobe" and "WardrobeBody". The body module takes the shape, line and
// photo settings, with configurations in 12, 14 and W at the given cost. The host keeps only its
// bounds and gains a locked, non-empty, collision-free slot whose group is the body folder.
void MoveCarcassToSlot(CatalogueDef& cat, ModuleDef& m, const QString& code, const QString& name, float cost,
    const QString& kind)
{
    const QString folder = CarcassFolder + (kind.isEmpty() ? m.entry : kind);
    const QString entry = (kind.isEmpty() ? m.entry : kind) + QStringLiteral("Body");
    // When a body with this path already exists, as for a second module passing the same kind, the
    // first one is kept with its shape and cost, and only the slot is added.
    if (!cat.FindModule(folder + QLatin1Char('/') + entry + QStringLiteral(".module"))) {
        cat.folders.push_back({ folder, -1, true, {}, {}, {} });
        ModuleDef body = NewModule(folder, entry, code, name, QStringLiteral("Корпус: ") + m.name, m.line, m.shape);
        body.photoFormat = m.photoFormat;
        body.imageFormat = m.imageFormat;
        body.photoSize = m.photoSize;
        SetColourConfigs(body, { QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("W") }, cost,
            QStringLiteral("\"Корпус\"*1"));
        cat.modules.push_back(body);
    }
    // Bounds are read before the shape is cleared; after SetMatGroups the host's groups come from
    // the empty Shape.
    m.bounds = m.shape.GetBounds();
    m.shape = Shape();
    SetMatGroups(m);
    SlotDef slot;
    slot.name = CarcassSlot;
    slot.group = folder;
    slot.moduleLocked = true;
    slot.notEmpty = true;
    slot.disableCollisions = true;
    m.slotDefs.push_back(slot);
}

// Picks the last module whose folder equals the body slot's group and mounts its code@colour, e.g.
// "B-01@12". If there is no body slot or no such module, the entry is empty and the configuration
// name is just "@" + colour. The colour must be one for which MoveCarcassToSlot made a
// configuration.
void MountCarcass(const CatalogueDef& cat, ConfigDef& config, const ModuleDef& m, const QString& colour)
{
    const SlotDef* slot = m.FindSlot(CarcassSlot);
    const ModuleDef* body = nullptr;
    for (const ModuleDef& candidate : cat.modules) {
        if (slot && candidate.folder == slot->group)
            body = &candidate;
    }
    cat.Mount(config, m, CarcassSlot, body ? body->entry : QString(),
        (body ? body->code : QString()) + QLatin1Char('@') + colour);
}

QString DemoLampModule()
{
    return QStringLiteral("Service/Lamps/Chandelier.module");
}

QString DemoEntourageLine()
{
    return Entourage;
}

// Wood groups, including the board parts named by MakeBoardCabinet, get three materials, the
// others one, and unknown groups none; MaterialFor tells wood groups apart by this count.
QStringList AvailableMaterials(const QString& group)
{
    if (group == QLatin1String("Body") || group == QLatin1String("Front") || group == QLatin1String("Top")
        || group == QLatin1String("Frame") || group == QStringLiteral("пласть") || group == QStringLiteral("кромка")
        || group == QStringLiteral("накладка"))
        return { QStringLiteral("Oak"), QStringLiteral("Walnut"), QStringLiteral("White") };
    if (group == QLatin1String("Handle") || group == QLatin1String("Metal"))
        return { QStringLiteral("Chrome") };
    if (group == QLatin1String("Glass"))
        return { QStringLiteral("Glass") };
    if (group == QLatin1String("Bulb"))
        return { QStringLiteral("Glow") };
    if (group == QLatin1String("Shade"))
        return { QStringLiteral("Shade") };
    if (group == QLatin1String("Seat"))
        return { QStringLiteral("Fabric") };
    if (group == QLatin1String("Glaze"))
        return { QStringLiteral("Ceramic") };
    return {};
}

// Clears first, so calling it again after a shape change leaves no stale groups.
void SetMatGroups(ModuleDef& module)
{
    module.matGroups.clear();
    for (const QString& group : module.shape.GetGroups())
        module.matGroups.push_back({ group, AvailableMaterials(group) });
}

// Groups with fewer than three materials take the first, or an empty string when there is none.
// For wood, "14" gives Walnut, "W" White, and "12a" White only for Front and накладка; ("Body",
// "12a") gives Oak and ("накладка", "12a") gives White.
QString MaterialFor(const QString& group, const QString& colour)
{
    const QStringList available = AvailableMaterials(group);
    if (available.size() < 3)
        return available.value(0);
    if (colour == QLatin1String("14"))
        return QStringLiteral("Walnut");
    if (colour == QLatin1String("W")
        || (colour == QLatin1String("12a") && (group == QLatin1String("Front") || group == QStringLiteral("накладка"))))
        return QStringLiteral("White");
    return QStringLiteral("Oak");
}

// Replaces all configurations and costs. The first cost row carries the module code, baseCost and
// places; then each colour adds a configuration code@colour with a matching cost row. For a 4200
// base, "14" gives 4830 and "W" gives 3990.
void SetColourConfigs(ModuleDef& module, const QStringList& colours, float baseCost, const QString& places)
{
    module.configs.clear();
    module.costs.clear();
    module.costs.push_back({ module.code, baseCost, 1, places, true });
    for (const QString& colour : colours) {
        ConfigDef c = NewConfig(module.code + QLatin1Char('@') + colour, module, colour);
        module.configs.push_back(c);
        // Oak and colourless pieces cost what the placement costs (no price of their own, which
        // falls back to the placement's); the others have prices and terms of their own.
        CostDef cost { c.name, 0.0f, 0, QString(), false };
        if (colour == QLatin1String("14"))
            cost = { c.name, Rounded(baseCost * 1.15f), 2, QString(), false };
        else if (colour == QLatin1String("W"))
            cost = { c.name, Rounded(baseCost * 0.95f), 3, QString(), false };
        else if (colour == QLatin1String("12a"))
            cost = { c.name, Rounded(baseCost * 1.05f), 2, QStringLiteral("\"Корпус\"*1,\"Фасады белые\"*1"), false };
        module.costs.push_back(cost);
    }
    // An empty colour list leaves no configurations and an empty basic name.
    module.basic = module.configs.empty() ? QString() : module.configs.front().name;
}

// Registers the folders first and then fills the modules, elements before the furniture, so
// element modules come first in cat.modules.
CatalogueDef MakeDemoCatalogue()
{
    CatalogueDef cat;
    auto folder = [&cat](const QString& path, int type, const QString& caption = QString(),
                      const QString& thumbnailModule = QString(), const QString& thumbnailConfig = QString()) {
        cat.folders.push_back({ path, type, true, caption, thumbnailModule, thumbnailConfig });
    };
    // Folders whose "_dir.val" is left out count as plain; below a merging folder they are merged.
    auto plainFolder = [&cat](const QString& path) { cat.folders.push_back({ path, 0, false, {}, {}, {} }); };

    // Each thumbnail pairs a module path with a configuration name built below, e.g. Wardrobe
    // "Standard" and Table "T-100~A@12".
    folder(QStringLiteral("Cabinets"), 0, QStringLiteral("Шкафы и комоды"), QStringLiteral("Cabinets/Wardrobe.module"),
        QStringLiteral("Standard"));
    folder(QStringLiteral("Cabinets/Chests"), 1);
    folder(QStringLiteral("Shelving"), 0, QStringLiteral("Стеллажи и полки"),
        QStringLiteral("Shelving/Bookcase.module"), QStringLiteral("Doors"));
    folder(QStringLiteral("Tables"), 2, QStringLiteral("Столы"), QStringLiteral("Tables/Dining/Table.module"),
        QStringLiteral("T-100~A@12"));
    plainFolder(QStringLiteral("Tables/Dining"));
    plainFolder(QStringLiteral("Tables/Coffee"));
    folder(QStringLiteral("Tables/Archive"), -1);
    folder(QStringLiteral("Chairs"), 0, QStringLiteral("Стулья"), QStringLiteral("Chairs/Chair.module"),
        QStringLiteral("C-10@12"));
    folder(QStringLiteral("Decor"), 0, QStringLiteral("Декор и свет"), QStringLiteral("Decor/FloorLamp.module"),
        QStringLiteral("L-05@Null"));
    folder(QStringLiteral("Elements"), -1, QStringLiteral("Элементы"));
    // All element folders get type -1, like their parent; MoveCarcassToSlot adds its own
    // subfolders under Elements/Bodies later.
    for (const char* path :
        { "Elements/Doors", "Elements/SmallDoors", "Elements/SectionFronts", "Elements/SectionFronts/Single",
            "Elements/SectionFronts/Double", "Elements/Shelves", "Elements/Drawers", "Elements/Fronts",
            "Elements/Lights", "Elements/Bulbs", "Elements/Plinths", "Elements/Legs", "Elements/Dividers",
            "Elements/Bodies" })
        folder(QString::fromLatin1(path), -1);
    plainFolder(QStringLiteral("Elements/Doors/Glass"));
    plainFolder(QStringLiteral("Elements/Shelves/More"));
    folder(QStringLiteral("Service"), -1, QStringLiteral("Служебные"));
    folder(QStringLiteral("Service/Lamps"), -1);

    // Elements come first; AddWardrobe mounts their configurations by name.
    AddElements(cat);
    AddWardrobe(cat);
    AddShelving(cat);
    AddTables(cat);
    AddChairsAndDecor(cat);
    return cat;
}

} // namespace demo
