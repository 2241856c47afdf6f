/*
 * Tests ModuleConfig over configuration folders of a single fixture module: how a folder name
 * becomes a configuration name and a colour usage record, when building one loads the module, and
 * how a stored picture becomes a 150 x 150 preview. init builds a fresh in-memory tree for every
 * test, with a modules folder holding one module entry and a spare folder for configurations, then
 * makes the module over it and checks that it starts unloaded. cleanup undoes this in reverse: it
 * drops the module, then resets program state, then frees the tree. The working folder is a
 * temporary one, so the usage dump and soft-check records land there.
 */
#include "catalogue_fixture.h"
#include "module.h"
#include "module_config.h"

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using fixture::AddEntry;
using fixture::AddFolder;
using fixture::AddModule;
using fixture::ImageBytes;
using fixture::MakeModule;

namespace {

// Key the module is made under; warnings about its configurations start with this text, as
// PhotoWarning shows.
const QString ModulePath = QStringLiteral("Шкафы/Шкаф.module");
// Exact warning expected whenever a stored picture cannot be turned into a preview.
const QString PhotoWarning = QStringLiteral("Шкафы/Шкаф.module - Невозможно загрузить фотографию конфигурации");

} // namespace

class TestModuleConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void names_data();
    void names();
    void buildingTwiceAddsUsageTwice();
    void dumpMatConfigUsage();
    void parseMatConfigName();

    void preview_data();
    void preview();
    void previewWithoutPhoto_data();
    void previewWithoutPhoto();
    void previewMadeWhenShownAndShared();
    void photoBadBeyondItsHeader();
    void partialConfigurationShowsNothing();
    void nullFolder();

private:
    // A configuration folder outside the module's "Config", so that the module stays unloaded
    // until a configuration asks for it.
    ValDir* NewFolder(const QString& name) { return AddEntry(m_spare, name); }

    // Temporary folder made current for the whole run and removed with the test object.
    QTemporaryDir m_dir;
    // Owns every ValDir the module and configurations point into, so it is freed last in cleanup.
    std::unique_ptr<ValDir> m_root;
    // Parent of the configuration folders the tests make; it is not owned here and goes with
    // m_root.
    ValDir* m_spare = nullptr;
    // Shared with every ModuleConfig built in a test; GetModule must hand back this same pointer.
    std::shared_ptr<Module> m_module;
};

void TestModuleConfig::initTestCase()
{
    // Stops the run before anything is written if no temporary folder could be made.
    QVERIFY(m_dir.isValid());
    // Module::DumpMatConfigUsage writes mat_configs.txt into the current folder, so the test opens
    // it by its bare name.
    QDir::setCurrent(m_dir.path());
}

void TestModuleConfig::init()
{
    // Clears g_matConfigUsage and the rest of program state, so usage counts from an earlier test
    // cannot leak into this one.
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    ValDir* modules = m_root->NewDir(QStringLiteral("modules"));
    // The last argument is the text the usage strings carry in parentheses after the placement
    // part, for example "P (Гостиная)".
    ValDir* entry = AddModule(AddFolder(modules, QStringLiteral("Шкафы")), QStringLiteral("Шкаф.module"), QString(),
        QStringLiteral("Гостиная"));
    m_spare = m_root->NewDir(QStringLiteral("spare"));
    m_module = MakeModule(entry, ModulePath, modules);
    // Precondition for the tests that tell a loading configuration from one that does not load.
    QVERIFY(!m_module->IsLoaded());
}

void TestModuleConfig::cleanup()
{
    // The module is released before the tree it was made over, so that it never outlives the
    // folders it refers to.
    m_module.reset();
    fixture::ResetProgramState();
    m_root.reset();
}

