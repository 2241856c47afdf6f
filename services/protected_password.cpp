#include "protected_password.h"

#include "log.h"
#include "settings_keys.h"
#include "tvp_check.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <cstring>
#include <functional>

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

// The log line of a store that could not be asked: key's entry, and the store's own words.
QString UnavailableText(const QString& key, const QString& problem)
{
    return Text(QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей недоступно: запись %1 не прочитана (%2).")).arg(key, problem);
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

// The end of a write (removal: of a removal) of name's entry, logged when it failed; NoError when
// done. problem: the store's own words.
QKeychain::Error StoreEnd(const QString& name, QKeychain::Error error, const QString& problem, bool removal)
{
    if (removal && error == QKeychain::EntryNotFound)
        return QKeychain::NoError;
    if (error != QKeychain::NoError)
        LogError((removal ? Text(QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей: запись %1 не удалена (%2)."))
                          : Text(QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей: запись %1 не сохранена (%2).")))
                     .arg(name, problem));
    return error;
}

// Writes, or removes for an empty password; the store's error, NoError when done.
QKeychain::Error Store(const QString& name, const QString& password)
{
    if (password.isEmpty()) {
        QKeychain::DeletePasswordJob job(ServiceName());
        Prepare(job, name);
        Wait(job);
        return StoreEnd(name, job.error(), job.errorString(), true);
    }
    QKeychain::WritePasswordJob job(ServiceName());
    Prepare(job, name);
    job.setTextData(password);
    Wait(job);
    return StoreEnd(name, job.error(), job.errorString(), false);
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

// why: the reason, a text of the "PasswordStore" context.
void LiftRefusal(const char* key, const char* why)
{
    const char* mark = RefusalKey(key);
    if (!mark || ReadSetting(mark).toStringList().isEmpty())
        return;
    RemoveSetting(mark);
    LogInfo(Text(QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей: отказ сервера в пароле %1 снят: %2."))
                .arg(QLatin1String(key), Text(why)));
}

// Where a refused password came from, for the log.
const QString SourceStore = QStringLiteral("store");
const QString SourceInstallation = QStringLiteral("installation");
const QString SourceTyped = QStringLiteral("typed");

// The Secret Service read over D-Bus directly, as the password store's own client writes its
// entries (attributes "user", "server" and "type"): searching never unlocks anything, so no
// prompt can come of it, and every call is answered without an event loop of its own.
enum class QuietRead { Read, NotFound, Locked, NoService, Silent };

const QString SecretsService = QStringLiteral("org.freedesktop.secrets");
constexpr int SecretsTimeoutMs = 5000;

QDBusMessage SecretsCall(const QString& path, const QString& interface, const QString& method,
                          const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(SecretsService, path, interface, method);
    call.setArguments(arguments);
    return call;
}

// How a call goes to the store: answered at once (blocking), or later from the event loop. Either
// way the reply goes to the function given; a store that never answers gives an error once
// SecretsTimeoutMs have passed.
using SecretsReply = std::function<void(const QDBusMessage& reply)>;
using SecretsCaller = std::function<void(const QDBusMessage& call, const SecretsReply& reply)>;

void BlockingCall(const QDBusMessage& call, const SecretsReply& reply)
{
    // Never "interactive authorization": the bus may not ask either.
    reply(QDBusConnection::sessionBus().call(call, QDBus::Block, SecretsTimeoutMs));
}

// The calls and jobs under way beside the window. One that ends starts the next step first, so the
// count falls to 0 only once a whole read or write ended.
int& AtWork()
{
    static int count = 0;
    return count;
}

SecretsCaller CallerWithoutWaiting(QObject* context)
{
    return [context = QPointer<QObject>(context)](const QDBusMessage& call, const SecretsReply& reply) {
        if (!context)
            return;
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, SecretsTimeoutMs), context);
        ++AtWork();
        QObject::connect(watcher, &QObject::destroyed, []() { --AtWork(); });
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, reply]() {
            watcher->deleteLater();
            reply(watcher->reply());
        });
    };
}

QString Problem(const QDBusMessage& reply)
{
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// A call that got no answer in its time: the store took its name and stays silent.
QuietRead Failure(const QDBusMessage& reply)
{
    return reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ? QuietRead::Silent
                                                                                      : QuietRead::NoService;
}

const QString SecretsRoot = QStringLiteral("/org/freedesktop/secrets");
const QString SecretsServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");

// The search for the entry of name, as the password store's own client writes its entries.
QDBusMessage SearchCall(const QString& name)
{
    using Attributes = QMap<QString, QString>;
    static const bool registered = (qDBusRegisterMetaType<Attributes>(), true);
    Q_UNUSED(registered);
    const Attributes attributes{{QStringLiteral("user"), name},
                                {QStringLiteral("server"), ServiceName()},
                                {QStringLiteral("type"), QStringLiteral("plaintext")}};
    return SecretsCall(SecretsRoot, SecretsServiceInterface, QStringLiteral("SearchItems"),
                       {QVariant::fromValue(attributes)});
}

using QuietDone = std::function<void(QuietRead read, const QString& password, const QString& problem)>;

// The steps of a quiet read: the search, the session, the secret; each call made by call.
void ReadQuietly(const QString& name, const SecretsCaller& call, const QuietDone& done)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        done(QuietRead::NoService, QString(), QStringLiteral("no session bus"));
        return;
    }
    const QString root = SecretsRoot;
    const QString service = SecretsServiceInterface;
    // The session is closed whatever the secret's read gave.
    const auto secret = [call, done](const QDBusObjectPath& session) {
        return [call, done, session](const QDBusMessage& reply) {
            call(SecretsCall(session.path(), QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close"), {}),
                 [](const QDBusMessage&) {});
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
                // Locked between the search and the read.
                done(reply.errorName() == QStringLiteral("org.freedesktop.Secret.Error.IsLocked") ? QuietRead::Locked
                                                                                                   : Failure(reply),
                     QString(), Problem(reply));
                return;
            }
            const QDBusArgument value = reply.arguments().at(0).value<QDBusArgument>();
            QDBusObjectPath ownSession;
            QByteArray parameters;
            QByteArray bytes;
            QString contentType;
            value.beginStructure();
            value >> ownSession >> parameters >> bytes >> contentType;
            value.endStructure();
            QString password = QString::fromUtf8(bytes);
            bytes.fill('\0');
            done(QuietRead::Read, password, QString());
            password.fill(QLatin1Char('\0'));
        };
    };
    call(SearchCall(name),
         [=](const QDBusMessage& found) {
             if (found.type() != QDBusMessage::ReplyMessage || found.arguments().size() != 2) {
                 done(Failure(found), QString(), Problem(found));
                 return;
             }
             const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(0));
             const auto locked = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(1));
             if (unlocked.isEmpty()) {
                 done(locked.isEmpty() ? QuietRead::NotFound : QuietRead::Locked, QString(), QString());
                 return;
             }
             // The secret comes in a plain session: it stays on the session's own bus.
             const QDBusObjectPath item = unlocked.first();
             call(SecretsCall(root, service, QStringLiteral("OpenSession"),
                              {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))}),
                  [=](const QDBusMessage& session) {
                      if (session.type() != QDBusMessage::ReplyMessage || session.arguments().size() != 2) {
                          done(Failure(session), QString(), Problem(session));
                          return;
                      }
                      const QDBusObjectPath sessionPath = qdbus_cast<QDBusObjectPath>(session.arguments().at(1));
                      call(SecretsCall(item.path(), QStringLiteral("org.freedesktop.Secret.Item"),
                                       QStringLiteral("GetSecret"), {QVariant::fromValue(sessionPath)}),
                           secret(sessionPath));
                  });
         });
}

