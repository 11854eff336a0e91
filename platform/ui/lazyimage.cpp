/*
 * Defines the shared data behind LazyImage: either a path and format to read when asked, or an
 * image already decoded. Copies share one Data through the shared_ptr, so what size() and image()
 * fill in is seen by every copy. scaled() reads the file again on each call and stores nothing.
 */
#include "lazyimage.h"

#include <QFile>
#include <QImageReader>

namespace plat {

struct LazyImage::Data
{
    QString path;
    QByteArray format;
    QImage image;
    bool decoded = false;
    QSize size;
};

LazyImage::LazyImage(const QImage &decoded)
{
    // A null image gives a null LazyImage with no Data at all.
    if (decoded.isNull())
        return;
    m_d = std::make_shared<Data>();
    m_d->image = decoded;
    m_d->decoded = true;
    m_d->size = decoded.size();
}

LazyImage LazyImage::fromFile(const QString &path, const QByteArray &format)
{
    LazyImage picture;
    // The file's existence is checked only here; later reads go by the path as it then stands.
    if (!QFile::exists(path))
        return picture;
    picture.m_d = std::make_shared<Data>();
    picture.m_d->path = path;
    picture.m_d->format = format;
    return picture;
}

bool LazyImage::isDecoded() const
{
    return m_d && m_d->decoded;
}

QSize LazyImage::size() const
{
    if (!m_d)
        return {};
    // The size comes from the file header only. If the header gives no valid size, the reader is
    // asked again on the next call.
    if (!m_d->decoded && !m_d->size.isValid()) {
        QImageReader reader(m_d->path, m_d->format);
        m_d->size = reader.size();
    }
    return m_d->size;
}

QImage LazyImage::image() const
{
    if (!m_d)
        return {};
    if (!m_d->decoded) {
        QImageReader reader(m_d->path, m_d->format);
        // A failed read still marks the picture decoded, so it keeps the null image and the file
        // is not read again.
        m_d->image = reader.read();
        m_d->decoded = true;
        m_d->size = m_d->image.size();
    }
    return m_d->image;
}

QImage LazyImage::scaled(const QSize &size) const
{
    if (!m_d || size.isEmpty())
        return {};
    if (m_d->decoded)
        return m_d->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImageReader reader(m_d->path, m_d->format);
    // setScaledSize lets the reader decode straight to the target size instead of decoding at full
    // size and then scaling.
    reader.setScaledSize(size);
    return reader.read();
}

} // namespace plat
