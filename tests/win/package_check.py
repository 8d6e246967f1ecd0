"""Checks the Windows zip and its debug zip as users get them: size, no debug
sections in the binaries, each one's debug link matching its file in the debug
zip, the licence notices, and the manifest embedded in pimbrel.exe.
Usage: package_check.py ZIP DEBUG_ZIP"""
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile
import zlib

import pefile

MAX_ZIP_BYTES = 14 * 1000 * 1000
NOTICES = "Pimbrel/THIRD-PARTY-NOTICES.txt"
WIN10_GUID = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
COMMON_CONTROLS = "Microsoft.Windows.Common-Controls"
RT_MANIFEST = 24


def section_names(pe):
    """Section names, with MinGW's long names ("/4") looked up in the COFF string table."""
    header = pe.FILE_HEADER
    strings = header.PointerToSymbolTable + header.NumberOfSymbols * 18
    names = []
    for section in pe.sections:
        name = section.Name.rstrip(b"\0").decode("latin-1")
        if name.startswith("/") and header.PointerToSymbolTable:
            start = strings + int(name[1:])
            name = pe.__data__[start:pe.__data__.index(b"\0", start)].decode("latin-1")
        names.append(name)
    return names, dict(zip(names, pe.sections))


def debug_link(pe, sections):
    section = sections.get(".gnu_debuglink")
    if section is None:
        return None
    data = section.get_data()
    name = data[:data.index(b"\0")].decode()
    crc_at = (len(name) + 1 + 3) & ~3
    (crc,) = struct.unpack_from("<I", data, crc_at)
    return name, crc


def manifest_failures(pe):
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    for kind in getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None).entries:
        if kind.id == RT_MANIFEST:
            entry = kind.directory.entries[0]
            if entry.id != 1:
                return [f"manifest has id {entry.id}, not 1"]
            leaf = entry.directory.entries[0].data.struct
            xml = pe.get_data(leaf.OffsetToData, leaf.Size)
            break
    else:
        return ["pimbrel.exe embeds no manifest"]
    root = ET.fromstring(xml)
    failures = []
    found = {el.tag.split("}")[1]: el for el in root.iter()}
    os_ids = [el.get("Id") for el in root.iter() if el.tag.endswith("supportedOS")]
    if WIN10_GUID not in os_ids:
        failures.append(f"manifest supportedOS {os_ids}")
    if found.get("dpiAware") is None or found["dpiAware"].text != "true/pm":
        failures.append("manifest dpiAware is not true/pm (per-monitor aware)")
    if found.get("dpiAwareness") is None or found["dpiAwareness"].text != "PerMonitorV2, PerMonitor":
        failures.append("manifest dpiAwareness is not PerMonitorV2 with PerMonitor as fallback")
    controls = [el for el in root.iter() if el.tag.endswith("assemblyIdentity") and el.get("name") == COMMON_CONTROLS]
    if not controls or controls[0].get("version") != "6.0.0.0":
        failures.append("manifest does not ask for Common Controls 6")
    return failures


def main(zip_path, debug_zip_path):
    failures = []
    with open(zip_path, "rb") as f:
        size = len(f.read())
    if size > MAX_ZIP_BYTES:
        failures.append(f"zip is {size} bytes, over {MAX_ZIP_BYTES}")
    with zipfile.ZipFile(zip_path) as shipped, zipfile.ZipFile(debug_zip_path) as debug:
        names = shipped.namelist()
        binaries = [n for n in names if n.lower().endswith((".exe", ".dll"))]
        if "Pimbrel/pimbrel.exe" not in binaries or len(binaries) < 8:
            failures.append(f"binaries in the zip: {binaries}")
        for name in binaries:
            pe = pefile.PE(data=shipped.read(name), fast_load=True)
            section_list, sections = section_names(pe)
            debug_sections = [s for s in section_list if s.startswith(".debug")]
            if debug_sections:
                failures.append(f"{name} carries {debug_sections}")
            link = debug_link(pe, sections)
            want = name.rsplit("/", 1)[-1] + ".debug"
            if link is None or link[0] != want:
                failures.append(f"{name} links to {link and link[0]}, want {want}")
                continue
            try:
                debug_data = debug.read(name + ".debug")
            except KeyError:
                failures.append(f"{name}.debug missing from the debug zip")
                continue
            if zlib.crc32(debug_data) != link[1]:
                failures.append(f"{name}.debug does not match the link's checksum")
            if name.endswith("pimbrel.exe"):
                debug_names, _ = section_names(pefile.PE(data=debug_data, fast_load=True))
                if ".debug_info" not in debug_names:
                    failures.append(f"{name}.debug holds no .debug_info: {debug_names}")
                failures += manifest_failures(pe)
        if NOTICES not in names:
            failures.append(f"{NOTICES} missing")
        else:
            notices = shipped.read(NOTICES).decode()
            for needle in ("GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
                           "GCC RUNTIME LIBRARY EXCEPTION", "qt6-base", "winpthreads", "nlohmann/json"):
                if needle not in notices:
                    failures.append(f"notices lack {needle!r}")
        if "Pimbrel/qt-build/build-qt-mingw.sh" not in names:
            failures.append("the Qt build script the notices cite is missing")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
