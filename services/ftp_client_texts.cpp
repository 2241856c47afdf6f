#include "ftp_client.h"

#include "tvp_utils.h"

#include <QFile>

#include <algorithm>

namespace {

// The server's name as a certificate or a name lookup knows it: the port is no part of it.
QString HostName(const QString& host)
{
    QString name;
    return FtpClient::ParseHost(host, &name) ? name : host;
}

QString Duration(qint64 ms)
{
    const qint64 seconds = (ms + 999) / 1000;
    return seconds < 120 ? FtpClient::tr("%1 с").arg(seconds) : FtpClient::tr("%1 мин").arg((seconds + 59) / 60);
}

} // namespace

QString FtpClient::ErrorMessage(const char* tlsSettingKey) const
{
    if (m_error == Error::CertificateFileBad) {
        const QString problem = CertificateFileProblem(m_account.certificateFile);
        return problem.isEmpty() ? tr("Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой "
                                      "файл в настройках учётной записи.")
                                       .arg(m_account.certificateFile, m_account.host)
                                 : problem + QLatin1Char(' ') + tr("Укажите файл сертификата в настройках учётной записи.");
    }
    // A refused password of the store is asked for before the next attempt.
    if (m_error == Error::LoginFailed)
        return LoginFailedText(m_account.host, m_account.passwordKey != nullptr);
    // Past the whole transfer's limit the speed is not what failed.
    if (m_error == Error::TooSlow && !m_pastTotal)
        return TooSlowText(m_op == Operation::Put, m_op == Operation::Put ? m_upload.size() : m_maxBytes, DeadlineMs(),
                           m_limits.minBytesPerSecond);
    return CauseText(m_error, m_account.host, m_account.startDir, m_certificateSubject, tlsSettingKey);
}

QString FtpClient::TooSlowText(bool upload, qint64 bytes, qint64 limitMs, qint64 minBytesPerSecond)
{
    const QString size = tvp::ByteSizeToText(quint64(std::max<qint64>(0, bytes)));
    const QString speed = tvp::ByteSizeToText(quint64(std::max<qint64>(0, minBytesPerSecond)));
    return (upload ? tr("Передача файла (%1) не уложилась в отведённые ей %2: сервер принимал данные медленнее %3/с. ")
                   : tr("Загрузка файла (%1) не уложилась в отведённые ей %2: сервер отдавал данные медленнее %3/с. "))
               .arg(size, Duration(limitMs), speed) +
           tr("Проверьте подключение к Интернету и повторите попытку позже; если ошибка повторится, сообщите о ней "
              "поставщику.");
}

