/*
 * Implements "tvptool tips": the whole file goes to ParseTips, and each tip is printed with its
 * index, number, line count and whether it was cut short. Then come its lines, the last one marked
 * as not shown.
 */
#include "commands.h"
#include "tool_io.h"

#include "tips_dialog.h"

#include <QFile>

// tvptool tips FILE: the tips of a tips file as the viewer reads them.
int RunTipsCommand(const QStringList& args)
{
    if (args.size() != 1) {
        Err() << "usage:\n  tvptool tips FILE\n      prints the tips of a tips file (Windows-1251) as the tips viewer\n"
                 "      reads them: number, then the lines; the last line of each tip is not shown\n";
        return 2;
    }
    QFile file(args.first());
    // Failing to open is exit 1, apart from 2 for wrong arguments.
    if (!file.open(QIODevice::ReadOnly)) {
        Err() << "tvptool tips: cannot open " << args.first() << "\n";
        return 1;
    }
    const QList<Tip> tips = ParseTips(file.readAll());
    Out() << tips.size() << " tips\n";
    for (int i = 0; i < tips.size(); ++i) {
        const Tip& tip = tips[i];
        Out() << "tip " << i << ", number " << tip.number << ", " << tip.lines.size() << " lines"
              << (tip.cut ? ", cut short\n" : "\n");
        for (int line = 0; line < tip.lines.size(); ++line)
            Out() << (line + 1 < tip.lines.size() ? "  | " : "  (not shown) | ") << tip.lines[line] << "\n";
    }
    return 0;
}
