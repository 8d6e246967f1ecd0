# Run by the build (cmake -P, see installer.cmake): writes the winget
# manifests of the setup just built, schema 1.6.0, into OUT_DIR: the version,
# installer, en-US (default) and ko-KR locale files.
#   SETUP, VERSION, URL (the product's web address), PUBLISHER, PRODUCT_CODE
#   (the uninstall entry's key name), COPYRIGHT, OUT_DIR
set(id Pimbrel.Pimbrel)
set(schema 1.6.0)
file(SHA256 ${SETUP} sha256)
string(TOUPPER ${sha256} sha256)
get_filename_component(setup_name ${SETUP} NAME)
set(head "PackageIdentifier: ${id}\nPackageVersion: ${VERSION}\n")
set(tail "ManifestVersion: ${schema}\n")

function(manifest name type body)
  file(WRITE ${OUT_DIR}/${id}${name}.yaml
    "# yaml-language-server: $schema=https://aka.ms/winget-manifest.${type}.${schema}.schema.json\n\n${head}${body}${tail}")
endfunction()

file(REMOVE_RECURSE ${OUT_DIR})
manifest("" version "DefaultLocale: en-US\nManifestType: version\n")
manifest(.installer installer "\
InstallerType: nullsoft
Scope: user
InstallModes:
- interactive
- silent
- silentWithProgress
InstallerSwitches:
  Silent: /S
  SilentWithProgress: /S
UpgradeBehavior: install
# The setup's own exit codes: 2 while Pimbrel runs, and 3 while another
# program holds one of its files, both with nothing changed; 1 when the user
# cancels, or declines to replace a newer version.
ExpectedReturnCodes:
- InstallerReturnCode: 2
  ReturnResponse: packageInUse
- InstallerReturnCode: 3
  ReturnResponse: fileInUse
- InstallerReturnCode: 1
  ReturnResponse: cancelledByUser
ProductCode: ${PRODUCT_CODE}
MinimumOSVersion: 10.0.0.0
AppsAndFeaturesEntries:
- DisplayName: Pimbrel
  Publisher: ${PUBLISHER}
  DisplayVersion: ${VERSION}
  ProductCode: ${PRODUCT_CODE}
Installers:
- Architecture: x64
  InstallerUrl: ${URL}/download/${setup_name}
  InstallerSha256: ${sha256}
ManifestType: installer
")
# The licence by its short name, its text and the parts Pimbrel ships under
# their own licences on the product's licence page.
manifest(.locale.en-US defaultLocale "\
PackageLocale: en-US
Publisher: ${PUBLISHER}
PublisherUrl: ${URL}
PackageName: Pimbrel
PackageUrl: ${URL}
License: Freeware
LicenseUrl: ${URL}/license
Copyright: ${COPYRIGHT}
ShortDescription: Countdown timer for 0 to 99 minutes, a round dial that floats above other windows
Tags:
- timer
- countdown
ManifestType: defaultLocale
")
manifest(.locale.ko-KR locale "\
PackageLocale: ko-KR
Publisher: ${PUBLISHER}
PackageName: Pimbrel
License: 프리웨어
LicenseUrl: ${URL}/license
Copyright: ${COPYRIGHT}
ShortDescription: 다른 창 위에 떠 있는 둥근 다이얼의 0~99분 카운트다운 타이머
ManifestType: locale
")
