/*
 * Saves one desktop OpenGL context's compatibility-profile state, puts that context into a fresh
 * context's defaults, and later restores the saved state. Save captures the capabilities, limits,
 * bindings and matrix stacks and pushes both attribute stacks. ResetToDefaults and, optionally,
 * DiscardDrawing then prepare the pass. RestoreBindings and RestoreAttributes undo it in that
 * order. All the later calls read the capability flags and counts that Save stored, so Save must
 * succeed first.
 */
#include "pbuffer_state.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>

namespace {

// A name the driver rejects leaves the value untouched, because a GL command that raises an error
// has no effect, so the result is then 0.
int GetInt(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Limits of the fixed-function pipeline, kept to a sane range in case a driver reports nonsense.
int GetLimit(GLenum name, int low, int high)
{
    // For example, a reported texture unit count of 0 becomes 1 and a count of 64 becomes 32; the
    // loops over units and lights are sized from these values.
    return std::clamp(GetInt(name), low, high);
}

// Loads the initial material and light-model values of a new context for both faces, since the
// attribute push only saved them and left them in place.
void SetMaterialDefaults()
{
    const GLfloat ambient[] = { 0.2f, 0.2f, 0.2f, 1.0f };
    const GLfloat diffuse[] = { 0.8f, 0.8f, 0.8f, 1.0f };
    const GLfloat black[] = { 0.0f, 0.0f, 0.0f, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
}

// Runs twice, once for the unpack settings and once for the pack settings; an alignment of 4 is
// the only default that is not zero or false.
void SetPixelStoreDefaults()
{
    for (const GLenum base : { GLenum(GL_UNPACK_SWAP_BYTES), GLenum(GL_PACK_SWAP_BYTES) }) {
        const bool unpack = base == GL_UNPACK_SWAP_BYTES;
        glPixelStorei(base, GL_FALSE);
        glPixelStorei(unpack ? GL_UNPACK_LSB_FIRST : GL_PACK_LSB_FIRST, GL_FALSE);
        glPixelStorei(unpack ? GL_UNPACK_ROW_LENGTH : GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(unpack ? GL_UNPACK_SKIP_ROWS : GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(unpack ? GL_UNPACK_SKIP_PIXELS : GL_PACK_SKIP_PIXELS, 0);
        glPixelStorei(unpack ? GL_UNPACK_ALIGNMENT : GL_PACK_ALIGNMENT, 4);
        glPixelStorei(unpack ? GL_UNPACK_IMAGE_HEIGHT : GL_PACK_IMAGE_HEIGHT, 0);
        glPixelStorei(unpack ? GL_UNPACK_SKIP_IMAGES : GL_PACK_SKIP_IMAGES, 0);
    }
}

} // namespace

// Looks up the entry point on each call and does nothing when the driver lacks it.
void BindFramebufferExactly(QOpenGLContext* context, unsigned target, unsigned framebuffer)
{
    using Function = void(QOPENGLF_APIENTRYP)(GLenum, GLuint);
    const auto bind = reinterpret_cast<Function>(context->getProcAddress("glBindFramebuffer"));
    if (bind)
        bind(GLenum(target), GLuint(framebuffer));
}

// A null pointer, either before Save or when the lookup found nothing, makes this a no-op.
void PBufferState::SetClientActiveTexture(unsigned unit) const
{
    using Function = void(QOPENGLF_APIENTRYP)(GLenum);
    if (m_clientActiveTextureFn)
        reinterpret_cast<Function>(m_clientActiveTextureFn)(GLenum(unit));
}

// Every check comes before the first state change or member write, so a false result leaves both
// the context and this object as they were.
bool PBufferState::Save(QOpenGLContext* context)
{
    // The queries and pushes below act on the current context, so a context that is not current
    // would be saved wrongly.
    if (!context || context != QOpenGLContext::currentContext() || context->isOpenGLES())
        return false;
    const QSurfaceFormat format = context->format();
    // The attribute stacks belong to the compatibility profile; the program never asks for core.
    if (format.profile() == QSurfaceFormat::CoreProfile && format.version() >= qMakePair(3, 2))
        return false;
    // Each stack gets exactly one push, which needs one free slot. For example, depth 16 with a
    // maximum of 16 returns false.
    if (GetInt(GL_ATTRIB_STACK_DEPTH) >= GetInt(GL_MAX_ATTRIB_STACK_DEPTH)
        || GetInt(GL_CLIENT_ATTRIB_STACK_DEPTH) >= GetInt(GL_MAX_CLIENT_ATTRIB_STACK_DEPTH))
        return false;

    m_context = context;
    const auto version = format.version();
    m_hasFramebuffers = version >= qMakePair(3, 0) || context->hasExtension("GL_ARB_framebuffer_object");
    m_hasVertexArrays = version >= qMakePair(3, 0) || context->hasExtension("GL_ARB_vertex_array_object");
    m_hasPrograms = version >= qMakePair(2, 0);
    m_hasBuffers = version >= qMakePair(1, 5);
    m_hasPixelBuffers = version >= qMakePair(2, 1);
    m_textureUnits = GetLimit(GL_MAX_TEXTURE_UNITS, 1, 32);
    // Before OpenGL 2.0 there is no separate coordinate limit, so the unit count is used for both.
    m_textureCoords = m_hasPrograms ? GetLimit(GL_MAX_TEXTURE_COORDS, 1, 32) : m_textureUnits;
    m_lights = GetLimit(GL_MAX_LIGHTS, 0, 32);
    m_clipPlanes = GetLimit(GL_MAX_CLIP_PLANES, 0, 32);

    // OpenGL 1.3, not part of QOpenGLFunctions.
    m_clientActiveTextureFn = context->getProcAddress("glClientActiveTexture");
    m_activeTexture = GetInt(GL_ACTIVE_TEXTURE);
    m_clientActiveTexture = GetInt(GL_CLIENT_ACTIVE_TEXTURE);
    if (m_hasFramebuffers) {
        // Inside paint this is the widget's own framebuffer, not 0.
        m_drawFramebuffer = GetInt(GL_DRAW_FRAMEBUFFER_BINDING);
        m_readFramebuffer = GetInt(GL_READ_FRAMEBUFFER_BINDING);
    }
    if (m_hasPrograms)
        m_program = GetInt(GL_CURRENT_PROGRAM);
    if (m_hasBuffers)
        m_arrayBuffer = GetInt(GL_ARRAY_BUFFER_BINDING);
    if (m_hasPixelBuffers) {
        m_packBuffer = GetInt(GL_PIXEL_PACK_BUFFER_BINDING);
        m_unpackBuffer = GetInt(GL_PIXEL_UNPACK_BUFFER_BINDING);
    }

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (m_hasVertexArrays) {
        // A fresh context draws with the default vertex array; the view's own stays as it is.
        m_vertexArray = GetInt(GL_VERTEX_ARRAY_BINDING);
        context->extraFunctions()->glBindVertexArray(0);
    }
    if (m_hasBuffers)
        m_elementBuffer = GetInt(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);

    // The matrix stacks are not attributes.
    auto saveStack = [](GLenum matrix, GLenum depth, MatrixStack& stack) {
        glGetFloatv(matrix, stack.top.data());
        stack.depth = GetInt(depth);
    };
    saveStack(GL_PROJECTION_MATRIX, GL_PROJECTION_STACK_DEPTH, m_projection);
    saveStack(GL_MODELVIEW_MATRIX, GL_MODELVIEW_STACK_DEPTH, m_modelview);
    QOpenGLFunctions* f = context->functions();
    // One entry per coordinate set, filled by the loop, which activates each unit in turn to read
    // its texture matrix.
    m_texture.assign(size_t(m_textureCoords), MatrixStack());
    for (int i = 0; i < m_textureCoords; ++i) {
        f->glActiveTexture(GLenum(GL_TEXTURE0 + i));
        saveStack(GL_TEXTURE_MATRIX, GL_TEXTURE_STACK_DEPTH, m_texture[size_t(i)]);
    }
    f->glActiveTexture(GLenum(m_activeTexture));
    return true;
}

void PBufferState::ResetToDefaults(int width, int height)
{
    QOpenGLFunctions* f = m_context->functions();

    // Counts down so the last unit touched, for both the server and client active unit, is 0,
    // which is a new context's value.
    for (int i = m_textureCoords - 1; i >= 0; --i) {
        f->glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        for (const GLenum gen : { GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q })
            glDisable(gen);
        SetClientActiveTexture(GLenum(GL_TEXTURE0 + i));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    for (int i = m_textureUnits - 1; i >= 0; --i) {
        f->glActiveTexture(GLenum(GL_TEXTURE0 + i));
        for (const GLenum target : { GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP }) {
            glDisable(target);
            glBindTexture(target, 0);
        }
        // The texture environment applies to the active unit, so it is reset inside the per-unit
        // loop.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    // Both loops end on unit 0.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The matrix mode is left at modelview, the initial mode.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // These capabilities start disabled in a new context. Dither and multisample below are the
    // only ones enabled.
    for (const GLenum cap : { GL_ALPHA_TEST, GL_AUTO_NORMAL, GL_BLEND, GL_COLOR_LOGIC_OP, GL_COLOR_MATERIAL,
             GL_COLOR_SUM, GL_CULL_FACE, GL_DEPTH_TEST, GL_FOG, GL_LIGHTING, GL_LINE_SMOOTH, GL_LINE_STIPPLE,
             GL_NORMALIZE, GL_POINT_SMOOTH, GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT,
             GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE, GL_RESCALE_NORMAL, GL_SAMPLE_ALPHA_TO_COVERAGE,
             GL_SAMPLE_ALPHA_TO_ONE, GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST })
        glDisable(cap);
    for (int i = 0; i < m_lights; ++i)
        glDisable(GLenum(GL_LIGHT0 + i));
    for (int i = 0; i < m_clipPlanes; ++i)
        glDisable(GLenum(GL_CLIP_PLANE0 + i));
    glEnable(GL_DITHER);
    glEnable(GL_MULTISAMPLE);

    glAlphaFunc(GL_ALWAYS, 0.0f);
    glBlendFunc(GL_ONE, GL_ZERO);
    f->glBlendEquation(GL_FUNC_ADD);
    f->glBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
    glLogicOp(GL_COPY);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // All bits set, which is the initial stencil write mask.
    glStencilMask(~0u);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_LESS);
    glDepthRange(0.0, 1.0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPolygonOffset(0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glLineWidth(1.0f);
    glPointSize(1.0f);
    // The initial current colour, normal and texture coordinate.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
    SetMaterialDefaults();

    for (const GLenum array : { GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY,
             GL_FOG_COORD_ARRAY, GL_SECONDARY_COLOR_ARRAY })
        glDisableClientState(array);
    SetPixelStoreDefaults();
    // The element buffer unbound here is the one held by vertex array 0, which Save bound.
    if (m_hasBuffers) {
        f->glBindBuffer(GL_ARRAY_BUFFER, 0);
        f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    if (m_hasPixelBuffers) {
        f->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        f->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    if (m_hasPrograms)
        f->glUseProgram(0);

    // A new context's viewport and scissor box cover its drawable.
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    glViewport(0, 0, w, h);
    glScissor(0, 0, w, h);
}

// ResetToDefaults switches these masks back on, so this has to come after it. A zero-area scissor
// box also stops clears, which the write masks alone would not cover for every buffer.
void PBufferState::DiscardDrawing()
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilMask(0);
}

void PBufferState::RestoreBindings()
{
    QOpenGLFunctions* f = m_context->functions();
    auto restoreStack = [](GLenum mode, GLenum depthQuery, const MatrixStack& stack) {
        glMatrixMode(mode);
        // A pass that pushed more than it popped would leave the view's stack deeper for good.
        for (int depth = GetInt(depthQuery); depth > stack.depth; --depth)
            glPopMatrix();
        glLoadMatrixf(stack.top.data());
    };
    for (int i = 0; i < m_textureCoords; ++i) {
        f->glActiveTexture(GLenum(GL_TEXTURE0 + i));
        restoreStack(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH, m_texture[size_t(i)]);
    }
    restoreStack(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH, m_projection);
    restoreStack(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH, m_modelview);

    // Before the attributes: the draw and read buffers they hold belong to these framebuffers.
    if (m_hasFramebuffers) {
        // Uses the raw entry point so that a saved 0 rebinds the default framebuffer.
        BindFramebufferExactly(m_context, GL_DRAW_FRAMEBUFFER, unsigned(m_drawFramebuffer));
        BindFramebufferExactly(m_context, GL_READ_FRAMEBUFFER, unsigned(m_readFramebuffer));
    }
}

// Must follow RestoreBindings, since popping the attributes restores draw and read buffers that
// are meaningful only for the framebuffers bound there.
void PBufferState::RestoreAttributes()
{
    QOpenGLFunctions* f = m_context->functions();
    // The client attributes were pushed while vertex array 0 was bound, so they are popped into it
    // before the view's own array returns.
    if (m_hasVertexArrays)
        m_context->extraFunctions()->glBindVertexArray(0);
    glPopClientAttrib();
    glPopAttrib();
    // Restores the element buffer into vertex array 0 first; binding the saved array next brings
    // back that array's own element buffer.
    if (m_hasBuffers)
        f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(m_elementBuffer));
    if (m_hasVertexArrays)
        m_context->extraFunctions()->glBindVertexArray(GLuint(m_vertexArray));
    if (m_hasBuffers)
        f->glBindBuffer(GL_ARRAY_BUFFER, GLuint(m_arrayBuffer));
    if (m_hasPixelBuffers) {
        f->glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(m_packBuffer));
        f->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(m_unpackBuffer));
    }
    if (m_hasPrograms)
        f->glUseProgram(GLuint(m_program));
    // Set last because the matrix loop and the pops can leave a different unit active.
    f->glActiveTexture(GLenum(m_activeTexture));
    SetClientActiveTexture(GLenum(m_clientActiveTexture));
}
