#pragma once

// What a scene tells the user, recorded as the main window takes it: the status lines at once,
// the script messages once the event loop gets there, in the order raised. Recording stops when
// the recorder goes.

#include "scene_manager.h"
#include "scene_notices.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct NoticeRecorder
{
    struct Message
    {
        int id = 0;
        QString caption;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
    };

    explicit NoticeRecorder(SceneManager& scene)
    {
        SceneNotices& notices = scene.Notices();
        QObject::connect(&notices, &SceneNotices::statusText, &context,
            [this](const QString& text) { statusTexts << text; });
        QObject::connect(
            &notices, &SceneNotices::scriptMessage, &context,
            [this](int id, const QString& caption, const QString& text, Qt::TextFormat format) {
                messages.append({ id, caption, text, format });
                events << QStringLiteral("message ") + text;
            },
            Qt::QueuedConnection);
    }

    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const Message& message : messages)
            texts << message.text;
        return texts;
    }
    void Clear()
    {
        messages.clear();
        statusTexts.clear();
        events.clear();
    }

    // The connections' receiver: they go with it.
    QObject context;
    QList<Message> messages;
    QStringList statusTexts;
    // Every message in order, with what the test adds between them.
    QStringList events;
};
