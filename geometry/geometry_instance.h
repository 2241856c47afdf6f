#pragma once

#include "box.h"
#include "mat34.h"

#include <QString>

#include <vector>

class Geometry;
class Material;
class RenderList;
struct MatGroupInstance;

// One placed copy of a mesh: the mesh, the transform that places it, and how this copy is drawn.
// It is registered with its scene's render list from construction to destruction, so creating one
// is all it takes to have it drawn with that scene. The module instances of the scene own them and write the public fields
// directly; the mesh belongs to its module and must outlive every copy.
class GeometryInstance
{
public:
    // A null geometry fails the soft check and gives an instance that is neither counted nor
    // registered, so it draws nothing; so does a null list, without the check.
    GeometryInstance(RenderList* list, Geometry* geometry, const Mat34& transform);
    ~GeometryInstance();

    GeometryInstance(const GeometryInstance&) = delete;
    GeometryInstance& operator=(const GeometryInstance&) = delete;

    void SetTransparency(float transparency) { m_transparency = transparency; }
    // The first render-queue entry of this instance whose group has that name draws with the
    // material (null: the group's own); false when no group has the name. The entry takes its
    // place in the queue's order when the queue is next read.
    bool SetMaterial(const QString& matGroupName, Material* material);
    // The axis-aligned box around the mesh box's eight corners under the transform; the empty box
    // without a mesh.
    Box GetWorldBox() const;

    Geometry* GetGeometry() const { return m_geometry; }
    bool IsRegistered() const { return m_list != nullptr; }
    // The list it is drawn with; null when unregistered.
    RenderList* GetRenderList() const { return m_list; }
    // The triangles it added to its list's count, taken back as they were when it goes.
    int GetCountedTriangles() const { return m_countedTriangles; }

    // Highlight values.
    enum Highlight {
        HighlightNone = 0,
        HighlightSelected = 1,
        HighlightCollision = 2,
    };

    // Not owned.
    Geometry* m_geometry = nullptr;
    // Model to world: R·p + t.
    Mat34 m_transform;
    // 0 none, 1 green (selected), 2 red (collision).
    int m_highlight = HighlightNone;
    // 0 opaque; scales the material's alpha in the Realistic mode.
    float m_transparency = 0.0f;
    // Keeps this copy out of the shadow-caster pass (the room's own lamp).
    bool m_excludedFromShadows = false;

private:
    friend class RenderList;

    RenderList* m_list = nullptr;
    int m_countedTriangles = 0;
    // Kept by the list: the queue entries of the mesh's groups, in group order, and the place in
    // its instance list.
    std::vector<MatGroupInstance*> m_entries;
    qsizetype m_listIndex = -1;
};
