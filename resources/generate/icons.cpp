// Action pictures, schedule type pictures, the "Show" bar buttons, the menu picture, the About
// picture and the setup tool's band pictures.
#include "common.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace gen {

namespace {

// The pictures of the main window's actions, by index.
const char *const mainPictures[17] = {
    "32x32/actions/system-log-out.png",          // 0 exit
    "32x32/actions/edit-find.png",               // 1 find
    "32x32/categories/preferences-system.png",   // 2 setup
    "32x32/actions/edit-paste.png",              // 3 paste song sheet
    "32x32/actions/edit-copy.png",               // 4 clone, CCLI
    "32x32/actions/edit-delete.png",             // 5 delete
    "32x32/actions/document-open.png",           // 6 load schedule
    "32x32/apps/accessories-text-editor.png",    // 7 quick set, edit song, set default
    "32x32/apps/help-browser.png",               // 8 about
    "32x32/actions/media-playback-start.png",    // 9 play
    "32x32/actions/media-playback-stop.png",     // 10 stop
    "32x32/devices/video-display.png",           // 11 display screen
    "32x32/apps/preferences-desktop-wallpaper.png", // 12 background
    "32x32/actions/document-new.png",            // 13 new song, clear
    "32x32/mimetypes/x-office-calendar.png",     // 14 schedule item
    "32x32/mimetypes/image-x-generic.png",       // 15 load image
    "32x32/actions/document-save.png",           // 16 save, apply
};

// Every picture starts on a premultiplied ARGB image cleared to transparent, so any region left
// unpainted stays see-through when the image is later composited or saved as PNG.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Renders the SVG scaled into a square of the given side. An invalid or unreadable file prints its
// path to stderr and ends the process with status 1, so a bad theme path never passes silently.
QImage svgAt(const QString &path, int size)
{
    QSvgRenderer svg(path);
    if (!svg.isValid()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
        std::exit(1);
    }
    QImage img = canvas(size, size);
    QPainter p(&img);
    svg.render(&p, QRectF(0, 0, size, size));
    return img;
}

// Converts from premultiplied to straight ARGB before saving, so the PNG stores unpremultiplied
// colour with its alpha. No quality is passed, so saveOrDie gets its default of -1.
void savePng(const QImage &img, const QString &path)
{
    saveOrDie(img.convertToFormat(QImage::Format_ARGB32), path);
}

// The 32-pixel text document icon goes down first, and an 18-pixel arrow badge is laid over it at
// (14,14). The badge covers the lower right corner and reaches pixel 31, the canvas edge.
QImage songPicture(const Paths &paths)
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.drawImage(0, 0, loadOrDie(paths.tango + QLatin1String("/32x32/mimetypes/text-x-generic.png")));
    p.drawImage(14, 14, svgAt(paths.tango + QLatin1String("/scalable/actions/go-next.svg"), 18));
    return img;
}

// Draws one closed book into r. A pale page block, shifted 2.5 right and 1.5 down, is drawn first;
// the cover is then painted over it, so only the page edges show to the right and below.
void drawBook(QPainter &p, const QRectF &r, const QColor &cover, const QColor &edge)
{
    p.setPen(QPen(QColor(136, 138, 133), 1));
    p.setBrush(QColor(238, 238, 236));
    p.drawRoundedRect(r.translated(2.5, 1.5).adjusted(0, 0, 0, -1.5), 1, 1);
    p.setPen(QPen(QColor(186, 189, 182), 1));
    // Page-edge ticks every 3 units, starting 4.5 below the top. For the front book (top 5.5,
    // bottom 29.5) they land at y 10, 13, … 28.
    for (double y = r.top() + 4.5; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.right() + 1, y), QPointF(r.right() + 2, y));

    // The cover gradient runs diagonally, from a lighter shade at the top left to the plain cover
    // colour at the bottom right.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, cover.lighter(135));
    g.setColorAt(1, cover);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    // A spine strip in the edge colour runs down the left side. Two translucent yellow title bars
    // follow, inset 5.5 from the left and 3.5 from the right (width minus 9).
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, 2.5, r.height() - 1));
    p.setBrush(QColor(237, 212, 0, 200));
    p.drawRect(QRectF(r.left() + 5.5, r.top() + 4, r.width() - 9, 2));
    p.drawRect(QRectF(r.left() + 5.5, r.top() + 7.5, r.width() - 9, 1));
}

