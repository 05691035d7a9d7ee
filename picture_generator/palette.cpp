#include "palette.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace hueloom::resources::generator {

namespace {

constexpr int kRefinePasses = 6;

struct WeightedColour {
    std::array<int, 3> rgb;
    int count;
};

struct Box {
    std::size_t begin;
    std::size_t end;
};

std::array<int, 3> channels(QRgb c) {
    return {qRed(c), qGreen(c), qBlue(c)};
}

int distanceSquared(const std::array<float, 3>& a, QRgb b) {
    const float dr = a[0] - float(qRed(b));
    const float dg = a[1] - float(qGreen(b));
    const float db = a[2] - float(qBlue(b));
    // Weighted towards green as the eye is; enough to keep skin tones apart.
    return int(2 * dr * dr + 4 * dg * dg + 3 * db * db);
}

int nearestIndex(const std::array<float, 3>& colour, const QList<QRgb>& palette) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int d = distanceSquared(colour, palette[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The widest channel of a box and how wide it is.
std::pair<int, int> widestChannel(const std::vector<WeightedColour>& colours, const Box& box) {
    std::array<int, 3> lo{255, 255, 255};
    std::array<int, 3> hi{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], colours[i].rgb[c]);
            hi[c] = std::max(hi[c], colours[i].rgb[c]);
        }
    }
    int channel = 0;
    for (int c = 1; c < 3; ++c) {
        if (hi[c] - lo[c] > hi[channel] - lo[channel])
            channel = c;
    }
    return {channel, hi[channel] - lo[channel]};
}

double boxScore(const std::vector<WeightedColour>& colours, const Box& box) {
    if (box.end - box.begin < 2)
        return -1;
    long long population = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
        population += colours[i].count;
    return widestChannel(colours, box).second * std::sqrt(double(population));
}

QRgb boxMean(const std::vector<WeightedColour>& colours, const Box& box) {
    std::array<double, 3> sum{};
    double weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c)
            sum[c] += double(colours[i].rgb[c]) * colours[i].count;
        weight += colours[i].count;
    }
    return qRgb(int(std::lround(sum[0] / weight)), int(std::lround(sum[1] / weight)),
                int(std::lround(sum[2] / weight)));
}

} // namespace

QList<QRgb> medianCutPalette(const QImage& image, int maxColours, const QList<QRgb>& reserved,
                             PixelFilter filter) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> histogram;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (filter == PixelFilter::OpaqueOnly && qAlpha(line[x]) < 128)
                continue;
            ++histogram[line[x] | 0xff000000u];
        }
    }

    std::vector<WeightedColour> colours;
    colours.reserve(std::size_t(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({channels(it.key()), it.value()});
    // QHash order changes from run to run; the palette must not.
    std::sort(colours.begin(), colours.end(),
              [](const WeightedColour& a, const WeightedColour& b) { return a.rgb < b.rgb; });

    QList<QRgb> palette = reserved;
    const int free = maxColours - int(reserved.size());
    if (colours.empty() || free <= 0)
        return palette;

    if (int(colours.size()) <= free) {
        for (const WeightedColour& c : colours)
            palette.append(qRgb(c.rgb[0], c.rgb[1], c.rgb[2]));
        return palette;
    }

    std::vector<Box> boxes{{0, colours.size()}};
    while (int(boxes.size()) < free) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) {
            return boxScore(colours, a) < boxScore(colours, b);
        });
        if (boxScore(colours, *widest) <= 0)
            break;
        const Box box = *widest;
        const int channel = widestChannel(colours, box).first;
        const auto first = colours.begin() + std::ptrdiff_t(box.begin);
        const auto last = colours.begin() + std::ptrdiff_t(box.end);
        std::sort(first, last, [channel](const WeightedColour& a, const WeightedColour& b) {
            return a.rgb[channel] < b.rgb[channel];
        });
        // Split where half of the box's pixels lie on either side.
        long long population = 0;
        for (auto it = first; it != last; ++it)
            population += it->count;
        long long running = 0;
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            running += colours[i].count;
            split = i + 1;
            if (running * 2 >= population)
                break;
        }
        *widest = {box.begin, split};
        boxes.push_back({split, box.end});
    }

    QList<QRgb> found;
    for (const Box& box : boxes)
        found.append(boxMean(colours, box));

    // Lloyd passes: move each colour to the mean of the pixels nearest to it.
    for (int pass = 0; pass < kRefinePasses; ++pass) {
        std::vector<std::array<double, 4>> sums(std::size_t(found.size()));
        for (const WeightedColour& c : colours) {
            const std::array<float, 3> f{float(c.rgb[0]), float(c.rgb[1]), float(c.rgb[2])};
            auto& sum = sums[std::size_t(nearestIndex(f, found))];
            for (int k = 0; k < 3; ++k)
                sum[k] += double(c.rgb[k]) * c.count;
            sum[3] += c.count;
        }
        for (std::size_t i = 0; i < sums.size(); ++i) {
            if (sums[i][3] > 0) {
                found[qsizetype(i)] = qRgb(int(std::lround(sums[i][0] / sums[i][3])),
                                           int(std::lround(sums[i][1] / sums[i][3])),
                                           int(std::lround(sums[i][2] / sums[i][3])));
            }
        }
    }

    palette.append(found);
    return palette;
}

QImage toIndexed8(const QImage& image, const QList<QRgb>& palette, Dither dither,
                  int transparentIndex) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    QImage result(argb.size(), QImage::Format_Indexed8);
    result.setColorTable(palette);

    // Error carried into the current and the next row, one slot of slack each side.
    std::vector<std::array<float, 3>> current(std::size_t(width + 2));
    std::vector<std::array<float, 3>> next(std::size_t(width + 2));

    for (int y = 0; y < argb.height(); ++y) {
        std::fill(next.begin(), next.end(), std::array<float, 3>{});
        const bool leftToRight = y % 2 == 0;
        const int step = leftToRight ? 1 : -1;
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = result.scanLine(y);
        for (int i = 0; i < width; ++i) {
            const int x = leftToRight ? i : width - 1 - i;
            const QRgb source = line[x];
            if (transparentIndex >= 0 && qAlpha(source) < 128) {
                out[x] = uchar(transparentIndex);
                continue;
            }
            const auto slot = [](int column) { return std::size_t(column + 1); };
            std::array<float, 3> wanted{};
            const auto src = channels(source);
            for (int c = 0; c < 3; ++c)
                wanted[c] = std::clamp(float(src[c]) + current[slot(x)][c], 0.0f, 255.0f);

            const int index = nearestIndex(wanted, palette);
            out[x] = uchar(index);
            if (dither == Dither::None)
                continue;

            const auto got = channels(palette[index]);
            for (int c = 0; c < 3; ++c) {
                const float error = wanted[c] - float(got[c]);
                current[slot(x + step)][c] += error * 7 / 16;
                next[slot(x - step)][c] += error * 3 / 16;
                next[slot(x)][c] += error * 5 / 16;
                next[slot(x + step)][c] += error * 1 / 16;
            }
        }
        std::swap(current, next);
    }
    return result;
}

} // namespace hueloom::resources::generator
