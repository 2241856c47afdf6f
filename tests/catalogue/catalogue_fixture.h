#pragma once

// Helpers of the catalogue tests: small catalogue trees built in code, captured log lines and
// soft-check records, and a reset of the catalogue's program-wide state.

#include "base.h"
#include "program_globals.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <initializer_list>

namespace fixture {

// A catalogue text as the catalogue stores it: Windows-1251 bytes read as Latin-1.
inline QString Cp1251(const QString& text)
{
    return QString::fromLatin1(tvp::ToWindows1251(text));
}

inline void SetText(ValDir* dir, const QString& name, const QString& text)
{
    dir->SetString(name, Cp1251(text));
}

// A child that goes in front of its siblings, even when one of the same name exists.
inline ValDir* AddEntry(ValDir* parent, const QString& name)
{
    return new ValDir(parent, name);
}

inline ValDir* AddFolder(ValDir* parent, const QString& name)
{
    ValDir* folder = AddEntry(parent, name);
    folder->SetBool(QStringLiteral("_isDir"), true);
    return folder;
}

inline QByteArray PackFloats(std::initializer_list<float> values)
{
    QByteArray bytes(qsizetype(values.size() * 4), '\0');
    int i = 0;
    for (float v : values)
        qToLittleEndian<float>(v, bytes.data() + 4 * i++);
    return bytes;
}

inline void ResetCatalogueState()
{
    Base::ClearLoaded();
    g_priceCoef = 1.0;
    g_anturageLine.clear();
    g_lampModule.clear();
    g_ambientLight = Vec3(0.0f);
    g_baseVersion.clear();
    g_modulesFolder = nullptr;
    g_currentModulePath.clear();
    g_notFoundModules = nullptr;
}

// Collects the lines that reach Qt's message handler (the log without its window) while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        Current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::Handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        Current() = nullptr;
    }

    QStringList warnings;
    QStringList errors;

    QStringList WarningsAndErrors() const { return warnings + errors; }

private:
    static LogCapture*& Current()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        LogCapture* self = Current();
        if (!self)
            return;
        if (type == QtWarningMsg)
            self->warnings << text;
        else if (type == QtCriticalMsg || type == QtFatalMsg)
            self->errors << text;
    }

    QtMessageHandler m_previous = nullptr;
};

// Soft-check records of one source file so far. The record file lives in the current folder,
// which each test moves to a temporary one before anything can fail.
inline int SoftCheckCount(const char* sourceFile)
{
    QFile file(QStringLiteral("errorlog.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromUtf8(file.readAll());
    return int(text.count(QStringLiteral("Файл: ") + QLatin1String(sourceFile) + QLatin1Char('\n')));
}

} // namespace fixture
