#include "gl_harness.h"
#include "tvp_utils_gl.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

class TestGlUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void disableAllLights();
    void labelBoxes_data();
    void labelBoxes();
    void labelBoxesAsPlainSearch_data();
    void labelBoxesAsPlainSearch();
};

void TestGlUtils::disableAllLights()
{
    // Before any context exists the query gives nothing; that must not stick.
    tvp::DisableAllLights();

    OffscreenGlContext gl;
    QVERIFY(gl.IsCurrent());

    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    QVERIFY(lights >= 8);
    for (int i = 0; i < lights; ++i)
        glEnable(GLenum(GL_LIGHT0 + i));
    tvp::DisableAllLights();
    for (int i = 0; i < lights; ++i)
        QVERIFY2(!glIsEnabled(GLenum(GL_LIGHT0 + i)), qPrintable(QString::number(i)));
}

void TestGlUtils::labelBoxes_data()
{
    QTest::addColumn<QList<QPointF>>("anchors");
    QTest::addColumn<int>("centred");
    QTest::newRow("apart") << QList<QPointF>{{100, 100}, {300, 100}, {100, 300}} << 3;
    QTest::newRow("on one point") << QList<QPointF>{{200, 200}, {200, 200}} << 1;
    QTest::newRow("at the edges") << QList<QPointF>{{0, 0}, {400, 200}, {200, 400}} << 0;
    QTest::newRow("four chairs round a table")
        << QList<QPointF>{{200, 200}, {215, 190}, {190, 215}, {210, 212}, {205, 200}} << 1;
}

// The numbers written on a picture for a document: each box whole on the picture, none over
// another, those with room on their own point.
void TestGlUtils::labelBoxes()
{
    QFETCH(QList<QPointF>, anchors);
    QFETCH(int, centred);
    const QRectF bounds(0, 0, 400, 400);
    const QList<QSizeF> sizes(anchors.size(), QSizeF(30, 24));
    const QList<QRectF> boxes = tvp::PlaceLabelBoxes(anchors, sizes, bounds);
    QCOMPARE(boxes.size(), anchors.size());
    int onPoint = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes.at(i).size(), sizes.at(i));
        QVERIFY2(bounds.contains(boxes.at(i)), qPrintable(QString::number(i)));
        onPoint += boxes.at(i).center() == anchors.at(i) ? 1 : 0;
        for (int j = 0; j < i; ++j)
            QVERIFY2(!boxes.at(i).intersects(boxes.at(j)), qPrintable(QStringLiteral("%1 over %2").arg(i).arg(j)));
    }
    QCOMPARE(onPoint, centred);
}

