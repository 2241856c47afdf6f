#pragma once

#include "box.h"
#include "light_instance.h"
#include "mat34.h"
#include "vec2.h"
#include "vec3.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class GeometryInstance;
class Material;
struct MatGroup;
struct MatGroupInstance;
class ModuleInstance;
class SceneManager;
class PBuffer;
class QOpenGLWidget;
class ValDir;

// The room the furniture stands in: an axis-aligned box (z up) whose walls, floor and ceiling
// carry a catalogue material or a flat colour, and the ceiling lamp made from the catalogue's lamp
// module. Owned by the view through a shared pointer and shared with its SceneManager, which
// reads the box. The lamp is a registered top-level instance that is never saved with the
// furniture; the room does not delete it (it goes with the other top-level instances).
//
// def_room.cpp holds the state, def_room_io.cpp the "Room" folder, def_room_draw.cpp the drawing,
// def_room_shadows_gl.cpp the shadow buffers and the shadowed passes.
class DefaultRoom
{
    Q_DECLARE_TR_FUNCTIONS(DefaultRoom)

public:
    // The default room; with a scene its lamp hangs in it (see SetScene).
    explicit DefaultRoom(SceneManager* scene = nullptr);
    // Releases the shadow buffers when they exist; nothing else (the lamp is not owned).
    ~DefaultRoom();

    DefaultRoom(const DefaultRoom&) = delete;
    DefaultRoom& operator=(const DefaultRoom&) = delete;

    // The scene whose room this is, set by SceneManager::SetRoom: the lamp is one of its
    // instances. A room of no scene hangs no lamp.
    void SetScene(SceneManager* scene) { m_scene = scene; }

    // The default 6.0 × 3.5 × 2.8 m flat-shaded room with a new lamp. The old lamp pointer is
    // forgotten, not deleted: its only callers have no lamp or have deleted it already.
    void ResetToDefaults();
    // Copies both corners of a box whose every side is finite and at least the room dialog's
    // minimum; any other box is refused (false) and the room keeps its own. The lamp stays where
    // it hangs until PlaceLampInstance.
    bool SetBox(const Box& box);
    const Box& GetBox() const { return m_box; }
    // The smallest side a room may have, as the room dialog allows it.
    static constexpr float MinSide = 0.5f;
    // The lamp while it is alive; null once it went with the other top-level instances.
    ModuleInstance* GetLamp() const;

    // Per axis, raised to the room's minimum then lowered to its maximum.
    Vec3 ClampToRoom(const Vec3& p) const;
    Box ClipBox(const Box& b) const;

    // The spacing of the grid lines; DrawGrid draws none for a step it cannot use.
    void SetLineStep(float step) { m_lineStep = step; }
    float GetLineStep() const { return m_lineStep; }

    // The surfaces' look: a registry material (not owned), or null for flat shading with the
    // surface's colour (components 0..1).
    void SetWallMaterial(Material* material) { m_wallMaterial = material; }
    void SetFloorMaterial(Material* material) { m_floorMaterial = material; }
    void SetCeilingMaterial(Material* material) { m_ceilingMaterial = material; }
    Material* GetWallMaterial() const { return m_wallMaterial; }
    Material* GetFloorMaterial() const { return m_floorMaterial; }
    Material* GetCeilingMaterial() const { return m_ceilingMaterial; }
    void SetWallColor(const Vec3& colour) { m_wallColor = colour; }
    void SetFloorColor(const Vec3& colour) { m_floorColor = colour; }
    void SetCeilingColor(const Vec3& colour) { m_ceilingColor = colour; }
    const Vec3& GetWallColor() const { return m_wallColor; }
    const Vec3& GetFloorColor() const { return m_floorColor; }
    const Vec3& GetCeilingColor() const { return m_ceilingColor; }

    // Texture placement: x = rotation angle in degrees, y = scale.
    void SetFloorTexturingParams(float angle, float scale);
    void SetWallTexturingParams(float angle, float scale);
    void SetCeilingTexturingParams(float angle, float scale);
    const Vec2& GetFloorTexturingParams() const { return m_floorTexturingParams; }
    const Vec2& GetWallTexturingParams() const { return m_wallTexturingParams; }
    const Vec2& GetCeilingTexturingParams() const { return m_ceilingTexturingParams; }

    // The catalogue's lamp module path, decoded.
    static QString GetLampModulePath();
    // The lamp from the catalogue's lamp module, lit, hung at the ceiling centre; or none, logged.
    void CreateLampInstance();
    // Hangs the lamp, if any, from the middle of the ceiling.
    void PlaceLampInstance();

