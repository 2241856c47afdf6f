/*
 * Tests the overlay helpers on their own: the label box, whether a label is drawn, the tape
 * measure, the box's dimension edges and the rubber band's planes. Each `_data` slot fills a
 * table, and QtTest runs the slot of the same name once per row, reading the row through QFETCH.
 * Near compares vectors within a tolerance, and Text puts the actual vector in the failure
 * message. The rubber band case sets up a Camera step by step before it unprojects pixels, so the
 * planes and the unprojected points come from the same view and projection.
 */
#include "camera.h"
#include "geometry_meta_types.h"
#include "view_overlays.h"

#include <QTest>

#include <cmath>

namespace {

// Passes only when every component differs by at most eps, which defaults to 1e-5. This absorbs
// float rounding in values that are exact on paper.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-5f)
{
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

QByteArray Text(const Vec3& v)
{
    // The QByteArray is a temporary that lives until the end of the full QVERIFY2 expression, so
    // the constData() taken from it stays valid for the message.
    return QStringLiteral("(%1, %2, %3)").arg(v.x).arg(v.y).arg(v.z).toLatin1();
}

} // namespace

// What the 3D view writes over the scene, without OpenGL: the label box, which labels are drawn,
// the tape's snapping, the edges that carry the box dimensions and the rubber band's volume.
class TestViewOverlays : public QObject
{
    Q_OBJECT

private slots:
    void labelBox_data();
    void labelBox();
    void labelsBehindTheEyeAreSkipped_data();
    void labelsBehindTheEyeAreSkipped();
    void tapeSnapping_data();
    void tapeSnapping();
    void tapeLabelStandsOff();
    void boxDimensionEdges_data();
    void boxDimensionEdges();
    void rubberBandVolume_data();
    void rubberBandVolume();
};

void TestViewOverlays::labelBox_data()
{
    QTest::addColumn<float>("wx");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("characters");
    QTest::addColumn<QList<int>>("expected"); // left, top, right, bottom, text x, text y
    // Width 43 is 8 × 5 + 3 and height is 13, the two rules that labelBox also checks on every
    // row.
    QTest::newRow("five characters") << 100.7f << 50.9f << 5 << QList<int> { 78, 43, 121, 56, 99, 49 };
    QTest::newRow("one character") << 20.0f << 20.0f << 1 << QList<int> { 14, 13, 25, 26, 19, 19 };
    // Truncation goes towards zero, also left of and above the widget.
    QTest::newRow("left of the widget") << 10.5f << 2.5f << 5 << QList<int> { -11, -4, 32, 9, 10, 2 };
}

void TestViewOverlays::labelBox()
{
    QFETCH(float, wx);
    QFETCH(float, y);
    QFETCH(int, characters);
    QFETCH(QList<int>, expected);
    const LabelBox box = MakeLabelBox(wx, y, characters);
    QCOMPARE((QList<int> { box.left, box.top, box.right, box.bottom, box.textX, box.textY }), expected);
    // The box grows 8 px per character plus 3 px, and keeps a fixed height of 13, wherever it is
    // placed.
    QCOMPARE(box.right - box.left, 8 * characters + 3);
    QCOMPARE(box.bottom - box.top, 13);
}

void TestViewOverlays::labelsBehindTheEyeAreSkipped_data()
{
    QTest::addColumn<Vec3>("position");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("in front") << Vec3(0.0f, 3.0f, 1.0f) << true;
    QTest::newRow("in the eye plane") << Vec3(2.0f, 1.0f, -1.0f) << true;
    QTest::newRow("just behind") << Vec3(2.0f, 0.999f, -1.0f) << false;
    QTest::newRow("behind") << Vec3(0.0f, -2.0f, 0.0f) << false;
}

void TestViewOverlays::labelsBehindTheEyeAreSkipped()
{
    QFETCH(Vec3, position);
    QFETCH(bool, drawn);
    // Both reference vectors are (0, 1, 0), so the rows vary only in y. A label at y = 1 still
    // counts as in front, while one at y = 0.999 is skipped; x and z do not matter.
    QCOMPARE(IsLabelInFront(position, Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)), drawn);
}

