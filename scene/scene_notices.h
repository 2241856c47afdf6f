#pragma once

#include <QObject>
#include <QString>

// What the scene has to tell the user, for the window to show: a line for the status bar, and
// the slot scripts' messages. The scene manager owns it; the window connects to it (queued, for
// the messages, so that a box never interrupts the edit that raised it).
class SceneNotices : public QObject
{
    Q_OBJECT

signals:
    // Told after the step it speaks of is on the undo stack: the next move of the stack (undo,
    // redo, another edit) leaves it untrue.
    void statusText(const QString& text);
    // format tells how the text is written: plain text is shown as written, rich text as markup.
    void scriptMessage(int id, const QString& caption, const QString& text, Qt::TextFormat format);
};