// Two books side by side. The red back book is drawn first, rotated 9 degrees about (22,29) near
// its lower right. The blue front book is drawn unrotated over it, and a ribbon hangs from the
// front book's foot.
QImage biblePicture()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // save and restore confine the rotation to the back book, so the front book and the ribbon are
    // drawn in plain canvas coordinates.
    p.save();
    p.translate(22, 29);
    p.rotate(9);
    p.translate(-22, -29);
    drawBook(p, QRectF(14.5, 3.5, 13, 24), QColor(164, 0, 0), QColor(92, 10, 10));
    p.restore();
    drawBook(p, QRectF(3.5, 5.5, 15, 24), QColor(52, 101, 164), QColor(32, 64, 110));

    // The ribbon is a strip from x 11.5 to 14.5 with a notched tail; the notch point is at
    // (13,30).
    QPainterPath ribbon;
    ribbon.moveTo(11.5, 28);
    ribbon.lineTo(14.5, 28);
    ribbon.lineTo(14.5, 31.5);
    ribbon.lineTo(13, 30);
    ribbon.lineTo(11.5, 31.5);
    ribbon.closeSubpath();
    p.setPen(QPen(QColor(196, 160, 0), 0.8));
    p.setBrush(QColor(252, 233, 79));
    p.drawPath(ribbon);
    return img;
}

// A strip of film tilted -18 degrees about the canvas centre. It has a dark body, two rows of
// sprocket holes and three frames, each showing a sky gradient and a green hill.
QImage filmPicture()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    p.rotate(-18);
    const QRectF body(-15, -9, 30, 18);
    p.setPen(QPen(QColor(30, 32, 34), 1));
    QLinearGradient g(0, -9, 0, 9);
    g.setColorAt(0, QColor(85, 87, 83));
    g.setColorAt(1, QColor(46, 52, 54));
    p.setBrush(g);
    p.drawRoundedRect(body, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 238, 236));
    // Holes sit 4 apart, at x -13.5, -9.5, … 10.5: seven in each row, near the top and bottom
    // edges of the body.
    for (double x = -13.5; x < 13; x += 4) {
        p.drawRoundedRect(QRectF(x, -7.6, 2, 2), 0.4, 0.4);
        p.drawRoundedRect(QRectF(x, 5.6, 2, 2), 0.4, 0.4);
    }
    for (int i = 0; i < 3; ++i) {
        // Frames start 9.3 apart and are 8.2 wide, leaving 1.1 between them. The third frame spans
        // x 5.1 to 13.3, inside the body's right edge at 15.
        const QRectF frame(-13.5 + i * 9.3, -4.5, 8.2, 9);
        QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
        sky.setColorAt(0, QColor(173, 206, 240));
        sky.setColorAt(1, QColor(52, 101, 164));
        p.setBrush(sky);
        p.drawRect(frame);
        p.setBrush(QColor(78, 154, 6));
        QPainterPath hill;
        hill.moveTo(frame.left(), frame.bottom());
        // The hill rises from the frame's bottom left over a control point 4 below the frame top.
        // It ends 2 above the bottom right, then closes along the bottom.
        hill.quadTo(frame.center().x(), frame.top() + 4, frame.right(), frame.bottom() - 2);
        hill.lineTo(frame.right(), frame.bottom());
        hill.closeSubpath();
        p.drawPath(hill);
    }
    return img;
}

