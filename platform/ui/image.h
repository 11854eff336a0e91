#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace plat {

// A picture control. Pictures are implicitly shared: copying one between controls copies no
// pixels and decodes nothing again.
class Image final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Image)

public:
    explicit Image(QWidget *parent = nullptr);
    ~Image() override;

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    void clearPicture();
    void setStretch(bool on);
    void setProportional(bool on);
    void setCenter(bool on);

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_proportional = false;
    bool m_center = false;
};

} // namespace plat