QuietRead ReadQuietly(const QString& name, QString* password, QString* problem)
{
    QuietRead result = QuietRead::NoService;
    ReadQuietly(name, BlockingCall, [&](QuietRead read, const QString& given, const QString& why) {
        result = read;
        *password = given;
        *problem = why;
    });
    return result;
}

// A job of the store's own client run beside the window: done gets it once it ended, from the
// event loop; never once context is gone (the job then ends and goes by itself).
template <typename Job> void RunBeside(Job* job, QObject* context, const std::function<void(Job& job)>& done)
{
    job->setAutoDelete(true);
    ++AtWork();
    QObject::connect(job, &QKeychain::Job::finished, context, [job, done]() { done(*job); });
    QObject::connect(job, &QObject::destroyed, []() { --AtWork(); });
    job->start();
}

// next runs, from the event loop, once the store answered a search for name or stayed silent for
// its time (silent): a silent store is never given a job of its own client, whose every call would
// wait far longer on it.
void WhenStoreAnswers(const QString& name, QObject* context, const std::function<void(bool silent)>& next)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        ++AtWork();
        QTimer::singleShot(0, [owner = QPointer<QObject>(context), next]() {
            if (owner)
                next(false);
            --AtWork();
        });
        return;
    }
    CallerWithoutWaiting(context)(SearchCall(name), [next](const QDBusMessage& reply) {
        next(reply.type() == QDBusMessage::ErrorMessage && Failure(reply) == QuietRead::Silent);
    });
}