void TestViewOverlays::tapeSnapping_data()
{
    QTest::addColumn<bool>("snap");
    QTest::addColumn<Vec3>("offset");
    QTest::addColumn<Vec3>("expected");
    QTest::newRow("no snapping") << false << Vec3(0.5f, 0.4f, 0.1f) << Vec3(0.5f, 0.4f, 0.1f);
    QTest::newRow("x largest") << true << Vec3(0.5f, 0.4f, 0.1f) << Vec3(0.5f, 0.0f, 0.0f);
    QTest::newRow("y largest, negative") << true << Vec3(0.1f, -0.6f, 0.2f) << Vec3(0.0f, -0.6f, 0.0f);
    QTest::newRow("z largest") << true << Vec3(-0.3f, 0.2f, 0.9f) << Vec3(0.0f, 0.0f, 0.9f);
    // Snapping keeps only a component that is strictly the largest in magnitude. When two
    // components tie, the offset is left as it is. A zero offset stays zero.
    QTest::newRow("x and y tied") << true << Vec3(0.5f, 0.5f, 0.1f) << Vec3(0.5f, 0.5f, 0.1f);
    QTest::newRow("y and z tied") << true << Vec3(0.1f, -0.7f, 0.7f) << Vec3(0.1f, -0.7f, 0.7f);
    QTest::newRow("at the start") << true << Vec3(0.0f, 0.0f, 0.0f) << Vec3(0.0f, 0.0f, 0.0f);
}

void TestViewOverlays::tapeSnapping()
{
    QFETCH(bool, snap);
    QFETCH(Vec3, offset);
    QFETCH(Vec3, expected);
    TapeMeasure tape;
    // A fresh tape starts Off and unsnapped, so a row with snap false shows SetEnd leaving the end
    // untouched.
    QCOMPARE(tape.state, int(TapeMeasure::Off));
    QVERIFY(!tape.snapToAxis);
    tape.start = Vec3(1.0f, 2.0f, 0.5f);
    tape.snapToAxis = snap;
    // SetEnd takes the absolute end point, which is why the test compares end minus start with the
    // expected offset.
    tape.SetEnd(tape.start + offset);
    QVERIFY2(Near(tape.end - tape.start, expected), Text(tape.end - tape.start).constData());
}

void TestViewOverlays::tapeLabelStandsOff()
{
    TapeMeasure tape;
    tape.start = Vec3(1.0f, 1.0f, 0.0f);
    tape.end = Vec3(3.0f, 2.0f, 1.0f);
    // The segment's midpoint is (2, 1.5, 0.5). With true the label moves +0.25 in y, and with
    // false it moves +0.25 in z.
    QVERIFY(Near(tape.LabelPosition(true), Vec3(2.0f, 1.75f, 0.5f)));
    QVERIFY(Near(tape.LabelPosition(false), Vec3(2.0f, 1.5f, 0.75f)));
}

void TestViewOverlays::boxDimensionEdges_data()
{
    QTest::addColumn<Vec3>("eye");
    QTest::addColumn<int>("viewAxis");
    QTest::addColumn<Vec3>("xEdge");
    QTest::addColumn<Vec3>("yEdge");
    QTest::addColumn<Vec3>("zEdge");
    QTest::addColumn<QList<bool>>("labelled");
    // The box (1, 1, 0)-(2.5, 1.5, 2.0): 1.5 × 0.5 × 2.0, every coordinate exact in floats.
    const QList<bool> all { true, true, true };
    // In these rows each chosen edge is the one of its axis nearest the eye. From (5, 5, 5), the x
    // edge sits at the largest y and z: (1.75, 1.5, 2.0).
    QTest::newRow("from above a corner") << Vec3(5.0f, 5.0f, 5.0f) << 4 << Vec3(1.75f, 1.5f, 2.0f)
                                         << Vec3(2.5f, 1.25f, 2.0f) << Vec3(2.5f, 1.5f, 1.0f)
                                         << QList<bool> { true, true, false };
    // The axis left unlabelled follows the view. Looking from y = -5 drops y, the side row at x =
    // -4 drops x, and the corner row drops z.
    QTest::newRow("from the front, low") << Vec3(1.0f, -5.0f, 0.5f) << 2 << Vec3(1.75f, 1.0f, 0.0f)
                                         << Vec3(1.0f, 1.25f, 0.0f) << Vec3(1.0f, 1.0f, 1.0f)
                                         << QList<bool> { true, false, true };
    QTest::newRow("from the side") << Vec3(-4.0f, 1.0f, 0.5f) << 1 << Vec3(1.75f, 1.0f, 0.0f) << Vec3(1.0f, 1.25f, 0.0f)
                                   << Vec3(1.0f, 1.0f, 1.0f) << QList<bool> { false, true, true };
    // Straight above the centre every pair of top edges is equally near: the first one stays.
    QTest::newRow("ties keep the first") << Vec3(1.75f, 1.25f, 9.0f) << 0 << Vec3(1.75f, 1.0f, 2.0f)
                                         << Vec3(1.0f, 1.25f, 2.0f) << Vec3(1.0f, 1.0f, 1.0f) << all;
}

