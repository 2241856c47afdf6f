#pragma once

#include <QJsonObject>
#include <QString>

class ValDir;

// The JSON form of a value tree used by the developer tools and the test fixtures:
// {"name": ..., "values": {NAME: {TYPE: VALUE}}, "children": [...]}, children in file order.
// TYPE is int, float, bool, string (Latin-1), cp1251, utf16, hex, floats, unknown, or
// raw ({"type": N, "hex": ...}) for anything the others cannot say exactly.
namespace ddvaljson {

// Builds a parentless tree whose written form lists the children in the JSON order.
ValDir* FromJson(const QJsonObject& object, QString* error);
// The JSON of a tree read from a file: its children reversed back into file order.
QJsonObject ToJson(const ValDir* dir);

} // namespace ddvaljson