QString SilenceText()
{
    return Text(QT_TRANSLATE_NOOP("PasswordStore", "хранилище паролей не ответило"));
}

// StoreEnd of a write (or removal, for an empty password) beside the window, once the store
// answered; a silent store gets none (an error, and silent).
void StoreBeside(const QString& name, const QString& password, QObject* context,
                 const std::function<void(QKeychain::Error error, bool silent)>& done)
{
    WhenStoreAnswers(name, context, [name, password, context, done](bool silent) {
        if (silent) {
            done(StoreEnd(name, QKeychain::OtherError, SilenceText(), password.isEmpty()), true);
            return;
        }
        if (password.isEmpty()) {
            auto* job = new QKeychain::DeletePasswordJob(ServiceName());
            Prepare(*job, name);
            RunBeside<QKeychain::DeletePasswordJob>(job, context, [name, done](QKeychain::DeletePasswordJob& ended) {
                done(StoreEnd(name, ended.error(), ended.errorString(), true), false);
            });
            return;
        }
        auto* job = new QKeychain::WritePasswordJob(ServiceName());
        Prepare(*job, name);
        job->setTextData(password);
        RunBeside<QKeychain::WritePasswordJob>(job, context, [name, done](QKeychain::WritePasswordJob& ended) {
            done(StoreEnd(name, ended.error(), ended.errorString(), false), false);
        });
    });
}

QSet<QString>& LockedAtLastRead()
{
    static QSet<QString> keys;
    return keys;
}

QSet<QString>& UnavailableAtLastRead()
{
    static QSet<QString> keys;
    return keys;
}

QSet<QString>& SilentAtLastRead()
{
    static QSet<QString> keys;
    return keys;
}

// The end of a read by the store's own client. locked: the store was found locked, and a failed
// read left it so.
QString ReadEnd(const char* key, const QKeychain::ReadPasswordJob& job, bool locked, bool* unavailable)
{
    const QString name = QLatin1String(key);
    if (job.error() == QKeychain::NoError)
        return job.textData();
    // A keyring left locked (its prompt cancelled, or none could be shown) is told as not found:
    // the entry is there all the same, and an older password of the installation must not stand in.
    if (locked) {
        LogInfo(Text(QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей не разблокировано: запись %1 не прочитана.")).arg(name));
        LockedAtLastRead().insert(name);
        if (unavailable)
            *unavailable = true;
        return QString();
    }
    const QString installation = ReadInstallationSetting(key).toString();
    if (job.error() == QKeychain::EntryNotFound)
        return installation;
    LogInfo(UnavailableText(name, job.errorString()));
    if (!installation.isEmpty())
        return installation;
    if (unavailable)
        *unavailable = true;
    return QString();
}

} // namespace

QString ReadPassword(const char* key, bool* unavailable)
{
    const QString name = QLatin1String(key);
    if (unavailable)
        *unavailable = false;
    LockedAtLastRead().remove(name);
    // What the user typed last in this run is newer than anything stored.
    const auto typed = SessionPasswords().constFind(name);
    if (typed != SessionPasswords().cend())
        return typed->password;
    QKeychain::ReadPasswordJob job(ServiceName());
    Prepare(job, name);
    Wait(job);
    QString unused;
    QString problem;
    const bool locked =
        job.error() == QKeychain::EntryNotFound && ReadQuietly(name, &unused, &problem) == QuietRead::Locked;
    return ReadEnd(key, job, locked, unavailable);
}

namespace {

// The quiet read's end as the readers without a question give it.
QString QuietPassword(const char* key, QuietRead read, const QString& password, const QString& problem, bool* unavailable)
{
    const QString name = QLatin1String(key);
    switch (read) {
    case QuietRead::Read:
        return password;
    case QuietRead::NotFound:
        return ReadInstallationSetting(key).toString();
    case QuietRead::Locked:
        LogInfo(Text(QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей заблокировано: запись %1 не прочитана, "
                                                        "разблокировать хранилище программа не просила."))
                    .arg(name));
        LockedAtLastRead().insert(name);
        if (unavailable)
            *unavailable = true;
        return QString();
    case QuietRead::Silent:
        SilentAtLastRead().insert(name);
        break;
    case QuietRead::NoService:
        break;
    }
    LogInfo(UnavailableText(name, problem));
    const QString installation = ReadInstallationSetting(key).toString();
    if (installation.isEmpty()) {
        UnavailableAtLastRead().insert(name);
        if (unavailable)
            *unavailable = true;
    }
    return installation;
}

// What the readers without a question give before the store is asked: a password typed in this
// run, or null.
QString BeforeQuietRead(const QString& name, bool* unavailable)
{
    if (unavailable)
        *unavailable = false;
    LockedAtLastRead().remove(name);
    UnavailableAtLastRead().remove(name);
    SilentAtLastRead().remove(name);
    const auto typed = SessionPasswords().constFind(name);
    return typed != SessionPasswords().cend() ? typed->password : QString();
}

} // namespace

