/*
 * Prints the scalar math library's reciprocal-square-root table for the math command's only verb,
 * rsqrt.
 */
#include "commands.h"

#include "scalar_math.h"

#include <QTextStream>

namespace {

int MathUsage()
{
    QTextStream err(stderr);
    err << "usage:\n"
           "  tvptool math rsqrt    print the 128 entries of the reciprocal-square-root table\n";
    return 2;
}

int PrintRsqrtTable()
{
    // The table is filled before it is read.
    InitRsqrtTable();
    const unsigned char* table = GetRsqrtTable();
    QTextStream out(stdout);
    // Sixteen entries a line, so that entry i sits in row i / 16.
    for (int i = 0; i < RsqrtTableSize; ++i) {
        // Cast so that each byte prints as a number, not as a character.
        out << int(table[i]);
        out << ((i % 16 == 15) ? '\n' : ' ');
    }
    return 0;
}

} // namespace

int RunMathCommand(const QStringList& args)
{
    if (args.size() == 1 && args[0] == QLatin1String("rsqrt"))
        return PrintRsqrtTable();
    return MathUsage();
}
