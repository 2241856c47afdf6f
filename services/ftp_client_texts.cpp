/*
 * Builds the user-facing texts the FTP client shows for a failed or doubtful exchange.
 * ErrorMessage reads the client's recorded error and transfer state, picks the most specific text
 * it can, and otherwise hands off to CauseText, which has a sentence for each Error.
 * SetInInstallationFile decides whether an account exists only in the installation's file; when it
 * does, texts name that file's keys instead of pointing to the account window. Durations are
 * rounded up to seconds or minutes, and negative byte counts are clamped to zero before being
 * formatted. The only reads of outside state are ErrorMessage's use of the client's members and
 * CertificateFileProblem's read of the certificate file.
 */
#include "ftp_client.h"

#include "settings_keys.h"
#include "tvp_utils.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <optional>

namespace {

// The server's name as a certificate or a name lookup knows it: the port is no part of it.
QString HostName(const QString& host)
{
    // The name is used only when ParseHost reports success; otherwise the text passed in comes
    // back unchanged.
    QString name;
    return FtpClient::ParseHost(host, &name) ? name : host;
}

// What can be done about a transfer that went too slowly or stood still.
QString NextStepText()
{
    // This is shared advice, added after the speed and stall texts so that they all end with the
    // same next step.
    return FtpClient::tr("Проверьте подключение к Интернету и повторите попытку позже; если ошибка повторится, сообщите "
                         "о ней поставщику.");
}

// The keys of an account that has no window of its own (the tips): the installation's file is the
// one place where it is set, so its texts name the key there instead of the account's settings.
struct InstallationKeys
{
    // These are full keys including the group prefix, as SetInInstallationFile builds them;
    // KeyName strips the group only when a key is shown to the user.
    QByteArray host;
    QByteArray userName;
    QByteArray password;
    QByteArray certificateFile;
};

// A key as the installation's file spells it, without the group.
QString KeyName(const char* key)
{
    // section(-1) keeps whatever follows the last '/'. For example, "options/tipsAccount_host"
    // gives "tipsAccount_host", and a key with no '/' comes back whole.
    return QString::fromLatin1(key).section(QLatin1Char('/'), -1);
}

// The keys of the account whose "TLS required" is tlsSettingKey, when it is set in the installation's
// file only; none for an account the user sets in its window.
std::optional<InstallationKeys> SetInInstallationFile(const char* tlsSettingKey)
{
    // Accounts the user sets in a window get no keys here, so every caller falls back to advice
    // that points to the settings.
    if (!tvp::AccountSetInInstallationFile(tlsSettingKey))
        return std::nullopt;
    // Its keys share the part before the first '_' ("options/tipsAccount_").
    const QByteArray key(tlsSettingKey);
    // For example, with "options/tipsAccount_tls" the first '_' is at index 19, so left(20) gives
    // "options/tipsAccount_". A key with no '_' gives indexOf -1 and left(0), which leaves the
    // bare names "host", "userName" and so on.
    const QByteArray account = key.left(key.indexOf('_') + 1);
    return InstallationKeys{account + "host", account + "userName", account + "password", account + "certificateFile"};
}

// A refused login of an account set in the installation's file: the program has no question to ask
// for its password, only the file gives one anew.
QString InstallationLoginFailedText(const QString& host, const InstallationKeys& keys)
{
    // The refusal sentence comes first, then advice naming the userName and password keys without
    // their group, so the user can find them under [options].
    return FtpClient::LoginRefusedText(host) + QLatin1Char(' ') +
           FtpClient::tr("Проверьте имя пользователя и пароль: параметры %1 и %2 раздела [options] файла install.ini "
                         "в папке программы; если они верны, сообщите об этом поставщику.")
               .arg(KeyName(keys.userName.constData()), KeyName(keys.password.constData()));
}

} // namespace

// Returns a phrase, not a sentence: callers put it inside parentheses or after "check" in a larger
// text.
QString FtpClient::InstallationKeyText(const char* key)
{
    return tr("параметр %1 раздела [options] файла install.ini в папке программы").arg(KeyName(key));
}

