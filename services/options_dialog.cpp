#include "options_dialog.h"

#include "ui_options_dialog.h"

#include "file_dialog.h"
#include "ftp_client.h"
#include "outside_text_widget.h"
#include "program_globals.h"
#include "protected_password.h"
#include "services_resources.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "ui_edit_source_dialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>

#include <algorithm>
#include <memory>

namespace {

const char* const UpdatesKeys[4] = {tvp::keys::UpdatesHost, tvp::keys::UpdatesUserName, tvp::keys::UpdatesPassword,
                                    tvp::keys::UpdatesStartDir};
const char* const OrdersKeys[4] = {tvp::keys::OrdersHost, tvp::keys::OrdersUserName, tvp::keys::OrdersPassword,
                                   tvp::keys::OrdersStartDir};

// The password comes later, from the store (ReadPasswordLater).
QStringList ReadAccount(const char* const keys[4])
{
    return {tvp::ReadSetting(keys[0]).toString(), tvp::ReadSetting(keys[1]).toString(), QString(),
            tvp::ReadSetting(keys[3]).toString()};
}

// A stored index the combo box does not have would leave it without a current item and store -1
// on OK: the key's default is shown instead.
void SetIndex(QComboBox* box, int index, const char* key)
{
    if (index < 0 || index >= box->count()) {
        const tvp::SettingKey* entry = tvp::FindSettingKey(key);
        index = entry ? entry->defaultValue.toInt() : 0;
    }
    box->setCurrentIndex(index);
}

} // namespace

OptionsDialog::OptionsDialog(QWidget* parent, bool initialMode)
    : QDialog(parent)
    , m_initialMode(initialMode)
    , ui(std::make_unique<Ui::OptionsDialog>())
{
    InitServicesResources();
    ui->setupUi(this);

    const QStringList files = ListCatalogueFiles(GetProgramFolder());

    m_currentBaseName = tvp::ReadSetting(tvp::keys::CurrentBaseName).toString();
    m_language = tvp::ReadSetting(tvp::keys::Language).toInt();
    m_shadowQuality = tvp::ReadSetting(tvp::keys::ShadowQuality).toInt();
    m_fsaa = tvp::ReadSetting(tvp::keys::Fsaa).toInt();
    m_updatesAccount = ReadAccount(UpdatesKeys);
    m_ordersAccount = ReadAccount(OrdersKeys);
    m_updatesCertificate = tvp::ReadSetting(tvp::keys::UpdatesCertificateFile).toString();
    m_ordersCertificate = tvp::ReadSetting(tvp::keys::OrdersCertificateFile).toString();
    m_updatesTlsRequired = tvp::ReadSetting(tvp::keys::UpdatesTlsRequired).toBool();
    m_ordersTlsRequired = tvp::ReadSetting(tvp::keys::OrdersTlsRequired).toBool();
    m_read = {m_updatesAccount, m_ordersAccount, m_updatesCertificate, m_ordersCertificate, m_updatesTlsRequired,
              m_ordersTlsRequired};

    for (const QString& file : files) {
        QString dir, name, ext;
        tvp::SplitPath(dir, name, ext, file, '/');
        ui->baseBox->addItem(name);
        if (name == m_currentBaseName)
            ui->baseBox->setCurrentIndex(ui->baseBox->count() - 1);
    }

    SetIndex(ui->languageBox, m_language, tvp::keys::Language);
    SetIndex(ui->shadowQualBox, m_shadowQuality, tvp::keys::ShadowQuality);
    SetIndex(ui->fsaaBox, m_fsaa, tvp::keys::Fsaa);

    ui->showStartupDialog->setChecked(tvp::ReadSetting(tvp::keys::ShowStartupDialog).toBool());
    ui->autoCheckUpdates->setChecked(tvp::ReadSetting(tvp::keys::AutoCheckUpdates).toBool());
    ui->askAboutDealerDataBox->setChecked(tvp::ReadSetting(tvp::keys::AskAboutDealerData).toBool());
    ui->showTips->setChecked(tvp::ReadSetting(tvp::keys::ShowTips).toBool());
    ui->recoveryCopy->setChecked(tvp::ReadSetting(tvp::keys::RecoveryCopyOn).toBool());
    ui->recoveryCopyMinutes->setValue(tvp::ReadSetting(tvp::keys::RecoveryCopyMinutes).toInt());
    ui->recoveryCopyMinutes->setEnabled(ui->recoveryCopy->isChecked());
    connect(ui->recoveryCopy, &QCheckBox::toggled, ui->recoveryCopyMinutes, &QWidget::setEnabled);

    // Asked last: even a store that answers at once answers from the event loop.
    ReadPasswordLater(m_updatesAccount, m_updatesState, UpdatesKeys[2]);
    ReadPasswordLater(m_ordersAccount, m_ordersState, OrdersKeys[2]);
}

