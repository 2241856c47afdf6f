#include "version.h"

#include "build_info.h"
#include "file_problem.h"
#include "log.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cerrno>

QString g_contentVersion;
QString g_baseVersion;

Version::Version(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    int* fields[] = {&major, &minor, &revision, &content};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *fields[i] = parts.at(i).toInt(); // not a number gives 0
    if (parts.size() > 4)
        build = parts.at(4).toInt();
}

Version Version::GetCurrent()
{
    Version v;
    v.major = 3;
    v.minor = 0;
    v.revision = 0;
    v.content = g_contentVersion.toInt();
    v.build = TVP_BUILD_NUMBER;
    return v;
}

bool Version::operator>(const Version& other) const
{
    if (major != other.major)
        return major > other.major;
    if (minor != other.minor)
        return minor > other.minor;
    if (revision != other.revision)
        return revision > other.revision;
    return content > other.content;
}

bool Version::operator!=(const Version& other) const
{
    return major != other.major || minor != other.minor || revision != other.revision || content != other.content;
}

QString Version::ToString(const QString& format) const
{
    // QString::arg would warn about every value that has no placeholder left, and the warning
    // would land in the log on every save; so fill only the placeholders that are there.
    const QString values[] = {QString::number(major), QString::number(minor), QString::number(revision),
                              QString::number(content), QString::number(build), g_baseVersion};
    QString out;
    out.reserve(format.size() + 32);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('%') && i + 1 < format.size()) {
            const int digit = format.at(i + 1).digitValue();
            if (digit >= 1 && digit <= 6) {
                out += values[digit - 1];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool ReadContentVersion(QString* reason)
{
    QString ignored;
    if (!reason)
        reason = &ignored;
    QFile file(QStringLiteral("content.v"));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        // The system's own words to the log, for a file that is there; the user reads the cause in
        // the program's language.
        if (file.exists())
            tvp::LogWarning(QStringLiteral("content.v: %1").arg(file.errorString()));
        *reason = tvp::ReadFailureReason(file.fileName(), error);
        return false;
    }
    const QString text = QString::fromUtf8(file.read(4096));
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString first = words.value(0);
    if (first.isEmpty()) {
        *reason = QCoreApplication::translate("Version", "файл пуст");
        return false;
    }
    // The content version is a number; anything else is a damaged or foreign file.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}$"));
    if (!number.match(first).hasMatch()) {
        *reason = QCoreApplication::translate("Version", "файл не начинается с номера версии содержимого");
        return false;
    }
    g_contentVersion = first;
    return true;
}
