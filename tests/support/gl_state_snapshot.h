/*
 * Reads a fixed set of the current context's OpenGL state into a map from a readable name to its
 * numbers, and compares two such maps. A test calls ReadGlState before and after an off-screen
 * pass, then passes both to DiffGlState, whose empty result means the pass left that state as it
 * found it. ReadGlState needs a current context: it takes its texture-unit functions from
 * QOpenGLContext::currentContext().
 */
#pragma once

#include <QMap>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QString>
#include <QStringList>
#include <QVector>

#include <GL/gl.h>

// The OpenGL state of the current context that off-screen passes must leave alone, by name, so
// that a test can compare before and after and name what changed.
using GlSnapshot = QMap<QString, QVector<double>>;

inline GlSnapshot ReadGlState()
{
    GlSnapshot s;
    // Reads into a zeroed 16-slot buffer, large enough for any query here, and keeps the first
    // count values; for example, the viewport keeps 4.
    auto ints = [&s](const QString& name, GLenum e, int count = 1) {
        GLint v[16] = {};
        glGetIntegerv(e, v);
        QVector<double> values;
        for (int i = 0; i < count; ++i)
            values << v[i];
        s.insert(name, values);
    };
    // The same for float queries; count is always given, so the matrices keep all 16 values.
    auto floats = [&s](const QString& name, GLenum e, int count) {
        GLfloat v[16] = {};
        glGetFloatv(e, v);
        QVector<double> values;
        for (int i = 0; i < count; ++i)
            values << v[i];
        s.insert(name, values);
    };
    // glIsEnabled gives GL_TRUE or GL_FALSE, so the value is stored as a single 1 or 0.
    auto enabled = [&s](const QString& name, GLenum cap) { s.insert(name, { double(glIsEnabled(cap)) }); };

    // The order of these reads does not matter for the result: a QMap keeps its keys sorted, so
    // DiffGlState reports names in alphabetical order.
    ints(QStringLiteral("draw framebuffer"), GL_DRAW_FRAMEBUFFER_BINDING);
    ints(QStringLiteral("read framebuffer"), GL_READ_FRAMEBUFFER_BINDING);
    ints(QStringLiteral("draw buffer"), GL_DRAW_BUFFER);
    ints(QStringLiteral("viewport"), GL_VIEWPORT, 4);
    ints(QStringLiteral("scissor box"), GL_SCISSOR_BOX, 4);
    floats(QStringLiteral("clear colour"), GL_COLOR_CLEAR_VALUE, 4);
    floats(QStringLiteral("current colour"), GL_CURRENT_COLOR, 4);
    floats(QStringLiteral("light model ambient"), GL_LIGHT_MODEL_AMBIENT, 4);
    enabled(QStringLiteral("depth test"), GL_DEPTH_TEST);
    enabled(QStringLiteral("cull face"), GL_CULL_FACE);
    enabled(QStringLiteral("blend"), GL_BLEND);
    enabled(QStringLiteral("lighting"), GL_LIGHTING);
    enabled(QStringLiteral("light 0"), GL_LIGHT0);
    enabled(QStringLiteral("colour material"), GL_COLOR_MATERIAL);
    enabled(QStringLiteral("scissor test"), GL_SCISSOR_TEST);
    enabled(QStringLiteral("polygon offset fill"), GL_POLYGON_OFFSET_FILL);
    enabled(QStringLiteral("alpha test"), GL_ALPHA_TEST);
    enabled(QStringLiteral("fog"), GL_FOG);
    enabled(QStringLiteral("stencil test"), GL_STENCIL_TEST);
    enabled(QStringLiteral("texture gen s"), GL_TEXTURE_GEN_S);
    enabled(QStringLiteral("vertex array"), GL_VERTEX_ARRAY);
    enabled(QStringLiteral("normal array"), GL_NORMAL_ARRAY);
    // These write masks are booleans read through the integer query, so each is stored as 0 or 1;
    // the colour mask has one per channel.
    ints(QStringLiteral("depth mask"), GL_DEPTH_WRITEMASK);
    ints(QStringLiteral("colour mask"), GL_COLOR_WRITEMASK, 4);
    ints(QStringLiteral("depth func"), GL_DEPTH_FUNC);
    ints(QStringLiteral("blend source"), GL_BLEND_SRC_RGB);
    ints(QStringLiteral("blend destination"), GL_BLEND_DST_RGB);
    ints(QStringLiteral("polygon mode"), GL_POLYGON_MODE, 2);
    ints(QStringLiteral("shade model"), GL_SHADE_MODEL);
    ints(QStringLiteral("matrix mode"), GL_MATRIX_MODE);
    ints(QStringLiteral("unpack alignment"), GL_UNPACK_ALIGNMENT);
    ints(QStringLiteral("program"), GL_CURRENT_PROGRAM);
    ints(QStringLiteral("vertex array object"), GL_VERTEX_ARRAY_BINDING);
    ints(QStringLiteral("array buffer"), GL_ARRAY_BUFFER_BINDING);
    ints(QStringLiteral("renderbuffer"), GL_RENDERBUFFER_BINDING);
    floats(QStringLiteral("projection"), GL_PROJECTION_MATRIX, 16);
    floats(QStringLiteral("modelview"), GL_MODELVIEW_MATRIX, 16);
    ints(QStringLiteral("projection stack depth"), GL_PROJECTION_STACK_DEPTH);
    ints(QStringLiteral("modelview stack depth"), GL_MODELVIEW_STACK_DEPTH);
    ints(QStringLiteral("attribute stack depth"), GL_ATTRIB_STACK_DEPTH);
    ints(QStringLiteral("client attribute stack depth"), GL_CLIENT_ATTRIB_STACK_DEPTH);
    ints(QStringLiteral("active texture"), GL_ACTIVE_TEXTURE);
    ints(QStringLiteral("client active texture"), GL_CLIENT_ACTIVE_TEXTURE);

    // Texture units 0 and 1: enables, bindings and matrices are kept per unit.
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    // The caller's unit is kept and set back after the loop, because selecting units 0 and 1
    // changes it; "active texture" above was already read before the loop changed it.
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    for (int unit = 0; unit < 2; ++unit) {
        // The per-unit queries below read from whichever unit is selected here, first 0 and then
        // 1.
        f->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        // Names come out as, for example, "unit 1 texture binding".
        const QString prefix = QStringLiteral("unit %1 ").arg(unit);
        enabled(prefix + QStringLiteral("texture 2D"), GL_TEXTURE_2D);
        ints(prefix + QStringLiteral("texture binding"), GL_TEXTURE_BINDING_2D);
        floats(prefix + QStringLiteral("texture matrix"), GL_TEXTURE_MATRIX, 16);
        ints(prefix + QStringLiteral("texture stack depth"), GL_TEXTURE_STACK_DEPTH);
    }
    f->glActiveTexture(GLenum(active));
    return s;
}

// The names whose values differ, with both values; empty when the two are the same.
inline QString DiffGlState(const GlSnapshot& before, const GlSnapshot& after)
{
    // Joins the values with spaces, for example a viewport as "0 0 256 256".
    auto text = [](const QVector<double>& values) {
        QStringList parts;
        for (double v : values)
            parts << QString::number(v);
        return parts.join(QLatin1Char(' '));
    };
    QStringList lines;
    // Only the names in before are walked; a name missing from after gets an empty list from
    // value(), which differs from any non-empty list, so it is reported with nothing after the
    // arrow.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QVector<double> other = after.value(it.key());
        if (other != it.value())
            lines << QStringLiteral("%1: %2 -> %3").arg(it.key(), text(it.value()), text(other));
    }
    // For example, "blend: 0 -> 1; depth test: 1 -> 0".
    return lines.join(QStringLiteral("; "));
}
