#include "gl_harness.h"
#include "tvp_utils_gl.h"

#include <QGuiApplication>
#include <QTest>

#include <GL/gl.h>

class TestGlUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void disableAllLights();
    void labelBoxes_data();
    void labelBoxes();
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

QTEST_MAIN(TestGlUtils)
#include "test_gl_utils.moc"
