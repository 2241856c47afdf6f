/*
 * Implements a tree of named nodes, each holding a name-ordered map of typed values, together with
 * the linked-list plumbing underneath it. TreeItem keeps parent, first-child and sibling links
 * plus a child count. ValDir builds name lookup, clearing, cloning and a diff on top of those
 * links. Val holds a type code and raw bytes: its setters write numbers little-endian and its
 * getters decode them back, falling back to a default when the bytes are too short. Whole-tree
 * writing and reading are handed to ValDirWriter and ValDirReader.
 */
#include "valdir.h"

#include "valdir_io.h"

#include <QDataStream>
#include <QHash>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <utility>

// A new child is pushed at the head of its parent's list, so siblings run newest first: adding A
// and then B gives B, A.
TreeItem::TreeItem(TreeItem* parent)
    : m_parent(parent)
{
    if (m_parent) {
        m_nextSibling = m_parent->m_firstChild;
        if (m_nextSibling)
            m_nextSibling->m_prevSibling = this;
        m_parent->m_firstChild = this;
        ++m_parent->m_childCount;
    }
}

TreeItem::~TreeItem()
{
    // Each child unlinks itself, so the first child keeps moving up until none is left.
    while (m_firstChild)
        delete m_firstChild;

    // Unlinking patches both neighbours; when this node is the head, the parent's first-child
    // pointer moves on to the next sibling instead.
    if (m_parent) {
        if (m_prevSibling)
            m_prevSibling->m_nextSibling = m_nextSibling;
        else
            m_parent->m_firstChild = m_nextSibling;
        if (m_nextSibling)
            m_nextSibling->m_prevSibling = m_prevSibling;
        // Keeps the count equal to the length of the list, since WriteNode writes this count ahead
        // of the children.
        --m_parent->m_childCount;
    }
}

// --- Val ---------------------------------------------------------------------------------

int Val::GetInt(int def) const
{
    // Only the first four bytes are decoded: longer data is ignored and shorter data gives def.
    if (m_bytes.size() < 4)
        return def;
    return qFromLittleEndian<qint32>(m_bytes.constData());
}

float Val::GetFloat(float def) const
{
    if (m_bytes.size() < 4)
        return def;
    return qFromLittleEndian<float>(m_bytes.constData());
}

bool Val::GetBool(bool def) const
{
    if (m_bytes.isEmpty())
        return def;
    // Only the first byte counts, and any nonzero value in it is true.
    return m_bytes.at(0) != 0;
}

QString Val::GetString() const
{
    // Up to the first zero byte, and never past the stored bytes.
    const char* data = m_bytes.constData();
    // Bytes "ab\0cd" give "ab"; bytes "abc" with no zero give "abc". Latin-1 maps each byte to the
    // same code point.
    const qsizetype length = qstrnlen(data, size_t(m_bytes.size()));
    return QString::fromLatin1(data, length);
}

QString Val::GetUnicodeString() const
{
    // An odd trailing byte is dropped (5 bytes give 2 units), and zero units are kept in the text
    // rather than ending it.
    const qsizetype units = m_bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(m_bytes.constData(), units, text.data());
    return text;
}

void Val::SetInt(int value)
{
    type = ValInt;
    // The resize and the write cover all four bytes, so earlier contents and type do not matter.
    m_bytes.resize(4);
    qToLittleEndian<qint32>(value, m_bytes.data());
}

void Val::SetFloat(float value)
{
    type = ValFloat;
    m_bytes.resize(4);
    qToLittleEndian<float>(value, m_bytes.data());
}

void Val::SetBool(bool value)
{
    type = ValBool;
    m_bytes = QByteArray(1, value ? 1 : 0);
}

void Val::SetString(const QString& value)
{
    // Qt leaves toLatin1 undefined above U+00FF; store a question mark there.
    type = ValString;
    // Stores one byte per UTF-16 unit plus a terminator: "Añ€" becomes 'A', 0xF1, '?', 0. A
    // character outside the BMP becomes two question marks.
    m_bytes.resize(value.size() + 1);
    char* out = m_bytes.data();
    for (QChar c : value)
        *out++ = c.unicode() > 0xFF ? '?' : char(c.unicode());
    *out = 0;
}

void Val::SetUnicodeString(const QString& value)
{
    type = ValUnicodeString;
    // Two bytes per unit and no terminator, so GetUnicodeString gives back exactly the same text.
    m_bytes.resize(value.size() * 2);
    qToLittleEndian<char16_t>(value.utf16(), value.size(), m_bytes.data());
}

