#pragma once

#include <QString>

namespace plat {

// The program's texts keep Windows conventions (folder words joined with backslashes,
// "file://" + path). Every file-system touch maps such a text to a host path here.
namespace HostPath {

QString fromProgramPath(const QString &programPath); // backslashes become slashes
QString fromFileUrl(const QString &url);             // strips "file://", then as above
QString executableFolder();                          // with its trailing separator

} // namespace HostPath
} // namespace plat
