#include "ddval_file.h"
#include "file_error_cause.h"
#include "file_limits.h"
#include "log_capture.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

Q_DECLARE_METATYPE(FileErrorCause::Kind)

// Why a file could not be written or read, as the user is told it: each case made on the real
// file system and met through the real writer and reader, the cause in Russian with what to do,
// the system's own text in the log only.
class TestFileErrorCause : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writeFailures_data();
    void writeFailures();
    void readFailures_data();
    void readFailures();
    void causeFromErrno_data();
    void causeFromErrno();
    void ownFailureOfTheContents();

private:
    // Makes what the case names under the test's folder and returns the path to write or read.
    QString Prepare(const QString& setup);
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The cause with the paths it names taken out: what is left is the program's own words.
    static QString WordsOf(QString text, const QStringList& paths);

    QTemporaryDir m_dir;
    int m_case = 0;
};

void TestFileErrorCause::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Root passes over the permissions that these cases are about.
    if (::geteuid() == 0)
        QVERIFY(DropFileOverrides());
}

QString TestFileErrorCause::Prepare(const QString& setup)
{
    // Each case in a folder of its own: what one makes read-only stays out of the others' way.
    const QString base = Path(QStringLiteral("case%1").arg(++m_case));
    QDir().mkpath(base);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (setup == QLatin1String("missing folder"))
        return base + QStringLiteral("/нет такой/проект.tvp");
    if (setup == QLatin1String("file for folder")) {
        write(base + QStringLiteral("/plain"), "x");
        return base + QStringLiteral("/plain/проект.tvp");
    }
    if (setup == QLatin1String("file further up")) {
        write(base + QStringLiteral("/plain"), "x");
        return base + QStringLiteral("/plain/a/b/проект.tvp");
    }
    if (setup == QLatin1String("folder in place")) {
        QDir().mkpath(base + QStringLiteral("/проект.tvp"));
        return base + QStringLiteral("/проект.tvp");
    }
    if (setup == QLatin1String("read-only file")) {
        const QString path = base + QStringLiteral("/проект.tvp");
        write(path, "old");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        return path;
    }
    if (setup == QLatin1String("locked folder")) {
        const QString folder = base + QStringLiteral("/чужая");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        return folder + QStringLiteral("/проект.tvp");
    }
    if (setup == QLatin1String("unreadable file")) {
        const QString path = base + QStringLiteral("/проект.tvp");
        write(path, "ddval");
        QFile::setPermissions(path, QFile::WriteOwner);
        return path;
    }
    if (setup == QLatin1String("long name"))
        return base + QLatin1Char('/') + QString(300, QLatin1Char('x')) + QStringLiteral(".tvp");
    if (setup == QLatin1String("missing file"))
        return base + QStringLiteral("/проект.tvp");
    return base + QStringLiteral("/проект.tvp");
}

QString TestFileErrorCause::WordsOf(QString text, const QStringList& paths)
{
    for (const QString& path : paths)
        text.remove(QDir::toNativeSeparators(path));
    return text;
}

void TestFileErrorCause::writeFailures_data()
{
    QTest::addColumn<QString>("setup");
    // The cause as told; %1 stands for the folder it names.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing folder") << "missing folder"
                                    << "папка %1 не найдена (удалена, переименована или отключена); выберите другую папку"
                                    << "нет такой";
    QTest::newRow("a file for the folder") << "file for folder"
                                           << "%1 не является папкой (это файл); выберите другую папку" << "plain";
    QTest::newRow("a file further up") << "file further up"
                                       << "%1 не является папкой (это файл); выберите другую папку" << "plain";
    QTest::newRow("a folder in place of the file") << "folder in place"
                                                   << "под этим именем уже есть папка; выберите другое имя файла" << "";
    QTest::newRow("read-only file") << "read-only file"
                                    << "файл защищён от записи (только для чтения); снимите защиту или сохраните файл "
                                       "под другим именем"
                                    << "";
    QTest::newRow("folder without write permission")
        << "locked folder" << "нет прав на запись в папку %1; сохраните файл в другую папку"
        << "чужая";
    const QString full = QStringLiteral("на диске не хватает места; освободите место или сохраните файл на другой диск");
    // Small enough to wait in the write buffer until the commit: the failure comes at its flush.
    QTest::newRow("disk full, small file") << "disk full 8192" << full << "";
    QTest::newRow("disk full, large file") << "disk full 100000" << full << "";
    QTest::newRow("disk full, small ddval file") << "disk full ddval" << full << "";
    QTest::newRow("name too long") << "long name"
                                   << "имя файла или путь к нему слишком длинные; выберите имя короче" << "";
}

