/*
 * Wraps QAction so that triggering it runs OnExecute under the application's guard. A "short|long"
 * hint is split into the tool tip and the status tip.
 */
#include "action.h"

#include "application.h"
#include "imagelist.h"

namespace plat {

Action::Action(const QString &componentName, const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
    setObjectName(componentName);
    connect(this, &QAction::triggered, this, [this] { execute(); });
}

Action::~Action() = default;

void Action::setHint(const QString &hint)
{
    m_hint = hint;
    setToolTip(shortHint());
    // "Save|Saves the file" gives the tool tip "Save" and the status tip "Saves the file". A hint
    // with no bar gets an empty status tip.
    setStatusTip(hint.section(QLatin1Char('|'), 1));
}

QString Action::shortHint() const
{
    return m_hint.section(QLatin1Char('|'), 0, 0);
}

void Action::setImageIndex(int index, const ImageList *images)
{
    m_imageIndex = index;
    if (images)
        setIcon(images->icon(index));
}

void Action::execute()
{
    if (OnExecute)
        Application::guard(OnExecute);
}

} // namespace plat
