/*
 * Ties an object to a ValDir node, which is given, read from a stream by header subtype, or
 * created fresh as an owned root.
 */
#include "valdir_based_class.h"

#include "tvp_check.h"
#include "valdir.h"

ValDirBasedClass::ValDirBasedClass(ValDir* dir, bool owns)
    : m_valDir(dir)
    , m_ownsValDir(owns)
{
    TVP_CHECK(dir);
}

ValDirBasedClass::ValDirBasedClass(QDataStream& in, const QString& subtype, bool owns)
    : m_valDir(ValDir::ReadWithHeader(in, subtype))
    , m_ownsValDir(owns)
{
    TVP_CHECK(m_valDir);
}

ValDirBasedClass::ValDirBasedClass(const QString& name)
    : m_valDir(new ValDir(nullptr, name))
    , m_ownsValDir(true)
{
}

ValDirBasedClass::~ValDirBasedClass() = default;
