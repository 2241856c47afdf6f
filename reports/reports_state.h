#pragma once

// Empties what the reports library holds beyond the windows others own: the assembling-shots
// window, which nobody keeps, is deleted, and with it its mode ends; the program's print jobs are
// ended at once. For tests; the program leaves the window to the user. Call it before the scene's
// reset.
void ResetReportsState();
