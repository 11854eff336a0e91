#pragma once

#include <QFont>
#include <QFrame>
#include <QList>
#include <QScrollArea>
#include <functional>

class QVBoxLayout;

namespace plat {

class CategoryPanelGroup;

// A panel with a caption header: clicking the header collapses the panel to its header or
// expands it again. It lives in a group, which stacks its panels in the order they were added
// and owns them.
class CategoryPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryPanel)

public:
    explicit CategoryPanel(CategoryPanelGroup *group);
    ~CategoryPanel() override;

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    // The height when expanded, header included.
    void setPanelHeight(int height);
    int panelHeight() const { return m_height; }
    // The child fills the panel below the header; the panel owns it.
    void setClient(QWidget *client);
    QWidget *client() const { return m_client; }

    bool collapsed() const { return m_collapsed; }
    void collapse();
    void expand();

    std::function<void()> OnCollapse;

    static int headerHeight();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class CategoryPanelGroup;
    void applyHeight();
    CategoryPanelGroup *m_group;
    QString m_caption;
    QWidget *m_client = nullptr;
    int m_height = 200;
    bool m_collapsed = false;
};

// A vertical stack of category panels that scrolls.
class CategoryPanelGroup final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryPanelGroup)

public:
    enum class Step { LineUp, LineDown };

    explicit CategoryPanelGroup(QWidget *parent = nullptr);
    ~CategoryPanelGroup() override;

    QList<CategoryPanel *> panels() const { return m_panels; }
    // Takes the panel out of the stack at once and keeps it, hidden, for reuse: building a
    // panel with its client costs far more than refilling one, and a panel's own event handler
    // may clear the group it stands in.
    void releasePanel(CategoryPanel *panel);
    void releaseAll();
    // A panel let go of before, expanded and back at the end of the stack with its client; none
    // when there is none to reuse.
    CategoryPanel *reusePanel();

    void setHeaderFont(const QFont &font);
    QFont headerFont() const { return m_headerFont; }
    void setTracking(bool on);

    void scroll(Step step);
    // The end of a scroll: the position is final, so the panels are drawn where they stand.
    void endScroll();
    void scrollToTop();
    int scrollPosition() const;
    // The area the panels are seen in, in the group's own coordinates.
    QRect clientRect() const;

private:
    friend class CategoryPanel;
    void addPanel(CategoryPanel *panel);
    QWidget *m_content;
    QVBoxLayout *m_stack;
    QList<CategoryPanel *> m_panels;
    QList<CategoryPanel *> m_spare;
    QFont m_headerFont;
};

} // namespace plat
