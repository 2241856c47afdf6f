/*
 * Tests Base, which builds on a catalogue tree and publishes its settings into program globals
 * (price coefficient, anturage line, lamp module, ambient light and version), and Base::Load,
 * which reads a saved catalogue and keeps the result in g_bases under its path. Local helpers
 * build one small complete catalogue, write it to bytes through DDValFile::Save into a QBuffer,
 * and load bytes back the same way, so that truncated, foreign or bit-flipped input needs no file
 * on disk. Every test starts and ends with a reset of the program state. The run works in a
 * temporary current folder, so soft-check records land there. LogCapture collects the warnings,
 * which are matched by their start against the Refused and Missing texts.
 */
#include "base.h"
#include "catalogue_fixture.h"
#include "ddval_file.h"
#include "geometry_meta_types.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using TreeBuilder = std::function<void(ValDir* root)>;

using fixture::Cp1251;
using fixture::SetText;

namespace {

// Start of the warning logged when Base::Load refuses its input; tests compare only the start of a
// logged line.
const QString Refused = QStringLiteral(
    "Невозможно загрузить базу, возможно формат файла неверен или не поддерживается текущей версией программы");
// Start of the warning logged when no file exists at the given path.
const QString Missing = QStringLiteral("Не найден файл базы.");

// A small complete catalogue.
std::unique_ptr<ValDir> MakeCatalogue(const QString& line, const QString& version)
{
    // The root holds version and _rootName, empty textures and materials folders, a modules folder
    // with one folder of one module entry, and a global folder; loadFile and samePathTwice expect
    // the values set here, such as 1.2 and ambient 0.25/0.5/0.75.
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    SetText(root.get(), QStringLiteral("version"), version);
    SetText(root.get(), QStringLiteral("_rootName"), QStringLiteral("Каталог"));
    root->NewDir(QStringLiteral("textures"));
    root->NewDir(QStringLiteral("materials"));
    ValDir* modules = root->NewDir(QStringLiteral("modules"));
    fixture::AddFolder(modules, QStringLiteral("Шкафы"))->NewDir(QStringLiteral("Шкаф.module"));
    ValDir* global = root->NewDir(QStringLiteral("global"));
    // Set as a plain string, not through SetText, because the text has only ASCII digits and a
    // point; it reaches g_priceCoef as 1.2.
    global->SetString(QStringLiteral("priceCoef"), QStringLiteral("1.2"));
    SetText(global, QStringLiteral("anturageLine"), line);
    SetText(global, QStringLiteral("lampModule"), QStringLiteral("Свет/Люстра.module"));
    ValDir* ambient = global->NewDir(QStringLiteral("ambientLight"));
    ambient->SetFloat(QStringLiteral("red"), 0.25f);
    ambient->SetFloat(QStringLiteral("green"), 0.5f);
    ambient->SetFloat(QStringLiteral("blue"), 0.75f);
    return root;
}

// Writes root with the given subtype into a memory buffer and returns its bytes, so that rows can
// cut or alter a known good serialisation.
QByteArray Bytes(const ValDir* root, const QString& subtype)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DDValFile::Save(&buffer, subtype, root);
    return buffer.data();
}

// Feeds bytes to Base::Load through a buffer opened read-only, under the given name.
std::shared_ptr<Base> LoadBytes(const QByteArray& bytes, const QString& name)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Base::Load(&buffer, name);
}

// Returns false on an empty list; a warning only has to begin with text, so extra detail after the
// fixed message does not matter.
bool AnyStartsWith(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines) {
        if (line.startsWith(text))
            return true;
    }
    return false;
}

} // namespace

class TestBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void settings_data();
    void settings();
    void cyrillicTexts();
    void settingsKeptWithoutGlobal();
    void ambientKeptWithoutFolder();
    void nullRoot();

    void loadFile();
    void missingFileKeepsEntry();
    void otherSubtypeRemovesEntry();
    void samePathTwice();
    void refusedInputs_data();
    void refusedInputs();
    void damagedFilesNeverCrash();

