#include "protected_password.h"

#include "log.h"
#include "settings_keys.h"
#include "tvp_check.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <qt6keychain/keychain.h>

#include <cstring>

namespace tvp {

namespace {

const QString& ServiceName()
{
    static const QString name = QStringLiteral("TovelFurnitureDesigner");
    return name;
}

struct SessionPassword
{
    QString password;
    // Typed into the prompt while the store works: stored once a server takes it.
    bool storeWhenTaken = false;
};

QHash<QString, SessionPassword>& SessionPasswords()
{
    static QHash<QString, SessionPassword> passwords;
    return passwords;
}

void DropSessionPassword(const QString& name)
{
    auto typed = SessionPasswords().find(name);
    if (typed == SessionPasswords().end())
        return;
    typed->password.fill(QLatin1Char('\0'));
    SessionPasswords().erase(typed);
}

QString Text(const char* source)
{
    return QCoreApplication::translate("PasswordStore", source);
}

// What the user is told of a store that failed; its own words, in English, go to the log.
QString StoreCause(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Text(QT_TRANSLATE_NOOP(
            "PasswordStore", "хранилище паролей недоступно: в системе не работает служба хранения паролей"));
    case QKeychain::AccessDeniedByUser:
        return Text(QT_TRANSLATE_NOOP("PasswordStore", "доступ к хранилищу паролей отклонён"));
    case QKeychain::AccessDenied:
        return Text(QT_TRANSLATE_NOOP("PasswordStore", "хранилище паролей заблокировано или не даёт доступа"));
    default:
        return Text(QT_TRANSLATE_NOOP(
            "PasswordStore", "хранилище паролей недоступно: служба хранения паролей не запущена или не отвечает"));
    }
}

// The jobs are asynchronous; the readers of the program are not, so they wait here.
void Wait(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

template <typename Job> void Prepare(Job& job, const QString& name)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(name);
}

// Writes, or removes for an empty password; the store's error, NoError when done.
QKeychain::Error Store(const QString& name, const QString& password)
{
    if (password.isEmpty()) {
        QKeychain::DeletePasswordJob job(ServiceName());
        Prepare(job, name);
        Wait(job);
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
            return QKeychain::NoError;
        LogError(QStringLiteral("password store: %1 not removed (%2)").arg(name, job.errorString()));
        return job.error();
    }
    QKeychain::WritePasswordJob job(ServiceName());
    Prepare(job, name);
    job.setTextData(password);
    Wait(job);
    if (job.error() != QKeychain::NoError)
        LogError(QStringLiteral("password store: %1 not stored (%2)").arg(name, job.errorString()));
    return job.error();
}

bool IsStored(const QString& name)
{
    QKeychain::ReadPasswordJob job(ServiceName());
    Prepare(job, name);
    Wait(job);
    QString data = job.textData();
    data.fill(QLatin1Char('\0'));
    return job.error() == QKeychain::NoError;
}

// The settings key that marks a refusal of the password of key.
const char* RefusalKey(const char* key)
{
    if (std::strcmp(key, keys::UpdatesPassword) == 0)
        return keys::UpdatesPasswordRefused;
    if (std::strcmp(key, keys::OrdersPassword) == 0)
        return keys::OrdersPasswordRefused;
    if (std::strcmp(key, keys::TipsPassword) == 0)
        return keys::TipsPasswordRefused;
    TVP_CHECK(false);
    return nullptr;
}

void LiftRefusal(const char* key, const char* why)
{
    const char* mark = RefusalKey(key);
    if (!mark || ReadSetting(mark).toStringList().isEmpty())
        return;
    RemoveSetting(mark);
    LogInfo(QStringLiteral("password store: %1 %2").arg(QLatin1String(key), QLatin1String(why)));
}

// Where a refused password came from, for the log.
const QString SourceStore = QStringLiteral("store");
const QString SourceInstallation = QStringLiteral("installation");
const QString SourceTyped = QStringLiteral("typed");

} // namespace

