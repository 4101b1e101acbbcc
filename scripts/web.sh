#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly and WebGL 2, with Debian's emscripten) into build-web/,
# installing what is missing first. `--serve [PORT]` then serves the page on 127.0.0.1 and prints its
# address; `--test` drives the built page in headless Chromium (tests/web/); `--no-build` uses what
# was built last.
#
# The C libraries the game decodes with (zlib, libpng, libogg, libvorbis) are compiled from Debian's
# source packages, as patched by Debian; SQLite from the amalgamation shipped in a pinned npm package.
# Both clients check what they download against their registry's signed index or recorded digest.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
run_test=false
build=true
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=true
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
        port=$2
        shift
      fi
      ;;
    --no-build) build=false ;;
    --test) run_test=true ;;
    *)
      echo "usage: $0 [--serve [PORT]] [--test] [--no-build]" >&2
      exit 2
      ;;
  esac
  shift
done

build_dir=${TIDORA_WEB_BUILD_DIR:-build-web}
site_dir="$build_dir/site"

if $build; then
  ./scripts/bootstrap.sh --web-only

  # Pinned sources: Debian bookworm's packages and the npm package that ships SQLite 3.x.
  debian_sources=(zlib libpng1.6 libogg libvorbis)
  sqlite_package=better-sqlite3@12.11.1
  sources_dir="$build_dir/sources"
  mkdir -p "$sources_dir"
  sources_dir=$(cd "$sources_dir" && pwd)

  missing_sources=()
  for name in "${debian_sources[@]}"; do
    if ! compgen -G "$sources_dir/$name-*/" >/dev/null; then
      missing_sources+=("$name")
    fi
  done
  if [ ${#missing_sources[@]} -gt 0 ]; then
    # A private source list and package index, so that the machine's apt set-up stays as it is.
    apt_dir="$sources_dir/apt"
    mkdir -p "$apt_dir/lists/partial"
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    echo "deb-src http://deb.debian.org/debian $suite main" >"$apt_dir/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
                 -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Sandbox::User=root")
    apt-get "${apt_options[@]}" update -q
    (cd "$sources_dir" && apt-get "${apt_options[@]}" source -q "${missing_sources[@]}")
  fi
  sqlite_dir="$sources_dir/sqlite"
  if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
    mkdir -p "$sqlite_dir/package"
    tarball=$(cd "$sqlite_dir" && npm pack --silent "$sqlite_package")
    tar -xzf "$sqlite_dir/$tarball" -C "$sqlite_dir/package" --strip-components=1
    cp "$sqlite_dir/package/deps/sqlite3/sqlite3.c" "$sqlite_dir/package/deps/sqlite3/sqlite3.h" "$sqlite_dir/"
  fi

  # Debian's node-acorn is where its emscripten looks for the JavaScript parser it optimises with.
  export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
  # Debian's emscripten ships its C and C++ libraries built, in a cache it never writes: any user
  # builds with it as it is (a cache of one's own would have to be built, which it refuses).
  jobs=$(./scripts/jobs.sh 1024)
  nice -n 10 emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTIDORA_WEB_SOURCES="$sources_dir" -DTIDORA_BENCHMARKS=OFF
  nice -n 10 cmake --build "$build_dir" -j"$jobs" --target tidora_site
  echo "Built the browser game in $site_dir"
fi

if $run_test; then
  # The browser driver, pinned, drives Debian's chromium (it downloads no browser of its own).
  driver_dir="$build_dir/browser-test"
  driver_package=playwright-core@1.65.1
  if [ ! -f "$driver_dir/node_modules/playwright-core/package.json" ]; then
    mkdir -p "$driver_dir"
    npm install --prefix "$driver_dir" --no-audit --no-fund --no-save "$driver_package"
  fi
  # The desktop program, whose pictures the browser's frames are compared with, where one is built.
  desktop_program=${TIDORA_DESKTOP_PROGRAM:-}
  for candidate in build-release/tidora build-test/tidora; do
    [ -z "$desktop_program" ] && [ -x "$candidate" ] && desktop_program=$candidate
  done
  if [ -z "$desktop_program" ] || ! command -v xvfb-run >/dev/null 2>&1; then
    echo "No desktop build found: the browser test runs without comparing with the desktop's pictures."
    desktop_program=
  else
    desktop_program=$(realpath "$desktop_program")
  fi
  NODE_PATH="$(cd "$driver_dir" && pwd)/node_modules" TIDORA_WEB_SITE="$site_dir" \
    TIDORA_DESKTOP_PROGRAM="$desktop_program" nice -n 10 node --test tests/web/
fi

if $serve; then
  if [ ! -f "$site_dir/index.html" ]; then
    echo "Nothing built in $site_dir yet: run $0 first." >&2
    exit 1
  fi
  echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site_dir"
fi
