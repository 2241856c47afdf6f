#pragma once

#include "project_guard.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;

// The recovery copies earlier runs left, offered at the start in one list: each with its project,
// when it was written, how much furniture it holds and what became of the project's file since.
// The selected copy is told in full below the list. «Восстановить» opens the selected one and
// keeps the others; «Удалить все копии» and «Не сейчас» answer for all. Whatever a copy's note
// holds, every value is shown bounded and the window fits the screen.
class RecoveryOfferDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Answer { Restore, RemoveAll, Later };

    RecoveryOfferDialog(const QList<ProjectGuard::Offer>& offers, QWidget* parent = nullptr);

    Answer GetAnswer() const { return m_answer; }
    // The copy chosen for Restore.
    int Selected() const;
    QTreeWidget* List() const { return m_list; }

    // The full text of one offer: when it was made, what it holds, what became of the project's
    // file since, and what restoring it does to that file.
    static QString OfferText(const ProjectGuard::Offer& offer);

private:
    void ShowSelected();

    QList<ProjectGuard::Offer> m_offers;
    QTreeWidget* m_list = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_restore = nullptr;
    Answer m_answer = Answer::Later;
};