QString ReadPasswordWithoutQuestion(const char* key, bool* unavailable)
{
    const QString name = QLatin1String(key);
    const QString typed = BeforeQuietRead(name, unavailable);
    if (HasSessionPassword(key))
        return typed;
    QString password;
    QString problem;
    const QuietRead read = ReadQuietly(name, &password, &problem);
    return QuietPassword(key, read, password, problem, unavailable);
}

namespace {

// The reads without waiting. asking: a store that answered and is locked, or is no Secret Service,
// is read by its own client, which may ask the user to unlock it.
void ReadBeside(const char* key, QObject* context, const std::function<void(const QString&, bool)>& done, bool asking)
{
    const QString name = QLatin1String(key);
    bool unavailable = false;
    const QString typed = BeforeQuietRead(name, &unavailable);
    if (HasSessionPassword(key)) {
        QTimer::singleShot(0, context, [done, typed]() { done(typed, false); });
        return;
    }
    // Even a store that answers at once (or a session without a bus) answers from the event loop.
    const QPointer<QObject> owner(context);
    const SecretsCaller later = CallerWithoutWaiting(context);
    QTimer::singleShot(0, context, [key, name, owner, later, done, asking]() {
        ReadQuietly(name, later, [key, name, owner, done, asking](QuietRead read, const QString& password, const QString& problem) {
            if (!owner)
                return;
            if (!asking || (read != QuietRead::Locked && read != QuietRead::NoService)) {
                bool unavailable = false;
                QString given = QuietPassword(key, read, password, problem, &unavailable);
                done(given, unavailable);
                given.fill(QLatin1Char('\0'));
                return;
            }
            // The store answered: the question takes what time the user needs.
            auto* job = new QKeychain::ReadPasswordJob(ServiceName());
            Prepare(*job, name);
            const bool locked = read == QuietRead::Locked;
            RunBeside<QKeychain::ReadPasswordJob>(job, owner, [key, locked, done](QKeychain::ReadPasswordJob& ended) {
                bool unavailable = false;
                QString given = ReadEnd(key, ended, locked && ended.error() != QKeychain::NoError, &unavailable);
                done(given, unavailable);
                given.fill(QLatin1Char('\0'));
            });
        });
    });
}

} // namespace

void ReadPasswordWithoutWaiting(const char* key, QObject* context, const std::function<void(const QString&, bool)>& done)
{
    ReadBeside(key, context, done, false);
}

void ReadPasswordAskingWithoutWaiting(const char* key, QObject* context,
                                      const std::function<void(const QString&, bool)>& done)
{
    ReadBeside(key, context, done, true);
}

bool PasswordStoreAtWork()
{
    return AtWork() > 0;
}

bool StoreLockedAtLastRead(const char* key)
{
    return LockedAtLastRead().contains(QLatin1String(key));
}

bool StoreUnavailableAtLastRead(const char* key)
{
    return UnavailableAtLastRead().contains(QLatin1String(key));
}

bool StoreSilentAtLastRead(const char* key)
{
    return SilentAtLastRead().contains(QLatin1String(key));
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

namespace {

// The refusal's mark with where the password came from, and its log line; a mark lifted or
// written anew meanwhile stays as it is.
void TellRefusal(const char* key, const QString& reason, const QString& when, const QString& source)
{
    const char* mark = RefusalKey(key);
    const QString name = QLatin1String(key);
    if (ReadSetting(mark).toStringList().value(1) != when)
        return;
    WriteSetting(mark, QStringList{reason, when, source});
    const char* from = source == SourceStore          ? QT_TRANSLATE_NOOP("PasswordStore", "из хранилища")
                       : source == SourceInstallation ? QT_TRANSLATE_NOOP("PasswordStore", "из файла установки")
                                                      : QT_TRANSLATE_NOOP("PasswordStore", "введённый");
    // An account without a window is never asked for its password: only its installation's file
    // gives another.
    LogWarning(Text(AccountSetInInstallationFile(key)
                        ? QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей: пароль %1 (%2) отклонён сервером; "
                                                             "программа его не спрашивает, другой пароль даёт файл "
                                                             "install.ini в папке программы.")
                        : QT_TRANSLATE_NOOP("PasswordStore", "Хранилище паролей: пароль %1 (%2) отклонён сервером; перед "
                                                             "следующей попыткой он будет спрошен."))
                   .arg(name, Text(from)));
}

} // namespace