void Val::SetBinary(const QByteArray& bytes)
{
    type = ValBinary;
    m_bytes = bytes;
}

void Val::SetRaw(int newType, const QByteArray& bytes)
{
    // Neither type nor length is checked here; the getters' size checks guard the later reads.
    type = newType;
    m_bytes = bytes;
}

QString Val::GetTypeName() const
{
    switch (type) {
    case ValUnknown: return QStringLiteral("unknown");
    case ValInt: return QStringLiteral("int");
    case ValFloat: return QStringLiteral("float");
    case ValBool: return QStringLiteral("bool");
    case ValString: return QStringLiteral("string");
    case ValBinary: return QStringLiteral("binary");
    case ValUnicodeString: return QStringLiteral("unicode string");
    // Codes outside ValType, such as 2 or one read from a file, are named "error".
    default: return QStringLiteral("error");
    }
}

QString Val::ToString() const
{
    switch (type) {
    case ValUnknown: return QStringLiteral("?");
    case ValInt: return QString::number(GetInt());
    // Six significant digits, so 3.14159265f shows as 3.14159.
    case ValFloat: return QString::number(double(GetFloat()), 'g', 6);
    case ValBool: return GetBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ValString: return GetString();
    case ValUnicodeString: return GetUnicodeString();
    case ValBinary: return QStringLiteral("<size = %1>").arg(m_bytes.size());
    default: return QStringLiteral("error");
    }
}

namespace {
template <typename T>
int CompareNumbers(T a, T b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return 0; // equal, or a NaN on either side
}
}

// Gives -1, 0 or 1 as an ordering for numbers and strings. For bools and binaries, 1 means only
// "different". Differing types, unknown types and unlisted codes give 2.
int Val::Compare(const Val& a, const Val& b)
{
    if (a.type != b.type)
        return 2;
    switch (a.type) {
    case ValInt:
        return CompareNumbers(a.GetInt(), b.GetInt());
    case ValFloat:
        return CompareNumbers(a.GetFloat(), b.GetFloat());
    case ValString:
    case ValUnicodeString: {
        const int c = a.type == ValString ? a.GetString().compare(b.GetString())
                                          : a.GetUnicodeString().compare(b.GetUnicodeString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case ValBool:
        // Compares the raw first byte, not the decoded truth value.
        return a.m_bytes.left(1) == b.m_bytes.left(1) ? 0 : 1;
    case ValBinary:
        return a.m_bytes == b.m_bytes ? 0 : 1;
    default:
        return 2;
    }
}

void Val::Write(QDataStream& out) const
{
    // Type and size go out in the stream's byte order, followed by the bytes unchanged.
    out << qint32(type) << qint32(m_bytes.size());
    out.writeRawData(m_bytes.constData(), int(m_bytes.size()));
}

// --- ValDir ------------------------------------------------------------------------------

ValDir::ValDir(ValDir* parent, const QString& name)
    : TreeItem(parent)
    , m_name(name)
{
}

const ValDir* ValDir::FindDir(const QString& name) const
{
    // This is a linear search that returns the first match in list order, which is the most
    // recently added node of that name.
    for (const ValDir* child = GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

ValDir* ValDir::FindDir(const QString& name)
{
    // A tree held for writing gives its folders for writing.
    return const_cast<ValDir*>(std::as_const(*this).FindDir(name));
}

ValDir* ValDir::NewDir(const QString& name)
{
    // Reusing a node of that name keeps pointers to the node itself valid, but everything below it
    // is deleted.
    if (ValDir* existing = FindDir(name)) {
        existing->Clear();
        return existing;
    }
    return new ValDir(this, name);
}

void ValDir::Clear()
{
    m_values.clear();
    // Each delete unlinks the child from this node, so GetFirstChild moves on until it returns
    // null.
    while (TreeItem* child = GetFirstChild())
        delete child;
}

ValDir* ValDir::Clone(ValDir* newParent) const
{
    // Without a new parent, the copy joins this node's own parent as its newest sibling, or
    // becomes a new root. Head insertion leaves the copy's children in reverse order of the
    // source.
    ValDir* copy = new ValDir(newParent ? newParent : static_cast<ValDir*>(GetParent()), m_name);
    copy->m_values = m_values;
    for (const ValDir* child = GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        child->Clone(copy);
    return copy;
}

Val& ValDir::GetValue(const QString& name)
{
    // A missing name is inserted as an empty ValUnknown value, so this lookup can add a value.
    return m_values[name];
}

bool ValDir::RemoveValue(const QString& name)
{
    m_values.remove(name);
    // Returns true even when the name was absent.
    return true;
}

int ValDir::GetInt(const QString& name, int def) const
{
    const auto it = m_values.constFind(name);
    // The type is not checked: on a string value this decodes its first four bytes.
    return it == m_values.constEnd() ? def : it->GetInt(def);
}

float ValDir::GetFloat(const QString& name, float def) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? def : it->GetFloat(def);
}

bool ValDir::GetBool(const QString& name, bool def) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? def : it->GetBool(def);
}

QString ValDir::GetString(const QString& name, const QString& def) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? def : it->GetString();
}

QString ValDir::GetUnicodeString(const QString& name, const QString& def) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? def : it->GetUnicodeString();
}

QByteArray ValDir::GetBinary(const QString& name) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? QByteArray() : it->Bytes();
}

