#include "tvp_utils_gl.h"

#include "tvp_utils.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QString>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool s_grabbingForDocument = false;
QList<std::pair<QPointF, QString>> s_documentLabels;

// The labels' font on a picture that wide: a fiftieth of it, digits of some 4 mm where a page
// shows the picture across.
int LabelPixelSize(int pictureWidth)
{
    return std::max(13, int(std::lround(pictureWidth / 50.0)));
}

// Boxed as on screen: black text on white in a black outline. A box moved off its point is tied
// to it by a line ending in a dot.
void WriteLabels(QImage* picture, double scale, const QList<std::pair<QPointF, QString>>& labels)
{
    if (labels.isEmpty() || picture->isNull())
        return;
    QFont font = tvp::DocumentFont();
    font.setPixelSize(LabelPixelSize(picture->width()));
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const double padX = metrics.height() * 0.3;
    const double padY = metrics.height() * 0.1;
    QList<QPointF> anchors;
    QList<QSizeF> sizes;
    for (const auto& [at, text] : labels) {
        anchors << at * scale;
        sizes << QSizeF(metrics.horizontalAdvance(text) + 2 * padX, metrics.height() + 2 * padY);
    }
    const QList<QRectF> boxes = tvp::PlaceLabelBoxes(anchors, sizes, QRectF(picture->rect()));
    QPainter painter(picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    const double line = std::max(1.0, metrics.height() / 14.0);
    painter.setPen(QPen(Qt::black, line));
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i).contains(anchors.at(i)))
            continue;
        painter.setBrush(Qt::black);
        painter.drawLine(anchors.at(i), boxes.at(i).center());
        painter.drawEllipse(anchors.at(i), 2 * line, 2 * line);
    }
    painter.setBrush(Qt::white);
    for (int i = 0; i < boxes.size(); ++i) {
        painter.drawRect(boxes.at(i));
        painter.drawText(boxes.at(i), Qt::AlignCenter, labels.at(i).second);
    }
}

} // namespace

namespace tvp {

QImage GrabViewForDocument(QOpenGLWidget* view, int width)
{
    if (!view)
        return QImage();
    s_documentLabels.clear();
    s_grabbingForDocument = true;
    QImage frame;
    const QSize full = (QSizeF(view->size()) * view->devicePixelRatioF()).toSize();
    auto* own = dynamic_cast<DocumentFrameView*>(view);
    if (own && width > 0 && width < full.width()) {
        const QSize size(width, std::max(1, int(std::lround(double(full.height()) * width / full.width()))));
        frame = own->DrawDocumentFrame(size);
    }
    if (frame.isNull()) {
        s_documentLabels.clear();
        frame = view->grabFramebuffer();
        // The grab drew into the framebuffer the screen shows: the view's own frame goes back there.
        view->update();
    }
    s_grabbingForDocument = false;
    QImage picture = frame.convertToFormat(QImage::Format_RGB32);
    const double scale = view->width() > 0 ? double(picture.width()) / view->width() : 1.0;
    WriteLabels(&picture, scale, std::exchange(s_documentLabels, {}));
    return picture;
}

bool IsGrabbingForDocument()
{
    return s_grabbingForDocument;
}

void AddDocumentLabel(const QPointF& at, const QString& text)
{
    if (s_grabbingForDocument)
        s_documentLabels.append({ at, text });
}

QList<QRectF> PlaceLabelBoxes(const QList<QPointF>& anchors, const QList<QSizeF>& sizes, const QRectF& bounds)
{
    // Steps in box sizes: beside the point first, then further off.
    static const QPointF steps[] = { { 0, -1 }, { 0, 1 }, { 1, 0 }, { -1, 0 }, { 1, -1 }, { -1, -1 }, { 1, 1 },
        { -1, 1 }, { 0, -2 }, { 0, 2 }, { 2, 0 }, { -2, 0 } };
    QList<QRectF> boxes;
    const auto isFree = [&boxes, &bounds](const QRectF& box) {
        if (!bounds.contains(box))
            return false;
        // A little apart, so that two boxes read as two.
        const double gap = box.height() * 0.1;
        for (const QRectF& other : std::as_const(boxes)) {
            if (other.adjusted(-gap, -gap, gap, gap).intersects(box))
                return false;
        }
        return true;
    };
    for (qsizetype i = 0; i < anchors.size() && i < sizes.size(); ++i) {
        const QSizeF size = sizes.at(i);
        const QRectF centred(anchors.at(i) - QPointF(size.width() / 2, size.height() / 2), size);
        QRectF chosen = centred;
        if (!isFree(centred)) {
            for (const QPointF& step : steps) {
                const QRectF moved = centred.translated(step.x() * size.width() * 1.1, step.y() * size.height() * 1.1);
                if (isFree(moved)) {
                    chosen = moved;
                    break;
                }
            }
        }
        boxes << chosen;
    }
    return boxes;
}

void DisableAllLights()
{
    static int lightCount = -1;
    if (lightCount < 8) {
        GLint count = 0;
        glGetIntegerv(GL_MAX_LIGHTS, &count);
        // Without a current context the query gives nothing; use the minimum every GL has and
        // ask again next time.
        lightCount = count >= 8 ? count : -1;
    }
    const int n = lightCount >= 8 ? lightCount : 8;
    for (int i = 0; i < n; ++i)
        glDisable(GLenum(GL_LIGHT0 + i));
}

} // namespace tvp