void TestModuleConfig::names_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("material");
    QTest::addColumn<QString>("usageKey");
    QTest::addColumn<QString>("usage");

    // Converts the UTF-8 literals, so the Cyrillic row values reach the test intact.
    auto row = [](const char* tag, const char* folderName, const char* name, bool material, const char* usageKey,
                   const char* usage) {
        QTest::newRow(tag) << QString::fromUtf8(folderName) << QString::fromUtf8(name) << material
                           << QString::fromUtf8(usageKey) << QString::fromUtf8(usage);
    };
    // Folder "P@12": the part after '@' is the name and the usage key, and the part before it plus
    // the parenthesised text is the usage.
    row("placement and colour", "P@12", "12", true, "12", "P (Гостиная)");
    // An empty part before '@' still records a usage; its text then starts with the space before
    // the parenthesis.
    row("leading '@'", "@12", "12", true, "12", " (Гостиная)");
    // An empty part after '@' gives an empty name, and the usage is filed under the empty key.
    row("trailing '@'", "P@", "", true, "", "P (Гостиная)");
    // With two '@' only the second part is used; "x" after the third is dropped.
    row("two '@': the second part", "P@12@x", "12", true, "12", "P (Гостиная)");
    // A name without '@' is a slot configuration: the whole folder name is its name, the module
    // stays unloaded and nothing is recorded.
    row("slot configuration", "Стандарт", "Стандарт", false, "", "");
    // An empty folder name is treated as a slot configuration with an empty name.
    row("empty name", "", "", false, "", "");
}

// A material configuration names its colour, records where that colour is used and loads its
// module; a slot configuration does neither.
void TestModuleConfig::names()
{
    QFETCH(QString, folderName);
    QFETCH(QString, name);
    QFETCH(bool, material);
    QFETCH(QString, usageKey);
    QFETCH(QString, usage);

    // The third argument is true here; partialConfigurationShowsNothing shows what false changes.
    ModuleConfig config(m_module, NewFolder(folderName), true);
    QCOMPARE(config.GetName(), name);
    QCOMPARE(config.GetModule(), m_module);
    QCOMPARE(m_module->IsLoaded(), material);
    // A material configuration adds exactly one usage key; a slot configuration adds none.
    QCOMPARE(g_matConfigUsage.size(), material ? 1 : 0);
    if (material)
        QCOMPARE(g_matConfigUsage.value(usageKey), QStringList { usage });
}

// No de-duplication: each construction appends its usage, even when the folder is the same.
void TestModuleConfig::buildingTwiceAddsUsageTwice()
{
    ValDir* folder = NewFolder(QStringLiteral("P@12"));
    ModuleConfig first(m_module, folder, true);
    ModuleConfig second(m_module, folder, true);
    QCOMPARE(g_matConfigUsage.value(QStringLiteral("12")), QStringList({ "P (Гостиная)", "P (Гостиная)" }));
}

