#pragma once

#include <QPlainTextEdit>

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
    // The caret to the start of the text, scrolled into view.
    void caretToStart();

protected:
    // True while setText replaces the text, so that edits can be told from loading.
    bool loading() const { return m_loading; }

private:
    ScrollBars m_scrollBars = ScrollBars::None;
    bool m_loading = false;
    bool m_edited = false;
    QString m_shown;
};

} // namespace plat
