#pragma once

// Scalar helpers of the math library and the table-driven fast reciprocal square root.

namespace tvp {
constexpr float Pi = 3.14159265358979f;
}

inline float Square(float x) { return x * x; }
inline float DegToRad(float x) { return float(double(x) * 0.017453292519943295); }
inline float RadToDeg(float x) { return float(double(x) * 57.29577951308232); }

constexpr int RsqrtTableSize = 128;

// Fills the reciprocal-square-root table; call once at start-up before any FastRsqrt.
void InitRsqrtTable();
// The table's 128 entries (all zero until InitRsqrtTable has run).
const unsigned char* GetRsqrtTable();
// Approximate 1/√x for a positive x: a table estimate refined by one Newton step.
float FastRsqrt(float x);
