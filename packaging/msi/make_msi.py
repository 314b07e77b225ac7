#!/usr/bin/python3
"""Builds the Windows Installer package from the rows of the installation.

    make_msi.py --rows ROWS --medium FOLDER --source FOLDER \\
                --wixl WIXL --msibuild MSIBUILD --output PACKAGE

ROWS is what write_package_rows writes: the package's facts and the rows
of the plan for a per-machine installation, the registry values with the
data the installer itself writes for them. Each row becomes the table rows
with which Windows Installer puts it in place and takes it away again; a
kind of row this script does not know stops the build, so that a new kind
is given its tables here before it is shipped. The files come from the
Windows medium in FOLDER; a row that applies only when the medium carries
its source (the companion program's files) is left out where it does not,
and the package says so in the property GLYPHBOARDCOMPANION, which a
verbose log shows.

wixl writes the package from the WiX source this script writes into
--source; anything it warns about stops the build, since it drops what it
does not know with a warning only. What wixl cannot write is added with
msibuild, from table files and queries also kept in --source: the code page
and every text that needs it, the Font table, the MsiLockPermissionsEx
table, the search for an existing program folder and the font actions.
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ET

WIX = "http://schemas.microsoft.com/wix/2006/wi"

# Windows Installer's standard folder properties for the plan's places
# ("System Folder Properties"); the program folder is the package's own.
FOLDERS = {"program": "ProgramFolder", "fonts": "FontsFolder", "start-menu": "ProgramMenuFolder"}

# The database code page: the start-menu entry of the guide and the
# messages are Arabic, which code page 1256 holds ("Code Page Handling
# (Windows Installer)"). wixl writes a neutral database; the code page is
# set before any Arabic text goes in.
CODE_PAGE = 1256
LANGUAGE = 1025

# Windows Installer 5.0 reads the MsiLockPermissionsEx table.
INSTALLER_VERSION = 500

# Where the font actions go among the standard actions ("RegisterFonts
# Action": after InstallFiles; "UnregisterFonts Action": before
# RemoveFiles), at their numbers in "Suggested InstallExecuteSequence".
FONT_ACTIONS = (("UnregisterFonts", 2500), ("RegisterFonts", 5300))

# The entry among the installed programs is Windows Installer's own: its
# RegisterProduct action writes it from the package's properties ("Uninstall
# Registry Key"). The installer's values, by what the package makes of them.
ENTRY_PROPERTIES = {
    "DisplayName": "ProductName",
    "DisplayVersion": "ProductVersion",
    "Publisher": "Manufacturer",
    "InstallLocation": "ARPINSTALLLOCATION",
    "NoModify": "ARPNOMODIFY",
    "NoRepair": "ARPNOREPAIR",
    # The entry's other values that Windows Installer writes from a property
    # ("Configuring Add/Remove Programs with Windows Installer"): a value
    # the installer comes to write is one row, and the package writes it too.
    "Comments": "ARPCOMMENTS",
    "Contact": "ARPCONTACT",
    "HelpLink": "ARPHELPLINK",
    "HelpTelephone": "ARPHELPTELEPHONE",
    "Readme": "ARPREADME",
    "URLInfoAbout": "ARPURLINFOABOUT",
    "URLUpdateInfo": "ARPURLUPDATEINFO",
}
# ARPPRODUCTICON names an icon the package carries, from the file the
# installer's value points to.
ENTRY_ICON = "DisplayIcon"
# Windows Installer computes the size and writes its own removal command
# (msiexec /x with the product code), which deployment tools run quietly
# with /qn.
ENTRY_OF_WINDOWS_INSTALLER = {"EstimatedSize", "UninstallString", "QuietUninstallString"}
# What the installer's removal reads back; the package's removal works from
# its own tables.
ENTRY_OF_THE_INSTALLER = {"TemplatesFolder", "FontsFolder", "WordPersonalTemplatesSet"}

# The component that holds a kind of registry values, by a name of its own
# whose code stays from version to version; other kinds get one per key.
REGISTRY_COMPONENTS = {"logon-value": "LogonComponent"}

# The property that says which files of the companion program the medium
# did not carry, and that the package was made without them.
COMPANION_PROPERTY = "GLYPHBOARDCOMPANION"

# The conditions under which the package installs, each with what it says
# otherwise ("LaunchCondition Table"); a repair or removal (Installed) is
# never stopped. Windows Installer ends a refused installation with 1603.
LAUNCH_CONDITIONS = (
    ("Installed OR NOT NEWERVERSIONFOUND",
     "إصدار أحدث من برنامج Glyphboard مثبت على هذا الجهاز."),
    ("Installed OR NOT INSTALLERENTRYFOUND",
     "برنامج Glyphboard مثبت على هذا الجهاز ببرنامج التثبيت Glyphinstall.exe. "
     "أزله أولا من قائمة البرامج المثبتة، ثم ثبت هذه الحزمة."),
    # A program folder that no earlier version of the package made is not
    # taken over: whoever made it could have left files there, and keeps
    # the right to change its access list.
    ("Installed OR OLDERVERSIONFOUND OR NOT PROGRAMFOLDERFOUND",
     "المجلد {folder} موجود على هذا الجهاز ولم تنشئه هذه الحزمة، فلا تثبت فيه. "
     "أزل المجلد أولا، ثم ثبت هذه الحزمة."),
)


class BuildError(Exception):
    pass


Row = collections.namedtuple("Row", "kind place scope name source target when")
Value = collections.namedtuple("Value", "kind root key name type data")


def read_rows(path):
    """The facts, the rows and the registry values."""
    facts, rows, values = {}, [], []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            tag, *fields = line.rstrip("\n").split("\t")
            if tag == "value" and len(fields) == 2:
                facts[fields[0]] = fields[1]
            elif tag == "row" and len(fields) == 7 and fields[6] in ("always", "on-medium"):
                rows.append(Row(*fields))
            elif tag == "registry" and len(fields) == 6 and fields[4] in ("string", "number"):
                values.append(Value(*fields))
            else:
                raise BuildError(f"{path}:{number}: not a line of the package's rows: {line!r}")
    for fact in ("version", "upgrade-code", "program-folder", "program-folder-access"):
        if fact not in facts:
            raise BuildError(f"{path}: no value {fact}")
    return facts, rows, values


def identifier(prefix, name):
    """A table key from a name ("Identifier": letters, digits, _ and .)."""
    return prefix + "." + re.sub(r"[^A-Za-z0-9_.]", "_", name)


def formatted(text):
    """A literal text in a Formatted column: brackets escaped ("Formatted")."""
    return re.sub(r"[\[\]]", lambda match: "[\\" + match.group(0) + "]", text)


def registry_text(text):
    """A string in the Registry table's Value column, where a leading #
    would make it a number ("Registry Table")."""
    text = formatted(text)
    return "#" + text if text.startswith("#") else text


def sql_text(text):
    if "'" in text:
        raise BuildError(f"a text for the package holds a quote: {text}")
    return "'" + text + "'"


class Package:
    """The package's WiX source, and what msibuild adds to wixl's output."""

    def __init__(self, facts, medium):
        self.facts = facts
        self.medium = medium
        self.folder_name = facts["program-folder"].rpartition("\\")[2]
        self.product = ET.Element(f"{{{WIX}}}Product")
        self.components = []
        self.files = {}          # name in its place -> file key
        self.properties = {}
        self.icon = None
        self.tables = {}         # table name -> (column lines, rows)
        self.queries = []
        self.texts = []          # (table, column, key column, key, text) set after the code page
        self.shortcuts = 0
        self.entry_key = None

    # --- what the rows become -------------------------------------------

    def folder(self, place):
        if place not in FOLDERS:
            raise BuildError(f"the package has no folder for the place {place}")
        return FOLDERS[place]

    def component(self, name, place):
        # Its code stays the same from version to version for the same
        # thing in the same place ("Changing the Component Code").
        folder = self.folder(place)
        code = uuid.uuid5(uuid.UUID(self.facts["upgrade-code"]), folder + "\\" + name)
        element = ET.Element(f"{{{WIX}}}Component", Id=identifier("Component", name),
                             Guid="{" + str(code).upper() + "}", Win64="yes")
        self.components.append((folder, element))
        return element

    def add_file(self, row):
        source = os.path.join(self.medium, row.source)
        if not os.path.isfile(source):
            raise BuildError(f"the medium {self.medium} has no {row.source}")
        if row.name in self.files:
            raise BuildError(f"two rows put {row.name} in place")
        key = identifier("File", row.name)
        component = self.component(row.name, row.place)
        # wixl finds a source below the folder it runs in, the medium.
        ET.SubElement(component, f"{{{WIX}}}File", Id=key, Name=row.name, Source=row.source, KeyPath="yes")
        self.files[row.name] = (key, component)
        return key

    def add_font(self, row):
        # The installer reads the font's title from the file ("Font Table":
        # FontTitle left null for TrueType fonts).
        key = self.add_file(row)
        self.table_row("Font", ["File_\tFontTitle", "s72\tS128", "Font\tFile_"], [key, ""])

    def add_program_folder(self, row):
        ET.SubElement(self.component("ProgramFolder", row.place), f"{{{WIX}}}CreateFolder")

    def add_folder_access(self, row):
        # "MsiLockPermissionsEx Table": the security descriptor Windows
        # Installer gives the folder that the CreateFolder table makes, the
        # one the installer makes the folder with: owned by the
        # administrators, and a protected list, so that nothing is inherited
        # from the drive, whose list lets every signed-in account change what
        # a new folder holds. The folder's files inherit it.
        self.table_row("MsiLockPermissionsEx",
                       ["MsiLockPermissionsEx\tLockObject\tTable\tSDDLText\tCondition",
                        "s72\ts72\ts32\ts0\tS255",
                        "MsiLockPermissionsEx\tMsiLockPermissionsEx"],
                       ["Lock." + self.folder(row.place), self.folder(row.place), "CreateFolder",
                        self.facts["program-folder-access"], ""])

    def add_shortcut(self, row):
        # A shortcut to a file of the package, made and removed with that
        # file's component ("Shortcut Table": a Formatted target for a
        # shortcut that is not advertised). Windows Installer names the
        # shortcut's file after its name, with ".lnk".
        if row.target not in self.files:
            raise BuildError(f"the shortcut {row.name} leads to {row.target}, which the package does not hold")
        name = row.name[:-4] if row.name.endswith(".lnk") else row.name
        key, component = self.files[row.target]
        self.shortcuts += 1
        shortcut = f"Shortcut{self.shortcuts}"
        ET.SubElement(component, f"{{{WIX}}}Shortcut", Id=shortcut, Name=shortcut,
                      Directory=self.folder(row.place), Target=f"[#{key}]", WorkingDirectory="ProgramFolder")
        self.texts.append(("Shortcut", "Name", "Shortcut", shortcut, name))

    def add_entry(self, values):
        """The values of the entry among the installed programs."""
        keys = {value.key for value in values}
        if len(keys) != 1:
            raise BuildError(f"the entry's values are under several keys: {sorted(keys)}")
        self.entry_key = keys.pop()
        for value in values:
            if value.name in ENTRY_PROPERTIES:
                self.properties[ENTRY_PROPERTIES[value.name]] = value.data
            elif value.name == ENTRY_ICON:
                icon = value.data.rpartition("\\")[2]
                if icon not in self.files:
                    raise BuildError(f"the entry's icon {icon} is not a file of the package")
                self.icon = icon
            elif value.name not in ENTRY_OF_WINDOWS_INSTALLER | ENTRY_OF_THE_INSTALLER:
                raise BuildError(f"the entry's value {value.name} has no place in the package")
        if self.properties.get("ProductVersion") != self.facts["version"]:
            raise BuildError("the entry's version is not the package's")

    def add_registry_values(self, kind, values):
        """Registry values of the machine, as the installer writes them to
        the 64-bit registry: one component per key, kept with the program
        folder's and removed with it, its key path the first value."""
        keys = {}
        for value in values:
            if value.root != "HKLM":
                raise BuildError(f"the package installs for the machine; {value.root}\\{value.key} is a user's")
            keys.setdefault(value.key, []).append(value)
        for key, key_values in keys.items():
            component = self.component(REGISTRY_COMPONENTS.get(kind, "Registry." + key), "program")
            for index, value in enumerate(key_values):
                attributes = {"Root": "HKLM", "Key": key}
                if value.name:
                    attributes["Name"] = value.name
                if value.type == "number":
                    attributes.update(Type="integer", Value=value.data)
                else:
                    attributes.update(Type="string", Value=registry_text(value.data))
                if index == 0:
                    attributes["KeyPath"] = "yes"
                ET.SubElement(component, f"{{{WIX}}}RegistryValue", **attributes)

    def table_row(self, table, columns, fields):
        self.tables.setdefault(table, (columns, []))[1].append(fields)

    # --- what the package holds besides the rows ------------------------

    def searches(self):
        """The properties the launch conditions test."""
        # An installation by the installer, for the machine: its entry.
        installer_entry = ET.SubElement(self.product, f"{{{WIX}}}Property", Id="INSTALLERENTRYFOUND")
        ET.SubElement(installer_entry, f"{{{WIX}}}RegistrySearch", Id="InstallerEntry", Root="HKLM",
                      Key=self.entry_key, Name="DisplayVersion", Type="raw", Win64="yes")
        # The program folder, however it got there ("DrLocator Table": a
        # full path searched as it is; "AppSearch Action": the property
        # takes the folder's path when it exists).
        self.table_row("DrLocator", ["Signature_\tParent\tPath\tDepth", "s72\tS72\tS255\tI2",
                                     "DrLocator\tSignature_\tParent\tPath"],
                       ["ProgramFolderSearch", "", self.facts["program-folder"], "0"])
        self.queries.append("INSERT INTO `AppSearch` (`Property`, `Signature_`) "
                            "VALUES ('PROGRAMFOLDERFOUND', 'ProgramFolderSearch')")

    def upgrades(self):
        """Every earlier version is removed first; a later one refuses."""
        version = self.facts["version"]
        upgrade = ET.SubElement(self.product, f"{{{WIX}}}Upgrade", Id=self.facts["upgrade-code"])
        ET.SubElement(upgrade, f"{{{WIX}}}UpgradeVersion", Minimum="0.0.0", IncludeMinimum="yes",
                      Maximum=version, IncludeMaximum="no", Property="OLDERVERSIONFOUND")
        ET.SubElement(upgrade, f"{{{WIX}}}UpgradeVersion", Minimum=version, IncludeMinimum="no",
                      OnlyDetect="yes", Property="NEWERVERSIONFOUND")
        # Right after InstallValidate, before anything of this version is
        # installed ("RemoveExistingProducts Action"), so that the earlier
        # version's removal cannot take this one's files.
        sequence = ET.SubElement(self.product, f"{{{WIX}}}InstallExecuteSequence")
        ET.SubElement(sequence, f"{{{WIX}}}RemoveExistingProducts", Sequence="1401")

    def pin_program_folder(self):
        """The program folder is where the installer puts it, wherever the
        command line points TARGETDIR: the template and a sibling program
        rely on the path. A directory's property set before CostFinalize
        becomes its path ("Custom Action Type 51", "Changing the Target
        Location for a Directory")."""
        ET.SubElement(self.product, f"{{{WIX}}}CustomAction", Id="PinProgramFolder", Property="ProgramFolder",
                      Value=formatted(self.facts["program-folder"] + "\\"))
        for table in ("InstallUISequence", "InstallExecuteSequence"):
            sequence = self.product.find(f"{{{WIX}}}{table}")
            if sequence is None:
                sequence = ET.SubElement(self.product, f"{{{WIX}}}{table}")
            ET.SubElement(sequence, f"{{{WIX}}}Custom", Action="PinProgramFolder", Sequence="990")

    # --- the source files -------------------------------------------------

    def wxs(self):
        facts = self.facts
        product = self.product
        product.set("Id", "{" + str(uuid.uuid5(uuid.UUID(facts["upgrade-code"]), facts["version"])).upper() + "}")
        product.set("Name", self.properties.pop("ProductName"))
        product.set("Version", self.properties.pop("ProductVersion"))
        product.set("Manufacturer", self.properties.pop("Manufacturer"))
        product.set("Language", str(LANGUAGE))
        product.set("UpgradeCode", facts["upgrade-code"])
        product.insert(0, ET.Element(f"{{{WIX}}}Package", InstallerVersion=str(INSTALLER_VERSION),
                                     Compressed="yes", InstallScope="perMachine"))
        product.insert(1, ET.Element(f"{{{WIX}}}Media", Id="1", Cabinet="glyphboard.cab", EmbedCab="yes"))
        if self.icon:
            ET.SubElement(product, f"{{{WIX}}}Icon", Id=self.icon, SourceFile=self.icon)
            self.properties["ARPPRODUCTICON"] = self.icon
        for name, value in self.properties.items():
            ET.SubElement(product, f"{{{WIX}}}Property", Id=name, Value=value)
        target = ET.SubElement(product, f"{{{WIX}}}Directory", Id="TARGETDIR", Name="SourceDir")
        directories = {"TARGETDIR": target}
        for folder in FOLDERS.values():
            attributes = {"Id": folder}
            if folder == "ProgramFolder":
                attributes["Name"] = self.folder_name
            directories[folder] = ET.SubElement(target, f"{{{WIX}}}Directory", **attributes)
        for folder, component in self.components:
            directories[folder].append(component)
        feature = ET.SubElement(product, f"{{{WIX}}}Feature", Id="Glyphboard", Level="1")
        for _, component in self.components:
            ET.SubElement(feature, f"{{{WIX}}}ComponentRef", Id=component.get("Id"))
        root = ET.Element(f"{{{WIX}}}Wix")
        root.append(product)
        ET.register_namespace("", WIX)
        ET.indent(root)
        text = ET.tostring(root, encoding="unicode", xml_declaration=True)
        if not text.isascii():
            raise BuildError("the WiX source holds text that is not ASCII, which wixl would lose")
        return text

    def idt_files(self):
        """Each added table as a text archive file ("Archive File Format")."""
        files = {"_ForceCodepage": f"\n\n{CODE_PAGE}\t_ForceCodepage\n"}
        for table, (columns, rows) in self.tables.items():
            lines = list(columns) + ["\t".join(fields) for fields in rows]
            files[table] = "\n".join(lines) + "\n"
        return files

    def final_queries(self):
        queries = list(self.queries)
        for action, number in FONT_ACTIONS:
            queries.append(f"INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('{action}', {number})")
        for table, column, key_column, key, text in self.texts:
            queries.append(f"UPDATE `{table}` SET `{column}` = {sql_text(text)} "
                           f"WHERE `{key_column}` = {sql_text(key)}")
        return queries

    def launch_conditions(self):
        folder = self.facts["program-folder"]
        for condition, message in LAUNCH_CONDITIONS:
            ET.SubElement(self.product, f"{{{WIX}}}Condition", Message="(text)").text = condition
            self.texts.append(("LaunchCondition", "Description", "Condition", condition,
                               formatted(message.format(folder=folder))))


