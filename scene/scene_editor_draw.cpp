#include "scene_editor.h"

#include "def_room.h"
#include "gl_draw.h"
#include "label3d.h"
#include "module.h"
#include "module_instance.h"
#include "scene_overlaps.h"
#include "tvp_utils.h"
#include "tvp_utils_gl.h"

#include <GL/gl.h>

bool g_showCollisionBoxes = false;

namespace {

bool IsValid(const Box& box)
{
    return box.min.x < box.max.x && box.min.y < box.max.y && box.min.z < box.max.z;
}

// Most marks are drawn twice: through the furniture, faintly, then depth-tested.
template <class DrawMark> void DrawTwice(const GLfloat throughColour[4], const GLfloat depthColour[4], DrawMark draw)
{
    glDisable(GL_DEPTH_TEST);
    glColor4fv(throughColour);
    draw();
    glEnable(GL_DEPTH_TEST);
    glColor4fv(depthColour);
    draw();
}

// A ruler's end mark; axis 0 and 1 turn the circle to face along x or y.
void DrawEndCircle(const Vec3& centre, int axis)
{
    glPushMatrix();
    glTranslatef(centre.x, centre.y, centre.z);
    if (axis == 0)
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    else if (axis == 1)
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    DrawCircle(Vec3(0.0f, 0.0f, 0.0f), 0.1f, 16);
    glPopMatrix();
}

// A piece standing in another or in a wall, or a move that collides, in red by its drawn parts'
// boxes, seen through whatever hides it: the air its whole box holds (before an open drawer,
// between a table's legs) is not marked.
void DrawPieceMark(const ModuleInstance* piece)
{
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 0.0f, 0.0f, 0.1f);
    for (const SceneOverlaps::PartBox& part : SceneOverlaps::PartBoxes(piece)) {
        // A flat part (a mirror, a glass) is marked as the face it is.
        const Box& b = part.box;
        if (!(b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z))
            continue;
        float m[16];
        tvp::ToGLMatrix(m, part.transform.m);
        glPushMatrix();
        glMultMatrixf(m);
        DrawSolidBox(b);
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
}

} // namespace

void DrawTransformedWireBox(const Box& box, const Mat34& transform)
{
    float m[16];
    tvp::ToGLMatrix(m, transform.m);
    glPushMatrix();
    glMultMatrixf(m);
    DrawWireBox(box);
    glPopMatrix();
}

void SceneEditor::Draw()
{
    // The marks show in their own colours, whatever the render mode left on.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);

    // A frame for a document shows the room and its numbers, not the work on screen.
    if (!tvp::IsGrabbingForDocument())
        DrawWorkMarks();
    glDisable(GL_DEPTH_TEST);
    DrawTopLevelNumbers();

    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
}

