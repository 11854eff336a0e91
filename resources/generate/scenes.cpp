// The nine system images: three plain colours, three freely licensed photographs (one with a
// drawn butterfly added) and three rendered landscapes.
#include "common.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <random>

namespace gen {

namespace {

// W by H is the size of the photo and rendered system images. The plain colour images use 800 by
// 600 instead.
constexpr int W = 1600;
constexpr int H = 900;
constexpr double Pi = 3.14159265358979323846;

QImage plain(const QColor &c)
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A crop of a photograph scaled to the system image size.
QImage photoCrop(const QString &path, const QRect &crop)
{
    // Crops first, then stretches to 1600 by 900 ignoring aspect ratio. The crops used in
    // makeScenes, 964 by 542 and 1190 by 669, are close to 16:9, so the stretch barely distorts
    // them.
    return loadOrDie(path).copy(crop).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The sky of the photograph darkened towards the top, as a clear sky is.
void deepenTop(QImage &img)
{
    // The factor f rises from 0.78 on the top row to 1 on the bottom. Red is scaled by f times
    // 0.96, green by f times 0.98, and blue by f plus 0.03, capped at 255. So the top darkens and
    // leans blue: on the top row a blue of 200 becomes int(200 × 0.81) = 162.
    for (int y = 0; y < img.height(); ++y) {
        const double f = 0.78 + 0.22 * std::pow(double(y) / (img.height() - 1), 0.8);
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgb(int(qRed(p) * f * 0.96), int(qGreen(p) * f * 0.98), std::min(255, int(qBlue(p) * (f + 0.03))));
        }
    }
}

QPainterPath forewing()
{
    // A closed outline running from the wing root near the origin up to about y -100, in the
    // butterfly's local units before scaling.
    QPainterPath p;
    p.moveTo(4, -2);
    p.cubicTo(10, -30, 24, -78, 19, -97);
    p.cubicTo(4, -101, -22, -89, -36, -62);
    p.cubicTo(-45, -45, -30, -16, -6, -2);
    p.closeSubpath();
    return p;
}

QPainterPath hindwing()
{
    QPainterPath p;
    p.moveTo(-2, -1);
    p.cubicTo(-22, -4, -52, -12, -60, -31);
    p.cubicTo(-66, -47, -50, -59, -34, -55);
    p.cubicTo(-22, -45, -6, -22, 2, -4);
    p.closeSubpath();
    return p;
}

// Mottled brown that the wings' undersides show against the light.
QImage wingTexture()
{
    // A 240 by 240 brown layer whose alpha comes from noise. Where n is 0.45 or below, alpha is 0.
    // It reaches 120 once n is about 0.905. For example, n of 0.6 gives int(0.33 × 120) = 39.
    // qPremultiply is needed because the image format is premultiplied.
    QImage t(240, 240, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < t.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(t.scanLine(y));
        for (int x = 0; x < t.width(); ++x) {
            const double n = fbm(x / 14.0, y / 14.0, 4, 31);
            const int a = int(std::clamp((n - 0.45) * 2.2, 0.0, 1.0) * 120);
            line[x] = qPremultiply(qRgba(70, 36, 14, a));
        }
    }
    return t;
}

void eyespot(QPainter &p, const QPointF &c, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 214, 150, 220));
    p.drawEllipse(c, r * 1.35, r * 1.35);
    p.setBrush(QColor(30, 18, 10, 240));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(250, 246, 236, 240));
    p.drawEllipse(c + QPointF(r * 0.15, -r * 0.15), r * 0.32, r * 0.32);
}