QString BoxText(const QRectF& box)
{
    return QStringLiteral("(%1, %2) %3 × %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// The plain search the placing must agree with: each box's places in their order of preference,
// the first whole on the picture and clear of every box placed before it by a tenth of its
// height, else its own point.
QList<QRectF> PlaceByPlainSearch(const QList<QPointF>& anchors, const QList<QSizeF>& sizes, const QRectF& bounds)
{
    const QList<QPointF> offsets = { { 0, 0 }, { 0, -1 }, { 0, 1 }, { 1, 0 }, { -1, 0 }, { 1, -1 }, { -1, -1 },
        { 1, 1 }, { -1, 1 }, { 0, -2 }, { 0, 2 }, { 2, 0 }, { -2, 0 } };
    QList<QRectF> placed;
    for (qsizetype i = 0; i < std::min(anchors.size(), sizes.size()); ++i) {
        const QSizeF size = sizes.at(i);
        const QRectF own(anchors.at(i) - QPointF(size.width() / 2, size.height() / 2), size);
        QList<QRectF> places;
        for (const QPointF& offset : offsets)
            places << (offset.isNull() ? own : own.translated(offset.x() * size.width() * 1.1, offset.y() * size.height() * 1.1));
        const auto clear = [&](const QRectF& place) {
            const double apart = place.height() * 0.1;
            return bounds.contains(place) && std::none_of(placed.cbegin(), placed.cend(), [&](const QRectF& other) {
                return other.adjusted(-apart, -apart, apart, apart).intersects(place);
            });
        };
        const auto first = std::find_if(places.cbegin(), places.cend(), clear);
        placed << (first == places.cend() ? own : *first);
    }
    return placed;
}

void TestGlUtils::labelBoxesAsPlainSearch_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QRectF>("crowd"); // where most of the points fall
    QTest::addColumn<int>("spots");    // the points the labels share; none: each a point of its own
    QTest::addColumn<bool>("oneSize"); // every label as large as the first: copies of one piece
    QTest::addColumn<double>("hair");  // how far from its point a label of it may be
    const QRectF picture(0, 0, 1280, 800);
    QTest::newRow("a few apart") << 20 << picture << 0 << false << 0.0;
    QTest::newRow("a room seen whole") << 3000 << picture << 0 << false << 0.0;
    QTest::newRow("crowded in a corner") << 2000 << QRectF(1100, 650, 180, 150) << 0 << false << 0.0;
    QTest::newRow("most off the picture") << 1500 << QRectF(-3000, -2000, 7000, 5000) << 0 << false << 0.0;
    QTest::newRow("copies stacked on one point") << 3000 << QRectF(600, 380, 80, 40) << 1 << true << 0.0;
    QTest::newRow("labels of all sizes stacked on one point") << 3000 << QRectF(600, 380, 80, 40) << 1 << false << 0.0;
    QTest::newRow("copies stacked on a few points") << 3000 << picture << 5 << true << 0.0;
    QTest::newRow("stacked on a few points near the edge") << 3000 << QRectF(0, 0, 40, 800) << 5 << false << 0.0;
    QTest::newRow("copies on a few points a hair apart") << 3000 << picture << 5 << true << 0.01;
}

// Boxes placed as the plain search over every box before places them, for as many numbers as a
// large room shows, crowded or spread, stacked on points, some off the picture, with a few points
// and sizes that are no numbers.
void TestGlUtils::labelBoxesAsPlainSearch()
{
    QFETCH(int, count);
    QFETCH(QRectF, crowd);
    QFETCH(int, spots);
    QFETCH(bool, oneSize);
    QFETCH(double, hair);
    const QRectF bounds(0, 0, 1280, 800);
    QRandomGenerator random { uint(count) };
    const auto inCrowd = [&random, &crowd]() {
        return QPointF(crowd.left() + random.bounded(crowd.width()), crowd.top() + random.bounded(crowd.height()));
    };
    QList<QPointF> points;
    for (int i = 0; i < spots; ++i)
        points << inCrowd();
    QList<QPointF> anchors;
    QList<QSizeF> sizes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        anchors << (points.isEmpty() ? inCrowd() : points.at(i % points.size()));
        if (hair > 0)
            anchors.back() += QPointF(random.bounded(hair), random.bounded(hair));
        sizes << (oneSize && i > 0 ? sizes.first() : QSizeF(20 + random.bounded(60.0), 18 + random.bounded(10.0)));
        if (i % 97 == 5)
            anchors.back() = QPointF(i % 2 ? nan : inf, 400);
        if (i % 101 == 7)
            sizes.back() = QSizeF(30, i % 2 ? -24 : nan);
    }
    const QList<QRectF> placed = tvp::PlaceLabelBoxes(anchors, sizes, bounds);
    const QList<QRectF> plain = PlaceByPlainSearch(anchors, sizes, bounds);
    QCOMPARE(placed.size(), plain.size());
    for (int i = 0; i < placed.size(); ++i) {
        const QRectF& a = placed.at(i);
        const QRectF& b = plain.at(i);
        const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
        QVERIFY2(same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width()) && same(a.height(), b.height()),
            qPrintable(QStringLiteral("label %1 at %2, the plain search's at %3").arg(i).arg(BoxText(a), BoxText(b))));
    }
}

QTEST_MAIN(TestGlUtils)
#include "test_gl_utils.moc"
