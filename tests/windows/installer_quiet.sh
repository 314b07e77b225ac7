#!/usr/bin/env bash
# Glyphinstall.exe as a deployment tool runs it: from the zip medium, in a
# wine prefix of its own with the null display driver, where a window
# waiting for a click would never end. Checks the exit codes, the log and
# what is installed:
#
#   installer_quiet.sh MEDIUM-ZIP PROBE-EXE FAKE-WORD-EXE
#
# 1. an unknown switch and a conflicting pair: 87, nothing installed, the
#    log naming the switch and why; /allusers without an administrator's
#    rights: 5, nothing installed, the log saying so;
# 2. /quiet /currentuser: 0, the template, fonts and program in place;
#    again with Normal.dot held open by another program: 1604, unchanged,
#    the log naming Normal.dot; a later medium while Windows holds a
#    changed font: 3010, and the later font in place after a restart;
# 3. two quiet runs at once, given one log: each ends with 0 or 1618, and
#    the log holds each run's whole record;
# 4. /uninstall /quiet: 0, the installation gone, the backups kept;
# 5. /quiet /allusers right after that removal: the program folder stays;
#    the machine's fonts, Start menu, entry and logon component; run again,
#    nothing added; a new user who never started Word logs on and her
#    logon command gives her the template, the templates folder made; a
#    user whose Word holds Normal.dot at logon gets her part at her next
#    logon, another at her next palette start, each try in her log; a
#    file held open makes the entry's QuietUninstallString fail with 1603
#    and keep what runs it again, which once the file is let go removes
#    all but the backups, and then /uninstall finds nothing: 1605;
# 6. a c:\Nurvel made beforehand holding a planted DLL and a hard link to
#    a file elsewhere: after /quiet /allusers it holds exactly the
#    installation's files, and the file elsewhere is unchanged; a c:\Nurvel
#    that is a link to another folder: 1603, the log naming it, nothing
#    written through it and nothing installed;
# none of them makes the wizard's window or a message box, which the
# wizard run alone does, and which returns 1602 when closed before Yes.
set -uo pipefail
zip=$1 probe=$2 fakeword=$3
. "$(dirname "$0")/null_prefix.sh" glyphinstall-quiet

