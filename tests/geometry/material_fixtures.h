#pragma once

#include "valdir.h"
#include "vec3.h"

#include <QFile>
#include <QString>

// Material entries as the catalogue's "materials" folder holds them, made by the tests themselves.
namespace MaterialFixtures {

inline void SetColour(ValDir* entry, const QString& key, const Vec3& c)
{
    ValDir* colour = entry->NewDir(key);
    colour->SetFloat(QStringLiteral("r"), c.x);
    colour->SetFloat(QStringLiteral("g"), c.y);
    colour->SetFloat(QStringLiteral("b"), c.z);
}

struct Values
{
    Vec3 diffuse { 1.0f, 1.0f, 1.0f };
    float transparency = 0.0f;
    QString texture0;
    int shaderType = 0;
    float shininess = 10.0f;
};

// An entry with all four colours: no emission, ambient half the diffuse, a grey specular. A name
// already in the folder gives a second entry of that name, as a damaged catalogue may hold.
inline ValDir* AddMaterial(ValDir* folder, const QString& name, const Values& values)
{
    auto* entry = new ValDir(folder, name);
    SetColour(entry, QStringLiteral("emissiveColor"), Vec3(0.0f, 0.0f, 0.0f));
    SetColour(entry, QStringLiteral("ambientColor"), values.diffuse * 0.5f);
    SetColour(entry, QStringLiteral("diffuseColor"), values.diffuse);
    SetColour(entry, QStringLiteral("specularColor"), Vec3(0.2f, 0.2f, 0.2f));
    entry->SetFloat(QStringLiteral("transparency"), values.transparency);
    entry->SetFloat(QStringLiteral("shininess"), values.shininess);
    entry->SetInt(QStringLiteral("shaderType"), values.shaderType);
    if (!values.texture0.isEmpty())
        entry->SetString(QStringLiteral("texture0"), values.texture0);
    return entry;
}

inline Values Coloured(const Vec3& diffuse, float transparency = 0.0f)
{
    Values s;
    s.diffuse = diffuse;
    s.transparency = transparency;
    return s;
}

inline Values Textured(const QString& texture0, const Vec3& diffuse = Vec3(1.0f, 1.0f, 1.0f))
{
    Values s;
    s.diffuse = diffuse;
    s.texture0 = texture0;
    return s;
}

inline Values Shaded(int shaderType, float transparency = 0.0f)
{
    Values s;
    s.shaderType = shaderType;
    s.transparency = transparency;
    return s;
}

// Soft-check records of one source file so far. The record file lives in the current folder,
// which the tests move to a temporary one before anything can fail.
inline int SoftCheckCount(const char* sourceFile)
{
    QFile file(QStringLiteral("errorlog.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromUtf8(file.readAll());
    return int(text.count(QStringLiteral("Файл: ") + QLatin1String(sourceFile) + QLatin1Char('\n')));
}

} // namespace MaterialFixtures
