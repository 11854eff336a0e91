#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <utility>
#include <vector>

namespace plat {

// A multi-line edit. Until the operator changes it, its text is the value last set, byte for
// byte (lone LF or CR, no-break spaces and line separators included); once edited, its line
// breaks are CR LF, as the rest of the program writes them.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Memo)

public:
    enum class ScrollBars { None, Horizontal, Vertical, Both };

    explicit Memo(QWidget *parent = nullptr);
    ~Memo() override;

    // Scroll bars shown always; word wrap is on unless a horizontal bar is asked for.
    void setScrollBars(ScrollBars bars);
    ScrollBars scrollBars() const { return m_scrollBars; }

    QString text() const;
    // CR LF, CR and LF alike break lines.
    void setText(const QString &text);
    // Appends a line; the first line of an empty memo opens no break before it. The view and
    // the caret stay where they are.
    void appendLine(const QString &line);
    // The caret to the start of the text, scrolled into view.
    void caretToStart();
    // Every line centred between the edges.
    void setCentred(bool on);

    // The background colour of the text area.
    void setColor(const QColor &color);
    QColor color() const;

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    // True while setText replaces the text, so that edits can be told from loading.
    bool loading() const { return m_loading; }

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void setPieced(bool on);
    void markPieces(int from, int added);

    ScrollBars m_scrollBars = ScrollBars::None;
    bool m_loading = false;
    bool m_edited = false;
    QString m_shown;
    bool m_hasLines = false;
    bool m_pieced = false; // a line too long to lay out whole is shown in several blocks
    std::vector<std::pair<int, int>> m_pieceMarks; // each block's position and mark before an edit
    bool m_pressed = false;
};

} // namespace plat
