/*
 * Turns the text a user gives for a server into a host and port that can be checked before any
 * connection, and turns a directory listing into entries. ParseHost splits off a bracketed or
 * single-colon port and turns a name in another script into its ASCII form. It accepts only a
 * literal IPv6 address or a DNS-style name. ParseListing recognises each line as Unix or DOS by
 * its first words and takes the name from the rest of the line.
 */
#include "ftp_client.h"

#include <QUrl>

#include <arpa/inet.h>
#include <sys/socket.h>

namespace {

bool IsAddress(int family, const QString& text)
{
    // Sixteen bytes hold an IPv6 address, the larger of the two families; only inet_pton's return
    // of 1 counts as a valid address.
    unsigned char buffer[16];
    return ::inet_pton(family, text.toLatin1().constData(), buffer) == 1;
}

// Letters, digits, '-' and '.' in labels of at most 63, as DNS has them; a name of digits and dots
// alone must be an IPv4 address.
bool IsHostName(const QString& name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    bool onlyDigits = true;
    for (const QString& label : name.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!digit && !(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) &&
                c != QLatin1Char('-') && c != QLatin1Char('_'))
                return false;
            onlyDigits = onlyDigits && digit;
        }
    }
    return !onlyDigits || IsAddress(AF_INET, name);
}

bool ParsePort(const QString& text, int* port)
{
    // Five digits at most keep toInt from overflowing; 00021 still gives 21, while 0 or 65536
    // fails the range check.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *port = text.toInt();
    return *port >= 1 && *port <= 65535;
}

} // namespace

bool FtpClient::ParseHost(const QString& text, QString* host, int* port)
{
    QString name = text.trimmed();
    QString portText;
    bool v6 = false;
    if (name.startsWith(QLatin1Char('['))) {
        const int close = name.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QString rest = name.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        if (!rest.isEmpty())
            portText = rest.mid(1);
        // A bracket followed by a bare colon, as in [::1]:, names no port and is refused;
        // [::1]:2121 gives ::1 and 2121.
        if (rest == QLatin1String(":"))
            return false;
        name = name.mid(1, close - 1);
        v6 = true;
    } else if (name.count(QLatin1Char(':')) > 1) {
        // Two colons or more without brackets: all of it is one IPv6 address, without a port.
        v6 = true;
    } else if (name.contains(QLatin1Char(':'))) {
        portText = name.section(QLatin1Char(':'), 1);
        name = name.section(QLatin1Char(':'), 0, 0);
        // Text such as host: with nothing after the colon is refused rather than taken as port 21.
        if (portText.isEmpty())
            return false;
    }
    int number = 21;
    if (!portText.isEmpty() && !ParsePort(portText, &number))
        return false;
    // A name in another script goes as its ASCII form.
    if (!v6 && !name.isEmpty())
        name = QString::fromLatin1(QUrl::toAce(name));
    // An empty name, from empty text or :21, fails here too, and host and port are written only on
    // success.
    if (v6 ? !IsAddress(AF_INET6, name) : !IsHostName(name))
        return false;
    if (host)
        *host = name;
    if (port)
        *port = number;
    return true;
}

QList<FtpEntry> FtpClient::ParseListing(const QByteArray& listing)
{
    QList<FtpEntry> entries;
    for (QByteArray line : listing.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Lines of fewer than four words, such as a Unix total line, cannot be in either form.
        if (words.size() < 4)
            continue;
        FtpEntry entry;
        int nameWords = 0;
        if (words[0].size() == 10 && QStringLiteral("-dlcbps").contains(words[0][0]) && words.size() >= 9) {
            // Unix: mode, links, owner, group, size, month, day, time or year, name.
            entry.isFile = words[0][0] == QLatin1Char('-');
            // A size that is not a number gives 0. For example, -rw-r--r-- 1 u g 1234 Jan 5 12:00
            // my file.txt gives a file of 1234 bytes named my file.txt; only a mode starting with
            // '-' counts as a file.
            entry.size = words[4].toLongLong();
            nameWords = 8;
        } else if (words[0].count(QLatin1Char('-')) == 2 && words[1].contains(QLatin1Char(':'))) {
            // DOS: date, time, "<DIR>" or size, name.
            entry.isFile = words[2] != QLatin1String("<DIR>");
            entry.size = entry.isFile ? words[2].toLongLong() : 0;
            nameWords = 3;
        } else {
            continue;
        }
        // The name is the rest of the line after the fixed fields, its spaces kept.
        int position = 0;
        for (int word = 0; word < nameWords; ++word) {
            while (position < text.size() && text[position] == QLatin1Char(' '))
                ++position;
            while (position < text.size() && text[position] != QLatin1Char(' '))
                ++position;
        }
        // Skips the one space after the last fixed field, so any further leading spaces of a Unix
        // name stay part of it; DOS columns are padded, so that name is trimmed below.
        ++position;
        entry.name = text.mid(position);
        if (entry.name.startsWith(QLatin1Char(' ')) && nameWords == 3)
            entry.name = entry.name.trimmed();
        // A symbolic link's name is cut before the arrow that leads to its target.
        if (!entry.isFile && words[0][0] == QLatin1Char('l'))
            entry.name = entry.name.section(QStringLiteral(" -> "), 0, 0);
        if (entry.name.isEmpty())
            continue;
        entries.append(entry);
    }
    return entries;
}
