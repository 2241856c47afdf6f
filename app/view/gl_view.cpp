#include "gl_view.h"

#include "def_room.h"
#include "geometry_instance.h"
#include "gl_draw.h"
#include "gl_extensions.h"
#include "gl_font.h"
#include "label3d.h"
#include "log.h"
#include "module.h"
#include "module_instance.h"
#include "program_globals.h"
#include "project.h"
#include "renderer.h"
#include "scene_overlaps.h"
#include "scoped_gl_context.h"
#include "texture_worker.h"
#include "tvp_utils_gl.h"
#include "valdir.h"

#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPixmap>
#include <QPointF>
#include <QUndoStack>

#include <GL/gl.h>

#ifndef GL_FRAMEBUFFER_BINDING
#define GL_FRAMEBUFFER_BINDING 0x8CA6
#endif

namespace {

// The OpenGL set-up runs once per run, whichever view asks first.
bool s_glStateInitialized = false;

struct CursorSpec
{
    const char* name;
    int hotX;
    int hotY;
};

// Indexed by LeftButtonMode.
const CursorSpec s_cursorSpecs[LeftButtonModeCount] = {
    {"CamPan", 4, 4}, {"CamRot", 4, 4}, {"CamZoom", 4, 4}, {"Sel", 3, 3},  {"SelEl", 3, 3},
    {"Move", 3, 3},   {"Rotate", 3, 3}, {"Rotate90", 3, 3}, {"Anim", 3, 3}, {"Mat", 3, 3},
    {"TapeMeasure", 4, 4}, {"Mirror", 4, 4}, {"Light", 4, 4},
};

// The view's fixed state, set at start and again before every frame: the renderer, the room's
// shadow pass and the overlays change parts of it.
void SetUpViewGlState()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_LINE_SMOOTH);
}

} // namespace

GLView::GLView(QWidget* parent, Project& project, const QSurfaceFormat& format, bool shadows)
    : QOpenGLWidget(parent)
    , m_room(project.Room())
    , m_sceneManager(project.Scene())
    , m_editor(project.Scene())
    , m_shadows(shadows)
{
    setFormat(format);
    CreateCursors();
    // The worker prefers this widget's context once it is initialised; until then the share
    // group's resource context serves, so textures load before the view is shown.
    m_textureWorker = std::make_shared<TextureWorker>(this);
    m_textureWorker->Begin();
    m_textureWorker->End();

    setProperty("showDropIndicator", false);
    // Every edit of the scene, undone or redone, is a step of its stack.
    connect(&m_sceneManager.UndoStack(), &QUndoStack::indexChanged, this, [this] { update(); });
    // The pieces standing inside one another are marked as soon as the scene finds them.
    connect(&m_sceneManager.Overlaps(), &SceneOverlaps::piecesChanged, this, [this] { update(); });
    // The view tells on what the scene announces; the scene alone decides.
    connect(&m_editor.Selection(), &SceneSelection::Changed, this, &GLView::ModuleInstanceSelected);
    m_fps = 0.0f;

    setMouseTracking(true);
    setAcceptDrops(true);
    CreateContextMenu();
    setAttribute(Qt::WA_NoSystemBackground);
    Init();
    startTimer(33);
}

GLView::~GLView()
{
    // The shadow buffers live in this view's context; the room stays with the project.
    {
        ScopedGlContext gl(this);
        if (gl.IsValid() && m_room)
            m_room->ReleaseShadowBuffers();
    }
    m_preview = QImage();
    m_freeSlots.clear();
    m_textureWorker.reset();
}

QSurfaceFormat GLView::MakeFormat(int fsaa)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    format.setSamples(fsaa != 0 ? 4 : 0);
    return format;
}

void GLView::Init()
{
    m_camera.SetRoom(m_room.get());
    ResetCamera(false);
}

bool GLView::IsGlStateInitialized()
{
    return s_glStateInitialized;
}

void GLView::CreateCursors()
{
    for (int mode = 0; mode < LeftButtonModeCount; ++mode) {
        const CursorSpec& spec = s_cursorSpecs[mode];
        const QPixmap pixmap(QStringLiteral(":/icons/images/cursor%1.png").arg(QLatin1String(spec.name)));
        m_cursors[size_t(mode)] = pixmap.isNull() ? std::make_shared<QCursor>(Qt::ArrowCursor)
                                                  : std::make_shared<QCursor>(pixmap, spec.hotX, spec.hotY);
    }
}

