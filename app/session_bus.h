#pragma once

#include <QString>

namespace tvp {

// The desktop session's bus (D-Bus), asked before anything of the program connects to it: the
// accessibility bridge, which the first window brings up, and the password store wait on it with
// no bound, so a bus that accepts and never answers (a hung or stopped daemon) would hold the
// start for ever. Connects to the address the environment names, authenticates and says Hello,
// all within timeoutMs. The address of a bus that did not answer in that time; empty when it
// answered, or when there is none to connect to (that fails at once anyway).
QString SilentSessionBus(int timeoutMs);

// This run goes without the session bus: every later connection fails at once, also in the
// processes it starts, and the accessibility bridge is not forced on.
void LeaveSessionBusOff();

} // namespace tvp
