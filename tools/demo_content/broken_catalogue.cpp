/*
 * Produces a deliberately faulty catalogue folder tree for exercising code that reads and checks
 * catalogues. MakeCatalogue first describes a catalogue that passes CatalogueDef::Check but
 * already holds structural oddities: same-named entries in sibling folders, slot groups with a
 * trailing slash or an absent folder, a nested assembly and a code containing tildes.
 * MakeBrokenCatalogue writes it through the settings, texture, material, module and colour-config
 * writers. Break then edits the written tree in place by truncating, replacing, cloning, deleting
 * and redirecting entries. The healthy pieces under Stock give the broken ones something to refer
 * to.
 */
#include "broken_catalogue.h"

#include "catalogue_model.h"
#include "catalogue_settings.h"
#include "catalogue_writer.h"
#include "colour_configs.h"
#include "demo_materials.h"
#include "demo_modules.h"
#include "demo_tree.h"
#include "furniture_shapes.h"
#include "valdir.h"

namespace demo {

namespace {

// The folder at path (names separated by '/') below root, or null.
ValDir* Find(ValDir* root, const QString& path)
{
    ValDir* dir = root;
    for (const QString& name : path.split(QLatin1Char('/'))) {
        // Once a name is missing, dir becomes null and stays null for every later step instead of
        // calling FindDir.
        dir = dir ? dir->FindDir(name) : nullptr;
    }
    return dir;
}

ModuleDef NewPiece(const QString& folder, const QString& entry, const QString& code, const Shape& shape)
{
    // Every piece shares the same name, description and line, so only folder, entry and code tell
    // them apart. SetMatGroups runs after the shape is set, and OakConfig later reads m.matGroups.
    ModuleDef m;
    m.folder = folder;
    m.entry = entry;
    m.code = code;
    m.name = QStringLiteral("Модуль с ошибкой");
    m.descr = QStringLiteral("Часть каталога с ошибками");
    m.line = QStringLiteral("Гостиная");
    m.shape = shape;
    SetMatGroups(m);
    return m;
}

ConfigDef OakConfig(const ModuleDef& m)
{
    ConfigDef c;
    c.name = QStringLiteral("Default");
    // Builds a single configuration named Default that maps each material group of m to the
    // material for code 12, the first code in oakWalnut.
    for (const MatGroupDef& g : m.matGroups)
        c.materials[g.group] = MaterialFor(g.group, QStringLiteral("12"));
    return c;
}

SlotDef NewSlot(const QString& name, const QString& group, float z)
{
    SlotDef s;
    s.name = name;
    s.group = group;
    // Both positions come from the same shelf position at height z of a default WardrobeLayout.
    s.positions[0] = s.positions[1] = WardrobeLayout().Shelf(z);
    return s;
}

CatalogueDef MakeCatalogue()
{
    const WardrobeLayout wl;
    const Shape shelf = MakeShelf(wl.ShelfWidth(), wl.ShelfDepth());
    const Shape carcass = OpenCabinetLayout().Carcass();
    const QStringList oakWalnut = { QStringLiteral("12"), QStringLiteral("14") };
    CatalogueDef cat;
    // Every folder added through this lambda has its third field set to true. Merging/Sub is
    // pushed directly, with false and no caption.
    auto folder = [&cat](const QString& path, int type, const QString& caption = QString()) {
        cat.folders.push_back({ path, type, true, caption, QString(), QString() });
    };
    folder(QStringLiteral("Stock"), -1);
    for (const char* path :
        { "Stock/Doors", "Stock/Shelves", "Stock/Twins", "Stock/Twins/A", "Stock/Twins/B", "Stock/Boxes" })
        folder(QString::fromLatin1(path), -1);
    folder(QStringLiteral("Broken"), 0, QStringLiteral("Ошибки"));
    folder(QStringLiteral("Broken/Duplicates"), 0, QStringLiteral("Одинаковые имена"));
    folder(QStringLiteral("Broken/Unknown"), 3, QStringLiteral("Неизвестный тип"));
    folder(QStringLiteral("Merging"), 2, QStringLiteral("Слияние на первом уровне"));
    cat.folders.push_back({ QStringLiteral("Merging/Sub"), 0, false, {}, {}, {} });

    // Door and Shelf carry both oakWalnut codes. The Twins entries carry only 12 and share the
    // entry name Shelf under A and B.
    ModuleDef m = NewPiece(QStringLiteral("Stock/Doors"), QStringLiteral("Door"), QStringLiteral("BD-1"),
        MakeDoor(wl.DoorWidth(), wl.DoorHeight(), false));
    SetColourConfigs(m, oakWalnut, 4000.0f, QStringLiteral("\"Дверь\"*1"));
    cat.modules.push_back(m);
    m = NewPiece(QStringLiteral("Stock/Shelves"), QStringLiteral("Shelf"), QStringLiteral("BS-1"), shelf);
    SetColourConfigs(m, oakWalnut, 900.0f, QStringLiteral("\"Полка\"*1"));
    cat.modules.push_back(m);
    m = NewPiece(QStringLiteral("Stock/Twins/A"), QStringLiteral("Shelf"), QStringLiteral("BT-1"), shelf);
    SetColourConfigs(m, { QStringLiteral("12") }, 900.0f, QStringLiteral("\"Полка\"*1"));
    cat.modules.push_back(m);
    m = NewPiece(QStringLiteral("Stock/Twins/B"), QStringLiteral("Shelf"), QStringLiteral("BT-2"), shelf);
    SetColourConfigs(m, { QStringLiteral("12") }, 900.0f, QStringLiteral("\"Полка\"*1"));
    cat.modules.push_back(m);

    // Box is an assembly with no code. Its Default configuration mounts the Shelf configuration
    // BS-1@12 into slot shelf, and Deep later mounts Box whole.
    m = NewPiece(QStringLiteral("Stock/Boxes"), QStringLiteral("Box"), QString(), carcass);
    m.slotDefs = { NewSlot(QStringLiteral("shelf"), QStringLiteral("Stock/Shelves"), 1.0f) };
    m.configs = { OakConfig(m) };
    cat.Mount(m.configs.front(), m, QStringLiteral("shelf"), QStringLiteral("Shelf"), QStringLiteral("BS-1@12"));
    m.basic = QStringLiteral("Default");
    cat.modules.push_back(m);

    const QString broken = QStringLiteral("Broken");
    // assembly gives carcass modules with only a Default configuration, with basic set to it. item
    // gives shelf-shaped pieces with a single colour config for code 12.
    auto assembly = [&](const QString& folderPath, const QString& entry) {
        ModuleDef a = NewPiece(folderPath, entry, QString(), carcass);
        a.configs = { OakConfig(a) };
        a.basic = QStringLiteral("Default");
        return a;
    };
    auto item = [&](const QString& folderPath, const QString& entry, const QString& code) {
        ModuleDef a = NewPiece(folderPath, entry, code, shelf);
        SetColourConfigs(a, { QStringLiteral("12") }, 500.0f, QStringLiteral("\"Деталь\"*1"));
        return a;
    };

    // Twin, Lost and Item each sit alone in their folders. Break later clones Twin, so Duplicates
    // ends up holding two of them.
    cat.modules.push_back(item(QStringLiteral("Broken/Duplicates"), QStringLiteral("Twin"), QStringLiteral("TW-1")));
    cat.modules.push_back(item(QStringLiteral("Broken/Unknown"), QStringLiteral("Lost"), QStringLiteral("LO-1")));
    cat.modules.push_back(item(QStringLiteral("Merging/Sub"), QStringLiteral("Item"), QStringLiteral("IT-1")));

    // BadGroups' slots point at a group written with a trailing slash, at a folder that is never
    // declared, and recursively at Stock/Twins, whose two subfolders both hold an entry named
    // Shelf.
    m = assembly(broken, QStringLiteral("BadGroups"));
    SlotDef twins = NewSlot(QStringLiteral("twins"), QStringLiteral("Stock/Twins"), 1.2f);
    twins.recursiveGroup = true;
    m.slotDefs = { NewSlot(QStringLiteral("trailing"), QStringLiteral("Stock/Doors/"), 0.5f),
        NewSlot(QStringLiteral("missing"), QStringLiteral("Stock/Nowhere"), 0.8f), twins };
    cat.modules.push_back(m);

    // These five entries are written normally and Break damages each one afterwards. Tilde's code
    // A~B~C is the only oddity present before writing.
    cat.modules.push_back(item(broken, QStringLiteral("Mixed"), QStringLiteral("MX-1")));
    cat.modules.push_back(item(broken, QStringLiteral("Tilde"), QStringLiteral("A~B~C")));
    cat.modules.push_back(item(broken, QStringLiteral("ShortBox"), QStringLiteral("SB-1")));
    cat.modules.push_back(item(broken, QStringLiteral("BadPhoto"), QStringLiteral("BP-1")));
    cat.modules.push_back(item(broken, QStringLiteral("BadMesh"), QStringLiteral("BM-1")));

    // The door slot is valid at this point. Break later points it at Ghost and adds an old_slot
    // key that the module does not declare.
    m = assembly(broken, QStringLiteral("Outdated"));
    m.slotDefs = { NewSlot(QStringLiteral("door"), QStringLiteral("Stock/Doors"), 0.5f) };
    cat.modules.push_back(m);

    m = assembly(broken, QStringLiteral("Mismatch"));
    // shelf_b is flagged notChangeParentMaterial. Both slots get the same shelf, and Break then
    // sets Body to Walnut on both children.
    SlotDef own = NewSlot(QStringLiteral("shelf_b"), QStringLiteral("Stock/Shelves"), 1.2f);
    own.notChangeParentMaterial = true;
    m.slotDefs = { NewSlot(QStringLiteral("shelf_a"), QStringLiteral("Stock/Shelves"), 0.8f), own };
    cat.Mount(m.configs.front(), m, QStringLiteral("shelf_a"), QStringLiteral("Shelf"), QStringLiteral("BS-1@12"));
    cat.Mount(m.configs.front(), m, QStringLiteral("shelf_b"), QStringLiteral("Shelf"), QStringLiteral("BS-1@12"));
    cat.modules.push_back(m);

    // Deep mounts Box, which itself mounts a shelf, and this gives the two-level Children path
    // that Break edits.
    m = assembly(broken, QStringLiteral("Deep"));
    m.slotDefs = { NewSlot(QStringLiteral("inner"), QStringLiteral("Stock/Boxes"), 0.2f) };
    cat.Mount(m.configs.front(), m, QStringLiteral("inner"), QStringLiteral("Box"), QStringLiteral("Default"));
    cat.modules.push_back(m);

    // Three identical assemblies that Break damages differently: one gets a basic pointing at
    // Missing, and the other two lose their Properties and Config folders.
    cat.modules.push_back(assembly(broken, QStringLiteral("NoBasic")));
    cat.modules.push_back(assembly(broken, QStringLiteral("NoProperties")));
    cat.modules.push_back(assembly(broken, QStringLiteral("NoConfig")));
    return cat;
}

// Damages the healthy catalogue as described in the header.
void Break(ValDir* root)
{
    // Each path looked up in Break is one that the writers in MakeBrokenCatalogue create.
    ValDir* textures = root->FindDir(QStringLiteral("textures"));
    // Two textures that cannot be decoded: one with no bytes, and one with text in place of image
    // data.
    textures->SetBinary(QStringLiteral("empty.png"), QByteArray());
    textures->SetBinary(QStringLiteral("garbage.png"), QByteArrayLiteral("this is not a picture"));
    ValDir* materials = root->FindDir(QStringLiteral("materials"));
    auto addMaterial = [materials](const QString& name, const QString& texture) {
        // Each added material is a copy of the demo Oak material with only name, caption and
        // texture changed. The texture is empty, garbage, or a file that is never written.
        MaterialDef material = *FindDemoMaterial(QStringLiteral("Oak"));
        material.name = name;
        material.caption = name;
        material.texture = texture;
        WriteMaterial(materials, material);
    };
    addMaterial(QStringLiteral("Broken"), QStringLiteral("empty.png"));
    addMaterial(QStringLiteral("Garbage"), QStringLiteral("garbage.png"));
    addMaterial(QStringLiteral("Ghost"), QStringLiteral("missing.png"));

    const QString b = QStringLiteral("modules/Broken/");
    ValDir* duplicates = Find(root, QStringLiteral("modules/Broken/Duplicates"));
    // The clone is not renamed, so the Duplicates folder gets a second entry with Twin.module's
    // name.
    duplicates->FindDir(QStringLiteral("Twin.module"))->Clone();

    ValDir* mixed = Find(root, b + QStringLiteral("Mixed.module/Config"));
    // A copy of the MX-1@12 configuration is renamed Plain, so the module mixes a configuration
    // named after its code with one that is not.
    mixed->FindDir(QStringLiteral("MX-1@12"))->Clone()->SetName(QStringLiteral("Plain"));

    ValDir* shortBox = Find(root, b + QStringLiteral("ShortBox.module"));
    // Keeps only the first 23 bytes of the bounding box record, so the record ends short.
    shortBox->SetBinary(QStringLiteral("boundingBox"), shortBox->GetBinary(QStringLiteral("boundingBox")).left(23));

    // The image begins with the PNG signature bytes but carries no valid picture after them.
    Find(root, b + QStringLiteral("BadPhoto.module/Config/BP-1@12"))
        ->SetBinary(QStringLiteral("image"), QByteArrayLiteral("\x89PNG but not really"));

    ValDir* badMesh = Find(root, b + QStringLiteral("BadMesh.module"));
    // Geometry is cut to its first 300 bytes, leaving an incomplete mesh.
    badMesh->SetBinary(QStringLiteral("geometry"), badMesh->GetBinary(QStringLiteral("geometry")).left(300));

    ValDir* outdated = Find(root, b + QStringLiteral("Outdated.module/Config/Default/Slots"));
    // The door slot is redirected to the material Ghost, and old_slot names a slot that Outdated
    // does not declare.
    SetKey(outdated, QStringLiteral("door"), QStringLiteral("Ghost"));
    SetKey(outdated, QStringLiteral("old_slot"), QStringLiteral("Door"));

    const QString mismatch = b + QStringLiteral("Mismatch.module/Config/Default/Children/");
    // Both children get Body set to Walnut although they were mounted with the 12 configuration.
    // Only shelf_b is marked notChangeParentMaterial.
    SetKey(
        Find(root, mismatch + QStringLiteral("shelf_a/MatGroups")), QStringLiteral("Body"), QStringLiteral("Walnut"));
    SetKey(
        Find(root, mismatch + QStringLiteral("shelf_b/MatGroups")), QStringLiteral("Body"), QStringLiteral("Walnut"));

    // Overrides Body with Mahogany two levels down, in the shelf mounted inside Box inside Deep.
    SetKey(Find(root, b + QStringLiteral("Deep.module/Config/Default/Children/inner/Children/shelf/MatGroups")),
        QStringLiteral("Body"), QStringLiteral("Mahogany"));

    SetKey(Find(root, b + QStringLiteral("NoBasic.module/Config")), QStringLiteral("basic"), QStringLiteral("Missing"));
    // The Properties and Config folder objects are deleted outright from their modules.
    delete Find(root, b + QStringLiteral("NoProperties.module/Properties"));
    delete Find(root, b + QStringLiteral("NoConfig.module/Config"));

    ValDir* matconfigs = root->FindDir(QStringLiteral("matconfigs"));
    // X refers to a matIcon named Missing, and Y refers to a headConfig named Nobody.
    ValDir* x = AddChild(matconfigs, QStringLiteral("X"));
    SetText(x, QStringLiteral("userName"), QStringLiteral("Несуществующий материал"));
    SetKey(x, QStringLiteral("matIcon"), QStringLiteral("Missing"));
    ValDir* y = AddChild(matconfigs, QStringLiteral("Y"));
    SetText(y, QStringLiteral("userName"), QStringLiteral("Без головной конфигурации"));
    SetKey(y, QStringLiteral("headConfig"), QStringLiteral("Nobody"));
}

} // namespace

std::unique_ptr<ValDir> MakeBrokenCatalogue(QString* error)
{
    const CatalogueDef catalogue = MakeCatalogue();
    // Check runs on the description before anything is written. If it finds problems, its messages
    // go to error one per line, only when error is non-null, and null is returned.
    const QStringList problems = catalogue.Check();
    if (!problems.isEmpty()) {
        if (error)
            *error = problems.join(QLatin1Char('\n'));
        return nullptr;
    }
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    CatalogueSettings settings;
    settings.version = QStringLiteral("0.1-broken");
    settings.rootName = QStringLiteral("Каталог с ошибками");
    settings.entourageLine = DemoEntourageLine();
    // lampModule names a module path that no folder in this catalogue provides.
    settings.lampModule = QStringLiteral("Service/Lamps/Missing.module");
    WriteCatalogueSettings(root.get(), settings);
    TextureSet textures;
    WriteTextures(root.get(), textures);
    WriteMaterials(root.get());
    CatalogueWriter(catalogue, textures).WriteModules(root.get());
    WriteColourConfigs(root.get(), DemoColourConfigs());
    // Break runs last because it edits folders that the writers above create.
    Break(root.get());
    return root;
}

} // namespace demo