void GLView::SetCursorMode(LeftButtonMode mode)
{
    const int index = int(mode);
    if (index < 0 || index >= LeftButtonModeCount)
        return;
    m_cursorMode = mode;
    setCursor(*m_cursors[size_t(index)]);
}

void GLView::SelectInstance(ModuleInstance* instance)
{
    m_editor.Select(instance);
}

void GLView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        // Esc lets go of everything selected, the Ctrl+click marks too; Del deletes the selected
        // module, as the context menu's entry does.
        if (event->key() == Qt::Key_Escape) {
            m_editor.ClearSelection();
            update();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && deleteModuleAction->isEnabled()) {
            deleteModuleAction->trigger();
            event->accept();
            return;
        }
    }
    QOpenGLWidget::keyPressEvent(event);
}

void GLView::InitializeGLState()
{
    if (s_glStateInitialized)
        return;
    s_glStateInitialized = true;
    if (m_textureWorker)
        m_textureWorker->Begin();

    tvp::LogBeginGroup(tr("Инициализация OpenGL"));
    const auto glText = [](GLenum name) {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        return text ? QString::fromLatin1(text) : QString();
    };
    tvp::LogInfo(QStringLiteral("GL_VENDOR = ") + glText(GL_VENDOR));
    tvp::LogInfo(QStringLiteral("GL_RENDERER = ") + glText(GL_RENDERER));
    tvp::LogInfo(QStringLiteral("GL_VERSION = ") + glText(GL_VERSION));
    const QStringList extensions = glText(GL_EXTENSIONS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    InitGlExtensions();
    tvp::LogDebugList(QStringLiteral("GL_EXTENSIONS"), extensions);
    TextureWorker::LogCurrentGlCaps();

    SetUpViewGlState();
    // The renderer's state keeps its two-sided lighting; the local viewer is a switch of its own.
    Renderer::SetUpGlState();
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glClearColor(m_clearColor.x, m_clearColor.y, m_clearColor.z, 0.0f);

    tvp::LogBeginGroup(tr("Инициализация шрифта по умолчанию"));
    m_font = GlFontCreate();
    tvp::LogEndGroup();

    glClearColor(m_clearColor.x, m_clearColor.y, m_clearColor.z, 1.0f);
    if (m_shadows) {
        tvp::LogBeginGroup(tr("Инициализация p-буфера."));
        m_room->InitShadowBuffers(this);
        tvp::LogEndGroup();
    }
    tvp::LogEndGroup();

    if (m_textureWorker)
        m_textureWorker->End();
}

void GLView::initializeGL()
{
    InitializeGLState();
    // A view made after the first one still needs the font of the run.
    if (!m_font)
        m_font = g_currentFont;
    if (context()->format().samples() <= 0)
        tvp::LogWarning(QStringLiteral("GLView::GLView Could not get sample buffers; results will be suboptimal"));
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLView::SetRenderMode(int mode)
{
    if (!IsUserRenderMode(mode) || mode == m_drawState.renderMode)
        return;
    m_drawState.renderMode = mode;
    update();
}

void GLView::resizeGL(int w, int h)
{
    const qreal ratio = devicePixelRatioF();
    m_camera.SetViewport(int(w * ratio + 0.5), int(h * ratio + 0.5), ratio);
    glViewport(0, 0, m_camera.GetViewport()[2], m_camera.GetViewport()[3]);
    update();
}

GLView::PaintPause::PaintPause(GLView* view, bool redrawAfter)
    : m_view(view)
    , m_redrawAfter(redrawAfter)
{
    if (m_view)
        ++m_view->m_paintPauses;
}

GLView::PaintPause::~PaintPause()
{
    if (!m_view)
        return;
    if (--m_view->m_paintPauses == 0 && m_redrawAfter)
        m_view->update();
}

void GLView::paintGL()
{
    if (IsPaintingSuspended())
        return;
    // The frame's own hold: asking for a frame at its end would draw for ever.
    const PaintPause frame(this, false);
    if (m_textureWorker)
        m_textureWorker->Begin();
    QElapsedTimer timer;
    if (m_showStatistics)
        timer.start();

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    DrawFrame();

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();

    if (m_showStatistics) {
        const qint64 ms = timer.elapsed();
        if (ms != 0)
            m_fps = 1000.0f / float(ms);
    }
    if (m_textureWorker)
        m_textureWorker->End();
}

void GLView::SetFrameViewport()
{
    // A document's frame of another size shows the same as the view: the view's coordinates
    // spread over its buffer.
    if (m_frameSize.isValid())
        glViewport(0, 0, m_frameSize.width(), m_frameSize.height());
    else
        glViewport(0, 0, m_camera.GetViewport()[2], m_camera.GetViewport()[3]);
}

QImage GLView::DrawDocumentFrame(const QSize& size)
{
    if (!isValid() || size.isEmpty() || IsPaintingSuspended())
        return QImage();
    makeCurrent();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(std::max(0, context()->format().samples()));
    QImage frame;
    {
        QOpenGLFramebufferObject target(size, format);
        if (target.isValid() && target.bind()) {
            m_frameTarget = target.handle();
            m_frameSize = size;
            paintGL();
            m_frameTarget = 0;
            m_frameSize = QSize();
            frame = target.toImage();
        }
    }
    // The view's own framebuffer bound again, as a paint finds it.
    makeCurrent();
    return frame;
}

void GLView::LoadCameraMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(m_camera.GetProjection());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m_camera.GetModelview());
}

