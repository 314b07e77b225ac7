#!/usr/bin/env bash
# Neither program loads a DLL from its own folder or from the current
# folder: the medium is often run from a Downloads folder full of other
# files. In a wine prefix of its own with the null display driver:
#
#   planted_dlls.sh MEDIUM-ZIP PROBE-EXE PLANTED-DLL
#
# The medium is unpacked into a folder that also holds PLANTED-DLL under
# the names of the DLLs the palette uses that are not among Windows's
# known DLLs (oleacc.dll, gdiplus.dll), and so does the current folder; a
# planted DLL leaves "<name>.loaded" beside itself when loaded. Wine loads
# its own DLL in place of one from the program's folder unless told to
# prefer one found there (WINEDLLOVERRIDES n,b), which Windows does for a
# DLL that is not among its known DLLs: the test tells it so. Left out:
# comctl32.dll, which wine's own shell32 and comdlg32 import as the
# process starts, before any code of the program runs; what the system's
# DLLs import then is the system's, and wine's differ from Windows's.
# The installer runs quietly (for the user, then its removal), the
# palette starts (which loads gdiplus.dll) and is asked for its cells'
# object (which loads oleacc.dll); no planted DLL may load, from the
# program's folder or from the current folder. A palette that imports them
# at its start loads both.
set -uo pipefail
zip=$1 probe=$2 planted=$3
. "$(dirname "$0")/null_prefix.sh" glyphboard-planted

names=(oleacc gdiplus)
overrides="mscoree,mshtml="
for name in "${names[@]}"; do overrides="$overrides;$name=n,b"; done

downloads=$drive/users/Downloads
current=$drive/current
mkdir -p "$downloads" "$current"
(cd "$downloads" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
[ -f "$downloads/Glyphboard/Glyphinstall.exe" ] || fail "no Glyphinstall.exe in the medium"
for name in "${names[@]}"; do
    cp "$planted" "$downloads/Glyphboard/$name.dll"
    cp "$planted" "$current/$name.dll"
done
loaded() { ls "$downloads/Glyphboard"/*.loaded "$current"/*.loaded 2>/dev/null | xargs -rn1 basename | tr '\n' ' '; }

# The planted DLLs do load where a program lets them: the probe, copied
# into the medium's folder, asks for oleacc.dll by name with the system's
# usual search, and gets the planted one.
cp "$probe" "$downloads/Glyphboard/probe.exe"
(cd "$current" && WINEDLLOVERRIDES="$overrides" timeout 60 "$wine" 'C:\users\Downloads\Glyphboard\probe.exe' \
    load oleacc.dll </dev/null >/dev/null 2>&1)
[ -e "$downloads/Glyphboard/oleacc.dll.loaded" ] || fail "a planted DLL does not load even where the search finds it"
rm -f "$downloads/Glyphboard/probe.exe" "$downloads/Glyphboard"/*.loaded
pass "a planted DLL loads where a program's search finds it"

run() {  # runs the medium's program with arguments, from the current folder
    (cd "$current" && WINEDLLOVERRIDES="$overrides" timeout 120 "$wine" "C:\\users\\Downloads\\Glyphboard\\$1" \
        "${@:2}" </dev/null >/dev/null 2>&1)
}
run Glyphinstall.exe /quiet /currentuser '/log=C:\install.log'
grep -q '^exit code 0:' "$drive/install.log" || fail "the installation did not complete: $(cat "$drive/install.log")"
[ -z "$(loaded)" ] || fail "the installer loaded $(loaded)"
pass "the installer loads no DLL from its folder or the current one"

(cd "$current" && WINEDLLOVERRIDES="$overrides" "$wine" 'C:\users\Downloads\Glyphboard\Glyphboard.exe' \
    </dev/null >/dev/null 2>&1 &)
asked=
for _ in $(seq 80); do
    WINEDLLOVERRIDES="$overrides" "$wine" "$probe" ask-object </dev/null >/dev/null 2>&1 && { asked=1; break; }
    sleep 0.25
done
[ -n "$asked" ] || fail "the palette's window was not found"
"$wine" taskkill /f /im Glyphboard.exe </dev/null >/dev/null 2>&1
[ -z "$(loaded)" ] || fail "the palette loaded $(loaded)"
pass "the palette loads no DLL from its folder or the current one, oleacc.dll included"

run Glyphinstall.exe /uninstall /quiet /currentuser '/log=C:\uninstall.log'
grep -q '^exit code 0:' "$drive/uninstall.log" || fail "the removal did not complete: $(cat "$drive/uninstall.log")"
[ -z "$(loaded)" ] || fail "the removal loaded $(loaded)"
pass "the removal loads no DLL from its folder or the current one"
