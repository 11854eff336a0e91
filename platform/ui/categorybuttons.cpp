/*
 * Draws a header strip in the category colour and stacks one auto-raised tool button per added
 * action below it. Each button is as wide as the widget and m_buttonHeight tall. Adding a button
 * or resizing the widget lays the buttons out again from the top, and the caption option is
 * applied to every button at once.
 */
#include "categorybuttons.h"

#include "action.h"
#include "imagelist.h"

#include <QPainter>
#include <QToolButton>

namespace plat {

CategoryButtons::CategoryButtons(QWidget *parent)
    : QWidget(parent)
{
    // Tahoma at 11 pixels; setBoldCaptions changes only the weight of this font.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
}

CategoryButtons::~CategoryButtons() = default;

void CategoryButtons::setBoldCaptions(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void CategoryButtons::addButton(Action *action)
{
    auto *b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setObjectName(action->objectName());
    QString caption = action->text();
    // The accessible name drops mnemonic markers: "&Open" becomes "Open".
    b->setAccessibleName(caption.remove(QLatin1Char('&')));
    b->setAutoRaise(true);
    // The icon size is taken only from images set before the button is added.
    if (m_images)
        b->setIconSize(m_images->size());
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; text-align: left; }"
                                    "QToolButton:hover { background: rgba(255,255,255,40); }"));
    m_buttons.push_back(b);
    // Applies the current caption style to all buttons, the new one included.
    setShowCaptions(m_showCaptions);
    arrange();
}

void CategoryButtons::setShowCaptions(bool on)
{
    m_showCaptions = on;
    for (QToolButton *b : m_buttons)
        b->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void CategoryButtons::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void CategoryButtons::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Only the header strip is painted; below it lie the buttons and the widget's background.
    p.fillRect(QRect(0, 0, width(), headerHeight), m_categoryColor);
}

void CategoryButtons::arrange()
{
    // Buttons start below the header: the third stands at 18 + 2 x 50 = 118.
    int y = headerHeight;
    // Full-size buttons take the whole width of the control, also when it is narrower than
    // the designed button width (the compact side bar).
    for (QToolButton *b : m_buttons) {
        b->setGeometry(0, y, width(), m_buttonHeight);
        y += m_buttonHeight;
    }
}

} // namespace plat
