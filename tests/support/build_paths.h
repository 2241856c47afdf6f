#pragma once

// Files the build names for a test (a program to run, a file to read or write), given relative to
// the test program's folder: the same in every checkout, so that ccache serves a fresh clone.

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace fixture {

inline QString BuildPath(const char* relative)
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(relative)));
}

} // namespace fixture
