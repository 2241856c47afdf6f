#pragma once

// The programs and system files that the tests, the benchmarks, the scripts and the program start
// or read, each with the Debian package that installs it. scripts/deps.sh installs every package
// named here, and the set-up test (tests/setup) fails on a start or a system path in the sources
// that is not named here, and on an entry whose package deps.sh does not name.
//
// A test finds a tool through Path() and requires it with TVP_REQUIRE_TOOLS: where the tools are
// sure to be there (CI, scripts/test.sh, which installs them) a missing one fails the test and
// names its package; elsewhere the test is skipped, naming the package to install.

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <cstring>
#include <initializer_list>

namespace outside {

struct Tool
{
    const char* name;    // a program, found on PATH, or an absolute path
    const char* package; // the Debian package that installs it
};

// clang-format off
inline constexpr Tool kTools[] = {
    // The build and its test run (the scripts, CMake's test commands).
    {"g++",                 "g++"},
    {"cmake",               "cmake"},
    {"ctest",               "cmake"},
    {"ninja",               "ninja-build"},
    {"ccache",              "ccache"},
    {"ld.lld",              "lld"},
    {"python3",             "python3"},
    {"xvfb-run",            "xvfb"},
    {"Xvfb",                "xvfb"},
    {"xauth",               "xauth"},
    {"flock",               "util-linux"},
    {"bash",                "bash"},
    {"grep",                "grep"},
    {"sed",                 "sed"},
    {"basename",            "coreutils"},
    {"cat",                 "coreutils"},
    {"cp",                  "coreutils"},
    {"dirname",             "coreutils"},
    {"id",                  "coreutils"},
    {"mkdir",               "coreutils"},
    {"mktemp",              "coreutils"},
    {"nproc",               "coreutils"},
    {"sleep",               "coreutils"},
    {"tee",                 "coreutils"},
    {"dpkg-query",          "dpkg"},
    {"apt-get",             "apt"},
    {"sudo",                "sudo"},
    // What the build finds: CMake's packages and pkg-config's modules.
    {"pkg-config",          "pkgconf"},
    {"cmake:PkgConfig",     "pkgconf"},
    {"cmake:Python3",       "python3"},
    {"cmake:Qt6",           "qt6-base-dev"},
    {"cmake:Qt6Core",       "qt6-base-dev"},
    {"cmake:Qt6Gui",        "qt6-base-dev"},
    {"cmake:Qt6Widgets",    "qt6-base-dev"},
    {"cmake:Qt6PrintSupport", "qt6-base-dev"},
    {"cmake:Qt6Test",       "qt6-base-dev"},
    {"cmake:Qt6Xml",        "qt6-base-dev"},
    {"cmake:Qt6DBus",       "qt6-base-dev"},
    {"cmake:Qt6OpenGL",     "libqt6opengl6-dev"},
    {"cmake:Qt6OpenGLWidgets", "libqt6opengl6-dev"},
    {"cmake:Qt6LinguistTools", "qt6-tools-dev"},
    {"cmake:Qt6Keychain",   "qtkeychain-qt6-dev"},
    {"cmake:OpenGL",        "libglu1-mesa-dev"},
    {"cmake:Cups",          "libcups2-dev"},
    {"cmake:CURL",          "libcurl4-openssl-dev"},
    {"cmake:OpenSSL",       "libssl-dev"},
    {"pkg-config:libsodium", "libsodium-dev"},
    {"pkg-config:ice",      "libice-dev"},
    // The print system the print tests start, its queue's paper sizes, and ghostscript, which draws
    // what it printed.
    {"cupsd",               "cups-daemon"},
    {"lpstat",              "cups-client"},
    {"lpadmin",             "cups-client"},
    {"cupsdisable",         "cups-client"},
    {"cupsenable",          "cups-client"},
    {"cupsreject",          "cups-client"},
    {"cupsaccept",          "cups-client"},
    {"cancel",              "cups-client"},
    {"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "printer-driver-cups-pdf"},
    {"gs",                  "ghostscript"},
    // Checks of PDF output.
    {"pdftotext",           "poppler-utils"},
    {"pdfinfo",             "poppler-utils"},
    {"pdftoppm",            "poppler-utils"},
    {"pdfimages",           "poppler-utils"},
    {"pdffonts",            "poppler-utils"},
    {"qpdf",                "qpdf"},
    // FTP servers and their certificates, and the local users vsftpd logs in.
    {"vsftpd",              "vsftpd"},
    {"openssl",             "openssl"},
    {"python3:pyftpdlib",   "python3-pyftpdlib"},
    {"python3:OpenSSL",     "python3-openssl"},
    {"useradd",             "passwd"},
    {"userdel",             "passwd"},
    {"chpasswd",            "passwd"},
    {"chown",               "coreutils"},
    {"/bin/sh",             "dash"},
    // Session buses and the keyring the password tests run in.
    {"dbus-daemon",         "dbus-daemon"},
    {"dbus-run-session",    "dbus-daemon"},
    {"dbus-send",           "dbus-bin"},
    {"gnome-keyring-daemon", "gnome-keyring"},
    // Pid namespaces, as a sandbox runs the program.
    {"unshare",             "util-linux"},
    // Real input to the program's windows.
    {"xdotool",             "xdotool"},
    // The program opens a shop's page in the user's browser.
    {"xdg-open",            "xdg-utils"},
    // The bitmap font table is made from it (tools/make_font_table, run by hand).
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "fonts-dejavu-core"},
};
// clang-format on

inline const Tool* Find(const char* name)
{
    for (const Tool& tool : kTools) {
        if (std::strcmp(tool.name, name) == 0)
            return &tool;
    }
    return nullptr;
}

inline const char* Package(const char* name)
{
    const Tool* tool = Find(name);
    // A start that is not in the table would go unchecked by the set-up test.
    if (!tool)
        qFatal("%s is not in the table of outside tools (tests/support/outside_tools.h)", name);
    return tool->package;
}

// Where the program or file is; empty when it is not installed. Daemons are found in the
// administrator's folders too, which an ordinary user's PATH lacks.
inline QString Path(const char* name)
{
    Package(name);
    const QString text = QString::fromUtf8(name);
    if (text.startsWith(QLatin1Char('/')))
        return QFileInfo::exists(text) ? text : QString();
    const QString found = QStandardPaths::findExecutable(text);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(text, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                 QStringLiteral("/usr/local/sbin")});
}

