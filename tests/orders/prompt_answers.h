#pragma once

#include "modal_answers.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

// Steps for the password prompts on answers: each is answered in turn with the next password (a
// null one refuses it) and its text kept in texts; a prompt beyond them is refused.
class PromptAnswers : public ModalAnswers
{
public:
    explicit PromptAnswers(const QStringList& passwords, int guardMs = 60000)
        : ModalAnswers(guardMs)
    {
        for (const QString& password : passwords + QStringList{QString()}) {
            ThenOn<QInputDialog>([this, password](QInputDialog* input) {
                texts << input->labelText();
                QCOMPARE(input->textEchoMode(), QLineEdit::Password);
                if (password.isNull()) {
                    input->reject();
                } else {
                    input->setTextValue(password);
                    input->accept();
                }
            });
        }
    }
    QStringList texts;
};
