/*
 * Tests how MatConfig loads colour configurations from a ValDir catalogue folder, and then its
 * lookups, head and similar grouping, icon previews, progress reporting, combo box filling and
 * logging. init builds a fresh root whose materials folder holds Oak (red) and Walnut (blue) and
 * loads them through Material::LoadAll before creating an empty matconfigs folder, because
 * configurations take their icons from materials that are already loaded. Most tests call
 * LoadEntries, which writes the Entries table into matconfigs and loads it under a LogCapture.
 * Program state is reset before and after each test, because g_matConfigs and the progress hook
 * are global.
 */
#include "catalogue_fixture.h"
#include "mat_config.h"
#include "material.h"

#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using fixture::SetText;

namespace {

// One catalogue row. An empty field is not written at all, so it reads back as absent instead of
// as an empty value.
struct Entry
{
    QString name;
    QString userName;
    QString similarName;
    QString headConfig;
    QString matIcon;
};

// The colour configurations of most tests. Keys are ASCII as in a real catalogue; shown names
// are Cyrillic, stored as Windows-1251.
const Entry Entries[] = {
    { "12", "Дуб натуральный", "wood", {}, "Oak" },
    { "12a", "Дуб с белым", "wood", "12", {} },
    { "14", "Орех", "wood", {}, "Walnut" },
    { "W", "Белый", {}, {}, "Missing" },
    { "Null", {}, {}, {}, {} },
    { "S", "Сам себе глава", {}, "S", {} },
    { "X", "Сирота", {}, "Gone", {} },
    { "N", {}, {}, {}, {} },
    { "Y", "Без имени главы", {}, "N", {} },
    { "M1", "Сталь", "metal", {}, {} },
    { "M2", "Сталь матовая", "metal", {}, {} },
};

// Creates "<name>.tvm" with the same r, g and b in all four colour folders, so the material's
// preview is one flat colour: Oak at 1,0,0 gives pure red.
void AddMaterial(ValDir* materials, const QString& name, float r, float g, float b)
{
    ValDir* entry = materials->NewDir(name + QStringLiteral(".tvm"));
    // The four colour folders are written identically, so it does not matter which of them the
    // preview is drawn from.
    for (const char* colour : { "emissiveColor", "ambientColor", "specularColor", "diffuseColor" }) {
        ValDir* folder = entry->NewDir(QLatin1String(colour));
        folder->SetFloat(QStringLiteral("r"), r);
        folder->SetFloat(QStringLiteral("g"), g);
        folder->SetFloat(QStringLiteral("b"), b);
    }
}

// Writes only the non-empty fields through fixture::SetText, so a missing userName or similarName
// stays absent and GetUserName returns a null string, as entries checks.
ValDir* AddEntry(ValDir* folder, const Entry& e)
{
    ValDir* entry = folder->NewDir(e.name);
    const std::pair<const char*, QString> values[] = {
        { "userName", e.userName },
        { "similarName", e.similarName },
        { "headConfig", e.headConfig },
        { "matIcon", e.matIcon },
    };
    for (const auto& value : values) {
        if (!value.second.isEmpty())
            SetText(entry, QLatin1String(value.first), value.second);
    }
    return entry;
}

} // namespace

class TestMatConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void previews();
    void headUserName_data();
    void headUserName();
    void lookup();
    void progress_data();
    void progress();
    void fillComboBox();
    void emptyFolder();
    void logDecodesTexts();

private:
    // Loads Entries (after the materials) while the log is captured.
    void LoadEntries();

    QTemporaryDir m_dir;
    std::unique_ptr<ValDir> m_root;
    ValDir* m_matconfigs = nullptr;
};

void TestMatConfig::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder.
    QDir::setCurrent(m_dir.path());
}

