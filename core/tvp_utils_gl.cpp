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
#include <QVarLengthArray>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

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

// The boxes placed so far, by the cells of a grid over area that they cover: a new box is checked
// against those near it, not against every one before it, the earliest placed first. A box with a
// coordinate that is no number is checked always, and checked against all. Of the boxes centred on
// one point (copies stacked on one spot), one that lies within another is passed over where the
// gap asked for is no less than zero: what keeps apart from the outer box keeps apart from it too,
// and a stack costs its outer boxes only.
class PlacedBoxes
{
public:
    PlacedBoxes(const QRectF& area, double cell, double largestGap)
        : m_area(area)
        , m_cell(cell)
        , m_largestGap(largestGap)
    {
        // At most some 256 × 256 cells: a grid finer than that over a large area costs more than
        // it finds.
        m_cell = std::max({ m_cell, area.width() / 256, area.height() / 256, 1.0 });
        m_columns = std::max(1, int(std::ceil(area.width() / m_cell)));
        m_rows = std::max(1, int(std::ceil(area.height() / m_cell)));
        m_cells.resize(size_t(m_columns) * size_t(m_rows));
    }

    // centredOn: the point box was centred on, null when it was moved off its point.
    void Add(const QRectF& box, const QPointF* centredOn)
    {
        const int index = int(m_boxes.size());
        m_boxes.push_back(box);
        int left, top, right, bottom;
        if (!Cells(box, &left, &top, &right, &bottom)) {
            if (!IsFinite(box))
                m_anywhere.push_back(index);
            return;
        }
        bool within = false;
        if (centredOn && IsPlain(box)) {
            std::vector<int>& outer = m_outerOnPoint[PointKey(*centredOn)];
            within = std::any_of(outer.begin(), outer.end(), [&](int other) { return Within(box, m_boxes[size_t(other)]); });
            if (!within) {
                const auto inside = [&](int other) { return Within(m_boxes[size_t(other)], box); };
                for (const int other : outer) {
                    if (inside(other))
                        PassOver(other);
                }
                outer.erase(std::remove_if(outer.begin(), outer.end(), inside), outer.end());
                outer.push_back(index);
            }
        }
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                Cell& cell = m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
                (within ? cell.within : cell.boxes).push_back(index);
            }
        }
    }

    // Whether test holds for a box placed so far that may lie within near. test keeps boxes gap
    // apart: the boxes within others are tried as well unless the gap is one they keep.
    template <class Test> bool Any(const QRectF& near, double gap, const Test& test) const
    {
        // Where a box with a coordinate that is no number lies is any box's guess.
        if (!IsFinite(near))
            return std::any_of(m_boxes.begin(), m_boxes.end(), test);
        for (const int index : m_anywhere) {
            if (test(m_boxes[size_t(index)]))
                return true;
        }
        int left, top, right, bottom;
        if (!Cells(near, &left, &top, &right, &bottom))
            return false;
        const bool all = !(gap >= 0 && gap <= m_largestGap);
        // The cells' boxes in turn, each cell's in the order they were placed: the box in the way
        // is most often one placed early, before what is stacked or crowded beside it.
        QVarLengthArray<const Cell*, 16> cells;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column)
                cells.push_back(&m_cells[size_t(row) * size_t(m_columns) + size_t(column)]);
        }
        for (size_t at = 0, more = 1; more > 0; ++at) {
            more = 0;
            for (const Cell* cell : cells) {
                if (at >= cell->boxes.size())
                    continue;
                ++more;
                if (test(m_boxes[size_t(cell->boxes[at])]))
                    return true;
            }
        }
        if (all) {
            for (const Cell* cell : cells) {
                for (const int index : cell->within) {
                    if (test(m_boxes[size_t(index)]))
                        return true;
                }
            }
        }
        return false;
    }