    // The project's "Room" folder (def_room_io.cpp). Save gives a folder that Load reads again
    // in this run (the room dialog, undo), SaveToProject one that goes into a file, whose reading
    // turns the children of every folder round.
    void Save(ValDir* room) const;
    void SaveToProject(ValDir* room) const;
    // A value the folder holds but that cannot be used (a damaged size, a colour that is no
    // number) leaves the room's own; what was left so, in the user's words, is returned.
    QStringList Load(ValDir* room);
    // The lamp module the loaded folder names when the catalogue lacks it; "" otherwise. The room
    // then hangs no lamp, and saving writes that one back as it was read.
    QString GetKeptLampModule() const;

    // Drawing in the view's render mode, inside a current compatibility context
    // (def_room_draw.cpp).
    void Draw(int renderMode);
    // The shadows' own drawing for the next Draw in renderMode (silhouettes, light maps), done
    // before the view draws into its framebuffer: a change of framebuffer in the middle of a
    // frame costs a software renderer the whole frame stored and loaded again. Draw does it
    // itself when it was not called.
    void PrepareFrame(int renderMode);
    void DrawGrid(bool byDirection, const Vec3& v);
    void DrawWall(const Vec2& from, const Vec2& to, int columns, int rows);
    void DrawFloor(int columns, int rows);
    void DrawCeiling(int columns, int rows);
    // The surfaces of which bits (ShadowBufferCount order), lit as they are.
    void DrawSurfaces(unsigned surfaces = AllSurfaces);
    // The surfaces of which bits with their own colours and textures, unlit: what the lit passes
    // left in the frame is multiplied by them. With the light maps, each surface is its map times
    // its colours, drawn over nothing, in one pass.
    void DrawMaterialSurfaces(unsigned surfaces = AllSurfaces, bool withLightMaps = false);
    void ApplyFlatMaterial(const Vec3& colour);
    void DrawWallQuad(const Vec2& from, const Vec2& to);
    void DrawFloorQuad();
    void DrawCeilingQuad();

    // Shadows. The buffers are made once, with the view's context current, when the setting
    // "options/shadowQuality" is not 0; the quality overload is for tools and tests. The view
    // that draws the room gives itself: the buffers live in its context (null: the context current
    // at the call). Without framebuffer objects, or when no buffer can be made, shadows stay off
    // with a warning.
    void InitShadowBuffers(QOpenGLWidget* view);
    void InitShadowBuffers(int quality, QOpenGLWidget* view = nullptr);
    // The six silhouettes of one light into the buffers: the room's scene's render list drawn in
    // mode 5.
    void RenderLightShadows(const Vec3& lightPosition);
    void DrawShadowedSurfaces(unsigned surfaces = AllSurfaces);
    void DrawShadowWall(const Vec2& from, const Vec2& to, int columns, int rows);
    void DrawShadowFloor(int columns, int rows);
    void DrawShadowCeiling(int columns, int rows);
    // Deletes the buffers while shadows are enabled; nothing otherwise.
    void ReleaseShadowBuffers();

    // The side of the square shadow buffers for a quality: 1 gives 256, 2 and 3 give 512, any
    // other value fails a soft check and gives 256; capped by maxTextureSize when it is above 0.
    static int ShadowTextureSize(int quality, int maxTextureSize);

    // A rectangle of a surface in its unit coordinates (s and t from 0 to 1, as its shadow image
    // lies on it): the cells of its grid a pass draws.
    struct SurfacePart
    {
        float s0 = 0.0f;
        float s1 = 1.0f;
        float t0 = 0.0f;
        float t1 = 1.0f;
        bool IsEmpty() const { return !(s0 < s1 && t0 < t1); }
        bool IsWhole() const { return s0 <= 0.0f && s1 >= 1.0f && t0 <= 0.0f && t1 >= 1.0f; }
    };
    static constexpr SurfacePart NoPart = { 0.0f, 0.0f, 0.0f, 0.0f };
    // The buffers in the order of the shadow pass: floor, ceiling, walls 0 to 3.
    static constexpr int ShadowBufferCount = 6;
    static constexpr unsigned AllSurfaces = (1u << ShadowBufferCount) - 1;
    PBuffer* GetShadowBuffer(int index) const;
    // Whether the shadow buffers exist (InitShadowBuffers made at least one).
    bool ShadowsEnabled() const { return m_shadowsEnabled; }
    // The side of the square buffers last made; 0 before any.
    int GetShadowTextureSize() const { return m_shadowTextureWidth; }
    // The light's near plane as a part of its distance to the room's corners.
    float GetShadowNearFactor() const { return m_shadowNearFactor; }
    // Whether a buffer holds the silhouettes of the light last rendered; a buffer without them
    // leaves its surface unshadowed.
    bool HasShadowImage(int index) const { return (m_shadowImages >> index) & 1u; }
    // The image of surface index's silhouettes the frame draws with: its buffer, or while pieces
    // move, a coarser image of the moving silhouettes over the still ones.
    PBuffer* SilhouetteImage(int index) const;
    // How often the buffers were rendered since they were made: a frame whose casters and light
    // are those of the last pass reuses its images.
    int GetShadowPassCount() const { return m_shadowPasses; }

private:
    // The buffers' loss is tried out by its test: a buffer that could not be made.
    friend class TestRoomShadowsGl;