// The 44 by 23 "Show" button. When hot is true it uses a brighter gradient, a stronger blue
// border, a stronger gloss and a white halo round the arrow. makeIcons saves the hot form as
// buttons/00 and the other as buttons/01.
QImage showButton(bool hot)
{
    QImage img = canvas(44, 23);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the 1-pixel border on pixel centres, so antialiasing keeps it
    // crisp instead of smearing it across two pixels.
    const QRectF r(0.5, 0.5, 43, 22);
    QLinearGradient g(0, 0, 0, 23);
    g.setColorAt(0, hot ? QColor(132, 182, 238) : QColor(104, 132, 170));
    g.setColorAt(1, hot ? QColor(52, 101, 184) : QColor(46, 68, 102));
    p.setPen(QPen(hot ? QColor(32, 74, 135) : QColor(30, 42, 62), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);

    // The gloss is a white fade over the upper part of the button, rounded to sit inside the
    // border.
    QLinearGradient gloss(0, 1, 0, 11);
    gloss.setColorAt(0, QColor(255, 255, 255, hot ? 120 : 80));
    gloss.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(2, 1.5, 40, 9.5), 5, 4);

    // A play triangle whose vertical middle is at y 11.5, the centre line of the 23-pixel-high
    // button.
    QPainterPath arrow;
    arrow.moveTo(17, 5.5);
    arrow.lineTo(29, 11.5);
    arrow.lineTo(17, 17.5);
    arrow.closeSubpath();
    // The halo is a wide translucent stroke drawn before the filled arrow. The fill then covers
    // the halo's inner half, leaving only a soft rim outside.
    if (hot) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arrow);
    }
    p.setPen(QPen(QColor(20, 30, 50, 120), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return img;
}

// Three white rounded bars, 7 apart starting at y 8. The last bar ends at y 25.5.
QImage menuPicture()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(5, 8 + i * 7, 22, 3.5), 1.75, 1.75);
    return img;
}

// Built in layers: a diagonal blue gradient, then blurred light ribbons and dots, a white fade at
// the foot, a title with an offset shadow, and a subtitle. fillRect covers the whole image, so the
// result is opaque.
QImage aboutPicture()
{
    const int w = 413;
    const int h = 335;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, QColor(18, 38, 84));
        g.setColorAt(0.55, QColor(28, 92, 130));
        g.setColorAt(1, QColor(70, 150, 160));
        p.fillRect(img.rect(), g);
    }

    // Soft light ribbons, drawn sharp and blurred, then laid over the gradient.
    QImage ribbons = canvas(w, h);
    {
        QPainter p(&ribbons);
        p.setRenderHint(QPainter::Antialiasing);
        // Nine cubic curves start 9 apart from y 210, each with slightly shifted control points.
        // Alpha rises from 26 to 74, and the widths cycle through 1.2, 2.8 and 4.4.
        for (int i = 0; i < 9; ++i) {
            QPainterPath path;
            const double y0 = 210 + i * 9.0;
            path.moveTo(-20, y0);
            path.cubicTo(120, y0 - 150 + i * 6, 260, y0 + 90 - i * 4, 440, y0 - 120 + i * 7);
            p.setPen(QPen(QColor(255, 255, 255, 26 + i * 6), 1.2 + (i % 3) * 1.6));
            p.drawPath(path);
        }
        // The fixed seed 11 places the 26 soft dots the same way on every run, so the output is
        // reproducible.
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> ux(0, w), uy(20, h - 60), ur(6, 34), ua(10, 38);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 26; ++i) {
            const double r = ur(rng);
            p.setBrush(QColor(255, 255, 255, int(ua(rng))));
            p.drawEllipse(QPointF(ux(rng), uy(rng)), r, r);
        }
    }
    // The ribbons are composited twice: a radius-5 blur gives a glow, and a radius-1 blur on top
    // keeps the lines visible inside it.
    const QImage soft = blurred(ribbons, 5);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawImage(0, 0, soft);
        p.drawImage(0, 0, blurred(ribbons, 1));

        // The foot fades to the dialog's white, where its version label and button sit.
        QLinearGradient fade(0, h - 70, 0, h);
        fade.setColorAt(0, QColor(255, 255, 255, 0));
        fade.setColorAt(1, QColor(255, 255, 255, 255));
        p.fillRect(QRect(0, h - 70, w, 70), fade);

        QFont title(QStringLiteral("URW Gothic"));
        title.setPixelSize(64);
        title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        QPainterPath text;
        text.addText(0, 0, title, QStringLiteral("Vellora"));
        const QRectF b = text.boundingRect();
        // Centres the title path horizontally and puts its vertical middle at y 150. Subtracting
        // b.left() and b.top() corrects for the glyph box being offset from the text origin.
        text.translate((w - b.width()) / 2 - b.left(), 150 - b.top() - b.height() / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 20, 50, 90));
        // The shadow is the same path moved 2 right and 3 down in translucent dark blue, drawn
        // before the white title so the title covers it.
        p.drawPath(text.translated(2, 3));
        p.setBrush(Qt::white);
        p.drawPath(text);

        QFont sub(QStringLiteral("URW Gothic"));
        sub.setPixelSize(15);
        sub.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        p.setFont(sub);
        p.setPen(QColor(220, 236, 245));
        // The subtitle is centred in a 24-pixel band starting at y 192, below the title.
        p.drawText(QRect(0, 192, w, 24), Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("songs \u00b7 passages \u00b7 media"));
    }
    return img;
}

