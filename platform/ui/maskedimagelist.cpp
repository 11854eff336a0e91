/*
 * Stores pictures of one fixed size in ARGB32, with every pixel of a chosen colour made fully
 * transparent, and draws them with a Canvas's painter, over a background fill when one is set.
 */
#include "maskedimagelist.h"

#include "canvas.h"

#include <QPainter>

namespace plat {

MaskedImageList::MaskedImageList(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

int MaskedImageList::addMasked(const QImage &picture, const QColor &maskColor)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Fast scaling does not blend pixels, so the mask colour keeps its exact value through scaling
    // and the masking below still finds it.
    if (image.size() != size())
        image = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Only RGB is compared, never alpha: with magenta as the mask, a pixel 0xFFFF00FF matches and
    // becomes 0, transparent black.
    const QRgb mask = maskColor.rgb() & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == mask)
                line[x] = 0;
    }
    m_pictures.push_back(image);
    // Pictures are only ever appended, so the new one is always the last index.
    return count() - 1;
}

QImage MaskedImageList::picture(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_pictures[std::size_t(index)];
}

void MaskedImageList::draw(Canvas &canvas, int x, int y, int index) const
{
    if (index < 0 || index >= count())
        return;
    QPainter *p = canvas.painter();
    // The fill covers the whole cell first, so the picture's transparent parts show the background
    // colour.
    if (m_bkColor)
        p->fillRect(QRect(x, y, m_width, m_height), *m_bkColor);
    p->drawImage(QPoint(x, y), m_pictures[std::size_t(index)]);
}

} // namespace plat