void TestMatConfig::init()
{
    // Clears global registries first, so a test never sees configurations or materials registered
    // by an earlier one.
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    ValDir* materials = m_root->NewDir(QStringLiteral("materials"));
    AddMaterial(materials, QStringLiteral("Oak"), 1.0f, 0.0f, 0.0f);
    AddMaterial(materials, QStringLiteral("Walnut"), 0.0f, 0.0f, 1.0f);
    // Materials must load before any MatConfig, since a configuration's icon is the preview of a
    // loaded material. A load failure fails init, and the test is skipped.
    QVERIFY(Material::LoadAll(materials));
    m_matconfigs = m_root->NewDir(QStringLiteral("matconfigs"));
}

void TestMatConfig::cleanup()
{
    fixture::ResetProgramState();
    m_root.reset();
}

void TestMatConfig::LoadEntries()
{
    for (const Entry& e : Entries)
        AddEntry(m_matconfigs, e);
    // The capture collects the warnings that the deliberately odd entries produce (a missing icon
    // material, a missing head), so they do not reach the test output. It ends with this function,
    // so a test that checks messages opens its own capture afterwards.
    LogCapture log;
    MatConfig::LoadAll(m_matconfigs);
}

void TestMatConfig::entries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("similarName");
    QTest::addColumn<QString>("headConfig");
    QTest::addColumn<bool>("head");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QStringList>("similars");

    // All three wood entries share similarName "wood", so each lists all three as similars in name
    // order, itself included.
    const QStringList wood { "12", "12a", "14" };
    QTest::newRow("a head with a similar group and an icon") << "12"
                                                             << "Дуб натуральный"
                                                             << "wood" << QString() << true << true << wood;
    QTest::newRow("a member of a family") << "12a"
                                          << "Дуб с белым"
                                          << "wood"
                                          << "12" << false << false << wood;
    QTest::newRow("an icon material that is missing gives no icon")
        << "W"
        << "Белый" << QString() << QString() << true << false << QStringList { "W" };
    QTest::newRow("an entry without values")
        << "Null" << QString() << QString() << QString() << true << false << QStringList { "Null" };
    // "S" names itself as head, which does not count as being a head, so it is neither a head nor
    // a family member.
    QTest::newRow("naming itself as head makes no head")
        << "S"
        << "Сам себе глава" << QString() << "S" << false << false << QStringList { "S" };
    QTest::newRow("another group") << "M2"
                                   << "Сталь матовая"
                                   << "metal" << QString() << true << false << QStringList { "M1", "M2" };
}

void TestMatConfig::entries()
{
    QFETCH(QString, name);
    QFETCH(QString, userName);
    QFETCH(QString, similarName);
    QFETCH(QString, headConfig);
    QFETCH(bool, head);
    QFETCH(bool, preview);
    QFETCH(QStringList, similars);

    LoadEntries();
    // Every row loads, including those with no values or a broken head, so the count equals the
    // table size.
    QCOMPARE(g_matConfigs.size(), int(std::size(Entries)));
    const MatConfig* config = MatConfig::GetMatConfig(name);
    QVERIFY(config);
    QVERIFY(config->IsOk());
    QCOMPARE(config->GetName(), name);
    // Absent fields are null, not "-".
    QCOMPARE(config->GetUserName().isNull(), userName.isNull());
    QCOMPARE(tvp::CatalogueText(config->GetUserName()), userName);
    QCOMPARE(config->GetSimilarName().isNull(), similarName.isNull());
    QCOMPARE(tvp::CatalogueText(config->GetSimilarName()), similarName);
    QCOMPARE(tvp::CatalogueText(config->GetHeadConfig()), headConfig);
    QCOMPARE(config->IsHead(), head);
    QCOMPARE(config->HasPreview(), preview);
    // The preview is null exactly when HasPreview is false. "W" names a material that is not
    // loaded, so it has neither.
    QCOMPARE(config->GetPreview().isNull(), !preview);
    QCOMPARE(config->GetSimilars(), similars);
}