int ValDir::GetBinaryData(void* dst, int size, const QString& name) const
{
    const auto it = m_values.constFind(name);
    // The size must match exactly: a 12-byte value asked for as 16 gives -1 and leaves dst
    // untouched.
    if (it == m_values.constEnd() || it->Size() != size)
        return -1;
    if (size > 0)
        std::memcpy(dst, it->Data(), size_t(size));
    return size;
}

// Each setter creates the value when it is absent and replaces both its type and its bytes.
void ValDir::SetInt(const QString& name, int value) { m_values[name].SetInt(value); }
void ValDir::SetFloat(const QString& name, float value) { m_values[name].SetFloat(value); }
void ValDir::SetBool(const QString& name, bool value) { m_values[name].SetBool(value); }
void ValDir::SetString(const QString& name, const QString& value) { m_values[name].SetString(value); }

void ValDir::SetUnicodeString(const QString& name, const QString& value)
{
    m_values[name].SetUnicodeString(value);
}

void ValDir::SetBinary(const QString& name, const QByteArray& bytes)
{
    m_values[name].SetBinary(bytes);
}

void ValDir::SetBinaryData(const QString& name, const void* data, int size)
{
    // A negative size is stored as an empty value.
    m_values[name].SetBinary(QByteArray(static_cast<const char*>(data), qMax(size, 0)));
}

// For each node, records the child and value names present here but absent in other, '|'-joined in
// "dirs" and "values". It recurses only into folders found in both. For example, with folders a
// and b and values x and y here, against folder a and value x there, the result is dirs "b",
// values "y", and a child "a". When other is null, everything is listed.
ValDir* ValDir::Diff(ValDir* parent, const ValDir* other) const
{
    ValDir* result = new ValDir(parent, QStringLiteral("/"));
    QStringList missingDirs;
    QStringList missingValues;
    // A node may hold any number of children: the other's, the first of a name as FindDir finds
    // it, and the result's, as NewDir finds them, are looked up in tables, not searched each time.
    QHash<QString, const ValDir*> others;
    for (const ValDir* child = other ? other->GetFirstChildDir() : nullptr; child; child = child->GetNextSiblingDir()) {
        if (!others.contains(child->GetName()))
            others.insert(child->GetName(), child);
    }
    QHash<QString, ValDir*> made;
    for (const ValDir* child = GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const ValDir* match = others.value(child->GetName());
        if (!match) {
            missingDirs << child->GetName();
            continue;
        }
        // A repeated child name reuses and clears the node already made for it, so the later one
        // in list order decides its contents.
        ValDir*& dir = made[child->GetName()];
        if (dir)
            dir->Clear();
        else
            dir = new ValDir(result, child->GetName());
        child->Diff(dir, match);
    }
    // Values are matched by name only; a value whose contents differ is not reported.
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (!other || !other->m_values.contains(it.key()))
            missingValues << it.key();
    }
    result->SetUnicodeString(QStringLiteral("dirs"), missingDirs.join(QLatin1Char('|')));
    result->SetUnicodeString(QStringLiteral("values"), missingValues.join(QLatin1Char('|')));
    return result;
}

void ValDir::Write(QDataStream& out) const
{
    DataStreamSink sink(out);
    ValDirWriter writer(sink);
    writer.WriteNode(this);
    // The writer holds small fields in memory until it is flushed.
    writer.Flush();
}

bool ValDir::Read(QDataStream& in)
{
    // Reads the device directly and not through the stream. On a seekable device, the reader's
    // destructor seeks to just past the body. After a failure, any nodes and values read before
    // the error stay in the tree.
    ValDirReader reader(in.device());
    const bool ok = reader.ReadBody(this);
    if (!ok)
        in.setStatus(QDataStream::ReadCorruptData);
    return ok;
}
