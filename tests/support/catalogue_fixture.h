#pragma once

// Helpers of the tests that run catalogue code: small catalogue trees built in code, soft-check
// records, and the reset of every library's program-wide state they touch.

#include "base.h"
#include "box.h"
#include "catalogue_state.h"
#include "geometry_state.h"
#include "log_capture.h"
#include "module.h"
#include "program_globals.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <functional>
#include <memory>

namespace fixture {

// Material groups of boards, as modules name them.
inline const QString Face = QStringLiteral("пласть");
inline const QString Overlay = QStringLiteral("накладка");

// A catalogue text as the catalogue stores it: Windows-1251 bytes read as Latin-1.
inline QString Cp1251(const QString& text)
{
    return QString::fromLatin1(tvp::ToWindows1251(text));
}

inline void SetText(ValDir* dir, const QString& name, const QString& text)
{
    dir->SetString(name, Cp1251(text));
}

// A child that goes in front of its siblings, even when one of the same name exists.
inline ValDir* AddEntry(ValDir* parent, const QString& name)
{
    return new ValDir(parent, name);
}

inline ValDir* AddFolder(ValDir* parent, const QString& name)
{
    ValDir* folder = AddEntry(parent, name);
    folder->SetBool(QStringLiteral("_isDir"), true);
    return folder;
}

// Floats as a catalogue or project stores them: 4 little-endian bytes each.
inline QByteArray PackFloats(const QList<float>& values)
{
    QByteArray bytes(values.size() * 4, '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        qToLittleEndian<float>(values.at(i), bytes.data() + 4 * i);
    return bytes;
}

// The program-wide state of the libraries a catalogue test runs, from the top down: the higher
// library's registries point into the lower one's.
inline void ResetProgramState()
{
    ResetCatalogueState();
    ResetGeometryState();
    ResetCoreState();
}

// A folder entry with a "_dir.val" of the given type; dirName is the shown caption, if any.
inline ValDir* AddTypedFolder(ValDir* parent, const QString& name, int type, const QString& dirName = QString())
{
    ValDir* folder = AddFolder(parent, name);
    ValDir* dirVal = folder->NewDir(QStringLiteral("_dir.val"));
    dirVal->SetInt(QStringLiteral("type"), type);
    if (!dirName.isEmpty())
        SetText(dirVal, QStringLiteral("dirName"), dirName);
    return folder;
}

// A module entry with the folders every module has, all empty. Texts are shown texts (stored as
// Windows-1251); empty ones are left out.
inline ValDir* AddModule(ValDir* parent, const QString& name, const QString& code = QString(),
    const QString& line = QString(), const QString& displayName = QString())
{
    ValDir* entry = AddEntry(parent, name);
    entry->NewDir(QStringLiteral("MatGroups"));
    entry->NewDir(QStringLiteral("Config"));
    entry->NewDir(QStringLiteral("Slots"));
    ValDir* properties = entry->NewDir(QStringLiteral("Properties"));
    if (!code.isEmpty())
        SetText(properties, QStringLiteral("code"), code);
    if (!line.isEmpty())
        SetText(properties, QStringLiteral("line"), line);
    if (!displayName.isEmpty())
        SetText(properties, QStringLiteral("name"), displayName);
    return entry;
}

// A configuration folder of a module entry, in front of the earlier ones; basic names it in
// "Config"/"basic".
inline ValDir* AddConfig(ValDir* moduleEntry, const QString& name, bool basic = false)
{
    ValDir* config = moduleEntry->FindDir(QStringLiteral("Config"));
    if (!config)
        config = moduleEntry->NewDir(QStringLiteral("Config"));
    ValDir* folder = AddEntry(config, name);
    folder->NewDir(QStringLiteral("Slots"));
    folder->NewDir(QStringLiteral("MatGroups"));
    if (basic)
        SetText(config, QStringLiteral("basic"), name);
    return folder;
}

inline void SetBox(ValDir* moduleEntry, const Box& box)
{
    moduleEntry->SetBinary(QStringLiteral("boundingBox"),
        PackFloats({ box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z }));
}

inline void SetMesh(ValDir* moduleEntry, const QByteArray& tvg)
{
    moduleEntry->SetBool(QStringLiteral("hasGeometry"), true);
    moduleEntry->SetBinary(QStringLiteral("geometry"), tvg);
}

// An encoded picture of one colour, or of two when bottom is given (the lower half).
inline QByteArray ImageBytes(
    int width, int height, const QColor& top, const char* format = "PNG", const QColor& bottom = QColor())
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(top);
    if (bottom.isValid()) {
        for (int y = height / 2; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                image.setPixelColor(x, y, bottom);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What the folder loader does for one module entry of the folder modules.
inline std::shared_ptr<Module> MakeModule(ValDir* entry, const QString& path, ValDir* modules)
{
    auto module = std::make_shared<Module>(entry, path, modules);
    module->Init();
    return module;
}

// Soft-check records of one source file so far. The record file lives in the current folder,
// which each test moves to a temporary one before anything can fail.
inline int SoftCheckCount(const char* sourceFile)
{
    QFile file(QStringLiteral("errorlog.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromUtf8(file.readAll());
    return int(text.count(QStringLiteral("Файл: ") + QLatin1String(sourceFile) + QLatin1Char('\n')));
}

} // namespace fixture

// A change made to a catalogue tree, as a QTest data column.
Q_DECLARE_METATYPE(std::function<void(ValDir*)>)
