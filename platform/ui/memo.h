#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace plat {

// A plain multi-line text control. Its text is kept as given (lines joined by CR LF), so what
// is read back is exactly what was put in, whatever the document makes of it for showing.
class Memo final : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Memo)

public:
    enum class ScrollBars { None, Vertical };

    explicit Memo(QWidget *parent = nullptr);
    ~Memo() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Appends a line; the first line of an empty memo opens no break before it.
    void appendLine(const QString &line);
    void setScrollBars(ScrollBars bars);
    // The background colour of the text area.
    void setColor(const QColor &color);
    QColor color() const;

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_text;
    bool m_hasLines = false;
    bool m_pressed = false;
};

} // namespace plat