def build_package(facts, rows, values, medium):
    package = Package(facts, medium)
    kinds = {
        "font": package.add_font,
        "program-folder": package.add_program_folder,
        "folder-access": package.add_folder_access,
        "program-file": package.add_file,
        "uninstaller": package.add_file,
        "shortcut": package.add_shortcut,
    }
    missing = []
    for row in rows:
        if row.scope != "machine":
            raise BuildError(f"the package installs for the machine; the row {row} is a user's")
        if row.kind not in kinds:
            raise BuildError(f"a row of the kind {row.kind} has no tables in the package: "
                             "give it its place in make_msi.py")
        if row.when == "on-medium" and not os.path.isfile(os.path.join(medium, row.source)):
            missing.append(row.source)
            continue
        kinds[row.kind](row)
    if missing:
        package.properties[COMPANION_PROPERTY] = ", ".join(missing) + ": not on the medium, left out"
    by_kind = {}
    for value in values:
        by_kind.setdefault(value.kind, []).append(value)
    if "entry-value" not in by_kind:
        raise BuildError("the rows hold no entry among the installed programs")
    package.add_entry(by_kind.pop("entry-value"))
    for kind, kind_values in by_kind.items():
        package.add_registry_values(kind, kind_values)
    package.searches()
    package.upgrades()
    package.pin_program_folder()
    package.launch_conditions()
    return package


