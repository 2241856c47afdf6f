#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QLabel;

namespace Ui {
class OptionsDialog;
}

// The program's options: the catalogue file, language, shadows, antialiasing, the start-up
// switches and the update and order server accounts. Read from the settings when built; OK writes
// every key but the accounts', of which only what the user changed (the rest stays the
// installation's), Cancel nothing. In initial mode (first start, failed catalogue) OK never shows
// the restart message.
//
// The dialog opens at once whatever the password store does: it asks the store for the accounts'
// passwords without waiting on it and fills each in when the answer comes. A store that stays
// silent counts as not available, as a locked one does; a locked one is asked to unlock only once
// the user opens that account.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    OptionsDialog(QWidget* parent, bool initialMode);
    ~OptionsDialog() override;

    // The names of the folder's "*.base" files, newest first and by name where equally new.
    static QStringList ListCatalogueFiles(const QString& folder);

    // Host, user name, password, folder of each account as the dialog holds it: read from the
    // settings and, once it answered, the password store, then as the account editor left it.
    const QStringList& GetUpdatesAccount() const { return m_updatesAccount; }
    const QStringList& GetOrdersAccount() const { return m_ordersAccount; }
    // First start or a failed catalogue: OK never shows the restart message.
    bool IsInitialMode() const { return m_initialMode; }
    // The password store has not answered for every account yet.
    bool IsReadingPasswords() const { return m_updatesState.passwordPending || m_ordersState.passwordPending; }
    // OK was pressed, and the store has not ended every write of a typed password yet.
    bool IsWritingPasswords() const { return m_passwordWrites > 0; }

signals:
    // The store answered for an account's password, or its silence ended the wait.
    void passwordRead();

public slots:
    // Writes the settings; the typed passwords go to the store beside the dialog, which closes once
    // the store ended them (a silent one within its time) and told what it could not keep.
    void accept() override;
    // Not while the passwords are written.
    void reject() override;
    void on_updatesServerButton_clicked();
    void on_ordersServerButton_clicked();

private:
    struct AccountState
    {
        // The store has not answered yet: the dialog holds no password of it.
        bool passwordPending = true;
        // The store could not give the password back: what the dialog holds is not the password.
        bool passwordUnavailable = false;
        // Of that, the store was locked, or did not answer.
        bool storeLocked = false;
        bool storeSilent = false;
        // The password field itself was typed in: only then is the password written.
        bool passwordEdited = false;
    };

    // Asks the store for the password of key without waiting; it goes into account[2] once it comes.
    void ReadPasswordLater(QStringList& account, AccountState& state, const char* key);
    // The store's answer: taken unless the user typed a password meanwhile.
    void TakePassword(QStringList& account, AccountState& state, const char* key, const QString& password,
                      bool unavailable);
    // What the account editor says under the password field; empty when the store gave it.
    static QString PasswordNote(const AccountState& state);
    void EditAccount(QStringList& account, QString& certificate, bool& tlsRequired, AccountState& state,
                     const char* passwordKey, const QString& title);
    // Writes the account's fields but the password; true when the password is to be written.
    // read: the account as the dialog read it; only the fields that differ are stored.
    static bool WriteAccount(const QStringList& account, const QStringList& read, const AccountState& state,
                             const char* const keys[4]);
    // Stores the typed password of key beside the dialog; a password the store would not take is
    // told, and used until the program ends. account: whose password, as the box names it.
    void WritePasswordLater(const QString& password, const char* key, const QString& account);
    // Why the editor's values cannot be kept (empty when they can).
    static QString AccountProblem(const QString& host, const QString& certificate);

    // As read when the dialog was built.
    QString m_currentBaseName;
    int m_language = 0;
    int m_shadowQuality = 0;
    int m_fsaa = 0;
    // Host, user name, password, folder.
    QStringList m_updatesAccount;
    QStringList m_ordersAccount;
    // Each account's certificate file, empty for the system's store.
    QString m_updatesCertificate;
    QString m_ordersCertificate;
    // Each account's "TLS required".
    bool m_updatesTlsRequired = true;
    bool m_ordersTlsRequired = true;
    bool m_initialMode = false;
    // The accounts as read when the dialog was built (their passwords aside).
    struct ReadAccounts
    {
        QStringList updatesAccount;
        QStringList ordersAccount;
        QString updatesCertificate;
        QString ordersCertificate;
        bool updatesTlsRequired = true;
        bool ordersTlsRequired = true;
    } m_read;
    AccountState m_updatesState;
    AccountState m_ordersState;
    // The password writes OK started that have not ended; of those ended, the accounts whose
    // password was not stored and the store's last cause.
    int m_passwordWrites = 0;
    QStringList m_notStored;
    QString m_storeError;
    // Under the buttons while the passwords are written.
    QLabel* m_writingNote = nullptr;
    std::unique_ptr<Ui::OptionsDialog> ui;
};
