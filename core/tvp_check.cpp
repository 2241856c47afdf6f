#include "tvp_check.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QTextStream>

#include <cstdlib>
#include <memory>

namespace {

bool s_checkFailed = false;

QString& ErrorLogPath()
{
    static QString path = QStringLiteral("errorlog.txt");
    return path;
}

struct ErrorLog
{
    // The stream goes before the file, as declared in reverse.
    QFile file{ErrorLogPath()};
    QTextStream stream;
};

std::unique_ptr<ErrorLog>& TheErrorLog()
{
    static std::unique_ptr<ErrorLog> log;
    return log;
}

QString Record(const char* file, int line)
{
    return QObject::tr("Проверка провалена.\n\tФайл: ") + QString::fromLatin1(file) + QObject::tr("\n\tСтрока: ")
        + QString::number(line) + QLatin1Char('\n');
}

} // namespace

void tvpCheck(bool condition, const char* file, int line)
{
    if (condition)
        return;
    if (ErrorLogPath().isEmpty()) {
        s_checkFailed = true;
        qWarning("%s", qUtf8Printable(Record(file, line).chopped(1)));
        return;
    }
    auto& log = TheErrorLog();
    if (!log) {
        // The first failure of the run (or after the file was changed) empties the file.
        log = std::make_unique<ErrorLog>();
        if (log->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log->stream.setDevice(&log->file);
    }
    s_checkFailed = true;
    if (!log->stream.device())
        return;
    log->stream << Record(file, line);
    // Flushed at once: the records matter most when the program is about to crash.
    log->stream.flush();
}

void tvpSetCheckFile(const QString& path)
{
    ErrorLogPath() = path;
    TheErrorLog().reset();
}

bool tvpCheckFailed()
{
    return s_checkFailed;
}

void tvpAssert(bool condition, const char* file, int line)
{
    if (condition)
        return;
    tvpCheck(false, file, line);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        std::abort();
    const auto answer = QMessageBox::critical(
        nullptr, QObject::tr("Проверка провалена"),
        Record(file, line) + QObject::tr("Завершить программу?"), QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        std::abort();
}
