#pragma once

#include <QCheckBox>
#include <functional>

namespace plat {

// A check box whose click runs under the application's exception guard.
class CheckBox final : public QCheckBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckBox)

public:
    enum class CaptionSide { Right, Left };

    explicit CheckBox(const QString &caption, QWidget *parent = nullptr);
    ~CheckBox() override;

    void setCaptionSide(CaptionSide side);
    CaptionSide captionSide() const { return m_side; }

    std::function<void()> OnClick;

private:
    CaptionSide m_side = CaptionSide::Right;
};

} // namespace plat
