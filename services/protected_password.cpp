#include "protected_password.h"

#include "log.h"
#include "settings_keys.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace tvp {

namespace {

const QString& ServiceName()
{
    static const QString name = QStringLiteral("TovelFurnitureDesigner");
    return name;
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
        *unavailable = job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound;
    if (job.error() == QKeychain::NoError)
        return job.textData();
    if (job.error() != QKeychain::EntryNotFound)
        LogInfo(QStringLiteral("password store: %1 unavailable (%2)").arg(name, job.errorString()));
    return ReadInstallationSetting(key).toString();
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
