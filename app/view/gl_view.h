#pragma once

#include "animation_list.h"
#include "camera.h"
#include "module_instance.h"
#include "scene_editor.h"
#include "tvp_utils_gl.h"
#include "vec3.h"
#include "view_overlays.h"

#include <QImage>
#include <QList>
#include <QOpenGLWidget>
#include <QPoint>
#include <QPointer>
#include <QSurfaceFormat>

#include <array>
#include <memory>

class DefaultRoom;
class KeepUnusedModulesLoaded;
class Module;
class ModuleConfig;
class Project;
class QAction;
class QCursor;
class QMenu;
class TextureWorker;
class ValDir;

// What the left mouse button does in the view; the main window's mode actions choose it.
enum class LeftButtonMode : int
{
    CamPan = 0,
    CamRot = 1,
    CamZoom = 2,
    Sel = 3,
    SelEl = 4,
    Move = 5,
    Rotate = 6,
    Rotate90 = 7,
    Anim = 8,
    Mat = 9,
    TapeMeasure = 10,
    Mirror = 11,
    Light = 12,
};
constexpr int LeftButtonModeCount = 13;

// What a drag into the view creates: nothing, a new top-level module from the catalogue browser,
// an element in a free slot of the selected module.
enum class DragKind : int
{
    None = 0,
    Module = 1,
    Element = 2,
};

// The OpenGL view of the room and its furniture. It shows the project's scene manager and room,
// which outlive it, and turns input into their requests; it owns the camera, how the scene is
// drawn (render mode, eye, projection), the running animations and the texture worker, which it
// gives itself to: nothing below the window reaches it otherwise. gl_view.cpp holds
// construction, set-up and the frame; gl_view_camera.cpp the camera entry points;
// gl_view_mouse.cpp the mouse and the other events.
class GLView : public QOpenGLWidget, public tvp::DocumentFrameView
{
    Q_OBJECT

public:
    // Shows the project's scene, which must outlive the view. The format comes from the settings
    // (multisampling); shadows: the room casts shadows.
    GLView(QWidget* parent, Project& project, const QSurfaceFormat& format, bool shadows);
    ~GLView() override;

    // The program's surface format for the view, multisampled when fsaa is not 0.
    static QSurfaceFormat MakeFormat(int fsaa);

    // Holds the view's painting while it lives: the frame being drawn (a box or processed events
    // inside it must not draw again), a project loading, a long command. Holds nest; when the last
    // one ends the view is drawn anew, since a paint asked for meanwhile drew nothing. Does
    // nothing without a view.
    class PaintPause
    {
    public:
        explicit PaintPause(GLView* view, bool redrawAfter = true);
        ~PaintPause();
        PaintPause(const PaintPause&) = delete;
        PaintPause& operator=(const PaintPause&) = delete;

    private:
        QPointer<GLView> m_view;
        bool m_redrawAfter;
    };
    // The frame for a document, drawn into a buffer of size (the view's shape) of its own.
    QImage DrawDocumentFrame(const QSize& size) override;

    // A pause is held, or painting has stopped for good.
    bool IsPaintingSuspended() const { return m_paintPauses > 0 || m_paintingStopped; }
    // For good: the main window has accepted its close.
    void StopPainting() { m_paintingStopped = true; }

    // Camera (gl_view_camera.cpp).
    void ResetCamera(bool update);
    void SetViewType(ViewType type, bool update);
    ViewType GetViewType() const { return m_camera.GetViewType(); }
    void SetupViewMatrix(bool fit);
    void SetupProjection();
    Vec3 UnprojectPoint(int x, int y, double depth) const;
    Vec3 UnprojectDelta(const QPoint& from, const QPoint& to, float depth) const;
    Vec3 ProjectPoint(const Vec3& p) const;
    void UpdateMouseRay(const QPoint& pos);
    // The preview as a project stores it: PNG, grabbed now, so that it shows the room as it is
    // saved whatever made the last change (a key, undo, a dock); the last one when the view cannot
    // draw.
    QByteArray PreviewPng();
    // The same made from frame, the view's document picture grabbed just now by the caller: a
    // command that needs both draws the room once.
    QByteArray PreviewPng(const QImage& frame);
    Camera& GetCamera() { return m_camera; }
    const Camera& GetCamera() const { return m_camera; }