    bool m_shadowsEnabled = false;
    Box m_box;
    float m_lineStep = 0.0f;
    // Registry entries, not owned; null means flat shading with the surface's colour.
    Material* m_wallMaterial = nullptr;
    Material* m_floorMaterial = nullptr;
    Material* m_ceilingMaterial = nullptr;
    // Walls x = min, x = max, y = min, y = max; owned.
    PBuffer* m_pWallPBuffers[4] = {};
    PBuffer* m_pFloorPBuffer = nullptr;
    PBuffer* m_pCeilingPBuffer = nullptr;
    int m_shadowTextureWidth = 0;
    int m_shadowTextureHeight = 0;
    int m_wallShadowTextureHeight = 0;
    float m_shadowNearFactor = 0.05f;
    // x = rotation angle in degrees, y = scale.
    Vec2 m_floorTexturingParams;
    Vec2 m_wallTexturingParams;
    Vec2 m_ceilingTexturingParams;
    // Components 0..1.
    Vec3 m_wallColor;
    Vec3 m_floorColor;
    Vec3 m_ceilingColor;
    ModuleInstance* m_lamp = nullptr;
    SceneManager* m_scene = nullptr;
    // The view whose context holds the buffers, as InitShadowBuffers was given it.
    QPointer<QOpenGLWidget> m_view;

    // A surface as a grid of quads: columns quad strips from origin, one columnStep apart, each of
    // rows quads of rowStep. Texture coordinates start at texOrigin and step by texStep, or run
    // 0 to 1 over the surface for the shadow and light-map textures. Flipped puts each strip's far
    // edge first, turning the quads to face the other way.
    struct SurfaceGrid
    {
        Vec3 origin;
        Vec3 columnStep;
        Vec3 rowStep;
        int columns;
        int rows;
        Vec3 normal;
        Vec2 texOrigin;
        Vec2 texStep;
        bool flipped;
        // Only the cells that reach into it are drawn.
        SurfacePart part;
    };
    // The wall from → to, floor-plan points, wound to face the room's inside; the floor facing up
    // and the ceiling facing down. Texture coordinates in metres: along the wall from `from` and
    // height, or the room's x and y (def_room_draw.cpp).
    SurfaceGrid WallGrid(const Vec2& from, const Vec2& to, int columns, int rows) const;
    SurfaceGrid FloorGrid(int columns, int rows) const;
    SurfaceGrid CeilingGrid(int columns, int rows) const;
    // glMultiTexCoord2f: the second unit's coordinates.
    using MapCoordinates = void (*)(unsigned unit, float s, float t);
    // With mapCoords, the second texture unit gets the unit coordinates as well.
    static void DrawQuadGrid(const SurfaceGrid& grid, bool unitTexCoords, MapCoordinates mapCoords = nullptr);
    // With the surface's texture rotation and scale (x = degrees, y = scale).
    static void DrawTexturedGrid(
        const SurfaceGrid& grid, const Vec2& texturingParams, MapCoordinates mapCoords = nullptr);

    ModuleInstance* LiveLamp() const;
    void DeleteLamp();
    void Write(ValDir* room, bool forFile) const;
    // The lit passes of the shadowed room, in render modes 0 and 1 (def_room_shadows_gl.cpp).
    void DrawShadowed();
    void ShadowBufferPointers(PBuffer** buffers[ShadowBufferCount]);

    // The render queue of the room's scene, which casts its shadows; empty without a scene.
    const std::vector<std::unique_ptr<MatGroupInstance>>& CasterQueue() const;

    // What one pass for a light draws: the light, the room, and each caster's entry in queue
    // order with its placement.
    struct ShadowCaster
    {
        const GeometryInstance* instance;
        const MatGroup* group;
        const Material* material;
        Mat34 transform;

        bool SameEntry(const ShadowCaster& other) const;
        // Bit for bit, as the pass reads it.
        bool SamePlacement(const ShadowCaster& other) const;
    };
    struct ShadowCasters
    {
        Vec3 light;
        Box box;
        float nearFactor = 0.0f;
        std::vector<ShadowCaster> entries;

