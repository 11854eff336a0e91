#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace plat {

// A side bar docked at the left that opens to its opened width and closes to its compact
// width (close style compact) or to nothing (close style collapse), optionally animated.
class SplitView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplitView)

public:
    enum class CloseStyle { Collapse, Compact };

    explicit SplitView(QWidget *parent = nullptr);
    ~SplitView() override;

    void setOpenedWidth(int w) { m_openedWidth = w; }
    int openedWidth() const { return m_openedWidth; }
    void setCompactWidth(int w) { m_compactWidth = w; }
    int compactWidth() const { return m_compactWidth; }
    void setCloseStyle(CloseStyle style) { m_closeStyle = style; }
    CloseStyle closeStyle() const { return m_closeStyle; }
    // Animation: steps of `step` pixels every `interval` ms.
    void setAnimation(bool on, int step = 20, int intervalMs = 15);
    bool animated() const { return m_animated; }

    bool isOpen() const { return m_open; }
    void open();
    void close();
    // Ends a running animation at once (tests, and a window that is about to hide).
    void finishAnimation();

    std::function<void()> OnOpening;
    std::function<void()> OnOpened;
    std::function<void()> OnClosing;
    std::function<void()> OnClosed;

private:
    void setBarWidth(int w);
    void step();
    int closedWidth() const;

    int m_openedWidth = 200;
    int m_compactWidth = 50;
    CloseStyle m_closeStyle = CloseStyle::Collapse;
    bool m_animated = false;
    int m_step = 20;
    bool m_open = true;
    int m_target = -1;
    QTimer m_timer;
};

} // namespace plat