    // Mouse modes.
    void SetCursorMode(LeftButtonMode mode);
    LeftButtonMode GetCursorMode() const { return m_cursorMode; }
    // The volume behind the rubber band, for SceneEditor::SelectInBox.
    QList<Plane> SelectInRubberBand() const;
    const TapeMeasure& GetTapeMeasure() const { return m_tapeMeasure; }
    // 0 none, 1 rubber band, 2 Ctrl toggle: from a press in mode Sel to the release.
    int GetBandMode() const { return m_bandMode; }

    // Selects in the scene manager and tells the content dock.
    void SelectInstance(ModuleInstance* instance);
    // The context menu's copy, which the main window's Edit menu shows too.
    QAction* GetCopyModuleAction() const { return copyModuleAction; }
    // Enabled while a module is copied, but for the context menu over a module.
    QAction* GetPasteModuleAction() const { return pasteModuleAction; }

    // Drags into the view are taken only from the item views registered here (the catalogue
    // browser's and the content dock's lists): another program's drag, or one from any other
    // widget, carries the same item-view data but not our item. A widget forgets itself when it
    // is destroyed.
    void AddDragSourceWidget(QWidget* widget);
    bool IsOwnDragSource(const QObject* source) const;

    // A new module's turn about z for the camera's heading: the quarter turn that faces the
    // camera best (drop and paste).
    static float NewModuleTurn(float headAngle);
    // Where a new module stands: the floor point under the mouse, turned by NewModuleTurn.
    Mat34 NewModuleTransform() const;
    // Of the marked free slots, the one whose origin lies nearest to the mouse ray; both
    // pointers null without one.
    InstanceSlot FindNearestFreeSlot() const;
    // The name of what a drag brings, from the catalogue; empty without one.
    QString DragName() const;
    // The status bar told that the drag installs nothing; text holds %1 for DragName().
    void TellDropNotDone(const QString& text);
    const QList<InstanceSlot>& GetFreeSlots() const { return m_freeSlots; }
    ModuleInstance* GetDraggedInstance() const { return m_editor.GetDroppedInstance(); }
    ModuleInstance* GetTrialElement() const { return m_editor.GetTrialElement(); }
    bool IsTrialColliding() const { return m_editor.IsTrialColliding(); }
    // The copy buffer, null until the first copy.
    const ModuleConfig* GetCopiedConfig() const { return m_copiedConfig.get(); }

    // The 250-pixel-wide picture of the view saved with the project.
    static constexpr int PreviewWidth = 250;
    void GrabPreview();
    // The preview made from frame (tvp::GrabViewForDocument's picture); kept when frame is null.
    void SetPreviewFrom(const QImage& frame);
    const QImage& GetPreview() const { return m_preview; }

    // 2D drawing in widget pixels, y down; needs the frame's context.
    void Begin2D();
    // The viewport of the frame being drawn: the view's, or that of a document's frame.
    void SetFrameViewport();
    void End2D();
    void DrawAxes();
    void DrawTargetCross();
    void DrawStatistics();
    void DrawLabels3D();
    void DrawFreeSlots();
    // Reads glGetError and logs its name; a debugging aid.
    static void LogGLError();

    // The colour of the statistics' frames-per-second line: red below 10, yellow below 30.
    static Vec3 FpsColour(float fps);

    // The one-time OpenGL set-up of the run; later calls return at once.
    void InitializeGLState();
    static bool IsGlStateInitialized();

    SceneManager& GetSceneManager() { return m_sceneManager; }
    // The user's hold on the project's scene: selection, moves, drops, rulers and their layer.
    SceneEditor& Editor() { return m_editor; }
    AnimationList& GetAnimations() { return m_animations; }
    std::shared_ptr<DefaultRoom> GetRoom() const { return m_room; }
    // The render mode the buttons chose, 0 to 4; another value leaves it as it is. Repaints.
    void SetRenderMode(int mode);
    int GetRenderMode() const { return m_drawState.renderMode; }
    // How the last frame was drawn: the mode, and the eye and projection the frame set.
    const DrawState& GetDrawState() const { return m_drawState; }
    TextureWorker* GetTextureWorker() const { return m_textureWorker.get(); }
    float GetFps() const { return m_fps; }

