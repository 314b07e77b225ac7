# Sourced by the tests that run Windows programs in a wine prefix of their
# own, with the null display driver and no display:
#
#   . "$(dirname "$0")/null_prefix.sh" NAME
#
# makes a scratch folder $work (NAME-XXXXXX in the temporary folder), a
# prefix $WINEPREFIX in it set up as Windows 10, its C: drive $drive, the
# loader $wine, and fail and pass for the test's lines. The folder goes,
# with the prefix's wine server and the programs it runs, however the test
# ends.
work=$(mktemp -d "${TMPDIR:-/tmp}/$1-XXXXXX")
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=$("$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-loader.sh")
cleanup() {
    wineserver -k 2>/dev/null
    timeout 60 wineserver -w 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
pass() { echo "PASS: $*"; }

mkdir -p "$WINEPREFIX"
timeout 300 "$wine" wineboot -i </dev/null >/dev/null 2>&1
timeout 120 "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
timeout 120 "$wine" reg add 'HKCU\Software\Wine' /v Version /d win10 /f </dev/null >/dev/null 2>&1
# The desktop takes its driver when it starts: let the one wineboot started
# end, so that the next one starts with the null driver.
timeout 120 wineserver -w
drive=$WINEPREFIX/drive_c
