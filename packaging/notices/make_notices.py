"""Writes the notices of the code of others that Pimbrel's binaries carry,
from Debian's copyright files of the packages that code came from, so that
they follow the build rather than being typed by hand.

  make_notices.py windows OUT VERSION QT_PREFIX BINARY...
      THIRD-PARTY-NOTICES.txt of the Windows folder: header.txt and qt.txt of
      this folder, the parts of Qt's source its build compiled in (read from
      Qt's feature headers) as Debian's copyright file of qt6-base lists them,
      then whole copyright files of the packages that hold the BINARY files
      (the runtime DLLs and static libraries linked in) and of nlohmann-json,
      then the LGPL-3 and GPL-3.
  make_notices.py linux OUT
      the Debian package's copyright file: ../linux/copyright and nlohmann-json.

The output is rewritten only when its text changes; the files read are
printed, one a line, for the build to watch."""
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
DOC = pathlib.Path("/usr/share/doc")
LICENCES = pathlib.Path("/usr/share/common-licenses")
QT_PACKAGE = "libqt6core6"
JSON_PACKAGE = "nlohmann-json3-dev"
RULE = "=" * 72
READ = []


def read(path):
    READ.append(str(path))
    return pathlib.Path(path).read_text()

# Qt's bundled parts: where Debian's copyright file places them, and the
# feature of the Qt build that compiles them in (None: always there).
QT_PARTS = [
    ("src/corelib/text/qunicodetables.cpp", None),
    ("src/corelib/text/qlocale_data_p.h", None),
    ("src/3rdparty/easing/", "easingcurve"),
    ("src/3rdparty/rfc6234/", None),
    ("src/3rdparty/sha1/", None),
    ("src/3rdparty/sha3/", None),
    ("src/3rdparty/md4/", None),
    ("src/3rdparty/double-conversion/", "!system_doubleconversion"),
    ("src/3rdparty/pcre2/", "regularexpression !system_pcre2"),
    ("src/3rdparty/zlib/", "!system_zlib"),
    ("src/3rdparty/tinycbor/", "cborstreamreader"),
    ("src/3rdparty/md4c/", "textmarkdownreader !system_textmarkdownreader"),
    ("src/3rdparty/freetype/", "freetype !system_freetype"),
    ("src/3rdparty/harfbuzz-ng/", "harfbuzz !system_harfbuzz"),
    ("src/3rdparty/libpng/", "png !system_png"),
    ("src/3rdparty/libjpeg/", "jpeg !system_jpeg"),
    # The sRGB profile QColorSpace embeds in Qt6Gui.dll.
    ("src/3rdparty/icc/", None),
]
# Parts Qt compiles in that Debian's copyright file does not list, as Qt's
# own attribution (src/3rdparty/*/qt_attribution.json) names them; the texts
# of their licences come from Debian's file, as the rest do. BLAKE2's code
# may be used under CC0-1.0 or Apache-2.0: Pimbrel takes CC0-1.0.
QT_UNLISTED = [
    ("Files: src/3rdparty/blake2/*\n"
     "Copyright: 2012 Samuel Neves <sneves@dei.uc.pt>\n"
     "Comment: BLAKE2 (reference implementation), in Qt6Core.dll for QCryptographicHash\n"
     "License: CC0-1.0"),
]
# Scripts that import the parts, and FreeType's test programs: not built in.
QT_SKIP = re.compile(r"/import_from_\w+\.sh$|^src/3rdparty/freetype/src/tools/")


def package_of(path):
    out = subprocess.run(["dpkg-query", "-S", str(path)], check=True, capture_output=True, text=True).stdout
    return out.split(":", 1)[0]


def field(package, name):
    return subprocess.run(["dpkg-query", "-W", "-f", "${" + name + "}", package],
                          check=True, capture_output=True, text=True).stdout.strip()


def source_of(package):
    """Debian's source package and its version, as snapshot.debian.org files them."""
    source = field(package, "Source") or package
    match = re.fullmatch(r"(\S+) \((\S+)\)", source)
    if match:
        return match.group(1), match.group(2)
    return source, re.sub(r"\+b\d+$", "", field(package, "Version"))


def snapshot(name, version):
    return f"https://snapshot.debian.org/package/{name}/{version.replace('+', '%2B')}/"


def copyright_of(package):
    return read(DOC / package / "copyright")


def banner(title):
    return f"\n{RULE}\n{title}\n{RULE}\n\n"


def paragraphs(text):
    return [p for p in re.split(r"\n\s*\n", text) if p.strip() and not p.lstrip().startswith("#")]


