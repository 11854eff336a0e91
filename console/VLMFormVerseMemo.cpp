// The read-only verse memo on the preview column's "Verses" tab: the verses of the song that
// is current in the song grid, not of the previewed item.
#include "VLMForm.h"

#include "controls/MemoEdit.h"
#include "database/VLData.h"

#include "platform/ui/panel.h"

void TMainForm::createVerseMemo(plat::Panel *versesTab)
{
    DBMemoEdit1 = new TDBMemoEdit(versesTab);
    plat::nameControl(DBMemoEdit1, QStringLiteral("DBMemoEdit1"), QStringLiteral("Verses"));
    DBMemoEdit1->setReadOnly(true);
    DBMemoEdit1->setScrollBars(plat::DBMemo::ScrollBars::Vertical);
    versesTab->dock(DBMemoEdit1, plat::Align::Client);
}

void TMainForm::bindVerseMemo()
{
    if (!DM1)
        return;
    DBMemoEdit1->setDataField(QStringLiteral("Verses"));
    DBMemoEdit1->setDataSource(DM1->SongData);
}
