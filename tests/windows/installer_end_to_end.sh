#!/usr/bin/env bash
# Installs the Windows medium in a wine prefix on an X display, clicking
# through the wizard like a user, and checks what lands. Runs inside
# tools/wine-desktop.sh, which provides DISPLAY, WINEPREFIX and WINE and
# removes the prefix, its wine server and the display afterwards:
#
#   tools/wine-desktop.sh --display :N -- installer_end_to_end.sh MEDIUM-ZIP PROBE-EXE
#
# 1. a first installation over the user's own Normal.dot;
# 2. a second one, which keeps the first backup;
# 3. one with Normal.dot held open by another program: the word-processor
#    page, then Yes after the file is let go completes it;
# 4. a second medium whose font bytes differ, while the font is held: no
#    word-processor page, the font is replaced at the next start;
# then the installed Glyphboard.exe is started and its window looked for;
# 5. the uninstall, its message read for ten seconds as a person reads it,
#    leaves only the user's backups;
# 6. a fonts folder the user may not write: the fonts go into her own;
# 7. Yes while another installation holds the lock: the wizard says it
#    waits and goes on answering, then installs once the lock is free;
# 8. /currentuser /log=FILE run by an administrator: the wizard installs
#    for her alone, and the log holds each step.
set -uo pipefail
zip=$1 probe=$2
: "${WINEPREFIX:?run under tools/wine-desktop.sh}" "${DISPLAY:?run under tools/wine-desktop.sh}"
wine=${WINE:-wine}
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (tools/deps/windows-test.txt)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/glyphinstall-e2e-XXXXXX")
# A fonts folder made read-only is made writable again however the test
# ends, so that the prefix can be removed.
unlock_fonts() {
    [ -n "${fonts_folder:-}" ] || return 0
    chattr -i "$fonts_folder" 2>/dev/null
    chmod u+w "$fonts_folder"
}
# Root writes whatever the permission bits say; the immutable flag stops it too.
lock_fonts() { chattr +i "$fonts_folder" 2>/dev/null || chmod a-w "$fonts_folder"; }
trap 'unlock_fonts; rm -rf "$work"' EXIT

# GLYPHINSTALL_E2E_SCREENSHOT=file.png keeps a picture of the screen at a failure.
fail() {
    echo "FAIL: $*"
    [ -n "${GLYPHINSTALL_E2E_SCREENSHOT:-}" ] && import -window root "$GLYPHINSTALL_E2E_SCREENSHOT" 2>/dev/null
    exit 1
}
pass() { echo "PASS: $*"; }

run_probe() { "$wine" "$probe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" </dev/null 2>/dev/null | tr -d '\r'; }

wizard_caption='تثبيت برنامج Glyphboard'
uninstall_caption='إزالة Glyphboard'
restart_note='أعد تشغيل الجهاز ليكتمل تحديث الخطوط'
user_fonts_note='ثُبّتت الخطوط لحسابك فقط، فلا صلاحية لك على خطوط الجهاز'
yes_caption='<  نعم'
success='تم التثبيت بنجاح'
farewell='لا تنسونا من دعائكم'
word_running='برنامج الوورد يعمل الآن، فضلا أغلق الوورد ثم اضغض مفتاح نعم'

# The prefix reports Windows 10, whose build reads a user's own fonts.
"$wine" reg add 'HKCU\Software\Wine' /v Version /d win10 /f </dev/null >/dev/null 2>&1

# The prefix's templates folder, as the installer computes it: the known
# roaming folder's, with the user's own Normal.dot of known bytes.
templates=$(unix_path "$(run_probe templates)")
[ -n "$templates" ] || fail "no templates folder"
case "$templates" in
*/AppData/Roaming/Microsoft/Templates/) ;;
*) fail "the templates folder is not the known roaming folder's: $templates" ;;
esac
mkdir -p "$templates"
printf 'the user'"'"'s own Normal.dot\r\n' >"$work/user-normal.dot"
cp "$work/user-normal.dot" "$templates/Normal.dot"