void SetPasswordRejected(const char* key, const QString& reason)
{
    const char* mark = RefusalKey(key);
    if (!mark)
        return;
    const QString name = QLatin1String(key);
    const QString when = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const bool typed = HasSessionPassword(key);
    // Marked at once; whether the password came from the store is known once the store answered.
    WriteSetting(mark, QStringList{reason, when, typed ? SourceTyped : SourceInstallation});
    if (typed) {
        DropSessionPassword(name);
        TellRefusal(key, reason, when, SourceTyped);
        return;
    }
    WhenStoreAnswers(name, qApp, [key, name, reason, when](bool silent) {
        if (silent) {
            StoreEnd(name, QKeychain::OtherError, SilenceText(), true);
            TellRefusal(key, reason, when, SourceInstallation);
            return;
        }
        auto* job = new QKeychain::ReadPasswordJob(ServiceName());
        Prepare(*job, name);
        RunBeside<QKeychain::ReadPasswordJob>(job, qApp, [key, name, reason, when](QKeychain::ReadPasswordJob& ended) {
            QString data = ended.textData();
            data.fill(QLatin1Char('\0'));
            if (ended.error() != QKeychain::NoError) {
                TellRefusal(key, reason, when, SourceInstallation);
                return;
            }
            // Out of the store, so that no later start sends it again; unless a password was given
            // anew meanwhile (the mark is gone then), which is the one stored now.
            if (ReadSetting(RefusalKey(key)).toStringList().value(1) != when)
                return;
            StoreBeside(name, QString(), qApp, [key, reason, when](QKeychain::Error, bool) {
                TellRefusal(key, reason, when, SourceStore);
            });
        });
    });
}

void SetPasswordAccepted(const char* key, const QString& password)
{
    const QString name = QLatin1String(key);
    auto typed = SessionPasswords().find(name);
    if (typed != SessionPasswords().end() && typed->storeWhenTaken && typed->password == password) {
        // Only now, taken by the server, does the typed password go into the store; until it is
        // there, and for good when the store fails, the typed one is used.
        typed->storeWhenTaken = false;
        StoreBeside(name, password, qApp, [name, password](QKeychain::Error error, bool) {
            const auto still = SessionPasswords().constFind(name);
            if (error == QKeychain::NoError && still != SessionPasswords().cend() && still->password == password)
                DropSessionPassword(name);
        });
    }
    LiftRefusal(key, QT_TRANSLATE_NOOP("PasswordStore", "пароль принят сервером"));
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
        LiftRefusal(key, QT_TRANSLATE_NOOP("PasswordStore", "пароль задан заново в файле установки"));
        return QString();
    }
    return refusal.value(0).isEmpty() ? Text(QT_TRANSLATE_NOOP("PasswordStore", "Сервер отклонил пароль."))
                                      : refusal.value(0);
}

namespace {

bool Written(const char* key, QKeychain::Error result, QString* error)
{
    if (result == QKeychain::NoError) {
        // The stored one is the newest now, and it is the user's own.
        DropSessionPassword(QLatin1String(key));
        LiftRefusal(key, QT_TRANSLATE_NOOP("PasswordStore", "пароль задан заново в настройках"));
        return true;
    }
    if (error)
        *error = StoreCause(result);
    return false;
}

} // namespace

bool WritePassword(const char* key, const QString& password, QString* error)
{
    return Written(key, Store(QLatin1String(key), password), error);
}

void WritePasswordWithoutWaiting(const char* key, const QString& password, QObject* context,
                                 const std::function<void(bool written, const QString& error)>& done)
{
    StoreBeside(QLatin1String(key), password, context, [key, done](QKeychain::Error result, bool silent) {
        QString error;
        const bool written = Written(key, result, &error);
        done(written, silent ? SilenceText() : error);
    });
}

} // namespace tvp
