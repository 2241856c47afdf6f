/*
 * Describes the demo's textures and materials, draws the texture pictures on demand, and writes
 * the root folders "textures" and "materials". TextureSet caches both the drawn image and the
 * encoded file bytes by name, so writing the textures, the catalogue writer's previews and other
 * users of one set draw each picture only once. GroupLookOf turns a material description into the
 * look a mesh group gets, and WriteMaterial lays a description out as a ".tvm" entry.
 */
#include "demo_materials.h"

#include "demo_tree.h"
#include "procedural_textures.h"
#include "valdir.h"

namespace demo {

const std::vector<TextureDef>& DemoTextures()
{
    // Only parquet is stored as JPEG, at quality 90; the PNG entries carry -1.
    static const std::vector<TextureDef> textures = {
        { QStringLiteral("oak.png"), "png", -1 },
        { QStringLiteral("walnut.png"), "png", -1 },
        { QStringLiteral("tile.png"), "png", -1 },
        { QStringLiteral("parquet.jpg"), "jpg", 90 },
        { QStringLiteral("glass.png"), "png", -1 },
        { QStringLiteral("chrome.png"), "png", -1 },
        { QStringLiteral("fabric.png"), "png", -1 },
        { QStringLiteral("shade.png"), "png", -1 },
        { QStringLiteral("plaster.png"), "png", -1 },
    };
    return textures;
}

const std::vector<MaterialDef>& DemoMaterials()
{
    // none is only read while the static list is built on the first call.
    const Vec3 none(0.0f);
    static const std::vector<MaterialDef> materials = {
        { QStringLiteral("Oak"), QStringLiteral("Дуб"), QStringLiteral("oak.png"), none, Vec3(1.0f), Vec3(0.15f), 0.0f,
            20.0f, false, 0 },
        { QStringLiteral("Walnut"), QStringLiteral("Орех"), QStringLiteral("walnut.png"), none, Vec3(1.0f), Vec3(0.15f),
            0.0f, 20.0f, false, 0 },
        { QStringLiteral("White"), QStringLiteral("Белый"), QString(), none, Vec3(0.93f, 0.93f, 0.91f), Vec3(0.25f),
            0.0f, 30.0f, false, 0 },
        { QStringLiteral("Glass"), QStringLiteral("Стекло"), QStringLiteral("glass.png"), none,
            Vec3(0.80f, 0.90f, 0.92f), Vec3(0.9f), 0.6f, 90.0f, false, 0 },
        { QStringLiteral("Chrome"), QStringLiteral("Хром"), QStringLiteral("chrome.png"), none,
            Vec3(0.86f, 0.87f, 0.89f), Vec3(1.0f), 0.0f, 110.0f, true, 2 },
        { QStringLiteral("Glow"), QStringLiteral("Свечение"), QString(), Vec3(1.0f, 0.95f, 0.8f),
            Vec3(1.0f, 0.97f, 0.9f), Vec3(0.0f), 0.0f, 0.0f, false, 4 },
        { QStringLiteral("Fabric"), QStringLiteral("Ткань"), QStringLiteral("fabric.png"), none, Vec3(1.0f),
            Vec3(0.05f), 0.0f, 5.0f, false, 0 },
        { QStringLiteral("Shade"), QStringLiteral("Абажур"), QStringLiteral("shade.png"), Vec3(0.25f, 0.22f, 0.15f),
            Vec3(1.0f), Vec3(0.05f), 0.15f, 5.0f, false, 0 },
        { QStringLiteral("Ceramic"), QStringLiteral("Керамика"), QString(), none, Vec3(0.22f, 0.48f, 0.52f), Vec3(0.8f),
            0.0f, 80.0f, false, 0 },
        // The room's surfaces: the room dialog offers a material for the walls, the floor or the
        // ceiling by the prefix of its name.
        { QStringLiteral("w_Wall"), QStringLiteral("Штукатурка"), QStringLiteral("plaster.png"), none, Vec3(1.0f),
            Vec3(0.05f), 0.0f, 5.0f, false, 0 },
        { QStringLiteral("f_Floor"), QStringLiteral("Плитка"), QStringLiteral("tile.png"), none, Vec3(1.0f), Vec3(0.3f),
            0.0f, 40.0f, false, 0 },
        { QStringLiteral("f_Parquet"), QStringLiteral("Паркет"), QStringLiteral("parquet.jpg"), none, Vec3(1.0f),
            Vec3(0.2f), 0.0f, 30.0f, false, 0 },
        { QStringLiteral("c_Ceiling"), QStringLiteral("Потолок"), QString(), none, Vec3(0.97f, 0.97f, 0.96f), Vec3(0.0f),
            0.0f, 0.0f, false, 0 },
    };
    return materials;
}

const MaterialDef* FindDemoMaterial(const QString& name)
{
    // A linear search by exact name; the returned pointer stays valid because the list is static.
    for (const MaterialDef& m : DemoMaterials()) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

GroupLook GroupLookOf(const QString& material)
{
    GroupLook look;
    const MaterialDef* m = FindDemoMaterial(material);
    // An unknown name gives a default-constructed look.
    if (!m)
        return look;
    look.diffuse = m->diffuse;
    look.emission = m->emissive;
    // A mesh stores its shininess a hundred times the OpenGL exponent that a material gives.
    look.shininess = m->shininess * 100.0f;
    // A mesh has no shader type: a sphere map laid on as a plain picture would look wrong.
    if (m->shaderType == 0)
        look.texture = m->texture.toLatin1();
    return look;
}

QImage TextureSet::GetImage(const QString& name)
{
    // Cached by name: the first request draws the picture, and later ones return the stored copy.
    auto it = m_images.constFind(name);
    if (it != m_images.constEnd())
        return it.value();
    QImage image;
    if (name == QLatin1String("oak.png"))
        image = MakeWoodTexture(
            256, { QColor::fromRgbF(0.82f, 0.66f, 0.44f), QColor::fromRgbF(0.60f, 0.43f, 0.24f), 15, 0.45f }, 11u);
    else if (name == QLatin1String("walnut.png"))
        image = MakeWoodTexture(
            256, { QColor::fromRgbF(0.52f, 0.35f, 0.22f), QColor::fromRgbF(0.26f, 0.15f, 0.08f), 10, 0.6f }, 23u);
    else if (name == QLatin1String("tile.png"))
        image = MakeTileTexture(256, 31u);
    else if (name == QLatin1String("parquet.jpg"))
        image = MakeParquetTexture(256, 41u);
    else if (name == QLatin1String("glass.png"))
        image = MakeGlassTexture(128);
    else if (name == QLatin1String("chrome.png"))
        image = MakeChromeTexture(128);
    else if (name == QLatin1String("fabric.png"))
        image = MakeFabricTexture(128, QColor::fromRgbF(0.70f, 0.62f, 0.50f), 53u);
    else if (name == QLatin1String("shade.png"))
        image = MakeFabricTexture(128, QColor::fromRgbF(0.97f, 0.92f, 0.80f), 59u);
    else if (name == QLatin1String("plaster.png"))
        image = MakePlasterTexture(256, 61u);
    // A name outside the chain stays a null image and is cached as well, so it is not looked up
    // again.
    m_images.insert(name, image);
    return image;
}

QByteArray TextureSet::GetFileBytes(const QString& name)
{
    auto it = m_files.constFind(name);
    if (it != m_files.constEnd())
        return it.value();
    QByteArray bytes;
    // Bytes are encoded with the format and quality of the matching TextureDef; a name not in
    // DemoTextures caches and returns empty bytes.
    for (const TextureDef& t : DemoTextures()) {
        if (t.name == name)
            bytes = EncodeImage(GetImage(name), t.format, t.quality);
    }
    m_files.insert(name, bytes);
    return bytes;
}

void WriteTextures(ValDir* root, TextureSet& textures)
{
    ValDir* folder = AddChild(root, QStringLiteral("textures"));
    // One binary value per texture, in the order DemoTextures lists them.
    for (const TextureDef& t : DemoTextures())
        folder->SetBinary(t.name, textures.GetFileBytes(t.name));
}

void WriteMaterial(ValDir* materials, const MaterialDef& m)
{
    ValDir* entry = AddChild(materials, m.name + QStringLiteral(".tvm"));
    SetText(entry, QStringLiteral("name"), m.caption);
    SetKey(entry, QStringLiteral("texture0"), m.texture);
    // The second texture slot is always written, with an empty key.
    SetKey(entry, QStringLiteral("texture1"), QString());
    // Each colour becomes a subfolder with float values r, g and b, taken from x, y and z.
    auto colour = [entry](const QString& name, const Vec3& c) {
        ValDir* dir = AddChild(entry, name);
        dir->SetFloat(QStringLiteral("r"), c.x);
        dir->SetFloat(QStringLiteral("g"), c.y);
        dir->SetFloat(QStringLiteral("b"), c.z);
    };
    colour(QStringLiteral("emissiveColor"), m.emissive);
    // The room's ambient light tints a surface as its own colour does.
    colour(QStringLiteral("ambientColor"), m.diffuse);
    colour(QStringLiteral("diffuseColor"), m.diffuse);
    colour(QStringLiteral("specularColor"), m.specular);
    entry->SetFloat(QStringLiteral("transparency"), m.transparency);
    // Stored as given, e.g. 20 for Oak, unlike the hundredfold value a mesh group gets.
    entry->SetFloat(QStringLiteral("shininess"), m.shininess);
    entry->SetBool(QStringLiteral("isMetallic"), m.metallic);
    entry->SetInt(QStringLiteral("shaderType"), m.shaderType);
}

void WriteMaterials(ValDir* root)
{
    ValDir* folder = AddChild(root, QStringLiteral("materials"));
    // Entries follow the order of DemoMaterials, with the room surfaces last.
    for (const MaterialDef& m : DemoMaterials())
        WriteMaterial(folder, m);
}

} // namespace demo