QString FtpClient::DurationText(qint64 ms)
{
    // Rounds up to whole seconds, and a negative input counts as 0. For example, 1 ms gives "1 s".
    // 119001 ms gives 120 s, which is no longer under 120, so it switches to minutes: (120 + 59) /
    // 60 = 2. 150000 ms gives (150 + 59) / 60 = 3 min, so minutes are also rounded up.
    const qint64 seconds = (std::max<qint64>(0, ms) + 999) / 1000;
    // A number and its unit stay on one line.
    return (seconds < 120 ? tr("%1 с").arg(seconds) : tr("%1 мин").arg((seconds + 59) / 60))
        .replace(QLatin1Char(' '), QChar::Nbsp);
}

// The checks run in order, and the first match wins. The specific cases come first, and anything
// left over reaches CauseText at the end.
QString FtpClient::ErrorMessage(const char* tlsSettingKey) const
{
    const std::optional<InstallationKeys> installation = SetInInstallationFile(tlsSettingKey);
    // An empty problem means the file opened and holds a PEM certificate. The text then blames how
    // well the file fits this host rather than how it is read.
    if (m_error == Error::CertificateFileBad) {
        const QString problem = CertificateFileProblem(m_account.certificateFile);
        if (installation) {
            const QString where = InstallationKeyText(installation->certificateFile.constData());
            return problem.isEmpty() ? tr("Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой "
                                          "файл (%3).")
                                           .arg(m_account.certificateFile, m_account.host, where)
                                     : problem + QLatin1Char(' ') + tr("Укажите файл сертификата (%1).").arg(where);
        }
        // This is the same choice for an account with a window: the advice points to the account
        // settings instead of a key.
        return problem.isEmpty() ? tr("Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой "
                                      "файл в настройках учётной записи.")
                                       .arg(m_account.certificateFile, m_account.host)
                                 : problem + QLatin1Char(' ') + tr("Укажите файл сертификата в настройках учётной записи.");
    }
    // A refused password of the store is asked for before the next attempt; the installation's file
    // alone gives one anew.
    if (m_error == Error::LoginFailed && installation)
        return InstallationLoginFailedText(m_account.host, *installation);
    // The flag only chooses the wording. An account with a password key is told that the password
    // will be asked for again; one without is told to check both name and password.
    if (m_error == Error::LoginFailed)
        return LoginFailedText(m_account.host, m_account.passwordKey != nullptr);
    const bool upload = m_op == Operation::Put;
    // Going past the limit for the whole exchange takes precedence over the list and transfer
    // slowness texts below.
    if (m_error == Error::TooSlow && m_pastTotal)
        return PastWholeLimitText(m_account.host, WholeLimitMs());
    // A listing has no file size to show, so this text gives the host, the deadline and the
    // minimum speed, clamped to zero.
    if (m_error == Error::TooSlow && m_op == Operation::List)
        return tr("Список файлов на сервере %1 не получен за отведённые ему %2: сервер передавал его медленнее %3/с. ")
                   .arg(m_account.host, DurationText(DeadlineMs()),
                        tvp::ByteSizeToText(quint64(std::max<qint64>(0, m_limits.minBytesPerSecond)))) +
               NextStepText();
    // The size shown is the upload's byte count for a Put. For any other operation it is the cap
    // m_maxBytes, not the bytes actually received.
    if (m_error == Error::TooSlow)
        return TooSlowText(upload, upload ? m_upload.size() : m_maxBytes, DeadlineMs(), m_limits.minBytesPerSecond);
    // For an upload the total is the upload's own size. Otherwise it is the progress total,
    // clamped to zero, and a zero total makes StalledText leave out the "of total" part.
    if (m_error == Error::Stalled)
        return StalledText(upload, m_account.host, m_limits.inactivityMs, m_progressDone,
                           upload ? m_upload.size() : std::max<qint64>(0, m_progressTotal));
    // A refusal that ended the upload, not a connection that broke: the file went, or was not
    // taken, and the line is not to blame.
    if (m_error == Error::UploadCut && m_transferRefusal != 0 && m_transferRefusal != 426)
        return m_transferRefusal == 452 || m_transferRefusal == 552
                   ? tr("На сервере %1 не хватило места для файла (ответ сервера %2). Сообщите об этом поставщику.")
                         .arg(m_account.host)
                         .arg(m_transferRefusal)
                   : tr("Сервер %1 не принял файл: на передачу он ответил ошибкой (ответ сервера %2). Повторите "
                        "отправку позже; если ошибка повторится, сообщите о ней поставщику.")
                         .arg(m_account.host)
                         .arg(m_transferRefusal);
    // A negative m_shortBytes skips this text. The error then reaches CauseText, whose
    // TransferFailed case gives the general exchange error.
    if (m_error == Error::TransferFailed && m_op == Operation::Get && m_shortBytes >= 0)
        return DownloadCutText(m_account.host, m_shortBytes, m_announcedSize);
    // The whole-file size shown is the upload's size for a Put, and the size the server announced
    // for a download.
    if (m_error == Error::Unconfirmed)
        return UnconfirmedText(m_unconfirmed, upload, m_account.host, m_earlyReply, m_shortBytes,
                               upload ? m_upload.size() : m_announcedSize);
    // A TooLarge error from a download does not match here; it gets CauseText's shorter file text.
    if (m_error == Error::TooLarge && m_op == Operation::List)
        return tr("Список файлов на сервере %1 больше допустимого (%2). Сообщите об этом поставщику.")
            .arg(m_account.host, tvp::ByteSizeToText(quint64(std::max<qint64>(0, m_maxBytes))));
    // Also reached by an UploadCut with no refusal code or with 426, and by a TransferFailed that
    // is not a short download.
    return CauseText(m_error, m_account.host, m_account.startDir, m_certificateSubject, tlsSettingKey);
}