private:
    // Paths inside the temporary folder that initTestCase also makes the current one.
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestBase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Moving the current folder here keeps errorlog.txt, which nullRoot counts, inside the
    // temporary folder.
    QDir::setCurrent(m_dir.path());
}

void TestBase::init()
{
    // Resetting before each test keeps a value left by an earlier test from satisfying a
    // comparison; cleanup resets again afterwards.
    fixture::ResetProgramState();
}

void TestBase::cleanup()
{
    fixture::ResetProgramState();
}

void TestBase::settings_data()
{
    // Each row is a builder that fills an empty root, plus the expected coefficient, ambient light
    // and decoded version.
    QTest::addColumn<TreeBuilder>("build");
    QTest::addColumn<double>("priceCoef");
    QTest::addColumn<Vec3>("ambient");
    QTest::addColumn<QString>("version");

    // Turns a filler of the global folder into a builder that first creates that folder under the
    // root.
    auto withGlobal = [](std::function<void(ValDir*)> fill) {
        return TreeBuilder([fill](ValDir* root) { fill(root->NewDir(QStringLiteral("global"))); });
    };
    // Captures withGlobal by reference; that is fine because coef is only called while this
    // function runs.
    auto coef = [&](const QString& text) {
        return withGlobal([text](ValDir* g) { g->SetString(QStringLiteral("priceCoef"), text); });
    };
    auto row = [](const char* name, const TreeBuilder& build, double priceCoef, const Vec3& ambient,
                   const QString& version) { QTest::newRow(name) << build << priceCoef << ambient << version; };
    // Expected when the tree has no ambientLight, which leaves the reset value in place.
    const Vec3 black(0.0f);

    const TreeBuilder versionOnly
        = [](ValDir* root) { SetText(root, QStringLiteral("version"), QStringLiteral("3.1 бета")); };
    // Without a global folder the root's version is still read, while priceCoef keeps its reset
    // value 1.0.
    row("no global, version still read", versionOnly, 1.0, black, QStringLiteral("3.1 бета"));
    row("global without priceCoef", withGlobal([](ValDir*) {}), 1.0, black, QString());
    row("priceCoef with a point", coef(QStringLiteral("1.15")), 1.15, black, QString());
    // Text that does not parse, an empty string and "inf" all give 0.0 rather than keeping 1.0;
    // "1,5" shows a decimal comma is read as 1.5.
    row("priceCoef not a number", coef(QStringLiteral("abc")), 0.0, black, QString());
    row("priceCoef empty", coef(QString()), 0.0, black, QString());
    row("priceCoef with a decimal comma", coef(QStringLiteral("1,5")), 1.5, black, QString());
    row("priceCoef infinite", coef(QStringLiteral("inf")), 0.0, black, QString());
    // A partial ambientLight folder sets the missing green and blue channels to 0 rather than
    // keeping earlier values.
    row("ambientLight with only red",
        withGlobal([](ValDir* g) { g->NewDir(QStringLiteral("ambientLight"))->SetFloat(QStringLiteral("red"), 0.5f); }),
        1.0, Vec3(0.5f, 0.0f, 0.0f), QString());
    // version is read only at the root, never inside global.
    row("version inside global is not read",
        withGlobal([](ValDir* g) { SetText(g, QStringLiteral("version"), QStringLiteral("9.9")); }), 1.0, black,
        QString());
}

void TestBase::settings()
{
    QFETCH(TreeBuilder, build);
    QFETCH(double, priceCoef);
    QFETCH(Vec3, ambient);
    QFETCH(QString, version);

    ValDir root(nullptr, QStringLiteral("/"));
    build(&root);
    // Created after the tree is built, so it holds only what the Base constructor logs; every row,
    // even the unparseable coefficient, must log nothing.
    LogCapture log;
    const Base base(&root);
    QCOMPARE(base.GetValDir(), &root);
    QCOMPARE(g_priceCoef, priceCoef);
    QCOMPARE(g_anturageLine, QString());
    QCOMPARE(g_lampModule, QString());
    QCOMPARE(g_ambientLight, ambient);
    // g_baseVersion keeps the stored Windows-1251 text, so it is compared after decoding.
    QCOMPARE(tvp::CatalogueText(g_baseVersion), version);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
}

