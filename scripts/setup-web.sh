#!/usr/bin/env bash
# Prepares the browser build: Debian's emscripten and the tools around it, then the libraries the
# game links, built once for WebAssembly from Debian's own source packages into build/web-deps.
# The sources are fetched through a source list of our own inside the build folder: the machine's
# apt set-up is read, never changed. Safe to run again: what is there already is kept.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS="${WEB_DEPS:-$ROOT/build/web-deps}"
JOBS="${JOBS:-6}"
PKGS=(emscripten nodejs python3-fonttools chromium dpkg-dev libmbedtls-dev)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Some machines bring a Node.js of their own that ships npm; Debian's splits it out.
command -v npm >/dev/null || $SUDO apt-get install -y -qq --no-install-recommends npm

# The test driver: puppeteer-core only, it drives the chromium installed above.
if [ ! -d "$ROOT/build/web-node/node_modules/puppeteer-core" ]; then
  mkdir -p "$ROOT/build/web-node"
  cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$ROOT/build/web-node/"
  (cd "$ROOT/build/web-node" && npm ci --no-audit --no-fund --loglevel=error)
fi

STAMP="$DEPS/.built"
if [ -f "$STAMP" ]; then
  exit 0
fi

# Emscripten's own JavaScript tools need Debian's node modules (acorn and friends).
export NODE_PATH=/usr/share/nodejs
mkdir -p "$DEPS/src" "$DEPS/apt/lists/partial" "$DEPS/apt/archives/partial"

# The same mirror and suite as the machine's own list, for sources.
machine_list=$(ls /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 || true)
uri="http://deb.debian.org/debian"
suite="bookworm"
if [ -n "$machine_list" ]; then
  uri=$(awk '/^URIs:/ {print $2; exit}' "$machine_list")
  suite=$(awk '/^Suites:/ {print $2; exit}' "$machine_list")
fi
cat > "$DEPS/apt/web.sources" <<EOF
Types: deb-src
URIs: $uri
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
APT=(apt-get -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$DEPS/apt"
     -o "Dir::State::Lists=$DEPS/apt/lists" -o "Dir::Cache::Archives=$DEPS/apt/archives"
     -o Debug::NoLocking=1)
SOURCES=(libsdl2 libsdl2-ttf libsdl2-image freetype box2d libogg libvorbis mbedtls)
cd "$DEPS/src"
if [ ! -f "$DEPS/src/.fetched" ]; then
  "${APT[@]}" -qq update
  "${APT[@]}" -qq source --download-only "${SOURCES[@]}"
  for dsc in *.dsc; do
    dpkg-source --no-check -x "$dsc" >/dev/null
  done
  touch "$DEPS/src/.fetched"
fi

srcdir() { find "$DEPS/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n1; }
PREFIX="$DEPS/prefix"
build() {
  local name="$1" dir="$2"; shift 2
  echo "setup-web: building $name"
  emcmake cmake -S "$dir" -B "$DEPS/obj/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$DEPS/obj-$name.log" 2>&1 \
    || { tail -n 30 "$DEPS/obj-$name.log"; exit 1; }
  cmake --build "$DEPS/obj/$name" -j "$JOBS" >>"$DEPS/obj-$name.log" 2>&1 \
    && cmake --install "$DEPS/obj/$name" >>"$DEPS/obj-$name.log" 2>&1 \
    || { tail -n 30 "$DEPS/obj-$name.log"; exit 1; }
}

# libogg's type-size checks fail under this toolchain: the sizes of wasm32 are given instead.
OGG_SIZES=()
for t in INT16 UINT16 U_INT16 SHORT; do OGG_SIZES+=("-D${t}_SIZE=2" "-DHAVE_${t}_SIZE=TRUE"); done
for t in INT32 UINT32 U_INT32 INT LONG; do OGG_SIZES+=("-D${t}_SIZE=4" "-DHAVE_${t}_SIZE=TRUE"); done
for t in INT64 UINT64 U_INT64 LONG_LONG; do OGG_SIZES+=("-D${t}_SIZE=8" "-DHAVE_${t}_SIZE=TRUE"); done

build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build ogg "$(srcdir libogg)" "${OGG_SIZES[@]}" -DINSTALL_DOCS=OFF
build vorbis "$(srcdir libvorbis)" -DOGG_ROOT="$PREFIX"
build freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build mbedtls "$(srcdir mbedtls)" -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF
# nlohmann-json is headers only: Debian's copy is used as it stands.
mkdir -p "$PREFIX/include"
cp -r /usr/include/nlohmann "$PREFIX/include/"
touch "$STAMP"
echo "setup-web: libraries ready in $PREFIX"
