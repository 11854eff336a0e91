#pragma once

#include <QListWidget>
#include <functional>

namespace plat {

// A list of strings with the program's events (under the exception guard).
class ListBox : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListBox)

public:
    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;

    QStringList items() const;
    void addItemText(const QString &text);
    QString itemText(int index) const;
    int itemIndex() const { return currentRow(); }

    std::function<void()> OnDblClick;
    std::function<void(int key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)> OnMouseDown;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace plat
