#pragma once

// The real main window over the demo content, as the window tests set it up: the content and the
// example project written into a temporary folder, the catalogue (and the project) opened the way
// start-up opens them, the window shown. For the tests of the program's window, which link app,
// demo_content and demo_project.

#include "demo_fixture.h"
#include "demo_program_folder.h"
#include "main_window_catalogue.h"
#include "test_shard.h"

#include "camera.h"
#include "demo_project.h"
#include "gl_view.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "modal_answers.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "program_globals.h"
#include "project.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scoped_gl_context.h"
#include "specification_window.h"
#include "text_field_guard_widget.h"
#include "texture_worker.h"
#include "undo.h"
#include "undo_create_top_level_instance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLatin1String>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUndoStack>
#include <QUuid>

#include <cmath>
#include <memory>

namespace fixture {

// For a test's initMain, before the application object: settings and standard paths of a test,
// the program's organisation, OpenGL prepared and the text fields guarded as the program does it.
inline void PrepareWindowTest(const QString& applicationName)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(ShardName(applicationName));
    tvp::PrepareOpenGl();
    tvp::GuardTextFields();
}

// The view's pixel, in widget coordinates, that shows the world point.
inline QPoint PixelOf(const GLView* view, const Vec3& p)
{
    const Camera& camera = view->GetCamera();
    const Vec3 w = view->ProjectPoint(p);
    const double ratio = camera.GetPixelRatio();
    return QPoint(
        int(std::lround((w.x + 0.5) / ratio)), int(std::lround((camera.GetViewport()[3] - (w.y + 0.5)) / ratio)));
}

// What a press at pos in the view would hit: the instance a move would take (the grab offset kept).
inline ModuleInstance* HitAt(GLView* view, const QPoint& pos)
{
    view->UpdateMouseRay(pos);
    const Camera& camera = view->GetCamera();
    SceneEditor& editor = view->Editor();
    const Vec3 grab = editor.GrabOffset();
    ModuleInstance* hit = editor.PickForMove(camera.GetRayOrigin(), camera.GetRayDir());
    editor.SetGrabOffset(grab);
    return hit;
}

// A pixel of the view that shows the instance or a part of it, or the instance's own material group
// when a group is given; (-1, -1) when none does.
inline QPoint PixelShowing(GLView* view, const ModuleInstance* instance, const QString& group = QString())
{
    const Box box = instance->GetBoundingBox();
    QRect area;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
            corner & 4 ? box.max.z : box.min.z);
        area = area.united(QRect(PixelOf(view, p), QSize(1, 1)));
    }
    area = area.intersected(view->rect());
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QPoint pos(x, y);
            const ModuleInstance* hit = HitAt(view, pos);
            const bool part = group.isEmpty() && hit && instance->IsAncestorOf(hit);
            if (hit != instance && !part)
                continue;
            float t = 0.0f;
            const Camera& camera = view->GetCamera();
            if (group.isEmpty() || instance->PickMatGroup(camera.GetRayOrigin(), camera.GetRayDir(), t) == group)
                return pos;
        }
    }
    return QPoint(-1, -1);
}

// The angle in (-pi, pi].
inline float WrappedAngle(float a)
{
    constexpr float Pi = 3.14159265358979f;
    while (a > Pi + 1e-4f)
        a -= 2.0f * Pi;
    while (a <= -Pi + 1e-4f)
        a += 2.0f * Pi;
    return a;
}

// How far the instance is turned about the vertical.
inline float TurnOf(const ModuleInstance* instance)
{
    return std::atan2(instance->m_worldTransform.m[4], instance->m_worldTransform.m[0]);
}

// What the window shows of its project: the placed furniture, the camera and the view's buttons.
struct SceneState
{
    QMap<QUuid, QString> instances; // uuid -> module path and transform
    Vec3 eye, target;
    float pitch = 0, head = 0, dist = 0;
    int viewType = -1, projType = -1, colorMode = -1, renderMode = -1;
};

inline QString TransformText(const ModuleInstance* instance)
{
    QStringList numbers;
    const float* m = reinterpret_cast<const float*>(&instance->m_worldTransform);
    for (int i = 0; i < 12; ++i)
        numbers << QString::number(double(m[i]), 'g', 6);
    return numbers.join(QLatin1Char(' '));
}

inline SceneState Capture(MainWindow& w)
{
    SceneState s;
    for (ModuleInstance* instance : w.GetProject()->Scene().TopLevelInstances()) {
        if (instance->m_persistent)
            s.instances.insert(
                instance->m_uuid, instance->m_pModule->GetPath() + QLatin1Char(' ') + TransformText(instance));
    }
    const Camera& c = w.GetGLView()->GetCamera();
    s.eye = c.GetEyeLoc();
    s.target = c.GetTargetLoc();
    s.pitch = c.GetPitchAngle();
    s.head = c.GetHeadAngle();
    s.dist = c.GetEyeDist();
    s.viewType = int(w.GetGLView()->GetViewType());
    s.projType = CentralOf(w)->CheckedProjButton();
    s.colorMode = CentralOf(w)->CheckedColorModeButton();
    s.renderMode = w.GetGLView()->GetRenderMode();
    return s;
}

