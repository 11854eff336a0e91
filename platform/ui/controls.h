#pragma once

#include <QLabel>
#include <QLineEdit>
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

    std::function<void()> OnClick;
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
