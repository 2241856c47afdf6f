/*
 * Reports which OpenGL extensions the current driver offers by searching the context's extension
 * string for whole tokens, and logs that WGL is unavailable. InitGlExtensions uses s_loaded so the
 * WGL log line is written only once per run. IsGlExtensionSupported calls InitGlExtensions first,
 * then takes a ScopedGlContext and searches CurrentExtensionString. PrintGlInfo uses the same
 * search to log the driver strings and a fixed set of extensions.
 */
#include "gl_extensions.h"

#include "log.h"
#include "scoped_gl_context.h"

#include <QByteArray>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <cctype>
#include <cstring>

namespace {

// Set by the first InitGlExtensions call and never cleared.
bool s_loaded = false;

bool IsSeparator(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The extension string of the current context; the core profile has none, so it is built from
// Qt's list there.
QByteArray CurrentExtensionString()
{
    // In a core profile glGetString(GL_EXTENSIONS) returns null, so Qt's set is joined instead as
    // "A B ". IsExtensionInList still splits it into tokens, because a trailing blank counts as a
    // separator. With no current context the result is empty.
    if (const GLubyte* s = glGetString(GL_EXTENSIONS))
        return QByteArray(reinterpret_cast<const char*>(s));
    QByteArray list;
    if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
        for (const QByteArray& name : context->extensions())
            list += name + ' ';
    }
    return list;
}

QString GlString(GLenum name)
{
    const GLubyte* s = glGetString(name);
    // A null answer, such as when no context is current, becomes an empty QString rather than a
    // crash in fromLatin1.
    return s ? QString::fromLatin1(reinterpret_cast<const char*>(s)) : QString();
}

} // namespace

void InitGlExtensions()
{
    if (s_loaded)
        return;
    InitWglExtensions();
    s_loaded = true;
}

bool AreGlExtensionsLoaded()
{
    return s_loaded;
}

bool InitWglExtensions()
{
    tvp::LogInfo(QStringLiteral("WGL is not available on this platform: WGL_ARB_extensions_string, WGL_ARB_pbuffer, "
                                "WGL_ARB_pixel_format, WGL_ARB_render_texture and WGL_EXT_swap_control are not "
                                "supported."));
    return false;
}

bool IsExtensionInList(const char* name, const char* list)
{
    if (!name || !list || !*name)
        return false;
    const size_t length = std::strlen(name);
    // Every occurrence is tried, not only the first. In "GL_ARB_vertex_program_x
    // GL_ARB_vertex_program", the first hit fails because '_' follows it, and ++p moves the search
    // on to the second hit.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; ++p) {
        // p[-1] is read only when p is past the start of the list, because || stops at p == list.
        const bool startsToken = p == list || IsSeparator(p[-1]);
        const char after = p[length];
        if (startsToken && (after == '\0' || IsSeparator(after)))
            return true;
    }
    return false;
}

bool IsGlExtensionSupported(const char* name)
{
    InitGlExtensions();
    ScopedGlContext gl;
    // Without a usable context there is no string to search, so the answer is false.
    if (!gl.IsValid())
        return false;
    // WGL extensions would be looked up in the WGL string next; there is none here.
    return IsExtensionInList(name, CurrentExtensionString().constData());
}

void PrintGlInfo()
{
    ScopedGlContext gl;
    if (!gl.IsValid())
        return;
    tvp::LogInfo(QStringLiteral("Graphics card and driver information:"));
    tvp::LogInfo(QStringLiteral("Vendor:   ") + GlString(GL_VENDOR));
    tvp::LogInfo(QStringLiteral("Renderer: ") + GlString(GL_RENDERER));
    tvp::LogInfo(QStringLiteral("Version:  ") + GlString(GL_VERSION));
    const QByteArray extensions = CurrentExtensionString();
    if (IsExtensionInList("GL_ARB_multitexture", extensions.constData())) {
        GLint units = 0;
        // GL_MAX_TEXTURE_UNITS is queried only when multitexture is listed. If the query leaves it
        // untouched, the zero initialiser is what gets logged.
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        tvp::LogInfo(QStringLiteral("ARB_multitexture supported."));
        tvp::LogInfo(QStringLiteral("Max texture units %1.").arg(units));
    }
    const struct
    {
        const char* name;
        const char* line;
    } reports[] = {
        { "GL_NV_register_combiners", "NV_register_combiners supported." },
        { "GL_ARB_vertex_buffer_object", "VBO supported." },
        { "GL_NV_occlusion_query", "NV_occlusion_query extension supported." },
        { "GL_SGIS_generate_mipmap", "GL_SGIS_generate_mipmap extension supported." },
        { "GL_ARB_vertex_program", "GL_ARB_vertex_program extension supported." },
    };
    // Each matching extension is logged in table order, one line each.
    for (const auto& r : reports) {
        if (IsExtensionInList(r.name, extensions.constData()))
            tvp::LogInfo(QString::fromLatin1(r.line));
    }
}
