/*
 * Checks the OpenGL side of Material against a small catalogue that initTestCase builds once in a
 * temporary folder: a checker texture loaded through a TextureWorker, and five materials covering
 * plain colour, texture, transparency and both sphere-map shaders. Each slot reads back real GL
 * state, so the order in which Qt runs the slots matters. compilesOnceOutsidePaint runs first and
 * needs oak not yet compiled; later slots reuse the loaded materials. The per-row slot wraps every
 * GL change in a pushed attribute set, so one row cannot leak state into the next.
 */
#include "log_capture.h"
#include "material.h"
#include "material_fixtures.h"
#include "program_globals.h"
#include "scoped_gl_context.h"
#include "texture_fixtures.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QDir>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>

#include <memory>

using MaterialFixtures::AddMaterial;

// The OpenGL state of materials: three display lists built lazily in a context of the share
// group, and what each of them sets.
class TestMaterialGl : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object, so PrepareOpenGl(0)
    // takes effect before any context exists.
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void compilesOnceOutsidePaint();
    void applyFlags_data();
    void applyFlags();
    void colourAndEmission();
    void destructorDeletesLists();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ValDir> m_root;
    ValDir* m_materials = nullptr;
    std::unique_ptr<TextureWorker> m_worker;
};

void TestMaterialGl::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Relative paths written during the run end up in the temporary folder, which is removed
    // together with m_dir.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    ValDir* textures = TextureFixtures::MakeTexturesFolder(m_root.get());
    m_worker = std::make_unique<TextureWorker>();
    // Texture loading sits between Begin and End. checker.png has to be loaded before the
    // materials that name it, and applyFlags later compares the bound texture with its GL id.
    m_worker->Begin();
    QVERIFY(TextureWorker::LoadFolder(textures));
    m_worker->End();

    using namespace MaterialFixtures;
    m_materials = m_root->NewDir(QStringLiteral("materials"));
    AddMaterial(m_materials, QStringLiteral("white.tvm"), Coloured(Vec3(1.0f, 1.0f, 1.0f)));
    AddMaterial(
        m_materials, QStringLiteral("oak.tvm"), Textured(QStringLiteral("checker.png"), Vec3(0.8f, 0.6f, 0.4f)));
    // The 0.5 is the alpha that colourAndEmission reads back from both the current colour and the
    // back diffuse.
    AddMaterial(m_materials, QStringLiteral("glass.tvm"), Coloured(Vec3(0.2f, 0.4f, 1.0f), 0.5f));
    AddMaterial(m_materials, QStringLiteral("chrome.tvm"), Shaded(Material::ShaderSphereMap));
    AddMaterial(m_materials, QStringLiteral("glow.tvm"), Shaded(Material::ShaderSphereMapAdditive));
    // Every later slot finds its material by entry name through Material::Find, so all five must
    // load here.
    QVERIFY(Material::LoadAll(m_materials));
}

void TestMaterialGl::cleanupTestCase()
{
    // Torn down in the reverse of the order initTestCase built them.
    Material::DeleteAll();
    m_worker.reset();
    m_root.reset();
}

void TestMaterialGl::compilesOnceOutsidePaint()
{
    Material* oak = Material::Find(QStringLiteral("oak.tvm"));
    // LoadAll leaves the lists unbuilt; they are built on the first Compile.
    QVERIFY(!oak->IsCompiled());
    // Nothing is current: the material takes a context of the share group and puts back none.
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    oak->Compile();
    QVERIFY(oak->IsCompiled());
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    // The three ids are kept to show that a second Compile reuses them instead of building new
    // lists.
    const unsigned lists[] = { oak->GetStateList(), oak->GetDepthMaskList(), oak->GetBlendFunctionList() };
    oak->Compile();
    QCOMPARE(oak->GetStateList(), lists[0]);
    // Applying needs the caller's context; without one it changes nothing and stays quiet.
    oak->Apply(3);
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    QCOMPARE(oak->GetStateList(), lists[0]);

    // glIsList needs a current context, and the check passes only if lists built in the material's
    // own context are visible from this one.
    ScopedGlContext gl;
    for (unsigned list : lists)
        QVERIFY(glIsList(list));
}

void TestMaterialGl::applyFlags_data()
{
    // Judging by the rows, bit 0 of flags applies the depth-mask list and bit 1 the blend-function
    // list, so 0 touches neither and 3 applies both. blendDestination also fixes the expected
    // source factor: GL_ZERO means blending stayed at (ONE, ZERO).
    QTest::addColumn<QString>("material");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<bool>("depthMask");
    QTest::addColumn<int>("blendDestination");
    QTest::addColumn<bool>("textured");
    QTest::addColumn<bool>("sphereMap");
    // Before each Apply: depth writes off, blending (ONE, ZERO), texturing and texgen on.
    QTest::newRow("state only leaves depth and blending alone")
        << "white.tvm" << 0u << false << GL_ZERO << false << false;
    QTest::newRow("opaque turns depth writes on") << "white.tvm" << 1u << true << GL_ZERO << false << false;
    QTest::newRow("transparent keeps depth writes off") << "glass.tvm" << 1u << false << GL_ZERO << false << false;
    QTest::newRow("ordinary blending") << "glass.tvm" << 2u << false << GL_ONE_MINUS_SRC_ALPHA << false << false;
    // glow with flags 3 keeps depth writes off even with the depth-mask list applied. It blends
    // additively with (SRC_ALPHA, ONE) and turns on sphere-map texgen without texturing.
    QTest::newRow("additive blending, no depth writes") << "glow.tvm" << 3u << false << GL_ONE << false << true;
    // oak is opaque and textured, so all three lists show: depth writes on, ordinary blending and
    // its own texture bound.
    QTest::newRow("texture bound and on") << "oak.tvm" << 3u << true << GL_ONE_MINUS_SRC_ALPHA << true << false;
    QTest::newRow("sphere map") << "chrome.tvm" << 0u << false << GL_ZERO << false << true;
}