// Both byte counts are clamped to zero before formatting. The sentence always ends with
// NextStepText's advice.
QString FtpClient::TooSlowText(bool upload, qint64 bytes, qint64 limitMs, qint64 minBytesPerSecond)
{
    const QString size = tvp::ByteSizeToText(quint64(std::max<qint64>(0, bytes)));
    const QString speed = tvp::ByteSizeToText(quint64(std::max<qint64>(0, minBytesPerSecond)));
    return (upload ? tr("Передача файла (%1) не уложилась в отведённые ей %2: сервер принимал данные медленнее %3/с. ")
                   : tr("Загрузка файла (%1) не уложилась в отведённые ей %2: сервер отдавал данные медленнее %3/с. "))
               .arg(size, DurationText(limitMs), speed) +
           NextStepText();
}

// Negative counts show as zero, so a total that was never announced reads as "0" rather than a
// negative size.
QString FtpClient::DownloadCutText(const QString& host, qint64 done, qint64 total)
{
    return tr("Передача файла с сервера %1 прервалась: получено %2 из %3. Повторите попытку позже; если ошибка "
              "повторится, сообщите о ней поставщику.")
        .arg(host, tvp::ByteSizeToText(quint64(std::max<qint64>(0, done))),
             tvp::ByteSizeToText(quint64(std::max<qint64>(0, total))));
}

