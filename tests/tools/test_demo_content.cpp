// The demo content generator: what it writes must load with the catalogue's own readers and be
// what those readers expect, down to every slot, material and photo.

#include "base.h"
#include "bottom_height_rule.h"
#include "box.h"
#include "catalogue_fixture.h"
#include "ddval_file.h"
#include "demo_content.h"
#include "demo_fixture.h"
#include "light.h"
#include "mat34.h"
#include "script.h"
#include "slot.h"
#include "tvg_reader.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QtEndian>

#include <functional>
#include <map>
#include <memory>

namespace {

// Reads the named string value, empty when absent, and passes it through tvp::CatalogueText, so
// the checks compare what that function returns rather than the stored string.
QString Text(const ValDir* dir, const QString& name)
{
    return tvp::CatalogueText(dir->GetString(name, QString()));
}

// True only when every character is printable ASCII, 0x20 to 0x7E. Tabs, newlines and any
// non-Latin letter fail, and an empty string passes.
bool IsAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// Turns a flag into "yes" or "no", so that several checks can be joined into one string and
// compared with an expected text.
QString YesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

// True when at least one character lies in the Unicode Cyrillic block, U+0400 to U+04FF. Empty
// text gives false.
bool HasCyrillic(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

// Names of the folder's child folders in sibling order. A null folder gives an empty list, so
// callers may pass the result of a FindDir that found nothing.
QStringList ChildNames(const ValDir* dir)
{
    QStringList names;
    for (const ValDir* c = dir ? dir->GetFirstChildDir() : nullptr; c; c = c->GetNextSiblingDir())
        names << c->GetName();
    return names;
}

// Takes the list by value and sorts that copy, so order-blind comparisons leave the caller's list
// as it was.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Follows a slash-separated path with one FindDir per part. Once a part is missing, every later
// step stays null, so a gap anywhere in the path, or a null root, returns null.
ValDir* FindPath(ValDir* root, const QString& path)
{
    ValDir* dir = root;
    for (const QString& name : path.split(QLatin1Char('/')))
        dir = dir ? dir->FindDir(name) : nullptr;
    return dir;
}

// A module as the walk found it: its path below the modules folder, joined with '/', and a pointer
// into the tree it was found in, usable only while that tree lives.
struct ModuleEntry
{
    QString path;
    ValDir* entry;
};

// Module entries as the catalogue's folder tree finds them: children with the extension
// "module" that are no folders.
void CollectModules(ValDir* folder, const QString& path, QList<ModuleEntry>& out)
{
    // Recurses into children flagged _isDir and builds paths with no leading slash, e.g. "Tables",
    // then "Tables/Dining/Table.module". Other children count only when their name ends in
    // ".module", so entries such as _dir.val are passed over.
    for (ValDir* c = folder->GetFirstChildDir(); c; c = c->GetNextSiblingDir()) {
        const QString childPath = path.isEmpty() ? c->GetName() : path + QLatin1Char('/') + c->GetName();
        if (c->GetBool(QStringLiteral("_isDir"), false))
            CollectModules(c, childPath, out);
        else if (c->GetName().endsWith(QLatin1String(".module")))
            out.append({ childPath, c });
    }
}

// Every test that lists modules goes through this walk from the root's modules folder, so counts
// such as DemoModuleCount are compared with what it finds.
QList<ModuleEntry> Modules(ValDir* root)
{
    QList<ModuleEntry> modules;
    CollectModules(root->FindDir(QStringLiteral("modules")), QString(), modules);
    return modules;
}

// Decodes boundingBox as six little-endian floats: x, y, z of the minimum corner in f[0..2], then
// of the maximum corner in f[3..5]. Any size other than 24 bytes, including missing data, returns
// a default-constructed Box. The broken catalogue's 23-byte box takes that path.
Box ReadBox(const ValDir* entry)
{
    Box box;
    const QByteArray bytes = entry->GetBinary(QStringLiteral("boundingBox"));
    if (bytes.size() != 24)
        return box;
    float f[6];
    for (int i = 0; i < 6; ++i)
        f[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
    return Box(Vec3(f[0], f[1], f[2]), Vec3(f[3], f[4], f[5]));
}

// A configuration name holding '@' counts as a material configuration. basicItemsArePriced splits
// such names at the first '@', e.g. "BP-1@12" gives the placement "BP-1".
bool IsMaterialConfig(const QString& name)
{
    return name.contains(QLatin1Char('@'));
}

// Classifies a module by its Config children. It returns 3 when there are none or none contains
// '@', 2 when every one does, and 0 when both kinds are mixed. E.g. Standard, Glass, Walnut give
// 3; BP-1@12 alone gives 2; one of each gives 0.
int ConfigKind(const ValDir* entry)
{
    const QStringList names = ChildNames(entry->FindDir(QStringLiteral("Config")));
    int withAt = 0;
    for (const QString& n : names)
        withAt += IsMaterialConfig(n) ? 1 : 0;
    if (names.isEmpty() || withAt == 0)
        return 3;
    return withAt == names.size() ? 2 : 0;
}

// The same slots, modules and materials all the way down (how the room matches a basic item's
// state with its catalogue configurations).
bool SameConfig(const ValDir* a, const ValDir* b)
{
    // Both Slots and MatGroups must list the same value names in the same order, with equal
    // strings. A folder missing on either side counts as a difference.
    for (const char* folder : { "Slots", "MatGroups" }) {
        const ValDir* fa = a->FindDir(QLatin1String(folder));
        const ValDir* fb = b->FindDir(QLatin1String(folder));
        if (!fa || !fb || fa->GetValueNames() != fb->GetValueNames())
            return false;
        for (const QString& name : fa->GetValueNames()) {
            if (fa->GetString(name, QString()) != fb->GetString(name, QString()))
                return false;
        }
    }
    // Children are compared as sorted name lists first. Because the names then match, each
    // recursive lookup in cb finds its counterpart.
    const ValDir* ca = a->FindDir(QStringLiteral("Children"));
    const ValDir* cb = b->FindDir(QStringLiteral("Children"));
    if (!ca || !cb || Sorted(ChildNames(ca)) != Sorted(ChildNames(cb)))
        return false;
    for (const ValDir* c = ca->GetFirstChildDir(); c; c = c->GetNextSiblingDir()) {
        if (!SameConfig(c, cb->FindDir(c->GetName())))
            return false;
    }
    return true;
}

// Walks configuration trees the way the room mounts them: slots resolved through their groups,
// each mounted module in its own configuration, materials checked against the catalogue.
class ConfigWalker
{
public:
    // The catalogue root. Every walk looks up the materials and modules folders under it.
    ValDir* root;
    // Gains one line per mismatch across all Walk calls, each prefixed with its location. Nothing
    // clears it between walks, so callers check it once at the end and expect it empty.
    QStringList problems;

    explicit ConfigWalker(ValDir* catalogue)
        : root(catalogue)
    { }

    // Checks one configuration against its module entry, then recurses into each mounted slot's
    // child configuration. modulePath is handed to Slot so that group paths resolve from it. used
    // maps each material group to the material already chosen higher up. where labels every
    // problem and grows by '/slot' per level.
    void Walk(
        const QString& modulePath, ValDir* entry, ValDir* config, QMap<QString, QString>& used, const QString& where)
    {
        ValDir* moduleSlots = entry->FindDir(QStringLiteral("Slots"));
        ValDir* moduleGroups = entry->FindDir(QStringLiteral("MatGroups"));
        ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
        ValDir* groupValues = config->FindDir(QStringLiteral("MatGroups"));
        ValDir* children = config->FindDir(QStringLiteral("Children"));
        // Without all five folders nothing below can be compared, so this level reports once and
        // the walk goes no deeper here.
        if (!moduleSlots || !moduleGroups || !slotValues || !groupValues || !children) {
            problems << where + QStringLiteral(": a required folder is missing");
            return;
        }
        // The slot values must name exactly the module's slots, in any order. The message lists
        // both sides as they stand, unsorted.
        if (Sorted(slotValues->GetValueNames()) != Sorted(ChildNames(moduleSlots)))
            problems << where
                    + QStringLiteral(": slots %1 for the module's %2")
                          .arg(slotValues->GetValueNames().join(QLatin1Char(',')),
                              ChildNames(moduleSlots).join(QLatin1Char(',')));
        if (Sorted(groupValues->GetValueNames()) != Sorted(ChildNames(moduleGroups)))
            problems << where + QStringLiteral(": material groups differ from the module's");
        // Each group's material must exist as materials/<name>.tvm and be listed in the group's
        // AviableMaterials. It must also agree with any material the same group received higher up
        // the shared chain. E.g. Body=Oak above and Body=Walnut here gives "group Body is Walnut
        // here, Oak above".
        for (const QString& group : groupValues->GetValueNames()) {
            const QString material = Text(groupValues, group);
            const ValDir* available = FindPath(moduleGroups, group + QStringLiteral("/AviableMaterials"));
            if (!root->FindDir(QStringLiteral("materials"))->FindDir(material + QStringLiteral(".tvm")))
                problems << where + QStringLiteral(": unknown material %1").arg(material);
            if (!available || !available->HasValue(material))
                problems << where + QStringLiteral(": group %1 does not offer %2").arg(group, material);
            if (used.contains(group) && used.value(group) != material)
                problems << where
                        + QStringLiteral(": group %1 is %2 here, %3 above").arg(group, material, used.value(group));
            // Recorded after the checks, so deeper levels are compared against this level's
            // choice.
            used.insert(group, material);
        }
        // Iterates the module's declared slots, not the configuration's values. A value naming a
        // slot the module lacks is therefore caught only by the name comparison above.
        for (ValDir* slotEntry = moduleSlots->GetFirstChildDir(); slotEntry;
             slotEntry = slotEntry->GetNextSiblingDir()) {
            const Slot slot(slotEntry, modulePath, root->FindDir(QStringLiteral("modules")));
            const QString mounted = Text(slotValues, slot.GetName());
            // An empty slot value means nothing is mounted; that is allowed and is not reported.
            if (mounted.isEmpty())
                continue;
            // The slot turns a bare module name into a path within its group. An empty path means
            // the group offers no such module.
            const QString childPath = slot.GetModulePath(mounted + QStringLiteral(".module"));
            ValDir* childEntry = FindPath(root->FindDir(QStringLiteral("modules")), childPath);
            ValDir* childConfig = children->FindDir(slot.GetName());
            const QString at = where + QLatin1Char('/') + slot.GetName();
            // Any of the three lookups failing is reported once and the branch is skipped, since
            // there is nothing to recurse into.
            if (childPath.isEmpty() || !childEntry || !childConfig) {
                problems << at + QStringLiteral(": %1 cannot be mounted").arg(mounted);
                continue;
            }
            // When every configuration of the child carries '@', the mounted state must equal one
            // of them by SameConfig. Children of the other kinds are not held to a catalogue
            // configuration.
            if (ConfigKind(childEntry) == 2) {
                bool known = false;
                for (ValDir* c = childEntry->FindDir(QStringLiteral("Config"))->GetFirstChildDir(); c;
                     c = c->GetNextSiblingDir())
                    known = known || SameConfig(c, childConfig);
                if (!known)
                    problems << at + QStringLiteral(": %1 is in none of its own configurations").arg(mounted);
            }
            // A slot that keeps its own material starts a fresh empty map, so its subtree may
            // differ from the parent. Otherwise the parent's map is passed on and filled further.
            QMap<QString, QString> own;
            Walk(childPath, childEntry, childConfig, slot.IsNotChangeParentMaterial() ? own : used, at);
        }
    }
};

// Lowest world z of a configuration's meshes, placed by world: what the room takes as the
// bottom of a piece for the bottom-height rule.
float Bottom(ValDir* modules, ValDir* entry, ValDir* config, const Mat34& world)
{
    // Starts from the eight corners of the stored box, each transformed by world. The value 10000
    // only seeds std::min, and the corners' z values replace it.
    Vec3 corners[8];
    ReadBox(entry).GetCorners(corners);
    float bottom = 10000.0f;
    for (Vec3 c : corners) {
        c *= world;
        bottom = std::min(bottom, c.z);
    }
    // Mounted children add their own bottoms, each placed by world times the slot's transform, so
    // a part hanging below the carcass lowers the result. Here slots are built with an empty
    // module path, unlike in ConfigWalker.
    ValDir* slotFolder = entry->FindDir(QStringLiteral("Slots"));
    for (ValDir* slotEntry = slotFolder->GetFirstChildDir(); slotEntry; slotEntry = slotEntry->GetNextSiblingDir()) {
        const Slot slot(slotEntry, QString(), modules);
        const QString mounted = Text(config->FindDir(QStringLiteral("Slots")), slot.GetName());
        if (mounted.isEmpty())
            continue;
        ValDir* childEntry = FindPath(modules, slot.GetModulePath(mounted + QStringLiteral(".module")));
        ValDir* childConfig = FindPath(config, QStringLiteral("Children/") + slot.GetName());
        // A slot whose module or child configuration cannot be found is skipped and does not fail
        // the call.
        if (childEntry && childConfig)
            bottom = std::min(bottom, Bottom(modules, childEntry, childConfig, world * slot.GetTransform()));
    }
    return bottom;
}

// One connected piece of a mesh, with the box around its vertices and the name of the group its
// last visited triangle belongs to.
struct MeshPiece
{
    QString group;
    Box box;
};

// The pieces of a mesh (triangles joined through shared vertices), each with its group and box.
// Every piece is convex, so a triangle facing outwards (counter-clockwise seen from outside)
// has its normal pointing away from the piece's centre; one that does not is reported.
QList<MeshPiece> Pieces(const TvgMesh& mesh, QString* problem)
{
    // Union-find over vertex indices: each vertex starts as its own set.
    std::vector<int> parent(mesh.vertices.size());
    for (size_t i = 0; i < parent.size(); ++i)
        parent[i] = int(i);
    // find compresses the path as it climbs, so later lookups are short. std::function lets the
    // lambda call itself.
    std::function<int(int)> find
        = [&](int v) { return parent[size_t(v)] == v ? v : parent[size_t(v)] = find(parent[size_t(v)]); };
    // Each triangle merges its three vertices, so vertices linked through any chain of triangles
    // end in one piece. E.g. (0,1,2) and (2,3,4) join vertex 0 to vertex 4, while a lone (5,6,7)
    // stays a piece of its own.
    for (const TVG::Triangle& t : mesh.triangles) {
        parent[size_t(find(t.vertex[1]))] = find(t.vertex[0]);
        parent[size_t(find(t.vertex[2]))] = find(t.vertex[0]);
    }
    std::map<int, MeshPiece> pieces;
    // Triangles lie group by group in matGroups order, so a running index pairs each triangle with
    // its group. This relies on the triangleCount values summing to no more than the triangle
    // count.
    size_t triangle = 0;
    for (const TVG::MatGroup& g : mesh.matGroups) {
        for (int k = 0; k < g.triangleCount; ++k, ++triangle) {
            const TVG::Triangle& t = mesh.triangles[triangle];
            MeshPiece& p = pieces[find(t.vertex[0])];
            p.group = TvgReader::GetFieldText(g.name);
            for (int v : t.vertex)
                p.box.Extend(mesh.vertices[size_t(v)]);
        }
    }
    // Orientation test: the normal (b-a)x(c-a) must point the same way as the offset from the
    // piece's box centre to the triangle's centroid. E.g. on a unit cube centred at the origin, a
    // counter-clockwise top triangle has its centroid at z 0.5 and a normal along +z, so the dot
    // product is positive. A degenerate triangle gives zero and is reported too. Only the last
    // offending triangle's message survives.
    for (const TVG::Triangle& t : mesh.triangles) {
        const Vec3& a = mesh.vertices[size_t(t.vertex[0])];
        const Vec3& b = mesh.vertices[size_t(t.vertex[1])];
        const Vec3& c = mesh.vertices[size_t(t.vertex[2])];
        const MeshPiece& p = pieces[find(t.vertex[0])];
        const Vec3 outwards = (a + b + c) / 3.0f - p.box.GetCenter();
        if (Dot(Cross(b - a, c - a), outwards) <= 0.0f)
            *problem = QStringLiteral("a triangle of group %1 faces inwards").arg(p.group);
    }
    // std::map orders the pieces by root vertex index, so the result order is the same from run to
    // run.
    QList<MeshPiece> result;
    for (const auto& p : pieces)
        result << p.second;
    return result;
}

using Defect = std::function<QString(ValDir* root)>;

} // namespace

// Registers the callback type, so a QTest data column can carry it.
Q_DECLARE_METATYPE(Defect)

class TestDemoContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoRunsGiveIdenticalBytes_data();
    void twoRunsGiveIdenticalBytes();
    void programReadsTheContentVersion();
    void catalogueLoadsAndPublishesItsSettings();
    void everyMeshParsesAndMatchesItsBox();
    void furnitureIsBuiltOfItsPieces_data();
    void furnitureIsBuiltOfItsPieces();
    void texturesAndMaterialsDecode();
    void everyConfigurationHasAPreview();
    void namesUsedAsKeysAreAscii();
    void configurationsFitTheirModules();
    void basicItemsArePriced();
    void scriptsOfEveryKindResolve();
    void sectionAndHeightRulesHoldInTheConfigurations();
    void lampsCarryTheirLight();
    void documentTextsWithinTheMarkupBound();
    void sumsNamedForWhatTheyHold();
    void scaledCatalogueHasTheRequestedModules_data();
    void scaledCatalogueHasTheRequestedModules();
    void brokenCatalogueHasItsDefects_data();
    void brokenCatalogueHasItsDefects();

private:
    // Path of a name inside the fixture's folder, as DemoFolder::Path builds it. Every written
    // file and sub-folder is reached through it.
    QString Out(const QString& name) const { return m_folder.Path(name); }

    // The folder the generator writes into for the whole run. initTestCase fills demo and broken,
    // and twoRunsGiveIdenticalBytes adds folders named after its row tags.
    fixture::DemoFolder m_folder;
    // The demo catalogue, loaded once as a raw value tree that the tests only read.
    std::unique_ptr<ValDir> m_demo;
    // The broken catalogue's raw tree, inspected by brokenCatalogueHasItsDefects.
    std::unique_ptr<ValDir> m_broken;
};

void TestDemoContent::initTestCase()
{
    QVERIFY(m_folder.IsValid());
    // Soft-check records go to the current folder.
    QVERIFY(m_folder.MakeCurrent());
    // Both catalogues are written once and loaded with the raw file reader under the tvp_base
    // format name, so later tests see the written tree without the program's loader in between. A
    // failed write shows the fixture's error text.
    QVERIFY2(m_folder.WriteContent(DemoOptions(), QStringLiteral("demo")), qPrintable(m_folder.Error()));
    DemoOptions broken;
    broken.broken = true;
    QVERIFY2(m_folder.WriteContent(broken, QStringLiteral("broken")), qPrintable(m_folder.Error()));
    m_demo.reset(DDValFile::Load(Out(QStringLiteral("demo/demo.base")), QStringLiteral("tvp_base")));
    m_broken.reset(DDValFile::Load(Out(QStringLiteral("broken/broken.base")), QStringLiteral("tvp_base")));
    QVERIFY(m_demo);
    QVERIFY(m_broken);
}

void TestDemoContent::init()
{
    // Each test starts from reset program state, because tests such as
    // catalogueLoadsAndPublishesItsSettings check globals that are set while loading.
    fixture::ResetProgramState();
}

void TestDemoContent::cleanup()
{
    // Also clears the content version and returns to the fixture folder, because
    // programReadsTheContentVersion sets g_contentVersion and changes the current directory.
    fixture::ResetProgramState();
    g_contentVersion.clear();
    m_folder.MakeCurrent();
}

void TestDemoContent::twoRunsGiveIdenticalBytes_data()
{
    // Rows use 0 modules for the plain and broken catalogues and ask for 80 for the scaled one.
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("broken");
    QTest::newRow("demo catalogue") << 0 << false;
    QTest::newRow("broken catalogue") << 0 << true;
    QTest::newRow("scaled catalogue") << 80 << false;
}

// Writes the same options twice into folders named from the row tag, e.g. "scaled catalogue"
// becomes scaled_catalogue_1 and scaled_catalogue_2. It then compares the catalogue file and
// content.v byte for byte. Requiring a non-empty first file keeps two empty files from passing.
void TestDemoContent::twoRunsGiveIdenticalBytes()
{
    QFETCH(int, modules);
    QFETCH(bool, broken);
    DemoOptions options;
    options.modules = modules;
    options.broken = broken;
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    for (const char* run : { "_1", "_2" })
        QVERIFY2(m_folder.WriteContent(options, tag + QLatin1String(run)), qPrintable(m_folder.Error()));
    for (const QString& file : { DemoCatalogueFileName(options), QStringLiteral("content.v") }) {
        QFile a(Out(tag + QStringLiteral("_1/") + file)), b(Out(tag + QStringLiteral("_2/") + file));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY(b.open(QIODevice::ReadOnly));
        const QByteArray first = a.readAll();
        QVERIFY(first.size() > 0);
        QVERIFY2(first == b.readAll(), qPrintable(file));
    }
}

void TestDemoContent::programReadsTheContentVersion()
{
    g_contentVersion.clear();
    // ReadContentVersion takes no path, so it runs from inside the demo folder; cleanup moves
    // back. The version must equal DemoContentVersion, and Version::GetCurrent must then report
    // content 15.
    QVERIFY(QDir::setCurrent(Out(QStringLiteral("demo"))));
    QVERIFY(ReadContentVersion());
    QCOMPARE(g_contentVersion, QString::fromLatin1(DemoContentVersion));
    QCOMPARE(Version::GetCurrent().content, 15);
}

void TestDemoContent::catalogueLoadsAndPublishesItsSettings()
{
    LogCapture log;
    // Loads through the program's own Base::Load rather than the raw reader and demands no
    // warnings or errors. It then checks the globals as they stand after loading.
    const std::shared_ptr<Base> base = Base::Load(Out(QStringLiteral("demo/demo.base")));
    QVERIFY(base);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
    QCOMPARE(g_priceCoef, 1.0);
    QCOMPARE(tvp::CatalogueText(g_anturageLine), QStringLiteral("Аксессуары"));
    QCOMPARE(g_lampModule, QStringLiteral("Service/Lamps/Chandelier.module"));
    QCOMPARE(g_ambientLight, Vec3(0.25f));
    QCOMPARE(g_baseVersion, QStringLiteral("0.1-demo"));
    // The rest inspects the loaded tree: its display name, the five top folders, and the order in
    // which children come back.
    ValDir* root = base->GetValDir();
    QCOMPARE(Text(root, QStringLiteral("_rootName")), QStringLiteral("Каталог (демо)"));
    for (const char* folder : { "textures", "materials", "modules", "matconfigs", "global" })
        QVERIFY2(root->FindDir(QLatin1String(folder)), folder);
    // The loaded catalogue lists its children in the order they were made in.
    QCOMPARE(ChildNames(root->FindDir(QStringLiteral("modules"))).mid(0, 3),
        QStringList({ QStringLiteral("Cabinets"), QStringLiteral("Shelving"), QStringLiteral("Tables") }));
    // The wardrobe's configurations and its first slot follow creation order too, so sorting the
    // generator's output would fail these comparisons.
    QCOMPARE(ChildNames(FindPath(root, QStringLiteral("modules/Cabinets/Wardrobe.module/Config"))),
        QStringList({ QStringLiteral("Standard"), QStringLiteral("Glass"), QStringLiteral("Walnut") }));
    QCOMPARE(ChildNames(FindPath(root, QStringLiteral("modules/Cabinets/Wardrobe.module/Slots"))).first(),
        QStringLiteral("door_right"));
}

void TestDemoContent::everyMeshParsesAndMatchesItsBox()
{
    const ValDir* textures = m_demo->FindDir(QStringLiteral("textures"));
    const QList<ModuleEntry> modules = Modules(m_demo.get());
    // The raw walk must find exactly as many modules as the generator reports making.
    QCOMPARE(modules.size(), DemoModuleCount());
    int assemblies = 0;
    for (const ModuleEntry& m : modules) {
        if (!m.entry->GetBool(QStringLiteral("hasGeometry"), false)) {
            // An assembly without a mesh: its carcass, in a slot never left empty at the
            // assembly's origin, draws it and gives its box.
            QVERIFY2(!m.entry->HasValue(QStringLiteral("geometry")), qPrintable(m.path));
            const ValDir* slotFolder = m.entry->FindDir(QStringLiteral("Slots"));
            QVERIFY2(slotFolder, qPrintable(m.path));
            // The carcass is found through a slot that is both never empty and locked. Its group,
            // with '/' appended so that "Bodies/Wardrobe" cannot also match "Bodies/WardrobeX", is
            // matched as a prefix of module paths. The last match across all such slots wins.
            const ModuleEntry* carcass = nullptr;
            for (const ValDir* s = slotFolder->GetFirstChildDir(); s; s = s->GetNextSiblingDir()) {
                if (!s->GetBool(QStringLiteral("m_notEmpty"), false) || !s->GetBool(QStringLiteral("m_moduleLocked"), false))
                    continue;
                const QString group = s->GetString(QStringLiteral("m_moduleGroup"), QString()) + QLatin1Char('/');
                for (const ModuleEntry& other : modules) {
                    if (other.path.startsWith(group))
                        carcass = &other;
                }
            }
            QVERIFY2(carcass && carcass->entry->GetBool(QStringLiteral("hasGeometry"), false), qPrintable(m.path));
            const Box own = ReadBox(m.entry);
            const Box drawn = ReadBox(carcass->entry);
            // Compared with ==, so the assembly's box must equal its carcass's box exactly; even a
            // rounding difference fails.
            QVERIFY2(own.min == drawn.min && own.max == drawn.max, qPrintable(m.path));
            ++assemblies;
            continue;
        }
        TvgReader reader;
        TvgMesh mesh;
        // A parse must succeed, raise no warning and consume every byte.
        QVERIFY2(reader.Read(m.entry->GetBinary(QStringLiteral("geometry")), mesh), qPrintable(m.path));
        QVERIFY2(reader.GetWarnings().isEmpty(), qPrintable(m.path + reader.GetWarnings().join(QLatin1Char(' '))));
        QCOMPARE(reader.GetTrailingBytes(), qint64(0));

        // The box over all vertices is compared exactly with the stored one, so the stored floats
        // must equal the mesh's extremes bit for bit.
        Box meshBox;
        for (const Vec3& v : mesh.vertices)
            meshBox.Extend(v);
        const Box stored = ReadBox(m.entry);
        QVERIFY2(stored.min == meshBox.min && stored.max == meshBox.max, qPrintable(m.path));

        QStringList groups;
        for (const TVG::MatGroup& g : mesh.matGroups) {
            groups << TvgReader::GetFieldText(g.name);
            const QString texture = TvgReader::GetFieldText(g.textureName);
            // An empty texture name is allowed; any other must be a value in the textures folder.
            QVERIFY2(texture.isEmpty() || textures->HasValue(texture), qPrintable(m.path + QLatin1Char(' ') + texture));
        }
        // Compared as sorted lists, so the mesh's group order need not match the folder's.
        QCOMPARE(Sorted(groups), Sorted(ChildNames(m.entry->FindDir(QStringLiteral("MatGroups")))));

        // Every piece is a closed box facing outwards: each edge joins two triangles.
        QString problem;
        // Only the problem text is used here. The pieces themselves are counted in
        // furnitureIsBuiltOfItsPieces.
        Pieces(mesh, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(m.path + QStringLiteral(": ") + problem));
        for (const TVG::Edge& e : mesh.edges)
            QVERIFY2(e.triangle1 >= 0, qPrintable(m.path));
    }
    // The wardrobe, the bookcase, the wall cabinet and the drawer.
    QCOMPARE(assemblies, 4);
}

void TestDemoContent::furnitureIsBuiltOfItsPieces_data()
{
    // Each row names a module and one of its groups. It gives how many pieces of that group must
    // start at z 0, how many there must be at least, and the highest z they should reach within
    // 0.06. E.g. the table's Frame needs 8 pieces, 4 on the floor, topping out near 0.72. The
    // chandelier's rows expect tops at or below its origin, e.g. -0.48 for the shade.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("onFloor");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<float>("topZ");
    // A table: one top at table height and four legs on the floor.
    QTest::newRow("table top") << "Tables/Dining/Table.module"
                               << "Top" << 0 << 1 << 0.75f;
    QTest::newRow("table legs") << "Tables/Dining/Table.module"
                                << "Frame" << 4 << 8 << 0.72f;
    // A chair: four legs, a seat and a back reaching above it.
    QTest::newRow("chair frame") << "Chairs/Chair.module"
                                 << "Frame" << 4 << 6 << 0.9f;
    QTest::newRow("chair seat and back") << "Chairs/Chair.module"
                                         << "Seat" << 0 << 2 << 0.85f;
    // A wardrobe carcass: two sides on the floor, top, bottom, back, a divider.
    QTest::newRow("wardrobe carcass") << "Elements/Bodies/Wardrobe/WardrobeBody.module"
                                      << "Body" << 2 << 6 << 2.0f;
    QTest::newRow("door panel") << "Elements/Doors/Door.module"
                                << "Front" << 1 << 1 << 1.598f;
    QTest::newRow("door handle") << "Elements/Doors/Door.module"
                                 << "Handle" << 0 << 3 << 0.95f;
    QTest::newRow("drawer box") << "Elements/Bodies/Drawer/DrawerBody.module"
                                << "Body" << 5 << 5 << 0.22f;
    QTest::newRow("drawer front") << "Elements/Fronts/Front.module"
                                  << "Front" << 1 << 1 << 0.315f;
    QTest::newRow("shelf board") << "Elements/Shelves/Shelf.module"
                                 << "Body" << 1 << 1 << 0.018f;
    QTest::newRow("lamp shade") << "Service/Lamps/Chandelier.module"
                                << "Shade" << 0 << 1 << -0.48f;
    QTest::newRow("lamp stem and canopy") << "Service/Lamps/Chandelier.module"
                                          << "Metal" << 0 << 2 << 0.0f;
    QTest::newRow("floor lamp stand") << "Decor/FloorLamp.module"
                                      << "Metal" << 1 << 2 << 1.3f;
}

// Splits the mesh into connected pieces and keeps those of the row's group. The orientation
// problem text is ignored here.
void TestDemoContent::furnitureIsBuiltOfItsPieces()
{
    QFETCH(QString, path);
    QFETCH(QString, group);
    QFETCH(int, onFloor);
    QFETCH(int, atLeast);
    QFETCH(float, topZ);
    ValDir* entry = FindPath(m_demo->FindDir(QStringLiteral("modules")), path);
    QVERIFY(entry);
    TvgMesh mesh;
    QVERIFY(TvgReader().Read(entry->GetBinary(QStringLiteral("geometry")), mesh));
    QString problem;
    int pieces = 0, standing = 0;
    float top = -10000.0f;
    for (const MeshPiece& p : Pieces(mesh, &problem)) {
        if (p.group != group)
            continue;
        ++pieces;
        // A piece stands on the floor when its lowest z lies within 1e-6 of zero.
        standing += qAbs(p.box.min.z) < 1e-6f ? 1 : 0;
        top = std::max(top, p.box.max.z);
    }
    QVERIFY2(pieces >= atLeast, qPrintable(QString::number(pieces)));
    QVERIFY2(standing >= onFloor, qPrintable(QString::number(standing)));
    // The 0.06 tolerance means the wardrobe carcass row passes for any top from 1.94 to 2.06.
    QVERIFY2(qAbs(top - topZ) < 0.06f, qPrintable(QString::number(double(top))));
}

void TestDemoContent::texturesAndMaterialsDecode()
{
    const ValDir* textures = m_demo->FindDir(QStringLiteral("textures"));
    // Every texture must decode and be square with a power-of-two width. w & (w-1) is zero only
    // for powers of two: 256 & 255 = 0, but 300 & 299 = 296.
    QVERIFY(textures->GetValueNames().size() >= 6);
    for (const QString& name : textures->GetValueNames()) {
        const QImage image = QImage::fromData(textures->GetBinary(name));
        QVERIFY2(!image.isNull(), qPrintable(name));
        // Powers of two, so that every OpenGL takes them as they are.
        QVERIFY2((image.width() & (image.width() - 1)) == 0 && image.width() == image.height(), qPrintable(name));
    }
    const ValDir* materials = m_demo->FindDir(QStringLiteral("materials"));
    // Each material is a .tvm folder whose texture0, when set, exists, and which has all four
    // colour sub-folders.
    for (const ValDir* m = materials->GetFirstChildDir(); m; m = m->GetNextSiblingDir()) {
        QVERIFY2(m->GetName().endsWith(QLatin1String(".tvm")), qPrintable(m->GetName()));
        const QString texture = m->GetString(QStringLiteral("texture0"), QString());
        QVERIFY2(texture.isEmpty() || textures->HasValue(texture), qPrintable(m->GetName()));
        for (const char* colour : { "emissiveColor", "ambientColor", "diffuseColor", "specularColor" })
            QVERIFY2(m->FindDir(QLatin1String(colour)), qPrintable(m->GetName() + QLatin1String(colour)));
    }
    // Chrome and Glow must carry shader types 2 and 4 exactly, and Glass a transparency above
    // 0.01. A missing value reads as 0 and fails each check.
    QCOMPARE(materials->FindDir(QStringLiteral("Chrome.tvm"))->GetInt(QStringLiteral("shaderType"), 0), 2);
    QCOMPARE(materials->FindDir(QStringLiteral("Glow.tvm"))->GetInt(QStringLiteral("shaderType"), 0), 4);
    QVERIFY(materials->FindDir(QStringLiteral("Glass.tvm"))->GetFloat(QStringLiteral("transparency"), 0.0f) > 0.01f);
    // The room's surfaces, named with the prefix the room dialog sorts them by.
    for (const char* name : { "w_Wall.tvm", "f_Floor.tvm", "f_Parquet.tvm", "c_Ceiling.tvm" })
        QVERIFY2(materials->FindDir(QLatin1String(name)), name);
}

void TestDemoContent::everyConfigurationHasAPreview()
{
    // Every module needs a non-empty Config whose basic value names one of its configurations, and
    // every configuration needs a decodable square photo at least 150 pixels wide.
    for (const ModuleEntry& m : Modules(m_demo.get())) {
        ValDir* config = m.entry->FindDir(QStringLiteral("Config"));
        QVERIFY2(config && config->GetChildCount() > 0, qPrintable(m.path));
        QVERIFY2(config->FindDir(Text(config, QStringLiteral("basic"))), qPrintable(m.path));
        for (ValDir* c = config->GetFirstChildDir(); c; c = c->GetNextSiblingDir()) {
            const QString where = m.path + QLatin1Char(':') + c->GetName();
            // A non-empty imageFormat is passed to QImage as the format hint. An empty one passes
            // null, so Qt works out the format from the bytes.
            const QByteArray format = c->GetString(QStringLiteral("imageFormat"), QString()).toLatin1();
            const QImage photo = QImage::fromData(
                c->GetBinary(QStringLiteral("image")), format.isEmpty() ? nullptr : format.constData());
            QVERIFY2(!photo.isNull(), qPrintable(where));
            QVERIFY2(photo.width() >= 150 && photo.height() == photo.width(), qPrintable(where));
            // Something is drawn on the white: the corners stay white, the middle does not.
            QCOMPARE(photo.pixelColor(0, 0), QColor(Qt::white));
            // Samples every fourth pixel in both directions and counts those with lightness below
            // 200. More than 20 dark samples means something was drawn. E.g. a 150-pixel photo
            // gives 38 by 38, or 1444 samples.
            int drawn = 0;
            for (int y = 0; y < photo.height(); y += 4) {
                for (int x = 0; x < photo.width(); x += 4)
                    drawn += photo.pixelColor(x, y).lightness() < 200 ? 1 : 0;
            }
            QVERIFY2(drawn > 20, qPrintable(where));
        }
    }
    // Then every folder below modules is searched for a thumbnail.png in its _dir.val. Each one
    // found must measure 150 by 150, and at least five must exist.
    int thumbnails = 0;
    std::function<void(ValDir*)> walk = [&](ValDir* folder) {
        for (ValDir* c = folder->GetFirstChildDir(); c; c = c->GetNextSiblingDir()) {
            if (!c->GetBool(QStringLiteral("_isDir"), false))
                continue;
            const QByteArray bytes = FindPath(c, QStringLiteral("_dir.val"))
                ? c->FindDir(QStringLiteral("_dir.val"))->GetBinary(QStringLiteral("thumbnail.png"))
                : QByteArray();
            if (!bytes.isEmpty()) {
                const QImage image = QImage::fromData(bytes, "PNG");
                QCOMPARE(image.size(), QSize(150, 150));
                ++thumbnails;
            }
            walk(c);
        }
    };
    walk(m_demo->FindDir(QStringLiteral("modules")));
    QVERIFY(thumbnails >= 5);
}

void TestDemoContent::namesUsedAsKeysAreAscii()
{
    // The walk covers the whole raw tree. Folder and value names must be ASCII, apart from three
    // Russian group names. Strings under key-like names, and every string in a Slots or MatGroups
    // folder, must be ASCII. Strings under shown-text names must contain Cyrillic after
    // CatalogueText, and more than 100 of them must be found.
    const QSet<QString> keyValues = { QStringLiteral("code"), QStringLiteral("basic"), QStringLiteral("m_moduleGroup"),
        QStringLiteral("mirroredSlotName"), QStringLiteral("texture0"), QStringLiteral("texture1"),
        QStringLiteral("lampModule"), QStringLiteral("matIcon"), QStringLiteral("headConfig"),
        QStringLiteral("similarName"), QStringLiteral("imageFormat"), QStringLiteral("priceCoef") };
    const QSet<QString> shownTexts = { QStringLiteral("name"), QStringLiteral("descr"), QStringLiteral("line"),
        QStringLiteral("userName"), QStringLiteral("dirName"), QStringLiteral("_rootName"),
        QStringLiteral("anturageLine"), QStringLiteral("place") };
    // The one exception: material groups named as cabinet makers name them, which the scene's
    // colour rule matches by those Russian words.
    const QSet<QString> russianGroups
        = { QStringLiteral("пласть"), QStringLiteral("кромка"), QStringLiteral("накладка") };
    auto isKeyName = [&russianGroups](const QString& name) { return IsAscii(name) || russianGroups.contains(name); };
    int texts = 0;
    std::function<void(ValDir*, const QString&)> walk = [&](ValDir* dir, const QString& path) {
        QVERIFY2(isKeyName(dir->GetName()), qPrintable(path));
        // Values in Slots and MatGroups hold module and material names, so every string in those
        // folders is treated as a key.
        const bool configValues
            = dir->GetName() == QLatin1String("Slots") || dir->GetName() == QLatin1String("MatGroups");
        for (auto it = dir->GetValues().constBegin(); it != dir->GetValues().constEnd(); ++it) {
            const QString where = path + QLatin1Char('/') + it.key();
            QVERIFY2(isKeyName(it.key()), qPrintable(where));
            // Only plain strings go further; values of every other type are skipped after their
            // name check.
            if (it.value().type != ValString)
                continue;
            // Slot contents and material names of configurations are keys too.
            if (keyValues.contains(it.key()) || configValues)
                QVERIFY2(IsAscii(it.value().GetString()), qPrintable(where));
            if (shownTexts.contains(it.key())) {
                QVERIFY2(HasCyrillic(tvp::CatalogueText(it.value().GetString())), qPrintable(where));
                ++texts;
            }
        }
        for (ValDir* c = dir->GetFirstChildDir(); c; c = c->GetNextSiblingDir())
            walk(c, path + QLatin1Char('/') + c->GetName());
    };
    walk(m_demo.get(), QString());
    QVERIFY(texts > 100);
}

void TestDemoContent::configurationsFitTheirModules()
{
    LogCapture log;
    // Runs one ConfigWalker over every configuration of every module, each with its own empty
    // material map. More than 60 configurations must be seen, and the walk must report nothing.
    ConfigWalker walker(m_demo.get());
    int configs = 0;
    for (const ModuleEntry& m : Modules(m_demo.get())) {
        ValDir* config = m.entry->FindDir(QStringLiteral("Config"));
        for (ValDir* c = config->GetFirstChildDir(); c; c = c->GetNextSiblingDir()) {
            QMap<QString, QString> used;
            walker.Walk(m.path, m.entry, c, used, m.path + QLatin1Char(':') + c->GetName());
            ++configs;
        }
        // Mirrored slots name slots of the same module.
        for (ValDir* s = m.entry->FindDir(QStringLiteral("Slots"))->GetFirstChildDir(); s; s = s->GetNextSiblingDir()) {
            const QString mirrored = s->GetString(QStringLiteral("mirroredSlotName"), QString());
            QVERIFY2(mirrored.isEmpty() || FindPath(m.entry, QStringLiteral("Slots/") + mirrored), qPrintable(m.path));
            // m_positions[0] must be 28 bytes, and a slot with animation enabled must also carry
            // an m_positions[1] of the same size.
            QCOMPARE(s->GetBinary(QStringLiteral("m_positions[0]")).size(), 28);
            if (s->GetBool(QStringLiteral("m_animEnabled"), false))
                QCOMPARE(s->GetBinary(QStringLiteral("m_positions[1]")).size(), 28);
        }
    }
    QVERIFY(configs > 60);
    QCOMPARE(walker.problems, QStringList());
    // Every slot group resolves without a word from the catalogue's slot reader.
    QCOMPARE(log.WarningsAndErrors(), QStringList());
}

void TestDemoContent::basicItemsArePriced()
{
    QSet<QString> codes;
    int basicItems = 0;
    for (const ModuleEntry& m : Modules(m_demo.get())) {
        // Mixed configuration kinds fail outright. Modules whose configurations all carry '@'
        // count as basic items, and each needs a unique non-empty code and a Costs folder.
        const int kind = ConfigKind(m.entry);
        QVERIFY2(kind != 0, qPrintable(m.path));
        if (kind != 2)
            continue;
        ++basicItems;
        const QString code
            = m.entry->FindDir(QStringLiteral("Properties"))->GetString(QStringLiteral("code"), QString());
        QVERIFY2(!code.isEmpty() && !codes.contains(code), qPrintable(m.path));
        codes.insert(code);
        const ValDir* costs = FindPath(m.entry, QStringLiteral("Properties/Costs"));
        QVERIFY2(costs, qPrintable(m.path));
        for (const QString& name : ChildNames(m.entry->FindDir(QStringLiteral("Config")))) {
            // The placement is the part before the first '@', e.g. "BP-1@12" has the placement
            // "BP-1", so both Costs/BP-1 and Costs/BP-1@12 must exist.
            const QString placement = name.section(QLatin1Char('@'), 0, 0);
            const ValDir* general = costs->FindDir(placement);
            const ValDir* own = costs->FindDir(name);
            QVERIFY2(general && own, qPrintable(m.path + QLatin1Char(':') + name));
            // A configuration without a price of its own takes the placement's.
            const float price = own->GetFloat(QStringLiteral("cost"), 0.0f) < 0.01f
                ? general->GetFloat(QStringLiteral("cost"), 0.0f)
                : own->GetFloat(QStringLiteral("cost"), 0.0f);
            // The price above falls back to the placement's cost when the configuration's own cost
            // is under 0.01, which includes a missing one read as 0. E.g. own 0 and placement 450
            // give 450. The result must reach 100.
            QVERIFY2(price >= 100.0f, qPrintable(name));
            QVERIFY(HasCyrillic(Text(general, QStringLiteral("place"))));
        }
    }
    QVERIFY(basicItems >= 20);
}

void TestDemoContent::scriptsOfEveryKindResolve()
{
    LogCapture log;
    QSet<QString> commands;
    // Gathers the first word of every module and slot script command, checking the arguments of
    // the kinds that take them.
    for (const ModuleEntry& m : Modules(m_demo.get())) {
        const Script moduleScript(
            FindPath(m.entry, QStringLiteral("Properties"))->GetString(QStringLiteral("script"), QString()));
        for (int i = 0; i < moduleScript.GetCommandCount(); ++i)
            commands << moduleScript.GetCommand(i).value(0);
        for (ValDir* s = m.entry->FindDir(QStringLiteral("Slots"))->GetFirstChildDir(); s; s = s->GetNextSiblingDir()) {
            const Slot slot(s, m.path, m_demo->FindDir(QStringLiteral("modules")));
            const Script& script = slot.GetScript();
            for (int i = 0; i < script.GetCommandCount(); ++i) {
                const QStringList command = script.GetCommand(i);
                const QString where = m.path + QLatin1Char('/') + slot.GetName();
                commands << command.value(0);
                if (command.value(0) == QLatin1String("MESSAGE")) {
                    QCOMPARE(command.size(), 3);
                    // A MESSAGE must name the OnMount or OnUnmount event and carry Cyrillic text.
                    QVERIFY(command.at(1) == QLatin1String("OnMount") || command.at(1) == QLatin1String("OnUnmount"));
                    QVERIFY2(HasCyrillic(tvp::CatalogueText(command.at(2))), qPrintable(where));
                } else if (command.value(0) == BottomHeightRule::CommandName) {
                    BottomHeightRule rule;
                    QCOMPARE(BottomHeightRule::Parse(command, &rule), QString());
                    // The bottom-height command must parse without error and name a module that
                    // the slot's group can supply.
                    QVERIFY2(!slot.GetModulePath(rule.GetModuleEntryName()).isEmpty(), qPrintable(where));
                } else if (command.value(0) == QLatin1String("OLMA_SectionSplitter")) {
                    QCOMPARE(command.size(), 4);
                    // Arguments 2 and 3 of a splitter, its two alternatives, must both resolve as
                    // modules of the slot's group.
                    for (int k : { 2, 3 })
                        QVERIFY2(!slot.GetModulePath(command.at(k) + QStringLiteral(".module")).isEmpty(),
                            qPrintable(where));
                } else if (command.value(0) == QLatin1String("OLMA_SectionFiler")) {
                    // A two-part filer has one number, so last() equals at(1) and the check holds
                    // trivially. With three parts, the range must not run backwards.
                    QVERIFY(command.size() == 2 || command.size() == 3);
                    QVERIFY(command.last().toInt() >= command.at(1).toInt());
                }
            }
        }
    }
    const QSet<QString> expected = { QStringLiteral("nocollisions"),
        QStringLiteral("ChangeMaterialsBySettingNextConfig"), QStringLiteral("MESSAGE"), BottomHeightRule::CommandName,
        QStringLiteral("OLMA_SectionFiler"), QStringLiteral("OLMA_SectionSplitter") };
    // An exact match, so a kind the demo stops using fails just as an unexpected one does. The
    // slot readers must also have logged nothing.
    QCOMPARE(commands, expected);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
}

// The room runs the section and bottom-height rules after placing and moving furniture; the
// catalogue's own configurations must already obey them, or a freshly placed piece would change.
void TestDemoContent::sectionAndHeightRulesHoldInTheConfigurations()
{
    ValDir* modules = m_demo->FindDir(QStringLiteral("modules"));
    ValDir* bookcase = FindPath(modules, QStringLiteral("Shelving/Bookcase.module"));
    for (ValDir* config = bookcase->FindDir(QStringLiteral("Config"))->GetFirstChildDir(); config;
         config = config->GetNextSiblingDir()) {
        ValDir* values = config->FindDir(QStringLiteral("Slots"));
        // For each bookcase configuration, the (first, last) range of every section filer whose
        // slot is filled is collected.
        QList<QPair<int, int>> filled;
        for (ValDir* s = bookcase->FindDir(QStringLiteral("Slots"))->GetFirstChildDir(); s;
             s = s->GetNextSiblingDir()) {
            const QStringList filer
                = Slot(s, QString(), modules).GetScript().FindCommand(QStringLiteral("OLMA_SectionFiler"));
            if (!filer.isEmpty() && !values->GetString(s->GetName(), QString()).isEmpty())
                filled << qMakePair(filer.at(1).toInt(), filer.last().toInt());
        }
        // Each splitter n must then hold its argument 2 when a filled range starts at n + 1 or
        // ends at n, and its argument 3 otherwise. E.g. with a filled range (3, 5), splitters 2
        // and 5 take argument 2 and splitter 4 takes argument 3. Each configuration must have
        // exactly two splitters.
        int splitters = 0;
        for (ValDir* s = bookcase->FindDir(QStringLiteral("Slots"))->GetFirstChildDir(); s;
             s = s->GetNextSiblingDir()) {
            const QStringList splitter
                = Slot(s, QString(), modules).GetScript().FindCommand(QStringLiteral("OLMA_SectionSplitter"));
            if (splitter.isEmpty())
                continue;
            ++splitters;
            const int n = splitter.at(1).toInt();
            bool boundary = false;
            for (const auto& range : filled)
                boundary = boundary || range.first == n + 1 || range.second == n;
            QCOMPARE(values->GetString(s->GetName(), QString()), boundary ? splitter.at(2) : splitter.at(3));
        }
        QCOMPARE(splitters, 2);
    }

    // The wall cabinet's floor configuration on the floor and its wall configuration on the wall.
    ValDir* cabinet = FindPath(modules, QStringLiteral("Shelving/WallCabinet.module"));
    // Floor places the cabinet at z 0 and Wall at z 1.5. Bottom gives the lowest z of that
    // configuration so placed. Each slot with a parseable bottom-height rule must hold the rule's
    // module exactly when the rule holds at that bottom, and be empty otherwise.
    const struct
    {
        const char* config;
        float z;
    } placements[] = { { "Floor", 0.0f }, { "Wall", 1.5f } };
    for (const auto& p : placements) {
        ValDir* config = FindPath(cabinet, QStringLiteral("Config/") + QLatin1String(p.config));
        const float bottom = Bottom(modules, cabinet, config, Mat34::Translation(Vec3(0.0f, 0.0f, p.z)));
        int rules = 0;
        for (ValDir* s = cabinet->FindDir(QStringLiteral("Slots"))->GetFirstChildDir(); s; s = s->GetNextSiblingDir()) {
            BottomHeightRule rule;
            const QStringList command
                = Slot(s, QString(), modules).GetScript().FindCommand(BottomHeightRule::CommandName);
            // Slots without a rule, or with one that fails to parse, are skipped and not counted;
            // exactly two must count.
            if (command.isEmpty() || !BottomHeightRule::Parse(command, &rule).isEmpty())
                continue;
            ++rules;
            const QString mounted = FindPath(config, QStringLiteral("Slots"))->GetString(s->GetName(), QString());
            QCOMPARE(mounted, rule.Holds(bottom) ? rule.moduleName : QString());
        }
        QCOMPARE(rules, 2);
    }
}

// Every template and every text of every report type the demo writes is taken as it is, values
// and what follows included: none is refused by the bound on outside mark-up.
void TestDemoContent::sumsNamedForWhatTheyHold()
{
    // Every sum of the demo's specification and order, in both languages, is named by its label
    // for what it holds, the same way in both documents: the furniture before and after its
    // discount, and what the furniture and the services cost together. None is a bare "to pay".
    struct Sum
    {
        // The placeholder a template carries where this sum goes.
        const char* marker;
        // Words that must all appear, ignoring case, in this sum's label in the Russian templates;
        // the next field does the same for the English ones.
        QStringList russian;
        QStringList english;
    };
    const QList<Sum> sums {
        { "#GROSS_ORDER_COST", { QStringLiteral("мебели"), QStringLiteral("без скидки") },
            { QStringLiteral("Furniture"), QStringLiteral("before discount") } },
        { "#FINAL_ORDER_COST", { QStringLiteral("за мебель") }, { QStringLiteral("for the furniture") } },
        { "#FURNITURE_COST", { QStringLiteral("мебели со скидкой") }, { QStringLiteral("Furniture after discount") } },
        { "#ORDER_TOTAL_COST", { QStringLiteral("за мебель и услуги") }, { QStringLiteral("furniture and services") } },
    };
    // Each of the four templates is turned into plain text through QTextDocument. Non-breaking
    // spaces become ordinary ones, so the expected words match across them.
    int labelled = 0;
    for (const char* name : { "Specification.template.html", "DAO.template.html", "en/Specification.template.html",
             "en/DAO.template.html" }) {
        QFile file(Out(QStringLiteral("demo/templates/") + QLatin1String(name)));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        const QString text = document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
        const bool english = QByteArray(name).startsWith("en/");
        // A marker absent from a template is skipped, and only the first occurrence of each is
        // checked.
        for (const Sum& sum : sums) {
            const qsizetype at = text.indexOf(QLatin1String(sum.marker));
            if (at < 0)
                continue;
            // The label: what stands before the marker, back to the previous sum or line.
            const qsizetype from = std::max(text.lastIndexOf(QLatin1Char('\n'), at), text.lastIndexOf(QLatin1Char('#'), at - 1));
            // The label runs from after the later of two points: the last newline before the
            // marker, or the last '#' before it. E.g. "Furniture before discount:
            // #GROSS_ORDER_COST" gives the label "Furniture before discount: ". With an earlier
            // marker on the same line, the label starts just after that marker's '#'. With
            // neither, both searches give -1 and the label starts at the beginning of the text.
            const QString label = text.mid(from + 1, at - from - 1);
            for (const QString& word : english ? sum.english : sum.russian)
                QVERIFY2(label.contains(word, Qt::CaseInsensitive),
                    qPrintable(QStringLiteral("%1: %2 is labelled \"%3\"").arg(QLatin1String(name), QLatin1String(sum.marker), label)));
            ++labelled;
        }
    }
    // Four templates with four sums allow up to 16 labels; at least 8 must be found.
    QVERIFY(labelled >= 8);
}

void TestDemoContent::documentTextsWithinTheMarkupBound()
{
    int templates = 0;
    // Every file under templates, in sub-folders too, must pass CheckMarkup with values at the
    // markers, and at least five must exist.
    QDirIterator files(Out(QStringLiteral("demo/templates")), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString why;
        QVERIFY2(tvp::CheckMarkup(QString::fromUtf8(file.readAll()), &why, tvp::MarkupValues::AtMarkers),
            qPrintable(path + QStringLiteral(": ") + why));
        ++templates;
    }
    QVERIFY(templates >= 5);
    const QDir types(Out(QStringLiteral("demo/ReportTypes")));
    const QStringList typeFiles = types.entryList({ QStringLiteral("*.tvr") }, QDir::Files);
    QVERIFY(!typeFiles.isEmpty());
    // Then every Unicode string value of every .tvr report type must pass CheckMarkup with values
    // at its end.
    for (const QString& name : typeFiles) {
        const std::unique_ptr<ValDir> type(DDValFile::Load(types.filePath(name), QStringLiteral("report_t")));
        QVERIFY2(type, qPrintable(name));
        for (auto it = type->GetValues().cbegin(); it != type->GetValues().cend(); ++it) {
            // Only Unicode strings are checked; other value types are skipped.
            if (it->type != ValUnicodeString)
                continue;
            QString why;
            // The report goes on after each of them.
            QVERIFY2(tvp::CheckMarkup(it->GetUnicodeString(), &why, tvp::MarkupValues::AtEnd),
                qPrintable(name + QLatin1Char(' ') + it.key() + QStringLiteral(": ") + why));
        }
    }
}

void TestDemoContent::lampsCarryTheirLight()
{
    ValDir* modules = m_demo->FindDir(QStringLiteral("modules"));
    ValDir* lamp = FindPath(modules, QStringLiteral("Service/Lamps/Chandelier.module"));
    QVERIFY(lamp);
    // The chandelier must have its basic configuration, a shadow-casting light, the global
    // entourage line, a script of exactly "nocollisions" and a cut-off of 180. The spot light's
    // parameters are compared exactly.
    QVERIFY(FindPath(
        lamp, QStringLiteral("Config/") + Text(lamp->FindDir(QStringLiteral("Config")), QStringLiteral("basic"))));
    const Light chandelier(lamp->FindDir(QStringLiteral("Light")));
    QVERIFY(chandelier.IsShadowCasting());
    // The room's lamp is entourage that never collides: no report number, no blocked moves.
    const ValDir* properties = lamp->FindDir(QStringLiteral("Properties"));
    QCOMPARE(tvp::CatalogueText(properties->GetString(QStringLiteral("line"), QString())),
        tvp::CatalogueText(m_demo->FindDir(QStringLiteral("global"))->GetString(QStringLiteral("anturageLine"), QString())));
    QCOMPARE(properties->GetString(QStringLiteral("script"), QString()), QStringLiteral("nocollisions"));
    QCOMPARE(chandelier.GetSpotCutOff(), 180.0f);
    const Light spot(FindPath(modules, QStringLiteral("Elements/Lights/SpotLight.module/Light")));
    QCOMPARE(spot.GetSpotCutOff(), 45.0f);
    QCOMPARE(spot.GetSpotExponent(), 10.0f);
    QCOMPARE(spot.GetAttenuationLinear(), 0.1f);
    // Then exactly three modules must carry a Light folder, each with a cut-off inside the
    // accepted ranges.
    int lights = 0;
    for (const ModuleEntry& m : Modules(m_demo.get())) {
        const ValDir* folder = m.entry->FindDir(QStringLiteral("Light"));
        if (!folder)
            continue;
        ++lights;
        // OpenGL takes a cut-off of 0 to 90 degrees, or 180.
        const float cutOff = Light(folder).GetSpotCutOff();
        QVERIFY2((cutOff >= 0.0f && cutOff <= 90.0f) || cutOff == 180.0f, qPrintable(m.path));
    }
    QCOMPARE(lights, 3);
}

void TestDemoContent::scaledCatalogueHasTheRequestedModules_data()
{
    // The rows ask for 200 modules, for exactly the demo's count, and for one fewer, which must be
    // refused with an error that names the demo's count.
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("two hundred") << 200 << true;
    QTest::newRow("just the demo") << DemoModuleCount() << true;
    QTest::newRow("fewer than the demo") << DemoModuleCount() - 1 << false;
}

void TestDemoContent::scaledCatalogueHasTheRequestedModules()
{
    QFETCH(int, modules);
    QFETCH(bool, accepted);
    DemoOptions options;
    options.modules = modules;
    QString error;
    // Builds in memory without writing any file. An accepted build must hold exactly the requested
    // number of modules at distinct paths, with no non-empty code used twice.
    const std::unique_ptr<ValDir> root = BuildDemoCatalogue(options, &error);
    QCOMPARE(bool(root), accepted);
    if (!accepted) {
        QVERIFY(error.contains(QString::number(DemoModuleCount())));
        return;
    }
    const QList<ModuleEntry> entries = Modules(root.get());
    QCOMPARE(entries.size(), modules);
    QSet<QString> paths, codes;
    for (const ModuleEntry& m : entries) {
        paths.insert(m.path);
        const QString code
            = FindPath(m.entry, QStringLiteral("Properties"))->GetString(QStringLiteral("code"), QString());
        QVERIFY2(code.isEmpty() || !codes.contains(code), qPrintable(code));
        codes.insert(code);
    }
    QCOMPARE(paths.size(), modules);
    // The variants keep the catalogue whole.
    ConfigWalker walker(root.get());
    // Only the last eight modules are walked and their photos decoded. Each walk is labelled with
    // the module path alone.
    for (const ModuleEntry& m : entries.mid(entries.size() - 8)) {
        for (ValDir* c = m.entry->FindDir(QStringLiteral("Config"))->GetFirstChildDir(); c;
             c = c->GetNextSiblingDir()) {
            QMap<QString, QString> used;
            walker.Walk(m.path, m.entry, c, used, m.path);
            QVERIFY(!QImage::fromData(c->GetBinary(QStringLiteral("image"))).isNull());
        }
    }
    QCOMPARE(walker.problems, QStringList());
}

void TestDemoContent::brokenCatalogueHasItsDefects_data()
{
    // Each row holds a callback that inspects the broken tree and returns a string, plus the text
    // that string must contain. The check is containment, so a returned log may hold more lines.
    QTest::addColumn<Defect>("defect");
    QTest::addColumn<QString>("expected");
    // Paths are taken relative to modules/Broken.
    auto broken
        = [](ValDir* root, const QString& path) { return FindPath(root, QStringLiteral("modules/Broken/") + path); };
    // The catalogue's slot reader logs what is wrong with a slot's group.
    auto slotError = [](ValDir* root, const QString& slotPath) {
        // Building a Slot on the named entry is what runs its reader. The captured errors are
        // joined one per line and returned.
        LogCapture log;
        const Slot slot(FindPath(root, QStringLiteral("modules/Broken/") + slotPath), QString(),
            root->FindDir(QStringLiteral("modules")));
        return log.errors.join(QLatin1Char('\n'));
    };
    // Counts the children named Twin.module; two means the name really appears twice in one
    // folder.
    QTest::newRow("two entries of one name in a folder") << Defect([=](ValDir* root) {
        return QString::number(
            ChildNames(broken(root, QStringLiteral("Duplicates"))).count(QStringLiteral("Twin.module")));
    }) << QStringLiteral("2");
    QTest::newRow("folder of unknown type") << Defect([=](ValDir* root) {
        return QString::number(broken(root, QStringLiteral("Unknown/_dir.val"))->GetInt(QStringLiteral("type"), 0));
    }) << QStringLiteral("3");
    // modules/Merging lies outside Broken, at the first level, and its _dir.val must hold type 2.
    QTest::newRow("merging folder at the first level") << Defect([](ValDir* root) {
        return QString::number(
            FindPath(root, QStringLiteral("modules/Merging/_dir.val"))->GetInt(QStringLiteral("type"), 0));
    }) << QStringLiteral("2");
    QTest::newRow("group path with a trailing slash")
        << Defect([=](ValDir* root) { return slotError(root, QStringLiteral("BadGroups.module/Slots/trailing")); })
        << QStringLiteral("Не найдена группа модулей \"Stock/Doors/\"");
    QTest::newRow("missing group") << Defect([=](ValDir* root) {
        return slotError(root, QStringLiteral("BadGroups.module/Slots/missing"));
    }) << QStringLiteral("Не найдена группа модулей \"Stock/Nowhere\"");
    QTest::newRow("one module name twice in a recursive group")
        << Defect([=](ValDir* root) { return slotError(root, QStringLiteral("BadGroups.module/Slots/twins")); })
        << QStringLiteral("содержит модули с одинаковыми названиями во вложенных папках. Модуль: Shelf.module");
    // ConfigKind returns 0 only when '@' names and plain names are mixed.
    QTest::newRow("material and slot configurations mixed") << Defect([=](ValDir* root) {
        return QString::number(ConfigKind(broken(root, QStringLiteral("Mixed.module"))));
    }) << QStringLiteral("0");
    QTest::newRow("code with two tildes") << Defect([=](ValDir* root) {
        return FindPath(broken(root, QStringLiteral("Tilde.module")), QStringLiteral("Properties"))
            ->GetString(QStringLiteral("code"), QString());
    }) << QStringLiteral("A~B~C");
    // One byte short of the 24 that ReadBox needs, so ReadBox would give a default box for this
    // module.
    QTest::newRow("bounding box of 23 bytes") << Defect([=](ValDir* root) {
        return QString::number(
            broken(root, QStringLiteral("ShortBox.module"))->GetBinary(QStringLiteral("boundingBox")).size());
    }) << QStringLiteral("23");
    // A non-empty photo that QImage cannot decode gives "undecodable"; an empty one would give
    // "fine" and fail the row.
    QTest::newRow("photo that is no picture") << Defect([=](ValDir* root) {
        const QByteArray bytes
            = broken(root, QStringLiteral("BadPhoto.module/Config/BP-1@12"))->GetBinary(QStringLiteral("image"));
        return QString::fromLatin1(!bytes.isEmpty() && QImage::fromData(bytes).isNull() ? "undecodable" : "fine");
    }) << QStringLiteral("undecodable");
    QTest::newRow("mesh that ends early") << Defect([=](ValDir* root) {
        TvgMesh mesh;
        TvgReader reader;
        // Read must return false for this mesh.
        return reader.Read(broken(root, QStringLiteral("BadMesh.module"))->GetBinary(QStringLiteral("geometry")), mesh)
            ? QStringLiteral("read")
            : QStringLiteral("refused");
    }) << QStringLiteral("refused");
    // Two defects in one configuration. The door's module name does not resolve in the slot's
    // group, and a value remains for old_slot, which the module does not declare.
    QTest::newRow("configuration of a removed slot and an unknown module") << Defect([=](ValDir* root) {
        ValDir* module = broken(root, QStringLiteral("Outdated.module"));
        ValDir* values = FindPath(module, QStringLiteral("Config/Default/Slots"));
        LogCapture log;
        const Slot door(
            FindPath(module, QStringLiteral("Slots/door")), QString(), root->FindDir(QStringLiteral("modules")));
        const bool unknown
            = door.GetModulePath(Text(values, QStringLiteral("door")) + QStringLiteral(".module")).isEmpty();
        const bool removed
            = values->HasValue(QStringLiteral("old_slot")) && !FindPath(module, QStringLiteral("Slots/old_slot"));
        return QStringLiteral("%1 %2").arg(YesNo(unknown), YesNo(removed));
    }) << QStringLiteral("yes yes");
    // Both shelves carry a Body material that differs from the parent's. shelf_a shares the
    // parent's materials while shelf_b keeps its own, so only shelf_a would trip ConfigWalker's
    // group agreement check.
    QTest::newRow("materials that disagree between children") << Defect([=](ValDir* root) {
        ValDir* module = broken(root, QStringLiteral("Mismatch.module"));
        const QString parent = FindPath(module, QStringLiteral("Config/Default/MatGroups"))
                                   ->GetString(QStringLiteral("Body"), QString());
        QStringList found;
        for (const char* slot : { "shelf_a", "shelf_b" }) {
            const QString child = FindPath(
                module, QStringLiteral("Config/Default/Children/") + QLatin1String(slot) + QStringLiteral("/MatGroups"))
                                      ->GetString(QStringLiteral("Body"), QString());
            const bool own = FindPath(module, QStringLiteral("Slots/") + QLatin1String(slot))
                                 ->GetBool(QStringLiteral("m_notChangeParentMaterial"), false);
            found << QStringLiteral("%1:%2:%3")
                         .arg(QLatin1String(slot), child == parent ? QStringLiteral("same") : QStringLiteral("differs"),
                             own ? QStringLiteral("own") : QStringLiteral("shared"));
        }
        return found.join(QLatin1Char(' '));
    }) << QStringLiteral("shelf_a:differs:shared shelf_b:differs:own");
    // Follows Children twice to reach a shelf's Body material, and reports "missing" when no such
    // .tvm exists.
    QTest::newRow("missing material two levels down") << Defect([=](ValDir* root) {
        const QString material = FindPath(broken(root, QStringLiteral("Deep.module")),
            QStringLiteral("Config/Default/Children/inner/Children/shelf/MatGroups"))
                                     ->GetString(QStringLiteral("Body"), QString());
        return root->FindDir(QStringLiteral("materials"))->FindDir(material + QStringLiteral(".tvm"))
            ? material
            : QStringLiteral("missing");
    }) << QStringLiteral("missing");
    QTest::newRow("basic configuration that does not exist") << Defect([=](ValDir* root) {
        ValDir* config = FindPath(broken(root, QStringLiteral("NoBasic.module")), QStringLiteral("Config"));
        return config->FindDir(Text(config, QStringLiteral("basic"))) ? QStringLiteral("found")
                                                                      : QStringLiteral("missing");
    }) << QStringLiteral("missing");
    // The module must exist yet lack Properties, so the row tells a missing module apart from a
    // missing folder; the next row does the same for Config.
    QTest::newRow("module without Properties") << Defect([=](ValDir* root) {
        ValDir* module = broken(root, QStringLiteral("NoProperties.module"));
        return QStringLiteral("%1 %2").arg(
            YesNo(module), YesNo(module && module->FindDir(QStringLiteral("Properties"))));
    }) << QStringLiteral("yes no");
    QTest::newRow("module without Config") << Defect([=](ValDir* root) {
        ValDir* module = broken(root, QStringLiteral("NoConfig.module"));
        return QStringLiteral("%1 %2").arg(YesNo(module), YesNo(module && module->FindDir(QStringLiteral("Config"))));
    }) << QStringLiteral("yes no");
    QTest::newRow("empty texture worn by a material") << Defect([](ValDir* root) {
        // The texture value holds zero bytes, and Broken.tvm still names it.
        return QStringLiteral("%1 %2")
            .arg(root->FindDir(QStringLiteral("textures"))->GetBinary(QStringLiteral("empty.png")).size())
            .arg(FindPath(root, QStringLiteral("materials/Broken.tvm"))
                     ->GetString(QStringLiteral("texture0"), QString()));
    }) << QStringLiteral("0 empty.png");
    QTest::newRow("texture that is no picture") << Defect([](ValDir* root) {
        const QByteArray bytes = root->FindDir(QStringLiteral("textures"))->GetBinary(QStringLiteral("garbage.png"));
        return QString::fromLatin1(!bytes.isEmpty() && QImage::fromData(bytes).isNull() ? "undecodable" : "fine");
    }) << QStringLiteral("undecodable");
    QTest::newRow("material naming a missing texture") << Defect([](ValDir* root) {
        const QString texture
            = FindPath(root, QStringLiteral("materials/Ghost.tvm"))->GetString(QStringLiteral("texture0"), QString());
        return root->FindDir(QStringLiteral("textures"))->HasValue(texture) ? QStringLiteral("found")
                                                                            : QStringLiteral("missing");
    }) << QStringLiteral("missing");
    QTest::newRow("colour configuration showing a missing material") << Defect([](ValDir* root) {
        // matIcon and, in the next row, headConfig point at names with nothing behind them.
        const QString icon
            = FindPath(root, QStringLiteral("matconfigs/X"))->GetString(QStringLiteral("matIcon"), QString());
        return FindPath(root, QStringLiteral("materials/") + icon + QStringLiteral(".tvm")) ? QStringLiteral("found")
                                                                                            : QStringLiteral("missing");
    }) << QStringLiteral("missing");
    QTest::newRow("colour configuration naming a missing head") << Defect([](ValDir* root) {
        const QString head
            = FindPath(root, QStringLiteral("matconfigs/Y"))->GetString(QStringLiteral("headConfig"), QString());
        return FindPath(root, QStringLiteral("matconfigs/") + head) ? QStringLiteral("found")
                                                                    : QStringLiteral("missing");
    }) << QStringLiteral("missing");
    QTest::newRow("lamp module that does not exist") << Defect([](ValDir* root) {
        const QString lamp
            = root->FindDir(QStringLiteral("global"))->GetString(QStringLiteral("lampModule"), QString());
        // An empty lampModule reports "found", so the row demands a non-empty name that does not
        // resolve under modules.
        return !lamp.isEmpty() && !FindPath(root, QStringLiteral("modules/") + lamp) ? QStringLiteral("missing")
                                                                                     : QStringLiteral("found");
    }) << QStringLiteral("missing");
}

void TestDemoContent::brokenCatalogueHasItsDefects()
{
    QFETCH(Defect, defect);
    QFETCH(QString, expected);
    // The defects are inside a file the catalogue loader still opens.
    QVERIFY(Base::Load(Out(QStringLiteral("broken/broken.base"))));
    // The row's callback runs on the raw tree loaded in initTestCase, not on the Base that was
    // just loaded.
    const QString found = defect(m_broken.get());
    QVERIFY2(found.contains(expected), qPrintable(found));
}

// Generates main for the test object. The moc include below is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestDemoContent)
#include "test_demo_content.moc"