// Whether a test that lacks a tool fails rather than skips: in CI, and under scripts/test.sh,
// which has installed them all. A skip there would leave a whole area untested, unseen.
inline bool Required()
{
    return qEnvironmentVariable("CI") == QLatin1String("true") || qEnvironmentVariableIsSet("TVP_REQUIRE_TOOLS");
}

inline QByteArray Missing(const char* name)
{
    return QByteArray(name) + " is not installed: install the Debian package " + Package(name) + " (scripts/deps.sh)";
}

// The first of the tools that is not installed, told as Missing() tells it; empty when all are.
inline QByteArray FirstMissing(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (Path(name).isEmpty())
            return Missing(name);
    }
    return QByteArray();
}

} // namespace outside

// Ends the test function when something it needs is missing (a tool, a right, a kernel feature):
// a failure where the tools are required, else a skip; why is a text or a QString.
#define TVP_REQUIRE(condition, why)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            const QByteArray tvpWhy = QString(why).toUtf8();                                                           \
            if (outside::Required())                                                                                   \
                QFAIL(tvpWhy.constData());                                                                             \
            QSKIP(tvpWhy.constData());                                                                                 \
        }                                                                                                              \
    } while (false)

// Ends the test function, naming the package, when one of the tools is not installed.
#define TVP_REQUIRE_TOOLS(...)                                                                                         \
    do {                                                                                                               \
        const QByteArray tvpMissing = outside::FirstMissing({__VA_ARGS__});                                            \
        TVP_REQUIRE(tvpMissing.isEmpty(), QString::fromUtf8(tvpMissing));                                              \
    } while (false)