void TestBase::cyrillicTexts()
{
    ValDir root(nullptr, QStringLiteral("/"));
    ValDir* global = root.NewDir(QStringLiteral("global"));
    SetText(global, QStringLiteral("anturageLine"), QStringLiteral("Аксессуары"));
    SetText(global, QStringLiteral("lampModule"), QStringLiteral("Свет/Люстра.module"));
    const Base base(&root);
    // Kept as stored; whoever shows them or compares them decodes them.
    QCOMPARE(g_anturageLine, Cp1251(QStringLiteral("Аксессуары")));
    QCOMPARE(g_lampModule, Cp1251(QStringLiteral("Свет/Люстра.module")));
    QCOMPARE(tvp::CatalogueText(g_anturageLine), QStringLiteral("Аксессуары"));
    QCOMPARE(tvp::CatalogueText(g_lampModule), QStringLiteral("Свет/Люстра.module"));
}

void TestBase::settingsKeptWithoutGlobal()
{
    const auto first = MakeCatalogue(QStringLiteral("Аксессуары"), QStringLiteral("1.0"));
    // The first Base publishes all settings; the second has a root version but no global folder.
    const Base a(first.get());
    ValDir second(nullptr, QStringLiteral("/"));
    second.SetString(QStringLiteral("version"), QStringLiteral("2.0"));
    const Base b(&second);

    // Without a global folder the earlier settings survive and only the version is replaced; that
    // version was stored with SetString, so it compares raw as "2.0".
    QCOMPARE(g_priceCoef, 1.2);
    QCOMPARE(tvp::CatalogueText(g_anturageLine), QStringLiteral("Аксессуары"));
    QCOMPARE(tvp::CatalogueText(g_lampModule), QStringLiteral("Свет/Люстра.module"));
    QCOMPARE(g_ambientLight, Vec3(0.25f, 0.5f, 0.75f));
    QCOMPARE(g_baseVersion, QStringLiteral("2.0"));
}

void TestBase::ambientKeptWithoutFolder()
{
    // Preset so the test can see that a global folder without ambientLight leaves the ambient
    // light alone while priceCoef "2" still replaces the coefficient.
    g_ambientLight = Vec3(0.1f, 0.2f, 0.3f);
    ValDir root(nullptr, QStringLiteral("/"));
    root.NewDir(QStringLiteral("global"))->SetString(QStringLiteral("priceCoef"), QStringLiteral("2"));
    const Base base(&root);
    QCOMPARE(g_priceCoef, 2.0);
    QCOMPARE(g_ambientLight, Vec3(0.1f, 0.2f, 0.3f));
}

void TestBase::nullRoot()
{
    g_priceCoef = 3.0;
    // Counted first because errorlog.txt grows over the whole run; a null root adds exactly one
    // record attributed to base.cpp and leaves g_priceCoef at 3.0.
    const int before = fixture::SoftCheckCount("base.cpp");
    const Base base(nullptr);
    QCOMPARE(base.GetValDir(), nullptr);
    QCOMPARE(fixture::SoftCheckCount("base.cpp"), before + 1);
    QCOMPARE(g_priceCoef, 3.0);
}

