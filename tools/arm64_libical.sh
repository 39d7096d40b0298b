#!/bin/sh
# The iCalendar development files for the arm64 cross build, under build/.
# Debian's libical-dev cannot be installed for two architectures at once
# (installing the arm64 one removes the machine's own), so its arm64 package
# is unpacked here, with its libraries pointed at the arm64 run-time library
# installed through multiarch (libical3:arm64). Only the tests use it: they
# read the program's calendars back with libical.
#   arm64_libical.sh [DIR]     (default build/arm64-libical)
set -eu
out=${1:-build/arm64-libical}
[ -f "$out/pkgconfig/libical.pc" ] && exit 0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
(cd "$scratch" && apt-get download -q libical-dev:arm64 >/dev/null 2>&1) || {
    echo "could not fetch libical-dev:arm64 (run apt-get update)"
    exit 1
}
dpkg-deb -x "$scratch"/libical-dev_*_arm64.deb "$scratch/root"
mkdir -p "$out/pkgconfig" "$out/lib" "$out/include"
out=$(realpath "$out")
cp -R "$scratch/root/usr/include/." "$out/include/"
for lib in ical icalss icalvcal; do
    ln -sf "/usr/lib/aarch64-linux-gnu/lib$lib.so.3" "$out/lib/lib$lib.so"
done
sed -e "s|^libdir=.*|libdir=$out/lib|" -e "s|^includedir=.*|includedir=$out/include|" \
    "$scratch/root/usr/lib/aarch64-linux-gnu/pkgconfig/libical.pc" >"$out/pkgconfig/libical.pc"
