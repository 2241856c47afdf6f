// Time of placing the number labels of a document's picture (tvp::PlaceLabelBoxes) on a picture of
// 1280 × 800, for 2,000 labels up to N: copies of a piece stacked on one spot and on a few (the
// label in several sizes, the slowest counted), on a few spots a hair apart, labels of all sizes
// stacked, and numbered pieces crowded in a corner and spread over the picture. The time for a
// label should stay about the same as the labels grow, whatever their placement.
// Run by hand (offscreen is enough):
//   label_placing [--labels N] [--runs N]   (N 20,000 by default)

#include "bench_support.h"

#include "tvp_utils.h"
#include "tvp_utils_gl.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const QRectF Picture(0, 0, 1280, 800);
// Points with fractions, as a projected room gives them.
const QPointF Spots[] = { { 200.3, 150.7 }, { 640.3, 400.7 }, { 1000.6, 600.2 }, { 300.9, 650.4 }, { 1100.5, 120.8 } };
constexpr int SpotCount = int(sizeof Spots / sizeof Spots[0]);

// The size of the label of a number in the documents' font of that many pixels.
QSizeF NumberSize(int number, int pixels)
{
    QFont font = tvp::DocumentFont();
    font.setPixelSize(pixels);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    return { metrics.horizontalAdvance(QString::number(number)) + 0.6 * metrics.height(), 1.2 * metrics.height() };
}

// The label of one piece as pictures of several widths write it: where its copies stand on one
// spot, some of these sizes were the slow ones.
std::vector<QSizeF> OnePieceSizes()
{
    std::vector<QSizeF> sizes;
    for (const int pixels : { 13, 20, 26, 32 }) {
        for (const int number : { 7, 12, 123 })
            sizes.push_back(NumberSize(number, pixels));
    }
    return sizes;
}

using Anchor = std::function<QPointF(int i, QRandomGenerator& random)>;
// The size of label i in the variant of the case.
using Size = std::function<QSizeF(int i, int variant, QRandomGenerator& random)>;

struct Case
{
    const char* name;
    Anchor anchor;
    Size size;
    // The variants the case is timed in; its time is the slowest one's.
    int variants = 1;
};

QPointF Anywhere(const QRectF& area, QRandomGenerator& random)
{
    return { area.left() + random.bounded(area.width()), area.top() + random.bounded(area.height()) };
}

std::vector<Case> Cases()
{
    static const std::vector<QSizeF> piece = OnePieceSizes();
    static const std::vector<QSizeF> numbered = [] {
        std::vector<QSizeF> sizes;
        for (int number = 1; number <= 400; ++number)
            sizes.push_back(NumberSize(number, 26));
        return sizes;
    }();
    const Anchor onePoint = [](int, QRandomGenerator&) { return Spots[1]; };
    const Anchor fivePoints = [](int i, QRandomGenerator&) { return Spots[i % SpotCount]; };
    const Anchor hairApart = [](int i, QRandomGenerator& random) {
        return Spots[i % SpotCount] + QPointF(random.bounded(0.01), random.bounded(0.01));
    };
    const Anchor corner = [](int, QRandomGenerator& random) { return Anywhere(QRectF(1100, 650, 180, 150), random); };
    const Anchor spread = [](int, QRandomGenerator& random) { return Anywhere(Picture, random); };
    // Each point its own piece, its label in one of the sizes.
    const Size pieces = [](int i, int variant, QRandomGenerator&) {
        return piece[size_t(variant + i % SpotCount) % piece.size()];
    };
    const Size numbers = [](int i, int, QRandomGenerator&) { return numbered[size_t(i) % numbered.size()]; };
    const Size mixed = [](int, int, QRandomGenerator& random) {
        return QSizeF(20 + random.bounded(60.0), 18 + random.bounded(10.0));
    };
    const int variants = int(piece.size());
    return {
        { "copies of one piece stacked on one point", onePoint, pieces, variants },
        { "copies of 5 pieces stacked on 5 points", fivePoints, pieces, variants },
        { "copies of 5 pieces on 5 points a hair apart", hairApart, pieces, variants },
        { "pieces numbered 1 to 400 stacked on 5 points", fivePoints, numbers },
        { "labels of all sizes stacked on one point", onePoint, mixed },
        { "labels of all sizes on 5 points a hair apart", hairApart, mixed },
        { "pieces numbered 1 to 400 crowded in a corner", corner, numbers },
        { "pieces numbered 1 to 400 spread over the picture", spread, numbers },
        { "labels of all sizes spread over the picture", spread, mixed },
    };
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QGuiApplication app(argc, argv);
    BenchOptions options { 20000, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "label_placing", QStringLiteral("--labels"), options))
        return 2;
    DropQtMessages();
    std::vector<int> counts;
    for (int count : { 2000, 5000, 10000, 20000, 40000 }) {
        if (count <= options.amount)
            counts.push_back(count);
    }
    if (counts.empty() || counts.back() < options.amount)
        counts.push_back(int(options.amount));
    for (const Case& c : Cases()) {
        BenchOut() << c.name << (c.variants > 1 ? " (the slowest of the label's sizes):" : ":");
        double firstPerLabel = 0;
        double lastPerLabel = 0;
        for (const int count : counts) {
            double slowest = 0;
            for (int variant = 0; variant < c.variants; ++variant) {
                QRandomGenerator random { quint32(count) };
                QList<QPointF> anchors;
                QList<QSizeF> sizes;
                for (int i = 0; i < count; ++i) {
                    anchors << c.anchor(i, random);
                    sizes << c.size(i, variant, random);
                }
                std::vector<double> times;
                for (int r = 0; r < options.runs; ++r) {
                    QElapsedTimer clock;
                    clock.start();
                    const QList<QRectF> boxes = tvp::PlaceLabelBoxes(anchors, sizes, Picture);
                    times.push_back(clock.nsecsElapsed() / 1e6);
                    if (boxes.size() != count)
                        return 1;
                }
                slowest = std::max(slowest, Median(times));
            }
            lastPerLabel = slowest * 1000 / count;
            if (firstPerLabel == 0)
                firstPerLabel = lastPerLabel;
            BenchOut() << "  " << count << " in " << slowest << " ms";
        }
        BenchOut() << "; per label " << firstPerLabel << " → " << lastPerLabel << " µs (×"
                   << (firstPerLabel > 0 ? lastPerLabel / firstPerLabel : 0) << ")\n";
        BenchOut().flush();
    }
    BenchOut() << "(median of " << options.runs << " runs each)\n";
    BenchOut().flush();
    return 0;
}
