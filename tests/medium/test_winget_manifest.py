"""The winget manifest the build writes, checked against the medium's zip.

    test_winget_manifest.py <manifest folder> <medium zip> <address> [<hash setting>]

The address is the build setting the manifest must name; the hash is the
zip's own unless the build sets one.
"""

import hashlib
import pathlib
import re
import sys
import zipfile

import yaml

# The installer's exit codes and what winget is told they mean; 0 (done) is
# winget's own default and may not be listed.
EXPECTED_RETURN_CODES = {
    3010: "rebootRequiredToFinish",  # done; a restart completes it
    1618: "installInProgress",  # another installation is running
    1604: "packageInUseByApplication",  # Word holds the template open
    1602: "cancelledByUser",  # cancelled in the wizard
    87: "invalidParameter",  # unknown or conflicting switch
    5: "custom",  # machine-wide without administrator rights
    1638: "alreadyInstalled",  # installed by the Windows Installer package
    1603: "contactSupport",  # any other failure
}

# Scope, and the switches a silent run gets for it.
SCOPES = {
    "machine": "/quiet /allusers",
    "user": "/quiet /currentuser",
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def main():
    folder = pathlib.Path(sys.argv[1])
    zip_path = pathlib.Path(sys.argv[2])
    address = sys.argv[3]
    hash_setting = sys.argv[4] if len(sys.argv) > 4 else ""

    match = re.fullmatch(r"glyphboard-([0-9.]+)-windows\.zip", zip_path.name)
    check(match is not None, f"no version in the zip's name {zip_path.name}")
    version = match.group(1) if match else ""
    zip_hash = hashlib.sha256(zip_path.read_bytes()).hexdigest().upper()
    with zipfile.ZipFile(zip_path) as archive:
        members = set(archive.namelist())

    manifests = {}
    for path in sorted(folder.glob("*.yaml")):
        document = yaml.safe_load(path.read_text(encoding="utf-8"))
        manifests[document.get("ManifestType")] = document
    check(
        set(manifests) == {"version", "installer", "defaultLocale"},
        f"manifest kinds: {sorted(manifests)}",
    )
    for kind, document in manifests.items():
        check(document.get("PackageVersion") == version, f"{kind}: PackageVersion {document.get('PackageVersion')}")
        check(
            document.get("PackageIdentifier") == manifests["version"]["PackageIdentifier"],
            f"{kind}: another PackageIdentifier",
        )
        check(document.get("ManifestVersion") == "1.6.0", f"{kind}: ManifestVersion")

    installer = manifests.get("installer", {})
    # The download is the zip; the installer in it is an exe.
    check(installer.get("InstallerType") == "zip", f"InstallerType {installer.get('InstallerType')}")
    check(installer.get("NestedInstallerType") == "exe", "NestedInstallerType")
    nested = [entry["RelativeFilePath"] for entry in installer.get("NestedInstallerFiles", [])]
    check(nested == ["Glyphboard\\Glyphinstall.exe"], f"NestedInstallerFiles {nested}")
    for path in nested:
        check(path.replace("\\", "/") in members, f"the zip holds no {path}")

    codes = {entry["InstallerReturnCode"]: entry["ReturnResponse"] for entry in installer.get("ExpectedReturnCodes", [])}
    check(codes == EXPECTED_RETURN_CODES, f"ExpectedReturnCodes {codes}")

    entries = installer.get("AppsAndFeaturesEntries", [])
    check([entry.get("DisplayVersion") for entry in entries] == [version], f"AppsAndFeaturesEntries {entries}")

    expected_hash = hash_setting.upper() if hash_setting else zip_hash
    scopes = {}
    for entry in installer.get("Installers", []):
        scope = entry.get("Scope")
        scopes[scope] = entry
        check(entry.get("InstallerUrl") == address, f"{scope}: InstallerUrl {entry.get('InstallerUrl')}")
        check(entry.get("InstallerSha256") == expected_hash, f"{scope}: InstallerSha256 {entry.get('InstallerSha256')}")
        switches = entry.get("InstallerSwitches", {})
        for mode in ("Silent", "SilentWithProgress"):
            check(switches.get(mode) == SCOPES.get(scope), f"{scope}: {mode} {switches.get(mode)}")
        check(switches.get("Log") == "/log=<LOGPATH>", f"{scope}: Log {switches.get('Log')}")
    check(sorted(scopes) == sorted(SCOPES), f"scopes {sorted(scopes, key=str)}")
    check(scopes.get("machine", {}).get("ElevationRequirement") == "elevationRequired", "machine: elevation")

    for failure in failures:
        print(f"FAIL {failure}")
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
