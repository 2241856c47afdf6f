#pragma once

#include "box.h"
#include "slot_position.h"

#include <QByteArray>
#include <QString>

class ValDir;

// Small helpers for writing catalogue trees.
namespace demo {

// A text shown to people: stored as a String value of Windows-1251 bytes.
void SetText(ValDir* dir, const QString& name, const QString& text);
// A key or reference: plain ASCII in a String value.
void SetKey(ValDir* dir, const QString& name, const QString& key);

// A new child in front of the others. A tree read back from a file lists its children in the
// reverse order of the file, that is in the order in which they were created here.
ValDir* AddChild(ValDir* parent, const QString& name);
// A catalogue folder entry (Bool "_isDir").
ValDir* AddFolderEntry(ValDir* parent, const QString& name);

// The packed little-endian forms the catalogue reads back with their exact size.
QByteArray PackBox(const Box& box);
QByteArray PackSlotPosition(const SlotPosition& position);

} // namespace demo
