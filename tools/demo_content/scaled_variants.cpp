/*
 * Fills a catalogue up to a requested module count with generated furniture. AddScaledVariants
 * walks a variant index n, opens a set folder every ModulesPerSet indices and asks MakeVariant for
 * the n-th piece. MakeVariant picks the kind from n % 4 and the size from n / 4, builds the module
 * through NewVariant and gives it colour configurations. An open cabinet of a new height also
 * brings its shared carcass, which goes into catalogue.modules before the cabinet, so one index
 * can add two modules. The loop therefore counts modules, not indices.
 */
#include "scaled_variants.h"

#include "catalogue_model.h"
#include "demo_modules.h"
#include "furniture_shapes.h"

namespace demo {

namespace {

// Index n belongs to set n / 50, and every n with n % 50 == 0 opens that set's folder.
constexpr int ModulesPerSet = 50;

QString Number(int n)
{
    // Zero-padded to four digits: 7 gives "0007". From 10000 on, the string simply grows longer.
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Fields shared by every variant. Callers add configurations to the returned module afterwards.
ModuleDef NewVariant(const QString& folder, const QString& entry, const QString& code, const QString& name,
    const QString& line, const Shape& shape, const QString& lookKey)
{
    ModuleDef m;
    m.folder = folder;
    m.entry = entry;
    m.code = code;
    m.name = name;
    m.descr = QStringLiteral("Вариант для проверки больших каталогов");
    m.line = line;
    m.shape = shape;
    m.lookKey = lookKey;
    // Small photos keep a catalogue of thousands of modules within a few hundred megabytes.
    m.photoFormat = QByteArrayLiteral("jpg");
    m.imageFormat = QStringLiteral("JPG");
    m.photoSize = 150;
    SetMatGroups(m);
    return m;
}

// The n-th variant (from 0); four kinds in turn, each in a few sizes, so that pieces of one
// size share their photos.
// Whether the n-th variant is an open cabinet, and the height of its carcass in centimetres.
int OpenCabinetHeight(int n)
{
    // Only n % 4 == 1 is a cabinet. The 0 returned otherwise tells AddScaledVariants that no
    // carcass is involved.
    if (n % 4 != 1)
        return 0;
    // Height alternates every three cabinet sizes: n = 1, 5, 9 give 160; n = 13, 17, 21 give 200;
    // n = 25 is back to 160.
    return ((n / 4) / 3) % 2 == 0 ? 160 : 200;
}

QString CarcassKind(int height)
{
    // Height 160 gives "Open160", which AddScaledVariants also uses to build the carcass path
    // "Elements/Bodies/Open160/Open160Body.module".
    return QStringLiteral("Open%1").arg(height);
}

// An open cabinet's carcass comes in two heights, each shared by the cabinets of that height and
// added to the catalogue with the first of them.
ModuleDef MakeVariant(CatalogueDef& catalogue, const QString& folder, int n)
{
    // Size counts rounds of the four kinds, so n = 9 is size 2 (the third cabinet). Each kind
    // cycles its own table by size: n = 24 repeats the width and lookKey of n = 0.
    const int size = n / 4;
    // One-based, so n = 0 is numbered "0001" in entries and codes.
    const QString number = Number(n + 1);
    const QString living = QStringLiteral("Гостиная");
    const QString dining = QStringLiteral("Столовая");
    switch (n % 4) {
    case 0: {
        const float widths[] = { 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f };
        // Example: size 1 gives w = 1.2, the name "Стол 1200 мм" and the price 12000 + 2000 × 1.2
        // = 14400.
        const float w = widths[size % 6];
        ModuleDef m = NewVariant(folder, QStringLiteral("Table_") + number, QStringLiteral("VT-") + number,
            QStringLiteral("Стол %1 мм").arg(int(w * 1000.0f)), dining, MakeTable(w, 0.8f, 0.75f),
            QStringLiteral("table:%1").arg(size % 6));
        SetColourConfigs(m, { QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("W") }, 12000.0f + 2000.0f * w,
            QStringLiteral("\"Столешница\"*1,\"Подстолье\"*1"));
        return m;
    }
    case 1: {
        OpenCabinetLayout layout;
        // Two, three or four shelves, cycling with size.
        layout.shelves = 2 + size % 3;
        const int height = OpenCabinetHeight(n);
        // The carcass height is in centimetres; the layout takes metres.
        layout.base.height = float(height) / 100.0f;
        ModuleDef m = NewVariant(folder, QStringLiteral("Open_") + number, QString(),
            QStringLiteral("Стеллаж открытый, полок: %1").arg(layout.shelves), living, layout.Carcass(),
            QStringLiteral("open:%1").arg(size % 6));
        // The carcass is priced at 15 per centimetre, so 160 gives 2400. Its name states the
        // height in millimetres.
        MoveCarcassToSlot(catalogue, m, QStringLiteral("VB-%1").arg(height),
            QStringLiteral("Корпус стеллажа открытого, %1 мм").arg(height * 10), 15.0f * float(height),
            CarcassKind(height));
        // Slots are named shelf_1 to shelf_N. The mount loop below uses the same names, so both
        // must match.
        for (int i = 0; i < layout.shelves; ++i) {
            SlotDef s;
            s.name = QStringLiteral("shelf_%1").arg(i + 1);
            s.group = QStringLiteral("Elements/Shelves");
            s.recursiveGroup = true;
            s.positions[0] = s.positions[1] = layout.Shelf(i);
            m.slotDefs.push_back(s);
        }
        const QString names[] = { QStringLiteral("Oak"), QStringLiteral("Walnut") };
        const QString colours[] = { QStringLiteral("12"), QStringLiteral("14") };
        // Two configurations, Oak and Walnut. Each mounts "S-01@12" or "S-01@14" in every shelf
        // slot, then the carcass in the same colour.
        for (int k = 0; k < 2; ++k) {
            ConfigDef c;
            c.name = names[k];
            for (int i = 0; i < layout.shelves; ++i) {
                catalogue.Mount(c, m, QStringLiteral("shelf_%1").arg(i + 1), QStringLiteral("Shelf"),
                    QStringLiteral("S-01@") + colours[k]);
            }
            MountCarcass(catalogue, c, m, colours[k]);
            m.configs.push_back(c);
        }
        // Oak, the first configuration, is also the one set folders use for their thumbnail.
        m.basic = names[0];
        return m;
    }
    case 2: {
        const float widths[] = { 0.6f, 0.8f, 1.0f, 1.2f };
        const float w = widths[size % 4];
        // Sizes 0–3 get three drawers and 4–7 get four. Each of the four widths therefore appears
        // with both counts, which is why the lookKey uses size % 8.
        const int drawers = 3 + (size / 4) % 2;
        ModuleDef m = NewVariant(folder, QStringLiteral("Dresser_") + number, QStringLiteral("VD-") + number,
            QStringLiteral("Комод %1 мм, ящиков: %2").arg(int(w * 1000.0f)).arg(drawers), living,
            MakeDresser(w, 0.45f, 0.85f, drawers), QStringLiteral("dresser:%1").arg(size % 8));
        SetColourConfigs(m, { QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("W"), QStringLiteral("12a") },
            15000.0f + 6000.0f * w, QStringLiteral("\"Корпус комода\"*1"));
        return m;
    }
    default: {
        const float heights[] = { 0.85f, 0.9f, 0.95f, 1.0f };
        const float h = heights[size % 4];
        ModuleDef m = NewVariant(folder, QStringLiteral("Chair_") + number, QStringLiteral("VC-") + number,
            QStringLiteral("Стул, спинка %1 мм").arg(int(h * 1000.0f)), dining, MakeChair(0.45f, 0.5f, h),
            QStringLiteral("chair:%1").arg(size % 4));
        // Chairs have one fixed price whatever their back height.
        SetColourConfigs(m, { QStringLiteral("12"), QStringLiteral("14") }, 4000.0f, QStringLiteral("\"Стул\"*1"));
        return m;
    }
    }
}

} // namespace

bool AddScaledVariants(CatalogueDef& catalogue, int total, QString* error)
{
    // Modules already present; the variants are numbered and checked after them.
    const int base = int(catalogue.modules.size());
    if (total < base) {
        if (error)
            *error = QStringLiteral("the demo catalogue alone has %1 modules; ask for at least that many").arg(base);
        return false;
    }
    // Nothing to add, and no "Variants" folder is created.
    if (total == base)
        return true;
    const QString top = QStringLiteral("Variants");
    catalogue.folders.push_back({ top, 0, true, QStringLiteral("Варианты"), QString(), QString() });
    // Until the catalogue holds total modules, carcasses included: an open cabinet whose carcass
    // would take the last place is left out for the next variant.
    for (int n = 0; int(catalogue.modules.size()) < total; ++n) {
        const int height = OpenCabinetHeight(n);
        // Only the first cabinet of each height needs its carcass, since later ones find it
        // already in the catalogue.
        const bool withCarcass = height > 0
            && !catalogue.FindModule(QStringLiteral("Elements/Bodies/%1/%1Body.module").arg(CarcassKind(height)));
        // When just one place is left, a cabinet needing its carcass is skipped, and the next
        // index (a dresser) fills the place.
        if (withCarcass && int(catalogue.modules.size()) + 2 > total)
            continue;
        // The set follows n, so skipped indices still count toward it.
        const int set = n / ModulesPerSet;
        const QString folder
            = top + QStringLiteral("/Set") + QStringLiteral("%1").arg(set + 1, 3, 10, QLatin1Char('0'));
        if (n % ModulesPerSet == 0)
            catalogue.folders.push_back(
                { folder, 0, true, QStringLiteral("Набор %1").arg(set + 1), QString(), QString() });
        // Made first: an open cabinet adds its carcass before itself.
        ModuleDef variant = MakeVariant(catalogue, folder, n);
        catalogue.modules.push_back(std::move(variant));
        FolderDef& f = catalogue.folders.back();
        // The carcass was pushed before the variant, so back() is the set's first variant.
        if (n % ModulesPerSet == 0) {
            f.thumbnailModule = catalogue.modules.back().GetPath();
            f.thumbnailConfig = catalogue.modules.back().basic;
        }
    }
    // The top folder shows its first piece as well.
    for (FolderDef& f : catalogue.folders) {
        // modules[base] comes from n = 0, always a table that needs no carcass, so it is the first
        // piece added.
        if (f.path == top) {
            f.thumbnailModule = catalogue.modules[size_t(base)].GetPath();
            f.thumbnailConfig = catalogue.modules[size_t(base)].basic;
        }
    }
    return true;
}

} // namespace demo
