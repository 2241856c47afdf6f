/*
 * Checks Version: parsing a dotted string into five integer fields, ordering and inequality,
 * formatting with numbered placeholders, and reading the content version from a file named
 * content.v in the current folder. Version and ReadContentVersion share the globals
 * g_contentVersion and g_baseVersion, so init clears both before every row and no row sees text
 * left by another. Each test slot takes its rows from the _data slot of the same name.
 * contentVersion moves the current folder into a temporary one and restores it before checking the
 * result, because a failed check returns from the slot at once.
 */
#include "log_capture.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void parse_data();
    void parse();
    void compare_data();
    void compare();
    void toString_data();
    void toString();
    void contentVersion_data();
    void contentVersion();
};

void TestVersion::init()
{
    g_contentVersion.clear();
    g_baseVersion.clear();
}

void TestVersion::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("fields");
    // Fields past the text come out as -1, a part that is not a number reads as 0 ("3.x.0.1" gives
    // 3, 0, 0, 1), an empty text still gives major 0, and parts after the fifth are dropped.
    QTest::newRow("full") << "3.0.0.15.172" << QList<int>{3, 0, 0, 15, 172};
    QTest::newRow("no build") << "3.0.0.15" << QList<int>{3, 0, 0, 15, -1};
    QTest::newRow("two parts") << "3.0" << QList<int>{3, 0, -1, -1, -1};
    QTest::newRow("not a number") << "3.x.0.1" << QList<int>{3, 0, 0, 1, -1};
    QTest::newRow("empty") << "" << QList<int>{0, -1, -1, -1, -1};
    QTest::newRow("one part") << "3" << QList<int>{3, -1, -1, -1, -1};
    QTest::newRow("negative") << "-1.2" << QList<int>{-1, 2, -1, -1, -1};
    QTest::newRow("extra parts ignored") << "3.0.0.15.172.9" << QList<int>{3, 0, 0, 15, 172};
}

void TestVersion::parse()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, fields);
    const Version v(text);
    // All five fields go into one list, so a failure prints the whole parsed version rather than
    // the first field that differs.
    QCOMPARE((QList<int>{v.major, v.minor, v.revision, v.content, v.build}), fields);
}

void TestVersion::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("greater");
    QTest::addColumn<bool>("different");
    QTest::newRow("content decides") << "3.0.0.15" << "3.0.0.14" << true << true;
    QTest::newRow("major decides") << "3.0.0.15" << "2.9.9.99" << true << true;
    QTest::newRow("smaller") << "2.9.9.99" << "3.0.0.15" << false << true;
    // The build field takes no part in either operator: these two are neither greater nor
    // different.
    QTest::newRow("build ignored") << "3.0.0.15.1" << "3.0.0.15.2" << false << false;
    QTest::newRow("equal") << "3.0.0.15" << "3.0.0.15" << false << false;
    QTest::newRow("minor decides") << "3.1.0.0" << "3.0.9.99" << true << true;
}

void TestVersion::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, greater);
    QFETCH(bool, different);
    QCOMPARE(Version(a) > Version(b), greater);
    QCOMPARE(Version(a) != Version(b), different);
}

void TestVersion::toString_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    // %1 to %5 take major to build and %6 takes g_baseVersion; an empty base leaves the brackets
    // with nothing between them.
    QTest::newRow("log line") << "%1.%2.%3.%4.%5(Base %6)" << "2.4" << "3.0.0.15.172(Base 2.4)";
    QTest::newRow("before a catalogue") << "%1.%2.%3.%4.%5(Base %6)" << "" << "3.0.0.15.172(Base )";
    // A format without %6 is expected to drop the base and log no warning.
    QTest::newRow("project value") << "%1.%2.%3.%4.%5" << "2.4" << "3.0.0.15.172";
    QTest::newRow("about box") << "Program version: %1.%2.%3.%4.%5<br>Database version %6." << "2.4"
                               << "Program version: 3.0.0.15.172<br>Database version 2.4.";
}

void TestVersion::toString()
{
    QFETCH(QString, format);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    // The base reaches ToString only through this global, never through the format.
    g_baseVersion = base;
    LogCapture log;
    const QString text = Version(QStringLiteral("3.0.0.15.172")).ToString(format);
    QCOMPARE(text, expected);
    QCOMPARE(log.warnings, QStringList()); // a warning would land in the log on every save
}

void TestVersion::contentVersion_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("number");
    // Why a file is refused; empty when it is read.
    QTest::addColumn<QString>("reason");
    QTest::newRow("number and more words") << QByteArray("15 demo content\n") << true << "15" << 15 << "";
    QTest::newRow("leading blanks") << QByteArray("\n  21\n") << true << "21" << 21 << "";
    QTest::newRow("not a number") << QByteArray("abc") << true << "" << 0
                                  << "файл не начинается с номера версии содержимого";
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0") << true << "" << 0
                             << "файл не начинается с номера версии содержимого";
    // An empty file and one of blanks only give the same reason.
    QTest::newRow("empty") << QByteArray() << true << "" << 0 << "файл пуст";
    QTest::newRow("blanks only") << QByteArray(" \n\t\n") << true << "" << 0 << "файл пуст";
    QTest::newRow("missing") << QByteArray() << false << "" << 0 << "файл не найден";
    // The text "folder" is a marker: with exists false, the slot makes a directory named content.v
    // instead of leaving the name free.
    QTest::newRow("a folder in its place") << QByteArray("folder") << false << "" << 0
                                           << "это папка, а не файл";
}

void TestVersion::contentVersion()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, exists);
    QFETCH(QString, content);
    QFETCH(int, number);
    QFETCH(QString, reason);
    // The temporary folder is removed when dir goes out of scope at the end of the slot.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    if (exists) {
        QFile f(QStringLiteral("content.v"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    } else if (file == "folder") {
        QVERIFY(QDir().mkdir(QStringLiteral("content.v")));
    }
    QString problem;
    const bool read = ReadContentVersion(&problem);
    QDir::setCurrent(previous);
    // A read succeeds exactly when the row gives no reason.
    QCOMPARE(read, reason.isEmpty());
    QCOMPARE(problem, reason);
    QCOMPARE(g_contentVersion, content);
    // In every row the current version keeps 3, 0, 0 and build 172; only the content field follows
    // the file, and it is 0 when the file is refused.
    const Version current = Version::GetCurrent();
    QCOMPARE((QList<int>{current.major, current.minor, current.revision, current.content, current.build}),
             (QList<int>{3, 0, 0, number, 172}));
}

QTEST_GUILESS_MAIN(TestVersion)
#include "test_version.moc"
