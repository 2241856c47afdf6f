#pragma once

#include "network_progress_dialog.h"
#include "transfer.h"

#include <QString>

class UpdateCheck;

// The start-up progress window: it shows the catalogue loading and, when switched on or forced,
// runs the update check and shows its steps and its waits, with a Cancel button that ends it. The
// check is the window's child, given the limits of whoever opens the window; its end is told by
// finished, after which the callers read the details of its result.
class InitializationProgressDialog : public NetworkProgressDialog
{
    Q_OBJECT

public:
    // The window alone, without a check: the catalogue's loading.
    explicit InitializationProgressDialog(QWidget* parent);
    // The start-up window, checking within the limits with a Cancel button when the settings switch
    // the check on or forceCheck; only a forced check, which the user asked for, asks for a password.
    InitializationProgressDialog(QWidget* parent, bool forceCheck, const TransferLimits& limits);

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
    // The check ended, as the check tells it; once, always from the event loop.
    void finished(const TransferOutcome& outcome);

protected:
    QString LabelText(const QString& status, const QString& waiting) const override;

private:
    UpdateCheck* m_check = nullptr;
    QString m_title;
};