// how selects the cause. The upload flag only changes the wording for EarlyReply and ShortReply;
// ShortKept and DataUnread always speak of a file being taken. reply is used only by EarlyReply,
// and done and total only by ShortKept and ShortReply. Any other value, such as None from
// CauseText, gives the plain "not confirmed" sentence.
QString FtpClient::UnconfirmedText(Unconfirmed how, bool upload, const QString& host, int reply, qint64 done, qint64 total)
{
    const auto size = [](qint64 bytes) { return tvp::ByteSizeToText(quint64(std::max<qint64>(0, bytes))); };
    QString cause;
    if (how == Unconfirmed::EarlyReply)
        cause = upload ? tr("Сервер %1 ответил, что файл принят (ответ сервера %2), ещё до того, как получил его данные: "
                            "приём файла не подтверждён.")
                             .arg(host)
                             .arg(reply)
                       : tr("Сервер %1 ответил, что передача окончена (ответ сервера %2), так и не передав данных.")
                             .arg(host)
                             .arg(reply);
    else if (how == Unconfirmed::ShortKept)
        cause = tr("Сервер %1 подтвердил приём файла, но сохранил только %2 из %3: файл принят не целиком.")
                    .arg(host, size(done), size(total));
    else if (how == Unconfirmed::ShortReply)
        cause = upload ? tr("Сервер %1 подтвердил приём файла, когда ему было передано только %2 из %3: файл принят не "
                            "целиком.")
                             .arg(host, size(done), size(total))
                       : tr("Сервер %1 подтвердил передачу файла, когда было получено только %2 из %3: файл получен не "
                            "целиком.")
                             .arg(host, size(done), size(total));
    else if (how == Unconfirmed::DataUnread)
        cause = tr("Сервер %1 подтвердил приём файла, но закрыл соединение, не дочитав данные: файл принят не целиком.")
                    .arg(host);
    else
        cause = tr("Сервер %1 не подтвердил передачу файла.").arg(host);
    // Every cause, whichever branch built it, ends with the same advice to retry and report.
    return cause + QLatin1Char(' ') +
           tr("Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.");
}

// Used when the whole exchange went past its limit, whatever the operation; it names the host and
// the limit but no sizes.
QString FtpClient::PastWholeLimitText(const QString& host, qint64 limitMs)
{
    return tr("Обмен с сервером %1 не уложился в отведённые ему %2: сервер отвечал или передавал данные слишком "
              "медленно. ")
               .arg(host, DurationText(limitMs)) +
           NextStepText();
}

// silentMs is the inactivity limit that was exceeded. done and total are clamped to zero, so a
// missing progress count shows as zero.
QString FtpClient::StalledText(bool upload, const QString& host, qint64 silentMs, qint64 done, qint64 total)
{
    const QString moved = tvp::ByteSizeToText(quint64(std::max<qint64>(0, done)));
    const QString whole = tvp::ByteSizeToText(quint64(std::max<qint64>(0, total)));
    // Only the data's standing still is seen, not why: a server that reads or sends slowly moves it
    // in steps far apart.
    const QString cause = upload
        ? tr("Данные не уходили на сервер %1 в течение %2 (передано %3 из %4): сервер принимает их слишком медленно "
             "или перестал принимать.")
              .arg(host, DurationText(silentMs), moved, whole)
        : total > 0 ? tr("Данные не приходили с сервера %1 в течение %2 (получено %3 из %4): сервер передаёт их слишком "
                         "медленно или перестал передавать.")
                          .arg(host, DurationText(silentMs), moved, whole)
                    : tr("Данные не приходили с сервера %1 в течение %2 (получено %3): сервер передаёт их слишком "
                         "медленно или перестал передавать.")
                          .arg(host, DurationText(silentMs), moved);
    // As with the slowness texts, the cause is followed by the shared next step.
    return cause + QLatin1Char(' ') + NextStepText();
}

