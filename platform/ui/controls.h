#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// A multi-line edit whose text is a list of lines. While the lines are those that setText()
// showed, text() is exactly what it was given: a no-break space, a line separator or a lone
// LF comes back as it went in. An edited text has CR LF between its lines.
class Memo final : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Memo)

public:
    explicit Memo(QWidget *parent = nullptr);
    ~Memo() override;

    // Shown always; word wrap is on unless a horizontal bar is asked for.
    void setScrollBars(bool horizontal, bool vertical);

    QString text() const;
    void setText(const QString &text);
    void setLines(const QStringList &lines);
    void clearText() { setText(QString()); }

private:
    QString shownText() const;

    QString m_given;
    QString m_givenShown;
};

} // namespace plat
