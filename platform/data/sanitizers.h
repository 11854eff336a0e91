#pragma once

namespace plat {

// Built with AddressSanitizer (gcc says so by a macro, clang by a feature test): memory limits
// and the leak check at exit then work otherwise.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool addressSanitizer = true;
#else
inline constexpr bool addressSanitizer = false;
#endif
#else
inline constexpr bool addressSanitizer = false;
#endif

} // namespace plat
