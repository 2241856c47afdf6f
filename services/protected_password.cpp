#include "protected_password.h"

#include "log.h"
#include "settings_keys.h"

#include <QEventLoop>
#include <QHash>
#include <qt6keychain/keychain.h>

namespace tvp {

namespace {

const QString& ServiceName()
{
    static const QString name = QStringLiteral("TovelFurnitureDesigner");
    return name;
}

QHash<QString, QString>& SessionPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

QHash<QString, QString>& Rejections()
{
    static QHash<QString, QString> reasons;
    return reasons;
}

// The jobs are asynchronous; the readers of the program are not, so they wait here.
void Wait(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString ReadPassword(const char* key, bool* unavailable)
{
    const QString name = QLatin1String(key);
    if (unavailable)
        *unavailable = false;
    // What the user typed last in this run is newer than anything stored.
    const auto typed = SessionPasswords().constFind(name);
    if (typed != SessionPasswords().cend())
        return *typed;
    QKeychain::ReadPasswordJob job(ServiceName());
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(name);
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
    SessionPasswords().insert(QLatin1String(key), password);
    Rejections().remove(QLatin1String(key));
}

void ClearSessionPasswords()
{
    for (QString& password : SessionPasswords())
        password.fill(QLatin1Char('\0'));
    SessionPasswords().clear();
    Rejections().clear();
}

bool HasSessionPassword(const char* key)
{
    return SessionPasswords().contains(QLatin1String(key));
}

void SetPasswordRejected(const char* key, const QString& reason)
{
    Rejections().insert(QLatin1String(key), reason);
}

QString PasswordRejection(const char* key)
{
    return Rejections().value(QLatin1String(key));
}

bool WritePassword(const char* key, const QString& password, QString* error)
{
    QKeychain::WritePasswordJob job(ServiceName());
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QLatin1String(key));
    job.setTextData(password);
    Wait(job);
    if (job.error() == QKeychain::NoError) {
        // The stored one is the newest now.
        auto typed = SessionPasswords().find(QLatin1String(key));
        if (typed != SessionPasswords().end()) {
            typed->fill(QLatin1Char('\0'));
            SessionPasswords().erase(typed);
        }
        Rejections().remove(QLatin1String(key));
        return true;
    }
    if (error)
        *error = job.errorString();
    LogError(QStringLiteral("password store: %1 not stored (%2)").arg(QLatin1String(key), job.errorString()));
    return false;
}

} // namespace tvp
