#pragma once

// A recording double for the application hooks: installed in g_appHooks while it lives, it keeps
// what the scene asked of the main window. (The view repaints on the undo stack's index: a test
// counts that on the scene's stack.)

#include "module_instance.h"
#include "program_globals.h"
#include "scene_manager.h"

#include <QList>
#include <QString>
#include <QStringList>

struct HookRecorder
{
    struct Message
    {
        int id = 0;
        QString caption;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
    };

    HookRecorder()
    {
        g_appHooks.project.setModified = [this]() {
            ++modified;
            events << QStringLiteral("modified");
        };
        g_appHooks.window.displayAfterScriptInfo
            = [this](int id, const QString& caption, const QString& text, Qt::TextFormat format) {
                  messages.append({ id, caption, text, format });
                  events << QStringLiteral("message ") + text;
              };
        g_appHooks.window.showStatusText = [this](const QString& text) { statusTexts << text; };
    }
    ~HookRecorder() { g_appHooks = AppHooks(); }

    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const Message& message : messages)
            texts << message.text;
        return texts;
    }
    void Clear()
    {
        modified = 0;
        messages.clear();
        statusTexts.clear();
        events.clear();
    }

    int modified = 0;
    QList<Message> messages;
    QStringList statusTexts;
    // Every call in order.
    QStringList events;
};