// Has one case for each Error. TransferFailed breaks out of the switch on purpose and gets the
// general text after it.
QString FtpClient::CauseText(Error error, const QString& host, const QString& folder, const QString& subject,
                             const char* tlsSettingKey)
{
    // An account without a window is told the key of its installation's file instead of its settings.
    const std::optional<InstallationKeys> installation = SetInInstallationFile(tlsSettingKey);
    // For each case with an installation-file variant, that variant is checked before the settings
    // variant.
    switch (error) {
    case Error::None:
        return QString();
    // HostName drops the port, because a name lookup failed and the port played no part in it.
    case Error::HostNotFound:
        if (installation)
            return tr("Сервер %1 не найден. Проверьте адрес сервера (%2) и подключение к Интернету.")
                .arg(HostName(host), InstallationKeyText(installation->host.constData()));
        return tr("Сервер %1 не найден. Проверьте адрес сервера в настройках и подключение к Интернету.").arg(HostName(host));
    // The host is kept with its port here, since a wrong port can cause the refusal, and the
    // advice names both.
    case Error::ConnectFailed:
        if (installation)
            return tr("Сервер %1 отказал в соединении. Проверьте адрес и порт сервера (%2).")
                .arg(host, InstallationKeyText(installation->host.constData()));
        return tr("Сервер %1 отказал в соединении. Проверьте адрес и порт сервера в настройках.").arg(host);
    // The same split as ConnectFailed: an installation account is pointed to its host key, while
    // others are pointed to the settings.
    case Error::TimedOut:
        if (installation)
            return tr("Сервер %1 не ответил вовремя. Проверьте адрес и порт сервера (%2) и подключение к Интернету; "
                      "если они верны, повторите попытку позже.")
                .arg(host, InstallationKeyText(installation->host.constData()));
        return tr("Сервер %1 не ответил вовремя. Проверьте адрес и порт сервера в настройках и подключение к "
                  "Интернету; если они верны, повторите попытку позже.")
            .arg(host);
    case Error::TlsTimedOut:
        // Its address and port are right: it greeted, and only the handshake it took up never ended.
        return tr("Сервер %1 ответил, но не завершил установку защищённого соединения (TLS). Повторите попытку позже; "
                  "если ошибка повторится, сообщите о ней поставщику.")
            .arg(host);
    // Gives no settings advice: the connection worked and then went quiet.
    case Error::Inactive:
        return tr("Сервер %1 перестал отвечать. Повторите попытку позже; если ошибка повторится, сообщите о ней "
                  "поставщику.")
            .arg(host);
    // The certificate subject is added in parentheses only when one was captured; an empty subject
    // adds nothing.
    case Error::CertificateUntrusted:
        if (installation)
            return tr("Сертификат сервера %1 не является доверенным%2. Укажите файл сертификата сервера (%3).")
                .arg(host, subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject),
                     InstallationKeyText(installation->certificateFile.constData()));
        return tr("Сертификат сервера %1 не является доверенным%2. Укажите сертификат сервера в настройках учётной "
                  "записи.")
            .arg(host, subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    // HostName is used because a certificate names a host without a port. %1 and %2 are filled in
    // the order the text reads them.
    case Error::CertificateWrongHost:
        if (installation)
            return tr("Сертификат сервера выдан для другого имени%2, а не для %1. Проверьте адрес сервера (%3): он "
                      "должен совпадать с именем в сертификате; если адрес верен, сообщите об этом поставщику.")
                .arg(HostName(host), subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject),
                     InstallationKeyText(installation->host.constData()));
        return tr("Сертификат сервера выдан для другого имени%2, а не для %1. Проверьте адрес сервера в настройках: "
                  "он должен совпадать с именем в сертификате; если адрес верен, сообщите об этом поставщику.")
            .arg(HostName(host), subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    // The advice depends on where the TLS flag is set, so the whole text is built by
    // TlsNotOfferedText.
    case Error::TlsNotOffered:
        return TlsNotOfferedText(tlsSettingKey);
    case Error::DataTlsRefused:
        // Allowing an exchange without encryption would send the file in clear: not advised.
        return tr("Сервер %1 принял вход по защищённому соединению (TLS), но отказался шифровать передачу данных, "
                  "поэтому данные не переданы. Сообщите об этом поставщику.")
            .arg(host);
    // Gives the same advice as for ConnectFailed, since a wrong port often leads to a failed
    // handshake.
    case Error::TlsFailed:
        if (installation)
            return tr("Не удалось установить защищённое соединение с сервером %1. Проверьте адрес и порт сервера (%2); "
                      "если они верны, сообщите об этом поставщику.")
                .arg(host, InstallationKeyText(installation->host.constData()));
        return tr("Не удалось установить защищённое соединение с сервером %1. Проверьте адрес и порт сервера в "
                  "настройках; если они верны, сообщите об этом поставщику.")
            .arg(host);
    // Called from here, LoginFailedText always gets false, so the user is told to check both name
    // and password.
    case Error::LoginFailed:
        return installation ? InstallationLoginFailedText(host, *installation) : LoginFailedText(host, false);
    case Error::ChangeDirFailed:
        // The server says no the same way for a folder that is not there and one closed to the user.
        // The installation's file names no folder: the supplier knows the right one.
        if (installation)
            return tr("Папка «%1» на сервере не найдена или закрыта для вашей учётной записи. Сообщите об этом "
                      "поставщику.")
                .arg(folder);
        return tr("Папка «%1» на сервере не найдена или закрыта для вашей учётной записи. Проверьте папку в настройках "
                  "учётной записи или узнайте правильную папку у поставщика.")
            .arg(folder);
    // Names the starting folder, not a host, since it is the write permission there that was
    // refused.
    case Error::NoPermission:
        return tr("Нет прав на запись в папку «%1» на сервере. Попросите поставщика разрешить вашей учётной записи "
                  "запись в эту папку.")
            .arg(folder);
    // This is the fallback wording; ErrorMessage has already handled refusals other than 426.
    case Error::UploadCut:
        return tr("Передача прервана: сервер не подтвердил получение файла целиком. Повторите отправку; если обрыв "
                  "повторится, проверьте подключение к Интернету или сообщите о нём поставщику.");
    // Reached for downloads only; a listing's TooLarge is handled earlier in ErrorMessage.
    case Error::TooLarge:
        return tr("Файл на сервере больше допустимого. Сообщите об этом поставщику.");
    case Error::CertificateFileBad:
        return tr("Файл сертификата учётной записи не удаётся использовать.");
    case Error::Cancelled:
        return tr("Отменено пользователем.");
    // Names only the host, since no file name is passed to this function.
    case Error::NotFound:
        return tr("Файл на сервере %1 не найден. Сообщите об этом поставщику.").arg(host);
    case Error::BadReply:
        return tr("Сервер %1 ответил не так, как предписывает протокол FTP, и обмен прекращён. Повторите попытку "
                  "позже; если ошибка повторится, сообщите о ней поставщику.")
            .arg(host);
    // Used only when ErrorMessage did not build a more detailed slowness text.
    case Error::TooSlow:
        return tr("Сервер %1 передавал данные так медленно, что передача не уложилась в отведённое время. Проверьте "
                  "подключение к Интернету и повторите попытку позже.")
            .arg(host);
    case Error::Stalled:
        return tr("Данные файла дольше допустимого не шли между программой и сервером %1: сервер передаёт или "
                  "принимает их слишком медленно или перестал. Проверьте подключение к Интернету и повторите попытку "
                  "позже; если ошибка повторится, сообщите о ней поставщику.")
            .arg(host);
    // An account in the installation's file is pointed to its password key; others are pointed to
    // the account settings.
    case Error::NoPassword:
        if (installation)
            return tr("Пароль для сервера %1 не задан, поэтому вход на сервер не выполнялся. Укажите пароль (%2) или "
                      "сообщите об этом поставщику.")
                .arg(host, InstallationKeyText(installation->password.constData()));
        return tr("Пароль для сервера %1 не задан, поэтому вход на сервер не выполнялся. Укажите пароль в настройках "
                  "учётной записи.")
            .arg(host);
    case Error::DataConnectionFailed:
        return tr("Сервер %1 назвал для передачи данных адрес, к которому не удалось подключиться. Повторите попытку "
                  "позже; если ошибка повторится, сообщите о ней поставщику.")
            .arg(host);
    case Error::ConnectionLost:
        return tr("Сервер %1 разорвал соединение. Повторите попытку позже; если ошибка повторится, сообщите о ней "
                  "поставщику.")
            .arg(host);
    // Called with only three arguments, which gives the general "not confirmed" cause and the
    // shared advice.
    case Error::Unconfirmed:
        return UnconfirmedText(Unconfirmed::None, false, host);
    // Falls out of the switch to the general exchange error below.
    case Error::TransferFailed:
        break;
    }
    // Also covers any Error value the switch does not name.
    return tr("Ошибка обмена с сервером %1. Повторите попытку позже; если ошибка повторится, сообщите о ней "
              "поставщику.")
        .arg(host);
}

