/*
 * Gives QTest readable failure output and tolerance comparisons for the geometry types. Each
 * toString overload prints floats with 9 significant digits, enough to tell any two different
 * floats apart, so a failure shows values that differ only in their last bit. QTest::toString
 * returns a buffer allocated with new[]; COMPARE_NEAR holds both in QScopedArrayPointer so they
 * are freed after QFAIL copies the text. Every Near overload reduces to NearFloats over contiguous
 * components, and COMPARE_NEAR evaluates each argument only once.
 */
#pragma once

#include "geometry_meta_types.h"

#include <QMetaType>
#include <QTest>

#include <cmath>

// Readable values in QCOMPARE failures; found by argument-dependent lookup.
inline char* toString(const Vec3& v)
{
    // Printed through QString so that all three components share one format.
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(v.x, 0, 'g', 9).arg(v.y, 0, 'g', 9).arg(v.z, 0, 'g', 9));
}

inline char* toString(float f)
{
    return QTest::toString(QString::number(f, 'g', 9));
}

inline char* toString(const Quat& q)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4)")
                               .arg(q.x, 0, 'g', 9).arg(q.y, 0, 'g', 9).arg(q.z, 0, 'g', 9).arg(q.w, 0, 'g', 9));
}

// N is the number of floats printed, as a bracketed, comma-separated list such as "[1, 0, 0]".
template<int N>
inline QString FloatsText(const float* f)
{
    QStringList parts;
    for (int i = 0; i < N; ++i)
        parts << QString::number(f[i], 'g', 9);
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

inline char* toString(const Mat3& m) { return QTest::toString(FloatsText<9>(m.m)); }
inline char* toString(const Mat34& m) { return QTest::toString(FloatsText<12>(m.m)); }

inline bool NearFloats(const float* a, const float* b, int n, float eps)
{
    for (int i = 0; i < n; ++i) {
        // Written as a negated <= so that a NaN on either side fails: every comparison with NaN is
        // false.
        if (!(std::fabs(a[i] - b[i]) <= eps))
            return false;
    }
    return true;
}

// A single float is passed as a one-element array.
inline bool Near(float a, float b, float eps) { return NearFloats(&a, &b, 1, eps); }
// Reads three floats starting at x, so y and z must follow x in memory; the Quat overload likewise
// needs y, z and w to follow x.
inline bool Near(const Vec3& a, const Vec3& b, float eps) { return NearFloats(&a.x, &b.x, 3, eps); }
inline bool Near(const Quat& a, const Quat& b, float eps) { return NearFloats(&a.x, &b.x, 4, eps); }
inline bool Near(const Mat3& a, const Mat3& b, float eps) { return NearFloats(a.m, b.m, 9, eps); }
inline bool Near(const Mat34& a, const Mat34& b, float eps) { return NearFloats(a.m, b.m, 12, eps); }

// Like QCOMPARE, within an absolute tolerance per component.
#define COMPARE_NEAR(actual, expected, eps)                                                   \
    do {                                                                                      \
        const auto a_ = (actual);                                                             \
        const auto e_ = (expected);                                                           \
        if (!Near(a_, e_, (eps))) {                                                           \
            QScopedArrayPointer<char> at_(toString(a_));                                      \
            QScopedArrayPointer<char> et_(toString(e_));                                      \
            QFAIL(qPrintable(QStringLiteral("%1 is not near %2:\n   Actual:   %3\n   Expected: %4") \
                                 .arg(QLatin1String(#actual), QLatin1String(#expected),      \
                                      QLatin1String(at_.data()), QLatin1String(et_.data())))); \
        }                                                                                     \
    } while (false)
