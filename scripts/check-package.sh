#!/usr/bin/env bash
# Installs the Debian package into a minimal Debian 12 root of its own, runs
# it there without a display, removes it again and checks that nothing of it
# is left. Needs root and a Debian mirror (debootstrap's and apt's usual
# one), so it is run by hand, not by the test suite.
#   scripts/check-package.sh PACKAGE.deb [ROOT]
# ROOT is made with debootstrap when it holds no system yet; without ROOT a
# scratch one is made in /tmp and removed at the end.
set -euo pipefail
deb=$(realpath "$1")
root=${2:-}
made_root=
if [ -z "$root" ]; then
  root=$(mktemp -d /tmp/kestrix-root.XXXXXX)
  chmod 755 "$root"  # apt downloads as its own user
  made_root=yes
fi

cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  [ -n "$made_root" ] && rm -rf --one-file-system "$root"
  return 0
}
trap cleanup EXIT

if [ ! -f "$root/etc/debian_version" ]; then
  echo "== making a minimal Debian 12 root in $root"
  debootstrap --variant=minbase bookworm "$root" >/dev/null
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_get() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0 "$@"; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

apt_get update >/dev/null
# What a desktop brings along: the icon theme and the caches that the
# package's files are announced to through triggers.
apt_get install --no-install-recommends hicolor-icon-theme gtk-update-icon-cache desktop-file-utils >/dev/null

cp "$deb" "$root/tmp/"
echo "== apt install ./$(basename "$deb")"
in_root env DEBIAN_FRONTEND=noninteractive apt install -q -y "./tmp/$(basename "$deb")" 2>&1 | tail -n 3
in_root dpkg -L kestrix | sort > "$root/tmp/kestrix.files"
echo "== dpkg -L kestrix"
cat "$root/tmp/kestrix.files"

echo "== running the installed program"
run() { in_root env KESTRIX_STORE=/tmp/kestrix-store.sqlite3 QT_QPA_PLATFORM=offscreen "$@"; }
run kestrix --list || fail "kestrix --list"
address=$(run kestrix --zip 100-0001) || fail "kestrix --zip"
echo "kestrix --zip 100-0001: $address"
[ "$address" = "東京都千代田区千代田" ] || fail "kestrix --zip gave '$address'"
# The window: started offscreen, it must still be running when stopped.
status=0
run timeout 5 kestrix >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || fail "the window ended by itself with status $status"
in_root test -f /usr/share/qt6/translations/qtbase_ja.qm || fail "Qt's Japanese texts are missing"
in_root fc-list | grep -q IPAMincho || fail "the IPA fonts are missing"
grep -q kestrix "$root/usr/share/icons/hicolor/icon-theme.cache" || fail "the icon cache does not list the icon"

echo "== apt purge kestrix"
apt_get purge kestrix 2>&1 | tail -n 2
in_root dpkg -s kestrix >/dev/null 2>&1 && fail "dpkg still knows kestrix"
while read -r path; do
  [ -e "$root$path" ] || continue
  # Shared folders such as /usr/share/icons stay; nothing of the package may.
  if [ ! -d "$root$path" ] || [[ $path == /usr/share/kestrix* ]]; then fail "left behind: $path"; fi
done < "$root/tmp/kestrix.files"
left=$(cd "$root" && find . -xdev -path ./tmp -prune -o -iname '*kestrix*' -print)
[ -z "$left" ] || fail "left behind: $left"
# The trigger rewrites the cache, or removes it when no icon is left.
grep -qs kestrix "$root/usr/share/icons/hicolor/icon-theme.cache" && fail "the icon cache still lists the icon"

if ((failures)); then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "package installed, run and removed cleanly"
