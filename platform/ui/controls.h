#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <functional>

namespace plat {

// Thin controls whose events run under the application's exception guard.

class Label final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)

public:
    explicit Label(const QString &caption, QWidget *parent = nullptr);
    ~Label() override;
};

class Button final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Button)

public:
    explicit Button(const QString &caption, QWidget *parent = nullptr);
    ~Button() override;

    // The picture shown, and the one shown instead while the pointer is over the button (hot);
    // keyboard focus changes neither.
    void setImages(const QPixmap &picture, const QPixmap &hot);
    QPixmap hotImage() const { return m_hot; }
    bool hot() const { return m_hotShown; }

    std::function<void()> OnClick;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showImage(bool hot);

    QPixmap m_picture;
    QPixmap m_hot;
    bool m_hotShown = false;
};

class Edit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Edit)

public:
    explicit Edit(QWidget *parent = nullptr);
    ~Edit() override;

    std::function<void(int key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(int key, Qt::KeyboardModifiers shift)> OnKeyUp;
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace plat
