/*
 * Builds and runs a Material's OpenGL state as display lists. Compile records three lists once, in
 * a context from ScopedGlContext: colours, texture and sphere mapping; the depth mask; the blend
 * function. Apply compiles on demand and calls them in the caller's current context. ReleaseGl
 * deletes the lists and clears the compiled flag.
 */
#include "material.h"

#include "scoped_gl_context.h"
#include "texture.h"

#include <QOpenGLContext>

#include <GL/gl.h>

void Material::Compile()
{
    if (m_compiled)
        return;
    // Materials are first applied in paint, but also when the room dialog or a loaded project
    // touches them outside it.
    ScopedGlContext gl;
    if (!gl.IsValid())
        return;

    // Stays 0 when the material has a texture object but no texture0 name; the list then binds 0
    // while still enabling texturing.
    GLuint textureId = 0;
    if (m_texture && !m_texture0Name.isEmpty())
        textureId = m_texture->GetGlId();

    m_stateList = glGenLists(1);
    m_depthMaskList = glGenLists(1);
    m_blendFunctionList = glGenLists(1);
    // If any allocation failed, the others are released and m_compiled stays false, so the next
    // Apply tries again.
    if (m_stateList == 0 || m_depthMaskList == 0 || m_blendFunctionList == 0) {
        ReleaseGl();
        return;
    }

    glNewList(m_stateList, GL_COMPILE);
    glColor4f(m_diffuse.x, m_diffuse.y, m_diffuse.z, m_alpha);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m_emission);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m_ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m_specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m_shininess);
    if (m_texture) {
        glBindTexture(GL_TEXTURE_2D, textureId);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    if (m_shaderType == ShaderSphereMap || m_shaderType == ShaderSphereMapAdditive) {
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    glEndList();

    glNewList(m_depthMaskList, GL_COMPILE);
    // Transparent materials leave the depth buffer unwritten, so surfaces drawn after them still
    // show through.
    glDepthMask(m_transparent ? GL_FALSE : GL_TRUE);
    glEndList();

    glNewList(m_blendFunctionList, GL_COMPILE);
    // Additive adds alpha-scaled colour onto what is behind; the other case is the usual alpha
    // blend.
    if (m_shaderType == ShaderSphereMapAdditive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEndList();

    // Set only after all three lists are recorded.
    m_compiled = true;
}

void Material::Apply(unsigned flags)
{
    Compile();
    // The lists run in the caller's context (the view, a shadow target): every context of the
    // program shares them. Without one there is nothing to apply them to.
    if (!m_compiled || !QOpenGLContext::currentContext())
        return;
    glCallList(m_stateList);
    if (flags & ApplyDepthMask)
        glCallList(m_depthMaskList);
    if (flags & ApplyBlendFunction)
        glCallList(m_blendFunctionList);
}

void Material::SetGlColor(float instanceTransparency) const
{
    // For example, instanceTransparency 0.25 and alpha 0.8 give 0.75 × 0.8 = 0.6.
    glColor4f(m_diffuse.x, m_diffuse.y, m_diffuse.z, (1.0f - instanceTransparency) * m_alpha);
}

void Material::ApplyEmission() const
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m_emission);
}

void Material::ReleaseGl()
{
    // Nothing allocated: no context is made.
    if (m_stateList == 0 && m_depthMaskList == 0 && m_blendFunctionList == 0)
        return;
    ScopedGlContext gl;
    if (gl.IsValid()) {
        for (GLuint list : { m_stateList, m_depthMaskList, m_blendFunctionList }) {
            if (list != 0)
                glDeleteLists(list, 1);
        }
    }
    // Without a context the names are only forgotten; zeroing them lets Compile build afresh.
    m_stateList = m_depthMaskList = m_blendFunctionList = 0;
    m_compiled = false;
}