private:
    struct Cell
    {
        std::vector<int> boxes;
        // Boxes within another one on their point.
        std::vector<int> within;
    };

    static bool IsFinite(const QRectF& box)
    {
        return std::isfinite(box.left()) && std::isfinite(box.top()) && std::isfinite(box.right())
            && std::isfinite(box.bottom());
    }

    // Of a size and place where rounding cannot undo that one box lies within another.
    static bool IsPlain(const QRectF& box)
    {
        constexpr double smallest = 1e-3;
        constexpr double furthest = 1e9;
        return IsFinite(box) && box.width() >= smallest && box.height() >= smallest
            && std::max({ std::abs(box.left()), std::abs(box.top()), std::abs(box.right()), std::abs(box.bottom()) })
            <= furthest;
    }

    // Whether inner, widened by any gap of zero up to the largest, lies within outer widened by
    // it as QRectF computes the two: on the same edge, or inside by more than rounding can take.
    bool Within(const QRectF& inner, const QRectF& outer) const
    {
        const auto span = [this](double innerStart, double innerLength, double outerStart, double outerLength) {
            if (innerStart == outerStart)
                return innerLength <= outerLength;
            const double margin = 1e-9
                * (1 + std::abs(innerStart) + innerLength + std::abs(outerStart) + outerLength + 2 * m_largestGap);
            return outerStart < innerStart && innerStart + innerLength <= outerStart + outerLength - margin;
        };
        return span(inner.x(), inner.width(), outer.x(), outer.width())
            && span(inner.y(), inner.height(), outer.y(), outer.height());
    }

    // From now on box index is tried only where the boxes within others are.
    void PassOver(int index)
    {
        int left, top, right, bottom;
        if (!Cells(m_boxes[size_t(index)], &left, &top, &right, &bottom))
            return;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                Cell& cell = m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
                const auto at = std::find(cell.boxes.begin(), cell.boxes.end(), index);
                if (at != cell.boxes.end()) {
                    cell.boxes.erase(at);
                    cell.within.push_back(index);
                }
            }
        }
    }

    static std::pair<quint64, quint64> PointKey(const QPointF& point)
    {
        std::pair<quint64, quint64> key;
        const double x = point.x();
        const double y = point.y();
        std::memcpy(&key.first, &x, sizeof x);
        std::memcpy(&key.second, &y, sizeof y);
        return key;
    }

    // The cells box covers; false when it lies off the area or is no number.
    bool Cells(const QRectF& box, int* left, int* top, int* right, int* bottom) const
    {
        const QRectF on = box.normalized();
        if (!IsFinite(on) || on.right() < m_area.left() || on.left() > m_area.right() || on.bottom() < m_area.top()
            || on.top() > m_area.bottom())
            return false;
        const auto cell = [this](double at, double from, int count) {
            return std::clamp(int(std::floor((std::clamp(at, from, from + count * m_cell) - from) / m_cell)), 0, count - 1);
        };
        *left = cell(on.left(), m_area.left(), m_columns);
        *right = cell(on.right(), m_area.left(), m_columns);
        *top = cell(on.top(), m_area.top(), m_rows);
        *bottom = cell(on.bottom(), m_area.top(), m_rows);
        return true;
    }

    QRectF m_area;
    double m_cell;
    double m_largestGap;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<QRectF> m_boxes;
    std::vector<Cell> m_cells;
    std::vector<int> m_anywhere;
    // By the point they are centred on, the boxes on it that lie within none of the others.
    std::map<std::pair<quint64, quint64>, std::vector<int>> m_outerOnPoint;
};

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
    // A box is tried only inside bounds, and keeps a tenth of its height apart from the others:
    // only boxes on bounds widened by the largest such gap can be in its way.
    double largest = 1;
    double gaps = 0;
    for (const QSizeF& size : sizes) {
        if (std::isfinite(size.width()) && std::isfinite(size.height())) {
            largest = std::max({ largest, std::abs(size.width()), std::abs(size.height()) });
            gaps = std::max(gaps, std::abs(size.height()) * 0.1);
        }
    }
    PlacedBoxes placed(bounds.adjusted(-gaps - 1, -gaps - 1, gaps + 1, gaps + 1), largest, gaps);
    QList<QRectF> boxes;
    const auto isFree = [&placed, &bounds](const QRectF& box) {
        if (!bounds.contains(box))
            return false;
        // A little apart, so that two boxes read as two.
        const double gap = box.height() * 0.1;
        const double reach = std::abs(gap) + 1;
        return !placed.Any(box.normalized().adjusted(-reach, -reach, reach, reach), gap,
            [&box, gap](const QRectF& other) { return other.adjusted(-gap, -gap, gap, gap).intersects(box); });
    };
    for (qsizetype i = 0; i < anchors.size() && i < sizes.size(); ++i) {
        const QSizeF size = sizes.at(i);
        const QRectF centred(anchors.at(i) - QPointF(size.width() / 2, size.height() / 2), size);
        QRectF chosen = centred;
        bool onPoint = true;
        if (!isFree(centred)) {
            for (const QPointF& step : steps) {
                const QRectF moved = centred.translated(step.x() * size.width() * 1.1, step.y() * size.height() * 1.1);
                if (isFree(moved)) {
                    chosen = moved;
                    onPoint = false;
                    break;
                }
            }
        }
        boxes << chosen;
        placed.Add(chosen, onPoint ? &anchors.at(i) : nullptr);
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