def run(command, folder=None):
    """Runs a tool; anything it says stops the build."""
    result = subprocess.run(command, capture_output=True, text=True, cwd=folder)
    if result.returncode != 0 or result.stdout.strip() or result.stderr.strip():
        raise BuildError(f"{' '.join(command)} (exit {result.returncode}):\n{result.stdout}{result.stderr}")


def make(arguments):
    facts, rows, values = read_rows(arguments.rows)
    package = build_package(facts, rows, values, arguments.medium)
    os.makedirs(arguments.source, exist_ok=True)
    wxs = os.path.abspath(os.path.join(arguments.source, "glyphboard.wxs"))
    with open(wxs, "w", encoding="utf-8") as out:
        out.write(package.wxs())
    tables = []
    for table, text in package.idt_files().items():
        path = os.path.abspath(os.path.join(arguments.source, table + ".idt"))
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        tables.append(path)
    queries = package.final_queries()
    with open(os.path.join(arguments.source, "queries.sql"), "w", encoding="utf-8") as out:
        out.write("\n".join(queries) + "\n")

    output_folder = os.path.dirname(os.path.abspath(arguments.output))
    with tempfile.TemporaryDirectory(dir=output_folder) as scratch:
        built = os.path.join(scratch, "package.msi")
        # Without -a x64 the package is a 32-bit one, and says nothing.
        run([arguments.wixl, "-a", "x64", "-o", built, wxs], folder=arguments.medium)
        # The code page first: it must be set before any text that needs it.
        run([arguments.msibuild, built, "-i", tables[0]])
        command = [arguments.msibuild, built]
        for path in tables[1:]:
            command += ["-i", path]
        for query in queries:
            command += ["-q", query]
        run(command)
        os.replace(built, arguments.output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("rows", "medium", "source", "wixl", "msibuild", "output"):
        parser.add_argument("--" + option, required=True)
    try:
        make(parser.parse_args())
    except (BuildError, OSError) as error:
        print(f"make_msi.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
