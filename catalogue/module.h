#pragma once

#include "box.h"
#include "light.h"
#include "script.h"
#include "valdir_based_class.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>

class Geometry;
class ModuleConfig;
class Slot;
class ValDir;

// One row of the price list: a configuration of a basic item, its texts as shown.
struct PriceListRow
{
    QString code;
    QString name;
    QString colour;
    // Empty, and no term either, when the item has no costs; "—" when its line's coefficient is
    // not set.
    QString price;
    // The term's mark ("*", "**"...), as the legend and the specification show it; empty when
    // the term has no mark.
    QString term;
    bool priced = false;
    // Its line's coefficient is not set (DealerData::LineCoef): the price is not known.
    bool lineNotSet = false;
};

// The rows as HTML table rows (texts escaped): code, name, colour, price and term cells.
QString PriceListHtml(const QList<PriceListRow>& rows);

// One furniture module of the catalogue: an entry "*.module" of the "modules" tree. The folder
// tree creates it over its entry (which it never owns) and the catalogue's "modules" folder it
// belongs to, places it in a shared pointer and calls Init, which registers it. The full data
// (mesh, box, slots, configurations, lamp) come with the first EnsureLoaded; mesh and slots go
// again when the last placed instance releases the module.
class Module : public ValDirBasedClass, public shared_clone_of_this<Module>
{
    Q_DECLARE_TR_FUNCTIONS(Module)

public:
    enum ConfigKind {
        ConfigKind_Mixed = 0,
        ConfigKind_Materials = 2,
        ConfigKind_Slots = 3,
    };

    // modulesFolder, the catalogue's "modules" that path starts from, is where the module's slots
    // find their module groups; null for a module of no catalogue, whose groups resolve nowhere.
    Module(ValDir* entry, const QString& path, ValDir* modulesFolder);
    ~Module() override;

    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Registers the module and reads what the browser, the search and the price list need; a
    // module with a material configuration is loaded fully on the way. The module must already
    // be owned by a shared pointer (std::bad_weak_ptr otherwise).
    void Init();
    void EnsureLoaded();
    // Drops mesh and slots; configurations, box, available materials and light values stay.
    void Unload();

    void AddUser();
    // The last user unloads the module, unless g_unloadUnusedModules is off.
    void ReleaseUser();

    // The registered module of a catalogue path; the empty pointer after a logged error.
    static const std::shared_ptr<Module>& GetModule(const QString& path);

    // Null after a logged error when no configuration matched "basic".
    ModuleConfig* GetBasicConfig();
    // Exact, case-sensitive match on the slot's entry name. Slots are shared: a placed instance
    // keeps the slot it sits in alive across an unload of this module.
    std::shared_ptr<Slot> GetSlot(const QString& name);
    // The first configuration whose "MatGroups" names material for group (untranslated).
    ModuleConfig* FindConfigByMaterial(const QString& group, const QString& material);

    // Each accessor loads the module first.
    const QString& GetPath();
    const QString& GetCode();
    const QString& GetName();
    const QString& GetDescr();
    const QString& GetLine();
    const QString& GetFamilyKey();
    // The entry name without its folder and ".module".
    const QString& GetFileName();
    float GetWidth();
    float GetHeight();
    float GetDepth();
    ConfigKind GetConfigKind();
    Geometry* GetGeometry();
    const Box& GetBoundingBox();
    const QList<std::shared_ptr<Slot>>& GetSlots();
    const QList<std::shared_ptr<ModuleConfig>>& GetConfigs();
    const QMap<QString, QStringList>& GetAvailableMaterials();
    bool HasLight();
    const Light& GetLight();
    const Script& GetScript();
    bool HasNoCollisions();

    // Price rows (module_prices.cpp). The dealer's coefficient for the module's line, or
    // defaultCoef when the dealer gives none; NaN when the dealer's is no price
    // (DealerData::LineCoef), which prices nothing.
    double GetLineCoef(double defaultCoef);
    // The line's name as the dealer data key their coefficients by.
    QString GetLineName();
    // Whether a coefficient not set leaves the module without a price, with the general one
    // defaultCoef: which names it (DealerData::CoefNotSet).
    bool CoefNotSet(double defaultCoef, QString* which);
    // One tab-separated row per configuration of a basic item: code, name, unit, quantity, price,
    // sum ("—" where the line's coefficient is not set). Empty for any other module.
    QStringList GetPriceListLine(double coef, int roundType);
    // The same configurations as HTML table rows: code and name spanning all rows, then the colour's name,
    // price (written the Russian way) and term: term k shows terms' k-th mark, for
    // 1 <= k <= the number of terms.
    QString GetPriceListHtmlLines(double coef, int roundType, const QStringList* terms);
    // The same rows as data, for documents that draw them.
    QList<PriceListRow> GetPriceListRows(double coef, int roundType, const QStringList* terms);

