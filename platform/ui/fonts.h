#pragma once

namespace plat {

// Makes the forms' faces resolve: Tahoma from the Wine font files when they are installed,
// Segoe UI to the system sans face.
void registerFonts();

} // namespace plat
