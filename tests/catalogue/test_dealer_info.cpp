/*
 * Tests loading and saving of the dealer settings tree. Each case writes a file through
 * SaveDealer, calls LoadDealerInfo, then checks the globals g_dealerInfo and g_linePrices and any
 * captured warnings. init and cleanup clear the globals and delete "dealer.info", so no case sees
 * a tree or file left by another. Calls to LoadDealerInfo without a path read "dealer.info" from
 * the temporary folder that initTestCase makes current. SaveWithBackup is checked for where the
 * old bytes end up, and mallinfo2 figures check that a reload replaces the tree instead of adding
 * one.
 */
#include "catalogue_fixture.h"
#include "ddval_file.h"
#include "dealer_info.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

#include <memory>

namespace {

// A dealer tree as the dealer dialog saves it; bulk pads it so that a leaked tree shows.
std::unique_ptr<ValDir> DealerTree(bool withLinePrices, const QString& coef = QStringLiteral("1,25"), int bulk = 0)
{
    // The caller owns the tree and passes .get() into the save, so the temporary is freed at the
    // end of that full expression, before any load runs.
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    root->SetUnicodeString(QStringLiteral("termsTable"), QStringLiteral("*|две недели"));
    if (bulk > 0)
        root->SetBinary(QStringLiteral("logo"), QByteArray(bulk, 'x'));
    if (withLinePrices) {
        // line_prices is a child of the root, and load() checks that g_linePrices has g_dealerInfo
        // as its parent.
        ValDir* lines = root->NewDir(QStringLiteral("line_prices"));
        lines->SetUnicodeString(QStringLiteral("Гостиная"), coef);
    }
    return root;
}

// The "scene" row passes another subtype so the loader's refusal can be checked.
bool SaveDealer(const QString& path, const ValDir* root, const QString& subtype = QStringLiteral("dealer"))
{
    return DDValFile::Save(path, subtype, root);
}

// Bytes the program holds from the heap, small blocks and mapped ones.
size_t HeapInUse()
{
    // uordblks counts bytes in use from the arenas and hblkhd bytes in mmapped blocks, and a 4 MiB
    // buffer is usually served by mmap, so both are needed.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

class TestDealerInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void load_data();
    void load();
    void loadsFromCurrentFolder();
    void saveWithBackup_data();
    void saveWithBackup();
    void reloadSeesTheSavedFile();
    void failedReloadDropsTheOldTree();
    void reloadsKeepOneTreeAlive();

private:
    // Made the current folder once in initTestCase and kept for the whole run.
    QTemporaryDir m_dir;
};

void TestDealerInfo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // "dealer.info" and the soft-check records live in the current folder.
    QDir::setCurrent(m_dir.path());
}

void TestDealerInfo::init()
{
    // Clearing both before and after each case keeps a tree left by a failed case out of the next
    // one.
    ClearDealerInfo();
    QFile::remove(QStringLiteral("dealer.info"));
}

void TestDealerInfo::cleanup()
{
    ClearDealerInfo();
    QFile::remove(QStringLiteral("dealer.info"));
}

void TestDealerInfo::load_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("tree");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("warned");

    // content picks how the file is written ("none" writes nothing), and in every row a warning is
    // expected exactly when no tree is loaded.
    QTest::newRow("missing file: no tree, no lines") << "none" << false << false << true;
    QTest::newRow("another subtype is refused") << "scene" << false << false << true;
    QTest::newRow("a truncated file is refused") << "truncated" << false << false << true;
    QTest::newRow("no line_prices: tree without lines") << "no lines" << true << false << false;
    QTest::newRow("line_prices found in the tree") << "lines" << true << true << false;
}

