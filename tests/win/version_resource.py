"""Reads the version resource of the Windows executable given as argument."""
import sys

import pefile

WANT_VERSION = "1.0.3.0"
WANT_BLOCK = "041204b0"  # Korean, Unicode
WANT_TRANSLATION = (0x0412, 1200)


def main(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    failures = []

    fixed = pe.VS_FIXEDFILEINFO[0]
    for name, ms, ls in (("file", fixed.FileVersionMS, fixed.FileVersionLS),
                         ("product", fixed.ProductVersionMS, fixed.ProductVersionLS)):
        got = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
        if got != WANT_VERSION:
            failures.append(f"fixed {name} version {got}")

    blocks = {}
    translations = []
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            blocks[table.LangID.decode().lower()] = {k.decode(): v.decode() for k, v in table.entries.items()}
        for var in getattr(info, "Var", []):
            value = var.entry.get(b"Translation")
            if value:
                lang, codepage = value.split()
                translations.append((int(lang, 16), int(codepage, 16)))

    if list(blocks) != [WANT_BLOCK]:
        failures.append(f"string blocks {list(blocks)}")
    strings = blocks.get(WANT_BLOCK, {})
    for key, want in (("FileVersion", WANT_VERSION), ("ProductVersion", WANT_VERSION),
                      ("ProductName", "Pimbrel"), ("InternalName", "Pimbrel")):
        if strings.get(key) != want:
            failures.append(f"{key} {strings.get(key)!r}")
    if translations != [WANT_TRANSLATION]:
        failures.append(f"translations {translations}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
