#!/usr/bin/env bash
# The Windows Installer package as IT deploys it: msiexec with no user
# interface, in a wine prefix of its own with the null display driver.
#
#   package_under_wine.sh PACKAGE MEDIUM-ZIP ROWS SECURITY-PROBE \
#                         PYTHON MAKE-MSI WIXL MSIBUILD MSIINFO
#
# ROWS are the rows the package was made from; MAKE-MSI and the tools make a
# later version of it for the upgrade.
#
# 1. Windows takes the program folder's access list: owned by the
#    administrators, protected, changed by no one else.
# 2. The package refuses, with 1603 and nothing installed, a program folder
#    that stands there already (with a planted DLL, or as a link to another
#    folder) and the installer's own installation.
# 3. msiexec /i /qn returns 0: the files of the rows in c:\Nurvel and the
#    fonts folder, the fonts registered, the Start-menu entries, the entry
#    among the installed programs and the logon component, both as the
#    installer writes them.
# 4. The installer refuses to install over it (1638) and changes nothing.
# 5. A later version upgrades it in place.
# 6. A new user's logon command gives her the template.
# 7. msiexec /x removes everything but the teachers' own files, and the
#    installer installs again afterwards.
set -uo pipefail
package=$1 zip=$2 rows=$3 probe=$4 python=$5 make_msi=$6 wixl=$7 msibuild=$8 msiinfo=$9
. "$(dirname "$0")/null_prefix.sh" glyphboard-package

[ -f "$package" ] || fail "no package $package"
[ -f "$zip" ] || fail "no medium $zip"

