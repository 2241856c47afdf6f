/*
 * Renders a caller's drawing into an offscreen framebuffer object and returns the result as an
 * image. The caller's GL attributes and matrices are restored around the drawing.
 */
#include "gl_framebuffer.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

namespace tvp {

QImage DrawIntoFramebuffer(int width, int height, int samples, const std::function<void()>& draw)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(samples);
    QOpenGLFramebufferObject fbo(width, height, format);
    // A framebuffer that was not created or cannot be bound gives a null image, and draw is never
    // called.
    if (!fbo.isValid() || !fbo.bind())
        return QImage();
    // All server and client attributes and both matrix stacks are pushed before draw, so whatever
    // draw changes is undone. The pops mirror the pushes in reverse order.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glViewport(0, 0, width, height);
    draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    fbo.release();
    // Reads through a plain framebuffer when there are samples to resolve; turned the right way up.
    return fbo.toImage();
}

} // namespace tvp
