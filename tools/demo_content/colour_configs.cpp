/*
 * Holds the demo's colour configurations and writes them as the "matconfigs" folder: one entry per
 * configuration, in list order, with only the fields that are set.
 */
#include "colour_configs.h"

#include "demo_tree.h"
#include "valdir.h"

namespace demo {

const std::vector<ColourConfigDef>& DemoColourConfigs()
{
    // The list is built once, on the first call. 12a names 12 as its head configuration, and 12,
    // 12a and 14 share the similar name "wood".
    static const std::vector<ColourConfigDef> configs = {
        { QStringLiteral("12"), QStringLiteral("Дуб натуральный"), QStringLiteral("wood"), QString(),
            QStringLiteral("Oak") },
        { QStringLiteral("12a"), QStringLiteral("Дуб с белыми фасадами"), QStringLiteral("wood"), QStringLiteral("12"),
            QStringLiteral("Oak") },
        { QStringLiteral("14"), QStringLiteral("Орех"), QStringLiteral("wood"), QString(), QStringLiteral("Walnut") },
        { QStringLiteral("W"), QStringLiteral("Белый"), QString(), QString(), QStringLiteral("White") },
        { QStringLiteral("Null"), QStringLiteral("Без цвета"), QString(), QString(), QString() },
    };
    return configs;
}

void WriteColourConfigs(ValDir* root, const std::vector<ColourConfigDef>& configs)
{
    ValDir* folder = AddChild(root, QStringLiteral("matconfigs"));
    for (const ColourConfigDef& c : configs) {
        ValDir* entry = AddChild(folder, c.name);
        // "Null" has only a user name, so its entry carries that single value; W has a user name
        // and an icon.
        if (!c.userName.isEmpty())
            SetText(entry, QStringLiteral("userName"), c.userName);
        if (!c.similarName.isEmpty())
            SetKey(entry, QStringLiteral("similarName"), c.similarName);
        if (!c.headConfig.isEmpty())
            SetKey(entry, QStringLiteral("headConfig"), c.headConfig);
        if (!c.matIcon.isEmpty())
            SetKey(entry, QStringLiteral("matIcon"), c.matIcon);
    }
}

} // namespace demo
