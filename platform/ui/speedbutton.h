#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace plat {

// Up: released. Down: pressed while the pointer is on it. Exclusive: held down as the chosen
// member of its group. Disabled: the control is disabled.
enum class ButtonState { Up, Disabled, Down, Exclusive };

// A picture button that takes no focus. The glyph is a strip of NumGlyphs images side by side
// (up, disabled, pressed, exclusive; missing ones fall back to the up image, a missing
// disabled image to an embossed copy); the colour of its bottom-left pixel is transparent.
// A flat button shows its frame only while the pointer is on it or it is down.
// The left button captures the mouse from press to release; the click comes at a release
// on the button. Mouse and click events run under the application's exception guard.
class SpeedButton : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeedButton)

public:
    explicit SpeedButton(QWidget *parent = nullptr);
    ~SpeedButton() override;

    void setGlyph(const QImage &glyph);
    const QImage &glyph() const { return m_glyph; }
    void setNumGlyphs(int count); // 1 to 4
    int numGlyphs() const { return m_numGlyphs; }
    // One image of the strip with the transparent colour made transparent.
    QImage glyphImage(ButtonState state) const;

    void setFlat(bool on);
    bool flat() const { return m_flat; }
    void setHint(const QString &hint);
    QString hint() const { return m_hint; }

    // Buttons of one group index (above 0) under one parent: at most one is down.
    void setGroupIndex(int index);
    int groupIndex() const { return m_groupIndex; }
    void setAllowAllUp(bool on) { m_allowAllUp = on; }
    void setDown(bool on);
    bool down() const { return m_down; }

    ButtonState state() const;
    bool mouseCapture() const { return m_capture; }
    // The speed button's own hot state of a flat button.
    bool mouseInControl() const { return m_mouseInControl; }

    // Raises OnClick; exceptions reach the caller.
    virtual void click();

    std::function<void()> OnClick;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)> OnMouseDown;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)> OnMouseUp;

protected:
    // The class library's reactions; derived buttons add theirs around these.
    virtual void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    virtual void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    virtual void mouseEnter();
    virtual void mouseLeave();
    virtual void paint(QPainter &painter);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildGlyphs();
    void releaseGroup();

    QImage m_glyph;
    QImage m_images[4]; // by ButtonState order: up, disabled, down, exclusive
    int m_numGlyphs = 1;
    bool m_flat = false;
    QString m_hint;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_down = false;
    ButtonState m_state = ButtonState::Up; // Up, Down or Exclusive; Disabled comes from isEnabled()
    bool m_dragging = false;
    bool m_capture = false;
    bool m_mouseInControl = false;
};

} // namespace plat
