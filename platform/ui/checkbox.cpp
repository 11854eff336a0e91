#include "checkbox.h"

#include "application.h"

namespace plat {

CheckBox::CheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    QString accessible = caption;
    setAccessibleName(accessible.remove(QLatin1Char('&')));
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick)
            Application::guard(OnClick);
    });
}

CheckBox::~CheckBox() = default;

void CheckBox::setCaptionSide(CaptionSide side)
{
    m_side = side;
    // Right to left puts the caption before the box; the caption text itself is unaffected.
    setLayoutDirection(side == CaptionSide::Left ? Qt::RightToLeft : Qt::LeftToRight);
}

} // namespace plat