void TestBase::loadFile()
{
    const auto catalogue = MakeCatalogue(QStringLiteral("Аксессуары"), QStringLiteral("4.2"));
    const QString path = PathOf(QStringLiteral("Каталог.base"));
    // "tvp_base" is the subtype the loader accepts; refusedInputs and otherSubtypeRemovesEntry
    // show "dealer" and "scene" refused.
    QVERIFY(DDValFile::Save(path, QStringLiteral("tvp_base"), catalogue.get()));

    LogCapture log;
    const auto base = Base::Load(path);
    QVERIFY(base);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
    // One successful load leaves exactly one registered base, and FindLoaded returns that same
    // shared pointer for the path.
    QCOMPARE(g_bases.size(), 1);
    QCOMPARE(Base::FindLoaded(path), base);
    QCOMPARE(g_baseVersion, QStringLiteral("4.2"));
    QCOMPARE(g_priceCoef, 1.2);
    QCOMPARE(tvp::CatalogueText(g_anturageLine), QStringLiteral("Аксессуары"));
    QCOMPARE(g_ambientLight, Vec3(0.25f, 0.5f, 0.75f));
    // The module folder and the root name survive the round trip through the file.
    const ValDir* modules = base->GetValDir()->FindDir(QStringLiteral("modules"));
    QVERIFY(modules);
    QVERIFY(modules->FindDir(QStringLiteral("Шкафы")));
    QCOMPARE(tvp::CatalogueText(base->GetValDir()->GetString(QStringLiteral("_rootName"), QString())),
        QStringLiteral("Каталог"));
}

void TestBase::missingFileKeepsEntry()
{
    const auto catalogue = MakeCatalogue(QString(), QStringLiteral("1"));
    const QString path = PathOf(QStringLiteral("gone.base"));
    QVERIFY(DDValFile::Save(path, QStringLiteral("tvp_base"), catalogue.get()));
    const auto first = Base::Load(path);
    QVERIFY(first);
    QVERIFY(QFile::remove(path));

    LogCapture log;
    // A vanished file gives null and the Missing warning, yet the base from the earlier load stays
    // registered under the path.
    QCOMPARE(Base::Load(path), nullptr);
    QVERIFY2(AnyStartsWith(log.warnings, Missing), qPrintable(log.warnings.join('\n')));
    QCOMPARE(Base::FindLoaded(path), first);
    QCOMPARE(g_bases.size(), 1);
}

void TestBase::otherSubtypeRemovesEntry()
{
    const auto catalogue = MakeCatalogue(QStringLiteral("Аксессуары"), QStringLiteral("1"));
    const QString path = PathOf(QStringLiteral("project.base"));
    QVERIFY(DDValFile::Save(path, QStringLiteral("tvp_base"), catalogue.get()));
    QVERIFY(Base::Load(path));

    // A project file saved under a catalogue's name.
    const auto project = MakeCatalogue(QStringLiteral("Другая"), QStringLiteral("2"));
    // The same path is overwritten with a file of another subtype.
    QVERIFY(DDValFile::Save(path, QStringLiteral("scene"), project.get()));
    LogCapture log;
    QCOMPARE(Base::Load(path), nullptr);
    QVERIFY2(AnyStartsWith(log.warnings, Refused), qPrintable(log.warnings.join('\n')));
    // Unlike a missing file, a refused file removes the entry registered for its path, while the
    // globals keep the values of the first load.
    QCOMPARE(Base::FindLoaded(path), nullptr);
    QVERIFY(g_bases.isEmpty());
    // The refused file published nothing.
    QCOMPARE(tvp::CatalogueText(g_anturageLine), QStringLiteral("Аксессуары"));
    QCOMPARE(g_baseVersion, QStringLiteral("1"));
}

