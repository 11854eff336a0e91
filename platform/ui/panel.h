#pragma once

#include "alignlayout.h"

#include <QColor>
#include <QFrame>
#include <functional>

namespace plat {

// A container that docks its children (AlignLayout); optionally coloured, without bevel.
class Panel : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)

public:
    explicit Panel(QWidget *parent = nullptr);
    ~Panel() override;

    // Adds a child with the given docking; the child is reparented to this panel.
    void dock(QWidget *child, Align align);
    // A designed child at a fixed place, optionally kept at its distance from the right edge.
    void place(QWidget *child, const QRect &geometry, bool anchorRight = false, int designedWidth = 0);
    AlignLayout *alignLayout() const { return m_layout; }
    void setColor(const QColor &color);
    void relayout();
    // A caption drawn in the middle of the panel, under its children.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

    std::function<void()> OnResize;
    std::function<void()> OnDblClick;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    AlignLayout *m_layout;
    QString m_caption;
};

} // namespace plat