mkdir -p "$drive/medium" "$drive/package"
(cd "$drive/medium" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
medium=$drive/medium/Glyphboard
cp "$package" "$drive/package/glyphboard.msi"
installer='C:\medium\Glyphboard\Glyphinstall.exe'

# A table of the package as msiinfo exports it, without its three heading
# lines and its line ends' carriage returns.
table() { "$msiinfo" export "$1" "$2" | tr -d '\r' | tail -n +4; }
# The rows' fields: the names and sources of a kind of row.
row_fields() { awk -F'\t' -v kind="$1" '$1 == "row" && $2 == kind { print $5 "\t" $6 }' "$rows"; }
# The program files the package holds: those of the rows whose source the
# medium carries (the companion program's files only where it does).
program_files() {
    { row_fields program-file; row_fields uninstaller; } | while IFS=$'\t' read -r name source; do
        [ -f "$medium/$source" ] && printf '%s\t%s\n' "$name" "$source"
    done
}
fact() { awk -F'\t' -v name="$1" '$1 == "value" && $2 == name { print $3 }' "$rows"; }
product_code() { table "$1" Property | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }

# The exit code as Windows has it (wine hands the shell only its low byte):
# start /wait waits for the program and leaves its code in ERRORLEVEL.
cat >"$drive/run.cmd" <<'CMD'
@echo off
start "" /wait %*
echo exit=%ERRORLEVEL%
CMD
# Runs a command and sets `code` to its exit code; one that waits for a
# click is stopped after two minutes.
run() {
    code=$(timeout 120 "$wine" cmd /c 'C:\run.cmd' "$@" </dev/null 2>/dev/null | tr -d '\r' | sed -n 's/^exit=//p')
}
msiexec() { run msiexec "$@"; }
# A value of a registry key as `reg query` shows it, or nothing.
value() {
    "$wine" reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# A key with its values, one a line, or nothing.
key() { "$wine" reg query "$1" </dev/null 2>/dev/null | tr -d '\r' | sed -n 's/^ \{4\}//p' | sort; }
# A value among the lines `key` gave.
value_in() { echo "$1" | sed -n "s/^$2 *REG_[A-Z_]* *//p"; }
# The package's log as text: UTF-16 where it starts with its byte order
# mark, else 8-bit, as wine writes it.
log_text() {
    if [ "$(head -c 2 "$1" | od -An -tx1 | tr -d ' ')" = fffe ]; then iconv -f UTF-16LE -t UTF-8 "$1"; else cat "$1"; fi
}

entry_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
component=$(awk -F'\t' '$1 == "registry" && $2 == "logon-value" { print $3 "\\" $4; exit }' "$rows")
fonts_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
our_fonts() {
    local pattern
    pattern=$(row_fields font | cut -f1 | paste -sd'|')
    "$wine" reg query "$fonts_key" </dev/null 2>/dev/null | tr -d '\r' | grep -cE "REG_SZ +(.*\\\\)?($pattern)\$"
}
# Anything of the product on the machine: the program folder, the fonts,
# the entries and the component.
nothing_installed() {
    [ ! -e "$drive/Nurvel/Glyphboard.exe" ] || return 1
    [ "$(our_fonts)" = 0 ] || return 1
    "$wine" reg query "$component" </dev/null >/dev/null 2>&1 && return 1
    "$wine" reg query "$entry_key" </dev/null 2>/dev/null | grep -qi -e glyphboard -e "$(product_code "$package")" &&
        return 1
    return 0
}

# 1. The access list, as Windows reads the package's string.
sddl=$(table "$package" MsiLockPermissionsEx | awk -F'\t' '$2 == "ProgramFolder" { print $4 }')
said=$("$wine" "$probe" sddl "$sddl" </dev/null 2>&1 | tr -d '\r')
[ "$said" = 'owner administrators; protected; may change: administrators system; may read: everyone' ] ||
    fail "the program folder's access list '$sddl' reads: $said"
pass "the program folder's access list: $said"

# 2. What the package does not install over. Wine's msiexec logs no
# message of a launch condition; the property that condition tests names
# the cause.
refused() { # CAUSE-PROPERTY LOG
    msiexec /i 'C:\package\glyphboard.msi' /qn /l*v "C:\\$2"
    [ "$code" = 1603 ] || fail "$1: msiexec returned ${code:-nothing}, expected 1603"
    log_text "$drive/$2" | grep -q "Property(S): $1 = " || fail "the log does not name $1: $(log_text "$drive/$2" | tail -5)"
}
files_in() { (cd "$1" && find . -exec ls -ld --time-style=+ {} + | awk '{ print $1, $5, $NF }' | sort); }
mkdir -p "$drive/Nurvel" "$work/elsewhere"
printf 'planted\r\n' >"$drive/Nurvel/version.dll"
before=$(files_in "$drive/Nurvel")
refused PROGRAMFOLDERFOUND planted.log
[ "$(files_in "$drive/Nurvel")" = "$before" ] || fail "the refused package changed the folder that stood there"
nothing_installed || fail "the refused package installed something over a planted folder"
rm -rf "$drive/Nurvel"
ln -s "$work/elsewhere" "$drive/Nurvel"
refused PROGRAMFOLDERFOUND link.log
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the refused package wrote through the link: $(ls -A "$work/elsewhere")"
nothing_installed || fail "the refused package installed something over a link"
rm "$drive/Nurvel"
pass "a program folder that stands there already, a folder or a link: 1603, nothing installed"

# The installer's own installation, for the machine; what it writes is
# what the package must write too. The administrator who runs it has
# started Word before: her templates folder is there.
mkdir -p "$(find "$drive/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' | head -1)/Microsoft/Templates"
run "$installer" /quiet /allusers
[ "$code" = 0 ] || fail "the installer's installation returned ${code:-nothing}"
installers_component=$(key "$component")
installers_entry=$(key "$entry_key\\Glyphboard")
refused INSTALLERENTRYFOUND over-installer.log
[ "$(key "$component")" = "$installers_component" ] || fail "the refused package changed the installer's component"
[ "$(key "$entry_key\\Glyphboard")" = "$installers_entry" ] || fail "the refused package changed the installer's entry"
run 'c:\Nurvel\Glyphinstall.exe' /uninstall /quiet
[ "$code" = 0 ] || fail "the installer's removal returned ${code:-nothing}"
for _ in $(seq 40); do [ -e "$drive/Nurvel" ] || break; sleep 0.25; done
[ -e "$drive/Nurvel" ] && fail "the installer's removal left c:\\Nurvel"
pass "the installer's own installation: 1603, nothing of the package installed"

# 3. The installation as IT runs it.
msiexec /i 'C:\package\glyphboard.msi' /qn /l*v 'C:\install.log'
[ "$code" = 0 ] || fail "msiexec /i /qn returned ${code:-nothing}: $(log_text "$drive/install.log" | tail -20)"
while IFS=$'\t' read -r name source; do
    cmp -s "$drive/Nurvel/$name" "$medium/$source" || fail "c:\\Nurvel\\$name is not the medium's $source"
done < <(program_files)
[ "$(find "$drive/Nurvel" -type f | wc -l)" = "$(program_files | wc -l)" ] ||
    fail "c:\\Nurvel holds more than the rows: $(ls "$drive/Nurvel")"
while IFS=$'\t' read -r name source; do
    cmp -s "$drive/windows/Fonts/$name" "$medium/$source" || fail "no $name in the fonts folder"
done < <(row_fields font)
[ "$(our_fonts)" = "$(row_fields font | wc -l)" ] || fail "$(our_fonts) fonts registered"
# Where the installer put the Start menu (wine takes the installing user's,
# where Windows takes all users' for a package installed for the machine).
programs=$(log_text "$drive/install.log" | tr -d '\r' | sed -n 's/^Property(S): ProgramMenuFolder = //p' | tail -1)
programs=$("$wine" winepath -u "$programs" </dev/null 2>/dev/null)
[ -d "$programs" ] || fail "no Start-menu folder in the log"
while IFS=$'\t' read -r name _; do
    [ -f "$programs/$name" ] || fail "no Start-menu entry $name in $programs: $(ls "$programs")"
done < <(row_fields shortcut)
[ "$(key "$component")" = "$installers_component" ] ||
    fail "the logon component differs from the installer's: $(diff <(echo "$installers_component") <(key "$component"))"
package_entry="$entry_key\\$(product_code "$package")"
for name in DisplayName DisplayVersion Publisher InstallLocation NoModify NoRepair; do
    [ "$(value "$package_entry" $name)" = "$(value_in "$installers_entry" $name)" ] ||
        fail "the entry's $name is '$(value "$package_entry" $name)', the installer's '$(value_in "$installers_entry" $name)'"
done
"$wine" reg query "${component/HKLM/HKCU}" </dev/null >/dev/null 2>&1 &&
    fail "the package marked the logon component done for the installing user, who has not had her part"
pass "msiexec /i /qn: 0; files, fonts, Start menu, entry and logon component as the installer's"

# 4. The installer does not install over the package.
state() {
    files_in "$drive/Nurvel"
    key "$component"
    "$wine" reg query "$entry_key" </dev/null 2>/dev/null | tr -d '\r' | sort
}
before=$(state)
for switches in "/quiet /allusers" "/quiet /currentuser"; do
    # shellcheck disable=SC2086
    run "$installer" $switches '/log=C:\over-package.log'
    [ "$code" = 1638 ] || fail "$switches over the package returned ${code:-nothing}, expected 1638"
    tail -1 "$drive/over-package.log" | grep -q '^exit code 1638: ' || fail "$switches: the log ends $(tail -1 "$drive/over-package.log")"
done
[ "$(state)" = "$before" ] || fail "the refused installer changed: $(diff <(echo "$before") <(state))"
pass "the installer over the package: 1638, nothing changed"

# 5. A later version: the same rows with the next version, and a guide
# that changed.
version=$(fact version)
later=${version%.*}.$((${version##*.} + 1))
sed -e "s/${version//./\\.}/$later/g" -e "s/${version//./,}/${later//./,}/g" "$rows" >"$work/later-rows.tsv"
cp -r "$medium" "$work/later-medium"
printf '<!-- later -->\n' >>"$work/later-medium/GlyphboardGuide.html"
"$python" "$make_msi" --rows "$work/later-rows.tsv" --medium "$work/later-medium" --source "$work/later-source" \
    --wixl "$wixl" --msibuild "$msibuild" --output "$drive/package/later.msi" || fail "cannot make the later package"
msiexec /i 'C:\package\later.msi' /qn /l*v 'C:\upgrade.log'
[ "$code" = 0 ] || fail "the later version returned ${code:-nothing}: $(log_text "$drive/upgrade.log" | tail -20)"
cmp -s "$drive/Nurvel/GlyphboardGuide.html" "$work/later-medium/GlyphboardGuide.html" || fail "the upgrade kept the earlier guide"
"$wine" reg query "$package_entry" </dev/null >/dev/null 2>&1 && fail "the upgrade left the earlier version's entry"
later_entry="$entry_key\\$(product_code "$drive/package/later.msi")"
[ "$(value "$later_entry" DisplayVersion)" = "$later" ] || fail "the later entry's version is '$(value "$later_entry" DisplayVersion)'"
[ "$(value "$component" Version)" = "${later//./,}" ] || fail "the logon component's version is '$(value "$component" Version)'"
[ "$(our_fonts)" = "$(row_fields font | wc -l)" ] || fail "after the upgrade $(our_fonts) fonts are registered"
pass "version $later upgrades $version in place"

# 6. A new user's first logon: Windows runs the component's StubPath in her
# session. Her profile as Windows makes it, by `wineboot -u` under her
# USER: no templates folder, which Word makes at its first start.
second=teacher2
timeout 120 wineserver -w
USER=$second timeout 120 "$wine" wineboot -u </dev/null >/dev/null 2>&1
[ -d "$drive/users/$second" ] || fail "wine made no profile for $second"
her_templates="$drive/users/$second/AppData/Roaming/Microsoft/Templates"
stub=$(value "$component" StubPath)
printf '@echo off\r\n%s\r\necho exit=%%ERRORLEVEL%%\r\n' "start \"\" /wait $stub" >"$drive/logon.cmd"
code=$(USER=$second timeout 120 "$wine" cmd /c 'C:\logon.cmd' </dev/null 2>/dev/null | tr -d '\r' | sed -n 's/^exit=//p')
[ "$code" = 0 ] || fail "her logon command '$stub' returned ${code:-nothing}"
cmp -s "$her_templates/Normal.dot" "$drive/Nurvel/VovediVoda.dot" || fail "her logon command gave her no template"
timeout 120 wineserver -w
pass "a new user's logon command gives her the template"

# 7. The removal as IT runs it, by the product code.
her_files=$(files_in "$her_templates")
msiexec /x "$(product_code "$drive/package/later.msi")" /qn /l*v 'C:\remove.log'
[ "$code" = 0 ] || fail "msiexec /x returned ${code:-nothing}: $(log_text "$drive/remove.log" | tail -20)"
[ -e "$drive/Nurvel" ] && fail "the removal left c:\\Nurvel: $(ls "$drive/Nurvel")"
while IFS=$'\t' read -r name _; do
    [ -e "$drive/windows/Fonts/$name" ] && fail "the removal left the font $name"
done < <(row_fields font)
while IFS=$'\t' read -r name _; do
    [ -e "$programs/$name" ] && fail "the removal left the Start-menu entry $name"
done < <(row_fields shortcut)
[ "$(our_fonts)" = 0 ] || fail "the removal left $(our_fonts) fonts registered"
"$wine" reg query "$component" </dev/null >/dev/null 2>&1 && fail "the removal left the logon component"
"$wine" reg query "$later_entry" </dev/null >/dev/null 2>&1 && fail "the removal left the entry"
[ "$(files_in "$her_templates")" = "$her_files" ] || fail "the removal touched $second's templates"
run "$installer" /quiet /allusers '/log=C:\after-package.log'
[ "$code" = 0 ] ||
    fail "the installer after the package's removal returned ${code:-nothing}: $(cat "$drive/after-package.log" 2>&1)"
pass "msiexec /x removes all but the teachers' own files; the installer installs again"
