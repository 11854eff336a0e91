#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <vector>

namespace plat {

// Pictures of one size, reached by index.
class ImageList final
{
public:
    ImageList(int width, int height);

    // Loads "<prefix>00.png" ... for count pictures (resource paths such as ":/images/main/").
    void loadNumbered(const QString &prefix, int count);
    void add(const QPixmap &picture);
    int count() const { return int(m_pictures.size()); }
    QSize size() const { return {m_width, m_height}; }
    QPixmap pixmap(int index) const; // null when out of range
    QIcon icon(int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QPixmap> m_pictures;
};

} // namespace plat
