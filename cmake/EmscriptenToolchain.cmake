# Emscripten as Debian 12 ships it (3.1.6, /usr/share/emscripten), made to work with whichever
# Node.js the machine has: the browser build of the program and its tests run under Node.js.

# The tests run under Node.js. Node.js 18 and later have a `fetch` that 3.1.6's loader would
# try on a file path to load the .wasm file; without it the loader reads the file directly.
# Each test runs in a process of its own for a few milliseconds: compiling the WebAssembly code
# with V8's baseline compiler only (Liftoff) saves a third of every start.
find_program(QUILDRA_NODE_EXECUTABLE NAMES nodejs node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QUILDRA_NODE_EXECUTABLE};--no-experimental-fetch;--liftoff-only"
  CACHE STRING "Runs the test programs built for the browser")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The linker's JavaScript optimizer needs the `acorn` module, which Debian installs in
# /usr/share/nodejs: a Node.js from elsewhere does not look there by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The program reports its errors as C++ exceptions: Emscripten ignores them unless told.
# libc++ 13 lacks a few C++20 pieces (conversions of doubles in <charconv>, std::bit_cast):
# cmake/emscripten/ adds them.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/emscripten")
# Every program, the tests included, has the memory a page can have: it grows on demand up to
# WebAssembly's 4 GiB, and an allocation that cannot be met fails (std::bad_alloc) instead of
# aborting.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB")

# The test programs, run for a few seconds under Node.js, are linked without wasm-opt's
# optimizations (their code is compiled like the page's, at -O3): optimizing a test program at
# its link costs eight times the link itself and saves about a quarter of a second of its run. The pages
# are linked with the build's own level.
set(QUILDRA_TEST_LINK_OPTIONS -O1)
