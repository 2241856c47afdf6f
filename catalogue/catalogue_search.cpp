/*
 * Filters the registered modules against a CatalogueQuery. Search prepares the query texts once,
 * then loads each module in registry order and drops it at the first test it fails. The tests run
 * as colour query needing a materials-kind module, code, name words, line words, the three size
 * limits, then the colour itself. Module texts are translated in the browser's context and
 * compared without regard to case, except the colour.
 */
#include "catalogue_search.h"

#include "log.h"
#include "mat_config.h"
#include "module.h"
#include "module_config.h"
#include "tvp_utils.h"

#include <algorithm>
#include <cmath>

namespace {

// Catalogue texts compared by the search, translated in the browser's context.
QString SearchText(const QString& stored)
{
    return tvp::CatalogueText(stored, "ExploreBaseWindow");
}

// Sizes count in whole millimetres, halves upwards.
int RoundedSize(float value)
{
    // Adding 0.5 before floor rounds halves up, also for negatives: 599.5 gives 600, and -0.5
    // gives 0.
    return int(std::floor(double(value) + 0.5));
}

bool WithinLimits(int value, int min, int max)
{
    // A zero bound is open, so min 600 with max 0 accepts 600 and anything above it, while 599
    // fails.
    return (min == 0 || value >= min) && (max == 0 || value <= max);
}

bool HasColour(Module& module, const QString& colour)
{
    for (const std::shared_ptr<ModuleConfig>& config : module.GetConfigs()) {
        if (config->GetName() == colour)
            return true;
        // Otherwise the configuration counts when its MatConfig has a name and its translated head
        // configuration equals the colour exactly, case included.
        const MatConfig* matConfig = MatConfig::GetMatConfig(config->GetName());
        if (matConfig && !matConfig->GetName().isEmpty()) {
            const QString head = SearchText(matConfig->GetHeadConfig());
            tvp::LogDebug(QStringLiteral("ExploreBaseWindow::startSearchButton_clicked: headConfig == ") + head);
            if (head == colour) {
                tvp::LogDebug(QStringLiteral("ExploreBaseWindow::startSearchButton_clicked: headConfig == searchMaterial"));
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool CatalogueQuery::IsEmpty() const
{
    return code.isEmpty() && keywords.isEmpty() && line.isEmpty() && colour.isEmpty() && widthMin == 0
        && widthMax == 0 && heightMin == 0 && heightMax == 0 && depthMin == 0 && depthMax == 0;
}

QList<std::shared_ptr<Module>> Search(const CatalogueQuery& query)
{
    const QStringList words = query.keywords.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const QStringList lineParts = query.line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    // Commas become dots on both sides, so a query "1,5" finds a code written "1.5" and the other
    // way round.
    const QString normalisedCode = QString(query.code).replace(QLatin1Char(','), QLatin1Char('.'));

    QList<std::shared_ptr<Module>> found;
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules)) {
        module->EnsureLoaded();
        // Each module is loaded before any test, even when the colour check drops it next.
        const bool basicItem = module->GetConfigKind() == Module::ConfigKind_Materials;
        if (!query.colour.isEmpty() && !basicItem)
            continue;
        if (!query.code.isEmpty()
            && !SearchText(module->GetCode())
                    .replace(QLatin1Char(','), QLatin1Char('.'))
                    .contains(normalisedCode, Qt::CaseInsensitive))
            continue;
        if (!query.keywords.isEmpty()) {
            const QString name = SearchText(module->GetName());
            if (!std::all_of(words.begin(), words.end(),
                    [&name](const QString& word) { return name.contains(word, Qt::CaseInsensitive); }))
                continue;
        }
        if (!query.line.isEmpty()) {
            const QString moduleLine = SearchText(module->GetLine());
            if (std::none_of(lineParts.begin(), lineParts.end(),
                    [&moduleLine](const QString& part) { return moduleLine.contains(part, Qt::CaseInsensitive); }))
                continue;
        }
        // Sizes are rounded before the limits, so a width of 599.6 counts as 600 and passes a
        // minimum of 600.
        if (!WithinLimits(RoundedSize(module->GetWidth()), query.widthMin, query.widthMax)
            || !WithinLimits(RoundedSize(module->GetHeight()), query.heightMin, query.heightMax)
            || !WithinLimits(RoundedSize(module->GetDepth()), query.depthMin, query.depthMax))
            continue;
        // A colour query reaches here only for materials-kind modules, filtered at the top of the
        // loop.
        if (!query.colour.isEmpty() && !HasColour(*module, query.colour))
            continue;
        found.append(module);
    }
    return found;
}