        // The same light and room, and as many entries.
        bool SameRoomAndLight(const ShadowCasters& other) const;
        bool operator==(const ShadowCasters& other) const;
    };
    ShadowCasters CurrentCasters(const Vec3& lightPosition) const;
    // Whether the buffers hold every surface's image of the last pass.
    bool ShadowImagesKept() const;
    // The silhouettes that the queue's entries draw (all of them when entries is null) into
    // targets, over white or over the images of under when given. The bits of the targets drawn.
    unsigned DrawCasterImages(PBuffer* const targets[ShadowBufferCount], const Vec3& lightPosition,
        const std::vector<const MatGroupInstance*>* entries, PBuffer* const under[ShadowBufferCount]);
    // While a few pieces move, the buffers get the still pieces' images, kept from the first step,
    // with the moving pieces drawn over them: as the full pass draws it, at the cost of the
    // moving pieces. False when last is not the same scene with only some placements changed.
    bool ComposeShadowImages(const ShadowCasters& last, const ShadowCasters& now);
    void ReleaseStillImages();
    // The light each surface receives, with its shadows, summed over the lights into one texture a
    // surface: it depends on nothing the camera does, so a still scene draws the room from it in
    // one pass instead of a pass per light. False when the textures cannot be made or drawn.
    bool BakeLightMaps(const QList<LightInstance>& lights, qsizetype casting);
    void ReleaseLightMaps();
    // What the lit surfaces show that the camera does not change: the lights, the ambient light,
    // the room, and every caster as the shadow pass draws it.
    // roomPart, when given, gets the length of the key's first part: the lights and the room,
    // before the casters.
    QByteArray LightingKey(const QList<LightInstance>& lights, qsizetype* roomPart = nullptr) const;
    // Brings the buffers to light's silhouettes, kept from the last pass when it drew them already
    // (one shadow-casting light among casting); the light's own fixture casts nothing.
    void UpdateShadowImages(const LightInstance& light, qsizetype casting);
    // Ambient light and the lights that cast no shadow, lighting white surfaces.
    void SetUnshadowedLighting(const QList<LightInstance>& lights);
    // Surface index (ShadowBufferCount order) with its shadow texture coordinates.
    void DrawShadowSurface(int index, int cells);

    // The module of the lamp as the project names it; the catalogue's for a lamp the room made.
    QString m_lampModuleName;
    // The lamp of a folder whose module the catalogue lacks: a folder holding its name and its
    // configuration as read, children in reading order.
    std::unique_ptr<ValDir> m_keptLamp;

    // Bit i: buffer i (ShadowBufferCount order) holds the silhouettes of the current light.
    unsigned m_shadowImages = 0;
    // What the last pass drew, when the buffers still hold it (one shadow-casting light); no
    // entries and a null room otherwise.
    ShadowCasters m_shadowCasters;
    // The buffers hold moving pieces drawn over still ones: the first frame that moves nothing
    // draws them whole again, as a still scene is drawn.
    bool m_shadowsComposed = false;
    // The images of every caster but the moving ones (ShadowBufferCount order, owned), and the
    // instances they leave out.
    PBuffer* m_stillImages[ShadowBufferCount] = {};
    unsigned m_stillDrawn = 0;
    // Coarser images the moving silhouettes are drawn into (owned); bit i of m_movingImagesShown:
    // surface i is drawn with its moving image rather than its buffer.
    PBuffer* m_movingImages[ShadowBufferCount] = {};
    unsigned m_movingImagesShown = 0;
    std::unordered_set<const GeometryInstance*> m_moving;
    int m_shadowPasses = 0;
    // The textures of BakeLightMaps in ShadowBufferCount order, owned; what they hold (empty when
    // nothing), and what the last frame lit: a scene still for two frames is baked.
    PBuffer* m_lightMaps[ShadowBufferCount] = {};
    // Found when the maps are made: they are drawn on the second texture unit.
    MapCoordinates m_mapCoordinates = nullptr;
    QByteArray m_lightMapKey;
    QByteArray m_lastLightingKey;
    // The key the maps were last baked for, and bit i: map i still holds its surface's light
    // outside m_mapsReached[i] (the pieces moved since have not reached the rest).
    QByteArray m_bakedKey;
    unsigned m_mapsKept = 0;
    // Of the surfaces kept, the part the moved pieces' shadows have reached since the bake (where
    // they stood then and have stood since): drawn again by the passes over the map.
    SurfacePart m_mapsReached[ShadowBufferCount];
    // While the passes mend the maps: the part of each surface they draw (else the whole). And
    // the part of the surface being drawn that its grid draws.
    const SurfacePart* m_passParts = nullptr;
    SurfacePart m_drawnPart;
    void DrawPartOf(int surface, const std::function<void()>& draw);
    // What PrepareFrame found for the frame DrawShadowed draws next.
    bool m_framePrepared = false;
    QList<LightInstance> m_frameLights;
    qsizetype m_frameCasting = 0;
    unsigned m_frameMapped = 0;
};
