#pragma once

// All of the math library in one include.
#include "box.h"
#include "mat3.h"
#include "mat34.h"
#include "plane.h"
#include "quat.h"
#include "scalar_math.h"
#include "slot_position.h"
#include "vec2.h"
#include "vec3.h"
#include "vec4.h"
