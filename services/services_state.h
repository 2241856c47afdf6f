#pragma once

// Empties what the services library holds for the run: the message ids the user suppressed.
// For tests; the program keeps it until it ends.
void ResetServicesState();