void OptionsDialog::ReadPasswordLater(QStringList& account, AccountState& state, const char* key)
{
    // The first start shows this dialog before anything else: never a wait on the store, nor a
    // question of it (a locked store is asked once the user opens the account).
    tvp::ReadPasswordWithoutWaiting(key, this, [this, &account, &state, key](const QString& password, bool unavailable) {
        TakePassword(account, state, key, password, unavailable);
    });
}

void OptionsDialog::TakePassword(QStringList& account, AccountState& state, const char* key, const QString& password,
                                 bool unavailable)
{
    state.passwordPending = false;
    state.passwordUnavailable = unavailable;
    state.storeLocked = unavailable && tvp::StoreLockedAtLastRead(key);
    state.storeSilent = unavailable && tvp::StoreSilentAtLastRead(key);
    if (!state.passwordEdited)
        account[2] = password;
    emit passwordRead();
}

QString OptionsDialog::PasswordNote(const AccountState& state)
{
    if (state.passwordPending)
        return tr("Пароль ещё читается из хранилища паролей.");
    if (!state.passwordUnavailable)
        return QString();
    return (state.storeLocked   ? tr("Хранилище паролей не разблокировано: пароль не прочитан.")
            : state.storeSilent ? tr("Хранилище паролей не ответило: пароль не прочитан.")
                                : tr("Хранилище паролей недоступно: служба хранения паролей не запущена или не отвечает."))
        + QLatin1Char(' ') + tr("Сохранённый пароль останется прежним, если не ввести новый.");
}

OptionsDialog::~OptionsDialog() = default;

QStringList OptionsDialog::ListCatalogueFiles(const QString& folder)
{
    QFileInfoList infos = QDir(folder).entryInfoList({QStringLiteral("*.base")}, QDir::Files);
    std::stable_sort(infos.begin(), infos.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        if (ta != tb)
            return ta > tb;
        return a.fileName() < b.fileName();
    });
    QStringList names;
    for (const QFileInfo& info : infos)
        names.append(info.fileName());
    return names;
}

