#pragma once

// The session's Secret Service as the tests see it: its default collection locked, as after an
// automatic log-in, and asked whether it is.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariant>

inline QDBusMessage CallSecrets(const QString& path, const QString& interface, const QString& method,
                                const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

// The keyring's default collection and whether it is locked, as the Secret Service tells it.
inline bool DefaultCollectionLocked(QString* path = nullptr)
{
    const QDBusMessage alias = CallSecrets(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
                                           QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    const QString collection = alias.arguments().value(0).value<QDBusObjectPath>().path();
    if (path)
        *path = collection;
    const QDBusMessage locked = CallSecrets(collection, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                            {QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked")});
    return locked.arguments().value(0).value<QDBusVariant>().variant().toBool();
}

// Locks the default collection; false, with the service's words, when it could not.
inline bool LockDefaultCollection(QString* error)
{
    QString collection;
    DefaultCollectionLocked(&collection);
    const QDBusMessage lock = CallSecrets(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
                                          QStringLiteral("Lock"), {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collection)})});
    *error = lock.errorMessage();
    return lock.type() == QDBusMessage::ReplyMessage && DefaultCollectionLocked();
}
