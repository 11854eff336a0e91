#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

class QToolButton;

namespace plat {

class Action;
class ImageList;

// Large action buttons in one vertical category: picture only, or picture and caption while
// the show-captions option is on.
class CategoryButtons final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryButtons)

public:
    explicit CategoryButtons(QWidget *parent = nullptr);
    ~CategoryButtons() override;

    // The buttons are full size: as wide as the control.
    void setCategoryColor(const QColor &color) { m_categoryColor = color; }
    // Bold captions either through the bold-captions option or a bold font.
    void setBoldCaptions(bool on);
    void setImages(const ImageList *images) { m_images = images; }
    void addButton(Action *action);

    void setShowCaptions(bool on);
    bool showCaptions() const { return m_showCaptions; }
    int buttonCount() const { return int(m_buttons.size()); }
    QToolButton *button(int index) const { return m_buttons.at(std::size_t(index)); }
    // Height of the category's header strip, drawn above the buttons.
    static constexpr int headerHeight = 18;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange();

    int m_buttonHeight = 50;
    QColor m_categoryColor;
    const ImageList *m_images = nullptr;
    bool m_showCaptions = true;
    std::vector<QToolButton *> m_buttons;
};

} // namespace plat
