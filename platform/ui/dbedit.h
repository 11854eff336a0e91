#pragma once

#include <QLineEdit>
#include <functional>
#include <memory>

namespace plat {

class DataSource;
class FieldDataLink;
class FieldTextLink;

// A one-line edit on one field of its data source's current row. It shows the field's text
// and follows every move; a typed character first puts the set into edit (refused with a beep
// when that cannot be); the text goes back into the field before every post.
class DBEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DBEdit)

public:
    explicit DBEdit(QWidget *parent = nullptr);
    ~DBEdit() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    void setDataField(const QString &name);
    QString dataField() const;
    // The data link's read-only flag: the control never puts the set into edit and takes no
    // typing. Hides QLineEdit's flag on purpose: the two always agree.
    bool readOnly() const;
    void setReadOnly(bool on);
    FieldDataLink &dataLink();

    // Raised by the base key-down handling; clearing the key stops its processing.
    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    // Runs first for every key press; a key set to 0 gets no further processing. This base
    // raises OnKeyDown, then asks for edit state on Delete and Shift+Insert.
    virtual void keyDown(int &key, Qt::KeyboardModifiers shift);

    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setLimit(int limit); // 0: none

    std::unique_ptr<FieldTextLink> m_text;
};

} // namespace plat
