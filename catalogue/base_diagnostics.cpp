#include "base_diagnostics.h"

#include "log.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "slot.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QProgressDialog>
#include <QStringBuilder>

#include <cmath>

QPointer<QProgressDialog> g_debugProgressDialog;

namespace {

using tvp::Quoted;

// Blue inside an information line, in the colour of the log's warning lines.
QString Blue(const QString& text)
{
    return QStringLiteral("<font color = \"#0000FF\">") + text + QStringLiteral("</font>");
}

// Catalogue text that goes into an information line, which the log takes as markup.
QString Shown(const QString& stored)
{
    return tvp::EscapeHtmlNoBreak(tvp::CatalogueText(stored));
}

// Six significant digits, but never an exponent: "1.23457e+06" reads as another amount.
QString CostText(float cost)
{
    if (std::fabs(cost) >= 1e6f)
        return tvp::MoneyToText(double(cost));
    return QString::number(double(cost), 'g', 6);
}

QString PlaceText(const QString& place)
{
    if (place.isEmpty())
        return Blue(QObject::tr("_Расстановка не назначена_"));
    return QLatin1Char(' ') + Quoted(tvp::EscapeHtmlNoBreak(place));
}

// The placement of a configuration "placement@colour"; any other number of parts fails the check.
QString PlacementOf(const QString& entryName)
{
    const QStringList parts = entryName.split(QLatin1Char('@'), Qt::KeepEmptyParts);
    TVP_CHECK(parts.size() == 2);
    return parts.at(0);
}

QString EntryName(const ModuleConfig& config)
{
    const ValDir* folder = config.GetValDir();
    return folder ? folder->GetName() : QString();
}

// What "Costs" says of a configuration: its placement's folder and its own folder.
struct Costs
{
    const ValDir* placement = nullptr;
    const ValDir* own = nullptr;
    QString placementPlace;
    QString ownPlace;
    float placementCost = 0.0f;
    float ownCost = 0.0f;

    Costs(const ValDir* costs, const QString& entryName)
        : placement(costs->FindDir(PlacementOf(entryName)))
        , own(costs->FindDir(entryName))
    {
        if (placement) {
            placementPlace = tvp::CatalogueText(placement->GetString(QStringLiteral("place"), QString()));
            placementCost = placement->GetFloat(QStringLiteral("cost"), 0.0f);
        }
        if (own) {
            ownPlace = tvp::CatalogueText(own->GetString(QStringLiteral("places"), QString()));
            ownCost = own->GetFloat(QStringLiteral("cost"), 0.0f);
        }
    }

    QString Place() const { return ownPlace.isEmpty() ? placementPlace : ownPlace; }
};

const ValDir* PropertiesOf(Module& module)
{
    const ValDir* entry = module.GetValDir();
    const ValDir* properties = entry ? entry->FindDir(QStringLiteral("Properties")) : nullptr;
    if (!properties)
        tvp::LogError(QObject::tr("Не найдена папка Properties"));
    return properties;
}

// A log header that opens its group only before the first finding under it.
struct PendingHeader
{
    QString text;
    bool printed = false;