void TestViewOverlays::boxDimensionEdges()
{
    QFETCH(Vec3, eye);
    QFETCH(int, viewAxis);
    QFETCH(Vec3, xEdge);
    QFETCH(Vec3, yEdge);
    QFETCH(Vec3, zEdge);
    QFETCH(QList<bool>, labelled);
    const Box box(Vec3(1.0f, 1.0f, 0.0f), Vec3(2.5f, 1.5f, 2.0f));
    const BoxDimensionEdges edges = ChooseBoxDimensionEdges(box, eye, viewAxis);
    QVERIFY(edges.valid);
    QVERIFY(Near(edges.size, Vec3(1.5f, 0.5f, 2.0f)));
    QVERIFY2(Near(edges.midpoints[0], xEdge), Text(edges.midpoints[0]).constData());
    QVERIFY2(Near(edges.midpoints[1], yEdge), Text(edges.midpoints[1]).constData());
    QVERIFY2(Near(edges.midpoints[2], zEdge), Text(edges.midpoints[2]).constData());
    QCOMPARE((QList<bool> { edges.labelled[0], edges.labelled[1], edges.labelled[2] }), labelled);

    // An empty box, as for an empty multi-selection, and flat ones have no edges.
    QVERIFY(!ChooseBoxDimensionEdges(Box(), eye, viewAxis).valid);
    // This box has zero thickness in y and the next one has zero thickness in z, so neither has
    // edges.
    QVERIFY(!ChooseBoxDimensionEdges(Box(Vec3(1.0f, 1.0f, 0.0f), Vec3(2.0f, 1.0f, 1.0f)), eye, viewAxis).valid);
    QVERIFY(!ChooseBoxDimensionEdges(Box(Vec3(1.0f, 1.0f, 0.0f), Vec3(2.0f, 2.0f, 0.0f)), eye, viewAxis).valid);
}

void TestViewOverlays::rubberBandVolume_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("planeCount");
    // Perspective, orthogonal and both fixed views all yield exactly four planes.
    QTest::newRow("perspective") << int(ViewType::Perspective) << 4;
    QTest::newRow("orthogonal") << int(ViewType::Orthogonal) << 4;
    QTest::newRow("front") << int(ViewType::Front) << 4;
    QTest::newRow("top") << int(ViewType::Top) << 4;
}

void TestViewOverlays::rubberBandVolume()
{
    QFETCH(int, viewType);
    QFETCH(int, planeCount);
    Camera camera;
    camera.Reset();
    camera.SetViewport(800, 600);
    camera.SetViewType(ViewType(viewType));
    camera.SetupViewMatrix(false);
    camera.SetupProjection();
    // As every mouse move of the view does.
    camera.RefreshViewDir();
    // The band spans pixels 300 to 500 in x and 200 to 400 in y. The inside probes lie 5 px within
    // its edges, and the outside probes lie 5 px beyond them.
    const QPoint anchor(500, 400);
    const QPoint mouse(300, 200);
    const QList<Plane> planes = RubberBandPlanes(camera, anchor, mouse);
    QCOMPARE(planes.size(), planeCount);
    // Dragged either way the band bounds the same volume.
    const QList<Plane> reversed = RubberBandPlanes(camera, mouse, anchor);
    // A point counts as inside only when it lies strictly on the positive side of every plane. A
    // point on a plane, with distance 0, counts as outside.
    const auto inside = [](const QList<Plane>& volume, const Vec3& p) {
        for (const Plane& plane : volume) {
            if (plane.Distance(p) <= 0.0f)
                return false;
        }
        return true;
    };
    // Points under pixels inside the band, near and far, are inside; those beside it are not.
    for (const double depth : { 0.05, 0.5, 0.95 }) {
        for (const QPoint& pixel : { QPoint(400, 300), QPoint(305, 205), QPoint(495, 395) }) {
            const Vec3 p = camera.UnprojectPoint(pixel.x(), pixel.y(), depth);
            QVERIFY2(
                inside(planes, p), qPrintable(QStringLiteral("%1,%2 at %3").arg(pixel.x()).arg(pixel.y()).arg(depth)));
            // Reversing the anchor and the mouse must give planes that contain the same inside
            // points.
            QVERIFY(inside(reversed, p));
        }
        for (const QPoint& pixel : { QPoint(295, 300), QPoint(505, 300), QPoint(400, 195), QPoint(400, 405) }) {
            const Vec3 p = camera.UnprojectPoint(pixel.x(), pixel.y(), depth);
            QVERIFY2(
                !inside(planes, p), qPrintable(QStringLiteral("%1,%2 at %3").arg(pixel.x()).arg(pixel.y()).arg(depth)));
        }
    }
}

// QTEST_APPLESS_MAIN creates no application object, so nothing here may need widgets or a display.
QTEST_APPLESS_MAIN(TestViewOverlays)
#include "test_view_overlays.moc"
