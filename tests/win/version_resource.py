"""Reads the version resource and the manifest of the Windows executable.
Usage: version_resource.py EXE VERSION   (VERSION as project() has it, 1.2.3)"""
import struct
import sys
import xml.etree.ElementTree as ET

import pefile

KOREAN, ENGLISH = 0x0412, 0x0409
UNICODE = 1200
WANT_BLOCKS = {f"{KOREAN:04x}04b0", f"{ENGLISH:04x}04b0"}
WANT_TRANSLATIONS = [(KOREAN, UNICODE), (ENGLISH, UNICODE)]
RT_MANIFEST = 24
TRANSLATION_KEY = "Translation".encode("utf-16-le") + b"\0\0"


def resource(pe, kind):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            leaf = entry.directory.entries[0].directory.entries[0].data.struct
            return pe.get_data(leaf.OffsetToData, leaf.Size)
    return None


def translations(pe):
    """Every (language, code page) pair of VarFileInfo; pefile keeps only the last."""
    data = resource(pe, pefile.RESOURCE_TYPE["RT_VERSION"])
    at = data.find(TRANSLATION_KEY)
    if at < 0:
        return []
    (value_bytes,) = struct.unpack_from("<H", data, at - 4)
    start = (at + len(TRANSLATION_KEY) + 3) & ~3
    words = struct.unpack_from(f"<{value_bytes // 2}H", data, start)
    return list(zip(words[0::2], words[1::2]))


def manifest_version(pe):
    xml = resource(pe, RT_MANIFEST)
    if xml is None:
        return None
    root = ET.fromstring(xml)
    identity = next(el for el in root if el.tag.endswith("assemblyIdentity"))
    return identity.get("version")


def main(path, version):
    want_version = version + ".0"
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    failures = []

    fixed = pe.VS_FIXEDFILEINFO[0]
    for name, ms, ls in (("file", fixed.FileVersionMS, fixed.FileVersionLS),
                         ("product", fixed.ProductVersionMS, fixed.ProductVersionLS)):
        got = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
        if got != want_version:
            failures.append(f"fixed {name} version {got}")

    blocks = {}
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            blocks[table.LangID.decode().lower()] = {k.decode(): v.decode() for k, v in table.entries.items()}
    if set(blocks) != WANT_BLOCKS:
        failures.append(f"string blocks {sorted(blocks)}, want {sorted(WANT_BLOCKS)}")
    for block, strings in blocks.items():
        for key, want in (("FileVersion", want_version), ("ProductVersion", want_version),
                          ("ProductName", "Pimbrel"), ("InternalName", "Pimbrel"),
                          ("CompanyName", "Pimbrel"), ("LegalCopyright", "© 2026 Pimbrel")):
            if strings.get(key) != want:
                failures.append(f"{block}: {key} {strings.get(key)!r}")
    got_translations = translations(pe)
    if got_translations != WANT_TRANSLATIONS:
        failures.append(f"translations {got_translations}")

    got_manifest = manifest_version(pe)
    if got_manifest != want_version:
        failures.append(f"manifest version {got_manifest}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
