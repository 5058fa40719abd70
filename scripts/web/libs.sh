#!/usr/bin/env bash
# Builds the libraries the game needs for WebAssembly, once, into the library cache, from Debian's
# source packages of the same versions as the installed -dev packages. Prints the prefix folder
# (include/, lib/) on its last line. A second run with the same versions and options reuses it.
#
# The sources come through apt-get with a private state folder inside the cache, so the system's
# apt configuration is left as it is.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/env.sh"
web_emscripten_setup

jobs="${WEB_JOBS:-$(nproc)}"

# source package -> the installed binary package whose version it must match
declare -A version_of=(
    [libsdl2]=libsdl2-dev
    [freetype]=libfreetype-dev
    [libsdl2-ttf]=libsdl2-ttf-dev
    [libsdl2-mixer]=libsdl2-mixer-dev
    [libsdl2-image]=libsdl2-image-dev
    [sqlite3]=libsqlite3-dev
    [pugixml]=libpugixml-dev
)
sources=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image sqlite3 pugixml)
headers=(libglm-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev)

installed_version() {
    dpkg-query -W -f='${Version}' "$1"
}

# The key: Emscripten's version, every package version, and this script (it holds the options).
key_text="emscripten $(cat /usr/share/emscripten/emscripten-version.txt)"$'\n'
for s in "${sources[@]}"; do key_text+="$s $(installed_version "${version_of[$s]}")"$'\n'; done
for h in "${headers[@]}"; do key_text+="$h $(installed_version "$h")"$'\n'; done
key_text+="$(sha256sum "$0" | cut -c1-16)"
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$web_cache/libs-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
# One build at a time per cache (two checkouts on one machine share it); the second finds the
# first's result once it has the lock.
exec 9>"$web_cache/libs.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
echo "web libs: building into $prefix" >&2
# Folders that an interrupted build of some other key left behind.
for d in "$web_cache"/libs-*; do
    [ -d "$d" ] && [ ! -f "$d/.complete" ] && rm -rf "$d" "$web_cache/work-${d##*/libs-}"
done
printf '%s\n' "$key_text" >&2

# Private apt state with deb-src entries for the same archives as the system's deb entries.
apt_dir="$web_cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e 's/^Types:.*deb\b.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"$apt_dir/sources.list" || true
fi
apt_private=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root"
)

src_root="$web_cache/src"
mkdir -p "$src_root"
updated=0
# Unpacks source package $1 at the version of its -dev package; prints its folder.
fetch_source() {
    local pkg="$1" ver
    ver="$(installed_version "${version_of[$pkg]}")"
    local dir="$src_root/${pkg}_$ver"
    if [ ! -f "$dir/.unpacked" ]; then
        if [ "$updated" = 0 ]; then
            apt-get "${apt_private[@]}" update -qq >&2
            updated=1
        fi
        rm -rf "$dir" "$dir.tmp"
        mkdir -p "$dir.tmp"
        (cd "$dir.tmp" && apt-get "${apt_private[@]}" source -qq "$pkg=$ver" >&2)
        local unpacked
        unpacked="$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)"
        mv "$unpacked" "$dir"
        rm -rf "$dir.tmp"
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"
work="$web_cache/work-$key"
rm -rf "$work"
mkdir -p "$work"

common_cmake=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2"
)
cmake_build() { # name source-dir extra-options...
    local name="$1" src="$2"
    shift 2
    echo "web libs: $name" >&2
    emcmake cmake -S "$src" -B "$work/$name" "${common_cmake[@]}" "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; exit 1; }
    cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; exit 1; }
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

# Header-only libraries, copied from their -dev packages (never the whole /usr/include).
for d in glm nlohmann CLI spdlog fmt; do
    cp -a "/usr/include/$d" "$prefix/include/"
done

# SQLite: the amalgamation, made from the source package, compiled without threads or WAL
# (the browser's file system has no shared memory).
sqlite_src="$(fetch_source sqlite3)"
echo "web libs: sqlite3" >&2
mkdir -p "$work/sqlite3"
(cd "$work/sqlite3" && "$sqlite_src/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
    make sqlite3.c >make.log 2>&1) || { tail -n 40 "$work/sqlite3/"*.log >&2; exit 1; }
emcc -O2 -c "$work/sqlite3/sqlite3.c" -o "$work/sqlite3/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3/sqlite3.o"
cp "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$prefix/include/"

# pugixml: one source file.
pugi_src="$(fetch_source pugixml)"
echo "web libs: pugixml" >&2
em++ -O2 -std=c++17 -c "$pugi_src/src/pugixml.cpp" -o "$work/pugixml.o"
emar rcs "$prefix/lib/libpugixml.a" "$work/pugixml.o"
cp "$pugi_src/src/pugixml.hpp" "$pugi_src/src/pugiconfig.hpp" "$prefix/include/"

# SDL2 with its own Emscripten back end; no threads (no shared memory without cross-origin isolation).
cmake_build SDL2 "$(fetch_source libsdl2)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

cmake_build freetype "$(fetch_source freetype)" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON

cmake_build SDL2_ttf "$(fetch_source libsdl2-ttf)" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Sound: WAV and the built-in stb_vorbis only.
cmake_build SDL2_mixer "$(fetch_source libsdl2-mixer)" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Pictures: PNG and JPEG through the stb back end.
cmake_build SDL2_image "$(fetch_source libsdl2-image)" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"

printf '%s\n' "$key_text" >"$prefix/VERSIONS"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
