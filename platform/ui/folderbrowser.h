#pragma once

#include <QString>

#include <optional>

namespace plat {

// The shell's folder browser, through the dialogs seam: file-system folders only, `prompt` as
// its instruction text, starting at `startFolder` when that names an existing folder. The
// chosen folder, or nothing when the browser was cancelled.
std::optional<QString> browseForFolder(const QString &prompt, const QString &startFolder);

} // namespace plat
