#include "tvp_utils_gl.h"

#include <QImage>
#include <QOpenGLWidget>

#include <GL/gl.h>

namespace {

bool s_grabbingForDocument = false;

} // namespace

namespace tvp {

QImage GrabViewForDocument(QOpenGLWidget* view)
{
    if (!view)
        return QImage();
    s_grabbingForDocument = true;
    const QImage frame = view->grabFramebuffer();
    s_grabbingForDocument = false;
    return frame.convertToFormat(QImage::Format_RGB32);
}

bool IsGrabbingForDocument()
{
    return s_grabbingForDocument;
}

void DisableAllLights()
{
    static int lightCount = -1;
    if (lightCount < 8) {
        GLint count = 0;
        glGetIntegerv(GL_MAX_LIGHTS, &count);
        // Without a current context the query gives nothing; use the minimum every GL has and
        // ask again next time.
        lightCount = count >= 8 ? count : -1;
    }
    const int n = lightCount >= 8 ? lightCount : 8;
    for (int i = 0; i < n; ++i)
        glDisable(GLenum(GL_LIGHT0 + i));
}

} // namespace tvp