// One line per colour configuration, in name order, into the current folder.
void TestModuleConfig::dumpMatConfigUsage()
{
    // Two keys, "14" and "12", with "12" used twice; "14" is added first.
    ModuleConfig a(m_module, NewFolder(QStringLiteral("P@14")), true);
    ModuleConfig b(m_module, NewFolder(QStringLiteral("Q@12")), true);
    ModuleConfig c(m_module, NewFolder(QStringLiteral("R@12")), true);
    Module::DumpMatConfigUsage();
    QFile file(QStringLiteral("mat_configs.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines are sorted by key, so "12" precedes "14" although it was added later; each key gives
    // one line however many usages it has.
    QCOMPARE(file.readAll(), QByteArray("12;;;\n14;;;\n"));
    // Dumping leaves the map as it was; the two usages of "12" stay in construction order.
    QCOMPARE(g_matConfigUsage.value(QStringLiteral("12")), QStringList({ "Q (Гостиная)", "R (Гостиная)" }));
}

void TestModuleConfig::parseMatConfigName()
{
    // A plain number comes back as a one-element list.
    QCOMPARE(ModuleConfig::ParseMatConfigName(QStringLiteral("12")), QStringList { "12" });
    // '/', ')' and '.' all split: "12/14)3.1" gives four parts in their order.
    QCOMPARE(ModuleConfig::ParseMatConfigName(QStringLiteral("12/14)3.1")), QStringList({ "12", "14", "3", "1" }));
    LogCapture log;
    // Three dot-separated parts trigger the warning; the returned list is not checked.
    ModuleConfig::ParseMatConfigName(QStringLiteral("1.2.3"));
    QCOMPARE(log.warnings, QStringList { "ModuleConfig::ParseMatConfigName: listDotSep.count() > 2" });
}

void TestModuleConfig::preview_data()
{
    // Photo size, the text stored under imageFormat (empty means the format is left to detection),
    // and where the photo should land in the preview.
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QRect>("drawn");

    // Scaled down only by width, centred, standing on the bottom edge.
    QTest::newRow("wide photo scaled down") << QSize(300, 200) << QByteArray("PNG") << QRect(0, 50, 150, 100);
    // A photo that already fits is not enlarged: x = (150 - 100) / 2 = 25, and y = 150 - 100 = 50
    // puts it on the bottom edge.
    QTest::newRow("small photo centred") << QSize(100, 100) << QByteArray("PNG") << QRect(25, 50, 100, 100);
    // (150 - 101) / 2 = 24.5 is drawn at 24, and y = 150 - 60 = 90.
    QTest::newRow("odd margin rounds down") << QSize(101, 60) << QByteArray("PNG") << QRect(24, 90, 101, 60);
    // Only the width is fitted, so the 300-row photo starts at 150 - 300 = -150: its red top half
    // is cut off and only the blue half shows.
    QTest::newRow("tall photo shows its bottom") << QSize(100, 300) << QByteArray("PNG") << QRect(25, -150, 100, 300);
    // The bytes are PNG but imageFormat is empty, so the format has to come from the bytes
    // themselves.
    QTest::newRow("format detected") << QSize(100, 100) << QByteArray() << QRect(25, 50, 100, 100);
    // A 150 x 150 JPEG fills the preview exactly, leaving no white margin.
    QTest::newRow("JPEG") << QSize(150, 150) << QByteArray("JPG") << QRect(0, 0, 150, 150);
}

void TestModuleConfig::preview()
{
    QFETCH(QSize, photo);
    QFETCH(QByteArray, format);
    QFETCH(QRect, drawn);

    // Red above, blue below, so that a cropped photo shows which half is left.
    ValDir* folder = NewFolder(QStringLiteral("Стандарт"));
    // ImageBytes takes width, height, top colour, encoding format and bottom colour; an empty
    // column still encodes as PNG.
    folder->SetBinary(QStringLiteral("image"),
        ImageBytes(photo.width(), photo.height(), Qt::red, format.isEmpty() ? "PNG" : format.constData(), Qt::blue));
    // The format is stored as given, even when empty, so the "format detected" row has an
    // imageFormat value that says nothing.
    folder->SetString(QStringLiteral("imageFormat"), QString::fromLatin1(format));

    LogCapture log;
    ModuleConfig config(m_module, folder, true);
    // A readable picture gives no warning at construction.
    QCOMPARE(log.warnings, QStringList());
    QVERIFY(config.HasPhoto());
    const std::shared_ptr<QPixmap> pixmap = config.GetPhoto();
    QVERIFY(pixmap);
    // Every row expects the same preview size, whatever the photo's size.
    QCOMPARE(pixmap->size(), QSize(150, 150));

    const QImage image = pixmap->toImage();
    // A tolerance of 40 per channel absorbs scaling and JPEG error around the pure colours.
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
    };
    // Clipping keeps the sample column and top on visible pixels when the photo starts above the
    // preview, as in the tall row.
    const QRect inside = drawn.intersected(QRect(0, 0, 150, 150));
    // Sample well inside each part, away from the blurred seams of scaling and JPEG.
    const int midX = inside.center().x();
    // Row where red turns to blue in preview coordinates: for the wide row, 50 + 100 / 2 = 100.
    const int split = drawn.top() + drawn.height() / 2;
    // The red sample is skipped when the red half is wholly cut off: in the tall row the split is
    // -150 + 150 = 0.
    if (split - 3 > inside.top())
        QVERIFY(near(image.pixelColor(midX, split - 3), Qt::red));
    // qMin keeps the sample within the last row when the split lies near the bottom.
    QVERIFY(near(image.pixelColor(midX, qMin(split + 3, 149)), Qt::blue));
    QVERIFY(near(image.pixelColor(midX, 149), Qt::blue));
    // Margins are checked only when the photo leaves at least two columns on each side, so left -
    // 2 stays within the image.
    if (drawn.left() > 1) {
        QVERIFY(near(image.pixelColor(drawn.left() - 2, 149), Qt::white));
        QVERIFY(near(image.pixelColor(drawn.left() + 2, 149), Qt::blue));
        // drawn.right() is left + width - 1, so for columns 25 to 124 the white sample is taken at
        // 126.
        QVERIFY(near(image.pixelColor(drawn.right() + 2, 149), Qt::white));
        QVERIFY(near(image.pixelColor(drawn.right() - 2, 149), Qt::blue));
    }
    // A photo that does not reach the top must leave white above it.
    if (drawn.top() > 1)
        QVERIFY(near(image.pixelColor(midX, drawn.top() - 2), Qt::white));
    // The preview is made once and shared.
    QCOMPARE(config.GetPhoto(), pixmap);
    // GetPhotoImage gives the same pixels as the shared pixmap.
    QCOMPARE(config.GetPhotoImage(), image);
}

void TestModuleConfig::previewWithoutPhoto_data()
{
    // A null image means the image value is not written at all, unlike an empty array.
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("warning");

    // A configuration with no picture gets no photo and no warning.
    QTest::newRow("no image: nothing said") << QByteArray() << QString() << false;
    QTest::newRow("not a picture") << QByteArray("definitely not a picture") << QString() << true;
    // PNG bytes stored under format BMP fail: a stated format is used as given, not replaced by
    // detection.
    QTest::newRow("picture under another format") << ImageBytes(20, 20, Qt::red) << QStringLiteral("BMP") << true;
    // The first 30 bytes of a PNG are rejected as early as construction, unlike
    // photoBadBeyondItsHeader, where the cut is later.
    QTest::newRow("truncated picture") << ImageBytes(20, 20, Qt::red).left(30) << QStringLiteral("PNG") << true;
}

void TestModuleConfig::previewWithoutPhoto()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, format);
    QFETCH(bool, warning);

    ValDir* folder = NewFolder(QStringLiteral("Стандарт"));
    // isNull rather than isEmpty, so only the first row leaves the value out.
    if (!image.isNull())
        folder->SetBinary(QStringLiteral("image"), image);
    folder->SetString(QStringLiteral("imageFormat"), format);

    LogCapture log;
    ModuleConfig config(m_module, folder, true);
    QVERIFY(!config.HasPhoto());
    QVERIFY(!config.GetPhoto());
    QCOMPARE(log.warnings, warning ? QStringList { PhotoWarning } : QStringList());
}

