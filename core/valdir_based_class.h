#pragma once

#include <QString>

#include <memory>

class QDataStream;
class ValDir;

// Base of every object whose data live in a node of a value tree. The node is never destroyed
// by the object: it belongs to the tree that holds it (or, when owned, lives for the run).
class ValDirBasedClass
{
public:
    ValDirBasedClass(ValDir* dir, bool owns);
    ValDirBasedClass(QDataStream& in, const QString& subtype, bool owns);
    explicit ValDirBasedClass(const QString& name);
    virtual ~ValDirBasedClass();

    ValDir* GetValDir() const { return m_valDir; }

protected:
    ValDir* m_valDir = nullptr;
    bool m_ownsValDir = false;
};

// Objects held by shared pointers that hand out shared pointers to themselves.
template <class T>
class shared_clone_of_this : public std::enable_shared_from_this<T>
{
public:
    virtual ~shared_clone_of_this() = default;
};
