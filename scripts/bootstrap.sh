#!/usr/bin/env bash
# Installs the Debian packages Tidora builds against, only those that are missing.
# Safe to run again: it does nothing when everything is present.
# `--web` adds what the browser build needs (emscripten, and chromium for its browser test);
# `--web-only` installs just that, for a machine that builds nothing else.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev fonts-quicksand fonts-comfortaa
  libsqlite3-dev libssl-dev libpng-dev libvorbis-dev
  libsdl2-dev libgl-dev libopenal-dev xvfb xauth libgl1-mesa-dri
  clang libclang-rt-dev llvm
)
web_packages=(
  emscripten cmake ninja-build dpkg-dev xz-utils bzip2 chromium fonts-quicksand fonts-comfortaa
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev
)
# The SQLite source comes from an npm package; a machine with another Node.js build has its own npm.
if ! command -v npm >/dev/null 2>&1; then
  web_packages+=(npm)
fi

case "${1:-}" in
  "") ;;
  --web) packages+=("${web_packages[@]}") ;;
  --web-only) packages=("${web_packages[@]}") ;;
  *)
    echo "usage: $0 [--web | --web-only]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
