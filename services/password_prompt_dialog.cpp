#include "password_prompt_dialog.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace tvp {

bool AskPassword(QWidget* parent, const QString& account, QString* password)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("passwordPrompt"));
    dialog.setWindowTitle(account);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setLabelText(QCoreApplication::translate(
        "PasswordPrompt", "Хранилище паролей недоступно. Введите пароль (%1); он будет использоваться только до "
                          "закрытия программы и нигде не сохраняется:")
                            .arg(account));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *password = dialog.textValue();
    return true;
}

} // namespace tvp