void TestDealerInfo::load()
{
    QFETCH(QString, content);
    QFETCH(bool, tree);
    QFETCH(bool, lines);
    QFETCH(bool, warned);

    // A name other than "dealer.info" makes sure the explicit path argument is the one read.
    const QString path = m_dir.filePath(QStringLiteral("case.info"));
    QFile::remove(path);
    if (content == QLatin1String("scene")) {
        QVERIFY(SaveDealer(path, DealerTree(true).get(), QStringLiteral("scene")));
    } else if (content == QLatin1String("truncated")) {
        QVERIFY(SaveDealer(path, DealerTree(true).get()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Cutting the last 7 bytes off a valid dealer file must make the load refuse it and warn,
        // not keep a partial tree.
        QVERIFY(file.resize(file.size() - 7));
    } else if (content != QLatin1String("none")) {
        QVERIFY(SaveDealer(path, DealerTree(content == QLatin1String("lines")).get()));
    }

    LogCapture log;
    LoadDealerInfo(path);
    QCOMPARE(g_dealerInfo != nullptr, tree);
    QCOMPARE(g_linePrices != nullptr, lines);
    QCOMPARE(!log.WarningsAndErrors().isEmpty(), warned);
    if (lines) {
        // Pointer equality: the lines folder must be the one inside the loaded tree.
        QCOMPARE(g_linePrices->GetParentDir(), g_dealerInfo);
        QCOMPARE(g_linePrices->GetUnicodeString(QStringLiteral("Гостиная"), QString()), QStringLiteral("1,25"));
    }
}

void TestDealerInfo::loadsFromCurrentFolder()
{
    // "1.5" and "1,25" are stored and compared as strings, so no number parsing is under test
    // here.
    QVERIFY(SaveDealer(QStringLiteral("dealer.info"), DealerTree(true, QStringLiteral("1.5")).get()));
    LoadDealerInfo();
    QVERIFY(g_linePrices);
    QCOMPARE(g_linePrices->GetUnicodeString(QStringLiteral("Гостиная"), QString()), QStringLiteral("1.5"));
}

void TestDealerInfo::saveWithBackup_data()
{
    QTest::addColumn<bool>("keepOld");
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("message");

    // obstacle "bak" puts a folder where the copy goes, and "file" turns the dealer file's folder
    // into a plain file; message is the expected prefix of the error text, empty when the save
    // must succeed.
    QTest::newRow("plain save, no copy") << false << "" << "";
    QTest::newRow("unreadable file kept as .bak") << true << "" << "";
    QTest::newRow("copy cannot be made: nothing written") << true << "bak" << "Не удалось сохранить копию ";
    QTest::newRow("file cannot be written: old one stays") << false << "file" << "Не удалось записать файл ";
}

// The old bytes survive every outcome: as the copy, or in place when nothing was written.
void TestDealerInfo::saveWithBackup()
{
    QFETCH(bool, keepOld);
    QFETCH(QString, obstacle);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // Only the "file" case nests the dealer file in "in", so that folder can be moved aside later.
    const QString folder = obstacle == QLatin1String("file") ? dir.filePath(QStringLiteral("in")) : dir.path();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/dealer.info");
    const QByteArray old("not a dealer file");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // A folder in the copy's place cannot be replaced by a file; a file cannot be replaced from a
    // folder whose name is a file by the time the save runs.
    if (obstacle == QLatin1String("bak"))
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dealer.info.bak/x")));

    QString said;
    QString target = path;
    if (obstacle == QLatin1String("file")) {
        // The old file moves aside and a plain file takes its folder's name.
        QVERIFY(QDir().rename(folder, dir.filePath(QStringLiteral("kept"))));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        target = dir.filePath(QStringLiteral("kept/dealer.info"));
    }
    // keepOld asks for the old file to be kept as path + ".bak"; said receives the error text.
    const bool saved = SaveWithBackup(path, DealerTree(true, QStringLiteral("1,5")).get(), keepOld, &said);
    QCOMPARE(saved, message.isEmpty());
    if (!saved) {
        QVERIFY2(said.startsWith(message), qPrintable(said));
        // The error text names the folder with native separators.
        QVERIFY(said.contains(QDir::toNativeSeparators(dir.path())));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        return;
    }
    QVERIFY(said.isEmpty());
    // Reloading shows the written file is a valid dealer file carrying the new coefficient.
    LoadDealerInfo(path);
    QVERIFY(g_linePrices);
    QCOMPARE(g_linePrices->GetUnicodeString(QStringLiteral("Гостиная"), QString()), QStringLiteral("1,5"));
    QFile backup(path + QStringLiteral(".bak"));
    // The copy exists exactly when keepOld was asked for; a plain save leaves none.
    QCOMPARE(backup.exists(), keepOld);
    if (keepOld) {
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), old);
    }
}

// The dealer dialog saves, then the main window reloads: the new coefficient counts.
void TestDealerInfo::reloadSeesTheSavedFile()
{
    QVERIFY(SaveDealer(QStringLiteral("dealer.info"), DealerTree(true, QStringLiteral("1,25")).get()));
    LoadDealerInfo();
    QVERIFY(SaveDealer(QStringLiteral("dealer.info"), DealerTree(true, QStringLiteral("2")).get()));
    LoadDealerInfo();
    QVERIFY(g_linePrices);
    QCOMPARE(g_linePrices->GetUnicodeString(QStringLiteral("Гостиная"), QString()), QStringLiteral("2"));
}

void TestDealerInfo::failedReloadDropsTheOldTree()
{
    QVERIFY(SaveDealer(QStringLiteral("dealer.info"), DealerTree(true).get()));
    LoadDealerInfo();
    QVERIFY(g_linePrices);
    // Without the file the second load fails, and the old tree must not outlive it.
    QVERIFY(QFile::remove(QStringLiteral("dealer.info")));
    LogCapture log;
    LoadDealerInfo();
    QVERIFY(!g_dealerInfo);
    QVERIFY(!g_linePrices);
}

// Each load replaces the tree: after many reloads only one tree is held, so the heap grows by
// at most one tree.
void TestDealerInfo::reloadsKeepOneTreeAlive()
{
    const int bulk = 4 << 20;
    QVERIFY(SaveDealer(QStringLiteral("dealer.info"), DealerTree(true, QStringLiteral("1,25"), bulk).get()));
    // Measured after SaveDealer has returned, so the tree built for saving is already freed.
    const size_t before = HeapInUse();
    LoadDealerInfo();
    QVERIFY(g_dealerInfo);
    const size_t afterFirst = HeapInUse();
    // If the first load did not raise the figures by half the bulk (2,097,152 bytes), this
    // allocator's statistics do not see the tree.
    if (afterFirst < before + size_t(bulk) / 2)
        QSKIP("no heap statistics here (a sanitizer's allocator); its leak checker covers this");
    for (int i = 0; i < 8; ++i)
        LoadDealerInfo();
    QVERIFY(g_dealerInfo);
    QVERIFY(g_linePrices);
    const size_t afterReloads = HeapInUse();
    // One extra tree would add about 4 MiB, which is over the 2 MiB margin, so even a single
    // leaked reload fails here.
    QVERIFY2(afterReloads < afterFirst + size_t(bulk) / 2,
        qPrintable(QStringLiteral("heap grew from %1 to %2 bytes").arg(afterFirst).arg(afterReloads)));

    ClearDealerInfo();
    // ClearDealerInfo must give the tree back: the figures drop by more than half the bulk.
    QVERIFY(HeapInUse() + size_t(bulk) / 2 < afterReloads);
}

QTEST_GUILESS_MAIN(TestDealerInfo)
#include "test_dealer_info.moc"
