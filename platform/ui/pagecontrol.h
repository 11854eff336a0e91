#pragma once

#include "panel.h"

#include <QTabWidget>

namespace plat {

// Pages whose tabs can be hidden, so that code alone switches them.
class PageControl final : public QTabWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageControl)

public:
    explicit PageControl(QWidget *parent = nullptr);
    ~PageControl() override;

    // The page is a Panel that docks its children.
    Panel *addPage(const QString &componentName, const QString &caption);
    Panel *page(int index) const;
    int pageCount() const { return count(); }
    void setActivePageIndex(int index) { setCurrentIndex(index); }
    int activePageIndex() const { return currentIndex(); }
    void setTabsShown(bool shown); // hides or shows every page's tab
    bool tabsShown() const;
};

} // namespace plat
