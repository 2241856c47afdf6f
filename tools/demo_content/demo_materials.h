#pragma once

#include "box_shape.h"
#include "vec3.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>

#include <vector>

class ValDir;

namespace demo {

// One picture of the catalogue's "textures" folder, named as materials and meshes refer to it.
struct TextureDef
{
    QString name;
    const char* format;
    int quality;
};

// One entry of the catalogue's "materials" folder, named name + ".tvm".
struct MaterialDef
{
    QString name;
    QString caption;
    QString texture;
    Vec3 emissive;
    Vec3 diffuse;
    Vec3 specular;
    float transparency = 0.0f;
    float shininess = 0.0f;
    bool metallic = false;
    // 2 sphere-mapped (chrome), 4 sphere-mapped and additive (glowing bulbs), 0 plain.
    int shaderType = 0;
};

const std::vector<TextureDef>& DemoTextures();
const std::vector<MaterialDef>& DemoMaterials();
// Null for a name the demo does not have.
const MaterialDef* FindDemoMaterial(const QString& name);
// The look a mesh group gets on its own, taken from the material it usually wears.
GroupLook GroupLookOf(const QString& material);

// The pictures of one run, drawn on first use and kept, since the textures, the mesh previews
// and the folder pictures all need them.
class TextureSet
{
public:
    QImage GetImage(const QString& name);
    QByteArray GetFileBytes(const QString& name);

private:
    QMap<QString, QImage> m_images;
    QMap<QString, QByteArray> m_files;
};

// The root's folders "textures" and "materials".
void WriteTextures(ValDir* root, TextureSet& textures);
void WriteMaterials(ValDir* root);
void WriteMaterial(ValDir* materials, const MaterialDef& material);

} // namespace demo
