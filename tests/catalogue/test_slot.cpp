/*
 * Checks how a Slot reads its flags, script, positions and module group from a slot entry of a
 * module. init resets program state and builds an in-memory tree: a modules folder holding a
 * wardrobe module whose Slots folder receives the test's entries, and a Двери folder laid out for
 * flat, nested, recursive and duplicate-name group lookups. cleanup frees the tree and resets
 * again, so no test sees another's entries. Positions are stored as seven packed floats and
 * compared as 3x4 matrices within a tolerance. Two tests go through a saved and reloaded catalogue
 * and through two catalogue trees, to check that each module resolves groups in its own catalogue.
 */
#include "base.h"
#include "catalogue_fixture.h"
#include "catalogue_folder.h"
#include "ddval_file.h"
#include "geometry_meta_types.h"
#include "module.h"
#include "quat.h"
#include "slot.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using fixture::AddEntry;
using fixture::AddFolder;
using fixture::AddModule;
using fixture::Cp1251;
using fixture::PackFloats;
using fixture::SetText;
using GroupMap = QMap<QString, QString>;

namespace {

// Given to each slot as its module's path; every slot error message starts with it.
const QString ModulePath = QStringLiteral("Шкафы/Шкаф.module");

// All 12 entries are compared with an absolute tolerance of 1e-5, enough for float rounding in the
// quaternion-to-matrix step.
bool NearMat(const Mat34& a, const Mat34& b)
{
    for (int i = 0; i < 12; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > 1e-5f)
            return false;
    }
    return true;
}

// Gives the 12 entries with four significant digits, for the failure message of COMPARE_MAT.
QString Show(const Mat34& a)
{
    QStringList parts;
    for (float f : a.m)
        parts << QString::number(double(f), 'g', 4);
    return parts.join(QLatin1Char(' '));
}

