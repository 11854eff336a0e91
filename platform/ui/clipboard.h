#pragma once

#include <QString>

namespace plat::Clipboard {

// The clipboard's text; empty when it holds none.
QString text();

} // namespace plat::Clipboard