// The icon is the named material's preview: Oak is red, Walnut blue.
void TestMatConfig::previews()
{
    LoadEntries();
    const QImage oak = MatConfig::GetMatConfig(QStringLiteral("12"))->GetPreview().toImage();
    const QImage walnut = MatConfig::GetMatConfig(QStringLiteral("14"))->GetPreview().toImage();
    QCOMPARE(oak.size(), QSize(Material::PreviewSize, Material::PreviewSize));
    // Oak's colours are all 1,0,0, so the sampled pixel is exactly Qt::red; Walnut's 0,0,1 gives
    // Qt::blue.
    QCOMPARE(oak.pixelColor(64, 64), QColor(Qt::red));
    QCOMPARE(walnut.pixelColor(64, 64), QColor(Qt::blue));
}

void TestMatConfig::headUserName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warned");

    QTest::newRow("a head gives its own user name") << "12"
                                                    << "Дуб натуральный" << false;
    QTest::newRow("a head without user name gives its name") << "Null"
                                                             << "Null" << false;
    QTest::newRow("a member gives its head's user name") << "12a"
                                                         << "Дуб натуральный" << false;
    // "Y" points to "N", which has no user name, so the head's own name "N" is returned instead.
    QTest::newRow("a head without user name is named by its name") << "Y"
                                                                   << "N" << false;
    QTest::newRow("naming itself as head gives its own") << "S"
                                                         << "Сам себе глава" << false;
    // "X" points to "Gone", which is not loaded. The result is a null string, and the failed
    // lookup logs exactly one warning.
    QTest::newRow("a head that is not there gives nothing") << "X" << QString() << true;
}

void TestMatConfig::headUserName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, warned);

    LoadEntries();
    // Opened after LoadEntries, so only the warnings raised by this lookup are compared.
    LogCapture log;
    const QString headName = MatConfig::GetMatConfig(name)->GetHeadUserName();
    // As stored: the caller decodes it for showing.
    QCOMPARE(headName.isNull(), expected.isNull());
    QCOMPARE(tvp::CatalogueText(headName), expected);
    QCOMPARE(log.warnings,
        warned ? QStringList { QStringLiteral(
            "MatConfig::GetMatConfig: поиск несуществующей фабричной конфигурации 'Gone'") }
               : QStringList());
}

void TestMatConfig::lookup()
{
    LoadEntries();
    LogCapture log;
    const MatConfig* found = MatConfig::GetMatConfig(QStringLiteral("12a"));
    QVERIFY(found);
    // A second lookup returns the same pointer, so lookups hand out the registered object rather
    // than a new one.
    QCOMPARE(MatConfig::GetMatConfig(QStringLiteral("12a")), found);
    QVERIFY(log.warnings.isEmpty());

    // Lookup is case-sensitive: "w" misses although "W" exists. Each miss logs one warning, even
    // the empty name.
    QVERIFY(!MatConfig::GetMatConfig(QStringLiteral("w")));
    QVERIFY(!MatConfig::GetMatConfig(QString()));
    QCOMPARE(log.warnings,
        QStringList({ QStringLiteral("MatConfig::GetMatConfig: поиск несуществующей фабричной конфигурации 'w'"),
            QStringLiteral("MatConfig::GetMatConfig: поиск несуществующей фабричной конфигурации ''") }));
}

void TestMatConfig::progress_data()
{
    QTest::addColumn<bool>("withDialog");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("warnings");

    // With the dialog at 120 and 15 entries, the bar is expected to pass through 121 to 134, and
    // the log to report 120 before the load and 135 after it.
    QList<int> stepped;
    for (int v = 121; v <= 134; ++v)
        stepped << v;
    QTest::newRow("the dialog goes on from its value")
        << true << stepped
        << QStringList { "progress before all matconfigs: 120", "progress after all matconfigs: 135" };
    // Nothing to trace: a tool or a later load prints no progress lines among its warnings.
    QTest::newRow("without a dialog") << false << QList<int>() << QStringList();
}