// Each side is evaluated once: some calls record soft checks.
#define COMPARE_MAT(actual, expected)                                                                                  \
    do {                                                                                                               \
        const Mat34 a_ = (actual), e_ = (expected);                                                                    \
        if (!NearMat(a_, e_))                                                                                          \
            QFAIL(qPrintable(QStringLiteral(#actual " = ") + Show(a_) + QStringLiteral(", expected ") + Show(e_)));    \
    } while (false)

// Translation x, y, z and then quaternion x, y, z, w, the layout read from m_positions; seven
// floats, 28 bytes, as the rows of 27 and 29 bytes in positions_data show.
QByteArray Position(const Vec3& t, const Quat& q)
{
    return PackFloats({ t.x, t.y, t.z, q.x, q.y, q.z, q.w });
}

} // namespace

class TestSlot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void flags_data();
    void flags();
    void scriptAndMirroredName();
    void positions_data();
    void positions();
    void positionIndexAboveOne();
    void nullEntry();

    void findGroupFolder_data();
    void findGroupFolder();
    void groupModules_data();
    void groupModules();
    void duplicateNameKeepsFirst();
    void groupNotSet();
    void groupNotFound_data();
    void groupNotFound();
    void noModulesFolder();
    void modulePathLookup();
    void groupInLoadedCatalogue();
    void groupsOfTwoCatalogues();

    void interpolation_data();
    void interpolation();
    void interpolationOutOfRange();

private:
    // A slot entry of the module Шкафы/Шкаф.module; the slot owns nothing of it.
    ValDir* NewSlotEntry(const QString& name, const QString& group);
    // The slot as its module makes it, the module being in the folder modules.
    std::unique_ptr<Slot> MakeSlot(ValDir* entry) const { return MakeSlot(entry, m_modules); }
    // Static so a test can pass another modules folder, or none at all as noModulesFolder does.
    static std::unique_ptr<Slot> MakeSlot(ValDir* entry, ValDir* modules);

    QTemporaryDir m_dir;
    std::unique_ptr<ValDir> m_root;
    // Both point into the tree owned by m_root, and are valid only until cleanup resets it.
    ValDir* m_modules = nullptr;
    ValDir* m_slots = nullptr;
};

void TestSlot::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

// modules/
//   Двери/            A.module, Стекло/ (G.module), Sub/ (B.module), Прочее.txt (C.module),
//                     Z.module with "_isDir", _dir.val
//   Полки/            (no modules)
//   Шкафы/Шкаф.module/Slots
// Children are created last first: a new child goes in front of its siblings.
void TestSlot::init()
{
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    ValDir* modules = m_root->NewDir(QStringLiteral("modules"));
    m_modules = modules;

    ValDir* cabinets = AddFolder(modules, QStringLiteral("Шкафы"));
    // NewSlotEntry adds every slot entry to this Slots folder of the wardrobe module.
    m_slots = AddEntry(cabinets, QStringLiteral("Шкаф.module"))->NewDir(QStringLiteral("Slots"));
    // Полки holds no module, so the folder without modules row expects an empty group even when
    // recursive.
    AddFolder(modules, QStringLiteral("Полки"))->NewDir(QStringLiteral("_dir.val"));

    ValDir* doors = AddFolder(modules, QStringLiteral("Двери"));
    AddEntry(doors, QStringLiteral("_dir.val"))->SetInt(QStringLiteral("type"), 0);
    // Z.module is a folder, not a module: the flat group skips it, while the recursive walk goes
    // into it and finds Y.module.
    AddEntry(AddFolder(doors, QStringLiteral("Z.module")), QStringLiteral("Y.module"));
    // Прочее.txt is a plain entry; the recursive walk also goes through it and finds C.module.
    AddEntry(AddEntry(doors, QStringLiteral("Прочее.txt")), QStringLiteral("C.module"));
    AddEntry(AddFolder(doors, QStringLiteral("Sub")), QStringLiteral("B.module"));
    AddEntry(AddFolder(doors, QStringLiteral("Стекло")), QStringLiteral("G.module"));
    // A.module is the only module placed directly in Двери, so the flat group holds it alone.
    ValDir* a = AddEntry(doors, QStringLiteral("A.module"));
    // A module's own folders are not part of the group.
    AddEntry(a->NewDir(QStringLiteral("Slots")), QStringLiteral("Inner.module"));
}

void TestSlot::cleanup()
{
    m_root.reset();
    m_modules = nullptr;
    m_slots = nullptr;
    fixture::ResetProgramState();
}

ValDir* TestSlot::NewSlotEntry(const QString& name, const QString& group)
{
    ValDir* entry = AddEntry(m_slots, name);
    if (!group.isNull())
        SetText(entry, QStringLiteral("m_moduleGroup"), group);
    return entry;
}

std::unique_ptr<Slot> TestSlot::MakeSlot(ValDir* entry, ValDir* modules)
{
    return std::make_unique<Slot>(entry, ModulePath, modules);
}

void TestSlot::flags_data()
{
    QTest::addColumn<QString>("flag");
    QTest::newRow("none") << QString();
    for (const char* flag : { "m_recursiveModuleGroup", "m_animEnabled", "m_animWithParent", "m_moduleLocked",
             "m_notChangeParentMaterial", "m_notEmpty", "m_invisible", "m_disableCollisions" })
        QTest::newRow(flag) << QString::fromLatin1(flag);
}

void TestSlot::flags()
{
    QFETCH(QString, flag);
    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери"));
    // The none row sets nothing, so every getter must then read false.
    if (!flag.isEmpty())
        entry->SetBool(flag, true);
    const auto slot = MakeSlot(entry);
    const QMap<QString, bool> read { { "m_recursiveModuleGroup", slot->IsRecursiveModuleGroup() },
        { "m_animEnabled", slot->IsAnimEnabled() }, { "m_animWithParent", slot->IsAnimWithParent() },
        { "m_moduleLocked", slot->IsModuleLocked() },
        { "m_notChangeParentMaterial", slot->IsNotChangeParentMaterial() }, { "m_notEmpty", slot->IsNotEmpty() },
        { "m_invisible", slot->IsInvisible() }, { "m_disableCollisions", slot->IsDisableCollisions() } };
    for (auto it = read.constBegin(); it != read.constEnd(); ++it)
        QVERIFY2(it.value() == (it.key() == flag), qPrintable(it.key()));
    QCOMPARE(slot->GetName(), QStringLiteral("Дверь"));
    QCOMPARE(slot->GetValDir(), entry);
}

void TestSlot::scriptAndMirroredName()
{
    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь левая"), QStringLiteral("Двери"));
    SetText(entry, QStringLiteral("m_script"),
        QStringLiteral("MESSAGE OnMount \"Ручки заказываются отдельно\"; OLMA_SectionFiler 2 3"));
    SetText(entry, QStringLiteral("mirroredSlotName"), QStringLiteral("Дверь правая"));
    const auto slot = MakeSlot(entry);

    QCOMPARE(slot->GetScript().GetCommandCount(), 2);
    QCOMPARE(slot->GetScript().FindCommand(QStringLiteral("OLMA_SectionFiler")),
        (QStringList { "OLMA_SectionFiler", "2", "3" }));
    // The quoted message comes back as one token with its blanks; decoding it gives the text back.
    QCOMPARE(tvp::CatalogueText(slot->GetScript().GetCommand(0).at(2)), QStringLiteral("Ручки заказываются отдельно"));
    // Kept as stored and decoded where it is used to find the mirrored slot.
    QCOMPARE(slot->GetMirroredSlotName(), Cp1251(QStringLiteral("Дверь правая")));
    QCOMPARE(slot->GetMirroredSlotNameText(), QStringLiteral("Дверь правая"));

    const auto plain = MakeSlot(NewSlotEntry(QStringLiteral("Полка"), QStringLiteral("Двери")));
    QCOMPARE(plain->GetScript().GetCommandCount(), 0);
    // With no mirroredSlotName stored the decoded name is empty.
    QCOMPARE(plain->GetMirroredSlotNameText(), QString());
}

void TestSlot::positions_data()
{
    QTest::addColumn<bool>("anim");
    QTest::addColumn<QByteArray>("stored0");
    QTest::addColumn<QByteArray>("stored1");
    QTest::addColumn<Mat34>("expected0");
    QTest::addColumn<Mat34>("expected1");

    const float h = std::sqrt(0.5f);
    // With h = sqrt(0.5), this quaternion is a quarter turn about z.
    const Quat turn(0, 0, h, h);
    const Vec3 p0(0.3f, 0, 0.8f), p1(0.3f, -0.3f, 0.8f);
    const QByteArray closed = Position(p0, Quat());
    const QByteArray open = Position(p1, turn);
    const Mat34 closedM = Mat34::Translation(p0);
    const Mat34 openM = Mat34::FromQuat(turn, p1);

    QTest::newRow("both positions") << true << closed << open << closedM << openM;
    // Without m_animEnabled the second position is not read, so position 1 stays the identity.
    QTest::newRow("second ignored without animation") << false << closed << open << closedM << Mat34::Identity;
    QTest::newRow("missing") << true << QByteArray() << QByteArray() << Mat34::Identity << Mat34::Identity;
    // Only exactly 28 bytes are read; one byte fewer or more leaves the identity.
    QTest::newRow("27 bytes") << true << closed.left(27) << open.left(27) << Mat34::Identity << Mat34::Identity;
    QTest::newRow("29 bytes") << true << closed + '\0' << open + '\0' << Mat34::Identity << Mat34::Identity;
    // Position 0 stays the identity here, and GetTransform with it, while position 1 is read.
    QTest::newRow("only the second") << true << QByteArray() << open << Mat34::Identity << openM;
}

void TestSlot::positions()
{
    QFETCH(bool, anim);
    QFETCH(QByteArray, stored0);
    QFETCH(QByteArray, stored1);
    QFETCH(Mat34, expected0);
    QFETCH(Mat34, expected1);

    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери"));
    entry->SetBool(QStringLiteral("m_animEnabled"), anim);
    if (!stored0.isNull())
        entry->SetBinary(QStringLiteral("m_positions[0]"), stored0);
    if (!stored1.isNull())
        entry->SetBinary(QStringLiteral("m_positions[1]"), stored1);
    const auto slot = MakeSlot(entry);
    // GetTransform is the matrix of position 0.
    COMPARE_MAT(slot->GetTransform(), expected0);
    COMPARE_MAT(slot->GetPositionTransform(0), expected0);
    COMPARE_MAT(slot->GetPositionTransform(1), expected1);
}

void TestSlot::positionIndexAboveOne()
{
    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери"));
    entry->SetBinary(QStringLiteral("m_positions[0]"), Position(Vec3(1, 2, 3), Quat()));
    const auto slot = MakeSlot(entry);
    const int before = fixture::SoftCheckCount("slot.cpp");
    COMPARE_MAT(slot->GetPositionTransform(2), Mat34::Translation(Vec3(1, 2, 3)));
    // ~0u is the largest unsigned index; like 2 it gives position 0 back and records a soft check,
    // two in all.
    COMPARE_MAT(slot->GetPositionTransform(~0u), Mat34::Translation(Vec3(1, 2, 3)));
    QCOMPARE(fixture::SoftCheckCount("slot.cpp"), before + 2);
}

void TestSlot::nullEntry()
{
    const int before = fixture::SoftCheckCount("slot.cpp");
    LogCapture log;
    // A null entry records one soft check, and the slot then has no name, no group modules and the
    // identity transform.
    const Slot slot(nullptr, QString(), m_modules);
    QCOMPARE(fixture::SoftCheckCount("slot.cpp"), before + 1);
    QCOMPARE(slot.GetName(), QString());
    QVERIFY(slot.GetGroupModules().isEmpty());
    COMPARE_MAT(slot.GetTransform(), Mat34::Identity);
}

void TestSlot::findGroupFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found"); // name of the folder's parent + "/" + folder, or empty

    // One segment finds the folder directly under modules, so its parent's name is modules.
    QTest::newRow("one level") << "Двери"
                               << "modules/Двери";
    QTest::newRow("two levels") << "Двери/Стекло"
                                << "Двери/Стекло";
    // Paths are not normalised: an empty segment from a trailing, leading or doubled slash finds
    // nothing.
    QTest::newRow("trailing slash") << "Двери/"
                                    << "";
    QTest::newRow("leading slash") << "/Двери"
                                   << "";
    QTest::newRow("double slash") << "Двери//Стекло"
                                  << "";
    QTest::newRow("missing folder") << "Окна"
                                    << "";
    QTest::newRow("missing below") << "Двери/Окна"
                                   << "";
    // Folder names are compared with case.
    QTest::newRow("case matters") << "двери"
                                  << "";
}

