#pragma once

// Web addresses and the rights notice shown by the help window. The QR
// images in assets/ encode the two store addresses (scripts/make-qr.sh reads
// them from here), and a test checks that they still match.
namespace pimbrel {

inline constexpr const char* APP_URL = "https://pimbrel.app";
inline constexpr const char* APP_COPYRIGHT = "© 2026 Pimbrel";

// Store search pages open the right place without a package id.
inline constexpr const char* QUENDLE_STORE_URL = "https://play.google.com/store/search?q=Quendle&c=apps";
inline constexpr const char* BRISOMI_STORE_URL = "https://play.google.com/store/search?q=Brisomi&c=apps";

} // namespace pimbrel
