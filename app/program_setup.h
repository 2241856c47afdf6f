#pragma once

namespace tvp {

// The window's icons and cursors live in this static library's resources, registered only when
// asked for.
void InitAppResources();

} // namespace tvp
