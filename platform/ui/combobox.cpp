/*
 * Wraps a Qt combo box so that picking an entry, or confirming typed text with Enter, runs
 * OnChange under the application's exception guard, and typed text is never inserted as an entry.
 * When sorted, the list sorts itself again each time the model reports inserted rows. A flag set
 * during the sort keeps the sort's own re-inserted rows from starting another sort. Signals are
 * blocked while the rows are rebuilt, so the rebuild raises no selection change.
 */
#include "combobox.h"

#include "application.h"

#include <QKeyEvent>
#include <QCollator>
#include <QStandardItemModel>
#include <algorithm>

namespace plat {

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    // activated is raised only by the user's choice, so setCurrentIndex calls made in code, such
    // as those in sortEntries, never reach OnChange.
    connect(this, &QComboBox::activated, this, [this](int) { change(); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_sorted && !m_sorting)
            sortEntries();
    });
}

ComboBox::~ComboBox() = default;

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool confirm = isEditable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (!confirm) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // The entry is selected before the list's own end-of-editing handling, which then finds
    // the text matching it and raises no second activation.
    const int entry = findText(currentText(), Qt::MatchFixedString);
    if (entry >= 0) {
        setCurrentIndex(entry);
        setEditText(itemText(entry));
    }
    QComboBox::keyPressEvent(event);
    // OnChange runs for every confirming Enter in an editable list, whether or not the text
    // matched an entry.
    change();
}

void ComboBox::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (sorted)
        sortEntries();
}

QString ComboBox::selectedText() const
{
    const int entry = currentIndex();
    if (entry < 0)
        return {};
    const QString text = itemText(entry);
    // In an editable list the index can stay on an entry after the user types other text; that
    // counts as no selection.
    if (isEditable() && currentText() != text)
        return {};
    return text;
}

void ComboBox::sortEntries()
{
    auto *items = qobject_cast<QStandardItemModel *>(model());
    if (!items || items->rowCount() < 2)
        return;
    const QString selected = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
    const QString typed = currentText();
    // The user's collation, ignoring case, as list controls sort their entries.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QList<QStandardItem *>> rows;
    m_sorting = true;
    const bool blocked = blockSignals(true);
    while (items->rowCount() > 0)
        rows.append(items->takeRow(0));
    std::stable_sort(rows.begin(), rows.end(), [&](const QList<QStandardItem *> &a, const QList<QStandardItem *> &b) {
        return collator.compare(a.first()->text(), b.first()->text()) < 0;
    });
    for (const QList<QStandardItem *> &row : rows)
        items->appendRow(row);
    // The entry is found again by exact, case-sensitive text, so of two entries that differ only
    // in case the one that was selected stays selected; -1 keeps no selection.
    setCurrentIndex(selected.isNull() ? -1 : findText(selected, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (isEditable())
        setEditText(typed);
    blockSignals(blocked);
    m_sorting = false;
}

void ComboBox::change()
{
    if (OnChange)
        Application::guard(OnChange);
}

} // namespace plat
