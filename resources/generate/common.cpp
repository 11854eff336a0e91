/*
 * Provides shared helpers for the resource generators: hashed value noise and its fractal sum,
 * colour mixing and gradients, a three-pass box blur and seeded grain. The file helpers print a
 * message on stderr and end the process when a load, a folder creation or a write fails. writeBmp4
 * encodes a grid of palette indices as a bottom-up 4-bit BMP with a fixed 16-colour palette. Noise
 * and grain depend only on their inputs and seed, so repeated runs give the same images.
 */
#include "common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gen {

namespace {

// Hashes the lattice coordinates and the seed into a value in [0, 1]; the unsigned arithmetic
// wraps on overflow, and the same inputs always give the same value.
double lattice(int ix, int iy, unsigned seed)
{
    unsigned h = static_cast<unsigned>(ix) * 374761393u + static_cast<unsigned>(iy) * 668265263u
        + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits are divided by their largest value, so both 0 and 1 can be returned.
    return (h & 0xffffffu) / double(0xffffff);
}

// One box pass along rows (horizontal) or columns, on premultiplied ARGB.
void boxPass(QImage &img, int radius, bool horizontal)
{
    const int w = img.width();
    const int h = img.height();
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    const int win = 2 * radius + 1;
    QVector<uint> buf(len);
    for (int line = 0; line < lines; ++line) {
        // px addresses pixel i of the current row or column, so one loop serves both directions.
        auto px = [&](int i) -> uint & {
            return horizontal ? reinterpret_cast<uint *>(img.scanLine(line))[i]
                              : reinterpret_cast<uint *>(img.scanLine(i))[line];
        };
        // The line is copied first because results are written back into the image while later
        // window sums still need the original values.
        for (int i = 0; i < len; ++i)
            buf[i] = px(i);
        long sum[4] = {0, 0, 0, 0};
        auto add = [&](uint v, int sign) {
            sum[0] += sign * long((v >> 24) & 0xff);
            sum[1] += sign * long((v >> 16) & 0xff);
            sum[2] += sign * long((v >> 8) & 0xff);
            sum[3] += sign * long(v & 0xff);
        };
        // Seeds the window centred on pixel 0, with indices past either end clamped to the edge.
        // Example: for radius 2 the sum holds buf[0] three times plus buf[1] and buf[2].
        for (int i = -radius; i <= radius; ++i)
            add(buf[std::clamp(i, 0, len - 1)], 1);
        for (int i = 0; i < len; ++i) {
            // Each of the four bytes is averaged separately over 2·radius+1 samples, rounding
            // down.
            px(i) = (uint(sum[0] / win) << 24) | (uint(sum[1] / win) << 16) | (uint(sum[2] / win) << 8)
                | uint(sum[3] / win);
            // Slides the window one step by adding the sample entering at i+radius+1 and removing
            // the one leaving at i-radius, both clamped to the line.
            add(buf[std::clamp(i + radius + 1, 0, len - 1)], 1);
            add(buf[std::clamp(i - radius, 0, len - 1)], -1);
        }
    }
}

} // namespace

double valueNoise(double x, double y, unsigned seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = int(fx);
    const int iy = int(fy);
    double tx = x - fx;
    double ty = y - fy;
    // Easing with 3t²−2t³ makes the slope zero at lattice lines, so the surface shows no creases
    // there.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = lattice(ix, iy, seed);
    const double b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed);
    const double d = lattice(ix + 1, iy + 1, seed);
    // Blends the four corner values, first along x on both rows and then between the two rows
    // along y.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int octaves, unsigned seed)
{
    double sum = 0;
    double amp = 0.5;
    double norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, offset by 101 per octave, a frequency 2.03 times the
        // previous one and half its weight.
        sum += amp * valueNoise(x, y, seed + unsigned(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    // Dividing by the sum of the weights keeps the result within [0, 1]; for 3 octaves the weights
    // 0.5, 0.25 and 0.125 add up to 0.875.
    return sum / norm;
}

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor gradientAt(const QVector<QPair<double, QColor>> &stops, double t)
{
    // The stops must be non-empty and sorted by position. Outside their range the end colours are
    // returned; inside, the two neighbouring stops are mixed. Example: with stops at 0 and 0.5, t
    // = 0.25 mixes them halfway.
    if (t <= stops.front().first)
        return stops.front().second;
    for (int i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            return mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
        }
    }
    return stops.back().second;
}

QImage blurred(const QImage &img, int radius)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= 0)
        return out;
    // Three box passes in each direction approximate a Gaussian blur; each pass uses half the
    // requested radius, but at least 1, so radius 5 gives passes of radius 2.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(out, r, true);
        boxPass(out, r, false);
    }
    return out;
}

