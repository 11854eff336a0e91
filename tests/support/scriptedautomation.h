#pragma once

#include "platform/automation/automation.h"

#include <QSet>
#include <QStringList>

#include <memory>

// Stands in for an automation server: registers a ProgID whose objects log every get, put and
// call as one line ("get App.Presentations", "call Presentation.SlideShowSettings.Run()") and
// throw AutomationError for the members named in failing.
class ScriptedAutomation
{
public:
    struct State
    {
        QStringList log;
        QSet<QString> failing; // member names, or "create" / "active" for the lookups
        bool running = false;  // a running object is there to attach to
    };

    explicit ScriptedAutomation(const QString &progId);
    ~ScriptedAutomation();

    State &state() { return *m_state; }
    QStringList takeLog();

private:
    QString m_progId;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
