#include "password_prompt_dialog.h"

#include "outside_text_widget.h"
#include "protected_password.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace tvp {

namespace {

constexpr int PromptTextWidth = 360;

} // namespace

bool AskPassword(QWidget* parent, const QString& account, QString* password, const QString& rejection,
                 bool storeAvailable, bool storeLocked, bool storeSilent)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("passwordPrompt"));
    dialog.setWindowTitle(account);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    QString text;
    if (rejection.isEmpty() && storeAvailable)
        text = QCoreApplication::translate("PasswordPrompt", "Пароль (%1) не задан. Введите пароль; он будет сохранён, "
                                                             "когда сервер его примет:")
                   .arg(account);
    else if (rejection.isEmpty() && storeLocked)
        text = QCoreApplication::translate("PasswordPrompt",
                                           "Хранилище паролей не разблокировано. Введите пароль (%1); он будет "
                                           "использоваться только до закрытия программы и нигде не сохраняется:")
                   .arg(account);
    else if (rejection.isEmpty() && storeSilent)
        text = QCoreApplication::translate("PasswordPrompt",
                                           "Хранилище паролей не ответило. Введите пароль (%1); он будет использоваться "
                                           "только до закрытия программы и нигде не сохраняется:")
                   .arg(account);
    else if (rejection.isEmpty())
        text = QCoreApplication::translate("PasswordPrompt",
                                           "Хранилище паролей недоступно. Введите пароль (%1); он будет использоваться "
                                           "только до закрытия программы и нигде не сохраняется:")
                   .arg(account);
    else if (storeAvailable)
        text = rejection + QLatin1Char('\n') +
               QCoreApplication::translate("PasswordPrompt", "Введите пароль (%1) ещё раз; он будет сохранён, когда сервер "
                                                             "его примет:")
                   .arg(account);
    else
        text = rejection + QLatin1Char('\n') +
               QCoreApplication::translate("PasswordPrompt", "Введите пароль (%1) ещё раз; он будет использоваться только "
                                                             "до закрытия программы и нигде не сохраняется:")
                   .arg(account);
    dialog.setLabelText(text);
    // A long reason wraps instead of widening the box past the screen, and so does a server's
    // name too long for a line; the whole text is then in the tooltip.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setMinimumWidth(PromptTextWidth);
        tvp::SetOutsideText(label, text, PromptTextWidth);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().isEmpty())
        return false;
    *password = dialog.textValue();
    return true;
}

bool AskPasswordIfNeeded(QWidget* parent, const QString& account, const char* key, bool passwordUnavailable,
                         QString* password)
{
    const QString rejection = PasswordRejection(key);
    if (!passwordUnavailable && rejection.isEmpty() && !password->isEmpty())
        return true;
    // A password of this session stands for a store that could not keep it.
    const bool storeAvailable = !passwordUnavailable && !HasSessionPassword(key);
    QString typed;
    // A keyring left locked holds the password still: the user is told so, not that there is none.
    const bool storeLocked = passwordUnavailable && StoreLockedAtLastRead(key);
    const bool storeSilent = passwordUnavailable && StoreSilentAtLastRead(key);
    if (!AskPassword(parent, account, &typed, rejection, storeAvailable, storeLocked, storeSilent))
        return false;
    // Stored only once a server took it: a mistyped password never replaces anything.
    SetTypedPassword(key, typed, storeAvailable);
    *password = typed;
    return true;
}

} // namespace tvp
