// Runs soft checks as a program would: "probe N" fails N checks and exits normally,
// "probe crash" fails one check and then aborts.
#include "tvp_check.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    tvpCheck(true, "never.cpp", 1);
    if (argc > 1 && std::strcmp(argv[1], "crash") == 0) {
        TVP_CHECK(false);
        std::abort();
    }
    const int failures = argc > 1 ? std::atoi(argv[1]) : 0;
    for (int i = 0; i < failures; ++i)
        tvpCheck(false, "source.cpp", 285);
    return tvpCheckFailed() == (failures > 0) ? 0 : 3;
}
