#pragma once

#include <QFont>
#include <QString>

namespace plat {
class Button;
class ImageList;
class Panel;
} // namespace plat

// Pieces the main window's column files share.
namespace vlmform {

QFont tahoma(int pixelHeight, bool bold);
// A bar button: picture 1 of the button images, picture 0 while the pointer is over it.
plat::Button *makeBarButton(plat::Panel *bar, const QString &name, const plat::ImageList &images, int left,
                            int designedWidth);
// A preview page's "Show" bar along its bottom, with the reload button left and the take-live
// button right.
plat::Panel *makeShowBar(plat::Panel *page, const QString &name, const plat::ImageList &images,
                         const QString &leftName, plat::Button *&left, const QString &rightName, plat::Button *&right);

} // namespace vlmform
