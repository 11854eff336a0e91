#pragma once

#include <QString>

// The text by which the system names a background picture: "SYSIMAGE" and the name of one of
// the nine system images, or the path of a picture file. These are the rules alone; the
// background dialog applies them and owns the selection they change.
namespace BackgroundReference {

// Its first eight characters, with only the ASCII letters raised to capitals, are "SYSIMAGE".
bool IsSystem(const QString &reference);
// 1 to 9 when the text after the prefix is exactly "Image1" to "Image9", else 0.
int SystemImageNumber(const QString &reference);
// The reference the dialog writes for a clicked system image ("Image4" gives "SYSIMAGEImage4").
QString SystemReference(const QString &imageName);
// The host path of a file reference (the program's backslashes become slashes).
QString HostPath(const QString &reference);
// A file exists under the reference: a file, not a folder; a link counts as its target.
bool FileExists(const QString &reference);

} // namespace BackgroundReference