def dep5_field(paragraph, name):
    match = re.search(rf"^{name}:(.*(?:\n[ \t].*)*)", paragraph, re.M)
    return match.group(1) if match else None


def qt_features(prefix):
    features = {}
    for header in sorted(pathlib.Path(prefix, "include").glob("Qt*/**/qt*-config*.h")):
        for name, value in re.findall(r"#define QT_FEATURE_(\w+) (-?1)", read(header)):
            features[name] = value == "1"
    return features


def wanted(condition, features):
    for term in (condition or "").split():
        name = term.lstrip("!")
        if features.get(name, False) == term.startswith("!"):
            return False
    return True


def qt_parts(prefix):
    """Debian's stanzas for the parts this Qt build compiled in, then the
    texts of the licences they name."""
    features = qt_features(prefix)
    if not features:
        sys.exit(f"make_notices: no Qt feature headers under {prefix}")
    places = [place for place, condition in QT_PARTS if wanted(condition, features)]
    stanzas, licence_texts, names = [], {}, []
    for paragraph in paragraphs(copyright_of(QT_PACKAGE)):
        files = dep5_field(paragraph, "Files")
        licence = dep5_field(paragraph, "License")
        if files is None and licence is not None:
            licence_texts[licence.splitlines()[0].strip()] = paragraph
            continue
        if files is None:
            continue
        chosen = [f for f in files.split() if f.startswith(tuple(places)) and not QT_SKIP.search(f)]
        if not chosen:
            continue
        stanzas.append(paragraph)
        inline = len(licence.splitlines()) > 1
        for name in re.split(r" or | and |, ", licence.splitlines()[0].strip()):
            if name not in names and not inline:
                names.append(name)
    for stanza in QT_UNLISTED:
        stanzas.append(stanza)
        name = dep5_field(stanza, "License").strip()
        if name not in names:
            names.append(name)
    missing = [name for name in names if name not in licence_texts]
    if missing:
        sys.exit(f"make_notices: no text for the licences {missing} in {QT_PACKAGE}'s copyright file")
    texts = [licence_texts[name] for name in names]
    return "\n\n".join(stanzas) + "\n\n" + "\n\n".join(texts) + "\n"


def runtime_sections(binaries):
    """One section per copyright file that the linked-in runtime files come
    under (packages of one source share it), with that file whole."""
    groups = {}
    for binary in binaries:
        package = package_of(pathlib.Path(binary).resolve())
        names = groups.setdefault(copyright_of(package), (package, []))[1]
        names.append(pathlib.Path(binary).name)
    out = ""
    for text, (package, names) in groups.items():
        name, version = source_of(package)
        out += banner(f"{', '.join(names)}: from Debian's {name} {version}")
        out += f"Source: {snapshot(name, version)}\n"
        built_using = field(package, "Built-Using")
        for used, used_version in re.findall(r"(\S+) \(= (\S+)\)", built_using):
            out += f"Built from Debian's {used} sources, version {used_version}: {snapshot(used, used_version)}\n"
        out += f"\nDebian's copyright file of {package}:\n\n{text}"
    return out


def json_section():
    _, version = source_of(JSON_PACKAGE)
    return banner(f"nlohmann/json {version} (built into the program)") + copyright_of(JSON_PACKAGE)


def windows(version, qt_prefix, binaries):
    qt_source, qt_version = source_of(QT_PACKAGE)
    qt_upstream = qt_version.split("+")[0]
    qt_config = pathlib.Path(qt_prefix, "lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake")
    if f'"{qt_upstream}"' not in read(qt_config):
        sys.exit(f"make_notices: the Qt in {qt_prefix} is not {qt_upstream}, the version of {QT_PACKAGE}")
    text = read(HERE / "header.txt").replace("@PROJECT_VERSION@", version)
    text += read(HERE / "qt.txt")
    text += banner(f"Code of others built into Qt6Core.dll, Qt6Gui.dll and Qt6Widgets.dll: as Debian's\n"
                   f"copyright file of {qt_source} {qt_version} lists it, for the parts this build compiles in")
    text += qt_parts(qt_prefix)
    text += runtime_sections(binaries)
    text += json_section()
    for licence in ("LGPL-3", "GPL-3"):
        text += banner(f"The {licence} licence") + read(LICENCES / licence)
    return text


def linux():
    return read(HERE.parent / "linux" / "copyright") + json_section()


def main(argv):
    kind, out = argv[1], pathlib.Path(argv[2])
    text = windows(argv[3], argv[4], argv[5:]) if kind == "windows" else linux()
    if not out.exists() or out.read_text() != text:
        out.write_text(text)
    print("\n".join(READ))


if __name__ == "__main__":
    main(sys.argv)
