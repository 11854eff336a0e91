#pragma once

#include "memo.h"

#include <functional>
#include <memory>

namespace plat {

class DataSource;
class FieldDataLink;
class FieldTextLink;

// A multi-line edit on one field of its data source's current row, with the behaviour of
// DBEdit. Line breaks are CR LF in the field, as in every memo.
class DBMemo : public Memo
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DBMemo)

public:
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

    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    virtual void keyDown(int &key, Qt::KeyboardModifiers shift);

    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<FieldTextLink> m_text;
};

} // namespace plat
