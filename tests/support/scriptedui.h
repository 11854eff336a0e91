#pragma once

#include "platform/data/uihooks.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the user interface that code on the data library reaches through its hooks,
// for tests without the application object: records every message (an error shown as the
// default exception dialog would ask it), beep, quit request and style asked for. A message is
// answered Cancel when it offers Cancel, else OK; a style is found when it is in `styles`
// (any case). Installs itself for its lifetime.
class ScriptedUi final
{
public:
    struct Message
    {
        QString text;
        plat::MsgType type;
        plat::MsgButtons buttons;
    };

    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi &) = delete;
    ScriptedUi &operator=(const ScriptedUi &) = delete;

    QList<Message> messages;
    QStringList styleRequests; // the names as asked for
    QStringList styles;
    int beeps = 0;
    int terminationRequests = 0;

    QStringList messageTexts() const;
};
