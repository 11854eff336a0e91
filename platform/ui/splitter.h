#pragma once

#include <QWidget>

namespace plat {

// A bar docked between two docked controls; dragging it resizes the control it is docked
// against (the one above for a top-docked splitter, below for a bottom-docked one).
class Splitter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Splitter)

public:
    explicit Splitter(QWidget *parent = nullptr);
    ~Splitter() override;

    void setControl(QWidget *resized, bool resizedIsBelow);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_resized = nullptr;
    bool m_below = true;
    int m_minSize = 30;
    int m_pressY = -1;
    int m_startHeight = 0;
};

} // namespace plat
