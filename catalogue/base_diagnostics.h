#pragma once

#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>

class Module;
class QProgressDialog;
class QWidget;
class ValDir;

// Reports about the loaded catalogue written into the message log for the people who make it:
// the prices of every basic item, the report parameters of every module, and a deep test of every
// module configuration (slots, mounted modules and materials that do not exist, material groups
// whose materials disagree). Each walk loads every module of g_modules and changes nothing else.
// The program starts them; tvptool runs the deep test.
class BaseDiagnostics
{
public:
    // Material group name to material name, handed down a configuration tree.
    using MaterialMap = QMap<QString, QString>;

    // The three walks, each under a window-modal progress dialog over parent, the window that
    // starts them (null: a dialog of its own).
    static void DebugPrintPricesOfAll(QWidget* parent);
    static void DebugPrintParametersOfAll(QWidget* parent);
    // Ends with the number of modules, unless cancelled; its dialog then stays with "Готово".
    static void DeepBaseTest(QWidget* parent);

    // The lines of one module.
    static void DebugPrintPrices(const std::shared_ptr<Module>& module);
    static void DebugPrintParameters(const std::shared_ptr<Module>& module);
    // Checks one configuration tree of module and, depth first, those of the modules it mounts.
    // Findings begin with prefix, which names the slots that led there.
    static void DeepTestConfig(const QString& prefix, Module* module, ValDir* config, MaterialMap* materials);
    // Opens the module's and the configuration's log groups before their first finding.
    static void DeepTestPrintHeaders();
    // Deletes the progress dialog left by the last walk, if it is still there.
    static void DeleteProgressDialog();
};

// The progress dialog of the current or last walk. A new walk deletes it; its parent may delete it
// first, which this pointer notices.
extern QPointer<QProgressDialog> g_debugProgressDialog;
