#pragma once

namespace tvp {

// Needs the caller's OpenGL context to be current.
void DisableAllLights();

} // namespace tvp
