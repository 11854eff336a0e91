#pragma once

#include <QObject>
#include <vector>

namespace plat {

class Action;
class CategoryButtons;
class Form;
class Image;
class ImageList;
class Panel;
class SplitView;

struct SplitViewFrameSettings
{
    int topBarHeight = 37;
    int compactWidth = 55;
    int openedWidth = 115;
    bool animated = true;
    bool boldCaptions = true; // through the bold-captions option (regular font) or a bold font
    const ImageList *images = nullptr;
    std::vector<Action *> actions; // the side bar's buttons, top to bottom
};

// The coloured top bar with its menu picture, and the left side bar of large action buttons
// that the picture opens and closes. Captions show from the moment opening begins until
// closing has ended.
class SplitViewFrame final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplitViewFrame)

public:
    SplitViewFrame(Form &form, const SplitViewFrameSettings &settings);
    ~SplitViewFrame() override;

    Panel *Panel1 = nullptr;
    Image *imgMenu = nullptr;
    SplitView *SV = nullptr;
    CategoryButtons *CategoryButtons1 = nullptr;

    // The handlers every member of the frame uses.
    void imgMenuClick();
    void SVOpening();
    void SVOpened();
    void SVClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace plat
