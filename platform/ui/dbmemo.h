#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <memory>

namespace plat {

class DataSource;
class FieldDataLink;
class FieldTextLink;

// A multi-line edit on one field of its data source's current row, with the behaviour of
// DBEdit. Until the operator changes it, the text is the field's value byte for byte (lone LF
// or CR, no-break spaces and line separators included); once edited, its line breaks are CR LF,
// as the rest of the program writes them.
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DBMemo)

public:
    enum class ScrollBars { None, Horizontal, Vertical, Both };

    explicit DBMemo(QWidget *parent = nullptr);
    ~DBMemo() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    void setDataField(const QString &name);
    QString dataField() const;
    // The data link's read-only flag (hides QPlainTextEdit's: the two always agree).
    bool readOnly() const;
    void setReadOnly(bool on);
    FieldDataLink &dataLink();

    // Scroll bars shown always; word wrap is on unless a horizontal bar is asked for.
    void setScrollBars(ScrollBars bars);
    ScrollBars scrollBars() const { return m_scrollBars; }

    // The value last set while unedited, else the document's text with CR LF line breaks.
    QString text() const;
    void setText(const QString &text);

    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    virtual void keyDown(int &key, Qt::KeyboardModifiers shift);

    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<FieldTextLink> m_text;
    ScrollBars m_scrollBars = ScrollBars::None;
    bool m_loading = false;
    bool m_edited = false;
    QString m_shown;
};

} // namespace plat
