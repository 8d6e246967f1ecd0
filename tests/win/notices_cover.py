"""THIRD-PARTY-NOTICES.txt covers every piece of others' code that the
deployed binaries contain. The debug files name the compile units linked in
(the MinGW-w64 runtime, the GCC runtime, winpthreads, the program's own);
Qt was built without debug information, so its bundled parts, and the
header-only JSON library in the exe, are found by their symbols instead.
Usage: notices_cover.py DEPLOY_DIR DEBUG_DIR SOURCE_DIR BUILD_DIR OBJDUMP NM"""
import pathlib
import re
import subprocess
import sys

# Where a compile unit's path says it comes from, and what the notices must
# then hold: the copyright file of its source, or, for the GCC runtime, the
# exception and the sources it was built from.
UNIT_SOURCES = [
    (re.compile(r"/mingw-w64-libraries/winpthreads/"), ["Files: mingw-w64-libraries/winpthreads/*"]),
    (re.compile(r"/mingw-w64-crt/"), ["License: ZPL-2.1", "Files: mingw-w64-crt/gdtoa/*"]),
    (re.compile(r"/(libgcc|libstdc\+\+-v3)/"), ["GCC RUNTIME LIBRARY EXCEPTION", "Built from Debian's gcc-"]),
]
# A symbol of each part bundled in Qt or the exe, and the notices' lines for it.
SYMBOL_PARTS = [
    (r"nlohmann", ["nlohmann/json", "License: Expat"]),
    (r"\bQUnicodeTables\b", ["src/corelib/text/qunicodetables.cpp", "License: Unicode"]),
    (r"easeInQuad", ["Files: src/3rdparty/easing/*"]),
    (r"SHA224Reset", ["Files: src/3rdparty/rfc6234/*"]),
    (r"sha1ProcessChunk", ["Files: src/3rdparty/sha1/sha1.cpp"]),
    (r"KeccakPermutation", ["Files: src/3rdparty/sha3/*"]),
    (r"MD5Transform", ["src/3rdparty/md5/*"]),
    (r"double_conversion", ["Files: src/3rdparty/double-conversion/*"]),
    (r"\bpcre2_compile_16\b", ["Files: src/3rdparty/pcre2/src/*", "Files: src/3rdparty/pcre2/src/sljit/*"]),
    (r"\bz_inflate\b", ["src/3rdparty/zlib/src/*", "License: Zlib"]),
    (r"\bCborEncoder\b", ["Files: src/3rdparty/tinycbor/*"]),
    (r"\bmd_parse\b", ["Files: src/3rdparty/md4c/*"]),
    (r"\bFT_Init_FreeType\b", ["Files: src/3rdparty/freetype/*", "License: FTL"]),
    (r"\bhb_buffer_create\b", ["Files: src/3rdparty/harfbuzz-ng/*", "License: Harfbuzz",
                               "Files: src/3rdparty/harfbuzz-ng/src/hb-ucd.cc", "License: ISC"]),
    (r"\bpng_create_read_struct\b", ["Files: src/3rdparty/libpng/*.c", "License: libpng"]),
    (r"\bblake2b_init\b", ["Files: src/3rdparty/blake2/*", "License: CC0-1.0"]),
]
NOTICES = "THIRD-PARTY-NOTICES.txt"


# Data bundled in Qt, by a text it carries, and the notices' lines for it.
DATA_PARTS = [
    (b"International Color Consortium", ["Files: src/3rdparty/icc/sRGB2014.icc", "License: ICC"]),
]


def units(objdump, debug_file):
    """Each compile unit's folder and name."""
    out = subprocess.run([objdump, "--dwarf=info", "--dwarf-depth=1", str(debug_file)],
                         check=True, capture_output=True, text=True).stdout
    found = []
    for unit in out.split("DW_TAG_compile_unit")[1:]:
        head = unit.split("Abbrev Number")[0]
        attrs = dict(re.findall(r"(DW_AT_name|DW_AT_comp_dir)\s*:.*?(\S+)\s*$", head, re.M))
        found.append((attrs.get("DW_AT_comp_dir", ""), attrs.get("DW_AT_name", "")))
    return found


def is_own(path, roots):
    """The program's own code: the path ends in a file of this checkout or its
    build folder (ccache may hand over the paths of another checkout)."""
    parts = pathlib.PurePosixPath(path).parts
    return any(root.joinpath(*parts[i:]).is_file() for root in roots for i in range(1, len(parts)))


def sources_of(units, roots):
    """The notices' lines each unit needs; None for the program's own. A unit
    known by its folder alone (the runtime's assembler files) takes the lines
    of a unit from the same build folder."""
    by_folder, needs = {}, []
    for folder, name in units:
        path = name if name.startswith("/") else f"{folder}/{name}"
        lines = next((lines for pattern, lines in UNIT_SOURCES if pattern.search(path)), None)
        if lines:
            by_folder.setdefault(folder, lines)
        needs.append((path, folder, lines))
    for path, folder, lines in needs:
        if lines is None and is_own(path, roots):
            continue
        yield path, lines or by_folder.get(folder)


def main(deploy_dir, debug_dir, source_dir, build_dir, objdump, nm):
    deploy, debug = pathlib.Path(deploy_dir), pathlib.Path(debug_dir)
    notices = (deploy / NOTICES).read_text()
    roots = [pathlib.Path(source_dir).resolve(), pathlib.Path(build_dir).resolve()]
    failures, unit_count = {}, 0

    # One failure a binary and missing line, with the first unit or symbol that needs it.
    def need(lines, name, why):
        for line in lines:
            if line not in notices:
                failures.setdefault((name, line), f"{name}: the notices lack {line!r}, needed by {why}")

    for binary in sorted(deploy.rglob("*.[de][lx][le]")):
        name = binary.relative_to(deploy)
        found = units(objdump, debug / f"{name}.debug")
        unit_count += len(found)
        for path, lines in sources_of(found, roots):
            if lines is None:
                failures.setdefault((name, path), f"{name}: compile unit {path} is covered by no notice")
            else:
                need(lines, name, path)
        # The deployed binaries are stripped: their symbols are in the debug files.
        symbols = subprocess.run([nm, str(debug / f"{name}.debug")], capture_output=True, text=True).stdout
        for pattern, lines in SYMBOL_PARTS:
            if re.search(pattern, symbols):
                need(lines, name, pattern)
        # Data others made, found by the text it carries.
        for marker, lines in DATA_PARTS:
            if marker in binary.read_bytes():
                need(lines, name, marker.decode())
    if unit_count == 0:
        failures["units"] = "no compile units found in the debug files"
    for failure in failures.values():
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
