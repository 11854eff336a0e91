/*
 * Keeps a process-wide table from ProgID to the two factories that reach its server, and hands
 * back their objects as OleVariants. The table starts with one entry whose create step always
 * throws; registerAutomationClass adds entries or replaces them. Both getActiveOleObject and
 * createOleObject throw AutomationError for an unknown ProgID, and when the factory is absent or
 * yields no object.
 */
#include "automation.h"

#include <QHash>

namespace plat {

namespace {

// The office is driven through its own binding, which this build does not include: the
// create step says so instead of failing without a reason.
AutomationClass officeUnavailable()
{
    AutomationClass entry;
    // getActive is left empty, so getActiveOleObject reports "Operation unavailable" for this
    // ProgID.
    entry.create = []() -> std::shared_ptr<AutomationObject> {
        throw AutomationError(QStringLiteral("The office program cannot be started: this build has no office "
                                             "binding (Debian packages libreoffice-impress and libreoffice-dev)"));
    };
    return entry;
}

QHash<QString, AutomationClass> &classes()
{
    // The table is built on first use, so registrations made before any lookup still find it
    // ready.
    static QHash<QString, AutomationClass> registered{
        {QStringLiteral("PowerPoint.Application"), officeUnavailable()}};
    return registered;
}

const AutomationClass &lookup(const QString &progId)
{
    const auto found = classes().constFind(progId);
    if (found == classes().constEnd())
        throw AutomationError(QStringLiteral("Invalid class string"));
    return *found;
}

} // namespace

AutomationObject &OleVariant::object() const
{
    if (!m_object)
        throw AutomationError(QStringLiteral("Variant does not reference an automation object"));
    return *m_object;
}

void registerAutomationClass(const QString &progId, AutomationClass entry)
{
    classes().insert(progId, std::move(entry));
}

OleVariant getActiveOleObject(const QString &progId)
{
    const AutomationClass &entry = lookup(progId);
    std::shared_ptr<AutomationObject> running = entry.getActive ? entry.getActive() : nullptr;
    if (!running)
        throw AutomationError(QStringLiteral("Operation unavailable"));
    return running;
}

OleVariant createOleObject(const QString &progId)
{
    const AutomationClass &entry = lookup(progId);
    std::shared_ptr<AutomationObject> created = entry.create ? entry.create() : nullptr;
    if (!created)
        throw AutomationError(QStringLiteral("Server execution failed"));
    return created;
}

} // namespace plat
