#pragma once

#include "lazyimage.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace plat {

// A picture control. Pictures are implicitly shared: copying one between controls copies no
// pixels and decodes nothing again. A lazy picture is decoded at full size only when someone
// asks for picture(); until then the control paints it decoded at the size it shows it.
class Image final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Image)

public:
    explicit Image(QWidget *parent = nullptr);
    ~Image() override;

    void setPicture(const QImage &picture);
    void setPicture(const LazyImage &picture);
    // Copies the other control's picture as it stands, decoded or not.
    void assignPicture(const Image &source) { setPicture(source.m_picture); }
    QImage picture() const { return m_picture.image(); }
    bool hasPicture() const { return !m_picture.isNull(); }
    bool pictureDecoded() const { return m_picture.isDecoded(); } // at full size, in memory
    void clearPicture();
    void setStretch(bool on);

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    LazyImage m_picture;
    QImage m_shown; // the lazy picture decoded at the size last painted
    const void *m_shownIdentity = nullptr;
    bool m_stretch = false;
};

} // namespace plat