mkdir -p "$drive/medium"
(cd "$drive/medium" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
[ -f "$drive/medium/Glyphboard/Glyphinstall.exe" ] || fail "no Glyphinstall.exe in the medium"
installer='C:\medium\Glyphboard\Glyphinstall.exe'

# The exit code as Windows has it (wine hands the shell only its low byte):
# start /wait waits for the program and leaves its code in ERRORLEVEL.
cat >"$drive/run.cmd" <<'CMD'
@echo off
start "" /wait %*
echo exit=%ERRORLEVEL%
CMD

# Runs the installer with the arguments and sets `code` to its exit code.
# Wine's window trace goes into $work/windows.N for the run's number N. A
# run that waits for a click is stopped after two minutes.
runs=0
run() {
    runs=$((runs + 1))
    WINEDEBUG=+win timeout 120 "$wine" cmd /c 'C:\run.cmd' "$installer" "$@" </dev/null 2>"$work/windows.$runs" |
        tr -d '\r' | sed -n 's/^exit=//p' >"$work/code.$runs"
    code=$(cat "$work/code.$runs")
}
# True when run number N made the wizard's window or a message box
# (the dialog class "#32770").
made_window() { grep -qE 'WIN_CreateWindowEx .*(L"GlyphinstallWizard"|#32770)' "$work/windows.$1"; }
no_window() { made_window "$1" && fail "$2 made a window"; return 0; }

templates=$(ls -d "$drive"/users/*/AppData/Roaming 2>/dev/null | head -1)/Microsoft/Templates
mkdir -p "$templates"
printf 'the user'"'"'s own Normal.dot\r\n' >"$templates/Normal.dot"
installed() { [ -e "$drive/Nurvel/Glyphboard.exe" ]; }
# The files of a folder with their checksums.
files_in() { (cd "$1" && find . -type f -exec md5sum {} + | sort); }
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Glyphboard'
component='HKLM\Software\Microsoft\Active Setup\Installed Components\{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}'
# A value of a registry key as `reg query` shows it, or nothing.
value() {
    "$wine" reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# 1. Refused command lines change nothing and show nothing; the log names
# the switch and why.
while IFS='|' read -r line why; do
    rm -f "$drive/refused.log"
    # shellcheck disable=SC2086
    run $line '/log=C:\refused.log'
    [ "$code" = 87 ] || fail "$line: exit code ${code:-none}, expected 87"
    no_window $runs "$line"
    installed && fail "$line installed something"
    cmp -s "$templates/Normal.dot" <(printf 'the user'"'"'s own Normal.dot\r\n') || fail "$line changed Normal.dot"
    grep -qxF "$why" "$drive/refused.log" || fail "$line: the log does not say '$why': $(cat "$drive/refused.log")"
    tail -1 "$drive/refused.log" | grep -q '^exit code 87: ' || fail "$line: the log does not end with its code"
done <<'LINES'
/bogus|refused /bogus: unknown switch
/quiet /allusers /currentuser|refused /allusers /currentuser: conflicting switches
/S /log|refused /log: needs =FILE
LINES
pass "unknown and conflicting switches return 87 and install nothing"

# Without an administrator's full rights: wine runs every program elevated,
# so the probe starts the installer with the limited token linked to its
# own, the token an administrator's programs have before she consents.
runs=$((runs + 1))
WINEDEBUG=+win timeout 120 "$wine" "$probe" unelevated "$installer" /quiet /allusers '/log=C:\unelevated.log' \
    </dev/null 2>"$work/windows.$runs" | tr -d '\r' | sed -n 's/^exit=//p' >"$work/code.$runs"
code=$(cat "$work/code.$runs")
[ "$code" = 5 ] || fail "/quiet /allusers without an administrator's rights: exit code ${code:-none}, expected 5"
no_window $runs "/quiet /allusers without an administrator's rights"
installed && fail "/quiet /allusers without an administrator's rights installed something"
tail -1 "$drive/unelevated.log" | grep -qx 'exit code 5: all users need administrator rights; nothing changed' ||
    fail "the log does not end with 5 and why: $(cat "$drive/unelevated.log")"
pass "/quiet /allusers without an administrator's rights returns 5 and installs nothing"

# 2. The quiet installation for the user running it.
run /quiet /currentuser '/log=C:\install.log'
[ "$code" = 0 ] || fail "/quiet /currentuser: exit code ${code:-none}: $(cat "$drive/install.log")"
no_window $runs "/quiet /currentuser"
installed || fail "no Glyphboard.exe in C:\\Nurvel"
cmp -s "$templates/Normal.dot" "$drive/medium/Glyphboard/VovediVoda.dot" || fail "Normal.dot is not the template"
[ -f "$templates/OldNormal.dot" ] || fail "the user's Normal.dot was not kept"
# The machine's fonts folder, or the user's own where she may not write it.
[ -f "$drive/windows/Fonts/Vudida.ttf" ] ||
    [ -n "$(ls "$drive"/users/*/AppData/Local/Microsoft/Windows/Fonts/Vudida.ttf 2>/dev/null)" ] ||
    fail "no Vudida.ttf in a fonts folder"
tail -1 "$drive/install.log" | grep -qx 'exit code 0: done' || fail "the log does not end with 0: $(tail -3 "$drive/install.log")"
grep -q 'fonts folder (not opened)' "$drive/install.log" || fail "the log does not say the fonts folder stayed closed"
# The medium carries nothing of the companion program: everything else is
# installed, and the log says so.
grep -qx 'companion program: not on the medium (NurvelT.nrv, NurvelV.nrv, Docpush.exe); everything else is installed without it' \
    "$drive/install.log" || fail "the log does not say the companion program is not on the medium"
# For her only, also when she runs it with an administrator's rights (as
# wine runs it): her own entry, nothing of the machine's.
[ -n "$(value "HKCU\\$entry" DisplayVersion)" ] || fail "/quiet /currentuser: no uninstall entry under HKCU"
[ -z "$(value "HKLM\\$entry" DisplayVersion)" ] || fail "/quiet /currentuser made an uninstall entry under HKLM"
"$wine" reg query "$component" </dev/null >/dev/null 2>&1 && fail "/quiet /currentuser registered the logon component"
pass "/quiet /currentuser installs for her only and returns 0"

# A file held open by another program, as Word holds Normal.dot and Windows
# a loaded font, until `release` is called.
hold() {
    # The earlier holder's "held" must not be taken for this one's.
    rm -f "$work/hold.log"
    "$wine" "$probe" hold "$("$wine" winepath -w "$1" </dev/null 2>/dev/null | tr -d '\r')" 'C:\release' \
        </dev/null >"$work/hold.log" 2>&1 &
    holder=$!
    for _ in $(seq 80); do grep -qs held "$work/hold.log" && break; sleep 0.25; done
    grep -qs held "$work/hold.log" || fail "could not hold $1 open: $(cat "$work/hold.log")"
}
release() {
    touch "$drive/release"
    wait "$holder"
    rm -f "$drive/release"
}

cp "$templates/Normal.dot" "$work/installed-normal.dot"
hold "$templates/Normal.dot"
run /quiet /currentuser '/log=C:\held.log'
release
[ "$code" = 1604 ] || fail "Normal.dot held open: exit code ${code:-none}, expected 1604: $(cat "$drive/held.log")"
no_window $runs "/quiet with Normal.dot held"
cmp -s "$templates/Normal.dot" "$work/installed-normal.dot" || fail "the held Normal.dot was changed"
grep -qE '(readable|copy) .*Normal\.dot.*: failed: .*in use by another program' "$drive/held.log" ||
    fail "the log does not name Normal.dot held open: $(cat "$drive/held.log")"
pass "Normal.dot held open: 1604, nothing changed"

# A later medium whose Vudida.ttf has other bytes, while Windows holds the
# installed one: replaced at the next start.
cp -r "$drive/medium/Glyphboard" "$drive/medium/Glyphboard2"
printf 'later' >>"$drive/medium/Glyphboard2/Vudida.ttf"
font=$(ls "$drive"/windows/Fonts/Vudida.ttf "$drive"/users/*/AppData/Local/Microsoft/Windows/Fonts/Vudida.ttf \
    2>/dev/null | head -1)
hold "$font"
installer='C:\medium\Glyphboard2\Glyphinstall.exe'
run /quiet /currentuser '/log=C:\upgrade.log'
installer='C:\medium\Glyphboard\Glyphinstall.exe'
[ "$code" = 3010 ] || { release; fail "changed font held: exit code ${code:-none}, expected 3010: $(cat "$drive/upgrade.log")"; }
no_window $runs "/quiet over a held font"
release
cmp -s "$font" "$drive/medium/Glyphboard2/Vudida.ttf" && fail "the held font was replaced while held"
# The restart completes it: wine's restart carries out the moves Windows
# does at its next start (PendingFileRenameOperations).
timeout 120 "$wine" wineboot -r </dev/null >/dev/null 2>&1
timeout 120 wineserver -w
cmp -s "$font" "$drive/medium/Glyphboard2/Vudida.ttf" || fail "after the restart the font is not the later medium's"
pass "a later medium while the font is held: 3010, and the later font in place after the restart"

# 3. Two quiet runs at once, given one log: one may wait for the other's
# lock; each leaves its whole record in the log, one after the other.
(
    runs=$((runs + 1))
    run /quiet /currentuser '/log=C:\both.log'
) &
first=$!
run /quiet /currentuser '/log=C:\both.log'
wait $first
runs=$((runs + 1))
for n in $((runs - 1)) $runs; do
    case "$(cat "$work/code.$n")" in 0 | 1618) ;; *) fail "two runs at once: exit code $(cat "$work/code.$n")" ;; esac
done
records=$(tr -d '\r' <"$drive/both.log" | awk '
    /^run started / { if (open) bad = 1; open = 1; starts++ }
    /^exit code /   { if (!open) bad = 1; open = 0; ends++ }
    END { print (bad || open ? "interleaved" : starts " " ends) }')
[ "$records" = "2 2" ] || fail "two runs on one log: $records: $(cat "$drive/both.log")"
pass "two quiet runs at once end with $(cat "$work/code.$((runs - 1))") and $(cat "$work/code.$runs"), each record whole in one log"

# 4. The quiet removal.
run /uninstall /quiet '/log=C:\uninstall.log'
[ "$code" = 0 ] || fail "/uninstall /quiet: exit code ${code:-none}: $(cat "$drive/uninstall.log")"
no_window $runs "/uninstall /quiet"
cmp -s "$templates/Normal.dot" "$drive/medium/Glyphboard/VovediVoda.dot" && fail "the template is still Normal.dot"
[ -f "$templates/OldNormal.dot" ] || fail "the removal lost the user's backup"
pass "/uninstall /quiet removes it without a message and returns 0"

# 5. For all users, right after that removal: the removal takes its
# program folder away a moment after it has ended, and an installation
# started meanwhile waits for that, so the folder it fills stays.
run /quiet /allusers '/log=C:\allusers.log'
[ "$code" = 0 ] || fail "/quiet /allusers: exit code ${code:-none}: $(cat "$drive/allusers.log")"
no_window $runs "/quiet /allusers"
sleep 3
for file in Glyphboard.exe Glyphinstall.exe VovediVoda.dot; do
    [ -f "$drive/Nurvel/$file" ] || fail "an installation right after a removal lost c:\\Nurvel\\$file"
done
pass "/quiet /allusers right after a removal keeps its program folder"

# The machine's part: the fonts in the Windows fonts folder, entered under
# HKLM; the Start menu and the entry of all users; the logon component.
fonts_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
our_fonts() {
    "$wine" reg query "$fonts_key" </dev/null 2>/dev/null | tr -d '\r' |
        grep -cE 'REG_SZ +(NurvelSans|NurvelSansB|Vudida|Dizever)\.ttf$'
}
for file in NurvelSans.ttf NurvelSansB.ttf Vudida.ttf Dizever.ttf; do
    cmp -s "$drive/windows/Fonts/$file" "$drive/medium/Glyphboard/$file" || fail "/quiet /allusers: no $file in the Windows fonts folder"
done
[ "$(our_fonts)" = 4 ] || fail "/quiet /allusers: $(our_fonts) of the 4 fonts entered under HKLM"
common_programs="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -f "$common_programs/Glyphboard.lnk" ] || fail "/quiet /allusers: no Start-menu entry for all users"
cmp -s "$templates/Normal.dot" "$drive/medium/Glyphboard/VovediVoda.dot" ||
    fail "/quiet /allusers: the installing user did not get the template"
version=$(value "HKLM\\$entry" DisplayVersion)
[ -n "$version" ] || fail "/quiet /allusers: no uninstall entry under HKLM"
quiet_uninstall=$(value "HKLM\\$entry" QuietUninstallString)
[ "$quiet_uninstall" = '"c:\Nurvel\Glyphinstall.exe" /uninstall /allusers /quiet' ] ||
    fail "the entry's QuietUninstallString is '$quiet_uninstall'"
stub=$(value "$component" StubPath)
[ "$stub" = '"c:\Nurvel\Glyphinstall.exe" /peruser /quiet' ] || fail "the logon component runs '$stub'"
[ "$(value "$component" Version)" = "${version//./,}" ] ||
    fail "the logon component's version is '$(value "$component" Version)', the medium's $version"
[ "$(value "$component" IsInstalled)" = 0x1 ] || fail "the logon component is not marked installed"
name=$("$wine" reg query "$component" /ve </dev/null 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p')
[ "$name" = Glyphboard ] || fail "the logon component is named '$name'"
# The installing user has had her part: her own copy of the component's
# Version keeps her logon from running it again.
[ "$(value "${component/HKLM/HKCU}" Version)" = "${version//./,}" ] ||
    fail "the installing user's part is not marked done for the logon component"
pass "/quiet /allusers: fonts under HKLM, Start menu, entry and logon component for $version"

# Run again, the same command changes nothing and adds nothing.
state() {
    for key in "HKLM\\$entry" "$component" "${component/HKLM/HKCU}" "$fonts_key"; do
        "$wine" reg query "$key" /s </dev/null 2>/dev/null | tr -d '\r' | grep -v EstimatedSize
    done
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' </dev/null 2>/dev/null |
        tr -d '\r' | grep -ci glyphboard
    "$wine" reg query 'HKLM\Software\Microsoft\Active Setup\Installed Components' </dev/null 2>/dev/null |
        tr -d '\r' | grep -c '5D2E8B31'
    (cd "$drive" && find Nurvel windows/Fonts "${templates#"$drive"/}" -type f -exec md5sum {} + | sort)
    # Shortcuts by name: a shortcut made again records the target's new time.
    (cd "$drive" && find "${common_programs#"$drive"/}" users/*/AppData/Roaming/Microsoft/Windows/'Start Menu' \
        -type f 2>/dev/null | sort)
}
before=$(state)
run /quiet /allusers '/log=C:\allusers2.log'
[ "$code" = 0 ] || fail "/quiet /allusers again: exit code ${code:-none}: $(cat "$drive/allusers2.log")"
after=$(state)
[ "$after" = "$before" ] || fail "/quiet /allusers again changed: $(diff <(echo "$before") <(echo "$after"))"
pass "/quiet /allusers again returns 0 and duplicates nothing"

