/*
 * Checks Material: the fields a constructor reads from a ValDir catalogue entry, the registry that
 * LoadAll fills and Find searches, and the preview image. Each test starts from a fresh catalogue
 * built in init, with a "materials" folder and a textures folder loaded through TextureWorker.
 * Texture lookups made by Material happen only between the worker's Begin and End, so tests
 * construct materials inside that span when textures matter. Problems are counted through
 * LogCapture and through SoftCheckCount for "material.cpp". Registry and progress state live in
 * globals, which cleanup resets.
 */
#include "geometry_state.h"
#include "log_capture.h"
#include "material.h"
#include "material_fixtures.h"
#include "math_test_util.h"
#include "program_globals.h"
#include "texture.h"
#include "texture_fixtures.h"
#include "texture_worker.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using MaterialFixtures::AddMaterial;
using MaterialFixtures::Coloured;
using MaterialFixtures::SoftCheckCount;

// QCOMPARE prints mismatched Vec4 values through this overload; it reads four floats starting at
// x.
inline char* toString(const Vec4& v)
{
    return QTest::toString(FloatsText<4>(&v.x));
}

// Materials read from catalogue entries, their registry and previews; no OpenGL.
class TestMaterial : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void transparencyRule_data();
    void transparencyRule();
    void colours_data();
    void colours();
    void missingColourKeepsThePreset_data();
    void missingColourKeepsThePreset();
    void textureLookup_data();
    void textureLookup();
    void loadAllInRegistryOrder();
    void loadAllStepsTheProgress();
    void loadAllWithoutFolder();
    void findUnknownLogsAnError();
    void previews_data();
    void previews();
    void displayNameIsDecoded();

private:
    // Its folder becomes the current one for the whole run, so soft-check record files stay out of
    // the source tree.
    QTemporaryDir m_dir;
    // Owns the whole catalogue; m_materials points into it and is valid only until cleanup resets
    // m_root.
    std::unique_ptr<ValDir> m_root;
    ValDir* m_materials = nullptr;
    std::unique_ptr<TextureWorker> m_worker;
};

void TestMaterial::initTestCase()
{
    // Soft checks write their record file into the current folder.
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestMaterial::init()
{
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    m_materials = m_root->NewDir(QStringLiteral("materials"));
    ValDir* textures = TextureFixtures::MakeTexturesFolder(m_root.get());
    m_worker = std::make_unique<TextureWorker>();
    // Textures are loaded between Begin and End, so textureLookup and previews can find
    // "checker.png" and "wide.png".
    m_worker->Begin();
    QVERIFY(TextureWorker::LoadFolder(textures));
    m_worker->End();
    ResetCoreState();
}

void TestMaterial::cleanup()
{
    // Registry state is reset first, then the worker and the catalogue are released.
    ResetGeometryState();
    m_worker.reset();
    m_root.reset();
    ResetCoreState();
}

void TestMaterial::transparencyRule_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<float>("transparency");
    QTest::addColumn<int>("shaderType");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("nothing stored is opaque") << false << 0.0f << 0 << false;
    // The opaque threshold lies between 0.005 and 0.02 transparency.
    QTest::newRow("0.005 still counts as opaque") << true << 0.005f << 0 << false;
    QTest::newRow("0.02 is transparent") << true << 0.02f << 0 << true;
    QTest::newRow("half transparent") << true << 0.5f << 0 << true;
    // Shader type 4 is transparent even at 0 transparency, while 2 and 3 are not.
    QTest::newRow("additive shader is always transparent") << true << 0.0f << 4 << true;
    QTest::newRow("sphere map alone stays opaque") << true << 0.0f << 2 << false;
    QTest::newRow("other shader types are plain") << true << 0.0f << 3 << false;
}

void TestMaterial::transparencyRule()
{
    QFETCH(bool, stored);
    QFETCH(float, transparency);
    QFETCH(int, shaderType);
    QFETCH(bool, transparent);
    ValDir* entry
        = AddMaterial(m_materials, QStringLiteral("m.tvm"), MaterialFixtures::Shaded(shaderType, transparency));
    if (!stored)
        entry->RemoveValue(QStringLiteral("transparency"));
    const Material m(entry);
    const float alpha = 1.0f - transparency;
    QCOMPARE(m.GetAlpha(), alpha);
    QCOMPARE(m.IsTransparent(), transparent);
    // Transparent materials go to pass 2, opaque ones to pass 1.
    QCOMPARE(m.GetRenderPass(), transparent ? 2 : 1);
    QCOMPARE(m.GetShaderType(), shaderType);
    // Every colour carries the alpha.
    for (const Vec4* c : { &m.GetEmission(), &m.GetAmbient(), &m.GetDiffuse(), &m.GetSpecular() })
        QCOMPARE(c->w, alpha);
    // Construction does no GL work, so the material starts uncompiled.
    QVERIFY(!m.IsCompiled());
}