    void Print()
    {
        if (printed || text.isEmpty())
            return;
        tvp::LogBeginGroup(text);
        printed = true;
    }
    void Close()
    {
        if (printed)
            tvp::LogEndGroup();
        *this = PendingHeader();
    }
};

PendingHeader s_moduleHeader;
PendingHeader s_configHeader;

void DeepTestModule(const std::shared_ptr<Module>& module)
{
    module->EnsureLoaded();
    s_moduleHeader = { Quoted(tvp::EscapeHtmlNoBreak(module->GetPath())), false };
    // A copy: the walk loads other modules on the way.
    const QList<std::shared_ptr<ModuleConfig>> configs = module->GetConfigs();
    for (const std::shared_ptr<ModuleConfig>& config : configs) {
        s_configHeader = { Quoted(tvp::EscapeHtmlNoBreak(EntryName(*config))), false };
        BaseDiagnostics::MaterialMap materials;
        BaseDiagnostics::DeepTestConfig(QString(), module.get(), config->GetValDir(), &materials);
        s_configHeader.Close();
    }
    s_moduleHeader.Close();
}

// Keeps the dialog from outliving the application when no main window owns it (tools, tests).
void DeleteDialogAtExit()
{
    delete g_debugProgressDialog.data();
}

enum class Walk { Prices, Parameters, DeepTest };

// One information line per configuration: its entry name, then its place and cost from costs.
// The prices fall back on the placement's cost below a cent and show a cost from a cent; the
// parameters fall back only on a zero cost, show a cost from 0.0001, and leave the line bare
// when the placement's or the entry's folder is missing.
void LogConfigurationLines(Module& module, const ValDir* costs, Walk walk)
{
    const bool prices = walk == Walk::Prices;
    const QList<std::shared_ptr<ModuleConfig>> configs = module.GetConfigs();
    for (const std::shared_ptr<ModuleConfig>& config : configs) {
        const QString entryName = EntryName(*config);
        QString line = tvp::EscapeHtmlNoBreak(entryName);
        if (!costs) {
            PlacementOf(entryName);
            line += Blue(QObject::tr("_Никакие параметры для конфигурации не назначались"));
        } else {
            const Costs c(costs, entryName);
            if (prices || (c.placement && c.own)) {
                const bool fallBack = prices ? c.ownCost < 0.01f : c.ownCost == 0.0f;
                const float cost = fallBack ? c.placementCost : c.ownCost;
                line += PlaceText(c.Place());
                line += cost >= (prices ? 0.01f : 0.0001f) ? CostText(cost) : Blue(QObject::tr("_Цена не указана_"));
            }
        }
        tvp::LogInfo(line);
    }
}

// Runs report for every module under a new progress dialog. The number of modules walked, or -1
// when the user cancelled.
int ProgressWalk(QWidget* parent, Walk walk, const QString& label, void (*report)(const std::shared_ptr<Module>&))
{
    // A copy: loading a module must not disturb the iteration.
    const QMap<QString, std::shared_ptr<Module>> modules = g_modules;
    const int count = int(modules.size());

    static bool cleanupAdded = false;
    if (!cleanupAdded && QCoreApplication::instance()) {
        qAddPostRoutine(DeleteDialogAtExit);
        cleanupAdded = true;
    }
    // Its parent may already have deleted the last one with itself; the pointer knows.
    delete g_debugProgressDialog.data();
    g_debugProgressDialog = new QProgressDialog(label, QObject::tr("Отмена"), 0, count, parent);
    const QPointer<QProgressDialog> dialog = g_debugProgressDialog;
    dialog->setWindowModality(Qt::WindowModal);
    if (walk == Walk::DeepTest) {
        dialog->setAutoClose(true);
        dialog->setAutoReset(false);
    } else {
        dialog->setCancelButton(nullptr);
    }

    int index = 0;
    for (const std::shared_ptr<Module>& module : modules) {
        report(module);
        // Setting the value lets events run, and with them whatever may delete the dialog.
        if (dialog)
            dialog->setValue(index);
        if (!dialog || dialog->wasCanceled())
            return -1;
        ++index;
    }
    if (walk == Walk::DeepTest) {
        // One below the end, so that the dialog stays until the user closes it.
        dialog->setValue(count - 1);
        dialog->setCancelButtonText(QObject::tr("Готово"));
    } else {
        dialog->setValue(count);
    }
    return count;
}

} // namespace

void BaseDiagnostics::DebugPrintPricesOfAll(QWidget* parent)
{
    ProgressWalk(parent, Walk::Prices, QObject::tr("Вывод цен всех конфигураций базовых элементов..."), DebugPrintPrices);
}

void BaseDiagnostics::DebugPrintParametersOfAll(QWidget* parent)
{
    ProgressWalk(parent, Walk::Parameters, QObject::tr("Вывод отчетных параметров базы..."), DebugPrintParameters);
}