# The medium as a teacher gets it: unpacked from the zip onto drive C.
media="$WINEPREFIX/drive_c/medium"
mkdir -p "$media"
(cd "$media" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
medium="$media/Glyphboard"
[ -f "$medium/Glyphinstall.exe" ] || fail "no Glyphinstall.exe in the medium"

shown() { run_probe texts | grep -qxF -- "$1"; }
wait_shown() {  # TEXT SECONDS
    for _ in $(seq $(($2 * 4))); do shown "$1" && return 0; sleep 0.25; done
    return 1
}

# Twips of the layout to pixels of the client area (15 twips a pixel):
# the page lies at 30, 0; the buttons are Command1 (120, 1260, 960, 375) on
# the welcome view and Command3 (45, 1245, 780, 375) and Command6 (30, 1245,
# 960, 375) on their pages.
click() {  # X Y in client pixels
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
click_next() { click 40 96; }
click_yes() { click 31 95; }
click_success_next() { click 36 95; }

start_wizard() {
    (cd "$medium" && "$wine" Glyphinstall.exe </dev/null >"$work/wizard.log" 2>&1 &)
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$wizard_caption\$" | head -1)
    [ -n "$window" ] || fail "the wizard window did not appear"
    wait_shown "$wizard_caption" 20 || fail "the wizard shows no title"
}

close_wizard() {
    run_probe close
    for _ in $(seq 40); do [ -z "$(run_probe texts)" ] && return 0; sleep 0.25; done
    fail "the wizard did not close"
}

consent_then_yes() {
    click_next
    shown "$yes_caption" && fail "Yes is shown before the fifth tick"
    wait_shown "$yes_caption" 15 || fail "Yes did not appear"
    click_yes
}

same() { cmp -s "$1" "$2"; }
windows="$WINEPREFIX/drive_c/windows"
fonts_folder=$(find "$windows" -maxdepth 1 -iname fonts -type d | head -1)
nurvel="$WINEPREFIX/drive_c/Nurvel"

check_installed() {  # what the first installation left
    same "$templates/OldNormal.dot" "$work/user-normal.dot" || fail "OldNormal.dot is not the user's Normal.dot"
    same "$templates/Normal.dot" "$medium/VovediVoda.dot" || fail "Normal.dot is not VovediVoda.dot"
    for font in NurvelSans.ttf NurvelSansB.ttf Vudida.ttf Dizever.ttf; do
        same "$fonts_folder/$font" "$medium/$font" || fail "$font is not in the fonts folder"
    done
    for file in Glyphboard.exe GlyphboardGuide.html GlyphboardGuide.pdf; do
        same "$nurvel/$file" "$medium/$file" || fail "$file is not in c:\\Nurvel"
    done
    # The companion program is not on the medium, so not installed either.
    for file in NurvelT.nrv NurvelV.nrv Docpush.exe; do
        [ ! -e "$nurvel/$file" ] || fail "c:\\Nurvel holds $file, which the medium does not carry"
    done
    local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
    for entry in "Al-DizaDorvan (TrueType)=Vudida.ttf" "Al-ZavuraDorvan (TrueType)=Dizever.ttf" \
                 "NurvelSans (TrueType)=NurvelSans.ttf" "NurvelSans Bold (TrueType)=NurvelSansB.ttf"; do
        "$wine" reg query "$key" /v "${entry%%=*}" </dev/null 2>/dev/null | tr -d '\r' |
            grep -q "REG_SZ *${entry#*=}\$" || fail "no registry value ${entry%%=*} = ${entry#*=}"
    done
    run_probe families Al-DizaDorvan Al-ZavuraDorvan NurvelSans >"$work/families" ||
        fail "GDI does not know the fonts: $(cat "$work/families")"
    same "$templates/VovediVoda.dot" "$medium/VovediVoda.dot" || fail "VovediVoda.dot is not among the personal templates"
    shortcut_there Glyphboard.lnk || fail "no start-menu entry Glyphboard.lnk"
    shortcut_there "$guide_shortcut" || fail "no start-menu entry for the guide"
    uninstall_entry | grep -q 'Glyphinstall.exe" /uninstall' || fail "no uninstall entry"
}

guide_shortcut='دليل Glyphboard.lnk'
shortcut_there() {  # NAME
    local folder
    while read -r folder; do
        [ -f "$(unix_path "$folder")/$1" ] && return 0
    done < <(run_probe programs)
    return 1
}
uninstall_entry() {
    local root
    for root in HKCU HKLM; do
        "$wine" reg query "$root\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glyphboard" \
            /v UninstallString </dev/null 2>/dev/null | tr -d '\r' | grep UninstallString
    done
}

# 1. The first installation. The pages and the logo lie over the welcome
# view as designed, each page's box under its captions and buttons.
start_wizard
layers=$(run_probe layers)
expected_layers=$(printf 'page over its box\npage over its box\npage over its box\nicon\npage over its box')
[ "$layers" = "$expected_layers" ] || fail "the wizard's layers, topmost first, are: $layers"
shown "Windows 10 " || fail "the greeting does not name Windows 10: $(run_probe texts)"
# Wine names the prefix's user after USER (the test runs once with an
# Arabic one): the greeting and the templates folder carry it unchanged.
user=${USER:-$(id -un)}
shown "$user" || fail "the greeting does not name the user $user: $(run_probe texts)"
case "$templates" in
*/users/"$user"/*) ;;
*) fail "the templates folder is not in the profile of $user: $templates" ;;
esac
consent_then_yes
wait_shown "$success" 30 || fail "no success page after the first installation: $(run_probe texts)"
check_installed
click_success_next
wait_shown "$farewell" 10 || fail "Next on the success page shows no farewell page"
close_wizard
pass "first installation: backup, template, fonts registered, program files, success page"

# 2. A second installation keeps the first backup.
start_wizard
consent_then_yes
wait_shown "$success" 30 || fail "no success page after the second installation: $(run_probe texts)"
check_installed
close_wizard
pass "second installation keeps the user's backup"

# 3. Normal.dot held open by another program.
cp "$work/user-normal.dot" "$templates/Normal.dot"
rm -f "$templates/OldNormal.dot"
release="$work/release"
hold_path="$("$wine" winepath -w "$templates/Normal.dot" </dev/null 2>/dev/null | tr -d '\r')"
release_path="$("$wine" winepath -w "$release" </dev/null 2>/dev/null | tr -d '\r')"
"$wine" "$probe" hold "$hold_path" "$release_path" </dev/null >"$work/hold.log" 2>&1 &
holder=$!
for _ in $(seq 80); do grep -q held "$work/hold.log" && break; sleep 0.25; done
grep -q held "$work/hold.log" || fail "could not hold Normal.dot open: $(cat "$work/hold.log")"
start_wizard
consent_then_yes
wait_shown "$word_running" 30 || fail "no word-processor page with Normal.dot held open: $(run_probe texts)"
shown "$yes_caption" || fail "Yes is not offered again on the word-processor page"
shown "$success" && fail "the success page shows although Normal.dot was held open"
same "$templates/Normal.dot" "$work/user-normal.dot" || fail "the held Normal.dot was changed"
touch "$release"
wait "$holder"
click_yes
wait_shown "$success" 30 || fail "Yes after letting Normal.dot go did not complete: $(run_probe texts)"
check_installed
close_wizard
pass "Normal.dot held open: word-processor page, then Yes completes"

# 4. A later medium whose Vudida.ttf has other bytes, while the font file
# is held open as Windows holds a loaded font: never the word-processor
# page; the new file takes its place at the next start.
medium2="$media/Glyphboard2"
cp -r "$medium" "$medium2"
printf 'later' >>"$medium2/Vudida.ttf"
release2="$work/release2"
font_path="$("$wine" winepath -w "$fonts_folder/Vudida.ttf" </dev/null 2>/dev/null | tr -d '\r')"
"$wine" "$probe" hold "$font_path" "$("$wine" winepath -w "$release2" </dev/null 2>/dev/null | tr -d '\r')" \
    </dev/null >"$work/hold2.log" 2>&1 &
holder2=$!
for _ in $(seq 80); do grep -qs held "$work/hold2.log" && break; sleep 0.25; done
grep -q held "$work/hold2.log" || fail "could not hold Vudida.ttf open: $(cat "$work/hold2.log")"
medium_before=$medium
medium=$medium2
start_wizard
consent_then_yes
wait_shown "$success" 30 || fail "no success page with the changed font held: $(run_probe texts)"
shown "$word_running" && fail "the word-processor page shows for a held font"
run_probe texts | grep -qF -- "$restart_note" || fail "the success page does not ask for a restart: $(run_probe texts)"
pending=$({ "$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations
            "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\RunOnce'; } </dev/null 2>/dev/null | tr -d '\r')
echo "$pending" | grep -qi 'Vudida.ttf' || fail "no replacement of Vudida.ttf at the next start: $pending"
close_wizard
touch "$release2"
wait "$holder2"
medium=$medium_before
pass "changed font held: replaced at the next start, restart asked, no word-processor page"

# The installed palette starts and shows its window.
before=$(xdotool search --onlyvisible --name 'Glyphboard' 2>/dev/null | sort)
(cd "$nurvel" && "$wine" 'C:\Nurvel\Glyphboard.exe' </dev/null >"$work/palette.log" 2>&1 &)
appeared=
for _ in $(seq 120); do
    now=$(xdotool search --onlyvisible --name 'Glyphboard' 2>/dev/null | sort)
    appeared=$(comm -13 <(echo "$before") <(echo "$now") | head -1)
    [ -n "$appeared" ] && break
    sleep 0.25
done
[ -n "$appeared" ] || fail "the installed Glyphboard.exe shows no window"
pass "the installed Glyphboard.exe shows its window: $(xdotool getwindowname "$appeared")"
"$wine" taskkill /f /im Glyphboard.exe </dev/null >/dev/null 2>&1
sleep 1

# 5. The uninstall, as the system's list of programs starts it.
(cd "$nurvel" && "$wine" 'C:\Nurvel\Glyphinstall.exe' /uninstall </dev/null >"$work/uninstall.log" 2>&1 &)
box=$(timeout 60 xdotool search --sync --onlyvisible --name "^$uninstall_caption\$" | head -1)
[ -n "$box" ] || fail "the uninstaller shows no message"
# A person takes her time to read it: the folder goes all the same.
sleep 10
xdotool key --window "$box" Return
for _ in $(seq 40); do [ -d "$nurvel" ] || break; sleep 0.25; done
[ -d "$nurvel" ] && fail "c:\\Nurvel is still there: $(ls "$nurvel")"
for font in NurvelSans.ttf NurvelSansB.ttf Vudida.ttf Dizever.ttf; do
    [ -e "$fonts_folder/$font" ] && fail "$font is still in the fonts folder"
done
"$wine" reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'Al-DizaDorvan (TrueType)' \
    </dev/null >/dev/null 2>&1 && fail "Al-DizaDorvan is still registered"
shortcut_there Glyphboard.lnk && fail "the start-menu entry is still there"
shortcut_there "$guide_shortcut" && fail "the guide's start-menu entry is still there"
[ -n "$(uninstall_entry)" ] && fail "the uninstall entry is still there"
left=$(cd "$templates" && ls | sort | tr '\n' ' ')
[ "$left" = "OldNormal.dot " ] || fail "the templates folder holds more than the backup: $left"
same "$templates/OldNormal.dot" "$work/user-normal.dot" || fail "the backup changed"
pass "uninstall: only the user's backup is left"

# 6. A fonts folder this user may not write: her own fonts folder and HKCU.
# (The wizard itself asks the file system, by making a file there.)
cp "$work/user-normal.dot" "$templates/Normal.dot"
lock_fonts
start_wizard
consent_then_yes
wait_shown "$success" 30 || { unlock_fonts; fail "no success page with the fonts folder read-only: $(run_probe texts)"; }
run_probe texts | grep -qF -- "$user_fonts_note" ||
    { unlock_fonts; fail "the success page does not say the fonts are the user's own: $(run_probe texts)"; }
unlock_fonts
close_wizard
own_fonts=$(find "$WINEPREFIX/drive_c/users" -ipath '*/AppData/Local/Microsoft/Windows/Fonts' -type d | head -1)
[ -n "$own_fonts" ] || fail "no fonts folder of the user's own"
for font in Vudida.ttf Dizever.ttf; do
    same "$own_fonts/$font" "$medium/$font" || fail "$font is not in the user's own fonts folder"
done
"$wine" reg query 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'Al-DizaDorvan (TrueType)' \
    </dev/null 2>/dev/null | tr -d '\r' | grep -q 'REG_SZ *[A-Z]:.*\\Vudida.ttf$' ||
    fail "Al-DizaDorvan is not registered for the user with its full path"
if run_probe families Al-DizaDorvan >"$work/own-families"; then
    echo "NOTE: this wine's GDI reads the user's own fonts"
else
    echo "NOTE: this wine's GDI does not find the user's own fonts; files and registry checked"
fi
pass "fonts folder read-only: the user's own fonts, registered in HKCU, said on the success page"

# 7. Another installation holds the lock when Yes is pressed: the wizard
# says that it waits, keeps answering, and installs once the lock is free.
release3="$work/release3"
"$wine" "$probe" lock "$("$wine" winepath -w "$release3" </dev/null 2>/dev/null | tr -d '\r')" \
    </dev/null >"$work/lock.log" 2>&1 &
locker=$!
for _ in $(seq 80); do grep -qs locked "$work/lock.log" && break; sleep 0.25; done
grep -qs locked "$work/lock.log" || fail "could not take the installation lock: $(cat "$work/lock.log")"
start_wizard
consent_then_yes
waiting='برنامج تثبيت آخر يعمل الآن، وسيبدأ التثبيت وحده حين ينتهي…'
wait_shown "$waiting" 15 || { touch "$release3"; fail "the wizard does not say that it waits: $(run_probe texts)"; }
sleep 3
shown "$waiting" || { touch "$release3"; fail "the wizard stopped answering while it waited"; }
shown "$yes_caption" && { touch "$release3"; fail "Yes is offered while the wizard waits"; }
shown "$success" && { touch "$release3"; fail "the wizard installed while another installation held the lock"; }
touch "$release3"
wait "$locker"
wait_shown "$success" 30 || fail "the wizard did not install once the lock was free: $(run_probe texts)"
close_wizard
pass "Yes while another installation runs: the wizard says it waits, answers, then installs"

# 8. An administrator's /currentuser through the wizard, as winget --scope
# user --interactive passes it: her own entry only, nothing of the
# machine's, and each step in the log.
machine_entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glyphboard'
"$wine" cmd /c 'start "" /wait C:\Nurvel\Glyphinstall.exe /uninstall /quiet /allusers' </dev/null >/dev/null 2>&1
for _ in $(seq 40); do [ -d "$nurvel" ] || break; sleep 0.25; done
"$wine" reg query "$machine_entry" </dev/null >/dev/null 2>&1 && fail "the machine's installation was not removed"
(cd "$medium" && "$wine" Glyphinstall.exe /currentuser '/log=C:\wizard.log' </dev/null >"$work/wizard.log" 2>&1 &)
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$wizard_caption\$" | head -1)
[ -n "$window" ] || fail "the wizard window did not appear for /currentuser"
consent_then_yes
wait_shown "$success" 30 || fail "no success page for /currentuser: $(run_probe texts)"
close_wizard
"$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glyphboard' /v DisplayVersion \
    </dev/null >/dev/null 2>&1 || fail "/currentuser: no entry of her own under HKCU"
"$wine" reg query "$machine_entry" </dev/null >/dev/null 2>&1 && fail "/currentuser made an entry for the whole machine"
"$wine" reg query 'HKLM\Software\Microsoft\Active Setup\Installed Components\{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}' \
    </dev/null >/dev/null 2>&1 && fail "/currentuser registered the logon component"
log="$WINEPREFIX/drive_c/wizard.log"
for line in '^for: this user$' '^window: shown$' '^installation lock: taken$' \
            '^copy .*Glyphboard\.exe -> c:\\Nurvel\\Glyphboard\.exe: ok$' '^register font .*Vudida\.ttf: ok$' \
            '^set HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Glyphboard\\DisplayName = Glyphboard: ok$' \
            '^exit code 0: done$'; do
    grep -qE "$line" "$log" || fail "the wizard's log has no line $line: $(cat "$log")"
done
pass "/currentuser /log= through the wizard: her own installation, each step in the log"