void TestMaterial::colours_data()
{
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<Vec4>("diffuse");
    QTest::newRow("all three channels") << QStringList { "r", "g", "b" } << Vec4(0.25f, 0.5f, 0.75f, 1.0f);
    QTest::newRow("only r: the others read 0") << QStringList { "r" } << Vec4(0.25f, 0.0f, 0.0f, 1.0f);
    QTest::newRow("an empty colour folder is black") << QStringList {} << Vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void TestMaterial::colours()
{
    QFETCH(QStringList, channels);
    QFETCH(Vec4, diffuse);
    ValDir* entry = AddMaterial(m_materials, QStringLiteral("m.tvm"), Coloured(Vec3(0.25f, 0.5f, 0.75f)));
    ValDir* colour = entry->FindDir(QStringLiteral("diffuseColor"));
    // Channels not listed for the row are removed; a missing channel reads as 0.
    for (const QString& channel : { QStringLiteral("r"), QStringLiteral("g"), QStringLiteral("b") }) {
        if (!channels.contains(channel))
            colour->RemoveValue(channel);
    }
    entry->SetFloat(QStringLiteral("shininess"), 37.5f);
    entry->SetBool(QStringLiteral("isMetallic"), true);
    entry->SetString(QStringLiteral("texture1"), QStringLiteral("second.png"));
    // A missing channel raises no log problem, unlike the missing colour folder below.
    LogCapture log;
    const Material m(entry);
    QCOMPARE(m.GetDiffuse(), diffuse);
    QCOMPARE(m.GetEmission(), Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Ambient comes out as half the fixture colour: 0.25, 0.5, 0.75 gives 0.125, 0.25, 0.375.
    QCOMPARE(m.GetAmbient(), Vec4(0.125f, 0.25f, 0.375f, 1.0f));
    QCOMPARE(m.GetSpecular(), Vec4(0.2f, 0.2f, 0.2f, 1.0f));
    // Used as stored, unlike a mesh group's.
    QCOMPARE(m.GetShininess(), 37.5f);
    QVERIFY(m.IsMetallic());
    QCOMPARE(m.GetTexture1Name(), QStringLiteral("second.png"));
    QCOMPARE(log.Problems(), 0);
}

void TestMaterial::missingColourKeepsThePreset_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Vec4>("preset");
    QTest::newRow("emission presets to black") << "emissiveColor" << Vec4(0.0f, 0.0f, 0.0f, 0.75f);
    QTest::newRow("ambient presets to white") << "ambientColor" << Vec4(1.0f, 1.0f, 1.0f, 0.75f);
    QTest::newRow("diffuse presets to white") << "diffuseColor" << Vec4(1.0f, 1.0f, 1.0f, 0.75f);
    QTest::newRow("specular presets to white") << "specularColor" << Vec4(1.0f, 1.0f, 1.0f, 0.75f);
}

void TestMaterial::missingColourKeepsThePreset()
{
    QFETCH(QString, key);
    QFETCH(Vec4, preset);
    // Transparency 0.25 gives alpha 0.75, which the presets carry as well.
    ValDir* entry = AddMaterial(m_materials, QStringLiteral("m.tvm"), Coloured(Vec3(0.3f, 0.3f, 0.3f), 0.25f));
    // Deleting the child folder removes it from the entry, so the colour is absent.
    delete entry->FindDir(key);
    const int checks = SoftCheckCount("material.cpp");
    LogCapture log;
    const Material m(entry);
    const Vec4* colours[] = { &m.GetEmission(), &m.GetAmbient(), &m.GetDiffuse(), &m.GetSpecular() };
    const QStringList keys { "emissiveColor", "ambientColor", "diffuseColor", "specularColor" };
    QCOMPARE(*colours[keys.indexOf(key)], preset);
    QCOMPARE(m.GetDiffuse().w, 0.75f);
    // One soft check and one log line for each missing colour.
    QCOMPARE(SoftCheckCount("material.cpp"), checks + 1);
    QCOMPARE(log.Count(QStringLiteral("Материал \"m.tvm\": нет цвета \"%1\"").arg(key)), 1);

    // The reader itself leaves the colour alone without an entry.
    Vec4 colour(0.5f, 0.5f, 0.5f, 0.5f);
    // A null entry leaves the colour as it was but still counts one more soft check.
    Material::ReadColor(colour, nullptr);
    QCOMPARE(colour, Vec4(0.5f, 0.5f, 0.5f, 0.5f));
    QCOMPARE(SoftCheckCount("material.cpp"), checks + 2);
}

void TestMaterial::textureLookup_data()
{
    QTest::addColumn<QString>("texture0");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("errors");
    QTest::newRow("a loaded texture") << "checker.png" << true << 0;
    QTest::newRow("an unknown texture is logged by the cache") << "missing.png" << false << 1;
    QTest::newRow("no texture") << "" << false << 0;
}

void TestMaterial::textureLookup()
{
    QFETCH(QString, texture0);
    QFETCH(bool, found);
    QFETCH(int, errors);
    ValDir* entry = AddMaterial(m_materials, QStringLiteral("m.tvm"), MaterialFixtures::Textured(texture0));
    // The material looks up its texture while constructed, so the worker span covers the
    // constructor.
    m_worker->Begin();
    LogCapture log;
    const Material m(entry);
    m_worker->End();
    QCOMPARE(m.GetTexture0Name(), texture0);
    QCOMPARE(bool(m.GetTexture()), found);
    if (found)
        QCOMPARE(m.GetTexture()->GetName(), texture0);
    QCOMPARE(log.Count(QStringLiteral("Обращение к незагруженной текстуре")), errors);
    // Only the unknown name is reported, once by the cache; an empty name does no lookup.
    QCOMPARE(log.Problems(), errors);
}

void TestMaterial::loadAllInRegistryOrder()
{
    // A new child goes in front of its siblings, so the folder reads in reverse order of making:
    // the first "dup.tvm" made is the last one read.
    AddMaterial(m_materials, QStringLiteral("dup.tvm"), Coloured(Vec3(0.0f, 0.0f, 1.0f)));
    AddMaterial(m_materials, QStringLiteral("b.tvm"), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    AddMaterial(m_materials, QStringLiteral("dup.tvm"), Coloured(Vec3(1.0f, 0.0f, 0.0f)));
    AddMaterial(m_materials, QStringLiteral("a.tvm"), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    // A plain value, not a folder, so LoadAll neither reads it nor counts it.
    m_materials->SetFloat(QStringLiteral("stray.tvm"), 1.0f);

    LogCapture log;
    QVERIFY(Material::LoadAll(m_materials));
    // Names come out as a, b, dup although read order is a, dup, b; the later "dup.tvm" (blue)
    // replaces the red one.
    QCOMPARE(Material::GetNames(), (QStringList { "a.tvm", "b.tvm", "dup.tvm" }));
    QCOMPARE(Material::Find(QStringLiteral("dup.tvm"))->GetDiffuse(), Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    QCOMPARE(Material::Find(QStringLiteral("a.tvm"))->GetName(), QStringLiteral("a.tvm"));
    QCOMPARE(g_materials.size(), 3);

    QCOMPARE(log.Count(QStringLiteral("Инициализация материалов из папки \"materials\"")), 1);
    // Read-order log lines are picked out by the quoted ".tvm\"" suffix.
    const QStringList read = log.Lines().filter(QStringLiteral(".tvm\""));
    QCOMPARE(read, (QStringList { "\"a.tvm\"", "\"dup.tvm\"", "\"b.tvm\"", "\"dup.tvm\"" }));
    QCOMPARE(log.Problems(), 0);
    // Every entry counts, the replaced one too; the stray value does not.
    QCOMPARE(g_initProgressValue, 4);
}

void TestMaterial::loadAllStepsTheProgress()
{
    AddMaterial(m_materials, QStringLiteral("a.tvm"), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    AddMaterial(m_materials, QStringLiteral("b.tvm"), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    QProgressDialog dialog;
    dialog.setRange(0, 100);
    // Progress continues from its current value: 7 plus two entries gives 9, and the dialog shows
    // the same value.
    g_initProgressValue = 7;
    g_initProgressDialog = &dialog;
    QVERIFY(Material::LoadAll(m_materials));
    QCOMPARE(g_initProgressValue, 9);
    QCOMPARE(dialog.value(), 9);

    // Loading again puts new materials over the old names; the old ones stay valid.
    Material* first = Material::Find(QStringLiteral("a.tvm"));
    // A second load adds two more steps (11) and puts new objects under the old names.
    QVERIFY(Material::LoadAll(m_materials));
    QVERIFY(Material::Find(QStringLiteral("a.tvm")) != first);
    // The earlier Material is still readable after its name is reused.
    QCOMPARE(first->GetName(), QStringLiteral("a.tvm"));
    QCOMPARE(g_materials.size(), 2);
    QCOMPARE(dialog.value(), 11);
}

void TestMaterial::loadAllWithoutFolder()
{
    const int checks = SoftCheckCount("material.cpp");
    // No folder: returns false with one soft check, and neither the registry nor the progress
    // changes.
    QVERIFY(!Material::LoadAll(nullptr));
    QCOMPARE(SoftCheckCount("material.cpp"), checks + 1);
    QVERIFY(g_materials.isEmpty());
    QCOMPARE(g_initProgressValue, 0);
}

void TestMaterial::findUnknownLogsAnError()
{
    AddMaterial(m_materials, QStringLiteral("a.tvm"), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    QVERIFY(Material::LoadAll(m_materials));
    LogCapture log;
    QVERIFY(Material::Find(QStringLiteral("a.tvm")));
    // A successful lookup logs nothing.
    QCOMPARE(log.Lines().size(), 0);
    QCOMPARE(Material::Find(QStringLiteral("a")), nullptr);
    QCOMPARE(Material::Find(QStringLiteral("<b>.tvm")), nullptr);
    QCOMPARE(log.Count(QStringLiteral("Обращение к незагруженному материалу \"a\"")), 1);
    // Passed on as it is: the log escapes warning and error texts itself, so escaping here would
    // show "&lt;" to the user.
    QCOMPARE(log.Count(QStringLiteral("Обращение к незагруженному материалу \"<b>.tvm\"")), 1);
    QCOMPARE(log.Problems(), 2);
}

void TestMaterial::previews_data()
{
    QTest::addColumn<QString>("texture0");
    QTest::addColumn<Vec3>("diffuse");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("untextured: the diffuse colour") << "" << Vec3(1.0f, 0.5f, 0.0f) << QColor(255, 128, 0);
    // wide.png is (0, 128, 0); 128 × 0.7 = 89.6 is truncated.
    QTest::newRow("textured: tinted and truncated") << "wide.png" << Vec3(1.0f, 0.7f, 1.0f) << QColor(0, 89, 0);
    QTest::newRow("textured: clamped at 255") << "wide.png" << Vec3(1.0f, 2.5f, 1.0f) << QColor(0, 255, 0);
    // A texture that cannot be decoded falls back to the plain diffuse colour.
    QTest::newRow("undecodable texture: the diffuse colour")
        << "broken.png" << Vec3(0.0f, 0.0f, 1.0f) << QColor(0, 0, 255);
}

void TestMaterial::previews()
{
    QFETCH(QString, texture0);
    QFETCH(Vec3, diffuse);
    QFETCH(QColor, fill);
    ValDir* entry = AddMaterial(m_materials, QStringLiteral("m.tvm"), MaterialFixtures::Textured(texture0, diffuse));
    m_worker->Begin();
    const Material m(entry);
    const QImage image = m.GetPreviewPixmap().toImage();
    m_worker->End();
    // The preview is 128 × 128 with a black line at rows and columns 0 and 126, while the last row
    // and column keep the fill.
    QCOMPARE(image.size(), QSize(128, 128));
    const QColor black(0, 0, 0);
    const struct
    {
        int x, y;
        QColor color;
    } points[] = {
        { 64, 64, fill },
        { 0, 64, black },
        { 64, 0, black },
        { 126, 64, black },
        { 64, 126, black },
        { 126, 126, black },
        // Past the frame.
        { 127, 64, fill },
        { 64, 127, fill },
        { 127, 127, fill },
        { 1, 1, fill },
    };
    for (const auto& p : points) {
        const QColor c = image.pixelColor(p.x, p.y);
        QVERIFY2(c == p.color,
            qPrintable(QStringLiteral("(%1, %2) is %3, expected %4").arg(p.x).arg(p.y).arg(c.name(), p.color.name())));
        // Every sampled pixel, black line included, is fully opaque.
        QCOMPARE(c.alpha(), 255);
    }
}

void TestMaterial::displayNameIsDecoded()
{
    ValDir* entry = AddMaterial(m_materials, QStringLiteral("w_oak.tvm"), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    // The display name is stored as Windows-1251 bytes, one Latin-1 character per byte.
    entry->SetString(QStringLiteral("name"), QString::fromLatin1(tvp::ToWindows1251(QStringLiteral("Дуб светлый"))));
    const Material m(entry);
    QCOMPARE(m.GetName(), QStringLiteral("w_oak.tvm"));
    // GetDisplayName decodes those bytes, while GetName stays the entry's file name.
    QCOMPARE(m.GetDisplayName(), QStringLiteral("Дуб светлый"));
}

QTEST_MAIN(TestMaterial)
#include "test_material.moc"