// Triggers the window's action as a user does: its menu opened from the menu bar, then the action
// clicked. False when the action is in no menu or the menu does not come up.
inline bool ChooseFromMenu(MainWindow& w, const char* actionName)
{
    // The window's own actions, or one that a menu holds itself (File Exit).
    QAction* action = ActionOf(w, actionName);
    if (!action)
        action = w.findChild<QAction*>(QLatin1String(actionName));
    QMenu* menu = nullptr;
    for (QAction* title : w.menuBar()->actions()) {
        if (action && title->menu() && title->menu()->actions().contains(action))
            menu = title->menu();
    }
    if (!menu || !ActivateAndWait(&w))
        return false;
    QTest::mouseClick(w.menuBar(), Qt::LeftButton, {}, w.menuBar()->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }) || !QTest::qWaitForWindowExposed(menu))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

// The specification as its menu command opens it, shown and answered by the main window; null
// when it does not come up.
inline Specification* OpenSpecification(MainWindow& w)
{
    ActionOf(w, "reportAction")->trigger();
    Specification* specification = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Specification*>(top); window && window->isVisible())
            specification = window;
    if (!specification || !QTest::qWaitForWindowExposed(specification))
        return nullptr;
    // The main window answers its "Оформить заказ".
    return QTest::qWaitFor([specification] { return specification->GetSendOrderAction()->isEnabled(); }) ? specification
                                                                                                          : nullptr;
}

struct DemoMainWindow
{
    enum Project { CatalogueOnly, WithProject };

    // Fresh settings; the folder made current; the window shown at the top left, 1000 × 700, and
    // exposed. False with the reason in Error().
    bool Open(Project project = WithProject)
    {
        QSettings().clear();
        if (!tvp::IsOpenGlAvailable())
            return Fail(QStringLiteral("no OpenGL"));
        if (!folder.IsValid() || !folder.MakeCurrent())
            return Fail(QStringLiteral("no temporary folder"));
        // The demo content and the example project, as written for the first case.
        QString error;
        const auto write = [](const QString& to, QString* problem) {
            return WriteDemoContent(to, DemoOptions(), problem) && WriteDemoProject(to, problem);
        };
        if (!CopyWritten(QStringLiteral("demo"), write, folder.Path(), &error))
            return Fail(error);
        window = std::make_unique<MainWindow>();
        if (!fixture::OpenCatalogue(*window, folder.CataloguePath(), &error))
            return Fail(error);
        if (project == WithProject && !OpenProject(&error))
            return Fail(error);
        if (!window->GetGLView() || !window->GetProject())
            return Fail(QStringLiteral("the window has no view or no project"));
        window->move(0, 0);
        window->resize(1000, 700);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return Fail(QStringLiteral("the window is never exposed"));
        return true;
    }

    // The example project as saved, again, the way File Open opens it.
    bool OpenProject(QString* error)
    {
        const QString path = folder.Path(QLatin1String(DemoProjectFileName));
        if (window->GetProject()->Load(path))
            return true;
        *error = QStringLiteral("the project %1 cannot be opened").arg(path);
        return false;
    }

    // For the project commands: the demo folder is the program's, with the user's projects
    // folder; a new project opens no dialog of its own (room dialog, project options, start-up
    // choice, tips).
    bool PrepareProjectCommands()
    {
        window->SetProgramDir(folder.Path());
        QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
        QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
        QSettings().setValue(QStringLiteral("options/showStartupDialog"), false);
        // Fresh tips would ask for the viewer at the first File New.
        QFile::remove(folder.Path(QStringLiteral("tips_c.txt")));
        QString error;
        return WriteDemoUserFolder(folder.Path(), &error);
    }

    // The shown window made the active one; false when it never becomes so.
    bool Activate() { return ActivateAndWait(window.get()); }

    // After a menu command: the window shown and active again, with the example project as saved
    // opened again where the command put another in its place (New, Open). False when it fails.
    bool ReturnToProject()
    {
        if (!window->isVisible())
            window->show();
        const QString path = folder.Path(QLatin1String(DemoProjectFileName));
        if (window->GetProject()->FileName() != path || window->GetProject()->IsUntitled()) {
            window->GetProject()->MarkSaved();
            if (!window->OpenProjectFile(path))
                return false;
        }
        return Activate();
    }

    void Close()
    {
        CloseCatalogue(window.get());
        window.reset();
        ResetWindowLibraries();
        QSettings().clear();
    }

    const QString& Error() const { return m_error; }

    // The open project's scene and its undo stack, its tree and the tree's "Options".
    SceneManager& Scene() const { return window->GetProject()->Scene(); }
    QUndoStack& Undo() const { return Scene().UndoStack(); }
    const ValDir* Root() const { return window->GetProject()->Root(); }
    const ValDir* Options() const { return window->GetProject()->Options(); }

    // The module placed at world in its basic colours as a drop places it: made while the view's
    // texture worker runs, then recorded as a step, which marks the project modified. Null when
    // the catalogue lacks it.
    ModuleInstance* Drop(const QString& path, const Mat34& world) const
    {
        const std::shared_ptr<Module> module = Module::GetModule(path);
        if (!module || !module->GetBasicConfig())
            return nullptr;
        TextureWorker* worker = window->GetGLView()->GetTextureWorker();
        worker->Begin();
        auto* instance = new ModuleInstance(Scene(), module, module->GetBasicConfig()->GetValDir(), world);
        Scene().GetRenderList().Sort();
        worker->End();
        Undo::Push(new Undo::CreateTopLevelInstance(Undo::MyCommand::StepText(Undo::Step::AddModule), instance));
        return instance;
    }

    DemoFolder folder;
    std::unique_ptr<MainWindow> window;

private:
    bool Fail(const QString& reason)
    {
        m_error = reason;
        return false;
    }

    QString m_error;
};

} // namespace fixture
