#include "VLSetup.h"

#include "DialogFrame.h"

#include "platform/ui/combobox.h"
#include "platform/ui/stylemanager.h"

TSetupForm *SetupForm = nullptr;

TSetupForm::TSetupForm(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("SetupForm"), QStringLiteral("Setup Form"));
    setCaption(QStringLiteral("Setup Form"));
    setClientSize(640, 480);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});
    StyleSelect = new plat::ComboBox(this);
    plat::nameControl(StyleSelect, QStringLiteral("StyleSelect"));
    place(StyleSelect, QRect(140, 60, 200, 22));
}

TSetupForm::~TSetupForm() = default;

void TSetupForm::FormCreate()
{
}

void TSetupForm::SetupStyleSelect()
{
    const plat::StyleManager &styles = plat::StyleManager::instance();
    StyleSelect->clear();
    StyleSelect->addItems(styles.styleNames());
    StyleSelect->setCurrentIndex(StyleSelect->findText(styles.activeStyleName()));
}