// A 29-pixel base icon at (3,1) with a 16-pixel badge at (21,15) over its lower right, both
// rendered from scalable SVGs. On the 37 by 31 canvas the badge reaches exactly the right and
// bottom edges.
QImage bandPicture(const Paths &paths, const char *base, const char *badge)
{
    QImage img = canvas(37, 31);
    QPainter p(&img);
    p.drawImage(3, 1, svgAt(paths.tango + QLatin1String("/scalable/") + QLatin1String(base), 29));
    p.drawImage(21, 15, svgAt(paths.tango + QLatin1String("/scalable/") + QLatin1String(badge), 16));
    return img;
}

} // namespace

// Writes every picture under out/images. Main picture i is saved with a two-digit, zero-padded
// name: index 7 becomes main/07.png. The order of the saves does not matter, since no picture
// depends on another.
void makeIcons(const Paths &paths)
{
    const QString images = paths.out + QLatin1String("/images/");
    // The bound 17 matches the size of mainPictures; the table's index is the file number.
    for (int i = 0; i < 17; ++i)
        savePng(loadOrDie(paths.tango + QLatin1Char('/') + QLatin1String(mainPictures[i])),
            images + QStringLiteral("main/%1.png").arg(i, 2, 10, QLatin1Char('0')));

    savePng(songPicture(paths), images + QLatin1String("schedule/00.png"));
    savePng(biblePicture(), images + QLatin1String("schedule/01.png"));
    // The audio schedule item uses the theme's icon unchanged, passed through savePng only for the
    // format conversion.
    savePng(loadOrDie(paths.tango + QLatin1String("/32x32/mimetypes/audio-x-generic.png")),
        images + QLatin1String("schedule/02.png"));
    savePng(filmPicture(), images + QLatin1String("schedule/03.png"));

    savePng(showButton(true), images + QLatin1String("buttons/00.png"));
    savePng(showButton(false), images + QLatin1String("buttons/01.png"));
    savePng(menuPicture(), images + QLatin1String("menu.png"));
    // about.png skips savePng. Converting to RGB32 drops alpha, so the file is stored opaque.
    saveOrDie(aboutPicture().convertToFormat(QImage::Format_RGB32), images + QLatin1String("about.png"));

    savePng(bandPicture(paths, "devices/drive-harddisk.svg", "actions/go-next.svg"),
        images + QLatin1String("setup/connect.png"));
    savePng(bandPicture(paths, "places/folder.svg", "actions/document-save.svg"),
        images + QLatin1String("setup/write.png"));
    savePng(loadOrDie(paths.tango + QLatin1String("/16x16/places/folder.png")), images + QLatin1String("folder.png"));
}

} // namespace gen