void addGrain(QImage &img, int amount, unsigned seed)
{
    // Each pixel advances a fixed linear congruential step once, so the grain pattern depends only
    // on the seed and the image size.
    unsigned state = seed * 2654435761u + 1u;
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // The top byte of the state is reduced to 0..2·amount and then shifted to
            // −amount..amount. Example: amount 3 adds the same offset in −3..3 to red, green and
            // blue.
            const int n = int((state >> 24) % unsigned(2 * amount + 1)) - amount;
            const QRgb p = line[x];
            line[x] = qRgba(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                std::clamp(qBlue(p) + n, 0, 255), qAlpha(p));
        }
    }
}

QImage loadOrDie(const QString &path)
{
    QImage img(path);
    if (img.isNull()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
        std::exit(1);
    }
    return img;
}

void ensureDir(const QString &path)
{
    if (!QDir().mkpath(path)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
        std::exit(1);
    }
}

void saveOrDie(const QImage &img, const QString &path, int quality)
{
    ensureDir(QFileInfo(path).absolutePath());
    QImageWriter writer(path);
    // A negative quality keeps the writer's default.
    if (quality >= 0)
        writer.setQuality(quality);
    // Only paths ending in ".jpg" ask for optimized writing.
    if (path.endsWith(QLatin1String(".jpg")))
        writer.setOptimizedWrite(true);
    if (!writer.write(img)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        std::exit(1);
    }
}

void writeBmp4(const QString &path, const QVector<QVector<int>> &rows)
{
    static const unsigned char palette[16][3] = {{0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
        {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},
        {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    const int h = int(rows.size());
    // Height comes from the row count and width from the first row, so every row needs at least
    // that many values.
    const int w = int(rows.front().size());
    // At four bits per pixel, each row is padded to a multiple of 4 bytes. Example: w = 14 gives
    // 56 bits, rounded up to 64, so 8 bytes per row.
    const int stride = ((w * 4 + 31) / 32) * 4;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 16 colour
    // entries of 4 bytes each, which puts it at byte 118.
    const int dataOffset = 14 + 40 + 16 * 4;
    const int fileSize = dataOffset + stride * h;

    QByteArray bytes;
    // BMP stores its numbers little-endian, so the low byte is written first.
    auto u16 = [&](int v) {
        bytes.append(char(v & 0xff));
        bytes.append(char((v >> 8) & 0xff));
    };
    auto u32 = [&](int v) {
        u16(v & 0xffff);
        u16((v >> 16) & 0xffff);
    };
    bytes.append("BM");
    u32(fileSize);
    u32(0);
    u32(dataOffset);
    u32(40);
    u32(w);
    u32(h);
    // These fields give one plane, 4 bits per pixel, no compression, the pixel data size, the two
    // resolution fields, 16 colours used and 0 important colours.
    u16(1);
    u16(4);
    u32(0);
    u32(stride * h);
    u32(2835);
    u32(2835);
    u32(16);
    u32(0);
    for (const auto &c : palette) {
        // Each colour entry is stored as blue, green, red and then a zero byte.
        bytes.append(char(c[2]));
        bytes.append(char(c[1]));
        bytes.append(char(c[0]));
        bytes.append('\0');
    }
    // Rows are written bottom first, because a positive height in the header marks a bottom-up
    // bitmap.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray line(stride, '\0');
        for (int x = 0; x < w; ++x) {
            // Only the low 4 bits of each value are kept. An even x fills the high nibble and an
            // odd x the low one, so pixels 0 and 1 share byte 0.
            const int v = rows[y][x] & 0xf;
            line[x / 2] = char(line[x / 2] | (x % 2 == 0 ? v << 4 : v));
        }
        bytes.append(line);
    }
    ensureDir(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace gen
