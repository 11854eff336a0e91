#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace plat {

// A picture that is decoded only when it is needed. Copies share one source: the full-size
// picture is decoded at most once for all of them, and a control that shows the picture
// smaller can have it decoded at its own size instead, which for JPEG costs a fraction of the
// time and memory. Made from a decoded QImage it simply holds that image.
class LazyImage
{
public:
    LazyImage() = default;
    explicit LazyImage(const QImage &decoded);
    // A file or resource that Qt's reader for `format` reads; nothing is read until needed. A
    // file that does not exist gives the null picture.
    static LazyImage fromFile(const QString &path, const QByteArray &format);

    bool isNull() const { return !m_d; }
    bool isDecoded() const; // the full-size picture is in memory
    QSize size() const;     // from the file's header, without decoding
    // The full-size picture, decoded on the first call and shared by every copy afterwards.
    QImage image() const;
    // The picture at `size`: scaled from the full-size one once that is decoded, otherwise
    // decoded at that size; the result is not kept.
    QImage scaled(const QSize &size) const;
    // Equal for copies of one picture.
    const void *identity() const { return m_d.get(); }

private:
    struct Data;
    std::shared_ptr<Data> m_d;
};

} // namespace plat