void TestSlot::findGroupFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, found);
    const ValDir* folder = Slot::FindModuleGroupFolder(m_modules, path);
    if (found.isEmpty()) {
        QCOMPARE(folder, nullptr);
        return;
    }
    QVERIFY(folder);
    QCOMPARE(folder->GetParentDir()->GetName() + QLatin1Char('/') + folder->GetName(), found);
}

void TestSlot::groupModules_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<GroupMap>("expected");

    // The flat group skips Стекло, Sub, Прочее.txt and Z.module, and never looks into A.module's
    // own Slots.
    QTest::newRow("flat") << "Двери" << false << GroupMap { { "A.module", "Двери/A.module" } };
    // Keys are module names and values paths below modules; the walk finds modules in nested
    // folders and in the plain entry Прочее.txt.
    QTest::newRow("recursive") << "Двери" << true
                               << GroupMap { { "A.module", "Двери/A.module" }, { "B.module", "Двери/Sub/B.module" },
                                      { "G.module", "Двери/Стекло/G.module" },
                                      { "C.module", "Двери/Прочее.txt/C.module" },
                                      { "Y.module", "Двери/Z.module/Y.module" } };
    QTest::newRow("nested group") << "Двери/Стекло" << false << GroupMap { { "G.module", "Двери/Стекло/G.module" } };
    QTest::newRow("folder without modules") << "Полки" << true << GroupMap {};
}

