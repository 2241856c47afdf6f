/*
 * Implements "tvptool shops dump". The shop file is read into an XbelTree widget, and its list of
 * cities is printed. Then, for each distinct city, the tree is switched to that city and its rows
 * are printed with ShopsPrintRows, recursively, each with the shop's card. Messages the tree would
 * show the user go through the services test seam to standard error and make the exit code 1. The
 * current directory is the file's folder while the tree exists, and it is restored afterwards.
 */
#include "commands.h"
#include "tool_io.h"

#include "file_error_cause.h"
#include "services_state.h"
#include "xbel_tree_widget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

namespace {

int ShopsUsage()
{
    Err() << "usage: tvptool shops dump FILE\n"
             "  reads a shop directory (shops.xbel) as the where-to-buy dialog does and prints its\n"
             "  cities, then per city its rows in the order shown, each shop with its card\n";
    return 2;
}

// Prints columns 0–3, indented two spaces per depth level. The card also uses columns 4 and 5 and
// the parent's first column, or an empty city for a top-level row.
void ShopsPrintRows(XbelTree& tree, QTreeWidgetItem* item, int depth)
{
    QStringList columns;
    for (int c = 0; c < 4; ++c)
        columns << item->text(c);
    Out() << QString(2 * depth, QLatin1Char(' ')) << columns.join(QStringLiteral(" | ")) << '\n';
    const QString card = XbelTree::ShopCard(item->parent() ? item->parent()->text(0) : QString(), item->text(0),
                                            item->text(1), item->text(2), item->text(3), item->text(4), item->text(5));
    if (!card.isEmpty())
        Out() << QString(2 * depth + 2, QLatin1Char(' ')) << "card: " << card << '\n';
    for (int i = 0; i < item->childCount(); ++i)
        ShopsPrintRows(tree, item->child(i), depth + 1);
}

int ShopsDump(const QStringList& args)
{
    if (args.size() != 1)
        return ShopsUsage();
    QFile file(args.at(0));
    // Cleared so that Explain sees only an error code set by this open.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        Err() << "tvptool shops dump: cannot read " << args.at(0) << ": "
              << FileErrorCause::Explain(file, FileErrorCause::Access::Read, errno) << '\n';
        return 1;
    }
    bool failed = false;
    // The handler captures failed by reference and is removed again before failed goes out of
    // scope.
    GetServicesTestSeams().shopMessage = [&failed](QWidget*, int, const QString&, const QString& text) {
        Err() << "tvptool shops dump: " << text << '\n';
        failed = true;
    };
    // Icons and pictures are looked up beside the file, as in the dialog.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QFileInfo(args.at(0)).absolutePath());
    {
        XbelTree tree;
        tree.ReadXbel(&file);
        const QStringList cities = tree.GetCities();
        Out() << "cities: " << cities.size() << '\n';
        for (const QString& city : cities)
            Out() << "  " << city << '\n';
        // A city listed twice appears twice in the list above but gets only one section.
        QSet<QString> shown;
        for (const QString& city : cities) {
            if (shown.contains(city))
                continue;
            shown.insert(city);
            tree.toCity(city);
            // "no folder" when switching to the city leaves the tree with no top-level rows.
            Out() << "city " << city << (tree.topLevelItemCount() ? ":" : ": no folder") << '\n';
            for (int i = 0; i < tree.topLevelItemCount(); ++i)
                ShopsPrintRows(tree, tree.topLevelItem(i), 1);
        }
    }
    QDir::setCurrent(previous);
    GetServicesTestSeams().shopMessage = nullptr;
    Out().flush();
    // Any message from the tree makes the exit code 1, even though the rows were printed.
    return failed ? 1 : 0;
}

} // namespace

int RunShopsCommand(const QStringList& args)
{
    // "dump" is the only sub-verb; anything else, or nothing, prints the usage.
    if (!args.isEmpty() && args.first() == QLatin1String("dump"))
        return ShopsDump(args.mid(1));
    return ShopsUsage();
}
