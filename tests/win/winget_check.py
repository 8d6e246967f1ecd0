"""Checks the winget manifests that `make windows` writes for its setup: the
four files of schema 1.6.0, their fields, and that InstallerSha256 is the
setup's. Usage: winget_check.py MANIFEST_DIR SETUP VERSION COPYRIGHT"""
import hashlib
import pathlib
import re
import sys

import yaml

ID = "Pimbrel.Pimbrel"
SCHEMA = "1.6.0"
# The uninstall entry's key name, HKCU ...\CurrentVersion\Uninstall\Pimbrel.
PRODUCT_CODE = "Pimbrel"
WEB = "https://pimbrel.app"
# The licence's short name in each locale, as winget-pkgs' reviewers ask.
LICENCE = {"en-US": "Freeware", "ko-KR": "프리웨어"}
# What winget tells the user for each of the setup's exit codes.
RETURN_CODES = {2: "packageInUse", 3: "fileInUse", 1: "cancelledByUser"}


def load(folder, name, failures):
    path = folder / f"{ID}{name}.yaml"
    try:
        text = path.read_text(encoding="utf-8")
    except FileNotFoundError:
        failures.append(f"{path.name} missing")
        return {}
    data = yaml.safe_load(text)
    kind = data.get("ManifestType")
    if f"winget-manifest.{kind}.{SCHEMA}.schema.json" not in text.splitlines()[0]:
        failures.append(f"{path.name}: schema line {text.splitlines()[0]!r}")
    return data


def expect(failures, where, data, **fields):
    for key, want in fields.items():
        if data.get(key) != want:
            failures.append(f"{where}: {key} is {data.get(key)!r}, want {want!r}")


def main(folder, setup, version, copyright_line):
    folder = pathlib.Path(folder)
    failures = []
    common = {"PackageIdentifier": ID, "PackageVersion": version, "ManifestVersion": SCHEMA}
    manifests = {
        "version": load(folder, "", failures),
        "installer": load(folder, ".installer", failures),
        "en-US": load(folder, ".locale.en-US", failures),
        "ko-KR": load(folder, ".locale.ko-KR", failures),
    }
    for name, data in manifests.items():
        expect(failures, name, data, **common)
    expect(failures, "version", manifests["version"], ManifestType="version", DefaultLocale="en-US")

    installer = manifests["installer"]
    expect(failures, "installer", installer, ManifestType="installer", InstallerType="nullsoft",
           Scope="user", UpgradeBehavior="install", ProductCode=PRODUCT_CODE)
    expect(failures, "installer", installer.get("InstallerSwitches", {}), Silent="/S", SilentWithProgress="/S")
    codes = {entry.get("InstallerReturnCode"): entry.get("ReturnResponse")
             for entry in installer.get("ExpectedReturnCodes", [])}
    if codes != RETURN_CODES:
        failures.append(f"installer: ExpectedReturnCodes {codes}, want {RETURN_CODES}")
    entries = installer.get("Installers", [])
    if len(entries) != 1:
        failures.append(f"installer: {len(entries)} installers, want 1")
    else:
        entry = entries[0]
        digest = hashlib.sha256(pathlib.Path(setup).read_bytes()).hexdigest()
        expect(failures, "installer", entry, Architecture="x64")
        if str(entry.get("InstallerSha256", "")).lower() != digest:
            failures.append(f"InstallerSha256 {entry.get('InstallerSha256')} is not the setup's {digest}")
        url = str(entry.get("InstallerUrl", ""))
        if not url.startswith(WEB + "/") or not url.endswith("/" + pathlib.Path(setup).name):
            failures.append(f"InstallerUrl {url}")

    for locale in ("en-US", "ko-KR"):
        data = manifests[locale]
        expect(failures, locale, data, PackageLocale=locale, Publisher="Pimbrel", PackageName="Pimbrel",
               ManifestType="defaultLocale" if locale == "en-US" else "locale")
        expect(failures, locale, data, License=LICENCE[locale], LicenseUrl=WEB + "/license",
               Copyright=copyright_line)
        if not str(data.get("ShortDescription", "")).strip():
            failures.append(f"{locale}: no ShortDescription")
    if not re.search(r"[\uac00-\ud7a3]", str(manifests["ko-KR"].get("ShortDescription", ""))):
        failures.append("ko-KR: ShortDescription is not in Korean")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
