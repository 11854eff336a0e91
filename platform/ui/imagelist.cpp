/*
 * Holds pixmaps that are all scaled to one size, whether loaded from numbered files or added, and
 * hands them out by index.
 */
#include "imagelist.h"

namespace plat {

ImageList::ImageList(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

void ImageList::loadNumbered(const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        // The index is padded to two digits, so index 7 reads "<prefix>07.png" and index 100 reads
        // "<prefix>100.png".
        QPixmap p(prefix + QStringLiteral("%1.png").arg(i, 2, 10, QLatin1Char('0')));
        // A missing or unreadable file becomes a transparent placeholder, so every index still
        // matches its file number.
        if (p.isNull()) {
            p = QPixmap(m_width, m_height);
            p.fill(Qt::transparent);
        }
        add(p);
    }
}

void ImageList::add(const QPixmap &picture)
{
    // A picture of another size is stretched without keeping its aspect ratio.
    m_pictures.push_back(picture.size() == size() ? picture
                                                  : picture.scaled(size(), Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation));
}

QPixmap ImageList::pixmap(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_pictures[std::size_t(index)];
}

QIcon ImageList::icon(int index) const
{
    return QIcon(pixmap(index));
}

} // namespace plat