void TestBase::samePathTwice()
{
    const QString path = PathOf(QStringLiteral("twice.base"));
    const auto one = MakeCatalogue(QStringLiteral("Первая"), QStringLiteral("1"));
    QVERIFY(DDValFile::Save(path, QStringLiteral("tvp_base"), one.get()));
    // The first tree is kept through its pointer to show that reloading does not reuse or free it
    // while first holds the Base.
    const auto first = Base::Load(path);
    QVERIFY(first);
    ValDir* firstTree = first->GetValDir();

    const auto two = MakeCatalogue(QStringLiteral("Вторая"), QStringLiteral("2"));
    QVERIFY(DDValFile::Save(path, QStringLiteral("tvp_base"), two.get()));
    const auto second = Base::Load(path);
    QVERIFY(second);
    // Loading the same path again gives a new Base that replaces the old entry, so g_bases still
    // holds one.
    QVERIFY(second != first);
    QCOMPARE(g_bases.size(), 1);
    QCOMPARE(Base::FindLoaded(path), second);
    QCOMPARE(tvp::CatalogueText(g_anturageLine), QStringLiteral("Вторая"));
    QVERIFY(second->GetValDir() != firstTree);
    QVERIFY(second->GetValDir()->FindDir(QStringLiteral("modules")));

    // Objects built on the first catalogue keep pointing into its tree.
    QCOMPARE(tvp::CatalogueText(
                 firstTree->FindDir(QStringLiteral("global"))->GetString(QStringLiteral("anturageLine"), QString())),
        QStringLiteral("Первая"));
}

void TestBase::refusedInputs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const auto catalogue = MakeCatalogue(QString(), QStringLiteral("1"));
    // All rows except the text file derive from this one good serialisation.
    const QByteArray good = Bytes(catalogue.get(), QStringLiteral("tvp_base"));

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text file") << QByteArray("version=1\n");
    QTest::newRow("dealer data") << Bytes(catalogue.get(), QStringLiteral("dealer"));
    // Only the header survives; the next row drops just the last byte of the body.
    QTest::newRow("header only") << good.left(DDValFile::HeaderSize);
    QTest::newRow("body cut short") << good.left(good.size() - 1);
    QByteArray newer = good;
    // A single changed header byte, at offset 8, has to be refused as well.
    newer[8] = 2;
    QTest::newRow("newer format version") << newer;
}

void TestBase::refusedInputs()
{
    QFETCH(QByteArray, bytes);
    // A sentinel version shows that refused input publishes nothing.
    g_baseVersion = QStringLiteral("before");
    LogCapture log;
    QCOMPARE(LoadBytes(bytes, QStringLiteral("refused.base")), nullptr);
    QVERIFY2(AnyStartsWith(log.warnings, Refused), qPrintable(log.warnings.join('\n')));
    QVERIFY(g_bases.isEmpty());
    QCOMPARE(g_baseVersion, QStringLiteral("before"));
}

// Every truncation and random byte flips: a catalogue loads or is refused with the warning.
void TestBase::damagedFilesNeverCrash()
{
    const auto catalogue = MakeCatalogue(QStringLiteral("Аксессуары"), QStringLiteral("1"));
    const QByteArray good = Bytes(catalogue.get(), QStringLiteral("tvp_base"));
    LogCapture log;
    // Every proper prefix, from 0 bytes to one short of the whole, must be refused; the size goes
    // into the failure message.
    for (qsizetype size = 0; size < good.size(); ++size) {
        log.warnings.clear();
        QVERIFY2(!LoadBytes(good.left(size), QStringLiteral("cut.base")), qPrintable(QString::number(size)));
        QVERIFY(AnyStartsWith(log.warnings, Refused));
    }
    // A fixed seed makes the same flips happen on every run.
    QRandomGenerator random(20240611);
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = good;
        // Each round flips 1 to 4 single bits, since bounded(4) yields 0 to 3; a position may be
        // hit twice.
        const int flips = 1 + int(random.bounded(4));
        for (int i = 0; i < flips; ++i)
            bytes[random.bounded(int(bytes.size()))] ^= char(1 << random.bounded(8));
        log.warnings.clear();
        const auto base = LoadBytes(bytes, QStringLiteral("flipped.base"));
        QVERIFY(base || AnyStartsWith(log.warnings, Refused));
        // Both outcomes are counted so the checks below can demand at least one of each.
        ++(base ? loaded : refused);
    }
    // Flipped value bytes still load (with a checksum warning); a flipped frame is refused.
    QVERIFY(loaded > 0);
    QVERIFY(refused > 0);
}

// Runs without a GUI application object; these tests need no widgets.
QTEST_GUILESS_MAIN(TestBase)
#include "test_base.moc"
