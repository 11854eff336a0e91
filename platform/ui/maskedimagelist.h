#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <optional>
#include <vector>

namespace plat {

class Canvas;

// Pictures of one size whose mask colour is transparent. With a background colour set, the
// masked parts are filled with it when a picture is drawn; without one they stay transparent.
class MaskedImageList
{
public:
    MaskedImageList(int width, int height);

    // Adds the picture (scaled to the list's size when it differs); pixels of exactly the mask
    // colour become the mask. Returns the new index.
    int addMasked(const QImage &picture, const QColor &maskColor);
    int count() const { return int(m_pictures.size()); }
    QSize size() const { return {m_width, m_height}; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // std::nullopt: no background (masked parts transparent).
    void setBkColor(std::optional<QColor> color) { m_bkColor = color; }
    std::optional<QColor> bkColor() const { return m_bkColor; }

    // Draws picture `index` enabled with its top-left at (x, y); an index out of range draws nothing.
    void draw(Canvas &canvas, int x, int y, int index) const;
    QImage picture(int index) const; // the masked picture (alpha where masked)

private:
    int m_width;
    int m_height;
    std::optional<QColor> m_bkColor;
    std::vector<QImage> m_pictures;
};

} // namespace plat
