#pragma once

#include "ftp_client.h"

#include <QProgressDialog>
#include <QString>

#include <functional>

class QLabel;
class ServerWait;

// The progress window of a network task. Its status may name a server, a folder or a file, texts
// from outside: it wraps within a third of the screen, a run too long for that is broken or cut in
// the middle with the whole status in the label's tooltip, and the window, grown by a longer
// status, is moved back within the screen.
// While the server is silent the window says how long it has waited and how much longer it will,
// over a busy bar.
class NetworkProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    explicit NetworkProgressDialog(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void SetStatus(const QString& text);
    const QString& Status() const { return m_status; }
    // Follows the running task's wait from now on, until StopWait.
    void FollowWait(std::function<FtpClient::Wait()> source);
    void StopWait();

protected:
    // The label's text of the status and the waiting line (empty when there is none), both as
    // they are shown; the plain lines by default.
    virtual QString LabelText(const QString& status, const QString& waiting) const;
    // The width the label's text wraps at.
    void SetTextWidth(int width);
    int TextWidth() const { return m_textWidth; }
    QLabel* Label() const { return m_label; }
    // Shows the status anew, after what LabelText makes of it changed.
    void ShowStatus();
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label = nullptr;
    ServerWait* m_wait = nullptr;
    QString m_status;
    int m_textWidth = 0;
};