void SceneEditor::DrawWorkMarks()
{
    if (m_selectedModule) {
        const Box box = m_selectedModule->GetBoundingBox();
        if (IsValid(box)) {
            const GLfloat through[4] = { 0.0f, 1.0f, 0.0f, 0.4f };
            const GLfloat solid[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
            DrawTwice(through, solid, [&]() { DrawBoxCorners(box, 0.2f); });
        }
    }
    for (ModuleInstance* member : std::as_const(m_multiSelection)) {
        const Box box = member->GetBoundingBox();
        if (!IsValid(box))
            continue;
        const GLfloat through[4] = { 1.0f, 1.0f, 0.0f, 0.2f };
        const GLfloat solid[4] = { 1.0f, 1.0f, 0.0f, 0.5f };
        DrawTwice(through, solid, [&]() { DrawWireBox(box); });
    }

    const std::shared_ptr<DefaultRoom>& sceneRoom = m_scene.GetRoom();
    if (m_movedInstance && m_moving && sceneRoom) {
        const Box room = sceneRoom->GetBox();
        const Box box = m_movedInstance->GetBoundingBox();
        if (IsValid(box) && m_colliding)
            DrawPieceMark(m_movedInstance);
        // Where the last blocked step wanted to go, pulled back inside the room.
        const Box wanted = OffsetBox(m_moveTargetBox, -GetPushOutOfRoom(m_moveTargetBox, room));
        if (IsValid(wanted)) {
            const GLfloat through[4] = { 1.0f, 1.0f, 0.0f, 0.4f };
            const GLfloat solid[4] = { 1.0f, 1.0f, 0.0f, 0.1f };
            DrawTwice(through, solid, [&]() { DrawWireBox(wanted); });
        }
        glDisable(GL_DEPTH_TEST);
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        DrawRulers(box, room);
        glEnable(GL_DEPTH_TEST);
    }
    const bool movedMarked = m_movedInstance && m_colliding && (m_moving || m_transformSaved);
    if (m_movedInstance && m_transformSaved && m_colliding && IsValid(m_movedInstance->GetBoundingBox()))
        DrawPieceMark(m_movedInstance);
    // A piece left standing inside another or in a wall shows as a colliding move shows it, until
    // it stands apart.
    for (const ModuleInstance* piece : m_scene.Overlaps().Pieces()) {
        if (piece == m_movedInstance && movedMarked)
            continue;
        if (IsValid(piece->GetBoundingBox()))
            DrawPieceMark(piece);
    }
    if (g_showCollisionBoxes)
        DrawCollisionBoxes();
}

void SceneEditor::DrawRulers(const Box& box, const Box& room)
{
    const Vec3 c = box.GetCenter();
    const float e = 0.01f;
    if (!(m_dontShowRulerAxis & 1)) {
        DrawDimensionLine(
            Vec3(box.min.x - e, c.y, c.z), Vec3(room.min.x + e, c.y, c.z), tvp::LengthToText(box.min.x - room.min.x));
        DrawDimensionLine(
            Vec3(box.max.x + e, c.y, c.z), Vec3(room.max.x - e, c.y, c.z), tvp::LengthToText(room.max.x - box.max.x));
        for (const float x : { box.min.x - e, box.max.x + e, room.min.x + e, room.max.x - e })
            DrawEndCircle(Vec3(x, c.y, c.z), 0);
    }
    if (!(m_dontShowRulerAxis & 2)) {
        DrawDimensionLine(
            Vec3(c.x, box.min.y - e, c.z), Vec3(c.x, room.min.y + e, c.z), tvp::LengthToText(box.min.y - room.min.y));
        DrawDimensionLine(
            Vec3(c.x, box.max.y + e, c.z), Vec3(c.x, room.max.y - e, c.z), tvp::LengthToText(room.max.y - box.max.y));
        for (const float y : { box.min.y - e, box.max.y + e, room.min.y + e, room.max.y - e })
            DrawEndCircle(Vec3(c.x, y, c.z), 1);
    }
    if (!(m_dontShowRulerAxis & 4)) {
        // The vertical rulers start at the faces themselves; only their circles sit outside.
        DrawDimensionLine(
            Vec3(c.x, c.y, box.min.z), Vec3(c.x, c.y, room.min.z + e), tvp::LengthToText(box.min.z - room.min.z));
        DrawDimensionLine(
            Vec3(c.x, c.y, box.max.z), Vec3(c.x, c.y, room.max.z - e), tvp::LengthToText(room.max.z - box.max.z));
        for (const float z : { box.min.z - e, box.max.z + e, room.min.z + e, room.max.z - e })
            DrawEndCircle(Vec3(c.x, c.y, z), 2);
    }
}

void SceneEditor::DrawTopLevelNumbers()
{
    if (!m_topLevelNumbersShown)
        return;
    glColor3f(0.0f, 0.0f, 0.0f);
    const QList<ModuleInstance*> instances = m_scene.TopLevelInstances();
    for (const ModuleInstance* instance : instances) {
        // Entourage modules carry 0 and no number.
        if (instance->m_reportNumber == 0)
            continue;
        QueueLabel3D({ instance->GetBoundingBox().GetCenter(), QString::number(instance->m_reportNumber) });
    }
}

void SceneEditor::DrawCollisionBoxes()
{
    const QList<ModuleInstance*> all = m_scene.AllInstances();
    for (const ModuleInstance* instance : all) {
        if (!instance->m_pModule)
            continue;
        const Box box = instance->m_pModule->GetBoundingBox();
        if (!IsValid(box))
            continue;
        const GLfloat through[4] = { 0.0f, 1.0f, 1.0f, 0.5f };
        const GLfloat solid[4] = { 0.0f, 1.0f, 1.0f, 1.0f };
        DrawTwice(through, solid, [&]() { DrawTransformedWireBox(box, instance->m_worldTransform); });
    }
    const QList<ModuleInstance*> topLevel = m_scene.TopLevelInstances();
    for (const ModuleInstance* instance : topLevel) {
        const Box box = instance->GetBoundingBox();
        if (!IsValid(box))
            continue;
        const GLfloat through[4] = { 1.0f, 0.0f, 1.0f, 0.5f };
        const GLfloat solid[4] = { 1.0f, 0.0f, 1.0f, 1.0f };
        DrawTwice(through, solid, [&]() { DrawWireBox(box); });
    }
}
