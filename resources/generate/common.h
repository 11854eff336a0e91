#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

namespace gen {

struct Paths {
    QString tango;  // root of the Tango icon theme
    QString photos; // folder with the wallpaper photographs
    QString out;    // the resources folder
};

// Smooth value noise in [0, 1]; fbm sums octaves of it.
double valueNoise(double x, double y, unsigned seed);
double fbm(double x, double y, int octaves, unsigned seed);

double smoothstep(double e0, double e1, double x);
QColor mix(const QColor &a, const QColor &b, double t);
QColor gradientAt(const QVector<QPair<double, QColor>> &stops, double t);

// Three box passes approximate a gaussian of about the given radius.
QImage blurred(const QImage &img, int radius);
void addGrain(QImage &img, int amount, unsigned seed);

QImage loadOrDie(const QString &path);
void saveOrDie(const QImage &img, const QString &path, int quality = -1);
void ensureDir(const QString &path);

// A 4-bit BMP with the sixteen-colour VGA palette; rows of palette indices, top row first.
void writeBmp4(const QString &path, const QVector<QVector<int>> &rows);

// The palette indices of writeBmp4.
enum Vga {
    Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
    Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};

void makeBitmaps(const Paths &paths);
void makeIcons(const Paths &paths);
void makeScenes(const Paths &paths);

} // namespace gen
