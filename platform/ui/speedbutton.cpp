/*
 * A button drawn by hand. A glyph strip is cut into one image per state, and paint picks a raised,
 * sunken or flat look from state(). Mouse handling moves m_state between Up, Down and Exclusive.
 * Buttons with the same non-zero group index under one parent act as radio buttons through setDown
 * and releaseGroup. Qt events are turned into the virtual mouseDown, mouseUp, mouseEnter and
 * mouseLeave, each run through Application::guard. m_dragging links press, move and release, and
 * m_mouseInControl holds the hot state of a flat button.
 */
#include "speedbutton.h"

#include "application.h"
#include "edges.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace plat {

namespace {

// Every opaque pixel is painted in Light, shifted one pixel down and right, and then in Dark at
// its own place over it. Only the light edge stays visible, and the glyph's own colours are lost.
QImage embossed(const QImage &image, const QPalette &palette)
{
    QImage out(image.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb dark = palette.color(QPalette::Dark).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, light);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)))
                out.setPixel(x, y, dark);
    return out;
}

} // namespace

SpeedButton::SpeedButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(23, 22);
}

SpeedButton::~SpeedButton() = default;

void SpeedButton::setGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    rebuildGlyphs();
}

void SpeedButton::setNumGlyphs(int count)
{
    // Out-of-range counts are clamped: 0 becomes 1, and 7 becomes 4.
    count = qBound(1, count, 4);
    if (count == m_numGlyphs)
        return;
    m_numGlyphs = count;
    rebuildGlyphs();
}

QImage SpeedButton::glyphImage(ButtonState state) const
{
    return m_images[int(state)];
}

void SpeedButton::rebuildGlyphs()
{
    for (QImage &image : m_images)
        image = QImage();
    if (!m_glyph.isNull()) {
        QImage strip = m_glyph.convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel's colour, ignoring alpha, marks transparency; every pixel of that
        // colour anywhere in the strip becomes fully transparent.
        const QRgb transparent = strip.pixel(0, strip.height() - 1) & RGB_MASK;
        for (int y = 0; y < strip.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x)
                if ((line[x] & RGB_MASK) == transparent)
                    line[x] = 0;
        }
        // Integer division: a 50-pixel strip of 3 glyphs gives three 16-pixel images, and the last
        // 2 columns are dropped.
        const int width = strip.width() / m_numGlyphs;
        for (int i = 0; i < m_numGlyphs; ++i)
            m_images[i] = strip.copy(i * width, 0, width, strip.height());
        // With 2 glyphs, images 0 and 1 are up and disabled, and down and exclusive copy the up
        // image. The embossed copy depends on the palette, so changeEvent rebuilds it.
        if (m_numGlyphs < 2)
            m_images[int(ButtonState::Disabled)] = embossed(m_images[0], palette());
        if (m_numGlyphs < 3)
            m_images[int(ButtonState::Down)] = m_images[0];
        if (m_numGlyphs < 4)
            m_images[int(ButtonState::Exclusive)] = m_images[0];
    }
    update();
}

void SpeedButton::setFlat(bool on)
{
    if (on == m_flat)
        return;
    m_flat = on;
    update();
}

void SpeedButton::setHint(const QString &hint)
{
    m_hint = hint;
    setToolTip(hint);
    setAccessibleName(hint);
}

void SpeedButton::setGroupIndex(int index)
{
    if (index == m_groupIndex)
        return;
    m_groupIndex = index;
    // Index 0 asks setDown(false) to raise the button; joining a group while down releases the
    // other down members of that group.
    if (m_groupIndex == 0)
        setDown(false);
    else if (m_down)
        releaseGroup();
}

void SpeedButton::setDown(bool on)
{
    // Only a grouped button can stay down.
    if (m_groupIndex == 0)
        on = false;
    if (on == m_down)
        return;
    // Without AllowAllUp, setDown cannot raise a down button; only releaseGroup, run by another
    // member going down, raises it.
    if (m_down && !m_allowAllUp)
        return;
    m_down = on;
    m_state = on ? ButtonState::Exclusive : ButtonState::Up;
    if (on)
        releaseGroup();
    update();
}

void SpeedButton::releaseGroup()
{
    if (!parentWidget() || m_groupIndex == 0)
        return;
    for (SpeedButton *other : parentWidget()->findChildren<SpeedButton *>(Qt::FindDirectChildrenOnly)) {
        // The fields are written directly rather than through setDown, so the other button's
        // AllowAllUp setting cannot block the release.
        if (other == this || other->m_groupIndex != m_groupIndex || !other->m_down)
            continue;
        other->m_down = false;
        other->m_state = ButtonState::Up;
        other->update();
    }
}

ButtonState SpeedButton::state() const
{
    // Disabled is never stored; it is derived here, so enabling the button brings back the stored
    // state.
    return isEnabled() ? m_state : ButtonState::Disabled;
}

void SpeedButton::click()
{
    if (OnClick)
        OnClick();
}

