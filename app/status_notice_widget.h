#pragma once

#include <QLabel>
#include <QString>

class QStatusBar;

namespace tvp {

// One line of the status bar that keeps a long text reachable whole: it shows what fits of it on
// one line, or on two where the room left beside a message is short (KeepStatusBarHeight makes
// the bar tall enough for them), cut at its end with "…" past that, holds the whole text in its tooltip, and takes the bar's width while
// the bar shows no message of its own (the lines shown together share it); while it does, at most
// half of the bar, and less, so that the message is whole beside it where the bar is wide enough.
// Added among the bar's permanent widgets, it is never wiped by the messages a menu entry shows
// while hovered.
class StatusLine : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Elide();
    // The lines of the bar that are shown or about to be: they share its half.
    int LinesInBar() const;

    QString m_fullText;
    QWidget* m_bar = nullptr;
};

// Gives the bar, from the start, the height of the tallest widget it carries at times (a push
// button, the notice's close button, a status line on two lines), so that the view and docks
// above it never move as those come and go; kept as the bar's font or style changes.
void KeepStatusBarHeight(QStatusBar* bar);

// A state the user should see for as long as it lasts (pieces standing in one another), shown with
// a warning sign among the bar's permanent widgets as the line named name: the hints of menu
// entries and the bar's messages never wipe it. An empty text hides it until the next one.
void ShowStatusState(QStatusBar* bar, const QString& name, const QString& text);
// The line named name, if it was ever shown.
StatusLine* FindStatusState(QStatusBar* bar, const QString& name);

// The failure that the user should read, kept in the window's status bar until the user closes it
// or another one takes its place: a click on it shows the whole text, with the log a button away.
// Made the first time it is needed; the same one afterwards.
void ShowStatusNotice(QWidget* window, QStatusBar* bar, const QString& title, const QString& text);
// The notice shown in the bar, if any.
StatusLine* FindStatusNotice(QStatusBar* bar);
// Takes the notice away, as its close button does: what it told is no longer so.
void CloseStatusNotice(QStatusBar* bar);

} // namespace tvp