void GLView::DrawFrame()
{
    // Before anything lands in the view's framebuffer.
    m_room->PrepareFrame(m_drawState.renderMode);
    SetFrameViewport();
    glShadeModel(GL_SMOOTH);
    SetUpViewGlState();

    SetupViewMatrix(false);
    SetupProjection();
    LoadCameraMatrices();
    // The silhouettes and the labels look along the camera as it is now: the buttons and the
    // keys turn it without a mouse move over the view.
    m_camera.RefreshViewDir();

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glClearColor(m_clearColor.x, m_clearColor.y, m_clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);

    // The room's shadow pass draws into its own framebuffers.
    ModuleInstance::SetupGLLights(m_sceneManager);
    m_room->Draw(m_drawState.renderMode);
    const GLuint target = m_frameTarget ? GLuint(m_frameTarget) : defaultFramebufferObject();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (GLuint(bound) != target)
        context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, target);

    const bool perspective = m_camera.GetViewType() == ViewType::Perspective;
    m_drawState.renderOrthographic = !perspective;
    m_drawState.renderEye = perspective ? m_camera.GetEyeLoc() : m_camera.GetViewDir();
    Renderer::Render(m_sceneManager.GetRenderList(), m_drawState);

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    DrawAxes();
    // A frame for a document shows the room, not the work on screen: no free slots, tape, box
    // dimensions, centre cross, statistics, frame or rubber band (the scene manager and the
    // renderer leave out the selection themselves).
    const bool onScreen = !tvp::IsGrabbingForDocument();
    if (onScreen)
        DrawFreeSlots();
    m_editor.Draw();

    if (onScreen) {
        glColor3f(1.0f, 1.0f, 1.0f);
        if (!IsFixedView(m_camera.GetViewType()))
            DrawTargetCross();
        m_tapeMeasure.Draw(m_camera.GetViewType() == ViewType::Top);
        glColor3f(1.0f, 1.0f, 0.0f);
        DrawBoxDimensions(m_editor.GetSelectionBox(), m_camera.GetEyeLoc(), m_camera.GetViewAxis());
    }

    Begin2D();
    DrawLabels3D();
    if (onScreen) {
        if (m_showStatistics)
            DrawStatistics();
        // The frame marks the view's edge on screen only.
        glColor3f(0.0f, 0.0f, 0.0f);
        DrawRect2D(0, 0, width(), height());
        if (m_cursorMode == LeftButtonMode::Sel && m_bandMode == 1 && m_bandAnchor != m_mousePos) {
            glColor3f(0.63f, 0.0f, 0.63f);
            DrawRect2D(m_bandAnchor.x(), m_bandAnchor.y(), m_mousePos.x(), m_mousePos.y());
        }
    }
    End2D();
    glFlush();
}

void GLView::timerEvent(QTimerEvent* /*event*/)
{
    if (m_animations.Tick(0.1f))
        update();
}

void GLView::focusInEvent(QFocusEvent* /*event*/)
{
    update();
}

void GLView::focusOutEvent(QFocusEvent* /*event*/)
{
    update();
}

void GLView::GrabPreview()
{
    // Drawn at twice the preview's width into a buffer of its own, not the whole view: the
    // screen's frame stays as it is.
    SetPreviewFrom(tvp::GrabViewForDocument(this, 2 * PreviewWidth));
}