void OptionsDialog::accept()
{
    const QString baseName = ui->baseBox->currentText();
    const int language = ui->languageBox->currentIndex();
    const int shadowQuality = ui->shadowQualBox->currentIndex();
    const int fsaa = ui->fsaaBox->currentIndex();

    const bool changed = baseName != m_currentBaseName || language != m_language ||
                         shadowQuality != m_shadowQuality || fsaa != m_fsaa;
    if (changed && !m_initialMode)
        QMessageBox::information(this, tr("Настройки"), tr("Настройки будут применены при следующем запуске программы."),
                                 QMessageBox::Ok, QMessageBox::Ok);

    tvp::WriteSetting(tvp::keys::CurrentBaseName, baseName);
    tvp::WriteSetting(tvp::keys::Language, language);
    tvp::WriteSetting(tvp::keys::ShadowQuality, shadowQuality);
    tvp::WriteSetting(tvp::keys::Fsaa, fsaa);
    tvp::WriteSetting(tvp::keys::ShowStartupDialog, ui->showStartupDialog->isChecked());
    tvp::WriteSetting(tvp::keys::AutoCheckUpdates, ui->autoCheckUpdates->isChecked());
    tvp::WriteSetting(tvp::keys::AskAboutDealerData, ui->askAboutDealerDataBox->isChecked());
    tvp::WriteSetting(tvp::keys::ShowTips, ui->showTips->isChecked());
    tvp::WriteSetting(tvp::keys::RecoveryCopyOn, ui->recoveryCopy->isChecked());
    tvp::WriteSetting(tvp::keys::RecoveryCopyMinutes, ui->recoveryCopyMinutes->value());
    // The accounts come from the installation's file until the user changes them: only a change is
    // stored, so that a later change of that file still counts.
    tvp::WriteChangedSetting(tvp::keys::UpdatesCertificateFile, m_read.updatesCertificate, m_updatesCertificate);
    tvp::WriteChangedSetting(tvp::keys::UpdatesTlsRequired, m_read.updatesTlsRequired, m_updatesTlsRequired);
    tvp::WriteChangedSetting(tvp::keys::OrdersCertificateFile, m_read.ordersCertificate, m_ordersCertificate);
    tvp::WriteChangedSetting(tvp::keys::OrdersTlsRequired, m_read.ordersTlsRequired, m_ordersTlsRequired);
    // Every other setting is kept; the passwords go to the store beside the dialog, which waits
    // for them with its buttons off and says so.
    const bool updates = WriteAccount(m_updatesAccount, m_read.updatesAccount, m_updatesState, UpdatesKeys);
    const bool orders = WriteAccount(m_ordersAccount, m_read.ordersAccount, m_ordersState, OrdersKeys);
    if (!updates && !orders) {
        QDialog::accept();
        return;
    }
    m_passwordWrites = int(updates) + int(orders);
    m_notStored.clear();
    ui->buttonBox->setEnabled(false);
    if (!m_writingNote) {
        m_writingNote = new QLabel(this);
        m_writingNote->setObjectName(QStringLiteral("passwordWritingNote"));
        m_writingNote->setWordWrap(true);
        layout()->addWidget(m_writingNote);
    }
    m_writingNote->setText(tr("Пароль сохраняется в хранилище паролей..."));
    m_writingNote->show();
    if (updates)
        WritePasswordLater(m_updatesAccount.value(2), UpdatesKeys[2], tr("сервера обновлений"));
    if (orders)
        WritePasswordLater(m_ordersAccount.value(2), OrdersKeys[2], tr("сервера заказов"));
}

void OptionsDialog::reject()
{
    // The passwords typed are being stored: their end is told before the dialog goes.
    if (IsWritingPasswords())
        return;
    QDialog::reject();
}

void OptionsDialog::WritePasswordLater(const QString& password, const char* key, const QString& account)
{
    tvp::WritePasswordWithoutWaiting(key, password, this, [this, password, key, account](bool written, const QString& error) {
        if (!written) {
            // Used until the program ends.
            tvp::SetSessionPassword(key, password);
            m_notStored << account;
            m_storeError = error;
        }
        if (--m_passwordWrites > 0)
            return;
        m_writingNote->hide();
        ui->buttonBox->setEnabled(true);
        // The store's own reason may be long.
        if (!m_notStored.isEmpty())
            tvp::OutsideTextBox(this, QMessageBox::Warning, tr("Настройки"),
                                tr("Пароль %1 не сохранён: %2. Остальные настройки сохранены. Пароль будет "
                                   "использоваться до закрытия программы; после запуска его спросят снова, когда он "
                                   "понадобится.")
                                    .arg(m_notStored.join(tr(" и ")), m_storeError));
        QDialog::accept();
    });
}

bool OptionsDialog::WriteAccount(const QStringList& account, const QStringList& read, const AccountState& state,
                                 const char* const keys[4])
{
    for (const int field : {0, 1, 3})
        tvp::WriteChangedSetting(keys[field], read.value(field), account.value(field));
    // Only the user's own typing is written: the field may hold the installation's password, or
    // nothing for one the store would not give back, and an empty entry would hide the
    // installation's. A field emptied by the user removes the stored password.
    if (!state.passwordEdited)
        return false;
    // An emptied field removes only a password the dialog had shown: one the store did not give
    // (silent, locked or not answered yet) is never taken out unseen.
    return !(account.value(2).isEmpty() && (state.passwordPending || state.passwordUnavailable));
}