void paintWing(QPainter &p, const QPainterPath &wing, const QPointF &base, const QColor &light, const QColor &dark)
{
    const QRectF box = wing.boundingRect();
    // The radial fill is centred a little above the box centre, with a radius of 0.62 of the box's
    // larger side. It goes from light, through a 45 percent mix, to dark at the rim.
    QRadialGradient fill(box.center() + QPointF(0, -box.height() * 0.1), std::max(box.width(), box.height()) * 0.62);
    fill.setColorAt(0, light);
    fill.setColorAt(0.62, mix(light, dark, 0.45));
    fill.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(wing);

    p.save();
    // Clipping to the wing keeps the texture, root shading, veins, border stroke and spots inside
    // the outline. Only the inner half of the 8-wide border stroke shows.
    p.setClipPath(wing);
    // Being static, the texture is computed once, on the first call, and reused for both wings and
    // for any later calls.
    static const QImage texture = wingTexture();
    // Offset 10 up and left of the wing's box; the 240-unit square is larger than either wing's
    // box, so it covers the clipped area.
    p.drawImage(box.topLeft() - QPointF(10, 10), texture);
    QRadialGradient root(base, box.height() * 0.45);
    root.setColorAt(0, QColor(60, 32, 14, 200));
    root.setColorAt(1, QColor(60, 32, 14, 0));
    p.setBrush(root);
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(66, 34, 14, 170), 1.4));
    // Veins run from the base to ten points on the outline, at path parameters 0.1 to 0.73 in
    // steps of 0.07. Each vein is bent by the same (5,-3) offset at its midpoint.
    for (double t = 0.1; t < 0.74; t += 0.07) {
        const QPointF edge = wing.pointAtPercent(t);
        QPainterPath vein;
        vein.moveTo(base);
        vein.quadTo((base + edge) / 2 + QPointF(5, -3), edge);
        p.drawPath(vein);
    }
    p.setPen(QPen(QColor(58, 30, 12, 225), 8));
    p.drawPath(wing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 228, 190, 200));
    const QPointF centre = box.center();
    // Pale spots sit 7.5 units in from the outline, moved towards the box centre along the line to
    // it. The hypot term turns that line into a unit direction.
    for (double t = 0.14; t < 0.8; t += 0.055) {
        const QPointF e = wing.pointAtPercent(t);
        const QPointF in = e + (centre - e) * (7.5 / std::hypot(centre.x() - e.x(), centre.y() - e.y()));
        p.drawEllipse(in, 1.6, 1.1);
    }
    p.restore();

    // Drawn after restore, so it is outside the clip: a thin warm rim over the whole outline gives
    // the backlit edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 222, 150, 95), 1.2));
    p.drawPath(wing);
}

// A backlit butterfly at rest, wings closed upwards, standing on the given point.
QImage butterflyLayer(const QPointF &feet, double angle, double scale)
{
    // The transforms apply to local points in reverse order, so local (6,13) maps to (0,0), is
    // then scaled and rotated, and lands exactly on feet.
    QImage layer(W, H, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(feet);
    p.rotate(angle);
    p.scale(scale, scale);
    p.translate(-6, -13);

    // Drawing order: the abdomen first, so the wings cover it; then the forewing and hindwing with
    // their eyespots; then legs, thorax, head and antennae on top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 27, 14));
    p.drawEllipse(QRectF(-34, -5, 44, 10));

    paintWing(p, forewing(), QPointF(0, -3), QColor(228, 152, 72, 238), QColor(72, 38, 16, 250));
    eyespot(p, QPointF(6, -78), 5.5);
    paintWing(p, hindwing(), QPointF(-2, -2), QColor(208, 130, 58, 244), QColor(62, 32, 14, 252));
    eyespot(p, QPointF(-44, -36), 3);
    eyespot(p, QPointF(-34, -26), 2.2);

    p.setPen(QPen(QColor(40, 24, 12), 1.4, Qt::SolidLine, Qt::RoundCap));
    // The three legs end between y 12 and 14, around the local point (6,13) that is placed on
    // feet.
    p.drawLine(QPointF(3, 2), QPointF(-1, 13));
    p.drawLine(QPointF(7, 2), QPointF(7, 14));
    p.drawLine(QPointF(10, 2), QPointF(15, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 27, 14));
    p.drawEllipse(QRectF(2, -6, 14, 11));
    p.drawEllipse(QPointF(17, -2.5), 4.8, 4.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 210, 140, 120), 1.6));
    // Arc angles are in sixteenths of a degree: this draws 30 to 150 degrees, a highlight along
    // the top of the thorax.
    p.drawArc(QRectF(2, -6, 14, 11), 30 * 16, 120 * 16);

    p.setPen(QPen(QColor(36, 22, 12), 1.3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath antennae;
    antennae.moveTo(19, -6);
    antennae.cubicTo(27, -20, 37, -36, 45, -44);
    antennae.moveTo(18, -6);
    antennae.cubicTo(23, -22, 31, -38, 36, -50);
    p.drawPath(antennae);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 22, 12));
    p.drawEllipse(QPointF(45, -44), 2.2, 2.2);
    p.drawEllipse(QPointF(36, -50), 2.2, 2.2);
    return layer;
}

