#pragma once

#include "vec3.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class GeometryInstance;
class Mat34;
class Material;
struct MatGroup;

// The render mode's values: the five modes the user picks, and the room's shadow-caster pass.
// Any other value draws nothing.
enum RenderMode {
    RenderRealistic = 0,
    RenderRealisticPlus = 1,
    RenderBlackAndWhite = 2,
    RenderBlackAndWhitePlus = 3,
    RenderWire = 4,
    RenderShadowCasters = 5,
};

// One of the modes the user picks, RenderRealistic to RenderWire.
constexpr bool IsUserRenderMode(int mode)
{
    return mode >= RenderRealistic && mode <= RenderWire;
}

// One render-queue entry: a material group of a placed mesh, with the material that overrides the
// group's own for this copy (null: the group's own material list). The renderer owns the entries.
struct MatGroupInstance
{
    const MatGroup* m_group = nullptr;
    Material* m_material = nullptr;
    GeometryInstance* m_instance = nullptr;

    // Entries without a material first, by texture id; then the opaque materials, then the
    // transparent ones, each material's entries together. Equal entries share their OpenGL state.
    bool operator<(const MatGroupInstance& other) const;
    bool operator==(const MatGroupInstance& other) const;
    bool operator!=(const MatGroupInstance& other) const { return !(*this == other); }
    // 0 equal, -1 less, 1 greater, from the two operators.
    static int Compare(const MatGroupInstance& a, const MatGroupInstance& b);
};

// Draws every registered GeometryInstance with OpenGL 1.1 in the mode GetRenderMode gives. The
// lists are program-wide; the one renderer object is created by the 3D view when it sets up
// OpenGL and published with SetInstance. Render runs in the caller's context and target, after the
// caller has set the projection, camera, lights and the eye globals.
class Renderer
{
public:
    Renderer() = default;
    // Unpublishes itself when it is the published renderer.
    virtual ~Renderer();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual void Render();

    static void SetInstance(Renderer* renderer);
    static Renderer* GetInstance();

    // Appends the instance, and one entry per material group of its mesh to the end of the queue,
    // unsorted. Called by the GeometryInstance constructor.
    static void Register(GeometryInstance* instance);
    // Removes and frees the instance's entries, then the instance. Called by its destructor.
    static void Unregister(GeometryInstance* instance);
    static void Sort();
    // Sets the material of the instance's first entry whose group has that name; no re-sort.
    static bool SetMaterial(GeometryInstance* instance, const QString& matGroupName, Material* material);
    // The entries in queue order.
    static QList<MatGroupInstance*> GetMatGroupInstances();
    // Registered instances: the view's statistics show it.
    static int GetInstanceCount();
    // Column-major 4 × 4 for glMultMatrixf, bottom row (0, 0, 0, 1).
    static void MakeGlMatrix(float out[16], const Mat34& m);
    // Deletes every registered instance and every entry. Their owners must not delete them again.
    static void Clear();
    // The mode's button text; empty for a mode the user cannot pick.
    static QString GetModeName(int mode);
    // The fixed OpenGL state the renderer relies on, as the 3D view sets it up: client arrays,
    // depth test, back-face culling, alpha blending, colour material, light 0, multisampling,
    // line smoothing, two-sided lighting and the separate specular colour. Needs a current context.
    static void SetUpGlState();
};

// The mode the next Render draws in: 0 at start, set by the render-mode buttons, and for a while
// by the room's shadow pass (5) and by pictures drawn in a mode of their own. Every change goes
// through SetRenderMode or ScopedRenderMode.
int GetRenderMode();
void SetRenderMode(int mode);

// Sets a mode for its lifetime and puts the one before back when it goes.
class ScopedRenderMode
{
public:
    explicit ScopedRenderMode(int mode)
        : m_previous(GetRenderMode())
    {
        SetRenderMode(mode);
    }
    ~ScopedRenderMode() { SetRenderMode(m_previous); }

    ScopedRenderMode(const ScopedRenderMode&) = delete;
    ScopedRenderMode& operator=(const ScopedRenderMode&) = delete;

private:
    int m_previous;
};

// Set by the view before each Render, for the silhouettes: whether the view is not perspective,
// and then the view direction, else the eye position, in world coordinates.
extern bool g_renderOrthographic;
extern Vec3 g_renderEye;

// The renderer's lists: every registered instance in registration order, and the render queue.
// Read them; change them only through Renderer.
extern QList<GeometryInstance*> g_geometryInstances;
extern std::vector<std::unique_ptr<MatGroupInstance>> g_renderQueue;
