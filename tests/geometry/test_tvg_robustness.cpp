/*
 * Feeds truncated, bit-flipped and overwritten TVG meshes to TvgReader and Geometry::FromTVG, and
 * checks refusals and memory use. The global operator new is replaced to record the largest single
 * request. Exercise resets that record, loads the bytes and fails if the largest request exceeds a
 * bound tied to the input size. It then runs geometry queries on any accepted mesh and checks that
 * every group run lies inside the triangles. On failure, Exercise leaves the reason in s_problem
 * for the test message.
 */
#include "geometry.h"
#include "log_capture.h"
#include "tvg_bytes.h"
#include "tvg_reader.h"
#include "tvg_writer.h"

#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>
#include <vector>

// The reader and the mesh keep their arrays in std::vector, so the largest single request to
// operator new shows whether a damaged count got to size an allocation.
namespace {
// Largest request since the last reset. It is atomic because any thread may allocate.
std::atomic<size_t> s_largestAllocation { 0 };
// Set by Exercise just before it returns false.
QString s_problem;
} // namespace

void* operator new(size_t size)
{
    size_t seen = s_largestAllocation.load();
    // compare_exchange_weak reloads seen when it fails. The loop ends once size is no larger or
    // the store succeeds: with seen 100 and size 300, 300 is stored.
    while (size > seen && !s_largestAllocation.compare_exchange_weak(seen, size)) { }
    // A zero-size request asks malloc for one byte, so that a zero size is not taken for an
    // allocation failure.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Memory comes from malloc, so both delete forms release it with free.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

class TestTvgRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyTruncationIsRefused_data();
    void everyTruncationIsRefused();
    void randomFlips_data();
    void randomFlips();
    void hugeCounts_data();
    void hugeCounts();
    void outOfRangeIndices_data();
    void outOfRangeIndices();

private:
    LogCapture* m_log = nullptr;
};

namespace {

// The same three sample meshes serve the truncation and bit-flip tests.
void AddSamples()
{
    QTest::addColumn<QByteArray>("mesh");
    QTest::newRow("box") << TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
    QTest::newRow("cabinet") << TvgWriter::MakeCabinet();
    QTest::newRow("quad") << TvgWriter::MakeQuadWithoutTexCoords();
}

// Reads the bytes and, when they are accepted, runs every query on the mesh: none may crash or
// read outside its arrays, and no allocation may be far larger than the input.
bool Exercise(const QByteArray& bytes)
{
    // The reset makes the check below see only this load's allocations.
    s_largestAllocation = 0;
    std::unique_ptr<Geometry> g = Geometry::FromTVG(bytes);
    // For a 1156-byte box the bound is 2 × 1156 + 4096 = 6408 bytes.
    const size_t limit = size_t(bytes.size()) * 2 + 4096;
    if (s_largestAllocation > limit) {
        s_problem
            = QStringLiteral("allocation of %1 bytes for %2 input bytes").arg(s_largestAllocation).arg(bytes.size());
        return false;
    }
    // A refused mesh is a pass, with nothing to query.
    if (!g)
        return true;
    float t = 0.0f;
    Vec3 normal;
    const Vec3 centre = g->GetBox().GetCenter();
    g->IntersectRay(centre - Vec3(3.0f, 2.0f, 1.0f), Vec3(1.0f, 0.7f, 0.3f), t, normal);
    g->PickMatGroup(centre + Vec3(0.0f, -5.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), t);
    for (int i = 0; i < g->GetEdgeCount(); ++i) {
        g->IsSilhouetteEdge(i, true, Vec3(1.0f, 2.0f, 3.0f));
        g->IsSilhouetteEdge(i, false, Vec3(-4.0f, -5.0f, -6.0f));
    }
    // Indices run from -1 to the count, one past each end.
    for (int i = -1; i <= g->GetTriangleCount(); ++i)
        g->GetMatGroupOfTriangle(i);
    for (int i = 0; i < g->GetTriangleCount(); ++i) {
        for (int k = 0; k < 3; ++k) {
            g->GetCornerNormal(i, k);
            g->GetCornerTexCoord(i, k);
        }
    }
    g->IsInVolume({ Plane(Vec3(1.0f, 0.0f, 0.0f), 0.0f), Plane(Vec3(0.0f, 1.0f, 0.0f), -0.5f) });
    for (const MatGroup& group : g->GetMatGroups()) {
        if (group.firstTriangle < 0 || group.triangleCount < 0
            || group.firstTriangle + group.triangleCount > g->GetTriangleCount()) {
            s_problem = QStringLiteral("group run outside the triangles");
            return false;
        }
    }
    return true;
}

} // namespace

void TestTvgRobustness::initTestCase()
{
    // Thousands of refusals are logged; keep them off the test's output.
    m_log = new LogCapture;
    // The instrument itself: a large vector must show.
    s_largestAllocation = 0;
    // A 1 MiB vector must appear in the record, or every later allocation check would pass unseen.
    std::vector<char> probe(1 << 20);
    QVERIFY(s_largestAllocation >= probe.size());
}

