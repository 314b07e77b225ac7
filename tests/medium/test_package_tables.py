"""The Windows Installer package's tables, read back without Windows and
compared with the rows of the installation it was built from.

    test_package_tables.py <package> <rows> <medium zip> <msiinfo> <msiextract>

Every row must be in the package as Windows Installer puts it in place: its
files with the medium's bytes in their folders (those of the companion
program where the medium carries them), the fonts registered, the
shortcuts to their files, every registry value as the installer writes it,
the entry's properties, the program folder's access list. Besides the rows, what makes
the package one of this product: 64-bit, for the machine, upgrading every
earlier version and refusing what it must not install over.
"""

import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class Package:
    """The tables of a package, each as a list of rows of named columns."""

    def __init__(self, path, msiinfo):
        self.path = path
        self.msiinfo = msiinfo
        self.cache = {}

    def table(self, name):
        if name not in self.cache:
            text = subprocess.run([self.msiinfo, "export", self.path, name], capture_output=True, text=True,
                                  check=True).stdout
            lines = text.split("\n")
            columns = lines[0].split("\t")
            self.cache[name] = [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]
        return self.cache[name]

    def rows(self, name, **match):
        return [row for row in self.table(name) if all(row.get(k) == v for k, v in match.items())]

    def one(self, name, **match):
        found = self.rows(name, **match)
        check(len(found) == 1, f"{name}: {len(found)} rows where {match}, not one")
        return found[0] if found else {}

    def summary(self):
        text = subprocess.run([self.msiinfo, "suminfo", self.path], capture_output=True, text=True,
                              check=True).stdout
        return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)

    def property(self, name):
        return self.one("Property", Property=name).get("Value")


def registry_text(value):
    """A string of the Registry table as written: escaped brackets ("Formatted")
    and a doubled leading # ("Registry Table") taken back."""
    if value.startswith("##"):
        value = value[1:]
    return re.sub(r"\[\\(.)\]", r"\1", value)