void GLView::SetPreviewFrom(const QImage& frame)
{
    if (frame.isNull())
        return;
    // No alpha in the saved picture: the frame's alpha is whatever the clear left.
    m_preview = frame.convertToFormat(QImage::Format_RGB32).scaledToWidth(PreviewWidth, Qt::SmoothTransformation);
}

void GLView::Begin2D()
{
    SetFrameViewport();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width(), height(), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
}

void GLView::End2D()
{
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void GLView::DrawAxes()
{
    const float s = 0.125f;
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(s, 0.0f, 0.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, s, 0.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, s);
    glEnd();
}

void GLView::DrawTargetCross()
{
    const float c = m_drawState.renderMode == RenderRealistic ? 1.0f : 0.0f;
    const Vec3& t = m_camera.GetTargetLoc();
    const auto cross = [&t](float r) {
        glBegin(GL_LINES);
        glVertex3f(t.x - r, t.y, t.z);
        glVertex3f(t.x + r, t.y, t.z);
        glVertex3f(t.x, t.y - r, t.z);
        glVertex3f(t.x, t.y + r, t.z);
        glVertex3f(t.x, t.y, t.z - r);
        glVertex3f(t.x, t.y, t.z + r);
        glEnd();
    };
    glColor4f(c, c, c, 1.0f);
    cross(0.01f);
    glColor4f(c, c, c, 0.25f);
    cross(0.03f);
}

Vec3 GLView::FpsColour(float fps)
{
    if (fps < 10.0f)
        return Vec3(1.0f, 0.0f, 0.0f);
    if (fps < 30.0f)
        return Vec3(1.0f, 1.0f, 0.0f);
    return Vec3(0.0f, 1.0f, 0.0f);
}

void GLView::DrawStatistics()
{
    const Vec3 colour = FpsColour(m_fps);
    glColor3f(colour.x, colour.y, colour.z);
    // The font takes Windows-1251, so the Russian labels print as letters.
    GlFontPrint(m_font, 10, 20, 5, QStringLiteral("FPS: ") + QString::number(double(m_fps), 'g', 6));
    glColor3f(1.0f, 1.0f, 1.0f);
    GlFontPrint(m_font, 10, 35, 5, tr("Треугольников: ") + QString::number(m_sceneManager.GetRenderList().GetTriangleCount()));
    GlFontPrint(m_font, 10, 50, 5, tr("Геометрий: ") + QString::number(m_sceneManager.GetRenderList().GetInstanceCount()));
}

void GLView::DrawLabels3D()
{
    for (const Label3D& label : GetLabels3D()) {
        if (!IsLabelInFront(label.position, m_camera.GetEyeLoc(), m_camera.GetViewDir()))
            continue;
        const Vec3 w = ProjectPoint(label.position);
        // The font takes Windows-1251 from the QString, so "м" and "см" print as letters.
        const QString text = tr(label.text.toUtf8().constData());
        // The picture for a document gets its labels in a font that reads on paper.
        if (tvp::IsGrabbingForDocument()) {
            tvp::AddDocumentLabel(QPointF(w.x, float(height()) - w.y), text);
            continue;
        }
        const LabelBox box = MakeLabelBox(w.x, float(height()) - w.y, int(text.size()));
        glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glColor3f(1.0f, 1.0f, 1.0f);
        DrawTexturedRect2D(box.left, box.top, box.right, box.bottom);
        glColor3f(0.0f, 0.0f, 0.0f);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        DrawRect2D(box.left, box.top, box.right, box.bottom);
        GlFontPrint(m_font, box.textX, box.textY, 15, text);
        glPopAttrib();
    }
    // The skipped ones go too: the list holds one frame.
    ClearLabels3D();
}

void GLView::LogGLError()
{
    const GLenum error = glGetError();
    switch (error) {
    case GL_NO_ERROR: return;
    case GL_INVALID_ENUM: qDebug() << "GL_INVALID_ENUM"; return;
    case GL_INVALID_VALUE: qDebug() << "GL_INVALID_VALUE"; return;
    case GL_INVALID_OPERATION: qDebug() << "GL_INVALID_OPERATION"; return;
    case GL_STACK_OVERFLOW: qDebug() << "GL_STACK_OVERFLOW"; return;
    case GL_STACK_UNDERFLOW: qDebug() << "GL_STACK_UNDERFLOW"; return;
    case GL_OUT_OF_MEMORY: qDebug() << "GL_OUT_OF_MEMORY"; return;
    default: qDebug().noquote() << tr("Неизвестная OpenGL ошибка"); return;
    }
}
