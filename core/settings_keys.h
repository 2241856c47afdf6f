#pragma once

#include <QList>
#include <QVariant>

// Every key of the program's settings store, with its type and default. Readers and writers go
// through these names, so one key is never spelt two ways. Values are read at each use: nothing
// is cached.
namespace tvp::keys {

// Group "options"
inline constexpr char CurrentBaseName[] = "options/currentBaseName";
inline constexpr char Language[] = "options/language";
inline constexpr char ShadowQuality[] = "options/shadowQuality";
inline constexpr char Fsaa[] = "options/fsaa";
inline constexpr char ShowStartupDialog[] = "options/showStartupDialog";
inline constexpr char AutoCheckUpdates[] = "options/autoCheckUpdates";
inline constexpr char AskAboutDealerData[] = "options/askAboutDealerData";
inline constexpr char ShowTips[] = "options/showTips";
inline constexpr char UpdatesHost[] = "options/updatesAccount_host";
inline constexpr char UpdatesUserName[] = "options/updatesAccount_userName";
inline constexpr char UpdatesPassword[] = "options/updatesAccount_password";
inline constexpr char UpdatesStartDir[] = "options/updatesAccount_startDir";
inline constexpr char UpdatesTlsRequired[] = "options/updatesAccount_tlsRequired";
inline constexpr char UpdatesCertificateFile[] = "options/updatesAccount_certificateFile";
inline constexpr char OrdersHost[] = "options/ordersAccount_host";
inline constexpr char OrdersUserName[] = "options/ordersAccount_userName";
inline constexpr char OrdersPassword[] = "options/ordersAccount_password";
inline constexpr char OrdersStartDir[] = "options/ordersAccount_startDir";
inline constexpr char OrdersTlsRequired[] = "options/ordersAccount_tlsRequired";
inline constexpr char OrdersCertificateFile[] = "options/ordersAccount_certificateFile";
inline constexpr char TipsHost[] = "options/tipsAccount_host";
inline constexpr char TipsUserName[] = "options/tipsAccount_userName";
inline constexpr char TipsPassword[] = "options/tipsAccount_password";
inline constexpr char TipsTlsRequired[] = "options/tipsAccount_tlsRequired";
inline constexpr char TipsCertificateFile[] = "options/tipsAccount_certificateFile";
// A password the account's server refused: the reason, the time (UTC, ISO 8601) and where the
// password came from ("store", "installation", "typed"); no secret. Only the password store sets it.
inline constexpr char UpdatesPasswordRefused[] = "options/updatesAccount_passwordRefused";
inline constexpr char OrdersPasswordRefused[] = "options/ordersAccount_passwordRefused";
inline constexpr char TipsPasswordRefused[] = "options/tipsAccount_passwordRefused";
inline constexpr char ShowDefRoomDialog[] = "options/showDefRoomDialogAtCreatingNewProject";
inline constexpr char ShowProjectOptions[] = "options/showProjectOptionsAtCreatingNewProject";
inline constexpr char DesignerNames[] = "options/designerNames";
inline constexpr char DefDesigner[] = "options/defDesigner";
inline constexpr char DefCity[] = "options/defCity";
inline constexpr char DefaultReportTypeFileName[] = "options/defaultReportTypeFileName";
// The log file keeps its debug lines too (as TVP_LOG_DEBUG=1 does); no dialog sets it.
inline constexpr char LogDebug[] = "options/logDebug";
// The recovery copy while working: on or off, and the minutes between copies.
inline constexpr char RecoveryCopyOn[] = "options/recoveryCopy";
inline constexpr char RecoveryCopyMinutes[] = "options/recoveryCopyMinutes";

// Top level and group "tips"
inline constexpr char FirstRun[] = "firstRun";
inline constexpr char TipsReadId[] = "tips/read_id";
inline constexpr char TipsFreshId[] = "tips/fresh_id";

// Group "recovery": the recovery copies a run could not write, told once at the next start; three
// entries each: the project's name, the time (UTC, ISO 8601) and the reason.
inline constexpr char RecoveryUnwritten[] = "recovery/unwritten";

// Main window; only read when present, or with the defaults below.
inline constexpr char MainWindowState[] = "mainwindow/state";
inline constexpr char MainWindowMaximized[] = "mainwindow/maximized";
inline constexpr char MainWindowSize[] = "mainwindow/geometry/size";
inline constexpr char MainWindowPos[] = "mainwindow/geometry/pos";
inline constexpr char ExploreBaseSplitterState[] = "explorebase/splitterState";

// Dialog placement: the dialog's name, then one of these.
inline constexpr char PlacementMaximized[] = "/maximized";
inline constexpr char PlacementPos[] = "/pos";
inline constexpr char PlacementSize[] = "/size";

} // namespace tvp::keys

namespace tvp {

enum class SettingKind { Plain, Password, Installation };

struct SettingKey
{
    const char* path;
    QMetaType::Type type;
    // The default; for keys the installation supplies, used only when its file gives none.
    QVariant defaultValue;
    // Plain: stored in the settings file. Password: kept in the protected store, never in the
    // file. Installation: the default comes from the installation's settings file.
    SettingKind kind;
};

// The whole table, in the order above.
const QList<SettingKey>& SettingKeys();
// The key's entry; a soft-check failure and a null entry for a name not in the table.
const SettingKey* FindSettingKey(const char* path);

// The key's value, or its default (the installation's for the keys it supplies). A stored value
// that does not convert to the key's type counts as missing. Not for password keys.
QVariant ReadSetting(const char* path);
void WriteSetting(const char* path, const QVariant& value);
// What the key reads as when the user's store holds none: the installation's value for the keys
// it supplies, else the default.
QVariant SuppliedSetting(const char* path);
// Keeps a value the user set in place of read (what the key read as): nothing is stored when it
// did not change, and a value that is the supplied one again leaves the key to the installation.
void WriteChangedSetting(const char* path, const QVariant& read, const QVariant& value);
// The stored value goes: the key reads as its default again.
void RemoveSetting(const char* path);

// The account that key belongs to ("options/<account>_...") has no window of its own: the
// installation's file is the one place where it is set (the tips account). What the program tells
// about it names that file, never the account's settings or a question for its password.
bool AccountSetInInstallationFile(const char* key);

// The installation's settings file: "install.ini" in the program folder, group "options" as in
// the user's store. Tests and installations elsewhere set another path.
QString InstallationSettingsPath();
void SetInstallationSettingsPath(const QString& path);
// A value of the installation file, or an invalid QVariant.
QVariant ReadInstallationSetting(const char* path);

} // namespace tvp
