#include "renderer.h"

#include "geometry.h"
#include "geometry_instance.h"
#include "log.h"
#include "mat34.h"
#include "material.h"
#include "tvp_utils_gl.h"

#include <GL/gl.h>

#include <utility>

namespace {

void MultMatrix(const Mat34& m)
{
    float gl[16];
    Renderer::MakeGlMatrix(gl, m);
    glMultMatrixf(gl);
}

// A frame for a document shows the room, not what is selected or colliding on screen.
int ShownHighlight(const GeometryInstance& instance)
{
    return tvp::IsGrabbingForDocument() ? int(GeometryInstance::HighlightNone) : instance.m_highlight;
}

// Every mode uploads before it draws: a mesh first seen in a fill-only pass (a shadow pass, or
// the black-and-white fill before its lines) would otherwise call empty lists for a frame.
void Upload(const MatGroupInstance& e)
{
    if (Geometry* geometry = e.m_instance->m_geometry)
        geometry->Upload();
}

void DrawEntry(const MatGroupInstance& e)
{
    glPushMatrix();
    MultMatrix(e.m_instance->m_transform);
    glCallList(e.m_group->geometryList);
    glPopMatrix();
}

// The eye in the instance's model space: a direction in an orthographic view, a point otherwise.
Vec3 LocalEye(const GeometryInstance& instance, const DrawState& state)
{
    const Mat34 inverse = Inverse(instance.m_transform);
    Vec3 eye = state.renderEye;
    if (state.renderOrthographic)
        eye *= inverse.GetRotation();
    else
        eye *= inverse;
    return eye;
}

// Outline edges and silhouette of one instance, in the current colour.
void DrawLines(const GeometryInstance& instance, const DrawState& state)
{
    Geometry* geometry = instance.m_geometry;
    if (!geometry)
        return;
    glPushMatrix();
    MultMatrix(instance.m_transform);
    geometry->Upload();
    glCallList(geometry->GetOutlineList());
    geometry->DrawSilhouette(state.renderOrthographic, LocalEye(instance, state));
    glPopMatrix();
}

void DrawAllLines(const RenderList& list, const DrawState& state)
{
    for (const GeometryInstance* instance : list.GeometryInstances())
        DrawLines(*instance, state);
}

void DrawRealistic(const RenderList& list, const DrawState& state)
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    const Material* previous = nullptr;
    for (const std::unique_ptr<MatGroupInstance>& e : list.RenderQueue()) {
        Upload(*e);
        if (Material* material = e->m_material) {
            if (material != previous) {
                material->Apply(Material::ApplyDepthMask | Material::ApplyBlendFunction);
                material->SetGlColor(e->m_instance->m_transparency);
            }
        } else {
            glCallList(e->m_group->materialList);
        }
        previous = e->m_material;
        DrawEntry(*e);
    }

    // Highlighted instances: the outline, and the silhouette seen through everything at a quarter
    // strength and solid where it is visible.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, -2.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    for (const GeometryInstance* instance : list.GeometryInstances()) {
        const int highlight = ShownHighlight(*instance);
        Geometry* geometry = instance->m_geometry;
        if (highlight == GeometryInstance::HighlightNone || !geometry)
            continue;
        glPushMatrix();
        MultMatrix(instance->m_transform);
        geometry->Upload();
        if (highlight == GeometryInstance::HighlightSelected)
            glColor3f(0.0f, 1.0f, 0.0f);
        else if (highlight == GeometryInstance::HighlightCollision)
            glColor3f(1.0f, 0.0f, 0.0f);
        glCallList(geometry->GetOutlineList());
        const Vec3 eye = LocalEye(*instance, state);
        glDisable(GL_DEPTH_TEST);
        if (highlight == GeometryInstance::HighlightSelected) {
            glColor4f(0.0f, 1.0f, 0.0f, 0.25f);
            geometry->DrawSilhouette(state.renderOrthographic, eye);
            glEnable(GL_DEPTH_TEST);
            glColor3f(0.0f, 1.0f, 0.0f);
        } else if (highlight == GeometryInstance::HighlightCollision) {
            glColor4f(1.0f, 0.0f, 0.0f, 0.25f);
            geometry->DrawSilhouette(state.renderOrthographic, eye);
            glEnable(GL_DEPTH_TEST);
            glColor3f(1.0f, 0.0f, 0.0f);
        } else {
            tvp::LogDebug(QStringLiteral("highlight = ") + QString::number(highlight));
            geometry->DrawSilhouette(state.renderOrthographic, eye);
            glEnable(GL_DEPTH_TEST);
        }
        geometry->DrawSilhouette(state.renderOrthographic, eye);
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void DrawRealisticPlus(const RenderList& list, const DrawState& state)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, -1.0f);
    // Opaque black: blending is off.
    glColor4f(0.0f, 0.0f, 0.0f, 0.25f);
    DrawAllLines(list, state);

    // The fill stays pushed back behind the lines drawn before it; without the offset the two
    // fight for depth and the outlines come out dashed.
    glPolygonOffset(1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    static const GLfloat green[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
    static const GLfloat red[4] = { 1.0f, 0.0f, 0.0f, 1.0f };
    const Material* previous = nullptr;
    for (const std::unique_ptr<MatGroupInstance>& e : list.RenderQueue()) {
        Upload(*e);
        Material* material = e->m_material;
        if (material) {
            if (material != previous)
                material->Apply(Material::ApplyDepthMask | Material::ApplyBlendFunction);
        } else {
            glCallList(e->m_group->materialList);
        }
        previous = material;
        const int highlight = ShownHighlight(*e->m_instance);
        if (highlight == GeometryInstance::HighlightSelected)
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, green);
        else if (highlight == GeometryInstance::HighlightCollision)
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, red);
        else if (material)
            // A highlighted entry of the same material may have left its emission behind.
            material->ApplyEmission();
        DrawEntry(*e);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
}

