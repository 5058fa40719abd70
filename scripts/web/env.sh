# Sourced by the browser build's scripts: where the library cache lives and how Debian's
# Emscripten is run without touching its frozen system cache.
#
# VELDRANO_WEB_CACHE overrides the cache folder (default ${XDG_CACHE_HOME:-$HOME/.cache}/veldrano-web).

web_cache="${VELDRANO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veldrano-web}"
mkdir -p "$web_cache"
web_cache="$(cd "$web_cache" && pwd)"

# Debian's emcc runs its JavaScript tools with the node on PATH, which may not be Debian's and
# then does not find the acorn and terser modules Debian ships.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# A private config whose cache is a writable copy of the system one: the system cache is frozen,
# and emcc needs to add the variants the game's link options ask for.
web_emscripten_setup() {
    local version
    version="$(cat /usr/share/emscripten/emscripten-version.txt)"
    local em="$web_cache/emscripten-$version"
    if [ ! -f "$em/.ready" ]; then
        rm -rf "$em"
        mkdir -p "$em"
        cp -a /usr/share/emscripten/cache "$em/cache"
        rm -f "$em/cache/cache.lock"
        sed -e "s|^FROZEN_CACHE.*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten >"$em/config"
        printf "\nCACHE = '%s'\n" "$em/cache" >>"$em/config"
        touch "$em/.ready"
    fi
    export EM_CONFIG="$em/config"
    export EM_CACHE="$em/cache"
}
