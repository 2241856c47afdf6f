#include "scalar_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

unsigned char rsqrtTable[RsqrtTableSize];

std::uint32_t FloatBits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float BitsFloat(std::uint32_t u)
{
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

} // namespace

void InitRsqrtTable()
{
    // Entry i samples the octaves [0.5, 2): the lowest exponent bit and the top six mantissa bits.
    for (std::uint32_t i = 0; i < RsqrtTableSize; ++i) {
        const float a = BitsFloat(0x3F000000u | (i << 17));
        const float r = 1.0f / std::sqrt(a);
        rsqrtTable[i] = static_cast<unsigned char>(((FloatBits(r) + 0x2000u) >> 15) & 0xFFu);
    }
    // 1/√1 is exactly 1.0, whose mantissa is zero under the next exponent up; the largest mantissa
    // of the lower exponent keeps the estimate just below 1.
    rsqrtTable[64] = 255;
}

const unsigned char* GetRsqrtTable()
{
    return rsqrtTable;
}

float FastRsqrt(float x)
{
    const std::uint32_t u = FloatBits(x);
    const std::uint32_t index = (u >> 17) & 0x7Fu;
    const std::uint32_t exponent = (380u - ((u >> 23) & 0xFFu)) >> 1;
    const float y0 = BitsFloat((exponent << 23) | (std::uint32_t(rsqrtTable[index]) << 15));
    return y0 * (3.0f - x * (y0 * y0)) * 0.5f;
}