// Chooses which step a failure is reported against. Connection, TLS and certificate errors always
// count as Connect, whatever command was running. Write refusals and cut uploads count as Put, and
// login and folder errors have their own steps. Any other error keeps the current command, with
// None and Tls mapped to Connect.
FtpClient::Command FtpClient::FailedStep(Error error, Command command)
{
    switch (error) {
    case Error::ConnectFailed:
    case Error::HostNotFound:
    case Error::TimedOut:
    case Error::TlsTimedOut:
    case Error::TlsFailed:
    case Error::TlsNotOffered:
    case Error::CertificateUntrusted:
    case Error::CertificateWrongHost:
    case Error::CertificateFileBad:
        return Command::Connect;
    case Error::NoPermission:
    case Error::UploadCut:
        return Command::Put;
    case Error::LoginFailed:
    case Error::NoPassword:
        return Command::Login;
    case Error::ChangeDirFailed:
        return Command::ChangeDir;
    default:
        return command == Command::None || command == Command::Tls ? Command::Connect : command;
    }
}

// With an empty cause the step's text is returned alone, so no trailing space is added.
QString FtpClient::FailureText(const QString& failedStep, const QString& cause)
{
    return cause.isEmpty() ? failedStep : failedStep + QLatin1Char(' ') + cause;
}