void TestFileErrorCause::writeFailures()
{
    QFETCH(QString, setup);
    QFETCH(QString, cause);
    QFETCH(QString, folder);
    const QString path = Prepare(setup);
    const QString base = Path(QStringLiteral("case%1").arg(m_case));
    QFile before(path);
    const QByteArray old = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();

    LogCapture log;
    QString told;
    bool saved = false;
    {
        // A size limit stands for a full disk: the write stops with an error at the limit.
        std::unique_ptr<FileSizeLimit> limit;
        if (setup.startsWith(QLatin1String("disk full")))
            limit = std::make_unique<FileSizeLimit>(1024);
        if (setup == QLatin1String("disk full ddval")) {
            ValDir root(nullptr, QStringLiteral("/"));
            root.SetString(QStringLiteral("text"), QString(2000, QLatin1Char('x')));
            saved = DDValFile::Save(path, QStringLiteral("dealer"), &root, &told);
        } else {
            const int size = setup.startsWith(QLatin1String("disk full ")) ? setup.mid(10).toInt() : 8192;
            saved = tvp::SaveFile(path, QByteArray(size, 'x'), &told);
        }
    }
    QVERIFY2(!saved, qPrintable(path));
    const QString named = folder.isEmpty() ? QString() : QDir::toNativeSeparators(base + QLatin1Char('/') + folder);
    QCOMPARE(told, folder.isEmpty() ? cause : cause.arg(named));
    // In the user's words only; the system's own text is in the log.
    QVERIFY2(!WordsOf(told, { named }).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(told));
    QVERIFY2(log.Has(QStringLiteral("cannot write")), qPrintable(log.Lines().join(QLatin1Char('\n'))));
    // Nothing is left half written, and an old file is as it was.
    QFile after(path);
    if (after.open(QIODevice::ReadOnly))
        QCOMPARE(after.readAll(), old);
    const QStringList left = QDir(base).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : left)
        QVERIFY2(!name.contains(QStringLiteral(".tvp.")), qPrintable(name));
}

void TestFileErrorCause::readFailures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing file") << "missing file" << "файл не найден" << "";
    QTest::newRow("missing folder") << "missing folder" << "папка %1 не найдена (удалена, переименована или отключена)"
                                    << "нет такой";
    QTest::newRow("a file for the folder") << "file for folder" << "%1 не является папкой (это файл)" << "plain";
    QTest::newRow("a folder in place of the file") << "folder in place" << "это папка, а не файл" << "";
    QTest::newRow("no permission") << "unreadable file" << "нет прав на чтение этого файла" << "";
}

void TestFileErrorCause::readFailures()
{
    QFETCH(QString, setup);
    QFETCH(QString, cause);
    QFETCH(QString, folder);
    const QString path = Prepare(setup);
    const QString named
        = folder.isEmpty() ? QString()
                           : QDir::toNativeSeparators(Path(QStringLiteral("case%1/").arg(m_case)) + folder);
    LogCapture log;
    DDValFile::Status status;
    const std::unique_ptr<ValDir> root(DDValFile::Load(path, QStringLiteral("scene"), &status));
    QVERIFY(!root);
    QCOMPARE(int(status.fault), int(DDValFile::Fault::CannotRead));
    QCOMPARE(status.reason, folder.isEmpty() ? cause : cause.arg(named));
    // The log's warning says the same; the system's words only in a line of their own.
    QVERIFY(log.Has(QStringLiteral("\": ") + status.reason));
}

void TestFileErrorCause::causeFromErrno_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<FileErrorCause::Kind>("kind");
    QTest::addColumn<QString>("cause");
    using K = FileErrorCause::Kind;
    // A read-only disk cannot be mounted by every test run: the kernel's answer stands for it.
    QTest::newRow("read-only disk") << EROFS << K::ReadOnlyDisk
                                    << "диск с папкой %1 доступен только для чтения; сохраните файл на другой диск";
    QTest::newRow("no space") << ENOSPC << K::DiskFull
                              << "на диске не хватает места; освободите место или сохраните файл на другой диск";
    QTest::newRow("quota") << EDQUOT << K::DiskFull
                           << "на диске не хватает места; освободите место или сохраните файл на другой диск";
    QTest::newRow("device failed") << EIO << K::DeviceError
                                   << "диск не дал записать данные (он неисправен или отключён)";
    // Nothing on the path explains it: no cause is made up.
    QTest::newRow("unknown") << EINVAL << K::Unknown << "ошибка записи на диск";
}

void TestFileErrorCause::causeFromErrno()
{
    QFETCH(int, error);
    QFETCH(FileErrorCause::Kind, kind);
    QFETCH(QString, cause);
    const QString path = Prepare(QStringLiteral("missing file"));
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    QCOMPARE(FileErrorCause::Classify(path, FileErrorCause::Access::Write, error), kind);
    LogCapture log;
    QCOMPARE(FileErrorCause::Explain(path, FileErrorCause::Access::Write, error, QStringLiteral("Qt says")),
             cause.contains(QLatin1String("%1")) ? cause.arg(folder) : cause);
    // The system's own words, in English, go to the log.
    QVERIFY(log.Has(QStringLiteral("Qt says; errno %1: ").arg(error)));
}

void TestFileErrorCause::ownFailureOfTheContents()
{
    // The contents could not be made: that is told, not a disk fault, and nothing is written.
    const QString path = Prepare(QStringLiteral("missing file"));
    QString told;
    QVERIFY(!tvp::SaveFile(
        path,
        [](QFileDevice&, QString* own) {
            *own = QStringLiteral("данные больше 2 ГБ");
            return false;
        },
        &told));
    QCOMPARE(told, QStringLiteral("данные больше 2 ГБ"));
    QVERIFY(!QFile::exists(path));
    // A null image is no disk fault either.
    QString error;
    QVERIFY(!tvp::SaveImageFile(QImage(), path, "PNG", &error));
    QVERIFY2(error.endsWith(QStringLiteral(": нет изображения")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestFileErrorCause)
#include "test_file_error_cause.moc"
