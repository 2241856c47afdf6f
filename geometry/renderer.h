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
    // Kept by the render list: when the entry came into the queue (registered or given a
    // material), later among equal entries; and its place in the order of Compare, as a number.
    quint64 m_arrival = 0;
    quint64 m_rank = 0;

    // Entries without a material first, by texture id; then the opaque materials, then the
    // transparent ones, each material's entries together. Equal entries share their OpenGL state.
    bool operator<(const MatGroupInstance& other) const;
    bool operator==(const MatGroupInstance& other) const;
    bool operator!=(const MatGroupInstance& other) const { return !(*this == other); }
    // 0 equal, -1 less, 1 greater, from the two operators.
    static int Compare(const MatGroupInstance& a, const MatGroupInstance& b);
};

// One scene's drawing list: every instance placed in it, in registration order, and the render
// queue with one entry per material group of each, which it owns. Each scene (each project) has
// its own, so that furniture of a project loaded beside the open one never enters the open one's
// frame or its room's shadows. The instances register themselves for their lifetime.
//
// The queue is in the order of Compare, equal entries in the order they came in (registered, or
// given a material). Registering, unregistering and a material change only note the entry; the
// queue is put in order once, when it is next read, so a project of thousands of pieces loads and
// closes in time linear in its size.
class RenderList
{
public:
    RenderList() = default;
    // The instances still registered are forgotten, not deleted: their owners go first.
    ~RenderList() = default;

    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;

    // Appends the instance, and one entry per material group of its mesh to the queue. Called by
    // the GeometryInstance constructor.
    void Register(GeometryInstance* instance);
    // Frees the instance's entries, then forgets the instance. Called by its destructor.
    void Unregister(GeometryInstance* instance);
    // Puts the queue in order again after the texture ids of meshes changed (their first upload).
    void Sort();
    // Sets the material of the entry of the instance's first group (in its mesh) of that name; the
    // entry comes last among those equal to it.
    bool SetMaterial(GeometryInstance* instance, const QString& matGroupName, Material* material);
    // The entries in queue order.
    QList<MatGroupInstance*> GetMatGroupInstances() const;
    // Registered instances and the triangles of their meshes (a mesh placed twice counts twice):
    // the view's statistics show them.
    int GetInstanceCount() const { return int(m_geometryInstances.size() - m_instanceHoles); }
    int GetTriangleCount() const { return m_triangleCount; }
    // Deletes every registered instance and every entry. Their owners must not delete them again.
    void Clear();

    // Read them; change them only through the functions above.
    const QList<GeometryInstance*>& GeometryInstances() const;
    const std::vector<std::unique_ptr<MatGroupInstance>>& RenderQueue() const;

private:
    // The queue in order, without the entries of unregistered instances.
    void Settle(bool recheck) const;

    // Registration order; an unregistered instance leaves a null until the list is next read.
    mutable QList<GeometryInstance*> m_geometryInstances;
    mutable qsizetype m_instanceHoles = 0;
    // In order up to the entries that came in since it was last put in order (m_arrival from
    // m_settledArrival on); an unregistered instance's entries stay, without instance, until then.
    mutable std::vector<std::unique_ptr<MatGroupInstance>> m_renderQueue;
    mutable size_t m_goneEntries = 0;
    quint64 m_nextArrival = 0;
    mutable quint64 m_settledArrival = 0;
    int m_triangleCount = 0;
};

// How one frame of a render list is drawn, held by whoever draws it (the 3D view, a tool's
// picture, the room's shadow pass): the render mode, and for the silhouettes whether the view is
// not perspective and then the view direction, else the eye position, in world coordinates.
struct DrawState
{
    int renderMode = RenderRealistic;
    bool renderOrthographic = false;
    Vec3 renderEye = Vec3(0.0f, 0.0f, 0.0f);
};

// Draws a render list with OpenGL 1.1 in a draw state. It holds nothing: Render runs in the
// caller's context and target, after the caller has set the projection, camera and lights.
class Renderer
{
public:
    Renderer() = delete;

    static void Render(const RenderList& list, const DrawState& state);
    // The shadow-caster pass over some entries of a list, given in queue order: while furniture
    // moves, the room draws what moves over the images of what stands still.
    static void RenderCasters(const std::vector<const MatGroupInstance*>& entries);
    // Column-major 4 × 4 for glMultMatrixf, bottom row (0, 0, 0, 1).
    static void MakeGlMatrix(float out[16], const Mat34& m);
    // The mode's button text; empty for a mode the user cannot pick.
    static QString GetModeName(int mode);
    // The fixed OpenGL state the renderer relies on, as the 3D view sets it up: client arrays,
    // depth test, back-face culling, alpha blending, colour material, light 0, multisampling,
    // line smoothing, two-sided lighting and the separate specular colour. Needs a current context.
    static void SetUpGlState();
};
