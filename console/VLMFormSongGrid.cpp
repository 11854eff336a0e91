// The song grid on the "Songs" tab: the data module's songs in title order, read-only.
#include "VLMForm.h"

#include "controls/DBCGrid.h"
#include "database/VLData.h"

#include "platform/ui/panel.h"

void TMainForm::createSongGrid(plat::Panel *songsTab)
{
    DBColGrid1 = new TDBColGrid(songsTab);
    plat::nameControl(DBColGrid1, QStringLiteral("DBColGrid1"), QStringLiteral("Songs"));
    DBColGrid1->setOptions(plat::dgTitles | plat::dgIndicator | plat::dgColumnResize | plat::dgColLines
                           | plat::dgRowLines);
    DBColGrid1->setReadOnly(true);
    DBColGrid1->setScrollBars(plat::ssHorizontal);
    DBColGrid1->addColumn(QStringLiteral("Name"), 242);
    songsTab->dock(DBColGrid1, plat::Align::Client);
}

void TMainForm::bindSongGrid()
{
    if (!DM1)
        return;
    DBColGrid1->setDataSource(DM1->SongData);
}