QImage butterflyMeadow(const QString &path)
{
    // The photo is stretched to 1600 by 900. The butterfly is composited twice: a radius-8 blur at
    // 35 percent opacity as a halo, then a radius-2 blur at full opacity, which softens its drawn
    // edges.
    QImage img = loadOrDie(path).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The butterfly stands at (725,606), tilted -6 degrees and scaled by 1.3.
    const QImage bug = butterflyLayer(QPointF(725, 606), -6, 1.3);
    QPainter p(&img);
    p.setOpacity(0.35);
    p.drawImage(0, 0, blurred(bug, 8));
    p.setOpacity(1);
    p.drawImage(0, 0, blurred(bug, 2));
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

// Sunset ------------------------------------------------------------------------------------

double groundLine(double x)
{
    // A baseline of 706 is raised by a gaussian hill 46 high, centred at x 470 with width 330,
    // plus 6 times (fbm minus 0.5). At x 470 the hill term is the full 46, giving 660 plus the
    // noise term. Smaller y is higher on screen.
    return 706 - 46 * std::exp(-std::pow((x - 470) / 330, 2)) + 6 * (fbm(x / 90, 0.5, 3, 7) - 0.5);
}

// Each call draws one curved segment, bent sideways by up to 0.125 of its length. Calls at depth 1
// or 0 add seven leaf blobs at the tip. Depth 0 stops there.
void branch(QPainter &p, std::mt19937 &rng, QPointF from, double angle, double len, double width, int depth)
{
    std::uniform_real_distribution<double> u(0, 1);
    const QPointF dir(std::cos(angle), std::sin(angle));
    const QPointF to = from + dir * len;
    const QPointF bend = (from + to) / 2 + QPointF(-dir.y(), dir.x()) * len * (u(rng) - 0.5) * 0.25;
    QPainterPath path;
    path.moveTo(from);
    path.quadTo(bend, to);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(16, 8, 12), width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    if (depth <= 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(16, 8, 12));
        for (int i = 0; i < 7; ++i) {
            const double r = 2 + u(rng) * 4.5;
            p.drawEllipse(to + QPointF((u(rng) - 0.5) * 22, (u(rng) - 0.6) * 16), r, r * 0.8);
        }
    }
    if (depth == 0)
        return;
    // There are 3 children with probability 0.3, otherwise 2, fanned over a spread of 0.45 to 0.75
    // radians. Each child's angle is pulled 6 percent towards -Pi/2, which is straight up because
    // y grows downwards.
    const int n = u(rng) < 0.3 ? 3 : 2;
    const double spread = 0.45 + u(rng) * 0.3;
    for (int i = 0; i < n; ++i) {
        double a = angle + spread * (i - (n - 1) / 2.0) + (u(rng) - 0.5) * 0.3;
        a += (-Pi / 2 - a) * 0.06;
        // Children are 0.68 to 0.8 of the parent's length and 0.68 of its width. From the trunk's
        // 19 at depth 8, the finest twigs are 19 × 0.68^8 ≈ 0.87 wide.
        branch(p, rng, to, a, len * (0.68 + u(rng) * 0.12), width * 0.68, depth - 1);
    }
}

