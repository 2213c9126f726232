#!/usr/bin/env bash
# Fetches Debian's Box2D source package and unpacks it into a cache outside the source
# tree, where CMake builds it with the game (cmake/Box2DFromSource.cmake). Debian's
# arm64 library is built with fused multiply-adds, so fights there would take another
# course than on x86-64; built by us, every target gets -ffp-contract=off.
#   Cache: $STICKFIGHT_CACHE_DIR, else ${XDG_CACHE_HOME:-~/.cache}/stickfight
# The system's apt configuration is left as it is: the deb-src lines, the package lists
# and apt's own cache are the cache's.
set -euo pipefail

cache=${STICKFIGHT_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/stickfight}
version=2.4.1  # cmake/Box2DFromSource.cmake looks for this one
target="$cache/box2d-$version"
if [ -f "$target/src/dynamics/b2_world.cpp" ]; then
  exit 0
fi

apt_dir="$cache/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download"
: > "$apt_dir/sources.list"

# The same archive's source lines, from the system's deb lines: Debian's deb822 file
# or, on older systems, sources.list.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    > "$apt_dir/sources.list.d/debian-src.sources"
fi
if [ -f /etc/apt/sources.list ]; then
  sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
fi
if ! grep -qs -e '^Types: deb-src' -e '^deb-src ' "$apt_dir/sources.list" "$apt_dir/sources.list.d/"*; then
  echo "fetch-box2d-source: no Debian deb lines in /etc/apt/sources.list or /etc/apt/sources.list.d/debian.sources" >&2
  exit 1
fi

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
)
echo "Fetching Box2D's source package into $cache"
apt-get -qq "${apt_opts[@]}" update
(cd "$apt_dir/download" && apt-get -qq "${apt_opts[@]}" source --download-only box2d)

# Every file against the package's own SHA-256 sums.
dsc=$(ls "$apt_dir/download"/box2d_*.dsc)
sums=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{print $1 "  " $3}')
if [ -z "$sums" ]; then
  echo "fetch-box2d-source: $dsc lists no SHA-256 sums" >&2
  exit 1
fi
(cd "$apt_dir/download" && sha256sum --check --quiet <<<"$sums")
upstream=$(sed -nE 's/^Version: ([^-]+)-.*/\1/p' "$dsc")
if [ "$upstream" != "$version" ]; then
  echo "fetch-box2d-source: the archive holds Box2D $upstream, the build expects $version" >&2
  exit 1
fi

# Unpacked (Debian's patches applied, sums checked again) beside, then moved into place,
# so an interrupted run never leaves half a tree where CMake looks. The .dsc's own
# signature cannot be checked without Debian's developer keys, which dpkg-source warns
# of; apt checked the files against the archive's signed index already.
rm -rf "$target.partial"
if ! out=$(dpkg-source --require-strong-checksums -x "$dsc" "$target.partial" 2>&1); then
  echo "$out" >&2
  exit 1
fi
mv "$target.partial" "$target"
rm -rf "$apt_dir" "$cache"/box2d_*.orig.tar.*
echo "Box2D $version source in $target"
