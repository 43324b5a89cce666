#!/usr/bin/env bash
# Shared by ./play, ./test and fuzz/build: install the Debian packages that are missing, configure
# once, build. deps/debian.txt is what building and playing need; debian-test.txt and
# debian-fuzz.txt add the test tools and the fuzz tool chain.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# missing_packages LIST...: the packages of deps/LIST.txt that are not installed
missing_packages() {
  local list pkg
  for list in "$@"; do
    while read -r pkg; do
      [ -z "$pkg" ] && continue
      case "$pkg" in \#*) continue ;; esac
      if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        printf '%s\n' "$pkg"
      fi
    done < "$root_dir/deps/$list.txt"
  done
}

# install_missing [LIST...]: the play list (deps/debian.txt) and the lists named
install_missing() {
  local missing
  missing="$(missing_packages debian "$@" | tr '\n' ' ')"
  [ -z "${missing// /}" ] && return 0
  echo "Installing missing packages: $missing"
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "Missing packages. Run as root: apt-get install $missing" >&2
    exit 1
  fi
}

# configure_and_build PRESET [TARGET...]
configure_and_build() {
  local preset="$1"; shift
  cd "$root_dir"
  if [ ! -f "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  if [ "$#" -gt 0 ]; then
    cmake --build --preset "$preset" -j "$jobs" --target "$@"
  else
    cmake --build --preset "$preset" -j "$jobs"
  fi
}
