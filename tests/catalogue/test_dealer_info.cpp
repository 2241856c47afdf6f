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
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    root->SetUnicodeString(QStringLiteral("termsTable"), QStringLiteral("*|две недели"));
    if (bulk > 0)
        root->SetBinary(QStringLiteral("logo"), QByteArray(bulk, 'x'));
    if (withLinePrices) {
        ValDir* lines = root->NewDir(QStringLiteral("line_prices"));
        lines->SetUnicodeString(QStringLiteral("Гостиная"), coef);
    }
    return root;
}

bool SaveDealer(const QString& path, const ValDir* root, const QString& subtype = QStringLiteral("dealer"))
{
    return DDValFile::Save(path, subtype, root);
}

// Bytes the program holds from the heap, small blocks and mapped ones.
size_t HeapInUse()
{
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
    void reloadSeesTheSavedFile();
    void failedReloadDropsTheOldTree();
    void reloadsKeepOneTreeAlive();

private:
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

    const QString path = m_dir.filePath(QStringLiteral("case.info"));
    QFile::remove(path);
    if (content == QLatin1String("scene")) {
        QVERIFY(SaveDealer(path, DealerTree(true).get(), QStringLiteral("scene")));
    } else if (content == QLatin1String("truncated")) {
        QVERIFY(SaveDealer(path, DealerTree(true).get()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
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
        QCOMPARE(g_linePrices->GetParentDir(), g_dealerInfo);
        QCOMPARE(g_linePrices->GetUnicodeString(QStringLiteral("Гостиная"), QString()), QStringLiteral("1,25"));
    }
}

void TestDealerInfo::loadsFromCurrentFolder()
{
    QVERIFY(SaveDealer(QStringLiteral("dealer.info"), DealerTree(true, QStringLiteral("1.5")).get()));
    LoadDealerInfo();
    QVERIFY(g_linePrices);
    QCOMPARE(g_linePrices->GetUnicodeString(QStringLiteral("Гостиная"), QString()), QStringLiteral("1.5"));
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
    const size_t before = HeapInUse();
    LoadDealerInfo();
    QVERIFY(g_dealerInfo);
    const size_t afterFirst = HeapInUse();
    if (afterFirst < before + size_t(bulk) / 2)
        QSKIP("no heap statistics here (a sanitizer's allocator); its leak checker covers this");
    for (int i = 0; i < 8; ++i)
        LoadDealerInfo();
    QVERIFY(g_dealerInfo);
    QVERIFY(g_linePrices);
    const size_t afterReloads = HeapInUse();
    QVERIFY2(afterReloads < afterFirst + size_t(bulk) / 2,
        qPrintable(QStringLiteral("heap grew from %1 to %2 bytes").arg(afterFirst).arg(afterReloads)));

    ClearDealerInfo();
    QVERIFY(HeapInUse() + size_t(bulk) / 2 < afterReloads);
}

QTEST_GUILESS_MAIN(TestDealerInfo)
#include "test_dealer_info.moc"
