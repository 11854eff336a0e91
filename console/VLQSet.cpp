#include "VLQSet.h"

TQuickSetup *QuickSetup = nullptr;

TQuickSetup::TQuickSetup(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("QuickSetup"), QStringLiteral("Setup"));
    setCaption(QStringLiteral("Setup"));
    setClientSize(237, 161);
    setFormFont(QStringLiteral("Tahoma"), 11);
    setPosition(Position::ScreenCenter);
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

TQuickSetup::~TQuickSetup() = default;

void TQuickSetup::FormCreate()
{
}