def read_rows(path):
    """The facts, the rows, and the registry values by their kind."""
    facts, rows, values = {}, [], {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        tag, *fields = line.split("\t")
        if tag == "value":
            facts[fields[0]] = fields[1]
        elif tag == "row":
            rows.append(dict(zip(("kind", "place", "scope", "name", "source", "target", "when"), fields)))
        elif tag == "registry":
            values.setdefault(fields[0], []).append(dict(zip(("root", "key", "name", "type", "data"), fields[1:])))
    return facts, rows, values


# The plan's places as the package's folders.
FOLDERS = {"program": "ProgramFolder", "fonts": "FontsFolder", "start-menu": "ProgramMenuFolder"}

# "Component Table": msidbComponentAttributes64bit.
COMPONENT_64BIT = 256
# "RegLocator Table": msidbLocatorType64bit.
LOCATOR_64BIT = 16
# "Upgrade Table": OnlyDetect and VersionMinInclusive.
UPGRADE_ONLY_DETECT = 2
UPGRADE_MIN_INCLUSIVE = 256
UPGRADE_MAX_INCLUSIVE = 512

# Rights an access control entry may give an account that must not change
# the folder ("ACE Strings"): reading, running and reading the access list,
# by name or as a mask of them ("File Security and Access Rights":
# FILE_GENERIC_READ | FILE_GENERIC_EXECUTE is 0x1200a9).
READING_RIGHTS = {"FR", "FX", "GR", "GX", "RC"}
READING_MASK = 0x1200A9


def check_files(package, rows, medium, msiextract):
    """Each file row in its folder, with the medium's bytes."""
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([msiextract, "-C", scratch, package.path], capture_output=True, check=True)
        contents = {path.name: path.read_bytes() for path in pathlib.Path(scratch).rglob("*") if path.is_file()}
    all_file_rows = [row for row in rows if row["kind"] in ("font", "program-file", "uninstaller")]
    # A row that applies only when the medium carries its source is in
    # the package where it does; where not, the package says so.
    file_rows = [row for row in all_file_rows if row["when"] == "always" or row["source"] in medium]
    left_out = [row["source"] for row in all_file_rows if row not in file_rows]
    for source in left_out:
        check(not package.rows("File", FileName=source), f"{source} is in the package, not on the medium")
    said = package.rows("Property", Property="GLYPHBOARDCOMPANION")
    if left_out:
        check(said and said[0].get("Value") == ", ".join(left_out) + ": not on the medium, left out",
              f"the package does not say that {left_out} are not on the medium: {said}")
    else:
        check(not said, f"the package says something is not on the medium: {said}")
    check(len(package.table("File")) == len(file_rows),
          f"the package holds {len(package.table('File'))} files, the rows {len(file_rows)}")
    for row in file_rows:
        file = package.one("File", FileName=row["name"])
        component = package.one("Component", Component=file.get("Component_"))
        check(component.get("Directory_") == FOLDERS[row["place"]],
              f"{row['name']} goes to {component.get('Directory_')}, not {FOLDERS[row['place']]}")
        check(component.get("KeyPath") == file.get("File"), f"{row['name']} is not its component's key path")
        check(contents.get(row["name"]) == medium.get(row["source"]),
              f"{row['name']} does not hold the medium's {row['source']}")
        if row["kind"] == "font":
            # The title left to the installer, which reads it from the file.
            check(package.one("Font", File_=file.get("File")).get("FontTitle") == "",
                  f"the font {row['name']} is not registered with its own title")


def check_shortcuts(package, rows):
    files = {row["FileName"]: row for row in package.table("File")}
    shortcut_rows = [row for row in rows if row["kind"] == "shortcut"]
    check(len(package.table("Shortcut")) == len(shortcut_rows), "shortcuts besides the rows'")
    for row in shortcut_rows:
        name = row["name"].removesuffix(".lnk")
        shortcut = package.one("Shortcut", Name=name)
        target = files.get(row["target"], {})
        check(shortcut.get("Directory_") == FOLDERS[row["place"]], f"{name} is made in {shortcut.get('Directory_')}")
        check(shortcut.get("Target") == f"[#{target.get('File')}]", f"{name} leads to {shortcut.get('Target')}")
        # Made and removed with the file it leads to.
        check(shortcut.get("Component_") == target.get("Component_"), f"{name} belongs to another component")


def check_program_folder(package, facts):
    drive, _, name = facts["program-folder"].rpartition("\\")
    check(package.one("Directory", Directory="ProgramFolder").get("DefaultDir") == name, "the program folder's name")
    create = package.one("CreateFolder", Directory_="ProgramFolder")
    # Set before the folders are resolved, in both sequences, to the
    # installer's own path (type 51: a property set from formatted text).
    action = package.one("CustomAction", Source="ProgramFolder")
    check(int(action.get("Type", "0")) & 0x3F == 51, f"the program folder is set by a type {action.get('Type')} action")
    check(action.get("Target") == facts["program-folder"] + "\\", f"the program folder is {action.get('Target')}")
    for table in ("InstallUISequence", "InstallExecuteSequence"):
        order = {row["Action"]: int(row["Sequence"]) for row in package.table(table)}
        check(order.get(action.get("Action"), 10**6) < order.get("CostFinalize", 0),
              f"{table}: the program folder is set after CostFinalize")
    # Owned by the administrators, a protected list, and no account but the
    # system and the administrators may change anything in it.
    lock = package.one("MsiLockPermissionsEx", LockObject="ProgramFolder")
    check(lock.get("Table") == "CreateFolder" and create, "the access list is not the created folder's")
    sddl = lock.get("SDDLText", "")
    owner = re.search(r"O:([A-Z]{2}|S-[0-9-]+)", sddl)
    check(owner is not None and owner.group(1) in ("BA", "SY"), f"the folder is owned by {owner and owner.group(1)}")
    check(re.search(r"D:P", sddl) is not None, f"the folder's list is not protected: {sddl}")
    aces = re.findall(r"\(([^;]*);([^;]*);([^;]*);[^;]*;[^;]*;([^)]*)\)", sddl)
    check(aces, f"no entries in {sddl}")
    for kind, _, rights, account in aces:
        if kind != "A" or account in ("SY", "BA"):
            continue
        if rights.lower().startswith("0x"):
            reads_only = int(rights, 16) & ~READING_MASK == 0
        else:
            reads_only = set(re.findall(r"[A-Z]{2}", rights)) <= READING_RIGHTS
        check(reads_only, f"{account} may change the program folder: {rights}")


def check_entry(package, values):
    """The entry among the installed programs says what the installer's
    does ("Uninstall Registry Key" names the property of each value)."""
    entry = {value["name"]: value["data"] for value in values}
    for value, prop in (("DisplayName", "ProductName"), ("DisplayVersion", "ProductVersion"),
                        ("Publisher", "Manufacturer"), ("InstallLocation", "ARPINSTALLLOCATION"),
                        ("NoModify", "ARPNOMODIFY"), ("NoRepair", "ARPNOREPAIR")):
        check(package.property(prop) == entry[value], f"{prop} is {package.property(prop)}, the entry's {entry[value]}")
    icon = package.property("ARPPRODUCTICON")
    check(entry["DisplayIcon"].endswith("\\" + icon), f"the entry's icon {icon}")
    check(package.one("Icon", Name=icon) != {}, "the entry's icon is not in the package")


def check_registry_values(package, values):
    """Every registry value of the rows but the entry's, as the installer
    writes it, of the machine, each key a component of its own whose key
    path is one of its values."""
    for kind, kind_values in values.items():
        if kind == "entry-value":
            continue
        for value in kind_values:
            what = f"{kind} {value['key']}\\{value['name'] or '(default)'}"
            found = package.rows("Registry", Key=value["key"], Name=value["name"])
            check(len(found) == 1, f"{what}: {len(found)} rows in the Registry table")
            if not found:
                continue
            check(found[0].get("Root") == "2", f"{what} is not the machine's")
            expected = "#" + value["data"] if value["type"] == "number" else value["data"]
            check(registry_text(found[0].get("Value", "")) == expected, f"{what}: {found[0].get('Value')}")
            component = package.one("Component", Component=found[0].get("Component_"))
            keys = {row["Registry"] for row in package.rows("Registry", Component_=found[0].get("Component_"))}
            check(component.get("KeyPath") in keys, f"{what}: its component's key path is no value of its key")


def check_refusals(package, facts, entry_key):
    """Searches and conditions: no installation over the installer's own,
    over a folder nobody's package made, or over a later version."""
    searches = {row["Property"]: row["Signature_"] for row in package.table("AppSearch")}
    entry = package.one("RegLocator", Signature_=searches.get("INSTALLERENTRYFOUND"))
    check(entry.get("Root") == "2" and entry.get("Key") == entry_key,
          f"the installer's entry is looked for at {entry.get('Root')} {entry.get('Key')}")
    check(int(entry.get("Type") or 0) & LOCATOR_64BIT, "the installer's entry is looked for in the 32-bit registry")
    folder = package.one("DrLocator", Signature_=searches.get("PROGRAMFOLDERFOUND"))
    check(folder.get("Path") == facts["program-folder"] and folder.get("Parent") == "",
          f"the program folder is looked for at {folder.get('Path')}")
    conditions = {row["Condition"]: row["Description"] for row in package.table("LaunchCondition")}
    for condition in ("Installed OR NOT NEWERVERSIONFOUND", "Installed OR NOT INSTALLERENTRYFOUND",
                      "Installed OR OLDERVERSIONFOUND OR NOT PROGRAMFOLDERFOUND"):
        # Said in Arabic, the package's language.
        check(re.search("[\u0600-\u06FF]", conditions.get(condition, "")) is not None,
              f"no Arabic message where {condition}")
    check(len(conditions) == 3, f"launch conditions {sorted(conditions)}")

    version = facts["version"]
    upgrades = {row["ActionProperty"]: row for row in package.rows("Upgrade", UpgradeCode=facts["upgrade-code"])}
    older = upgrades.get("OLDERVERSIONFOUND", {})
    check(older.get("VersionMax") == version and not int(older.get("Attributes") or 0) & UPGRADE_MAX_INCLUSIVE
          and not int(older.get("Attributes") or 0) & UPGRADE_ONLY_DETECT,
          f"earlier versions are not all removed: {older}")
    newer = upgrades.get("NEWERVERSIONFOUND", {})
    check(newer.get("VersionMin") == version and int(newer.get("Attributes") or 0) & UPGRADE_ONLY_DETECT
          and not int(newer.get("Attributes") or 0) & UPGRADE_MIN_INCLUSIVE, f"later versions: {newer}")
    check(package.property("UpgradeCode") == facts["upgrade-code"], "the upgrade code")


def check_sequence(package):
    order = {row["Action"]: int(row["Sequence"]) for row in package.table("InstallExecuteSequence")}
    before = [
        ("FindRelatedProducts", "LaunchConditions"),
        ("AppSearch", "LaunchConditions"),
        # An earlier version goes before anything of this one is installed.
        ("InstallValidate", "RemoveExistingProducts"),
        ("RemoveExistingProducts", "InstallInitialize"),
        ("UnregisterFonts", "RemoveFiles"),
        ("InstallFiles", "RegisterFonts"),
        ("CreateFolders", "InstallFiles"),
    ]
    for first, then in before:
        check(first in order and then in order and order[first] < order[then], f"{first} is not before {then}")


def main():
    package = Package(sys.argv[1], sys.argv[4])
    facts, rows, values = read_rows(sys.argv[2])
    with zipfile.ZipFile(sys.argv[3]) as archive:
        medium = {pathlib.PurePosixPath(name).name: archive.read(name) for name in archive.namelist()
                  if not name.endswith("/")}

    summary = package.summary()
    # For 64-bit Windows ("Template Summary"); Windows Installer 5.0, which
    # reads the access list.
    check(summary.get("Template", "").startswith("x64;"), f"Template {summary.get('Template')}")
    check(int(summary.get("Version", "0").split()[0]) >= 500, f"the package needs Windows Installer {summary.get('Version')}")
    check(package.property("ALLUSERS") == "1", "not installed for the machine")
    check(all(int(row["Attributes"]) & COMPONENT_64BIT for row in package.table("Component")),
          "a component of the 32-bit registry and folders")
    check(all(row["scope"] == "machine" for row in rows), "the rows hold a user's part")

    check_files(package, rows, medium, sys.argv[5])
    check_shortcuts(package, rows)
    check_program_folder(package, facts)
    check_entry(package, values["entry-value"])
    check_registry_values(package, values)
    check_refusals(package, facts, values["entry-value"][0]["key"])
    check_sequence(package)

    for failure in failures:
        print(f"FAIL {failure}")
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
