#!/usr/bin/env bash
# Installs what the arm64 cross builds and their emulated test runs need: Debian's cross
# compilers, clang (the Android compiler, here with the same sysroot and libraries),
# user-mode emulation, the :arm64 development package of every library and Box2D's source.
# Then lets the kernel start arm64 programs through the emulator, because some tests
# start the game itself as a child process.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# The jack development package is named because the arm64 mixer pulls in the jack
# headers and apt otherwise cannot choose between the two jack implementations.
PACKAGES=(
  crossbuild-essential-arm64 clang qemu-user-static
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libjack-jackd2-dev:arm64
  libsqlite3-dev:arm64 libcurl4-openssl-dev:arm64 libenet-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $SUDO dpkg --add-architecture arm64
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Register the arm64 emulator with the kernel (idempotent).
BINFMT=/proc/sys/fs/binfmt_misc
if [ ! -e "$BINFMT/register" ]; then
  $SUDO mount -t binfmt_misc binfmt_misc "$BINFMT"
fi
if [ ! -e "$BINFMT/qemu-aarch64" ]; then
  $SUDO sh -c "cat /usr/lib/binfmt.d/qemu-aarch64.conf > $BINFMT/register"
fi

bash "$(dirname "$0")/fetch-box2d-source.sh"
