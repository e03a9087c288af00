#!/usr/bin/env bash
# Installs the built program into a scratch root, as a package would under
# /usr, and checks what lands there and that the installed program runs from
# it and reads its own postal-code table.
#   InstallCheck.sh CMAKE BUILD_DIR SOURCE_DIR CONFIGURED_DATA_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3 configured_data=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null

# Exactly these files, nothing beside them.
sizes=(16 24 32 48 64 128 256)
expected=(
  usr/bin/kestrix
  usr/share/applications/kestrix.desktop
  usr/share/icons/hicolor/scalable/apps/kestrix.svg
  usr/share/kestrix/README.md
  usr/share/kestrix/zip.csv
)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/kestrix.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) \
  || fail "installed files differ from the expected list (< expected, > installed)"

[ -x "$root/usr/bin/kestrix" ] || fail "the program is not executable"
cmp -s "$source/data/zip.csv" "$root/usr/share/kestrix/zip.csv" || fail "the installed postal-code table differs"
cmp -s "$source/data/README.md" "$root/usr/share/kestrix/README.md" || fail "the table's licence note differs"

# Each rendering is a PNG of its own size (width and height are the 4-byte
# numbers at offset 16 of the file).
for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/kestrix.png
  [ -f "$png" ] || continue
  read -r magic < <(head -c 4 "$png" | od -An -tx1 | tr -d ' ')
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$magic" = 89504e47 ] && [ "$width" = "$size" ] && [ "$height" = "$size" ] \
    || fail "icon ${size}x${size} is ${width:-?}x${height:-?} ($magic)"
done

entry=$root/usr/share/applications/kestrix.desktop
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Exec)" = kestrix ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = kestrix ] || fail "Icon is '$(key Icon)'"
[ "$(key Name)" = Kestrix ] || fail "Name is '$(key Name)'"
[ "$(key 'Categories')" = 'Office;' ] || fail "Categories is '$(key Categories)'"
for localized in 'Name\[ja\]' 'Comment\[ja\]' 'Keywords\[ja\]'; do
  [ -n "$(key "$localized")" ] || fail "no $localized"
done

# The installed program, started as the desktop entry starts it (its command
# found on the PATH), against a scratch store and without a display.
run() {
  PATH="$root/usr/bin:/usr/bin:/bin" KESTRIX_STORE="$scratch/store.sqlite3" XDG_DATA_HOME="$scratch/data" \
    QT_QPA_PLATFORM=offscreen "$(key Exec)" "$@"
}
listed=$(run --list 2>&1) || fail "kestrix --list failed: $listed"
[ -z "$listed" ] || fail "kestrix --list on a fresh store printed: $listed"
# A reading command creates nothing, neither the named store nor the default one.
[ -z "$(find "$scratch" -name 'store.sqlite3*')" ] || fail "kestrix --list made a store file"

address=$(run --zip 100-0001 2>&1) || fail "kestrix --zip failed: $address"
[ "$address" = "東京都千代田区千代田" ] || fail "kestrix --zip 100-0001 gave: $address"

# Refusals: status 1 and a message, nothing on standard output.
for refused in 12 999-9999; do
  if out=$(run --zip "$refused" 2>/dev/null); then fail "kestrix --zip $refused succeeded: $out"; fi
  [ -z "$out" ] || fail "kestrix --zip $refused printed: $out"
done

# Without the installed table the program has none (unless one is installed
# in the configured place on this machine), so the lookup above read it.
mv "$root/usr/share/kestrix/zip.csv" "$scratch/zip.csv"
if [ ! -f "$configured_data/zip.csv" ]; then
  if missing=$(run --zip 100-0001 2>&1); then
    fail "kestrix --zip found an address without the installed table: $missing"
  fi
  [[ $missing == *'見つかりません'* ]] || fail "kestrix --zip without a table said: $missing"
fi

if ((failures)); then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "installed program checked"