QImage sunsetTree()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    const QPointF sun(1080, 702);
    const QVector<QPair<double, QColor>> sky = {{0, QColor(36, 28, 70)}, {0.3, QColor(104, 48, 88)},
        {0.58, QColor(206, 86, 54)}, {0.82, QColor(246, 146, 56)}, {1, QColor(255, 196, 112)}};
    for (int y = 0; y < H; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        // The gradient parameter reaches 1 at y 706, the ground's baseline, so the brightest stop
        // lies along the horizon where the ground path is drawn later.
        const QColor base = gradientAt(sky, y / 706.0);
        for (int x = 0; x < W; ++x) {
            // Scaling y by 1.25 makes the glow wider than it is tall. The glow combines a sharp
            // exponential core (falling to 1/e at distance 210) with a broad gaussian halo. The
            // two weights sum to 1, so at the sun centre the colour is fully the pale gold.
            const double d = std::hypot(x - sun.x(), (y - sun.y()) * 1.25);
            const double glow = 0.75 * std::exp(-d / 210) + 0.25 * std::exp(-std::pow(d / 720, 2));
            QColor c = mix(base, QColor(255, 214, 140), glow);
            // Noise stretched horizontally (x/520 against y/34) forms long thin cloud bands. band
            // is non-zero only where n exceeds 0.56 and y lies between 220 and 680; it fades in
            // over 220 to 360 and out over 600 to 680.
            const double n = fbm(x / 520.0, y / 34.0, 5, 21);
            const double band = smoothstep(0.56, 0.74, n) * smoothstep(220, 360, y) * (1 - smoothstep(600, 680, y));
            // Cloud colour shifts from dark purple to orange as glow grows. Scaling glow by 1.6
            // lets clouds near the sun reach full orange. Clouds are mixed in at up to 65 percent.
            c = mix(c, mix(QColor(112, 46, 62), QColor(255, 170, 96), glow * 1.6), band * 0.65);
            line[x] = c.rgb();
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(sun, 50);
    disc.setColorAt(0, QColor(255, 250, 226));
    disc.setColorAt(0.8, QColor(255, 232, 170));
    disc.setColorAt(1, QColor(255, 206, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(sun, 50, 50);

    // The ground polygon samples groundLine every 4 pixels from x 0 to 1600, then closes along the
    // bottom edge.
    QPainterPath ground;
    ground.moveTo(0, H);
    for (int x = 0; x <= W; x += 4)
        ground.lineTo(x, groundLine(x));
    ground.lineTo(W, H);
    ground.closeSubpath();
    p.setBrush(QColor(18, 9, 14));
    p.drawPath(ground);

    // The trunk foot is 6 below the ground line at the hilltop, so the root flare sinks into the
    // ground. The trunk starts 30 up, inside the root shape, angled 0.04 radians off vertical.
    const QPointF foot(470, groundLine(470) + 6);
    QPainterPath roots;
    roots.moveTo(foot + QPointF(-26, 2));
    roots.quadTo(foot + QPointF(-8, -6), foot + QPointF(-9, -40));
    roots.lineTo(foot + QPointF(9, -40));
    roots.quadTo(foot + QPointF(8, -6), foot + QPointF(28, 2));
    roots.closeSubpath();
    p.setBrush(QColor(16, 8, 12));
    p.drawPath(roots);
    // Seed 5 fixes the tree's shape. Every branch, bend and leaf draws from this generator in call
    // order, so reordering the calls changes the tree.
    std::mt19937 rng(5);
    branch(p, rng, foot + QPointF(0, -30), -Pi / 2 + 0.04, 118, 19, 8);
    p.end();
    // Grain is added after all painting; the RGB32 conversion then drops alpha for the JPEG.
    addGrain(img, 3, 7);
    return img.convertToFormat(QImage::Format_RGB32);
}

// Asters ------------------------------------------------------------------------------------

QPainterPath petal(double r0, double len, double w)
{
    // A lens shape lying along +x from r0 to r0 + len, bulging up to about w on each side.
    QPainterPath p;
    p.moveTo(r0, 0);
    p.cubicTo(r0 + len * 0.3, w * 1.1, r0 + len * 0.92, w, r0 + len, 0);
    p.cubicTo(r0 + len * 0.92, -w, r0 + len * 0.3, -w * 1.1, r0, 0);
    return p;
}

void flower(QPainter &p, std::mt19937 &rng, QPointF at, double r, double tilt, double squash)
{
    std::uniform_real_distribution<double> u(0, 1);
    p.save();
    p.translate(at);
    p.rotate(tilt);
    p.scale(1, squash);
    const int n = 30;
    const double disc = r * 0.27;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < n; ++i) {
            const double a = (i + row * 0.5) * 360.0 / n + (u(rng) - 0.5) * 5;
            // Petals start at 0.6 of the disc radius, so the disc covers their bases. For r 100
            // (disc 27), an outer petal is 95 × (0.88 to 1) minus 16.2, that is 67.4 to 78.8 long.
            const double len = r * (row == 0 ? 0.95 : 0.86) * (0.88 + u(rng) * 0.12) - disc * 0.6;
            p.save();
            p.rotate(a);
            QLinearGradient g(disc * 0.6, 0, disc * 0.6 + len, 0);
            if (row == 0) {
                g.setColorAt(0, QColor(138, 96, 170));
                g.setColorAt(1, QColor(184, 150, 214));
            } else {
                g.setColorAt(0, QColor(170, 122, 206));
                g.setColorAt(0.6, QColor(204, 170, 232));
                g.setColorAt(1, QColor(228, 208, 246));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(petal(disc * 0.6, len, r * 0.075));
            // The midrib width scales with r, with a floor of 0.6.
            p.setPen(QPen(QColor(150, 104, 190, 110), std::max(0.6, r / 140)));
            p.drawLine(QPointF(disc, 0), QPointF(disc * 0.6 + len * 0.85, 0));
            p.restore();
        }
    }
    p.setPen(Qt::NoPen);
    // A translucent dark ring 12 percent larger than the disc, drawn first, acts as its shadow.
    p.setBrush(QColor(60, 40, 20, 70));
    p.drawEllipse(QPointF(0, 0), disc * 1.12, disc * 1.12);
    QRadialGradient g(QPointF(-disc * 0.2, -disc * 0.25), disc * 1.1);
    g.setColorAt(0, QColor(255, 222, 80));
    g.setColorAt(0.7, QColor(240, 172, 24));
    g.setColorAt(1, QColor(196, 120, 10));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), disc, disc);
    // Florets scattered evenly over the disc; a regular spiral would read as a pattern.
    const double dot = std::max(0.7, r / 110.0);
    // The floret count is half of (disc/dot)^2. For r 140: disc 37.8 and dot about 1.27 give about
    // 441 florets. Using sqrt(u) for the radius spreads the florets evenly by area rather than
    // crowding the centre.
    const int florets = int(std::pow(disc / dot, 2) * 0.5);
    for (int k = 0; k < florets; ++k) {
        const double rr = disc * 0.94 * std::sqrt(u(rng));
        const double th = u(rng) * 2 * Pi;
        const QPointF c(rr * std::cos(th), rr * std::sin(th));
        const bool lit = u(rng) < 0.5;
        p.setBrush(lit ? QColor(255, 236, 140, 110) : QColor(170, 100, 10, 110));
        p.drawEllipse(c, dot, dot);
    }
    p.restore();
}

