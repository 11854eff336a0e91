/*
 * Builds the setup window and stores its settings through the data module's reference query. Each
 * text setting is a TextSetting of member pointers, so one routine trims the edit, compares the
 * text with the data module's property and writes the reference row, and it changes the property
 * only when that row was found and written. The background button goes through the background
 * dialog, writes the chosen picture's reference, then shows the stored default again in three
 * pictures. FormCreate dereferences the background dialog, so it must run after that dialog
 * exists, and every show reloads both edits from the data module.
 */
#include "VLSetup.h"

#include "DialogFrame.h"
#include "VLBGEditScr.h"
#include "VLMForm.h"
#include "database/RefCodes.h"
#include "database/VLData.h"

#include "platform/data/convert.h"
#include "platform/data/query.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controls.h"
#include "platform/ui/folderbrowser.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/stylemanager.h"

#include <QFont>

// The single instance the other windows reach; it stays null until something assigns it.
TSetupForm *SetupForm = nullptr;

namespace {

// A text setting that one "Change" stores: the edit it comes from, its reference row and the
// data module's property that holds it for the run.
struct TextSetting
{
    // Pointer to the form member that holds the edit, applied to a form with .* so both settings
    // share one routine.
    plat::Edit *TSetupForm::*edit;
    // The reference code that storeReference looks up in the reference query.
    QLatin1StringView code;
    // Getter compared with the trimmed text, so an unchanged value writes nothing.
    QString (TDM1::*value)() const;
    // Setter called only after the reference row has been written.
    void (TDM1::*setValue)(const QString &);
};

// The two text settings, by the button that stores them.
const TextSetting CCLIAccess{&TSetupForm::Edit1, RefCode::CCLIAccess, &TDM1::CCLIforEdge, &TDM1::SetCCLIforEdge};
const TextSetting ResourceDirectory{&TSetupForm::Edit2, RefCode::ProgramData, &TDM1::DataLocation, &TDM1::SetDataLocation};

// Writes the reference row `code` through the data module's editable query; false, with
// nothing written, when the song database has no such row.
bool storeReference(const QString &code, const QString &value)
{
    // edit() and post() act on whatever row locateCode leaves current, so the locate has to come
    // first.
    plat::Query &ref = *DM1->RefQuery;
    if (!locateCode(ref, code))
        return false;
    ref.edit();
    ref.fieldByName(QStringLiteral("ReferenceValue")).setAsString(value);
    ref.post();
    return true;
}

// Compared with the property exactly; the edit keeps the text as typed.
void storeTextSetting(TSetupForm &form, const TextSetting &setting)
{
    // Leading and trailing blanks are dropped before comparing and storing, so "  x " and "x"
    // count as the same value.
    const QString value = plat::Convert::trim((form.*setting.edit)->text());
    // Pressing Change twice with the same text touches the database once.
    if (value == (DM1->*setting.value)())
        return;
    // When the row is missing, the property keeps its old value and the edit shows unstored text
    // until the next show resets it.
    if (storeReference(setting.code, value))
        (DM1->*setting.setValue)(value);
}

// Bold Tahoma at 13 pixels, used for the three group captions.
QFont groupFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13); // 10 point
    font.setBold(true);
    return font;
}

// As wide as the caption's own text needs and 17 high, placed at `at` on the panel.
plat::Label *groupLabel(const QString &name, const QString &caption, plat::Panel *panel, QPoint at)
{
    auto *label = new plat::Label(caption, panel);
    plat::nameControl(label, name, caption);
    label->setFont(groupFont());
    panel->place(label, QRect(at, QSize(label->sizeHint().width(), 17)));
    return label;
}

// A flat 65 by 23 "Change" button; the caller connects its click.
plat::Button *changeButton(const QString &name, plat::Panel *panel, QPoint at)
{
    auto *button = new plat::Button(QStringLiteral("Change"), panel);
    plat::nameControl(button, name, QStringLiteral("Change"));
    button->setFlat(true);
    panel->place(button, QRect(at, QSize(65, 23)));
    return button;
}

plat::Edit *settingEdit(const QString &name, const QString &caption, plat::Panel *panel, const QRect &geometry)
{
    auto *edit = new plat::Edit(panel);
    plat::nameControl(edit, name, caption);
    panel->place(edit, geometry);
    return edit;
}

} // namespace