void TestSlot::groupModules()
{
    QFETCH(QString, group);
    QFETCH(bool, recursive);
    QFETCH(GroupMap, expected);

    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), group);
    entry->SetBool(QStringLiteral("m_recursiveModuleGroup"), recursive);
    LogCapture log;
    const auto slot = MakeSlot(entry);
    QCOMPARE(slot->GetModuleGroup(), group);
    QCOMPARE(slot->GetGroupModules(), expected);
    // Groups that resolve log no warning or error.
    QCOMPARE(log.WarningsAndErrors(), QStringList());
}

void TestSlot::duplicateNameKeepsFirst()
{
    ValDir* doors = m_modules->FindDir(QStringLiteral("Двери"));
    // Visited after the A.module that stands directly in the group folder.
    AddEntry(doors->FindDir(QStringLiteral("Sub")), QStringLiteral("A.module"));
    AddEntry(doors->FindDir(QStringLiteral("Стекло")), QStringLiteral("A.module"));

    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери"));
    entry->SetBool(QStringLiteral("m_recursiveModuleGroup"), true);
    LogCapture log;
    const auto slot = MakeSlot(entry);
    QCOMPARE(slot->GetGroupModules().value(QStringLiteral("A.module")), QStringLiteral("Двери/A.module"));
    const QString error = ModulePath
        + QStringLiteral(" - Дверь- Группа модулей \"Двери\" содержит модули с "
                         "одинаковыми названиями во вложенных папках. Модуль: A.module");
    QCOMPARE(log.errors, (QStringList { error, error }));
    QVERIFY(log.warnings.isEmpty());
}

