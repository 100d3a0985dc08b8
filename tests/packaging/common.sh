# Shared by the packaging checks: what an installation holds, and the rules for skipping.

# A check that cannot run for this user exits with this status, which CTest reports as skipped.
# As root, where CI runs, every check runs.
readonly SKIPPED=77

# Fails the check, naming the missing commands and the Debian packages that bring them, unless
# every command is there: a check that quietly does not run checks nothing. Arguments: pairs of
# command and package.
require_tools() {
    local missing=()
    while [ $# -gt 0 ]; do
        command -v "$1" >/dev/null 2>&1 || missing+=(" $1 (Debian package $2)")
        shift 2
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local IFS=,
        fail "not installed:${missing[*]}; scripts/install-deps installs them."
    fi
}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

readonly APP_ID=io.github.kovarintocsv.KovarinToCSV

# Every file an installation holds, relative to its prefix, sorted.
expected_files() {
    LC_ALL=C sort <<LIST
bin/kovarintocsv
bin/kovarintocsv-cli
share/applications/$APP_ID.desktop
share/doc/kovarintocsv/changelog.gz
share/doc/kovarintocsv/copyright
share/icons/hicolor/256x256/apps/$APP_ID.png
share/icons/hicolor/48x48/apps/$APP_ID.png
share/icons/hicolor/scalable/apps/$APP_ID.svg
share/man/man1/kovarintocsv-cli.1.gz
share/man/man1/kovarintocsv.1.gz
share/metainfo/$APP_ID.metainfo.xml
share/mime/packages/$APP_ID.xml
LIST
}

# The regular files below a folder, relative to it, sorted.
files_below() {
    (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort)
}

# Fails unless the two sorted lists of files are the same, showing the difference.
same_files() {
    local difference
    difference=$(diff <(expected_files) <(echo "$1")) ||
        fail "files differ from the expected ones (< expected, > found):"$'\n'"$difference"
}

# Fails unless the program prints its name and the project's version.
check_version() {
    local printed
    printed=$("$1" --version) || fail "$1 --version exited with status $?"
    [ "$printed" = "kovarintocsv-cli $2" ] || fail "$1 --version printed '$printed'"
}

# Fails unless each PNG's width and height are those its folder names.
check_icon_sizes() {
    local png size width height
    for png in "$1"/*x*/apps/*.png; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        # The width and the height are the big-endian numbers at bytes 16 and 20 of a PNG.
        width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
        height=$(od -An -tu1 -j20 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
        [ "${width}x$height" = "$size" ] || fail "$png is ${width}x$height"
    done
}

# Fails unless each manual page, plain or compressed, renders without a warning, both as man-db
# shows it (what lintian checks) and with every warning of groff.
check_manual_pages() {
    local page warnings
    for page in "$@"; do
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man warns about $page:"$'\n'"$warnings"
        warnings=$(zcat -f "$page" | groff -man -ww -z -Tutf8 2>&1)
        [ -z "$warnings" ] || fail "groff warns about $page:"$'\n'"$warnings"
    done
}

# Fails unless a compressed file is exactly what gzip -9n makes of its contents.
check_gzip_9n() {
    local file
    for file in "$@"; do
        gzip -cd "$file" | gzip -9n | cmp -s - "$file" || fail "$file is not compressed with gzip -9n"
    done
}
