/*
 * Exercises the texture registry without any OpenGL context. Once a TextureWorker is begun it
 * becomes the current one through g_textureWorker. LoadFolder then records each binary of a ValDir
 * folder by name and advances g_initProgressValue, and the static lookups go through the current
 * worker. Images are decoded only when a preview is asked for, so format problems show up as
 * warnings then, not at load time. PrepareForUpload is checked on its own for size clamping,
 * power-of-two rounding, RGBA8888 output and row order.
 */
#include "log_capture.h"
#include "program_globals.h"
#include "texture.h"
#include "texture_fixtures.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QImageReader>
#include <QProgressDialog>
#include <QTest>
#include <QtEndian>

#include <memory>

class TestTexture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadRecordsNamesOnly();
    void duplicateLoadKeepsTheFirst();
    void progressDialogFollowsTheCounter();
    void lookups();
    void withoutWorker();
    void beginsNest();
    void previews_data();
    void previews();
    void prepareForUpload_data();
    void prepareForUpload();
    void uploadKeepsTheTopRowOnTop();
    void imageBombIsRefused();
    void destroyedWorkerIsNoLongerCurrent();

private:
    // Owns the whole catalogue tree. It is rebuilt for every test, so files added by one test,
    // such as bomb.png, never reach the next.
    std::unique_ptr<ValDir> m_root;
    // Non-owning pointer to the fixture textures folder inside m_root; it is invalid once m_root
    // is reset.
    ValDir* m_textures = nullptr;
};

void TestTexture::init()
{
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    m_textures = TextureFixtures::MakeTexturesFolder(m_root.get());
    // Tests expect the progress counter to start at 0 after this, as withoutWorker checks.
    ResetCoreState();
}

void TestTexture::cleanup()
{
    // Every test must end with its worker destroyed, which unregisters it; a worker left current
    // would leak into the next test's static calls.
    QCOMPARE(g_textureWorker, nullptr);
    m_root.reset();
}

void TestTexture::loadRecordsNamesOnly()
{
    TextureWorker worker;
    worker.Begin();
    // Begin makes the worker the current one, which the static TextureWorker calls below rely on.
    QCOMPARE(g_textureWorker, &worker);
    LogCapture log;
    QVERIFY(TextureWorker::LoadFolder(m_textures));
    // All four fixture entries, the broken and the empty one included, become a Texture.
    QCOMPARE(worker.GetTextureCount(), 4);
    QCOMPARE(log.Count(QStringLiteral("Загрузка текстур из папки \"textures\"")), 1);
    QCOMPARE(log.Count(QStringLiteral("\"checker.png\"")), 1);
    // Nothing is decoded at load time: the broken and the empty image stay silent.
    QCOMPARE(log.Problems(), 0);
    // The counter advances once per entry, so it goes from the 0 set by init to 4.
    QCOMPARE(g_initProgressValue, 4);
    const std::shared_ptr<Texture> checker = TextureWorker::find(QStringLiteral("checker.png"));
    QVERIFY(checker);
    QCOMPARE(checker->GetName(), QStringLiteral("checker.png"));
    // Loading does not upload to OpenGL either.
    QVERIFY(!checker->IsUploaded());
    worker.End();
}

