// The navigator's button glyphs and the grid's indicator pictures: small 16-colour bitmaps
// whose olive background is the transparent colour of the controls that draw them.
#include "common.h"

#include <QMap>

namespace gen {

namespace {

using Grid = QVector<QVector<int>>;

// Letters map to colour constants from common.h; any other character gives -1.
int colourOf(char c)
{
    static const QMap<char, int> map = {{'k', Black}, {'m', Maroon}, {'g', Green}, {'o', Olive},
        {'n', Navy}, {'p', Purple}, {'t', Teal}, {'s', Silver}, {'a', Gray}, {'r', Red}, {'l', Lime},
        {'y', Yellow}, {'b', Blue}, {'f', Fuchsia}, {'q', Aqua}, {'w', White}};
    return map.value(c, -1);
}

// Art rows: '.' is the background, every other letter a palette colour.
Grid fromArt(const QStringList &art, int background)
{
    Grid g;
    for (const QString &row : art) {
        QVector<int> line;
        for (QChar ch : row) {
            // Unknown characters, including '.', become the background, so each output row has
            // exactly as many pixels as its art row has characters.
            const int c = colourOf(ch.toLatin1());
            line.append(c < 0 ? background : c);
        }
        g.append(line);
    }
    return g;
}

bool inShape(const QStringList &art, int x, int y)
{
    // Coordinates outside the art count as outside the shape, so callers may test neighbours past
    // the edges, and rows of different lengths are handled.
    return y >= 0 && y < art.size() && x >= 0 && x < art[y].size() && art[y][x] != QLatin1Char('.');
}

// The disabled look: the shape in grey over a white copy moved one pixel down and right.
Grid embossed(const QStringList &art)
{
    const int h = int(art.size());
    // The grid is sized from the first row, so pixels past that width in later rows are not drawn.
    const int w = int(art.front().size());
    Grid g(h, QVector<int>(w, Olive));
    // The white copy goes down first and the grey shape second, so grey covers white where they
    // overlap and white shows only along the lower and right edges. A shape pixel in the last row
    // or column has no room for its shifted copy and gets none.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inShape(art, x, y) && x + 1 < w && y + 1 < h)
                g[y + 1][x + 1] = White;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inShape(art, x, y))
                g[y][x] = Gray;
    return g;
}

Grid sideBySide(const Grid &a, const Grid &b)
{
    // Rows are joined pairwise, so b needs at least as many rows as a.
    Grid g = a;
    for (int y = 0; y < g.size(); ++y)
        g[y] += b[y];
    return g;
}

// Light from the upper left: shape pixels with open space above and to the left turn white.
Grid withHighlights(const QStringList &art, int background)
{
    Grid g = fromArt(art, background);
    for (int y = 0; y < art.size(); ++y)
        for (int x = 0; x < art[y].size(); ++x)
            if (inShape(art, x, y) && !inShape(art, x - 1, y - 1) && !inShape(art, x, y - 1)
                && inShape(art, x + 1, y + 1))
                g[y][x] = White;
    return g;
}

// name becomes part of the output file name; art holds the rows as drawn, top first.
struct Glyph {
    const char *name;
    QStringList art;
};

QVector<Glyph> navigatorGlyphs()
{
    // All navigator glyphs are 13 rows high; PRIOR and NEXT are 10 pixels wide and the rest are
    // 14.
    return {
        {"FIRST",
            {"..............", "..............", "...nn.....n...", "...nn....nn...", "...nn...nnn...",
                "...nn..nnnn...", "...nn.nnnnn...", "...nn..nnnn...", "...nn...nnn...", "...nn....nn...",
                "...nn.....n...", "..............", ".............."}},
        {"PRIOR",
            {"..........", "..........", "......n...", ".....nn...", "....nnn...", "...nnnn...",
                "..nnnnn...", "...nnnn...", "....nnn...", ".....nn...", "......n...", "..........",
                ".........."}},
        {"NEXT",
            {"..........", "..........", "...n......", "...nn.....", "...nnn....", "...nnnn...",
                "...nnnnn..", "...nnnn...", "...nnn....", "...nn.....", "...n......", "..........",
                ".........."}},
        {"LAST",
            {"..............", "..............", "...n.....nn...", "...nn....nn...", "...nnn...nn...",
                "...nnnn..nn...", "...nnnnn.nn...", "...nnnn..nn...", "...nnn...nn...", "...nn....nn...",
                "...n.....nn...", "..............", ".............."}},
        {"INSERT",
            {"..............", ".....kkkk.....", ".....kyyk.....", ".....kyyk.....", "..kkkkyykkkk..",
                "..kyyyyyyyyk..", "..kyyyyyyyyk..", "..kkkkyykkkk..", ".....kyyk.....", ".....kyyk.....",
                ".....kkkk.....", "..............", ".............."}},
        {"DELETE",
            {"..............", "..............", "..............", "..............", "..............",
                "..mmmmmmmmmm..", "..mrrrrrrrrm..", "..mrrrrrrrrm..", "..mmmmmmmmmm..", "..............",
                "..............", "..............", ".............."}},
        {"EDIT",
            {"..............", "..............", "..............", "......gg......", ".....gggg.....",
                "....gggggg....", "...gggggggg...", "..gggggggggg..", ".gggggggggggg.", "..............",
                "..............", "..............", ".............."}},
        {"POST",
            {"..............", "..............", "..........rr..", ".........rrr..", "........rrr...",
                "..rr...rrr....", "..rrr.rrr.....", "...rrrrr......", "....rrr.......", ".....r........",
                "..............", "..............", ".............."}},
        {"CANCEL",
            {"..............", "..............", "..rr.....rr...", "..rrr...rrr...", "...rrr.rrr....",
                "....rrrrr.....", ".....rrr......", "....rrrrr.....", "...rrr.rrr....", "..rrr...rrr...",
                "..rr.....rr...", "..............", ".............."}},
        {"REFRESH",
            {"..............", ".....gggg.....", "...gggggggg...", "..ggg....ggg..", "..gg......gg..",
                ".gg.....gggggg", ".gg......gggg.", ".gg.......gg..", "..gg..........", "..ggg....gg...",
                "...gggggggg...", ".....gggg.....", ".............."}},
    };
}

} // namespace

