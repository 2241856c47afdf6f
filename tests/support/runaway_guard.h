#pragma once

// A bound on work that must not run away on hostile input: far above what the input needs, so it
// trips only on work that grows without bound. Sanitizer builds run several times slower, and CI
// may share two cores with other work.

#include <QtGlobal>

#ifdef TVP_SANITIZED
constexpr qint64 RunawayMs = 90000;
#else
constexpr qint64 RunawayMs = 20000;
#endif