void TestTexture::duplicateLoadKeepsTheFirst()
{
    TextureWorker worker;
    worker.Begin();
    QVERIFY(TextureWorker::LoadFolder(m_textures));
    const std::shared_ptr<Texture> first = TextureWorker::find(QStringLiteral("wide.png"));
    ValDir* other = m_root->NewDir(QStringLiteral("more"));
    other->SetBinary(QStringLiteral("wide.png"), TextureFixtures::Png(TextureFixtures::Filled(5, 5, Qt::red)));
    other->SetBinary(QStringLiteral("new.png"), TextureFixtures::Png(TextureFixtures::Filled(5, 5, Qt::red)));
    LogCapture log;
    // Loading a second folder adds to the same registry rather than replacing it.
    QVERIFY(TextureWorker::LoadFolder(other));
    QCOMPARE(log.Count(QStringLiteral("Текстура с именем \"wide.png\" уже существует")), 1);
    QCOMPARE(log.Problems(), 1);
    // The 4 earlier entries plus new.png; the duplicate wide.png is skipped with one warning.
    QCOMPARE(worker.GetTextureCount(), 5);
    QCOMPARE(TextureWorker::find(QStringLiteral("wide.png")), first);
    // The 300 × 100 fixture is still the one registered, not the 5 × 5 red replacement.
    QCOMPARE(first->GetPreview().size(), QSize(300, 100));
    // Skipped duplicates still advance the counter: 4 + 2 = 6.
    QCOMPARE(g_initProgressValue, 6);

    // Reloading the same folder makes all four entries duplicates: 1 earlier warning + 4 = 5, and
    // the counter goes from 6 + 4 to 10.
    QVERIFY(TextureWorker::LoadFolder(m_textures));
    QCOMPARE(log.Count(QStringLiteral("уже существует")), 5);
    QCOMPARE(g_initProgressValue, 10);
    worker.End();
}

void TestTexture::progressDialogFollowsTheCounter()
{
    QProgressDialog dialog;
    dialog.setRange(0, 100);
    // A non-zero start shows the counter is added to, not reset: 7 + 4 entries = 11.
    g_initProgressValue = 7;
    g_initProgressDialog = &dialog;
    TextureWorker worker;
    worker.Begin();
    QVERIFY(TextureWorker::LoadFolder(m_textures));
    worker.End();
    // Cleared before the dialog goes out of scope, so the global never points at a destroyed
    // dialog.
    g_initProgressDialog = nullptr;
    QCOMPARE(g_initProgressValue, 11);
    // The dialog value is set from the counter as entries load.
    QCOMPARE(dialog.value(), 11);
}

void TestTexture::lookups()
{
    TextureWorker worker;
    worker.Begin();
    QVERIFY(TextureWorker::LoadFolder(m_textures));
    LogCapture log;
    QVERIFY(!TextureWorker::find(QStringLiteral("missing.png")));
    // A second miss warns again, so misses are not remembered.
    QVERIFY(!TextureWorker::find(QStringLiteral("missing.png")));
    QCOMPARE(log.Count(QStringLiteral("TextureWorker::find: Обращение к незагруженной текстуре \"missing.png\"")), 2);
    log.Clear();
    // A null or empty name is treated as no texture and logs nothing.
    QVERIFY(!TextureWorker::find(QString()));
    QVERIFY(!TextureWorker::find(QStringLiteral("")));
    QCOMPARE(log.Lines().size(), 0);
    // Names are exact.
    QVERIFY(!TextureWorker::find(QStringLiteral("Checker.png")));
    worker.End();
}

void TestTexture::withoutWorker()
{
    // No Begin has run since init, so there is no current worker.
    QCOMPARE(g_textureWorker, nullptr);
    LogCapture log;
    QVERIFY(!TextureWorker::find(QStringLiteral("checker.png")));
    QVERIFY(!TextureWorker::LoadFolder(m_textures));
    QCOMPARE(TextureWorker::GetMaxTextureSize(), 0);
    TextureWorker::LogCurrentGlCaps();
    TextureWorker::Clear();
    QCOMPARE(log.Lines().size(), 0);
    // LoadFolder without a worker returns false before counting any entry.
    QCOMPARE(g_initProgressValue, 0);
}

void TestTexture::beginsNest()
{
    TextureWorker worker;
    // A fresh worker is not current until its first Begin.
    QVERIFY(!worker.IsActive());
    // End without a matching Begin keeps the count at 0 instead of going negative.
    worker.End();
    QCOMPARE(worker.GetBeginCount(), 0);
    worker.Begin();
    worker.Begin();
    QCOMPARE(worker.GetBeginCount(), 2);
    worker.End();
    QCOMPARE(worker.GetBeginCount(), 1);
    worker.End();
    // An extra End after the count has reached 0 likewise leaves it at 0.
    worker.End();
    QCOMPARE(worker.GetBeginCount(), 0);
    // The worker stays the current one after its last end.
    QVERIFY(worker.IsActive());
    QCOMPARE(g_textureWorker, &worker);
}

