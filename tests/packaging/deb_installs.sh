#!/bin/sh
# The package built by `make deb`, unpacked into a scratch root: lintian
# finds no error in it, and the program in it runs, answers a command and
# shows its help file, with the man page and completion in their places.
set -eu
build=$1
deb=$(ls "$build"/zorvantic_*.deb)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

lintian --fail-on error --tag-display-limit 0 "$deb"

dpkg -x "$deb" "$scratch/root"
root=$scratch/root
for file in usr/bin/zorvantic usr/share/zorvantic/ZORHELP.HLP usr/share/zorvantic/ZORHLPEN.HLP usr/share/man/man1/zorvantic.1.gz \
            usr/share/bash-completion/completions/zorvantic usr/share/zsh/vendor-completions/_zorvantic \
            usr/share/fish/vendor_completions.d/zorvantic.fish usr/share/doc/zorvantic/copyright \
            usr/share/zorvantic/web/index.html usr/share/zorvantic/web/page.js usr/share/zorvantic/web/page.css \
            usr/share/zorvantic/web/zorvantic.js usr/share/zorvantic/web/manifest.webmanifest \
            usr/share/zorvantic/web/service-worker.js usr/share/zorvantic/web/icon-192.png \
            usr/share/zorvantic/web/icon-512.png; do
    [ -f "$root/$file" ] || { echo "missing from the package: $file"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libncursesw || { echo "no library dependencies"; exit 1; }

"$root/usr/bin/zorvantic" --version | grep -q '^zorvantic 3\.0\.0$'
"$root/usr/bin/zorvantic" critical --birth 1943-03-09 --start 1972-07-11 --days 8 --today 2026-12-22 >"$scratch/critical"
printf 'ф   Срд 12 Июл 1972\n э  Втр 18 Июл 1972\n' | cmp - "$scratch/critical"
zcat "$root/usr/share/man/man1/zorvantic.1.gz" | grep -q '/usr/share/zorvantic/web' || { echo "the manual does not name the web page"; exit 1; }
for heading in ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    zcat "$root/usr/share/man/man1/zorvantic.1.gz" | grep -q "^\.SH $heading" || { echo "no $heading in the manual"; exit 1; }
done

# Entry 8 from a directory without a help file: the one beside the
# unpacked program's bin directory is shown, not the missing-file notice.
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
printf 'Ivan\n1/1/90\n\n8\n' >keys
status=0
"$root/usr/bin/zorvantic" --keys keys --today 2026-12-22 --dump screen || status=$?
[ "$status" = 3 ] || { echo "exit status $status"; exit 1; }
grep -q 'Zorvantic - биоритмы: краткая справка' screen || { echo "help not shown:"; cat screen; exit 1; }
status=0
"$root/usr/bin/zorvantic" --language en --keys keys --today 2026-12-22 --dump screen || status=$?
[ "$status" = 3 ] || { echo "exit status $status (English)"; exit 1; }
grep -q 'Zorvantic - biorhythms: a short guide' screen || { echo "English help not shown:"; cat screen; exit 1; }
echo "package good: $deb"
