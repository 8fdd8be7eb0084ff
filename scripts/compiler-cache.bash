# Sourced by the scripts that build, from the clone's folder: where ccache is installed, every
# compiler that CMake runs for them (g++, MinGW-w64's, emscripten's) goes through it, as CMake's
# compiler launcher. It keeps what it compiled beside the other caches ($YUBIKAO_CACHE/ccache),
# so that the same source compiled the same way again, in this clone or in another, on this
# machine or in the Debian 13 system, is taken from there. The launcher is read when a build
# folder is first configured.
if command -v ccache >/dev/null; then
    export CCACHE_DIR=${YUBIKAO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/yubikao}/ccache
    # Paths in the clone are hashed as relative to it, so a clone elsewhere finds the same
    # objects; the builds record the clone under a fixed name (-ffile-prefix-map).
    CCACHE_BASEDIR=$(pwd -P)
    export CCACHE_BASEDIR
    # Room for every build scripts/test makes, a few times over.
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-4G}
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
