/*
 * A tab widget whose pages are Panels named through nameControl; hiding the tab bar leaves
 * switching pages to code.
 */
#include "pagecontrol.h"

#include "form.h"

#include <QTabBar>

namespace plat {

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    setDocumentMode(false);
}

PageControl::~PageControl() = default;

Panel *PageControl::addPage(const QString &componentName, const QString &caption)
{
    auto *page = new Panel(this);
    nameControl(page, componentName, caption);
    addTab(page, caption);
    return page;
}

Panel *PageControl::page(int index) const
{
    // Null for an index out of range or a page that is not a Panel.
    return qobject_cast<Panel *>(widget(index));
}

void PageControl::setTabsShown(bool shown)
{
    tabBar()->setVisible(shown);
}

bool PageControl::tabsShown() const
{
    // isHidden, not isVisible, so the answer holds while the control itself is not shown.
    return !tabBar()->isHidden();
}

} // namespace plat