void TestModuleConfig::previewMadeWhenShownAndShared()
{
    // The top colour is red and the bottom colour blue; "c" below differs only in its top colour.
    const QByteArray same = ImageBytes(300, 200, Qt::red, "PNG", Qt::blue);
    ValDir* a = NewFolder(QStringLiteral("A"));
    ValDir* b = NewFolder(QStringLiteral("B"));
    ValDir* c = NewFolder(QStringLiteral("C"));
    a->SetBinary(QStringLiteral("image"), same);
    // Equal bytes that are not the same array: sharing goes by content.
    b->SetBinary(QStringLiteral("image"), QByteArray(same.constData(), same.size()));
    c->SetBinary(QStringLiteral("image"), ImageBytes(300, 200, Qt::green, "PNG", Qt::blue));
    ModuleConfig first(m_module, a, true);
    ModuleConfig second(m_module, b, true);
    ModuleConfig other(m_module, c, true);
    QVERIFY(first.HasPhoto() && second.HasPhoto() && other.HasPhoto());
    const std::shared_ptr<QPixmap> shown = first.GetPhoto();
    QVERIFY(shown);
    // Equal bytes give the very same pixmap object, not just an equal one.
    QCOMPARE(second.GetPhoto(), shown);
    QVERIFY(other.GetPhoto() != shown);
    // The 300 x 200 photo is scaled into rows 50 to 149 with its split at row 100, so row 60 lies
    // in the green half.
    QCOMPARE(other.GetPhotoImage().pixelColor(75, 60), QColor(Qt::green));
    // Once nobody shows it, the next configuration makes its own again.
    const QImage image = shown->toImage();
    {
        // Built over the same folder while first still holds the preview, so it is handed that
        // preview.
        ModuleConfig third(m_module, a, true);
        QCOMPARE(third.GetPhoto(), shown);
    }
    // Destroying third leaves first's preview intact: the shared preview does not depend on any
    // one configuration staying alive.
    QCOMPARE(first.GetPhotoImage(), image);
}

