/*
 * Keeps the table of setting keys with their types, defaults and kinds, and reads, writes and
 * removes values by key path through QSettings. A read tries the user's store, then the
 * installation's INI file for installation keys, then the table default; each stored value is
 * first converted to the key's type, and one that does not convert counts as missing. Writes and
 * removals reach only the user's store, and password keys are refused throughout.
 * WriteChangedSetting drops a value equal to what the key reads without it, so the key follows the
 * installation again.
 */
#include "settings_keys.h"

#include "program_globals.h"
#include "tvp_check.h"

#include <QByteArray>
#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QStringList>

#include <cstring>

namespace tvp {

namespace {

// Empty until SetInstallationSettingsPath sets it; while empty, the program folder's file is used.
QString g_installationSettingsPath;

QVariant StringDefault(const char* text)
{
    // Gives a string default the QString type its key declares.
    return QVariant(QString::fromUtf8(text));
}

} // namespace

const QList<SettingKey>& SettingKeys()
{
    using namespace keys;
    using T = QMetaType::Type;
    const SettingKind plain = SettingKind::Plain;
    const SettingKind install = SettingKind::Installation;
    const SettingKind password = SettingKind::Password;
    // Built once, on the first call, and kept for the program's life; FindSettingKey hands out
    // pointers into it, which stay valid for that reason.
    static const QList<SettingKey> table = {
        {CurrentBaseName, T::QString, StringDefault(""), plain},
        {Language, T::Int, 0, plain},
        {ShadowQuality, T::Int, 3, plain},
        {Fsaa, T::Int, 1, plain},
        {ShowStartupDialog, T::Bool, true, plain},
        {AutoCheckUpdates, T::Bool, true, plain},
        {AskAboutDealerData, T::Bool, false, plain},
        {ShowTips, T::Bool, true, plain},
        {UpdatesHost, T::QString, StringDefault(""), install},
        {UpdatesUserName, T::QString, StringDefault(""), install},
        {UpdatesPassword, T::QString, StringDefault(""), password},
        {UpdatesStartDir, T::QString, StringDefault("updates/linux"), install},
        {UpdatesTlsRequired, T::Bool, true, install},
        {UpdatesCertificateFile, T::QString, StringDefault(""), install},
        {OrdersHost, T::QString, StringDefault(""), install},
        {OrdersUserName, T::QString, StringDefault("orders"), install},
        {OrdersPassword, T::QString, StringDefault(""), password},
        {OrdersStartDir, T::QString, StringDefault("http"), install},
        {OrdersTlsRequired, T::Bool, true, install},
        {OrdersCertificateFile, T::QString, StringDefault(""), install},
        {TipsHost, T::QString, StringDefault(""), install},
        {TipsUserName, T::QString, StringDefault("tips"), install},
        {TipsPassword, T::QString, StringDefault(""), password},
        {TipsTlsRequired, T::Bool, true, install},
        {TipsCertificateFile, T::QString, StringDefault(""), install},
        {UpdatesPasswordRefused, T::QStringList, QStringList(), plain},
        {OrdersPasswordRefused, T::QStringList, QStringList(), plain},
        {TipsPasswordRefused, T::QStringList, QStringList(), plain},
        {ShowDefRoomDialog, T::Bool, true, plain},
        {ShowProjectOptions, T::Bool, true, plain},
        {DesignerNames, T::QStringList, QStringList(), plain},
        {DefDesigner, T::QString, StringDefault(""), plain},
        {DefCity, T::QString, StringDefault(""), plain},
        {DefaultReportTypeFileName, T::QString, StringDefault(""), install},
        {LogDebug, T::Bool, false, plain},
        {RecoveryCopyOn, T::Bool, true, plain},
        {RecoveryCopyMinutes, T::Int, 5, plain},
        {FirstRun, T::Bool, true, plain},
        {TipsReadId, T::Int, -2, plain},
        {TipsFreshId, T::Int, -1, plain},
        {RecoveryUnwritten, T::QStringList, QStringList(), plain},
        {MainWindowState, T::QByteArray, QVariant(), plain},
        {MainWindowMaximized, T::Bool, false, plain},
        {MainWindowSize, T::QSize, QSize(400, 400), plain},
        {MainWindowPos, T::QPoint, QPoint(200, 200), plain},
        {ExploreBaseSplitterState, T::QByteArray, QVariant(), plain},
    };
    return table;
}

bool AccountSetInInstallationFile(const char* key)
{
    // The keys of one account share the part before their first '_'.
    const QByteArray tips(keys::TipsHost);
    // For "options/tipsAccount_host" the first '_' is at index 19, so the prefix is
    // "options/tipsAccount_": every tips key matches, the updates and orders keys do not, and a
    // null key gives false.
    return key && QByteArray(key).startsWith(tips.left(tips.indexOf('_') + 1));
}

const SettingKey* FindSettingKey(const char* path)
{
    // Paths are compared by content, so any string equal to a constant in keys finds its entry.
    for (const SettingKey& key : SettingKeys()) {
        if (std::strcmp(key.path, path) == 0)
            return &key;
    }
    TVP_CHECK(false);
    return nullptr;
}

QString InstallationSettingsPath()
{
    if (!g_installationSettingsPath.isEmpty())
        return g_installationSettingsPath;
    return GetProgramFolder() + QStringLiteral("install.ini");
}

void SetInstallationSettingsPath(const QString& path)
{
    g_installationSettingsPath = path;
}

QVariant ReadInstallationSetting(const char* path)
{
    // Opened anew on each read, so a change to the file shows at the next read.
    const QSettings installation(InstallationSettingsPath(), QSettings::IniFormat);
    return installation.value(QLatin1String(path));
}

namespace {

QVariant Converted(const QVariant& value, QMetaType::Type type)
{
    if (!value.isValid())
        return QVariant();
    QVariant copy = value;
    // An INI file gives strings back; a bool or int that does not read as one counts as missing.
    if (type == QMetaType::Bool && copy.typeId() == QMetaType::QString) {
        const QString text = copy.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        return QVariant();
    }
    // "12" gives 12; "abc" gives an invalid value rather than 0.
    if (type == QMetaType::Int) {
        bool ok = false;
        const int number = copy.toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    // Every other type goes through QVariant's conversion; a failed one counts as missing.
    if (!copy.convert(QMetaType(type)))
        return QVariant();
    return copy;
}

} // namespace

QVariant ReadSetting(const char* path)
{
    const SettingKey* key = FindSettingKey(path);
    if (!key)
        return QVariant();
    // A password key fails the check and still reads as nothing, since its value is never kept in
    // QSettings.
    TVP_CHECK(key->kind != SettingKind::Password);
    if (key->kind == SettingKind::Password)
        return QVariant();
    const QVariant stored = Converted(QSettings().value(QLatin1String(path)), key->type);
    if (stored.isValid())
        return stored;
    // The installation file is asked only for its own keys and only when the user's store holds no
    // usable value.
    if (key->kind == SettingKind::Installation) {
        const QVariant supplied = Converted(ReadInstallationSetting(path), key->type);
        if (supplied.isValid())
            return supplied;
    }
    return key->defaultValue;
}

void WriteSetting(const char* path, const QVariant& value)
{
    const SettingKey* key = FindSettingKey(path);
    // An unknown key has already failed the check in FindSettingKey, so it is reported twice here.
    if (!key || key->kind == SettingKind::Password) {
        TVP_CHECK(false);
        return;
    }
    // Stored as given, not converted; ReadSetting converts it on the way back.
    QSettings().setValue(QLatin1String(path), value);
}

QVariant SuppliedSetting(const char* path)
{
    const SettingKey* key = FindSettingKey(path);
    if (!key || key->kind == SettingKind::Password)
        return QVariant();
    if (key->kind == SettingKind::Installation) {
        const QVariant supplied = Converted(ReadInstallationSetting(path), key->type);
        if (supplied.isValid())
            return supplied;
    }
    return key->defaultValue;
}

void WriteChangedSetting(const char* path, const QVariant& read, const QVariant& value)
{
    // Example: the installation gives host "h" and the user's store none; read is "h". Keeping "h"
    // writes nothing, typing "k" stores "k", and a later change from "k" back to "h" removes the
    // stored value instead.
    if (value == read)
        return;
    if (value == SuppliedSetting(path))
        RemoveSetting(path);
    else
        WriteSetting(path, value);
}

void RemoveSetting(const char* path)
{
    const SettingKey* key = FindSettingKey(path);
    if (!key || key->kind == SettingKind::Password) {
        TVP_CHECK(false);
        return;
    }
    // Afterwards ReadSetting falls back to the installation file, then to the default.
    QSettings().remove(QLatin1String(path));
}

} // namespace tvp