// Kept separate so that both login texts start with the same sentence.
QString FtpClient::LoginRefusedText(const QString& host)
{
    return tr("Сервер %1 отклонил имя пользователя или пароль.").arg(host);
}

// askedAgain chooses between asking the user to check only the user name and asking them to check
// both name and password.
QString FtpClient::LoginFailedText(const QString& host, bool askedAgain)
{
    return LoginRefusedText(host) + QLatin1Char(' ') +
           (askedAgain ? tr("Проверьте имя пользователя в настройках учётной записи; пароль программа спросит при "
                            "следующей попытке.")
                       : tr("Проверьте имя пользователя и пароль."));
}

// An empty result means no problem was found. Opening the file is checked first, then the PEM
// header, which is looked for only in the first 1 MiB (1 << 20 = 1048576 bytes), so a certificate
// that starts later counts as missing.
QString FtpClient::CertificateFileProblem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Файл сертификата «%1» не удаётся прочитать.").arg(path);
    if (!file.read(qint64(1) << 20).contains("-----BEGIN CERTIFICATE-----"))
        return tr("В файле «%1» нет сертификата в формате PEM.").arg(path);
    return QString();
}

// The key without its group is what the installation-file advice tells the user to set to false.
QString FtpClient::TlsNotOfferedText(const char* settingKey)
{
    const QString key = KeyName(settingKey);
    const QString lead = tr("Сервер не предлагает шифрование (TLS), поэтому пароль не отправлен.");
    // An account without a window of its own is set in the installation's file.
    if (SetInInstallationFile(settingKey))
        return lead + QLatin1Char(' ') +
               tr("Обмен без шифрования можно разрешить параметром %1=false в разделе [options] файла install.ini в "
                  "папке программы.")
                   .arg(key);
    // The window's own words, so that the advice reads as the user sees it. What the account
    // window stores wins over the installation's file, so that is the one place to name.
    const char* button = key.startsWith(QLatin1String("updates")) ? QT_TRANSLATE_NOOP("OptionsDialog", "Update server...")
                                                                  : QT_TRANSLATE_NOOP("OptionsDialog", "Order server...");
    // The dialog strings are translated in their own contexts, so the window, button and check box
    // names match what the user sees. A key starting with "updates" picks the update-server
    // button; any other key picks the order-server button.
    return lead + QLatin1Char(' ') +
           tr("Обмен без шифрования можно разрешить в окне «%1», кнопка «%2»: снимите флажок «%3» и нажмите OK в "
              "обоих окнах.")
               .arg(QCoreApplication::translate("OptionsDialog", "Options"),
                    QCoreApplication::translate("OptionsDialog", button),
                    QCoreApplication::translate("EditSourceDialog", "Encrypted connection (TLS) only"));
}

// Used after a login that went out without encryption, to note that the password and data were
// sent in clear.
QString FtpClient::ClearLoginText(const QString& host)
{
    // A note: the log already calls its line a warning, and the order's end reads on after it.
    return tr("Примечание: сервер %1 не поддерживает шифрование, пароль и данные переданы открытым текстом.").arg(host);
}
