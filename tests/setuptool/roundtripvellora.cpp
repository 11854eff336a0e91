// Starts the presentation program's windows, as Vellora does, on the KVARegData.xml beside this
// executable, and prints what an operator would see: the songs and the four file lists.
#include "console/Startup.h"
#include "console/VLMForm.h"
#include "database/VLData.h"

#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/filelistbox.h"
#include "tests/support/scriptedresponder.h"

#include <cstdio>

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    ScriptedResponder answers; // any question is printed, never waited for
    startVellora(app);
    MainForm->show();
    plat::Application::processMessages();
    std::printf("songs: %d\n", DM1 && DM1->SongQuery->isActive() ? DM1->SongQuery->recordCount() : -1);
    const std::pair<const char *, plat::FileListBox *> lists[] = {{"audio", MainForm->FileListBox1},
                                                                 {"video", MainForm->FileListBox2},
                                                                 {"powerpoint", MainForm->FileListBox3},
                                                                 {"bibles", MainForm->FileListBox4}};
    for (const auto &[name, list] : lists)
        std::printf("%s: %s\n", name, qPrintable(list->items().join(u'|')));
    for (const QString &text : answers.messageTexts())
        std::printf("message: %s\n", qPrintable(text));
    stopVellora();
    return 0;
}