    // What a drag from a registered source drops, as SetDragSource set it.
    DragKind GetDragKind() const { return m_dragKind; }
    ModuleConfig* GetDragConfig() const { return m_dragConfig; }

    // The frame-rate and scene statistics drawn over the view.
    void SetShowStatistics(bool show) { m_showStatistics = show; }

signals:
    void ModuleInstanceSelected(bool isElement, ModuleInstance* instance);

public slots:
    // What a drag from a registered source widget drops; kind None for nothing.
    void SetDragSource(DragKind kind, ModuleConfig* config);
    void selectModuleAction_triggered();
    void deleteModuleAction_triggered();
    void copyModuleAction_triggered();
    void pasteModuleAction_triggered();
    void selectElementAction_triggered();
    void deleteElementAction_triggered();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Init();
    void CreateCursors();
    // The left press in the modes that act on the scene (gl_view_mouse.cpp).
    void PressInMode(Qt::KeyboardModifiers modifiers);
    void PressTapeMeasure();
    void PressAnim();
    void PressMirror();
    void PressLight();
    void CreateContextMenu();
    // Element drags (gl_view_drag.cpp): the scene mounts the dragged element in m_targetSlot
    // (false when it cannot), and takes it out again by restoring the slot's instance.
    bool MountTrialElement();
    void RemoveTrialElement();
    // The free slots of the selected module that take the dragged element.
    void CollectFreeSlots();
    void ForgetTargetSlot();
    // The module of the drag source, loaded; null, after a log line, when it cannot be placed.
    std::shared_ptr<Module> DragModule() const;
    // The frame without the bookkeeping around it.
    void DrawFrame();
    void LoadCameraMatrices();
    void UpdateRulerAxis();

    std::array<std::shared_ptr<QCursor>, LeftButtonModeCount> m_cursors;
    Vec3 m_clearColor = Vec3(1.0f, 1.0f, 1.0f);
    DrawState m_drawState;
    bool m_leftButtonDown = false;
    bool m_midButtonDown = false;
    QPoint m_mousePos;
    QPoint m_lastMovePos;
    LeftButtonMode m_cursorMode = LeftButtonMode::CamRot;
    QPoint m_bandAnchor;
    int m_bandMode = 0;
    TapeMeasure m_tapeMeasure;
    Camera m_camera;
    // The project's.
    const std::shared_ptr<DefaultRoom>& m_room;
    float m_fps = 0.0f;
    unsigned m_font = 0;
    // The project's.
    SceneManager& m_sceneManager;
    SceneEditor m_editor;
    AnimationList m_animations;
    // Set through SetDragSource, which the docks' dragSourceChanged reaches.
    DragKind m_dragKind = DragKind::None;
    ModuleConfig* m_dragConfig = nullptr;
    bool m_dragAccepted = false;
    // Held from an accepted drag's entry to its drop or leave.
    std::unique_ptr<KeepUnusedModulesLoaded> m_dragKeepsModules;
    InstanceSlot m_targetSlot;
    QList<InstanceSlot> m_freeSlots;
    QMenu* m_contextMenu = nullptr;
    bool m_contextSelection = false;
    QAction* selectModuleAction = nullptr;
    QAction* deleteModuleAction = nullptr;
    QAction* copyModuleAction = nullptr;
    QAction* pasteModuleAction = nullptr;
    QAction* selectElementAction = nullptr;
    QAction* deleteElementAction = nullptr;
    QAction* materialAction = nullptr;
    bool m_shadows = false;
    bool m_showStatistics = false;
    QList<QPointer<QWidget>> m_dragSources;
    // The copy buffer: a configuration never owns its folder, so the view keeps the copied tree
    // beside it (declared first, so that it goes last).
    std::unique_ptr<ValDir> m_copiedTree;
    std::shared_ptr<ModuleConfig> m_copiedConfig;
    QImage m_preview;
    std::shared_ptr<TextureWorker> m_textureWorker;
    // The PaintPause objects alive, and the end of painting at the close.
    int m_paintPauses = 0;
    bool m_paintingStopped = false;
    // While DrawDocumentFrame draws: its framebuffer and size, which the frame takes in place of
    // the view's own.
    unsigned m_frameTarget = 0;
    QSize m_frameSize;
};
