#pragma once

#include "platform/data/exception.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace plat {

// A failed automation call: an empty variant, an unknown ProgID, or what the server raised.
class AutomationError : public Exception
{
public:
    using Exception::Exception;
};

class OleVariant;

// An object reached by member name. Implementations throw AutomationError on failure.
class AutomationObject
{
public:
    virtual ~AutomationObject() = default;
    virtual OleVariant get(const QString &member) = 0;
    virtual void put(const QString &member, const QVariant &value) = 0;
    virtual OleVariant call(const QString &member, const QVariantList &args) = 0;
};

// Holds an automation object, a plain value, or nothing. Clearing drops the reference only:
// the server is asked for nothing.
class OleVariant
{
public:
    OleVariant() = default;
    OleVariant(std::shared_ptr<AutomationObject> object)
        : m_object(std::move(object))
    {
    }

    void clear() { m_object.reset(); }

    OleVariant get(const QString &member) const { return object().get(member); }
    void put(const QString &member, const QVariant &value) const { object().put(member, value); }
    OleVariant call(const QString &member, const QVariantList &args = {}) const
    {
        return object().call(member, args);
    }

private:
    AutomationObject &object() const;
    std::shared_ptr<AutomationObject> m_object;
};

// How one ProgID's server is reached: the object already running, and a new one.
struct AutomationClass
{
    std::function<std::shared_ptr<AutomationObject>()> getActive; // nullptr when none runs
    std::function<std::shared_ptr<AutomationObject>()> create;    // throws when it cannot start
};

// Replaces any earlier registration of the same ProgID.
void registerAutomationClass(const QString &progId, AutomationClass entry);
// The running object registered for progId; AutomationError when there is none.
OleVariant getActiveOleObject(const QString &progId);
// A new object of progId; AutomationError when the ProgID is unknown or the server fails.
OleVariant createOleObject(const QString &progId);

} // namespace plat