void makeBitmaps(const Paths &paths)
{
    // writeBmp4 creates this folder when it is missing.
    const QString dir = paths.out + QLatin1String("/bitmaps/");
    for (const Glyph &glyph : navigatorGlyphs()) {
        // Example: the 14 by 13 FIRST art becomes a 28 by 13 strip, normal on the left and the
        // embossed disabled look on the right, written as dbnv_FIRST.bmp.
        const Grid g = sideBySide(fromArt(glyph.art, Olive), embossed(glyph.art));
        writeBmp4(dir + QLatin1String("dbnv_") + QLatin1String(glyph.name) + QLatin1String(".bmp"), g);
    }

    // The indicator pictures are 14 by 14 and, unlike the navigator glyphs, have no disabled half.
    const QStringList cross = {"..............", "..............", "..gg......gg..", "..ggg....ggg..",
        "...ggg..ggg...", "....gggggg....", ".....gggg.....", ".....gggg.....", "....gggggg....",
        "...ggg..ggg...", "..ggg....ggg..", "..gg......gg..", "..............", ".............."};
    const QStringList tick = {"..............", "..............", "...........r..", "..........rr..",
        ".........rrr..", "..r.....rrr...", "..rr...rrr....", "..rrr.rrr.....", "...rrrrr......",
        "....rrr.......", ".....r........", "..............", "..............", ".............."};
    const QStringList question = {"..............", ".....bbbb.....", "....bbbbbb....", "...bbb..bbb...",
        "...bb....bb...", "........bbb...", ".......bbb....", "......bbb.....", "......bb......",
        "......bb......", "..............", "......bb......", "......bb......", ".............."};
    writeBmp4(dir + QLatin1String("QVBG_CROSS.bmp"), withHighlights(cross, Olive));
    writeBmp4(dir + QLatin1String("QVBG_TICK.bmp"), withHighlights(tick, Olive));
    // Only the question mark is drawn over teal instead of olive.
    writeBmp4(dir + QLatin1String("QVBG_QUESTION.bmp"), withHighlights(question, Teal));
}

} // namespace gen