QString OptionsDialog::AccountProblem(const QString& host, const QString& certificate)
{
    if (!host.trimmed().isEmpty() && !FtpClient::ParseHost(host))
        return tr("Адрес сервера «%1» не распознан. Укажите имя или адрес сервера, при необходимости с портом: "
                  "ftp.example.ru, ftp.example.ru:2121, 192.0.2.10, 2001:db8::1, [2001:db8::1]:2121.")
            .arg(host);
    if (!certificate.isEmpty())
        return FtpClient::CertificateFileProblem(certificate);
    return QString();
}

void OptionsDialog::on_updatesServerButton_clicked()
{
    EditAccount(m_updatesAccount, m_updatesCertificate, m_updatesTlsRequired, m_updatesState, UpdatesKeys[2],
                tr("Сервер обновлений"));
}

void OptionsDialog::on_ordersServerButton_clicked()
{
    EditAccount(m_ordersAccount, m_ordersCertificate, m_ordersTlsRequired, m_ordersState, OrdersKeys[2],
                tr("Сервер заказов"));
}

void OptionsDialog::EditAccount(QStringList& account, QString& certificate, bool& tlsRequired, AccountState& state,
                                const char* passwordKey, const QString& title)
{
    if (state.storeLocked && !state.passwordEdited && !state.passwordPending) {
        // The user opened the account: now the store may ask to be unlocked, as sending an order
        // does. The editor opens meanwhile and takes the answer when it comes.
        state.passwordPending = true;
        tvp::ReadPasswordAskingWithoutWaiting(passwordKey, this,
            [this, &account, &state, passwordKey](const QString& password, bool unavailable) {
                TakePassword(account, state, passwordKey, password, unavailable);
            });
    }
    auto editor = std::make_unique<QDialog>(this);
    QDialog* dialog = editor.get();
    Ui::EditSourceDialog form;
    form.setupUi(dialog);
    dialog->setWindowTitle(title);
    form.addressEdit->setText(account.value(0));
    form.loginEdit->setText(account.value(1));
    form.dirEdit->setText(account.value(3));
    form.certificateEdit->setText(certificate);
    form.tlsRequiredBox->setChecked(tlsRequired);
    bool passwordTyped = false;
    connect(form.passwordEdit, &QLineEdit::textEdited, dialog, [&passwordTyped]() { passwordTyped = true; });
    // The store's answer may come while the editor is open: what the user typed stays.
    const auto showPassword = [dialog, &form, &account, &state, &passwordTyped]() {
        if (!passwordTyped)
            form.passwordEdit->setText(account.value(2));
        const QString note = PasswordNote(state);
        const bool hadNote = !form.passwordNote->text().isEmpty();
        form.passwordNote->setText(note);
        form.passwordNote->setVisible(!note.isEmpty());
        // The lines of a wrapped note are more than a window's layout asks room for; the layout
        // takes the new text in first, or the size would be the old text's.
        if (hadNote || !note.isEmpty()) {
            dialog->layout()->activate();
            dialog->adjustSize();
        }
    };
    showPassword();
    connect(this, &OptionsDialog::passwordRead, dialog, showPassword);
    connect(form.certificateButton, &QToolButton::clicked, dialog, [dialog, &form]() {
        const QString path = tvp::AskOpenFileName(dialog, tr("Сертификат сервера"), form.certificateEdit->text(),
                                                  tr("Сертификаты (*.pem *.crt *.cer);;Все файлы (*)"));
        if (!path.isEmpty())
            form.certificateEdit->setText(path);
    });
    // Checked before the editor closes, so nothing unusable ever reaches a connection.
    disconnect(form.buttonBox, &QDialogButtonBox::accepted, dialog, nullptr);
    connect(form.buttonBox, &QDialogButtonBox::accepted, dialog, [dialog, &form]() {
        const QString problem = AccountProblem(form.addressEdit->text(), form.certificateEdit->text().trimmed());
        if (problem.isEmpty())
            dialog->accept();
        else
            tvp::OutsideTextBox(dialog, QMessageBox::Warning, dialog->windowTitle(), problem);
    });
    if (editor->exec() != QDialog::Accepted)
        return;
    account = {form.addressEdit->text().trimmed(), form.loginEdit->text(), form.passwordEdit->text(), form.dirEdit->text()};
    certificate = form.certificateEdit->text().trimmed();
    tlsRequired = form.tlsRequiredBox->isChecked();
    state.passwordEdited = state.passwordEdited || passwordTyped;
}
