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
    QKeychain::ReadPasswordJob job(ServiceName());
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(name);
    Wait(job);
    if (unavailable)
        *unavailable = false;
    if (job.error() == QKeychain::NoError)
        return job.textData();
    const QString installation = ReadInstallationSetting(key).toString();
    if (job.error() == QKeychain::EntryNotFound)
        return installation;
    LogInfo(QStringLiteral("password store: %1 unavailable (%2)").arg(name, job.errorString()));
    const auto session = SessionPasswords().constFind(name);
    if (session != SessionPasswords().cend())
        return *session;
    if (!installation.isEmpty())
        return installation;
    if (unavailable)
        *unavailable = true;
    return QString();
}

void SetSessionPassword(const char* key, const QString& password)
{
    SessionPasswords().insert(QLatin1String(key), password);
}

void ClearSessionPasswords()
{
    for (QString& password : SessionPasswords())
        password.fill(QLatin1Char('\0'));
    SessionPasswords().clear();
}

bool WritePassword(const char* key, const QString& password, QString* error)
{
    QKeychain::WritePasswordJob job(ServiceName());
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QLatin1String(key));
    job.setTextData(password);
    Wait(job);
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = job.errorString();
    LogError(QStringLiteral("password store: %1 not stored (%2)").arg(QLatin1String(key), job.errorString()));
    return false;
}

} // namespace tvp
