#pragma once

#include "network_progress_dialog.h"

#include <QString>

class UpdateCheck;

// The start-up progress window: it shows the catalogue loading and, when switched on or forced,
// runs the update check and shows its steps and its waits, with a Cancel button that ends it. The
// check is the window's child; its end is told by finished(), after which the callers read its
// result.
class InitializationProgressDialog : public NetworkProgressDialog
{
    Q_OBJECT

public:
    // Splash: the start-up window, checking with a Cancel button; LoadingOnly: the window, no check.
    enum class Mode { Splash, LoadingOnly };

    InitializationProgressDialog(QWidget* parent, bool forceCheck, Mode mode = Mode::Splash);

    // The update check the window runs, or null when none was started.
    UpdateCheck* GetCheck() const { return m_check; }
    // No check runs: none was started, or it ended.
    bool IsDone() const;
    // Ends a running check at once; nothing of it is told but the log line.
    void Cancel();

    // The label: the logo, then the bold title and the text, each only when not empty; both
    // are plain text.
    void SetLabel(const QString& title, const QString& text);
    static QString LabelHtml(const QString& title, const QString& text);

signals:
    // The check ended; always from the event loop.
    void finished();

protected:
    QString LabelText(const QString& status, const QString& waiting) const override;

private:
    UpdateCheck* m_check = nullptr;
    QString m_title;
};