void TestTexture::previews_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shows"); // "preview", "nothing" or the "cancel" icon
    QTest::addColumn<QString>("warning");
    QTest::newRow("checker") << QStringLiteral("checker.png") << "preview" << QString();
    // wide.png is 300 × 100, yet its preview has the square PreviewSize, so it is stretched rather
    // than letterboxed.
    QTest::newRow("wide stretched") << QStringLiteral("wide.png") << "preview" << QString();
    QTest::newRow("broken") << QStringLiteral("broken.png") << "nothing"
                            << QStringLiteral("Неверный формат изображения broken.png");
    QTest::newRow("empty") << QStringLiteral("empty") << "nothing"
                           << QStringLiteral("Texture::GetPreview(): Пустая бинарная переменная empty");
    // Only a name absent from the registry gets the cancel icon; registered but unreadable entries
    // give a null pixmap.
    QTest::newRow("not loaded") << QStringLiteral("missing.png") << "cancel"
                                << QStringLiteral("Обращение к незагруженной текстуре \"missing.png\"");
}

void TestTexture::previews()
{
    QFETCH(QString, name);
    QFETCH(QString, shows);
    QFETCH(QString, warning);
    TextureWorker worker;
    worker.Begin();
    QVERIFY(TextureWorker::LoadFolder(m_textures));
    LogCapture log;
    const QPixmap pixmap = TextureWorker::GetPreviewPixmap(name);
    if (shows == QLatin1String("preview"))
        QCOMPARE(pixmap.size(), QSize(Texture::PreviewSize, Texture::PreviewSize));
    else if (shows == QLatin1String("cancel"))
        QCOMPARE(pixmap.toImage(), QPixmap(QStringLiteral(":/icons/images/cancel.png")).toImage());
    else
        QVERIFY(pixmap.isNull());
    if (warning.isEmpty()) {
        QCOMPARE(log.Problems(), 0);
    } else {
        QCOMPARE(log.Count(warning), 1);
        // Every preview decodes again, and warns again.
        TextureWorker::GetPreviewPixmap(name);
        QCOMPARE(log.Count(warning), 2);
    }
    worker.End();
}

void TestTexture::prepareForUpload_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("powerOfTwo");
    QTest::addColumn<QSize>("result");
    // Each side is clamped on its own: 3000 drops to 2048 while 100 stays, so the aspect ratio is
    // not kept.
    QTest::newRow("wide over the limit") << QSize(3000, 100) << 2048 << false << QSize(2048, 100);
    QTest::newRow("tall over the limit") << QSize(100, 3000) << 2048 << false << QSize(100, 2048);
    QTest::newRow("within the limit") << QSize(300, 100) << 16384 << false << QSize(300, 100);
    // A limit of 0 means no clamping.
    QTest::newRow("limit unknown") << QSize(300, 100) << 0 << false << QSize(300, 100);
    // Each side rounds to the nearest power of two. 300 is 44 from 256 and 212 from 512, so it
    // becomes 256. 100 is 28 from 128 and 36 from 64, so it becomes 128.
    QTest::newRow("nearest powers of two") << QSize(300, 100) << 16384 << true << QSize(256, 128);
    // 3000 is nearer 2048 than 4096, and 2048 is also the limit; 100 rounds up to 128.
    QTest::newRow("powers of two within the limit") << QSize(3000, 100) << 2048 << true << QSize(2048, 128);
}

void TestTexture::prepareForUpload()
{
    QFETCH(QSize, source);
    QFETCH(int, limit);
    QFETCH(bool, powerOfTwo);
    QFETCH(QSize, result);
    const QImage prepared = Texture::PrepareForUpload(
        TextureFixtures::Filled(source.width(), source.height(), Qt::gray), limit, powerOfTwo);
    QCOMPARE(prepared.size(), result);
    // The output is RGBA8888 whatever the source size.
    QCOMPARE(prepared.format(), QImage::Format_RGBA8888);
}

