/*
 * Sends the overlay shapes to OpenGL in immediate mode, taking box and circle vertices from
 * DrawShapes so the order is the one it documents. DrawText3D projects a world point through the
 * current matrices, switches to a pixel projection only to print, and then restores both matrices
 * and the matrix mode.
 */
#include "gl_draw.h"

#include "box.h"
#include "draw_shapes.h"
#include "gl_font.h"
#include "label3d.h"
#include "vec3.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

void DrawSolidBox(const Box& box)
{
    Vec3 v[DrawShapes::SolidBoxVertexCount];
    DrawShapes::GetSolidBoxTriangles(box, v);
    glBegin(GL_TRIANGLES);
    for (const Vec3& p : v)
        glVertex3fv(p);
    glEnd();
}

void DrawLine(const Vec3& a, const Vec3& b)
{
    glBegin(GL_LINES);
    glVertex3fv(a);
    glVertex3fv(b);
    glEnd();
}

void DrawCircle(const Vec3& centre, float radius, int segments)
{
    glBegin(GL_LINE_LOOP);
    // For segments ≤ 0 no vertex is sent, giving an empty loop.
    for (int k = 0; k < segments; ++k)
        glVertex3fv(DrawShapes::CirclePoint(centre, radius, segments, k));
    glEnd();
}

void DrawBoxCorners(const Box& box, float fraction)
{
    Vec3 v[DrawShapes::BoxCornerVertexCount];
    DrawShapes::GetBoxCornerSegments(box, fraction, v);
    glBegin(GL_LINES);
    for (const Vec3& p : v)
        glVertex3fv(p);
    glEnd();
}

void DrawWireBox(const Box& box)
{
    Vec3 c[8];
    box.GetCorners(c);
    // Relies on GetCorners giving the four bottom corners, then the four top ones, each in loop
    // order, with corner i+4 above corner i.
    for (int face = 0; face < 2; ++face) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < 4; ++i)
            glVertex3fv(c[4 * face + i]);
        glEnd();
    }
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        glVertex3fv(c[i]);
        glVertex3fv(c[i + 4]);
    }
    glEnd();
}

void DrawTexturedRect2D(int x0, int y0, int x1, int y1)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(x0, y0);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x0, y1);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(x1, y1);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(x1, y0);
    glEnd();
}

void DrawRect2D(int x0, int y0, int x1, int y1)
{
    glBegin(GL_LINE_LOOP);
    glVertex2i(x0, y0);
    glVertex2i(x1, y0);
    glVertex2i(x1, y1);
    glVertex2i(x0, y1);
    glEnd();
}

void DrawFilledRect2D(int x0, int y0, int x1, int y1)
{
    glBegin(GL_POLYGON);
    glVertex2i(x0, y0);
    glVertex2i(x1, y0);
    glVertex2i(x1, y1);
    glVertex2i(x0, y1);
    glEnd();
}

void DrawDimensionLine(const Vec3& a, const Vec3& b, const QString& label)
{
    DrawLine(a, b);
    QueueDimensionLabel(a, b, label);
}

void DrawLineX(const Vec3& from, float length)
{
    DrawLine(from, from + Vec3(length, 0.0f, 0.0f));
}

void DrawLineY(const Vec3& from, float length)
{
    DrawLine(from, from + Vec3(0.0f, length, 0.0f));
}

void DrawLineZ(const Vec3& from, float length)
{
    DrawLine(from, from + Vec3(0.0f, 0.0f, length));
}

void DrawText3D(const Vec3& position, const QString& text)
{
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    // A failed projection draws nothing.
    if (gluProject(position.x, position.y, position.z, model, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
        return;
    // Behind the eye or beyond the far plane.
    if (!(wz >= 0.0 && wz <= 1.0))
        return;

    GLint matrixMode = GL_MODELVIEW;
    // Saved so the caller's matrix mode is restored at the end.
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Pixels of the viewport, y down, as the view's own 2D overlays.
    glOrtho(0.0, viewport[2], viewport[3], 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Window coordinates start at the window's bottom left; subtracting the viewport origin and
    // flipping y gives y-down pixels. With viewport (0, 0, 800, 600) and wy 150, y is 450.
    const int x = int(std::lround(wx - viewport[0]));
    const int y = int(std::lround(viewport[3] - (wy - viewport[1])));
    GlFontPrint(0, x, y, 15, text);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(matrixMode));
}