void BaseDiagnostics::DeepBaseTest(QWidget* parent)
{
    const int count = ProgressWalk(parent, Walk::DeepTest, QObject::tr("Глубокое тестирование базы..."), DeepTestModule);
    if (count < 0)
        return;
    tvp::LogInfo(QObject::tr("<i>Всего модулей в базе: ") + QString::number(count) + QStringLiteral("</i>"));
}

void BaseDiagnostics::DebugPrintPrices(const std::shared_ptr<Module>& module)
{
    if (!module)
        return;
    module->EnsureLoaded();
    if (module->GetConfigKind() != Module::ConfigKind_Materials)
        return;
    tvp::LogBeginGroup(tvp::EscapeHtmlNoBreak(module->GetPath()));
    const ValDir* properties = PropertiesOf(*module);
    if (!properties) {
        tvp::LogEndGroup();
        return;
    }
    const ValDir* costs = properties->FindDir(QStringLiteral("Costs"));
    LogConfigurationLines(*module, costs, Walk::Prices);
    tvp::LogEndGroup();
}

void BaseDiagnostics::DebugPrintParameters(const std::shared_ptr<Module>& module)
{
    if (!module)
        return;
    module->EnsureLoaded();
    QString kind;
    if (module->GetConfigKind() == Module::ConfigKind_Materials)
        kind = QObject::tr("Базовый элемент");
    else if (module->GetConfigKind() == Module::ConfigKind_Slots)
        kind = QObject::tr("Сборка");
    tvp::LogBeginGroup(kind + QStringLiteral(" - ") + tvp::EscapeHtmlNoBreak(module->GetPath()));
    const ValDir* properties = PropertiesOf(*module);
    if (!properties) {
        tvp::LogEndGroup();
        return;
    }

    // A property, the label it is shown with, and the warning when it is missing.
    struct Field
    {
        const char* key;
        const char* label;
        const char* missing;
    };
    const Field texts[] = {
        { "code", QT_TRANSLATE_NOOP("QObject", "Шифр: \""), QT_TRANSLATE_NOOP("QObject", "Шифр не указан") },
        { "name", QT_TRANSLATE_NOOP("QObject", "Название: \""), QT_TRANSLATE_NOOP("QObject", "Название не указано") },
        { "descr", QT_TRANSLATE_NOOP("QObject", "Описание: \""), QT_TRANSLATE_NOOP("QObject", "Описание не указано") },
    };
    for (const auto& t : texts) {
        const QString value = properties->GetString(QLatin1String(t.key), QString());
        if (value.isEmpty())
            tvp::LogWarning(QObject::tr(t.missing));
        else
            tvp::LogInfo(QObject::tr(t.label) + Shown(value) + QLatin1Char('"'));
    }
    const Field sizes[] = {
        { "width", QT_TRANSLATE_NOOP("QObject", "Ширина: "), QT_TRANSLATE_NOOP("QObject", "Ширина не указана") },
        { "height", QT_TRANSLATE_NOOP("QObject", "Высота: "), QT_TRANSLATE_NOOP("QObject", "Высота не указана") },
        { "depth", QT_TRANSLATE_NOOP("QObject", "Глубина: "), QT_TRANSLATE_NOOP("QObject", "Глубина не указана") },
    };
    for (const auto& s : sizes) {
        const float value = properties->GetFloat(QLatin1String(s.key), 0.0f);
        // In single precision, as stored: a stored 0.0001 is slightly below the double 0.0001.
        if (value >= 0.0001f)
            tvp::LogInfo(QObject::tr(s.label) + QString::number(value));
        else
            tvp::LogWarning(QObject::tr(s.missing));
    }

    tvp::LogBeginGroup(QObject::tr("Конфигурации"));
    const ValDir* costs = properties->FindDir(QStringLiteral("Costs"));
    LogConfigurationLines(*module, costs, Walk::Parameters);
    tvp::LogEndGroup();
    tvp::LogEndGroup();
}

void BaseDiagnostics::DeepTestPrintHeaders()
{
    s_moduleHeader.Print();
    s_configHeader.Print();
}