void TestTexture::uploadKeepsTheTopRowOnTop()
{
    // OpenGL's first row is the bottom one, so the marker must end in the last row.
    const QImage prepared = Texture::PrepareForUpload(TextureFixtures::Checker(), 16384);
    // The marker texel at Checker's top left lands in row 63, the last of its 64 rows.
    QCOMPARE(prepared.pixelColor(0, 63), TextureFixtures::Marker);
    QCOMPARE(prepared.pixelColor(0, 0), TextureFixtures::Dark);
    const uchar* lastRow = prepared.constScanLine(63);
    // The raw bytes in RGBA8888 order show the marker as R 255, G 0, B 0, A 255, so no channel
    // swap happens on the way.
    QCOMPARE(int(lastRow[0]), 255);
    QCOMPARE(int(lastRow[1]), 0);
    QCOMPARE(int(lastRow[2]), 0);
    QCOMPARE(int(lastRow[3]), 255);
}

namespace {

// Standard CRC-32 as PNG uses it. It works bit by bit, least significant bit first, with the
// reflected polynomial 0xEDB88320, starting from all ones and inverting at the end.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

void TestTexture::imageBombIsRefused()
{
    // Qt's limit stays in force: an image may not claim more than it allows.
    QVERIFY(QImageReader::allocationLimit() > 0);
    // A valid PNG whose header claims 60000 × 60000 pixels (14 GB decoded).
    QByteArray png = TextureFixtures::Png(TextureFixtures::Filled(4, 4, Qt::red));
    // IHDR is the chunk type; the 4-byte big-endian width and height follow it at offsets 4 and 8.
    const int ihdr = png.indexOf("IHDR");
    QVERIFY(ihdr > 0);
    qToBigEndian<quint32>(60000, png.data() + ihdr + 4);
    qToBigEndian<quint32>(60000, png.data() + ihdr + 8);
    // The PNG chunk CRC covers the 4-byte type plus the 13 bytes of IHDR data, 17 bytes in all,
    // and is stored right after them. Updating it keeps the file valid, so only the claimed size
    // can cause the refusal.
    qToBigEndian<quint32>(Crc32(png.mid(ihdr, 17)), png.data() + ihdr + 17);
    m_textures->SetBinary(QStringLiteral("bomb.png"), png);

    TextureWorker worker;
    worker.Begin();
    // Loading records the bomb by name without decoding it, so it succeeds.
    QVERIFY(TextureWorker::LoadFolder(m_textures));
    LogCapture log;
    const std::shared_ptr<Texture> bomb = TextureWorker::find(QStringLiteral("bomb.png"));
    // The refused decode comes out as the ordinary invalid-format warning.
    QVERIFY(bomb->GetPreview().isNull());
    QCOMPARE(log.Count(QStringLiteral("Неверный формат изображения bomb.png")), 1);
    worker.End();
}

void TestTexture::destroyedWorkerIsNoLongerCurrent()
{
    // Shared ownership keeps the texture alive past the worker's scope.
    std::shared_ptr<Texture> kept;
    {
        TextureWorker worker;
        worker.Begin();
        QVERIFY(TextureWorker::LoadFolder(m_textures));
        kept = TextureWorker::find(QStringLiteral("wide.png"));
        worker.End();
    }
    // Destroying the worker clears the current pointer, even though the worker stayed current
    // after End.
    QCOMPARE(g_textureWorker, nullptr);
    // A texture that outlives its worker still decodes.
    QCOMPARE(kept->GetPreview().size(), QSize(300, 100));
    // ReleaseGl succeeds for a texture that was never uploaded and whose worker is gone.
    QVERIFY(kept->ReleaseGl());
}

QTEST_MAIN(TestTexture)
#include "test_texture.moc"