// Lays out a 950 by 270 window: a panel docked right for the default background, and a client
// panel with the theme, CCLI and resource groups at fixed positions, each caption 56 pixels below
// the previous one (10, 66, 122).
TSetupForm::TSetupForm(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("SetupForm"), QStringLiteral("Setup Form"));
    setCaption(QStringLiteral("Setup Form"));
    setClientSize(950, 270);
    setPosition(Position::ScreenCenter);
    setFormFont(QStringLiteral("Tahoma"), 11);
    actExit = makeExitAction(*this);
    Frame = makeDialogFrame(*this, {actExit});

    Panel3 = new plat::Panel(this);
    plat::nameControl(Panel3, QStringLiteral("Panel3"));
    // The width stays 322; the right dock sets the height and the client panel takes the width
    // that remains.
    Panel3->resize(322, height());
    dock(Panel3, plat::Align::Right);
    Image1 = new plat::Image(Panel3);
    plat::nameControl(Image1, QStringLiteral("Image1"), QStringLiteral("Background"));
    // The 307 by 177 preview stretches whatever picture it gets to fill its box.
    Image1->setStretch(true);
    Panel3->place(Image1, QRect(7, 8, 307, 177));
    Button3 = new plat::Button(QStringLiteral("Background"), Panel3);
    plat::nameControl(Button3, QStringLiteral("Button3"), QStringLiteral("Background"));
    Panel3->place(Button3, QRect(7, 193, 100, 25));
    Button3->OnClick = [this] { Button3Click(); };

    Panel2 = new plat::Panel(this);
    plat::nameControl(Panel2, QStringLiteral("Panel2"));
    dock(Panel2, plat::Align::Client);

    Label1 = groupLabel(QStringLiteral("Label1"), QStringLiteral("Theme"), Panel2, {16, 10});
    StyleSelect = new plat::ComboBox(Panel2);
    // Takes the Theme label's text as its caption, so the combo box and its label share a name.
    plat::nameControl(StyleSelect, QStringLiteral("StyleSelect"), Label1->text());
    StyleSelect->setEditable(true);
    Panel2->place(StyleSelect, QRect(16, 30, 193, 21));
    // Picking a style applies it at once; only SpeedButton1 stores it.
    StyleSelect->OnChange = [this] { StyleSelectChange(); };
    SpeedButton1 = changeButton(QStringLiteral("SpeedButton1"), Panel2, {217, 29});
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    Label2 = groupLabel(QStringLiteral("Label2"), QStringLiteral("Edge Access for CCLI"), Panel2, {16, 66});
    Edit1 = settingEdit(QStringLiteral("Edit1"), Label2->text(), Panel2, QRect(16, 86, 401, 21));
    SpeedButton4 = changeButton(QStringLiteral("SpeedButton4"), Panel2, {425, 85});
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };

    Label3 = groupLabel(QStringLiteral("Label3"), QStringLiteral("File Location of Program Resources"), Panel2,
                        {16, 122});
    Edit2 = settingEdit(QStringLiteral("Edit2"), Label3->text(), Panel2, QRect(16, 142, 399, 21));
    // The folder button only fills Edit2; SpeedButton5 below stores the text.
    SpeedButton3 = new plat::SpeedButton(Panel2);
    plat::nameControl(SpeedButton3, QStringLiteral("SpeedButton3"));
    SpeedButton3->setGlyph(QImage(QStringLiteral(":/images/folder.png")));
    Panel2->place(SpeedButton3, QRect(423, 141, 23, 22));
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    SpeedButton5 = changeButton(QStringLiteral("SpeedButton5"), Panel2, {423, 169});
    SpeedButton5->OnClick = [this] { SpeedButton5Click(); };

    // Every show reloads both edits from the data module.
    OnShow = [this] { FormShow(); };
}

TSetupForm::~TSetupForm() = default;

void TSetupForm::FormCreate()
{
    // The frame made the split view compact already; the background dialog exists by now.
    BackgroundEdit->GetImage(DM1->DefaultBackground(), Image1);
}

void TSetupForm::FormShow()
{
    // Text typed earlier and not stored is discarded.
    Edit1->setText(DM1->CCLIforEdge());
    Edit2->setText(DM1->DataLocation());
}

void TSetupForm::SetupStyleSelect()
{
    const plat::StyleManager &styles = plat::StyleManager::instance();
    StyleSelect->clear();
    StyleSelect->addItems(styles.styleNames());
    // Sorting happens after the items are added, so the active style's index is looked up only
    // after the order is final.
    StyleSelect->setSorted(true);
    // Qt::MatchFixedString compares without regard to case; a name not in the list gives -1 and no
    // selection.
    StyleSelect->setCurrentIndex(StyleSelect->findText(styles.activeStyleName(), Qt::MatchFixedString));
}

void TSetupForm::StyleSelectChange()
{
    // Applies the chosen name for this run only; nothing is stored here.
    plat::StyleManager::instance().trySetStyle(StyleSelect->selectedText(), true);
}

void TSetupForm::SpeedButton1Click()
{
    // Stores the selected text, which may be typed rather than picked because the list is
    // editable.
    DM1->StoreChangedTheme(StyleSelect->selectedText());
}

void TSetupForm::SpeedButton4Click()
{
    storeTextSetting(*this, CCLIAccess);
}

void TSetupForm::SpeedButton5Click()
{
    storeTextSetting(*this, ResourceDirectory);
}

void TSetupForm::SpeedButton3Click()
{
    // The last chosen folder is both the starting folder and the default; an empty result means
    // nothing was chosen and nothing changes.
    const std::optional<QString> chosen = plat::browseForFolder(FDataDir, FDataDir);
    if (!chosen)
        return;
    FDataDir = *chosen;
    // Only the edit changes; the data location is stored when SpeedButton5 is pressed.
    Edit2->setText(FDataDir);
}

void TSetupForm::Button3Click()
{
    const std::optional<QString> chosen = BackgroundEdit->ChooseBackground(DM1->DefaultBackground());
    // An empty optional ends the click with nothing stored or redrawn.
    if (!chosen)
        return;
    if (storeReference(RefCode::Background, *chosen))
        DM1->UpdateBackground();
    // Found or not, the stored default is shown again everywhere it stands as the default;
    // the live background keeps its picture until the next item goes live.
    const QString stored = DM1->DefaultBackground();
    BackgroundEdit->GetImage(stored, Image1);
    BackgroundEdit->GetImage(stored, BackgroundEdit->Image11);
    BackgroundEdit->GetImage(stored, MainForm->Image3);
}