void BaseDiagnostics::DeepTestConfig(const QString& prefix, Module* module, ValDir* config, MaterialMap* materials)
{
    TVP_CHECK(config);
    TVP_CHECK(module && materials);
    if (!config || !module || !materials)
        return;
    // A missing folder is recorded and its part skipped; the rest of the configuration is tested.
    const ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    const ValDir* matGroups = config->FindDir(QStringLiteral("MatGroups"));
    ValDir* children = config->FindDir(QStringLiteral("Children"));
    TVP_CHECK(slotValues);
    TVP_CHECK(matGroups);
    TVP_CHECK(children);

    const QStringList groups = matGroups ? matGroups->GetValueNames() : QStringList();
    for (const QString& group : groups) {
        const QString material = tvp::CatalogueText(matGroups->GetString(group, QString()));
        if (material.isEmpty()) {
            DeepTestPrintHeaders();
            tvp::LogWarning(prefix + QObject::tr(" - Не задан материал для группы \"") + group + QLatin1Char('"'));
            continue;
        }
        // Joined with '%' into one allocation each: a catalogue's name may be megabytes long.
        const QString key = material % QLatin1String(".tvm");
        // The lookup logs its own line for a missing material; it belongs under the headers.
        if (!g_materials.contains(key))
            DeepTestPrintHeaders();
        if (!Material::Find(key)) {
            tvp::LogError(prefix % QObject::tr(" - Не найден материал \"") % material
                % QObject::tr("\", применённый к группе \"") % group % QLatin1Char('"'));
            continue;
        }
        const auto applied = materials->constFind(group);
        if (applied == materials->constEnd()) {
            materials->insert(group, material);
        } else if (*applied != material) {
            DeepTestPrintHeaders();
            tvp::LogError(
                prefix + QObject::tr(" - Несовпадение применённых материалов к группе \"") + group + QLatin1Char('"'));
        }
    }

    const QStringList slotNames = slotValues ? slotValues->GetValueNames() : QStringList();
    for (const QString& slotName : slotNames) {
        const QString moduleName = tvp::CatalogueText(slotValues->GetString(slotName, QString()));
        const std::shared_ptr<Slot> slot = module->GetSlot(slotName);
        if (!slot) {
            DeepTestPrintHeaders();
            tvp::LogWarning(prefix
                + QObject::tr(
                    " - Конфигурация хранит информацию о более несуществующем слоте потомка. Вероятно она устарела. "
                    "Слот \"")
                + slotName + QLatin1Char('"'));
            continue;
        }
        if (moduleName.isEmpty())
            continue;
        const QString entryName = moduleName + QStringLiteral(".module");
        if (!slot->GetGroupModules().contains(entryName))
            DeepTestPrintHeaders();
        const QString path = slot->GetModulePath(entryName);
        // A group may list a module the catalogue never created (in a folder of unknown type).
        const std::shared_ptr<Module> child = path.isEmpty() ? nullptr : g_modules.value(path);
        if (!child) {
            DeepTestPrintHeaders();
            tvp::LogError(prefix
                + QObject::tr(" - Конфигурация хранит информацию о монтаже несуществующего модуля в слот. Слот \"")
                + slotName + QObject::tr("\" (группа \"") + slot->GetModuleGroup() + QObject::tr("\", рекурсия: ")
                + (slot->IsRecursiveModuleGroup() ? QObject::tr("да") : QObject::tr("нет"))
                + QObject::tr("). Модуль \"") + moduleName + QLatin1Char('"'));
            continue;
        }
        if (!children)
            continue;
        const QString childPrefix
            = prefix + QStringLiteral("{\"") + slotName + QStringLiteral("\"=\"") + moduleName + QStringLiteral("\"}");
        ValDir* childConfig = children->FindDir(slotName);
        if (slot->IsNotChangeParentMaterial()) {
            MaterialMap own;
            DeepTestConfig(childPrefix, child.get(), childConfig, &own);
        } else {
            DeepTestConfig(childPrefix, child.get(), childConfig, materials);
        }
    }
}

void BaseDiagnostics::DeleteProgressDialog()
{
    delete g_debugProgressDialog.data();
}
