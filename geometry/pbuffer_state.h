#pragma once

#include <QPointer>
#include <QtGlobal>

#include <array>
#include <vector>

class QOpenGLContext;

// Binds the framebuffer to the target as given. QOpenGLFunctions would bind the widget's own
// framebuffer in place of 0, which is not what a restore of a saved 0 means.
void BindFramebufferExactly(QOpenGLContext* context, unsigned target, unsigned framebuffer);

// The OpenGL state of one context, saved while a PBuffer is current in it: everything the
// attribute stacks hold, plus what they leave out (framebuffer, vertex array, buffer and program
// bindings, the matrices). The off-screen pass then starts from the defaults of a fresh context,
// as a pbuffer with its own context did. Only PBuffer uses it.
class PBufferState
{
public:
    // Saves the state of the context, which must be current. False, with nothing saved or
    // changed, when it cannot: not desktop OpenGL with the fixed-function attribute stacks, or
    // those stacks are full.
    bool Save(QOpenGLContext* context);
    // Sets what a freshly created context holds whose drawable is width × height pixels.
    void ResetToDefaults(int width, int height);
    // Makes every later clear and draw change no pixel, for a pass without a target.
    void DiscardDrawing();
    // First half of putting the state back: the matrices and the framebuffer bindings. In between
    // the caller may work on the restored framebuffer; the second half undoes that too.
    void RestoreBindings();
    // Second half: the attribute stacks, the vertex array, the buffer bindings and the program.
    void RestoreAttributes();

    QOpenGLContext* GetContext() const { return m_context; }

private:
    void SetClientActiveTexture(unsigned unit) const;

    using Matrix = std::array<float, 16>;
    struct MatrixStack
    {
        Matrix top {};
        int depth = 1;
    };

    QPointer<QOpenGLContext> m_context;
    bool m_hasFramebuffers = false;
    bool m_hasVertexArrays = false;
    bool m_hasPrograms = false;
    bool m_hasBuffers = false;
    bool m_hasPixelBuffers = false;
    int m_textureUnits = 1; // fixed-function units: enables, environment
    int m_textureCoords = 1; // coordinate sets: matrices, texture generation, client arrays
    int m_lights = 8;
    int m_clipPlanes = 6;
    QFunctionPointer m_clientActiveTextureFn = nullptr;

    int m_drawFramebuffer = 0;
    int m_readFramebuffer = 0;
    int m_vertexArray = 0;
    int m_program = 0;
    int m_arrayBuffer = 0;
    int m_elementBuffer = 0;
    int m_packBuffer = 0;
    int m_unpackBuffer = 0;
    int m_activeTexture = 0;
    int m_clientActiveTexture = 0;
    MatrixStack m_projection;
    MatrixStack m_modelview;
    std::vector<MatrixStack> m_texture;
};
