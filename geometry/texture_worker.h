#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QPixmap>
#include <QRecursiveMutex>
#include <QString>

#include <memory>

class QOpenGLWidget;
class ScopedGlContext;
class Texture;
class ValDir;

// The texture cache of the loaded catalogue, keyed by texture name, and the OpenGL guard of the
// work around it: Begin and End bracket a stretch of OpenGL work (set-up, catalogue loading, a
// paint) and hold a ScopedGlContext while any begin is open, so it works before any window exists.
// One per run; the 3D view owns it. The static entry points work on the current worker.
class TextureWorker
{
    Q_DECLARE_TR_FUNCTIONS(TextureWorker)

public:
    // The widget is the 3D view whose context the guard prefers once it is initialised, given by
    // the view that owns the worker; null for none (tools and tests).
    explicit TextureWorker(QOpenGLWidget* widget = nullptr);
    ~TextureWorker();

    TextureWorker(const TextureWorker&) = delete;
    TextureWorker& operator=(const TextureWorker&) = delete;

    // Makes this the current worker and, on the outermost begin, a context of the share group
    // current. Begins nest; each needs its end.
    void Begin();
    // Closes one begin; the outermost end puts back the context that was current before. The
    // worker stays the current worker.
    void End();

    // Reads GL_MAX_TEXTURE_SIZE and GL_MAX_TEXTURE_UNITS and logs them.
    void LogGlCaps();
    // Records every value of the textures folder; nothing is decoded yet.
    void LoadTextures();
    void LoadTextures(ValDir* folder);
    unsigned GetGlIdOf(const QString& name);
    QPixmap GetPreviewPixmapOf(const QString& name);
    void ClearTextures();

    QOpenGLWidget* GetWidget() const { return m_glWidget; }
    int GetBeginCount() const { return m_beginCount; }
    bool IsActive() const { return m_active; }
    int GetTextureCount() const { return int(m_textures.size()); }

    // Static entry points: each works on g_textureWorker under g_textureMutex.
    static void LogCurrentGlCaps();
    // False when there is no current worker or no folder.
    static bool LoadFolder(ValDir* folder);
    static std::shared_ptr<Texture> find(const QString& name);
    static unsigned GetGlId(const QString& name);
    static QPixmap GetPreviewPixmap(const QString& name);
    static void Clear();
    // Reads the limits first while they are unknown; 0 without a current worker. Takes no lock.
    static int GetMaxTextureSize();

private:
    friend class Texture;

    std::shared_ptr<Texture> Lookup(const QString& name) const;

    QMap<QString, std::shared_ptr<Texture>> m_textures;
    int m_beginCount = 0;
    int m_maxTextureSize = 0;
    int m_maxTextureUnits = 0;
    // Recursive: loading processes events, and an event may come back into the cache.
    QRecursiveMutex m_mutex;
    QOpenGLWidget* m_glWidget = nullptr;
    ValDir* m_texturesFolder = nullptr;
    bool m_active = false;
    std::unique_ptr<ScopedGlContext> m_guard;
};

// The current worker: set by its first begin, cleared when it is destroyed.
extern TextureWorker* g_textureWorker;
extern QRecursiveMutex g_textureMutex;
