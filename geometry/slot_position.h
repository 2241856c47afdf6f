#pragma once

#include "quat.h"
#include "vec3.h"

#include <type_traits>

// One position of a catalogue slot as stored in the value tree: exactly 28 bytes, the
// translation x, y, z, then the rotation quaternion x, y, z, w.
struct SlotPosition
{
    Vec3 translation = Vec3::Zero;
    Quat rotation;
};

static_assert(sizeof(SlotPosition) == 28, "a slot position is stored as exactly 28 bytes");
static_assert(std::is_trivially_copyable<SlotPosition>::value, "slot positions are copied as raw bytes");
