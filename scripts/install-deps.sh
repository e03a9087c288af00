#!/usr/bin/env bash
# Installs the Debian 12 packages Kestrix needs to build, run and test, skipping
# any that are already present so that repeated runs cost nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 qt6-translations-l10n
  libsqlite3-dev libhpdf-dev libfontconfig-dev libharfbuzz-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  poppler-utils ghostscript python3-fonttools
  librsvg2-bin desktop-file-utils dpkg-dev file
  clang libclang-rt-14-dev
  locales
  libsaxonhe-java default-jre-headless
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The users' own locale, and one that writes a decimal comma: the tests check
# that numbers read and write the same whatever locale the program starts in.
# Generated only when missing.
locales=(ja_JP.UTF-8 de_DE.UTF-8)
absent=()
for l in "${locales[@]}"; do
  # `locale -a` lists ja_JP.UTF-8 as ja_JP.utf8.
  locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" || absent+=("$l")
done
if ((${#absent[@]})); then
  echo "Generating locales: ${absent[*]}" >&2
  for l in "${absent[@]}"; do
    if grep -q "^# *$l UTF-8\$" /etc/locale.gen; then
      "${sudo_cmd[@]}" sed -i "s/^# *$l UTF-8\$/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8\$" /etc/locale.gen; then
      echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo_cmd[@]}" locale-gen
fi
