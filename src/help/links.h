#pragma once

// Web addresses and the rights notice shown by the help window. The QR
// images in assets/ encode the two store addresses (scripts/make-qr.sh reads
// them from here), and a test checks that they still match.
namespace pimbrel {

inline constexpr const char* APP_URL = "https://pimbrel.app";
// Where the licence texts of Qt and the rest lie: beside the exe on Windows,
// the package's rights file on Linux (Qt itself comes from Debian there).
#ifdef _WIN32
inline constexpr const char* LICENCE_FILE = "THIRD-PARTY-NOTICES.txt";
#else
inline constexpr const char* LICENCE_FILE = "/usr/share/doc/pimbrel/copyright";
#endif

// Store search pages open the right place without a package id.
inline constexpr const char* QUENDLE_STORE_URL = "https://play.google.com/store/search?q=Quendle&c=apps";
inline constexpr const char* BRISOMI_STORE_URL = "https://play.google.com/store/search?q=Brisomi&c=apps";

} // namespace pimbrel
