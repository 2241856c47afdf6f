#include "ftp_client.h"

#include <QFile>

QString FtpClient::ErrorMessage(const char* tlsSettingKey) const
{
    if (m_error == Error::CertificateFileBad) {
        const QString problem = CertificateFileProblem(m_account.certificateFile);
        return problem.isEmpty() ? tr("Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой "
                                      "файл в настройках учётной записи.")
                                       .arg(m_account.certificateFile, m_account.host)
                                 : problem + QLatin1Char(' ') + tr("Укажите файл сертификата в настройках учётной записи.");
    }
    return CauseText(m_error, m_account.host, m_account.startDir, m_certificateSubject, tlsSettingKey);
}

QString FtpClient::CauseText(Error error, const QString& host, const QString& folder, const QString& subject,
                             const char* tlsSettingKey)
{
    switch (error) {
    case Error::None:
        return QString();
    case Error::HostNotFound:
        return tr("Сервер %1 не найден. Проверьте адрес сервера в настройках и подключение к Интернету.").arg(host);
    case Error::ConnectFailed:
        return tr("Сервер %1 отказал в соединении. Проверьте адрес и порт сервера в настройках.").arg(host);
    case Error::TimedOut:
    case Error::Inactive:
        return tr("Сервер %1 не ответил вовремя.").arg(host);
    case Error::CertificateUntrusted:
        return tr("Сертификат сервера %1 не является доверенным%2. Укажите сертификат сервера в настройках учётной "
                  "записи.")
            .arg(host, subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    case Error::CertificateWrongHost:
        return tr("Сертификат сервера выдан для другого имени%2, а не для %1.")
            .arg(host, subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    case Error::TlsNotOffered:
        return TlsNotOfferedText(tlsSettingKey);
    case Error::TlsFailed:
        return tr("Не удалось установить защищённое соединение с сервером %1.").arg(host);
    case Error::LoginFailed:
        return tr("Сервер %1 отклонил имя пользователя или пароль.").arg(host);
    case Error::ChangeDirFailed:
        return tr("Папка «%1» на сервере не найдена.").arg(folder);
    case Error::NoPermission:
        return tr("Нет прав на запись в папку «%1» на сервере.").arg(folder);
    case Error::UploadCut:
        return tr("Передача прервана: сервер не подтвердил получение файла целиком.");
    case Error::TooLarge:
        return tr("Файл на сервере больше допустимого.");
    case Error::CertificateFileBad:
        return tr("Файл сертификата учётной записи не удаётся использовать.");
    case Error::Cancelled:
        return tr("Отменено пользователем.");
    case Error::NotFound:
        return tr("Файл на сервере %1 не найден.").arg(host);
    case Error::TransferFailed:
        break;
    }
    return tr("Ошибка обмена с сервером %1.").arg(host);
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
