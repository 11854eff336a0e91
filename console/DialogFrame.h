#pragma once

#include <QString>
#include <vector>

namespace plat {
class Action;
class Form;
class SplitViewFrame;
} // namespace plat

// The split-view frame of a dialog: top bar 37 high, side bar 55/115, animated, the main
// window's pictures, bold captions. The frame's close style becomes compact at once, as every
// dialog's creation does before anything of its own.
plat::SplitViewFrame *makeDialogFrame(plat::Form &form, const std::vector<plat::Action *> &actions);

// A dialog action whose picture comes from the main window's image list.
plat::Action *makeDialogAction(plat::Form &form, const QString &name, const QString &caption, int imageIndex);

// The exit action every framed dialog has: it closes the window.
plat::Action *makeExitAction(plat::Form &form);
