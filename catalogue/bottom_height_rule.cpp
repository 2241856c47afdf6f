/*
 * Reads a MOLVEN_bottom_height command into a BottomHeightRule and gives the group key of its
 * module.
 */
#include "bottom_height_rule.h"

#include "tvp_utils.h"

#include <QCoreApplication>

const QString BottomHeightRule::CommandName = QStringLiteral("MOLVEN_bottom_height");

QString BottomHeightRule::Parse(const QStringList& command, BottomHeightRule* rule)
{
    // command.at(0) is the command name itself, so three arguments need four entries.
    if (command.size() < 4)
        return tr(" - команда требует как минимум 3 аргументов");
    const QString& compare = command.at(1);
    if (compare != QLatin1String("less") && compare != QLatin1String("greater"))
        return tr(" - второй аргумент должен быть greater или less");
    bool ok = false;
    const float height = command.at(2).toFloat(&ok);
    if (!ok)
        return tr(" - третий аргумент должен быть числом.");
    // A null rule only checks the command; arguments past the fourth are ignored.
    if (rule) {
        rule->less = compare == QLatin1String("less");
        rule->height = height;
        rule->moduleName = command.at(3);
    }
    return QString();
}

QString BottomHeightRule::GetModuleEntryName() const
{
    return tvp::CatalogueText(moduleName) + QStringLiteral(".module");
}
