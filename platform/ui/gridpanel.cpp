/*
 * Lays child widgets out side by side as full-height columns whose widths are shares of the
 * panel's width, and reruns that layout whenever a column is added or the panel is resized.
 */
#include "gridpanel.h"

#include <cmath>

namespace plat {

GridPanel::GridPanel(QWidget *parent)
    : QWidget(parent)
{
}

GridPanel::~GridPanel() = default;

void GridPanel::addColumn(QWidget *cell, double percent)
{
    cell->setParent(this);
    m_cells.push_back({cell, percent});
    cell->show();
    arrange();
}

void GridPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void GridPanel::arrange()
{
    double total = 0;
    for (const Cell &c : m_cells)
        total += c.percent;
    // Percents are weights relative to their sum, so 30 and 30 each get half; with no columns, or
    // weights that sum to zero or less, nothing is placed.
    if (total <= 0)
        return;
    double left = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        // Edges are rounded from the running total rather than width by width, so rounding never
        // piles up: at width 100 with three equal columns the cells span 0–33, 33–67 and 67–100.
        const double right = left + width() * m_cells[i].percent / total;
        const int x0 = int(std::lround(left));
        // The last column always ends at width() exactly.
        const int x1 = i + 1 == m_cells.size() ? width() : int(std::lround(right));
        m_cells[i].widget->setGeometry(x0, 0, x1 - x0, height());
        left = right;
    }
}

} // namespace plat