void TestMaterialGl::applyFlags()
{
    QFETCH(QString, material);
    QFETCH(unsigned, flags);
    QFETCH(bool, depthMask);
    QFETCH(int, blendDestination);
    QFETCH(bool, textured);
    QFETCH(bool, sphereMap);
    Material* m = Material::Find(material);
    QVERIFY(m);
    ScopedGlContext gl;
    QVERIFY(gl.IsValid());
    // Every value is read before glPopAttrib and compared after it. A failing QCOMPARE returns at
    // once, so this order never leaves the attribute stack unbalanced.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // The state starts as the opposite of what the materials set. Binding texture 0 means a
    // nonzero binding afterwards can only come from Apply.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glBindTexture(GL_TEXTURE_2D, 0);

    m->Apply(flags);
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLint genMode = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &genMode);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool genS = glIsEnabled(GL_TEXTURE_GEN_S);
    const bool genT = glIsEnabled(GL_TEXTURE_GEN_T);
    glPopAttrib();

    QCOMPARE(bool(mask), depthMask);
    // With blending applied the source is GL_SRC_ALPHA: "ordinary blending" expects (SRC_ALPHA,
    // ONE_MINUS_SRC_ALPHA) and glow expects (SRC_ALPHA, ONE). Otherwise the (ONE, ZERO) set above
    // must survive.
    QCOMPARE(source, GLint(blendDestination == GL_ZERO ? GL_ONE : GL_SRC_ALPHA));
    QCOMPARE(destination, GLint(blendDestination));
    QCOMPARE(texturing, textured);
    if (textured)
        QCOMPARE(GLuint(bound), TextureWorker::GetGlId(QStringLiteral("checker.png")));
    QCOMPARE(genS, sphereMap);
    QCOMPARE(genT, sphereMap);
    // The generation mode is checked only where texgen is expected to be on.
    if (sphereMap)
        QCOMPARE(genMode, GLint(GL_SPHERE_MAP));
}

void TestMaterialGl::colourAndEmission()
{
    Material* glass = Material::Find(QStringLiteral("glass.tvm"));
    ScopedGlContext gl;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // With colour tracking off, setting the current colour does not also change the material's
    // diffuse, so the values read below come from the material's own settings.
    glDisable(GL_COLOR_MATERIAL);
    glass->Apply(0);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // glass is (0.2, 0.4, 1.0) with alpha 0.5. That gives blue 1.0 in the current colour, green
    // 0.4 and alpha 0.5 in the back diffuse, and a front shininess of 10.
    QCOMPARE(colour[2], 1.0f);
    QCOMPARE(colour[3], 0.5f);
    GLfloat value[4];
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, value);
    QCOMPARE(value[1], 0.4f);
    QCOMPARE(value[3], 0.5f);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    QCOMPARE(value[0], 10.0f);

    // The instance's transparency scales the material's alpha.
    glass->SetGlColor(0.5f);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // Alpha becomes 0.5 × 0.5 = 0.25, while green stays at 0.4.
    QCOMPARE(colour[3], 0.25f);
    QCOMPARE(colour[1], 0.4f);

    const GLfloat green[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
    // A green emission goes in first to show that ApplyEmission replaces it: green drops to 0 and
    // alpha becomes the material's 0.5.
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, green);
    glass->ApplyEmission();
    glGetMaterialfv(GL_FRONT, GL_EMISSION, value);
    QCOMPARE(value[1], 0.0f);
    QCOMPARE(value[3], 0.5f);
    glPopAttrib();
}

void TestMaterialGl::destructorDeletesLists()
{
    ValDir* entry
        = AddMaterial(m_materials, QStringLiteral("temporary.tvm"), MaterialFixtures::Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    unsigned lists[3];
    {
        // Built straight from the new entry rather than through LoadAll, and destroyed at the end
        // of the block; the three ids are read while it lives.
        Material m(entry);
        m.Apply(3);
        lists[0] = m.GetStateList();
        lists[1] = m.GetDepthMaskList();
        lists[2] = m.GetBlendFunctionList();
    }
    ScopedGlContext gl;
    // After the destructor has run, none of the ids may still name a list.
    for (unsigned list : lists)
        QVERIFY(!glIsList(list));
}

QTEST_MAIN(TestMaterialGl)
#include "test_material_gl.moc"