# A second user's first logon: Windows runs the component's StubPath in
# her session (her profile, her %APPDATA%). Wine's session is its server's
# life: the first process names the user after USER, and `wineboot -u`
# makes her profile and her session's environment. Wine keeps one HKCU per
# prefix and runs no logon components itself, so her logon is the
# component's command run in her session, as Windows runs it.
# A user's logon in a session of her own, her profile made by wineboot as
# Windows makes a new user's: her roaming folder, no templates folder (Word
# makes it at its first start) and no Normal.dot.
log_on() {  # USER
    timeout 120 wineserver -w
    USER=$1 timeout 120 "$wine" wineboot -u </dev/null >/dev/null 2>&1
    [ -d "$drive/users/$1" ] || fail "wine made no profile for $1"
}
her_log() { echo "$drive/users/$1/AppData/Local/Glyphboard/Glyphinstall.log"; }
retry_value() { value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' 'Glyphboard user part'; }
installer=${stub%\"*}
installer=${installer#\"}

second=teacher2
log_on $second
her_templates="$drive/users/$second/AppData/Roaming/Microsoft/Templates"
[ -e "$her_templates" ] && fail "a new profile already has a templates folder: $(ls "$her_templates")"
ours=$(files_in "$templates")
USER=$second run /peruser /quiet
[ "$code" = 0 ] || fail "the logon component's command: exit code ${code:-none}: $(cat "$(her_log $second)")"
no_window $runs "/peruser /quiet"
grep -qx "user: $second" "$(her_log $second)" || fail "/peruser did not run as $second: $(cat "$(her_log $second)")"
grep -q '^create folder .*Templates.*: ok$' "$(her_log $second)" || fail "/peruser did not make her templates folder"
cmp -s "$her_templates/Normal.dot" "$drive/medium/Glyphboard/VovediVoda.dot" || fail "/peruser: her Normal.dot is not the template"
cmp -s "$her_templates/VovediVoda.dot" "$drive/medium/Glyphboard/VovediVoda.dot" || fail "/peruser: no personal template"
ls "$her_templates"/OldNormal* >/dev/null 2>&1 && fail "/peruser kept a Normal.dot she never had"
[ "$(files_in "$templates")" = "$ours" ] || fail "/peruser for $second changed the installing user's templates"
[ -z "$(retry_value)" ] || fail "a complete part is set to be tried again"
before=$(files_in "$her_templates")
USER=$second run /peruser /quiet
[ "$code" = 0 ] || fail "/peruser again: exit code ${code:-none}: $(cat "$(her_log $second)")"
[ "$(files_in "$her_templates")" = "$before" ] || fail "/peruser again changed her templates folder"
[ "$(grep -c '^exit code 0: done$' "$(her_log $second)")" = 2 ] || fail "her log does not hold both tries"
pass "a new user who never started Word: her logon command makes her templates folder and gives her the template"

# Her Word, started with her session, holds Normal.dot at her logon: her
# part cannot complete then (1604). It is tried again without IT: at her
# next logon (the command under her Run key, run as her logon runs it),
# or, for another teacher, when she next starts the palette. Each try
# leaves its record in her log; once done, nothing tries again.
word_holds() {  # USER FLAG
    rm -f "$work/word.log"
    USER=$1 "$wine" "$fakeword" /Started "$("$wine" winepath -w "$2" </dev/null 2>/dev/null | tr -d '\r')" \
        </dev/null >"$work/word.log" 2>&1 &
    word=$!
    for _ in $(seq 80); do grep -qs held "$work/word.log" && break; sleep 0.25; done
    grep -qs held "$work/word.log" || fail "the fake Word did not start: $(cat "$work/word.log")"
}
for teacher in teacher3 teacher4; do
    log_on $teacher
    word_holds $teacher "$work/word-ends"
    USER=$teacher run /peruser /quiet
    touch "$work/word-ends"
    wait $word
    rm -f "$work/word-ends"
    [ "$code" = 1604 ] || fail "$teacher's logon with Word running: exit code ${code:-none}, expected 1604"
    grep -q '^user part: not complete; tried again at the next logon or palette start$' "$(her_log $teacher)" ||
        fail "her log does not say the part is tried again: $(cat "$(her_log $teacher)")"
    [ "$(retry_value)" = "\"c:\\Nurvel\\Glyphinstall.exe\" /peruser /quiet" ] ||
        fail "her part is not set to be tried again: '$(retry_value)'"
    templates_of=$drive/users/$teacher/AppData/Roaming/Microsoft/Templates
    cmp -s "$templates_of/Normal.dot" "$drive/medium/Glyphboard/VovediVoda.dot" && fail "$teacher got the template while Word held it"
    timeout 120 wineserver -w
    if [ $teacher = teacher3 ]; then
        # Her next logon runs the command under her Run key.
        printf '@echo off\r\nstart "" /wait %s\r\n' "$(retry_value)" >"$drive/logon.cmd"
        USER=$teacher timeout 120 "$wine" cmd /c 'C:\logon.cmd' </dev/null >/dev/null 2>&1
    else
        # She starts the palette before her next logon.
        USER=$teacher "$wine" 'C:\Nurvel\Glyphboard.exe' </dev/null >/dev/null 2>&1 &
        for _ in $(seq 120); do [ -z "$(retry_value)" ] && break; sleep 0.5; done
        "$wine" taskkill /f /im Glyphboard.exe </dev/null >/dev/null 2>&1
    fi
    for _ in $(seq 40); do [ -z "$(retry_value)" ] && break; sleep 0.25; done
    [ -z "$(retry_value)" ] || fail "$teacher's part is still set to be tried again: $(cat "$(her_log $teacher)")"
    cmp -s "$templates_of/Normal.dot" "$drive/medium/Glyphboard/VovediVoda.dot" ||
        fail "$teacher did not get the template on the next try: $(cat "$(her_log $teacher)")"
    [ "$(grep -c '^run started ' "$(her_log $teacher)")" = 2 ] || fail "$teacher's log does not hold both tries"
    tail -1 "$(her_log $teacher)" | grep -qx 'exit code 0: done' || fail "$teacher's last try did not end with 0"
    timeout 120 wineserver -w
done
installer='C:\medium\Glyphboard\Glyphinstall.exe'
pass "Word holding Normal.dot at logon: her part completes at her next logon, or at her palette start, each try logged"

# The removal as IT runs it: the entry's QuietUninstallString as it stands.
# A file held open (the palette running) makes it fail with 1603 and keep
# what lets the same command run again; once the file is let go, it
# completes.
printf '@echo off\r\nstart "" /wait %s\r\necho exit=%%ERRORLEVEL%%\r\n' "$quiet_uninstall" >"$drive/it.cmd"
hold "$drive/Nurvel/Glyphboard.exe"
code=$(timeout 120 "$wine" cmd /c 'C:\it.cmd' </dev/null 2>/dev/null | tr -d '\r' | sed -n 's/^exit=//p')
release
[ "$code" = 1603 ] || fail "the QuietUninstallString with a file held: exit code ${code:-none}, expected 1603"
sleep 3
for file in Glyphinstall.exe Glyphboard.exe; do
    [ -e "$drive/Nurvel/$file" ] || fail "a failed removal took away c:\\Nurvel\\$file"
done
[ "$(value "HKLM\\$entry" QuietUninstallString)" = "$quiet_uninstall" ] || fail "a failed removal took away the entry"
"$wine" reg query "$component" </dev/null >/dev/null 2>&1 || fail "a failed removal took away the logon component"
pass "a removal that cannot delete a held file: 1603, the uninstaller, the entry and the logon component kept"
quiet_uninstall=$(value "HKLM\\$entry" QuietUninstallString)
printf '@echo off\r\nstart "" /wait %s\r\necho exit=%%ERRORLEVEL%%\r\n' "$quiet_uninstall" >"$drive/it.cmd"
code=$(timeout 120 "$wine" cmd /c 'C:\it.cmd' </dev/null 2>/dev/null | tr -d '\r' | sed -n 's/^exit=//p')
[ "$code" = 0 ] || fail "the QuietUninstallString once the file was let go: exit code ${code:-none}"
for _ in $(seq 40); do [ -e "$drive/Nurvel" ] || break; sleep 0.25; done
[ -e "$drive/Nurvel" ] && fail "the removal left c:\\Nurvel: $(ls "$drive/Nurvel")"
[ -z "$(value "HKLM\\$entry" DisplayVersion)" ] || fail "the removal left the uninstall entry"
"$wine" reg query "$component" </dev/null >/dev/null 2>&1 && fail "the removal left the logon component"
"$wine" reg query "${component/HKLM/HKCU}" </dev/null >/dev/null 2>&1 && fail "the removal left the user's mark of the logon component"
ls "$common_programs"/*Glyphboard* >/dev/null 2>&1 && fail "the removal left a Start-menu entry"
for file in NurvelSans.ttf NurvelSansB.ttf Vudida.ttf Dizever.ttf; do
    [ -e "$drive/windows/Fonts/$file" ] && fail "the removal left $file"
done
[ "$(our_fonts)" = 0 ] || fail "the removal left $(our_fonts) font entries under HKLM"
[ -e "$templates/Normal.dot" ] && fail "the removal left the template as Normal.dot"
[ -e "$templates/VovediVoda.dot" ] && fail "the removal left VovediVoda.dot"
cmp -s "$templates/OldNormal.dot" <(printf 'the user'"'"'s own Normal.dot\r\n') || fail "the removal lost the teacher's backup"
# The second user keeps what her logon gave her: Windows's stamp of the
# component in her own registry would keep it from coming back.
cmp -s "$her_templates/Normal.dot" "$drive/medium/Glyphboard/VovediVoda.dot" || fail "the removal took $second's template"
run /uninstall /quiet
[ "$code" = 1605 ] || fail "/uninstall /quiet with nothing installed: exit code ${code:-none}, expected 1605"
pass "the QuietUninstallString removes everything but the teacher's backups and returns 0, then 1605"

# 6. A c:\Nurvel that another account made beforehand, holding a DLL that
# every teacher's palette would load and hard links to a file elsewhere,
# one of them under a name the installation copies: the folder ends up
# holding exactly the installation's files, and the file elsewhere is as
# it was, with no name left in c:\Nurvel.
mkdir -p "$drive/Nurvel" "$drive/elsewhere"
printf 'a file of its own\r\n' >"$drive/elsewhere/hers.txt"
printf 'planted' >"$drive/Nurvel/version.dll"
ln "$drive/elsewhere/hers.txt" "$drive/Nurvel/notes.txt"
ln "$drive/elsewhere/hers.txt" "$drive/Nurvel/GlyphboardGuide.html"
run /quiet /allusers '/log=C:\planted.log'
[ "$code" = 0 ] || fail "/quiet /allusers over a planted c:\\Nurvel: exit code ${code:-none}: $(cat "$drive/planted.log")"
held=$(cd "$drive/Nurvel" && ls | sort | tr '\n' ' ')
[ "$held" = "Glyphboard.exe GlyphboardGuide.html GlyphboardGuide.pdf Glyphinstall.exe VovediVoda.dot " ] ||
    fail "c:\\Nurvel holds: $held"
for file in Glyphboard.exe GlyphboardGuide.html GlyphboardGuide.pdf VovediVoda.dot Glyphinstall.exe; do
    cmp -s "$drive/Nurvel/$file" "$drive/medium/Glyphboard/$file" || fail "c:\\Nurvel\\$file is not the medium's"
done
cmp -s "$drive/elsewhere/hers.txt" <(printf 'a file of its own\r\n') || fail "the file elsewhere was written through a hard link"
[ "$(stat -c %h "$drive/elsewhere/hers.txt")" = 1 ] || fail "a hard link to the file elsewhere stays in c:\\Nurvel"
pass "a planted c:\\Nurvel: it holds exactly the installation's files, nothing elsewhere written"

# A c:\Nurvel that is a link to another folder: refused before anything is
# changed, the log naming it, nothing written through it.
run /uninstall /quiet /allusers
[ "$code" = 0 ] || fail "the removal before the link: exit code ${code:-none}"
for _ in $(seq 40); do [ -e "$drive/Nurvel" ] || break; sleep 0.25; done
[ -e "$drive/Nurvel" ] && fail "the removal left c:\\Nurvel: $(ls "$drive/Nurvel")"
mkdir -p "$drive/elsewhere/folder"
printf 'kept\r\n' >"$drive/elsewhere/folder/kept.txt"
ln -s "$drive/elsewhere/folder" "$drive/Nurvel"
before=$(files_in "$drive/elsewhere"; files_in "$templates"; ls "$drive/windows/Fonts")
run /quiet /allusers '/log=C:\linked.log'
after=$(files_in "$drive/elsewhere"; files_in "$templates"; ls "$drive/windows/Fonts")
rm "$drive/Nurvel"
[ "$code" = 1603 ] || fail "/quiet /allusers over a link: exit code ${code:-none}, expected 1603: $(cat "$drive/linked.log")"
grep -qE '^program folder c:\\Nurvel: failed: "c:\\Nurvel" is a link .*; nothing was changed$' "$drive/linked.log" ||
    fail "the log does not name the link: $(cat "$drive/linked.log")"
[ "$after" = "$before" ] || fail "a run refused over a link changed: $(diff <(echo "$before") <(echo "$after"))"
[ -z "$(value "HKLM\\$entry" DisplayVersion)" ] || fail "a run refused over a link made the uninstall entry"
pass "a c:\\Nurvel that is a link: 1603, named in the log, nothing written through it or anywhere else"

# The window check sees a window where there is one: the wizard, run with
# no switch and closed before Yes, which then ends as cancelled.
run &
wizard=$!
runs=$((runs + 1))
for _ in $(seq 120); do
    made_window $runs && break
    sleep 0.25
done
made_window $runs || fail "the wizard's window is not seen in the trace"
for _ in $(seq 40); do
    "$wine" "$probe" close </dev/null >/dev/null 2>&1 && break
    sleep 0.25
done
wait $wizard
[ "$(cat "$work/code.$runs")" = 1602 ] || fail "the wizard closed before Yes: exit code $(cat "$work/code.$runs"), expected 1602"
pass "the wizard's window is seen where the quiet runs made none; closed before Yes it returns 1602"
