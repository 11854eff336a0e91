/*
 * Declares a panel that sets its cells in one row, each column as wide as its percent's share of
 * all the percents, so the percents need not add up to 100.
 */
#pragma once

#include <QWidget>
#include <vector>

namespace plat {

// One row of columns sized in percent of the width.
class GridPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridPanel)

public:
    explicit GridPanel(QWidget *parent = nullptr);
    ~GridPanel() override;

    void addColumn(QWidget *cell, double percent);
    int columnCount() const { return int(m_cells.size()); }
    // Uses at(), so a column out of range throws std::out_of_range instead of reading past the
    // end.
    QWidget *cell(int column) const { return m_cells.at(std::size_t(column)).widget; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    struct Cell
    {
        QWidget *widget;
        double percent;
    };
    std::vector<Cell> m_cells;
};

} // namespace plat