QString ReadPassword(const char* key, bool* unavailable)
{
    const QString name = QLatin1String(key);
    if (unavailable)
        *unavailable = false;
    // What the user typed last in this run is newer than anything stored.
    const auto typed = SessionPasswords().constFind(name);
    if (typed != SessionPasswords().cend())
        return typed->password;
    QKeychain::ReadPasswordJob job(ServiceName());
    Prepare(job, name);
    Wait(job);
    if (job.error() == QKeychain::NoError)
        return job.textData();
    const QString installation = ReadInstallationSetting(key).toString();
    if (job.error() == QKeychain::EntryNotFound)
        return installation;
    LogInfo(QStringLiteral("password store: %1 unavailable (%2)").arg(name, job.errorString()));
    if (!installation.isEmpty())
        return installation;
    if (unavailable)
        *unavailable = true;
    return QString();
}

void SetSessionPassword(const char* key, const QString& password)
{
    DropSessionPassword(QLatin1String(key));
    SessionPasswords().insert(QLatin1String(key), SessionPassword { password, false });
}

void SetTypedPassword(const char* key, const QString& password, bool storable)
{
    DropSessionPassword(QLatin1String(key));
    SessionPasswords().insert(QLatin1String(key), SessionPassword { password, storable });
}

void ClearSessionPasswords()
{
    for (SessionPassword& entry : SessionPasswords())
        entry.password.fill(QLatin1Char('\0'));
    SessionPasswords().clear();
}

bool HasSessionPassword(const char* key)
{
    return SessionPasswords().contains(QLatin1String(key));
}

void SetPasswordRejected(const char* key, const QString& reason)
{
    const char* mark = RefusalKey(key);
    if (!mark)
        return;
    const QString name = QLatin1String(key);
    QString source = SourceTyped;
    if (HasSessionPassword(key)) {
        DropSessionPassword(name);
    } else if (IsStored(name)) {
        // Out of the store, so that no later start sends it again.
        source = SourceStore;
        Store(name, QString());
    } else {
        source = SourceInstallation;
    }
    WriteSetting(mark, QStringList { reason, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), source });
    LogWarning(QStringLiteral("password store: %1 (%2) refused by the server; it is asked for before the next "
                              "attempt")
                   .arg(name, source));
}

void SetPasswordAccepted(const char* key, const QString& password)
{
    const QString name = QLatin1String(key);
    auto typed = SessionPasswords().find(name);
    if (typed != SessionPasswords().end() && typed->storeWhenTaken && typed->password == password) {
        // Only now, taken by the server, does the typed password go into the store.
        if (Store(name, password) == QKeychain::NoError)
            DropSessionPassword(name);
        else
            typed->storeWhenTaken = false;
    }
    LiftRefusal(key, "taken by the server");
}

QString PasswordRejection(const char* key)
{
    // A password given since is tried.
    if (HasSessionPassword(key))
        return QString();
    const char* mark = RefusalKey(key);
    const QStringList refusal = mark ? ReadSetting(mark).toStringList() : QStringList();
    if (refusal.isEmpty())
        return QString();
    // The installation's file, changed since, gives a password anew: where the store was
    // emptied, it is the one the next attempt uses (the tips account has no other way).
    const QDateTime refused = QDateTime::fromString(refusal.value(1), Qt::ISODateWithMs);
    const QFileInfo installation(InstallationSettingsPath());
    if (installation.exists() && (!refused.isValid() || installation.lastModified() > refused)
        && !ReadInstallationSetting(key).toString().isEmpty()) {
        LiftRefusal(key, "given anew in the installation's file");
        return QString();
    }
    return refusal.value(0).isEmpty() ? Text(QT_TRANSLATE_NOOP("PasswordStore", "Сервер отклонил пароль."))
                                      : refusal.value(0);
}

bool WritePassword(const char* key, const QString& password, QString* error)
{
    const QKeychain::Error result = Store(QLatin1String(key), password);
    if (result == QKeychain::NoError) {
        // The stored one is the newest now, and it is the user's own.
        DropSessionPassword(QLatin1String(key));
        LiftRefusal(key, "given anew in the options");
        return true;
    }
    if (error)
        *error = StoreCause(result);
    return false;
}

} // namespace tvp
