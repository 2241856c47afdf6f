/*
 * Implements the catalogue-tree helpers: string setters over ValDir, child and folder creation,
 * and packing of boxes and slot positions into little-endian floats through PutFloats.
 */
#include "demo_tree.h"

#include "tvp_utils.h"
#include "valdir.h"

#include <QtEndian>

namespace demo {

namespace {

// Each float takes four bytes in little-endian order whatever the host, so a box packs to 24 bytes
// and a slot position to 28.
void PutFloats(QByteArray& out, std::initializer_list<float> values)
{
    for (float v : values) {
        char b[4];
        qToLittleEndian<float>(v, b);
        out.append(b, 4);
    }
}

} // namespace

void SetText(ValDir* dir, const QString& name, const QString& text)
{
    // fromLatin1 maps each Windows-1251 byte to one character with that code.
    dir->SetString(name, QString::fromLatin1(tvp::ToWindows1251(text)));
}

void SetKey(ValDir* dir, const QString& name, const QString& key)
{
    dir->SetString(name, key);
}

ValDir* AddChild(ValDir* parent, const QString& name)
{
    return new ValDir(parent, name);
}

ValDir* AddFolderEntry(ValDir* parent, const QString& name)
{
    ValDir* folder = AddChild(parent, name);
    folder->SetBool(QStringLiteral("_isDir"), true);
    return folder;
}

QByteArray PackBox(const Box& box)
{
    QByteArray out;
    PutFloats(out, { box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z });
    return out;
}

QByteArray PackSlotPosition(const SlotPosition& p)
{
    QByteArray out;
    PutFloats(out,
        { p.translation.x, p.translation.y, p.translation.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w });
    return out;
}

} // namespace demo
