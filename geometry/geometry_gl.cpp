/*
 * Creates and frees the OpenGL objects of a Geometry and draws its silhouette. Upload, under a
 * ScopedGlContext, gives each material group a geometry list for its triangle run and a material
 * list for its colours and texture, then compiles one outline list from the edge flags and sets
 * m_uploaded. ReleaseGl deletes those lists and clears the flag. The lists draw from per-corner
 * arrays flattened from the mesh, so a triangle's corners are three consecutive entries.
 */
#include "geometry.h"

#include "log.h"
#include "scoped_gl_context.h"
#include "texture_worker.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

namespace {

} // namespace

void Geometry::Upload()
{
    // Lists stay valid until ReleaseGl, so repeated calls cost nothing.
    if (m_uploaded)
        return;
    ScopedGlContext gl;
    // Without a context nothing is made and m_uploaded stays false, so a later call tries again.
    if (!gl.IsValid())
        return;

    for (MatGroup& group : m_matGroups) {
        group.geometryList = glGenLists(1);
        group.materialList = glGenLists(1);
        // The id is fetched before compiling, because the material list records the binding of
        // that id.
        group.textureId = TextureWorker::GetGlId(group.textureName);
        CompileMaterialList(group);
    }

    // Triangle i takes entries 3i..3i+2, so each group draws its run with one glDrawArrays: first
    // 4, count 6 draws entries 12 to 29.
    const size_t corners = m_triangles.size() * 3;
    std::vector<Vec3> positions(corners);
    std::vector<Vec2> texCoords(corners);
    std::vector<Vec3> normals(corners);
    for (size_t i = 0; i < m_triangles.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const size_t c = i * 3 + size_t(k);
            positions[c] = m_vertices[size_t(m_triangles[i].vertex[k])];
            texCoords[c] = GetCornerTexCoord(int(i), k);
            normals[c] = GetCornerNormal(int(i), k);
        }
    }

    // This may run in the resource context, where no client array is on, or in the view's,
    // where a buffer object may be bound; set up exactly what the lists need and put it back.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    QOpenGLFunctions* f = gl.GetContext()->functions();
    GLint arrayBuffer = 0;
    // With a buffer bound, the pointers below would be taken as offsets into it, so it is unbound
    // during compilation and rebound after.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    if (arrayBuffer != 0)
        f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Any enabled array would also be read by glDrawArrays; these are switched off, and
    // glPopClientAttrib restores them.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    glDisableClientState(GL_FOG_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // A display list copies the array data during compilation, so these local vectors may go when
    // Upload returns.
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    for (const MatGroup& group : m_matGroups) {
        glNewList(group.geometryList, GL_COMPILE);
        // An empty run still gets an empty list, so every group has a list name to call.
        if (group.triangleCount > 0)
            glDrawArrays(GL_TRIANGLES, 3 * group.firstTriangle, 3 * group.triangleCount);
        glEndList();
    }
    if (arrayBuffer != 0)
        f->glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glPopClientAttrib();

    m_outlineList = glGenLists(1);
    glNewList(m_outlineList, GL_COMPILE);
    glBegin(GL_LINES);
    for (const GeometryData::Triangle& t : m_triangles) {
        for (int k = 0; k < 3; ++k) {
            // Bit k marks the edge from corner k to corner k+1, with corner 2 wrapping to 0, as an
            // outline edge.
            if (t.edgeFlags & (1 << k)) {
                glVertex3fv(m_vertices[size_t(t.vertex[k])]);
                glVertex3fv(m_vertices[size_t(t.vertex[(k + 1) % 3])]);
            }
        }
    }
    glEnd();
    glEndList();
    m_uploaded = true;
}

void Geometry::CompileMaterialList(MatGroup& group)
{
    const TVG::MatGroup& r = group.record;
    // The record's colours have three components; alpha 1 is added for GL's four-component
    // parameters.
    const GLfloat emission[4] = { r.emission[0], r.emission[1], r.emission[2], 1.0f };
    const GLfloat ambient[4] = { r.ambient[0], r.ambient[1], r.ambient[2], 1.0f };
    const GLfloat diffuse[4] = { r.diffuse[0], r.diffuse[1], r.diffuse[2], 1.0f };
    const GLfloat specular[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    glNewList(group.materialList, GL_COMPILE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.01f * r.shininess);
    // With lighting off GL shades with the current colour, not the material, so both are set.
    glColor3fv(r.diffuse);
    // Texturing is switched inside the list, so calling the list also sets GL_TEXTURE_2D for the
    // geometry drawn after it.
    if (group.textureId != 0) {
        tvp::LogDebug(tr("Использована текстура ID=") + QString::number(group.textureId));
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, group.textureId);
    } else {
        tvp::LogDebug(tr("Текстуры не применяются"));
        glDisable(GL_TEXTURE_2D);
    }
    glEndList();
}

void Geometry::DrawSilhouette(bool orthographic, const Vec3& eyeOrDirection) const
{
    // Every edge is tested on each call against the given eye or direction, so the outline follows
    // the view and is not kept in a list.
    glBegin(GL_LINES);
    for (size_t i = 0; i < m_edges.size(); ++i) {
        if (IsSilhouetteEdge(int(i), orthographic, eyeOrDirection)) {
            glVertex3fv(m_vertices[size_t(m_edges[i].vertex0)]);
            glVertex3fv(m_vertices[size_t(m_edges[i].vertex1)]);
        }
    }
    glEnd();
}

void Geometry::ReleaseGl()
{
    ScopedGlContext gl;
    // Without a context the lists and the flag are left as they are.
    if (!gl.IsValid())
        return;
    for (MatGroup& group : m_matGroups) {
        glDeleteLists(group.geometryList, 1);
        glDeleteLists(group.materialList, 1);
        group.geometryList = group.materialList = 0;
    }
    glDeleteLists(m_outlineList, 1);
    m_outlineList = 0;
    m_uploaded = false;
}