    // Configuration trees (module_compare.cpp). a in the form of a placed instance (texts as they
    // are), b in the catalogue's form (texts decoded); only materials, and the children of slots
    // that hold the same module on both sides, can make them differ. With a module, an empty
    // slot is read through its mirrored slot.
    static bool CompareConfigs(ValDir* a, ValDir* b, Module* module, bool compareMaterials);
    // The same for two configurations of the catalogue, materials always compared.
    static bool MatchesConfig(ValDir* a, ValDir* b, Module* module);
    // The configurations of this module, in their order, whose trees CompareConfigs(a, tree,
    // this, true) finds equal to a.
    QList<ModuleConfig*> FindEqualConfigs(ValDir* a);
    // Appends a partial configuration for every material-configured module mounted in config,
    // at any depth: depth-first, slots in name order at each level.
    static void CollectDefaultConfigs(
        QList<std::shared_ptr<ModuleConfig>>& out, const std::shared_ptr<Module>& module, ValDir* config);

    // State as it is, without loading: for tools, tests and the catalogue's own bookkeeping.
    bool IsLoaded() const { return m_loaded; }
    int GetUserCount() const { return m_userCount; }
    const QString& PeekPath() const { return m_path; }
    ValDir* GetModulesFolder() const { return m_modulesFolder; }
    ConfigKind PeekConfigKind() const { return m_configKind; }
    // The configurations without loading: empty until the first load, kept across an unload.
    const QList<std::shared_ptr<ModuleConfig>>& PeekConfigs() const { return m_configs; }
    const QString& PeekCode() const { return m_code; }
    bool IsBasicItem() const { return m_configKind == ConfigKind_Materials && !m_code.isEmpty(); }

    // Writes g_matConfigUsage to "mat_configs.txt" in the current folder and to the log.
    static void DumpMatConfigUsage();
    // Empties g_modules.
    static void ClearModules();
    // Empties every module registry and breaks the cycle between each module ever created and
    // its configurations, so that modules nobody else holds are freed. For the end of the run
    // and for tests; placed instances must be gone first.
    static void ClearRegistries();

private:
    bool Load();
    void RegisterBasicItem();

    int m_userCount = 0;
    bool m_loaded = false;
    QString m_path;
    ValDir* m_modulesFolder = nullptr;
    QString m_extension;
    QString m_folder;
    QString m_fileName;
    std::unique_ptr<Geometry> m_geometry;
    // The mesh was read and checked at open, then let go until someone asks for it: a catalogue
    // keeps no parsed mesh of a module no room uses.
    bool m_meshDeferred = false;
    QList<std::shared_ptr<Slot>> m_slots;
    QList<std::shared_ptr<ModuleConfig>> m_configs;
    ModuleConfig* m_basicConfig = nullptr;
    Box m_boundingBox;
    QMap<QString, QStringList> m_availableMaterials;
    ConfigKind m_configKind = ConfigKind_Mixed;
    Light m_light;
    bool m_hasLight = false;
    QString m_code;
    QString m_name;
    QString m_descr;
    QString m_line;
    QString m_familyKey;
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_depth = 0.0f;
    Script m_script;
    bool m_noCollisions = false;
};

// Looks key up among the basic items by family key or by code; the empty pointer after a logged
// error.
const std::shared_ptr<Module>& FindBasicItem(const QString& key, bool byFamilyKey);
// Every basic item as the price list lists it: family by family in their keys' order, a family's
// variants in their codes' order, so that no variant hides behind the first of its key.
QList<std::shared_ptr<Module>> PriceListModules();

// Every module by catalogue path.
extern QMap<QString, std::shared_ptr<Module>> g_modules;
// Basic items by code (a later module wins) and by family key, the code before its first '~'
// (the first module wins).
extern QMap<QString, std::shared_ptr<Module>> g_basicItems;
extern QMap<QString, std::shared_ptr<Module>> g_basicItemsByKey;
// The decoded code of every module with a code, in registration order, duplicates kept.
extern QStringList g_moduleCodePaths;
// The decoded furniture lines of all modules. Sorted, so that lists built from it do not follow
// the per-process hash order.
extern std::set<QString> g_lineNames;
// Colour configuration to the placements that use it, "placement (line)".
extern QMap<QString, QStringList> g_matConfigUsage;
// While false, releasing a module's last user keeps it loaded (a module dragged over the view).
// Written only by KeepUnusedModulesLoaded and the catalogue's reset.
extern bool g_unloadUnusedModules;

// While one lives, a module whose last user goes stays loaded: a drag over the 3D view takes its
// trial instances away and puts them back at every move. Counted, so holds may nest.
class KeepUnusedModulesLoaded
{
public:
    KeepUnusedModulesLoaded();
    ~KeepUnusedModulesLoaded();
    KeepUnusedModulesLoaded(const KeepUnusedModulesLoaded&) = delete;
    KeepUnusedModulesLoaded& operator=(const KeepUnusedModulesLoaded&) = delete;
};
