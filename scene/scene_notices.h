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
    // Pieces stand inside one another: the text names them; empty once they all stand apart. Kept
    // in the line while it is so, across the steps of the stack.
    void overlapText(const QString& text);
    // The pieces standing inside one another, which the view marks, changed.
    void overlapsChanged();
    // format tells how the text is written: plain text is shown as written, rich text as markup.
    void scriptMessage(int id, const QString& caption, const QString& text, Qt::TextFormat format);
};
