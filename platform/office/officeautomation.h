#pragma once

#include <QString>

namespace plat::office {

struct OfficeOptions
{
    QString pipeName;      // empty: defaultPipeName()
    QString profileFolder; // empty: a folder in the user's cache, apart from the user's own office
    QString program;       // empty: soffice from the path or the suite's own folder
    int startTimeoutMs = 30000;
};

// One pipe per user and program, so the program attaches only to an office it could have started.
QString defaultPipeName();

// Registers "PowerPoint.Application" to the office suite: the running object is an office
// listening on the options' pipe, a new object starts one. False when this build has no binding;
// the earlier registration then stays.
bool registerOfficeAutomation(const OfficeOptions &options = {});

} // namespace plat::office
