#pragma once

#include "valdir_based_class.h"
#include "vec4.h"

#include <QCoreApplication>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

class Texture;
class ValDir;

// A surface of the catalogue: colours, transparency, shininess, a texture and a shader type, read
// from one entry of the "materials" folder. Its OpenGL state is three display lists, built at the
// first Apply in whichever context of the share group is current. Materials are made by LoadAll,
// live in g_materials until the end of the run and are looked up by entry name ("….tvm").
class Material : public ValDirBasedClass
{
    Q_DECLARE_TR_FUNCTIONS(Material)

public:
    // Bits of Apply's flags.
    enum ApplyFlag : unsigned {
        ApplyDepthMask = 1,
        ApplyBlendFunction = 2,
    };
    // Values of "shaderType" that change drawing.
    enum ShaderType {
        ShaderSphereMap = 2,
        // Sphere-mapped and added to what is behind: always transparent.
        ShaderSphereMapAdditive = 4,
    };
    enum RenderPass {
        PassOpaque = 1,
        PassTransparent = 2,
    };

    // The entry stays the catalogue's; a null entry fails the soft check and gives the presets.
    explicit Material(ValDir* entry);
    ~Material() override;

    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Builds the lists once, then calls the state list, and with the flags the depth-mask and the
    // blend-function lists. Needs a context of the share group, or does nothing.
    void Apply(unsigned flags);
    void Compile();
    // The diffuse colour with (1 − instanceTransparency) × alpha.
    void SetGlColor(float instanceTransparency) const;
    void ApplyEmission() const;
    bool IsTransparent() const { return m_transparent; }

    // r, g, b from the entry's float values (0 when missing); w is left alone. A null entry fails
    // the soft check and leaves the colour as it was.
    static void ReadColor(Vec4& colour, ValDir* colourEntry);
    // The transparency rule: transparent below 0.99 alpha, or when added to what is behind.
    static bool IsTransparentFor(float alpha, int shaderType);

    // 128 × 128: the texture's preview tinted by the diffuse colour, or the diffuse colour, framed
    // in black.
    QPixmap GetPreviewPixmap() const;

    // One material per child folder, in folder order; a later one of the same name takes the
    // registry's place. Steps the start-up progress. False only without a folder.
    static bool LoadAll(ValDir* materialsFolder);
    // The registered material, or null with a logged error.
    static Material* Find(const QString& name);
    // Registry keys, ascending.
    static QStringList GetNames();
    // Deletes every material, the replaced ones too, and empties the registry.
    static void DeleteAll();

    // The entry's name: the registry key.
    QString GetName() const;
    // The entry's 8-bit "name", decoded: what the room dialog shows.
    QString GetDisplayName() const;
    QString GetTexture0Name() const { return m_texture0Name; }
    QString GetTexture1Name() const { return m_texture1Name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    float GetAlpha() const { return m_alpha; }
    const Vec4& GetEmission() const { return m_emission; }
    const Vec4& GetAmbient() const { return m_ambient; }
    const Vec4& GetDiffuse() const { return m_diffuse; }
    const Vec4& GetSpecular() const { return m_specular; }
    float GetShininess() const { return m_shininess; }
    bool IsMetallic() const { return m_isMetallic; }
    int GetRenderPass() const { return m_renderPass; }
    int GetShaderType() const { return m_shaderType; }
    bool IsCompiled() const { return m_compiled; }
    unsigned GetStateList() const { return m_stateList; }
    unsigned GetDepthMaskList() const { return m_depthMaskList; }
    unsigned GetBlendFunctionList() const { return m_blendFunctionList; }

    static constexpr int PreviewSize = 128;

private:
    void ReleaseGl();

    QString m_texture0Name;
    QString m_texture1Name;
    std::shared_ptr<Texture> m_texture;
    float m_alpha = 1.0f;
    Vec4 m_emission { 0.0f, 0.0f, 0.0f, 1.0f };
    Vec4 m_ambient { 1.0f };
    Vec4 m_diffuse { 1.0f };
    Vec4 m_specular { 1.0f };
    float m_shininess = 0.0f;
    bool m_isMetallic = false;
    int m_renderPass = PassOpaque;
    bool m_transparent = false;
    int m_shaderType = 0;
    unsigned m_stateList = 0;
    unsigned m_depthMaskList = 0;
    unsigned m_blendFunctionList = 0;
    bool m_compiled = false;
};

// Materials of the loaded catalogue by entry name. The pointers stay valid for the run.
extern QMap<QString, Material*> g_materials;
