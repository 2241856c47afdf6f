#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;

// The modal box for the messages of slot scripts. The user may suppress a message id for the
// rest of the run; nothing of it is stored. The text is HTML: senders escape plain texts.
class TovelMessage : public QDialog
{
public:
    TovelMessage(QWidget* parent, int id, const QString& caption, const QString& text);

    // Shows the message modally unless its id was suppressed in this run.
    static void ShowUnlessSuppressed(QWidget* parent, int id, const QString& caption, const QString& text);
    static bool IsSuppressed(int id);
    // Forgets every suppressed id, as a new run would.
    static void ClearSuppressed();

    void accept() override;

private:
    QCheckBox* m_dontShowAgain = nullptr;
    int m_id = 0;

    static QHash<int, bool> s_suppressed;
};
