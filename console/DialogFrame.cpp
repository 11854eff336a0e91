/*
 * Builds the parts of a framed dialog: a split-view frame with fixed bar sizes, actions whose
 * pictures come from the main window's image list, and the exit action. MainForm may be null, for
 * instance before the main window exists; the frame and its actions then get no image list.
 */
#include "DialogFrame.h"

#include "VLMForm.h"

#include "platform/ui/action.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/splitview.h"
#include "platform/ui/splitviewframe.h"

plat::SplitViewFrame *makeDialogFrame(plat::Form &form, const std::vector<plat::Action *> &actions)
{
    plat::SplitViewFrameSettings settings;
    settings.topBarHeight = 37;
    settings.compactWidth = 55;
    settings.openedWidth = 115;
    settings.animated = true;
    settings.boldCaptions = true;
    settings.images = MainForm ? MainForm->MainImages.get() : nullptr;
    settings.actions = actions;
    auto *frame = new plat::SplitViewFrame(form, settings);
    frame->SV->setCloseStyle(plat::SplitView::CloseStyle::Compact);
    return frame;
}

plat::Action *makeDialogAction(plat::Form &form, const QString &name, const QString &caption, int imageIndex)
{
    auto *a = new plat::Action(name, caption, &form);
    a->setImageIndex(imageIndex, MainForm ? MainForm->MainImages.get() : nullptr);
    return a;
}

plat::Action *makeExitAction(plat::Form &form)
{
    plat::Action *a = makeDialogAction(form, QStringLiteral("actExit"), QStringLiteral("&Exit"), 0);
    a->setHint(QStringLiteral("Exit|Exit Application"));
    plat::Form *target = &form;
    // Captures the form's address, so executing the action closes the very form it was made for.
    a->OnExecute = [target] { target->close(); };
    return a;
}
