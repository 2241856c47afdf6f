#pragma once

#include <functional>

class QObject;

namespace tvp {

// The desktop's session manager lost (it died, or its connection broke): libICE's own handlers
// end the program at once with exit(), losing whatever was not saved. Taken here instead: the
// connection is silenced, and lost runs on the event loop of receiver, after which the program
// goes on without a session. Once per process; a later call replaces lost.
void WatchSessionLoss(QObject* receiver, std::function<void()> lost);

} // namespace tvp