void TestSlot::groupNotSet()
{
    LogCapture log;
    const auto slot = MakeSlot(NewSlotEntry(QStringLiteral("Полка"), QString()));
    // With no m_moduleGroup the slot logs one error and has no group modules.
    QCOMPARE(log.errors, QStringList { ModulePath + QStringLiteral(" - Полка - Группа модулей для слота не задана") });
    QVERIFY(slot->GetGroupModules().isEmpty());
    // Not a group the catalogue lacks.
    QVERIFY(slot->MissingGroupRow().isEmpty());
}

void TestSlot::groupNotFound_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("missing folder") << "Окна";
    QTest::newRow("trailing slash") << "Двери/";
    QTest::newRow("missing subfolder") << "Окна/Стекло";
}

void TestSlot::groupNotFound()
{
    QFETCH(QString, group);

    LogCapture log;
    const auto slot = MakeSlot(NewSlotEntry(QStringLiteral("Полка"), group));
    QCOMPARE(log.errors,
        QStringList { ModulePath + QStringLiteral(" - Полка - Не найдена группа модулей \"%1\"").arg(group) });
    QVERIFY(slot->GetGroupModules().isEmpty());
    // A named group that is not found gives the row (группа) followed by the name as written.
    QCOMPARE(slot->MissingGroupRow(), QStringLiteral("(группа) ") + group);
    // A group found is no row.
    QVERIFY(MakeSlot(NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери")))->MissingGroupRow().isEmpty());
}

// A module of no catalogue tree resolves no group, and nothing dereferences the missing folder.
void TestSlot::noModulesFolder()
{
    const int before = fixture::SoftCheckCount("slot.cpp");
    LogCapture log;
    // With no modules folder the group is reported as not found, and one soft check is recorded.
    const auto slot = MakeSlot(NewSlotEntry(QStringLiteral("Полка"), QStringLiteral("Двери")), nullptr);
    QCOMPARE(log.errors.size(), 1);
    QVERIFY(log.errors.first().contains(QStringLiteral("Не найдена группа модулей \"Двери\"")));
    QCOMPARE(fixture::SoftCheckCount("slot.cpp"), before + 1);
    // A null modules folder finds no folder, whatever the path.
    QCOMPARE(Slot::FindModuleGroupFolder(nullptr, QStringLiteral("Двери")), nullptr);
}

void TestSlot::modulePathLookup()
{
    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери"));
    entry->SetBool(QStringLiteral("m_recursiveModuleGroup"), true);
    const auto slot = MakeSlot(entry);

    LogCapture log;
    // GetModulePath takes a module name and gives its path in the group; the recursive group
    // reaches Sub's B.module.
    QCOMPARE(slot->GetModulePath(QStringLiteral("B.module")), QStringLiteral("Двери/Sub/B.module"));
    QVERIFY(log.errors.isEmpty());
    // A name without .module, or one not in the group, gives an empty path and logs an error
    // naming it.
    QCOMPARE(slot->GetModulePath(QStringLiteral("B")), QString());
    QCOMPARE(slot->GetModulePath(QStringLiteral("Окно.module")), QString());
    QCOMPARE(log.errors,
        (QStringList { QStringLiteral("Поиск в группе модулей несуществующего модуля \"B\""),
            QStringLiteral("Поиск в группе модулей несуществующего модуля \"Окно.module\"") }));

    // ContainsModule takes the full path as the group's values hold it; a bare name or the wrong
    // folder is not found.
    QVERIFY(slot->ContainsModule(QStringLiteral("Двери/Sub/B.module")));
    QVERIFY(!slot->ContainsModule(QStringLiteral("B.module")));
    QVERIFY(!slot->ContainsModule(QStringLiteral("Двери/B.module")));
}

// Through a saved and loaded catalogue: its folder tree gives each module the catalogue's "modules",
// where the module's slots resolve their groups, and a loaded folder lists its children in the
// reverse of the order they were saved in.
void TestSlot::groupInLoadedCatalogue()
{
    ValDir root(nullptr, QStringLiteral("/"));
    ValDir* modules = root.NewDir(QStringLiteral("modules"));
    ValDir* doors = AddFolder(modules, QStringLiteral("Двери"));
    // Вторая is created first, so Первая stands in front in memory; the loaded folder lists them
    // reversed, the X.module of Вторая is kept, and the one in Первая logs the duplicate error.
    AddModule(AddFolder(doors, QStringLiteral("Вторая")), QStringLiteral("X.module"));
    AddModule(AddFolder(doors, QStringLiteral("Первая")), QStringLiteral("X.module"));
    ValDir* entry = AddModule(AddFolder(modules, QStringLiteral("Шкафы")), QStringLiteral("Шкаф.module"));
    fixture::AddConfig(entry, QStringLiteral("Основная"), true);
    ValDir* slotFolder = entry->FindDir(QStringLiteral("Slots"));
    ValDir* saved = AddEntry(slotFolder, QStringLiteral("Дверь"));
    SetText(saved, QStringLiteral("m_moduleGroup"), QStringLiteral("Двери"));
    saved->SetBool(QStringLiteral("m_recursiveModuleGroup"), true);
    saved->SetBool(QStringLiteral("m_animEnabled"), true);
    // Only position 1 is stored, with animation on, to check that it survives saving and loading.
    saved->SetBinary(QStringLiteral("m_positions[1]"), Position(Vec3(0.5f, 0, 0), Quat()));
    const QString path = m_dir.filePath(QStringLiteral("slots.base"));
    QVERIFY(DDValFile::Save(path, QStringLiteral("tvp_base"), &root));

    // Reset before loading, so the module found next comes from this load alone.
    fixture::ResetProgramState();
    const auto base = Base::Load(path);
    QVERIFY(base);
    ValDir* loaded = base->GetValDir()->FindDir(QStringLiteral("modules"));
    QVERIFY(loaded);
    // Loading the folder tree makes Module::GetModule find the wardrobe, with the loaded modules
    // folder as its own.
    const auto tree = CatalogueFolder::Load(loaded);
    const std::shared_ptr<Module> wardrobe = Module::GetModule(QStringLiteral("Шкафы/Шкаф.module"));
    QVERIFY(wardrobe);
    // Groups of this module's slots resolve in the loaded catalogue's modules folder, not in the
    // tree of init.
    QCOMPARE(wardrobe->GetModulesFolder(), loaded);
    LogCapture log;
    const auto slot = wardrobe->GetSlot(QStringLiteral("Дверь"));
    QVERIFY(slot);
    QCOMPARE(slot->GetGroupModules(), (GroupMap { { "X.module", "Двери/Вторая/X.module" } }));
    QCOMPARE(log.errors,
        QStringList { ModulePath
            + QStringLiteral(" - Дверь- Группа модулей \"Двери\" содержит модули с одинаковыми названиями во "
                             "вложенных папках. Модуль: X.module") });
    COMPARE_MAT(slot->GetPositionTransform(1), Mat34::Translation(Vec3(0.5f, 0, 0)));
}

// Two catalogues open side by side, their modules at the same paths: each module's slots resolve
// in its own catalogue, whichever was opened last, and a group only the other one has is missing.
void TestSlot::groupsOfTwoCatalogues()
{
    struct Catalogue
    {
        // root is declared before modules, so it is built first and modules can be made from it.
        std::unique_ptr<ValDir> root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
        ValDir* modules = root->NewDir(QStringLiteral("modules"));
        std::unique_ptr<CatalogueFolder> tree;
    };
    Catalogue catalogues[2];
    // Each catalogue has a door module of its own name, so the group shows which catalogue it was
    // resolved in.
    const QString doors[2] = { QStringLiteral("Дуб.module"), QStringLiteral("Орех.module") };
    for (int i = 0; i < 2; ++i) {
        ValDir* modules = catalogues[i].modules;
        AddModule(AddFolder(modules, QStringLiteral("Двери")), doors[i]);
        // Only the first catalogue gets the Стёкла group, so only the second one's Стекло slot
        // misses it.
        if (i == 0)
            AddModule(AddFolder(modules, QStringLiteral("Стёкла")), QStringLiteral("Стекло.module"));
        ValDir* slotFolder = AddModule(AddFolder(modules, QStringLiteral("Шкафы")), QStringLiteral("Шкаф.module"))
                                 ->FindDir(QStringLiteral("Slots"));
        SetText(
            AddEntry(slotFolder, QStringLiteral("Дверь")), QStringLiteral("m_moduleGroup"), QStringLiteral("Двери"));
        SetText(
            AddEntry(slotFolder, QStringLiteral("Стекло")), QStringLiteral("m_moduleGroup"), QStringLiteral("Стёкла"));
    }
    LogCapture log;
    // Both trees are loaded before any check, so the second is the last opened when the first
    // one's slots are checked.
    for (Catalogue& catalogue : catalogues)
        catalogue.tree = CatalogueFolder::Load(catalogue.modules);

    for (int i = 0; i < 2; ++i) {
        // Шкафы is the front child because it was added last, and a new child goes in front of its
        // siblings.
        const CatalogueFolder* cabinets = catalogues[i].tree->GetChildren().front().get();
        QCOMPARE(cabinets->GetPath(), QStringLiteral("Шкафы"));
        // value(0) gives a null pointer when the folder has no module, which the QVERIFY below
        // catches.
        const std::shared_ptr<Module> wardrobe = cabinets->GetModules().value(0);
        QVERIFY(wardrobe);
        QCOMPARE(wardrobe->GetModulesFolder(), catalogues[i].modules);
        QCOMPARE(wardrobe->GetSlot(QStringLiteral("Дверь"))->GetGroupModules(),
            (GroupMap { { doors[i], QStringLiteral("Двери/") + doors[i] } }));
        QCOMPARE(wardrobe->GetSlot(QStringLiteral("Стекло"))->MissingGroupRow(),
            i == 0 ? QString() : QStringLiteral("(группа) Стёкла"));
    }
    // Filtered to not-found errors: the only one is the second catalogue's Стекло slot; the first
    // catalogue has Стёкла.
    QCOMPARE(log.errors.filter(QStringLiteral("Не найдена группа модулей")),
        QStringList { QStringLiteral("Шкафы/Шкаф.module - Стекло - Не найдена группа модулей \"Стёкла\"") });
}

void TestSlot::interpolation_data()
{
    QTest::addColumn<Quat>("q0");
    QTest::addColumn<Quat>("q1");
    QTest::addColumn<Quat>("halfway");

    const float h = std::sqrt(0.5f);
    // The halfway point of a quarter turn about z is an eighth turn, whose quaternion holds sin
    // and cos of pi/8.
    const float s = std::sin(float(M_PI) / 8), c = std::cos(float(M_PI) / 8);
    QTest::newRow("door opening a quarter turn") << Quat() << Quat(0, 0, h, h) << Quat(0, 0, s, c);
    // The same end rotation stored with the opposite sign: still the shorter arc.
    QTest::newRow("opposite signs") << Quat() << Quat(0, 0, -h, -h) << Quat(0, 0, s, c);
    // With equal ends, the halfway rotation is the same rotation.
    QTest::newRow("equal rotations") << Quat(h, 0, 0, h) << Quat(h, 0, 0, h) << Quat(h, 0, 0, h);
}

void TestSlot::interpolation()
{
    QFETCH(Quat, q0);
    QFETCH(Quat, q1);
    QFETCH(Quat, halfway);

    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери"));
    entry->SetBool(QStringLiteral("m_animEnabled"), true);
    entry->SetBinary(QStringLiteral("m_positions[0]"), Position(Vec3(0.2f, 0, 1), q0));
    entry->SetBinary(QStringLiteral("m_positions[1]"), Position(Vec3(0.6f, -0.4f, 1), q1));
    const auto slot = MakeSlot(entry);

    const int before = fixture::SoftCheckCount("slot.cpp");
    COMPARE_MAT(slot->GetInterpolatedTransform(0), slot->GetPositionTransform(0));
    COMPARE_MAT(slot->GetInterpolatedTransform(1), slot->GetPositionTransform(1));
    // The translation is linear: halfway between (0.2, 0, 1) and (0.6, -0.4, 1) is (0.4, -0.2, 1).
    COMPARE_MAT(slot->GetInterpolatedTransform(0.5f), Mat34::FromQuat(halfway, Vec3(0.4f, -0.2f, 1)));
    // Values from 0 to 1 record no soft check.
    QCOMPARE(fixture::SoftCheckCount("slot.cpp"), before);
}

void TestSlot::interpolationOutOfRange()
{
    ValDir* entry = NewSlotEntry(QStringLiteral("Дверь"), QStringLiteral("Двери"));
    entry->SetBool(QStringLiteral("m_animEnabled"), true);
    // Position 0 is not stored and stays the identity, so the interpolated translation along x
    // equals the parameter itself.
    entry->SetBinary(QStringLiteral("m_positions[1]"), Position(Vec3(1, 0, 0), Quat()));
    const auto slot = MakeSlot(entry);
    const int before = fixture::SoftCheckCount("slot.cpp");
    // Recorded, and computed on: the caller gets the extrapolated position.
    COMPARE_MAT(slot->GetInterpolatedTransform(-0.5f), Mat34::Translation(Vec3(-0.5f, 0, 0)));
    COMPARE_MAT(slot->GetInterpolatedTransform(1.5f), Mat34::Translation(Vec3(1.5f, 0, 0)));
    // Each value outside 0 to 1 records one soft check, two for these two calls.
    QCOMPARE(fixture::SoftCheckCount("slot.cpp"), before + 2);
}

QTEST_GUILESS_MAIN(TestSlot)
#include "test_slot.moc"
