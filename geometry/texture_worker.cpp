/*
 * Keeps the catalogue's textures by name and routes the program's texture requests to the current
 * worker. Begin and End count nested brackets under the worker's own mutex and hold a
 * ScopedGlContext from the outermost Begin to its matching End; every Begin also makes the worker
 * g_textureWorker. Loading only creates Texture objects bound to the folder; OpenGL ids and
 * previews are made on request, with the zero texture or a cancel icon for an unknown name. The
 * static entry points take g_textureMutex and forward to the current worker, so callers need no
 * pointer to it.
 */
#include "texture_worker.h"

#include "log.h"
#include "program_globals.h"
#include "scoped_gl_context.h"
#include "texture.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "zero_texture.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <utility>

#include <GL/gl.h>

TextureWorker* g_textureWorker = nullptr;
QRecursiveMutex g_textureMutex;

namespace {

QPixmap CancelPixmap()
{
    // Shown in place of a preview when the name is unknown or no worker exists.
    return QPixmap(QStringLiteral(":/icons/images/cancel.png"));
}

using tvp::Quoted;

} // namespace

TextureWorker::TextureWorker(QOpenGLWidget* widget)
    : m_glWidget(widget)
{ }

TextureWorker::~TextureWorker()
{
    {
        QMutexLocker lock(&m_mutex);
        m_beginCount = 0;
        // Dropping the guard puts back the context that was current before the outermost Begin.
        m_guard.reset();
        m_active = false;
    }
    // Cleared only when it points here, so a newer worker stays current.
    if (g_textureWorker == this)
        g_textureWorker = nullptr;
    // Materials may keep textures after the cache is gone; they must not reach back here.
    for (const std::shared_ptr<Texture>& texture : std::as_const(m_textures))
        texture->m_worker = nullptr;
    m_textures.clear();
}

void TextureWorker::Begin()
{
    QMutexLocker lock(&m_mutex);
    g_textureWorker = this;
    m_active = true;
    // Only the outermost Begin creates the guard: Begin, Begin, End leaves the count at 1 and the
    // context still current.
    if (m_beginCount++ == 0)
        m_guard = std::make_unique<ScopedGlContext>(m_glWidget);
}

void TextureWorker::End()
{
    QMutexLocker lock(&m_mutex);
    // An unmatched End is ignored, so the count never goes below zero.
    if (m_beginCount <= 0)
        return;
    if (--m_beginCount == 0)
        m_guard.reset();
}

void TextureWorker::LogGlCaps()
{
    ScopedGlContext gl(m_glWidget);
    // Without a context both limits stay as they were, 0 at first, and callers then query again
    // later.
    if (!gl.IsValid())
        return;
    tvp::LogBeginGroup(tr("Настройка текстур OpenGL"));
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    // Cached here; Texture::GetGlId and GetMaxTextureSize read it instead of querying OpenGL
    // again.
    m_maxTextureSize = value;
    value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &value);
    m_maxTextureUnits = value;
    tvp::LogInfo(QStringLiteral("GL_MAX_TEXTURE_SIZE = ") + QString::number(m_maxTextureSize));
    tvp::LogInfo(QStringLiteral("GL_MAX_TEXTURE_UNITS_ARB = ") + QString::number(m_maxTextureUnits));
    tvp::LogEndGroup();
}

void TextureWorker::LoadTextures(ValDir* folder)
{
    // Remembered so that LoadTextures without an argument loads from the same folder again.
    m_texturesFolder = folder;
    LoadTextures();
}

void TextureWorker::LoadTextures()
{
    if (!m_texturesFolder)
        return;
    tvp::LogBeginGroup(
        tr("Загрузка текстур из папки \"") + tvp::EscapeHtmlNoBreak(m_texturesFolder->GetName()) + QLatin1Char('"'));
    const QStringList names = m_texturesFolder->GetValueNames();
    for (const QString& valueName : names) {
        auto texture = std::make_shared<Texture>(valueName, this);
        const QString name = texture->GetName();
        // Keyed by the decoded name, so two stored names that decode alike collide; the first wins
        // and a later one is only logged, as is every name already present on a repeat load.
        if (!m_textures.contains(name)) {
            texture->Init(m_texturesFolder);
            m_textures.insert(name, texture);
            tvp::LogDebug(Quoted(tvp::EscapeHtmlNoBreak(name)));
        } else {
            tvp::LogWarning(tr("Текстура с именем \"") + name + tr("\" уже существует"));
        }
        // Progress advances once per value, duplicates included.
        StepInitProgress();
    }
    tvp::LogEndGroup();
}

std::shared_ptr<Texture> TextureWorker::Lookup(const QString& name) const
{
    const auto it = m_textures.constFind(name);
    if (it != m_textures.constEnd())
        return it.value();
    // An empty name misses quietly; any other unknown name is logged as an error.
    if (!name.isEmpty())
        tvp::LogError(tr("TextureWorker::find: Обращение к незагруженной текстуре \"") + name + QLatin1Char('"'));
    return nullptr;
}

unsigned TextureWorker::GetGlIdOf(const QString& name)
{
    if (const std::shared_ptr<Texture> texture = Lookup(name))
        return texture->GetGlId();
    // An unknown name gets the zero texture's id.
    return g_zeroTexture.GetGlId();
}

QPixmap TextureWorker::GetPreviewPixmapOf(const QString& name)
{
    if (const std::shared_ptr<Texture> texture = Lookup(name))
        return texture->GetPreviewPixmap();
    return CancelPixmap();
}

void TextureWorker::ClearTextures()
{
    // Drops only the cache's references; a texture still held by a material lives on.
    m_textures.clear();
}

void TextureWorker::LogCurrentGlCaps()
{
    QMutexLocker lock(&g_textureMutex);
    if (g_textureWorker)
        g_textureWorker->LogGlCaps();
}

bool TextureWorker::LoadFolder(ValDir* folder)
{
    // The mutex is recursive, so a call that comes back in on the same thread while this one holds
    // it does not block.
    QMutexLocker lock(&g_textureMutex);
    if (!g_textureWorker || !folder)
        return false;
    g_textureWorker->LoadTextures(folder);
    return true;
}

std::shared_ptr<Texture> TextureWorker::find(const QString& name)
{
    QMutexLocker lock(&g_textureMutex);
    if (!g_textureWorker)
        return nullptr;
    return g_textureWorker->Lookup(name);
}

unsigned TextureWorker::GetGlId(const QString& name)
{
    QMutexLocker lock(&g_textureMutex);
    // With no worker every name gets the zero texture's id.
    if (!g_textureWorker)
        return g_zeroTexture.GetGlId();
    return g_textureWorker->GetGlIdOf(name);
}

QPixmap TextureWorker::GetPreviewPixmap(const QString& name)
{
    QMutexLocker lock(&g_textureMutex);
    if (!g_textureWorker)
        return CancelPixmap();
    return g_textureWorker->GetPreviewPixmapOf(name);
}

void TextureWorker::Clear()
{
    QMutexLocker lock(&g_textureMutex);
    if (g_textureWorker)
        g_textureWorker->ClearTextures();
}

int TextureWorker::GetMaxTextureSize()
{
    TextureWorker* worker = g_textureWorker;
    if (!worker)
        return 0;
    // A limit still 0 after LogGlCaps, when no context could be made current, is returned as 0,
    // and the next call queries again.
    if (worker->m_maxTextureSize < 1)
        worker->LogGlCaps();
    return worker->m_maxTextureSize;
}