void TestMatConfig::progress()
{
    QFETCH(bool, withDialog);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, warnings);

    for (int i = 0; i < 15; ++i)
        m_matconfigs->NewDir(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
    QProgressDialog dialog;
    // A very long minimum duration keeps the dialog from showing itself while the test runs.
    dialog.setMinimumDuration(1000000);
    // The range up to 200 leaves room for all 15 steps above the starting value of 120.
    dialog.setRange(0, 200);
    dialog.setValue(120);
    QProgressBar* bar = dialog.findChild<QProgressBar*>();
    QVERIFY(bar);
    // The spy watches the inner QProgressBar, which emits valueChanged once for each new value it
    // is set to.
    QSignalSpy spy(bar, &QProgressBar::valueChanged);
    if (withDialog)
        g_initProgressDialog = &dialog;

    LogCapture log;
    MatConfig::LoadAll(m_matconfigs);
    QCOMPARE(g_matConfigs.size(), 15);
    QCOMPARE(log.warnings, warnings);
    QList<int> seen;
    for (const QList<QVariant>& call : std::as_const(spy))
        seen << call.at(0).toInt();
    QCOMPARE(seen, values);
    // Without the hook the dialog keeps its starting value of 120.
    QCOMPARE(dialog.value(), withDialog ? 134 : 120);
}

// Appended after what the box holds: "<Все>", then the heads in name order.
void TestMatConfig::fillComboBox()
{
    LoadEntries();
    QComboBox box;
    box.addItem(QStringLiteral("kept"));
    // Items are appended after the existing "kept" item, not put in place of it.
    MatConfig::FillComboBox(&box);

    // Only heads appear, in name order, where "N" sorts before "Null". Members such as 12a, and S,
    // X and Y, whose head settings leave them without head status, are left out. N and Null have
    // no user name, so their texts are empty.
    const QStringList names { "12", "14", "M1", "M2", "N", "Null", "W" };
    const QStringList texts { "Дуб натуральный", "Орех", "Сталь", "Сталь матовая", "", "", "Белый" };
    QCOMPARE(box.count(), 2 + int(names.size()));
    QCOMPARE(box.itemText(0), QStringLiteral("kept"));
    QCOMPARE(box.itemText(1), QStringLiteral("<Все>"));
    // The "<Все>" item carries an empty string of type QString as its data, not an invalid
    // QVariant.
    QCOMPARE(box.itemData(1).typeId(), QMetaType::QString);
    QVERIFY(box.itemData(1).toString().isEmpty());
    QVERIFY(box.itemIcon(1).isNull());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(box.itemData(2 + i).toString(), names.at(i));
        QCOMPARE(box.itemText(2 + i), texts.at(i));
        // Only Oak and Walnut made icons.
        QCOMPARE(box.itemIcon(2 + i).isNull(), i > 1);
    }
}

void TestMatConfig::emptyFolder()
{
    LogCapture log;
    // Loading an empty folder registers nothing, and FillComboBox then adds only the "<Все>" item.
    MatConfig::LoadAll(m_matconfigs);
    QVERIFY(g_matConfigs.isEmpty());
    QComboBox box;
    MatConfig::FillComboBox(&box);
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.itemText(0), QStringLiteral("<Все>"));
}

void TestMatConfig::logDecodesTexts()
{
    LoadEntries();
    LogCapture log;
    MatConfig::LogAll();
    // LogAll decodes the stored Windows-1251 text, and spaces in a decoded user name come out as
    // &nbsp;.
    QVERIFY(log.infos.contains(QStringLiteral("userName = Дуб&nbsp;натуральный")));
    QVERIFY(log.infos.contains(QStringLiteral("headConfig = 12")));
    QVERIFY(log.infos.contains(QStringLiteral("similarName = wood")));
    // Each configuration's name also appears as a line of its own.
    QVERIFY(log.infos.contains(QStringLiteral("12a")));
}

QTEST_MAIN(TestMatConfig)
#include "test_mat_config.moc"
