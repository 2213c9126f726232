#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Only missing packages are installed; sudo is used when not root. Box2D's source comes
# from Debian's source package into a cache (scripts/fetch-box2d-source.sh).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # the music's instruments: the mixer plays MIDI through this synthesizer and soundfont
  libfluidsynth3 timgm6mb-soundfont
  # measuring the sound (scripts/audio-figures.sh)
  sox
  libsqlite3-dev sqlite3
  libcurl4-openssl-dev
  libenet-dev
  libtweeny-dev nlohmann-json3-dev libcli11-dev
  fontconfig fonts-dejavu-core
  xvfb xdotool x11-apps imagemagick
  strace
  iproute2
  vde2 nftables python3
)

# Installed for this machine's own architecture (or for all): a library's arm64 copy, there
# for the cross build, does not count for the native build.
native=$(dpkg --print-architecture)
missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status} ${Architecture}\n' "$pkg" 2>/dev/null |
      grep -Eq "^install ok installed ($native|all)$"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Box2D is built with the game from Debian's source package (nothing to do once cached).
bash "$(dirname "$0")/fetch-box2d-source.sh"