QString FtpClient::CauseText(Error error, const QString& host, const QString& folder, const QString& subject,
                             const char* tlsSettingKey)
{
    switch (error) {
    case Error::None:
        return QString();
    case Error::HostNotFound:
        return tr("Сервер %1 не найден. Проверьте адрес сервера в настройках и подключение к Интернету.").arg(HostName(host));
    case Error::ConnectFailed:
        return tr("Сервер %1 отказал в соединении. Проверьте адрес и порт сервера в настройках.").arg(host);
    case Error::TimedOut:
        return tr("Сервер %1 не ответил вовремя. Проверьте адрес и порт сервера в настройках и подключение к "
                  "Интернету; если они верны, повторите попытку позже.")
            .arg(host);
    case Error::Inactive:
        return tr("Сервер %1 перестал отвечать. Повторите попытку позже; если ошибка повторится, сообщите о ней "
                  "поставщику.")
            .arg(host);
    case Error::CertificateUntrusted:
        return tr("Сертификат сервера %1 не является доверенным%2. Укажите сертификат сервера в настройках учётной "
                  "записи.")
            .arg(host, subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    case Error::CertificateWrongHost:
        return tr("Сертификат сервера выдан для другого имени%2, а не для %1. Проверьте адрес сервера в настройках: "
                  "он должен совпадать с именем в сертификате; если адрес верен, сообщите об этом поставщику.")
            .arg(HostName(host), subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    case Error::TlsNotOffered:
        return TlsNotOfferedText(tlsSettingKey);
    case Error::TlsFailed:
        return tr("Не удалось установить защищённое соединение с сервером %1. Проверьте адрес и порт сервера в "
                  "настройках; если они верны, сообщите об этом поставщику.")
            .arg(host);
    case Error::LoginFailed:
        return LoginFailedText(host, false);
    case Error::ChangeDirFailed:
        return tr("Папка «%1» на сервере не найдена. Проверьте папку в настройках учётной записи или узнайте "
                  "правильную папку у поставщика.")
            .arg(folder);
    case Error::NoPermission:
        return tr("Нет прав на запись в папку «%1» на сервере. Попросите поставщика разрешить вашей учётной записи "
                  "запись в эту папку.")
            .arg(folder);
    case Error::UploadCut:
        return tr("Передача прервана: сервер не подтвердил получение файла целиком. Повторите отправку; если обрыв "
                  "повторится, проверьте подключение к Интернету или сообщите о нём поставщику.");
    case Error::TooLarge:
        return tr("Файл на сервере больше допустимого. Сообщите об этом поставщику.");
    case Error::CertificateFileBad:
        return tr("Файл сертификата учётной записи не удаётся использовать.");
    case Error::Cancelled:
        return tr("Отменено пользователем.");
    case Error::NotFound:
        return tr("Файл на сервере %1 не найден. Сообщите об этом поставщику.").arg(host);
    case Error::BadReply:
        return tr("Сервер %1 ответил не так, как предписывает протокол FTP, и обмен прекращён. Повторите попытку "
                  "позже; если ошибка повторится, сообщите о ней поставщику.")
            .arg(host);
    case Error::TooSlow:
        return tr("Сервер %1 передавал данные так медленно, что передача не уложилась в отведённое время. Проверьте "
                  "подключение к Интернету и повторите попытку позже.")
            .arg(host);
    case Error::TransferFailed:
        break;
    }
    return tr("Ошибка обмена с сервером %1. Повторите попытку позже; если ошибка повторится, сообщите о ней "
              "поставщику.")
        .arg(host);
}

QString FtpClient::LoginRefusedText(const QString& host)
{
    return tr("Сервер %1 отклонил имя пользователя или пароль.").arg(host);
}

QString FtpClient::LoginFailedText(const QString& host, bool askedAgain)
{
    return LoginRefusedText(host) + QLatin1Char(' ') +
           (askedAgain ? tr("Проверьте имя пользователя в настройках учётной записи; пароль программа спросит при "
                            "следующей попытке.")
                       : tr("Проверьте имя пользователя и пароль."));
}

QString FtpClient::CertificateFileProblem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Файл сертификата «%1» не удаётся прочитать.").arg(path);
    if (!file.read(qint64(1) << 20).contains("-----BEGIN CERTIFICATE-----"))
        return tr("В файле «%1» нет сертификата в формате PEM.").arg(path);
    return QString();
}

QString FtpClient::TlsNotOfferedText(const char* settingKey)
{
    const QString key = QString::fromLatin1(settingKey).section(QLatin1Char('/'), -1);
    const QString account = key.startsWith(QLatin1String("updates")) ? tr("Сервер обновлений...") : tr("Сервер заказов...");
    return tr("Сервер не предлагает шифрование (TLS), поэтому пароль не отправлен. Обмен без шифрования можно "
              "разрешить в окне «Настройки», кнопка «%1»: снимите флажок «Только с шифрованием (TLS)». Или "
              "параметром %2=false в разделе [options] файла install.ini в папке программы.")
        .arg(account, key);
}

QString FtpClient::ClearLoginText(const QString& host)
{
    return tr("Внимание: сервер %1 не поддерживает шифрование, пароль и данные переданы открытым текстом.").arg(host);
}
