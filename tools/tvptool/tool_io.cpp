/*
 * Out and Err each return one function-local static stream, created on first use and shared by
 * every caller. TakeOption and TakeFlag edit the argument list in place.
 */
#include "tool_io.h"

#include <cstdio>

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err()
{
    static QTextStream err(stderr);
    return err;
}

// Only the first occurrence is taken. When the option is absent, true is returned and value is
// left as it was. For ["a", "--dealer", "d.info"], value becomes "d.info" and args becomes ["a"].
bool TakeOption(QStringList& args, const QString& name, QString* value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    *value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

bool TakeFlag(QStringList& args, const QString& name)
{
    // Removes every occurrence, so a repeated flag counts once.
    return args.removeAll(name) > 0;
}

int NotAvailable(const char* what)
{
    Err() << "tvptool: " << what << " is not available yet\n";
    return 2;
}