// White fill of everything opaque, green for selected instances, pushed back behind the lines.
void FillBlackAndWhite(const RenderList& list)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (const std::unique_ptr<MatGroupInstance>& e : list.RenderQueue()) {
        if (e->m_material && e->m_material->IsTransparent())
            continue;
        Upload(*e);
        if (ShownHighlight(*e->m_instance) == GeometryInstance::HighlightSelected)
            glColor3f(0.0f, 1.0f, 0.0f);
        else
            glColor3f(1.0f, 1.0f, 1.0f);
        DrawEntry(*e);
    }
}

void DrawBlackAndWhite(const RenderList& list, const DrawState& state)
{
    FillBlackAndWhite(list);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColor3f(0.0f, 0.0f, 0.0f);
    DrawAllLines(list, state);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

void DrawBlackAndWhitePlus(const RenderList& list, const DrawState& state)
{
    FillBlackAndWhite(list);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Hidden lines first, grey, then the visible ones over them in black.
    glDisable(GL_DEPTH_TEST);
    glColor4f(0.75f, 0.75f, 0.75f, 1.0f);
    DrawAllLines(list, state);
    glEnable(GL_DEPTH_TEST);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    DrawAllLines(list, state);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

void DrawWire(const RenderList& list, const DrawState& state)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.0f, 0.0f);
    DrawAllLines(list, state);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

// Into a shadow texture, white where nothing casts a shadow. Transparent materials sit at the
// end of the queue; walking it backwards draws them first, faintly. Nothing is restored: the
// shadow target puts its own state back. Entries are pointers in queue order.
template <typename Entries>
void DrawShadowCasters(const Entries& entries)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    const Material* previous = nullptr;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const MatGroupInstance& e = **it;
        if (e.m_instance->m_excludedFromShadows)
            continue;
        Upload(e);
        Material* material = e.m_material;
        if (material && material->IsTransparent()) {
            if (material != previous) {
                material->Apply(Material::ApplyDepthMask);
                glColor4f(0.0f, 0.0f, 0.0f, 0.15f);
            }
        } else if (!material || material != previous) {
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        }
        // Only entries that are drawn count: a skipped one set no state.
        previous = material;
        DrawEntry(e);
    }
}

} // namespace

void Renderer::Render(const RenderList& list, const DrawState& state)
{
    switch (state.renderMode) {
    case RenderRealistic:
        DrawRealistic(list, state);
        break;
    case RenderRealisticPlus:
        DrawRealisticPlus(list, state);
        break;
    case RenderBlackAndWhite:
        DrawBlackAndWhite(list, state);
        break;
    case RenderBlackAndWhitePlus:
        DrawBlackAndWhitePlus(list, state);
        break;
    case RenderWire:
        DrawWire(list, state);
        break;
    case RenderShadowCasters:
        DrawShadowCasters(list.RenderQueue());
        break;
    default:
        break;
    }
}

void Renderer::RenderCasters(const std::vector<const MatGroupInstance*>& entries)
{
    DrawShadowCasters(entries);
}

void Renderer::SetUpGlState()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_LINE_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
}