void stem(QPainter &p, QPointF top, double width, double sway)
{
    // The stem runs from just below the flower centre to 20 past the bottom edge, with an S-curve
    // set by sway. Its gradient runs across the width at the top and pads beyond that.
    QPainterPath s;
    s.moveTo(top);
    s.cubicTo(top + QPointF(sway, 200), top + QPointF(-sway * 0.5, 500), QPointF(top.x() + sway * 0.3, H + 20));
    QLinearGradient g(top, top + QPointF(width, 0));
    g.setColorAt(0, QColor(70, 120, 50));
    g.setColorAt(1, QColor(36, 76, 30));
    p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
}

// The background is green noise, with the mix weight reduced by up to 35 percent towards the
// bottom, so the bottom is darker. Three layers are drawn far, mid, near, with blur falling from
// 18 to 5 to 1 as a depth of field. All three share the seed-17 generator, so their order fixes
// every random value.
QImage asters()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < H; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const double n = fbm(x / 380.0, y / 380.0, 4, 3);
            line[x] = mix(QColor(22, 52, 26), QColor(112, 150, 66), smoothstep(0.3, 0.75, n) * (1 - 0.35 * y / H)).rgb();
        }
    }
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(0, 1);

    auto layer = [] {
        QImage l(W, H, QImage::Format_ARGB32_Premultiplied);
        l.fill(Qt::transparent);
        return l;
    };
    QImage far = layer();
    {
        QPainter p(&far);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The far layer has 40 pale translucent discs, then 34 smaller flowers without stems,
        // placed anywhere in the upper 90 percent.
        for (int i = 0; i < 40; ++i) {
            const double r = 20 + u(rng) * 70;
            p.setBrush(QColor(190, 214, 140, int(30 + u(rng) * 50)));
            p.drawEllipse(QPointF(u(rng) * W, u(rng) * H), r, r);
        }
        for (int i = 0; i < 34; ++i)
            flower(p, rng, QPointF(u(rng) * W, u(rng) * H * 0.9), 26 + u(rng) * 26, u(rng) * 360, 0.55 + u(rng) * 0.4);
    }
    QImage mid = layer();
    {
        QPainter p(&mid);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 12; ++i) {
            // Mid-layer flowers sit between y 120 and 760, each with a 5-wide stem drawn before
            // the head so the head covers the stem's top.
            const QPointF at(u(rng) * W, 120 + u(rng) * 640);
            const double r = 52 + u(rng) * 28;
            stem(p, at + QPointF(0, r * 0.3), 5, (u(rng) - 0.5) * 60);
            flower(p, rng, at, r, u(rng) * 360, 0.55 + u(rng) * 0.4);
        }
    }
    QImage near = layer();
    {
        QPainter p(&near);
        p.setRenderHint(QPainter::Antialiasing);
        // Seven near flowers at fixed places and sizes; only their tilt, squash and stem sway come
        // from rng.
        const QPointF spots[] = {{260, 330}, {610, 520}, {930, 280}, {1290, 470}, {1480, 170}, {120, 760}, {1010, 760}};
        const double sizes[] = {140, 126, 150, 132, 96, 104, 118};
        for (int i = 0; i < 7; ++i) {
            stem(p, spots[i] + QPointF(0, sizes[i] * 0.3), 8, (u(rng) - 0.5) * 90);
            flower(p, rng, spots[i], sizes[i], u(rng) * 360, 0.72 + u(rng) * 0.25);
        }
    }
    QPainter p(&img);
    p.drawImage(0, 0, blurred(far, 18));
    p.drawImage(0, 0, blurred(mid, 5));
    p.drawImage(0, 0, blurred(near, 1));
    QRadialGradient vignette(QPointF(W / 2.0, H / 2.0), W * 0.62);
    // The vignette is clear out to 60 percent of its radius of 992, darkening to alpha 70 at the
    // radius. The corners, about 918 from the centre, get nearly the full darkening.
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(img.rect(), vignette);
    p.end();
    addGrain(img, 3, 17);
    return img.convertToFormat(QImage::Format_RGB32);
}

