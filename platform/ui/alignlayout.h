#pragma once

#include <QLayout>
#include <QList>

namespace plat {

enum class Align { None, Top, Bottom, Left, Right, Client };

// Docks children the way the program's forms are designed: top and bottom children take
// full-width strips, then left and right children full-height strips of what is left, and a
// client child fills the rest, whatever order they were added in. Children with Align::None keep their
// designed geometry (optionally anchored to the right edge).
class AlignLayout final : public QLayout
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlignLayout)

public:
    explicit AlignLayout(QWidget *parent = nullptr);
    ~AlignLayout() override;

    void addControl(QWidget *widget, Align align);
    // Keeps the control's distance to the right edge of the parent as designed.
    void anchorRight(QWidget *widget, int designedParentWidth);
    void setAlign(QWidget *widget, Align align);
    Align alignOf(const QWidget *widget) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        Align align;
        int rightGap = -1; // >= 0: anchored to the right edge
    };
    Entry *find(const QWidget *widget);
    const Entry *find(const QWidget *widget) const;
    QList<Entry> m_entries;
};

} // namespace plat