void TestTvgRobustness::everyTruncationIsRefused_data()
{
    AddSamples();
}

void TestTvgRobustness::everyTruncationIsRefused()
{
    QFETCH(QByteArray, mesh);
    TvgReader reader;
    TvgMesh read;
    // Every prefix shorter than the mesh must be refused, and none may crash or over-allocate. The
    // whole mesh must then still be accepted.
    for (int size = 0; size < mesh.size(); ++size) {
        const QByteArray cut = mesh.left(size);
        QVERIFY2(!reader.Read(cut, read), qPrintable(QString::number(size)));
        QVERIFY2(Exercise(cut), qPrintable(s_problem));
    }
    QVERIFY(reader.Read(mesh, read));
}

void TestTvgRobustness::randomFlips_data()
{
    AddSamples();
}

void TestTvgRobustness::randomFlips()
{
    QFETCH(QByteArray, mesh);
    // A fixed seed, so that a failure can be replayed.
    QRandomGenerator random(20240611u);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = mesh;
        // From 1 to 8 bits flipped per round.
        const int flips = 1 + int(random.bounded(8));
        for (int i = 0; i < flips; ++i) {
            const int at = int(random.bounded(damaged.size()));
            // XOR with one random bit inverts exactly that bit of the chosen byte.
            damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
        }
        // One round in four also cuts the mesh to a random shorter length.
        if (random.bounded(4) == 0)
            damaged.truncate(int(random.bounded(damaged.size())));
        QVERIFY2(Exercise(damaged), qPrintable(QStringLiteral("round %1: ").arg(round) + s_problem));
        // A second load counts acceptances, since Exercise keeps the geometry to itself.
        accepted += Geometry::FromTVG(damaged) != nullptr;
    }
    // Flips in coordinates and colours are harmless, so some damaged meshes must still load.
    QVERIFY(accepted > 0);
}

void TestTvgRobustness::hugeCounts_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    for (int field : { MatGroupCountAt, TriangleCountAt, EdgeCountAt, VertexCountAt, TexCoordCountAt, NormalCountAt }) {
        // INT_MAX / 44 + 1 = 48806447 is the smallest triangle count whose 44-byte records exceed
        // INT_MAX bytes. 1 << 24 and 100000 do not overflow but still exceed the box.
        for (int value : { INT_MAX, INT_MAX / 44 + 1, 1 << 24, 100000, -1, INT_MIN })
            QTest::addRow("field %d = %d", field, value) << field << value;
    }
}

void TestTvgRobustness::hugeCounts()
{
    QFETCH(int, field);
    QFETCH(int, value);
    const QByteArray box = TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
    const QByteArray damaged = WithInt(box, field, value);
    // Every one of these counts must be refused by the geometry load.
    QVERIFY(!Geometry::FromTVG(damaged));
    QVERIFY2(Exercise(damaged), qPrintable(s_problem));
}

void TestTvgRobustness::outOfRangeIndices_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("refused");
    const QByteArray box = TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
    const TvgLayout at(box);
    for (int k = 0; k < 3; ++k) {
        // Triangle 7's three corners: a bad vertex index refuses the mesh, while texture and
        // normal indices only warn.
        QTest::addRow("vertex %d", k) << at.Triangle(7) + TriangleVertexAt + 4 * k << true;
        QTest::addRow("texcoord %d", k) << at.Triangle(7) + TriangleTexCoordAt + 4 * k << false;
        QTest::addRow("normal %d", k) << at.Triangle(7) + TriangleNormalAt + 4 * k << false;
    }
    QTest::newRow("smoothing group") << at.Triangle(7) + TriangleSmoothingAt << false;
    // Offset 40 holds the triangle's edge flags.
    QTest::newRow("edge flags") << at.Triangle(7) + 40 << false;
    for (int k = 0; k < 4; ++k)
        QTest::addRow("edge field %d", k) << at.Edge(9) + 4 * k << true;
    QTest::newRow("group triangle count") << at.Group(0) + GroupTriangleCountAt << true;
}

void TestTvgRobustness::outOfRangeIndices()
{
    QFETCH(int, offset);
    QFETCH(bool, refused);
    const QByteArray box = TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
    // None of these values is valid for the box's 8 vertices, 12 triangles, 4 texture coordinates
    // or 24 normals; 36 is the corner count.
    for (int value : { INT_MIN, -2, 24, 36, 1000, INT_MAX }) {
        const QByteArray damaged = WithInt(box, offset, value);
        QVERIFY2(Exercise(damaged), qPrintable(s_problem));
        // Values past every array: the group count only when negative.
        const bool expectRefused = refused && !(offset == TvgLayout(box).Group(0) + GroupTriangleCountAt && value >= 0);
        QCOMPARE(Geometry::FromTVG(damaged) == nullptr, expectRefused);
    }
}

QTEST_GUILESS_MAIN(TestTvgRobustness)
#include "test_tvg_robustness.moc"
