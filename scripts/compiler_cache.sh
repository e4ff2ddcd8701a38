# Compiles through ccache when the machine has it, into a cache that outlives the checkout
# (~/.cache/ccache unless CCACHE_DIR says otherwise), so that a fresh clone in any folder
# finds what an earlier build compiled: paths under the checkout are hashed relative to it, and
# the build folder is left out of the hash of sources built with debugging information.
# Sourced by scripts/test.sh before its first configure, which is when CMake reads the launcher.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  export CCACHE_NOHASHDIR=1
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CMAKE_C_COMPILER_LAUNCHER=ccache
fi