void SpeedButton::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (OnMouseDown)
        OnMouseDown(button, shift, pos);
    // OnMouseDown runs for every button first; only a left press on an enabled button starts
    // tracking. A button already down keeps Exclusive instead of showing Down.
    if (button == Qt::LeftButton && isEnabled()) {
        if (!m_down) {
            m_state = ButtonState::Down;
            update();
        }
        m_dragging = true;
    }
}

void SpeedButton::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (OnMouseUp)
        OnMouseUp(button, shift, pos);
    if (!m_dragging)
        return;
    m_dragging = false;
    // pos is relative to the widget, so a release outside the rectangle cancels the click.
    const bool doClick = rect().contains(pos);
    // Ungrouped buttons return to Up and lose their hot state. Grouped buttons toggle on a click,
    // and a down button released outside goes back to Exclusive.
    if (m_groupIndex == 0) {
        m_state = ButtonState::Up;
        m_mouseInControl = false;
    } else if (doClick) {
        setDown(!m_down);
    } else if (m_down) {
        m_state = ButtonState::Exclusive;
    }
    update();
    // The click comes after the state change, so OnClick sees the new down state.
    if (doClick)
        click();
    // Hot tracking again from where the pointer is now: the enter or leave reaction runs.
    if (m_flat && isEnabled()) {
        const bool over = underMouse();
        // The flag is set to the opposite value, so the following mouseEnter or mouseLeave passes
        // its own check and sets it back.
        m_mouseInControl = !over;
        if (over)
            mouseEnter();
        else
            mouseLeave();
    }
}

void SpeedButton::mouseEnter()
{
    // No hot state is taken while any widget holds the mouse grab.
    if (m_flat && !m_mouseInControl && isEnabled() && !QWidget::mouseGrabber()) {
        m_mouseInControl = true;
        update();
    }
}

void SpeedButton::mouseLeave()
{
    // During a drag the hot state is kept until mouseUp evaluates it again.
    if (m_flat && m_mouseInControl && isEnabled() && !m_dragging) {
        m_mouseInControl = false;
        update();
    }
}

void SpeedButton::paint(QPainter &painter)
{
    const QRect r = rect();
    const ButtonState st = state();
    const bool pressed = st == ButtonState::Down || st == ButtonState::Exclusive;
    const QPalette &pal = palette();
    if (!m_flat) {
        painter.fillRect(r, pal.color(QPalette::Button));
        if (pressed) {
            drawEdge(painter, r, Edge::SunkenInner, pal);
            drawEdge(painter, r.adjusted(1, 1, -1, -1), Edge::SunkenOuter, pal);
        } else {
            drawEdge(painter, r, Edge::RaisedOuter, pal);
            drawEdge(painter, r.adjusted(1, 1, -1, -1), Edge::RaisedInner, pal);
        }
    } else {
        // A flat button that is down and not under the pointer gets a dithered Light fill.
        if (st == ButtonState::Exclusive && !m_mouseInControl)
            painter.fillRect(r, QBrush(pal.color(QPalette::Light), Qt::Dense4Pattern));
        if (pressed)
            drawEdge(painter, r, Edge::SunkenOuter, pal);
        else if (m_mouseInControl && st != ButtonState::Disabled)
            drawEdge(painter, r, Edge::RaisedInner, pal);
    }
    const QImage image = glyphImage(st);
    if (!image.isNull()) {
        const int offset = pressed ? 1 : 0;
        // The +1 rounds the centring up, and a pressed glyph shifts one pixel right and down. For
        // example, a 16-pixel glyph on a 23-pixel width lands at x = 4, or x = 5 when pressed.
        painter.drawImage(QPoint((r.width() - image.width() + 1) / 2 + offset,
                                 (r.height() - image.height() + 1) / 2 + offset),
                          image);
    }
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void SpeedButton::mousePressEvent(QMouseEvent *event)
{
    // m_capture only tracks the left button between press and release, for mouseCapture().
    if (event->button() == Qt::LeftButton)
        m_capture = true;
    Application::guard([&] { mouseDown(event->button(), event->modifiers(), event->position().toPoint()); });
}

void SpeedButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // While dragging, an up button shows Down inside its rectangle; outside, it shows its resting
    // state, Exclusive or Up.
    ButtonState next = m_down ? ButtonState::Exclusive : ButtonState::Up;
    if (inside && !m_down)
        next = ButtonState::Down;
    if (next != m_state) {
        m_state = next;
        update();
    }
}

void SpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_capture = false;
    Application::guard([&] { mouseUp(event->button(), event->modifiers(), event->position().toPoint()); });
}

void SpeedButton::enterEvent(QEnterEvent *)
{
    Application::guard([&] { mouseEnter(); });
}

void SpeedButton::leaveEvent(QEvent *)
{
    Application::guard([&] { mouseLeave(); });
}

void SpeedButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            // A disabled button gets no release: the press it was tracking ends here.
            m_dragging = false;
            m_capture = false;
            if (m_state == ButtonState::Down)
                m_state = ButtonState::Up;
        }
        update();
    } else if (event->type() == QEvent::PaletteChange && m_numGlyphs < 2) {
        rebuildGlyphs();
    }
}

} // namespace plat
