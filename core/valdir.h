#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class QDataStream;
class QIODevice;

// Intrusive tree node. A new child goes in front of its siblings; destroying a node destroys its
// subtree and unlinks it from its parent.
class TreeItem
{
public:
    explicit TreeItem(TreeItem* parent = nullptr);
    virtual ~TreeItem();

    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    TreeItem* GetParent() const { return m_parent; }
    TreeItem* GetFirstChild() const { return m_firstChild; }
    TreeItem* GetPrevSibling() const { return m_prevSibling; }
    TreeItem* GetNextSibling() const { return m_nextSibling; }
    int GetChildCount() const { return m_childCount; }

private:
    TreeItem* m_parent = nullptr;
    TreeItem* m_firstChild = nullptr;
    TreeItem* m_prevSibling = nullptr;
    TreeItem* m_nextSibling = nullptr;
    int m_childCount = 0;
};

enum ValType {
    ValUnknown = 0,
    ValInt = 1,
    ValFloat = 3,
    ValBool = 5,
    ValString = 7,
    ValBinary = 9,
    ValUnicodeString = 10,
};

// One typed value: a type code and the value's bytes as held in memory (numbers little-endian).
// The bytes are an implicitly shared QByteArray, so copying a value or a node is cheap.
class Val
{
public:
    int type = ValUnknown;

    int Size() const { return int(m_bytes.size()); }
    const char* Data() const { return m_bytes.constData(); }
    const QByteArray& Bytes() const { return m_bytes; }

    // Readers give the default when the stored bytes are too short for the type (a damaged file).
    int GetInt(int def = 0) const;
    float GetFloat(float def = 0.0f) const;
    bool GetBool(bool def = false) const;
    QString GetString() const;
    QString GetUnicodeString() const;

    void SetInt(int value);
    void SetFloat(float value);
    void SetBool(bool value);
    void SetString(const QString& value);
    void SetUnicodeString(const QString& value);
    void SetBinary(const QByteArray& bytes);
    void SetRaw(int type, const QByteArray& bytes);

    QString GetTypeName() const;
    QString ToString() const;
    static int Compare(const Val& a, const Val& b);

    void Write(QDataStream& out) const;

private:
    QByteArray m_bytes;
};

// A named node of the value tree: named typed values in name order, and child nodes.
// Every document of the program (project, catalogue, dealer data, report type) is such a tree.
class ValDir : public TreeItem
{
public:
    ValDir(ValDir* parent, const QString& name);

    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    const ValDir* GetParentDir() const { return static_cast<const ValDir*>(GetParent()); }
    ValDir* GetParentDir() { return static_cast<ValDir*>(GetParent()); }
    const ValDir* GetFirstChildDir() const { return static_cast<const ValDir*>(GetFirstChild()); }
    ValDir* GetFirstChildDir() { return static_cast<ValDir*>(GetFirstChild()); }
    const ValDir* GetNextSiblingDir() const { return static_cast<const ValDir*>(GetNextSibling()); }
    ValDir* GetNextSiblingDir() { return static_cast<ValDir*>(GetNextSibling()); }

    const ValDir* FindDir(const QString& name) const;
    ValDir* FindDir(const QString& name);
    ValDir* NewDir(const QString& name);
    void Clear();
    ValDir* Clone(ValDir* newParent = nullptr) const;

    QStringList GetValueNames() const { return m_values.keys(); }
    const QMap<QString, Val>& GetValues() const { return m_values; }
    bool HasValue(const QString& name) const { return m_values.contains(name); }
    Val& GetValue(const QString& name);
    bool RemoveValue(const QString& name);

    int GetInt(const QString& name, int def) const;
    float GetFloat(const QString& name, float def) const;
    bool GetBool(const QString& name, bool def) const;
    QString GetString(const QString& name, const QString& def) const;
    QString GetUnicodeString(const QString& name, const QString& def) const;
    QByteArray GetBinary(const QString& name) const;
    int GetBinaryData(void* dst, int size, const QString& name) const;

    void SetInt(const QString& name, int value);
    void SetFloat(const QString& name, float value);
    void SetBool(const QString& name, bool value);
    void SetString(const QString& name, const QString& value);
    void SetUnicodeString(const QString& name, const QString& value);
    void SetBinary(const QString& name, const QByteArray& bytes);
    void SetBinaryData(const QString& name, const void* data, int size);

    ValDir* Diff(ValDir* parent, const ValDir* other) const;

    // The tree body. Read is bounded by the bytes the device holds: a body that ends early or
    // carries impossible counts, sizes or nesting sets the stream's status and returns false.
    void Write(QDataStream& out) const;
    bool Read(QDataStream& in);
    static ValDir* ReadWithHeader(QDataStream& in, const QString& subtype);

private:
    friend class ValDirReader;
    friend class ValDirWriter;

    QString m_name;
    QMap<QString, Val> m_values;
};
