/*
 * Implements ScriptedAutomation by registering lookups for a ProgID that hand out ScriptedObject
 * instances, all sharing one State. Each object writes its access into the shared log before it
 * consults failing, so a scripted failure still shows in the log. get always yields a child object
 * whose path extends its own, so any chain of members can be walked. call of Open yields a fresh
 * object rooted at "Presentation". The destructor replaces the registration with an empty entry.
 */
#include "scriptedautomation.h"

namespace {

class ScriptedObject final : public plat::AutomationObject
{
public:
    // The object holds the state strongly, so objects kept by the code under test can still log
    // after the ScriptedAutomation is gone.
    ScriptedObject(std::shared_ptr<ScriptedAutomation::State> state, QString path)
        : m_state(std::move(state))
        , m_path(std::move(path))
    {
    }

    plat::OleVariant get(const QString &member) override
    {
        record(QStringLiteral("get %1.%2").arg(m_path, member), member);
        // For example, get of Presentations on "App" logs "get App.Presentations" and returns an
        // object with the path "App.Presentations".
        return plat::OleVariant(std::make_shared<ScriptedObject>(m_state, m_path + QLatin1Char('.') + member));
    }

    void put(const QString &member, const QVariant &value) override
    {
        record(QStringLiteral("put %1.%2=%3").arg(m_path, member, value.toString()), member);
    }

    plat::OleVariant call(const QString &member, const QVariantList &args) override
    {
        QStringList texts;
        for (const QVariant &arg : args)
            texts << arg.toString();
        record(QStringLiteral("call %1.%2(%3)").arg(m_path, member, texts.join(QLatin1Char(','))), member);
        if (member == QLatin1String("Open"))
            return plat::OleVariant(std::make_shared<ScriptedObject>(m_state, QStringLiteral("Presentation")));
        // Every other call returns an empty OleVariant.
        return {};
    }

private:
    void record(const QString &line, const QString &member)
    {
        m_state->log << line;
        // The line is logged before the throw, so a failing member still shows in takeLog.
        if (m_state->failing.contains(member))
            throw plat::AutomationError(QStringLiteral("scripted failure of ") + member);
    }

    std::shared_ptr<ScriptedAutomation::State> m_state;
    QString m_path;
};

} // namespace

ScriptedAutomation::ScriptedAutomation(const QString &progId)
    : m_progId(progId)
{
    plat::AutomationClass entry;
    // The registered lookups hold only a weak reference, so the registry never keeps the state
    // alive. Once it is gone, getActive finds nothing and create throws.
    std::weak_ptr<State> weak = m_state;
    entry.getActive = [weak]() -> std::shared_ptr<plat::AutomationObject> {
        auto state = weak.lock();
        // With running false or "active" in failing, getActive returns null and logs nothing, as
        // if no server were running.
        if (!state || !state->running || state->failing.contains(QStringLiteral("active")))
            return nullptr;
        state->log << QStringLiteral("active");
        return std::make_shared<ScriptedObject>(state, QStringLiteral("App"));
    };
    entry.create = [weak]() -> std::shared_ptr<plat::AutomationObject> {
        auto state = weak.lock();
        if (!state || state->failing.contains(QStringLiteral("create")))
            throw plat::AutomationError(QStringLiteral("scripted failure of create"));
        state->log << QStringLiteral("create");
        return std::make_shared<ScriptedObject>(state, QStringLiteral("App"));
    };
    plat::registerAutomationClass(progId, std::move(entry));
}

ScriptedAutomation::~ScriptedAutomation()
{
    // Registers an empty entry under the same ProgID, so later lookups no longer reach this state.
    plat::registerAutomationClass(m_progId, {});
}

QStringList ScriptedAutomation::takeLog()
{
    QStringList out;
    // The swap empties the log and returns what it held, so each takeLog returns only the lines
    // logged since the previous call.
    out.swap(m_state->log);
    return out;
}
