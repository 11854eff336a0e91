#pragma once

#include <QComboBox>
#include <functional>

namespace plat {

// A drop-down list. Editable, it takes typed text but never adds it as an entry.
class ComboBox final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComboBox)

public:
    explicit ComboBox(QWidget *parent = nullptr);
    ~ComboBox() override;

    // Sorted, the list keeps its entries in alphabetical order, also those added later.
    void setSorted(bool sorted);
    bool sorted() const { return m_sorted; }
    // The text of the selected entry; empty when none is selected, which includes an editable
    // list whose text names no entry.
    QString selectedText() const;

    // The operator picked an entry, or confirmed typed text with Enter (which selects the
    // entry of that name, ignoring case, when there is one).
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sortEntries();
    void change();

    bool m_sorted = false;
    bool m_sorting = false;
};

} // namespace plat