// Seaside -----------------------------------------------------------------------------------

QImage seaside()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    // Each pixel is classified by its row: sky above y 400, sea between the horizon and a wavy
    // per-column shoreline, sand below.
    constexpr double horizon = 400;
    const QVector<QPair<double, QColor>> sky = {
        {0, QColor(160, 188, 212)}, {0.55, QColor(204, 220, 230)}, {1, QColor(236, 238, 234)}};
    for (int y = 0; y < H; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // The shoreline is 712 plus a slow sine of ±16 and 14 times (fbm minus 0.5).
            const double shore = 712 + 16 * std::sin(x / 260.0 + 0.6) + 14 * (fbm(x / 140.0, 3.3, 3, 5) - 0.5);
            QColor c;
            if (y < horizon) {
                c = gradientAt(sky, y / horizon);
                const double n = fbm(x / 640.0, y / 110.0, 5, 9);
                c = mix(c, QColor(250, 250, 248), smoothstep(0.52, 0.8, n) * 0.45);
                c = mix(c, QColor(255, 252, 240), 0.35 * std::exp(-std::hypot(x - 520, (y - 340) * 2.2) / 260));
            } else if (y < shore) {
                // d runs from 0 at the horizon to 1 at the shore. z = 1/(d + 0.02) acts as a
                // depth: 50 at the horizon and about 0.98 at the shore. Sampling noise with z
                // packs the waves finer towards the horizon, and centring x on 800 makes them
                // converge there.
                const double d = (y - horizon) / (shore - horizon);
                const double z = 1 / (d + 0.02);
                c = mix(QColor(168, 188, 194), QColor(92, 130, 140), std::pow(d, 0.7));
                const double n = fbm((x - 800) * z * 0.0016 + 40, z * 2.6, 4, 13);
                c = mix(c, n > 0.5 ? QColor(232, 238, 238) : QColor(58, 90, 102),
                    std::abs(n - 0.5) * 0.5 * smoothstep(0.0, 0.25, d));
                // Haze near the horizon falls off as (1 − d)^6, vanishing well before the shore.
                c = mix(c, QColor(234, 238, 236), 0.5 * std::pow(1 - d, 6));
                // A foam line sits 30 above the shore, waving by ±6, with a gaussian width of 2.5
                // and made patchy by noise. Then a brighter wash line lies right on the shore.
                const double foam = shore - 30 + 6 * std::sin(x / 90.0);
                c = mix(c, QColor(236, 240, 240), std::exp(-std::pow((y - foam) / 2.5, 2)) * 0.45
                        * smoothstep(0.45, 0.7, fbm(x / 60.0, 1.7, 3, 3)));
                c = mix(c, QColor(244, 246, 244), std::exp(-std::pow((y - shore) / 2.2, 2))
                        * (0.5 + 0.5 * fbm(x / 30.0, 2.1, 3, 4)));
            } else {
                const double d = (y - shore) / (H - shore);
                c = mix(QColor(226, 210, 176), QColor(206, 184, 148), d);
                // Wet sand darkens just below the shore and decays over 48 pixels. Its cube keeps
                // the sky's reflection only in the wettest band.
                const double wet = std::exp(-(y - shore) / 48.0);
                c = mix(c, QColor(160, 148, 126), wet * 0.85);
                c = mix(c, QColor(206, 216, 220), std::pow(wet, 3) * 0.4 * fbm(x / 260.0, y / 12.0, 3, 6));
                const double ripple = std::sin((y + 30 * fbm(x / 200.0, y / 200.0, 3, 8)) / 6.5);
                // An integer hash gives per-pixel grain. Its top 4 bits yield 0 to 15, so grain is
                // −8 to 7. Unsigned multiplication wraps by definition. The total is added to the
                // lighter() percentage together with ripple and noise, and a factor below 100
                // darkens the colour.
                const unsigned hash = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
                const int grain = int((hash * 2654435761u) >> 28) - 8;
                c = c.lighter(100 + int(ripple * 2.5 + (fbm(x / 18.0, y / 18.0, 3, 11) - 0.5) * 10) + grain);
            }
            line[x] = c.rgb();
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gull sits at (1130,215), tilted −8 degrees; its path is a pair of curved wings plus a
    // small body ellipse.
    p.translate(1130, 215);
    p.rotate(-8);
    QPainterPath bird;
    bird.moveTo(0, 2);
    bird.cubicTo(-10, -10, -24, -16, -44, -6);
    bird.cubicTo(-26, -10, -12, -4, -2, 7);
    bird.cubicTo(12, -4, 26, -10, 44, -8);
    bird.cubicTo(24, -17, 10, -10, 0, 2);
    bird.addEllipse(QRectF(-4, 1, 8, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 68, 76));
    p.drawPath(bird);
    p.end();
    // Grain comes last, then the RGB32 conversion for the opaque JPEG.
    addGrain(img, 2, 9);
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void makeScenes(const Paths &paths)
{
    const QString dir = paths.out + QLatin1String("/images/system/");
    const QString photos = paths.photos + QLatin1Char('/');
    constexpr int quality = 85;
    saveOrDie(plain(QColor(0, 0, 0)), dir + QLatin1String("Image1.jpg"), quality);
    saveOrDie(plain(QColor(255, 255, 255)), dir + QLatin1String("Image2.jpg"), quality);
    saveOrDie(plain(QColor(0, 102, 255)), dir + QLatin1String("Image3.jpg"), quality);

    saveOrDie(photoCrop(photos + QLatin1String("picosdeeuropa_by_Aitzol_Berasategi.jpg"), QRect(445, 208, 964, 542)),
        dir + QLatin1String("Image4.jpg"), quality);
    QImage sky = photoCrop(photos + QLatin1String("Bridge_by_Sander_Klootwijk.jpg"), QRect(2540, 0, 1190, 669));
    // deepenTop runs after the crop and stretch, so the darkening follows the rows of the final
    // 1600 by 900 image.
    deepenTop(sky);
    saveOrDie(sky, dir + QLatin1String("Image5.jpg"), quality);
    saveOrDie(butterflyMeadow(photos + QLatin1String("seeding_by_Clements_Engelhardt.jpg")),
        dir + QLatin1String("Image6.jpg"), quality);

    saveOrDie(sunsetTree(), dir + QLatin1String("Image7.jpg"), quality);
    saveOrDie(asters(), dir + QLatin1String("Image8.jpg"), quality);
    saveOrDie(seaside(), dir + QLatin1String("Image9.jpg"), quality);
}

} // namespace gen