void TestModuleConfig::photoBadBeyondItsHeader()
{
    // A sound header over pixels that cannot be read: accepted at open, reported when shown, and
    // then no photo.
    const QByteArray whole = ImageBytes(64, 64, Qt::red, "PNG", Qt::blue);
    ValDir* folder = NewFolder(QStringLiteral("Стандарт"));
    // Dropping the last 40 bytes keeps the header and cuts the pixel data.
    folder->SetBinary(QStringLiteral("image"), whole.left(whole.size() - 40));
    folder->SetString(QStringLiteral("imageFormat"), QStringLiteral("PNG"));
    LogCapture log;
    ModuleConfig config(m_module, folder, true);
    // The header alone passes at construction, so HasPhoto is true and nothing is logged yet.
    QCOMPARE(log.warnings, QStringList());
    QVERIFY(config.HasPhoto());
    QVERIFY(!config.GetPhoto());
    // The failure shows only when the preview is made.
    QCOMPARE(log.warnings, QStringList { PhotoWarning });
    QVERIFY(!config.HasPhoto());
    QVERIFY(config.GetPhotoImage().isNull());
    // The failure is remembered: later calls report no photo and log no second warning.
    QCOMPARE(log.warnings.size(), 1);
}

void TestModuleConfig::partialConfigurationShowsNothing()
{
    ValDir* folder = NewFolder(QStringLiteral("P@12"));
    // A picture that cannot be read, to show that a partial configuration never looks at it.
    folder->SetBinary(QStringLiteral("image"), QByteArray("not a picture"));
    LogCapture log;
    // With false, the configuration skips naming, the photo, loading and usage; it only keeps its
    // folder.
    ModuleConfig config(m_module, folder, false);
    QVERIFY(config.GetName().isEmpty());
    QVERIFY(!config.HasPhoto());
    QVERIFY(!m_module->IsLoaded());
    QVERIFY(g_matConfigUsage.isEmpty());
    QCOMPARE(log.WarningsAndErrors(), QStringList());
    QCOMPARE(config.GetValDir(), folder);
}

void TestModuleConfig::nullFolder()
{
    // Counts failed soft checks recorded against a source file, so the test can see that exactly
    // one was added.
    const int checks = fixture::SoftCheckCount("valdir_based_class.cpp");
    ModuleConfig config(m_module, nullptr, true);
    QVERIFY(config.GetName().isEmpty());
    QVERIFY(!config.HasPhoto());
    QCOMPARE(fixture::SoftCheckCount("valdir_based_class.cpp"), checks + 1);

    const int moduleChecks = fixture::SoftCheckCount("module_config.cpp");
    // Without a module the material name is still parsed, and one soft check is recorded in
    // module_config.cpp.
    ModuleConfig orphan(nullptr, NewFolder(QStringLiteral("P@12")), true);
    QCOMPARE(orphan.GetName(), QStringLiteral("12"));
    QCOMPARE(fixture::SoftCheckCount("module_config.cpp"), moduleChecks + 1);
}

QTEST_MAIN(TestModuleConfig)
#include "test_module_config.moc"
