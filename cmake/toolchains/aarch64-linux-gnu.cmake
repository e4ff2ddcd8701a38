# Builds for 64-bit ARM Linux with Debian's cross compilers (g++-aarch64-linux-gnu) and runs the
# programs built (the tests, the tests' discovery, try_run) on this machine through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(aarch64_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${aarch64_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${aarch64_triplet}-g++)

# Debian installs the target's headers and libraries under /usr/aarch64-linux-gnu. Headers,
# libraries and CMake packages are looked for there only, never among this machine's own;
# programs (tools run during the build) are this machine's.
set(aarch64_root /usr/${aarch64_triplet})
set(CMAKE_FIND_ROOT_PATH ${aarch64_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's programs run under user-mode emulation, with the target's dynamic loader and
# libraries taken from the same directory.
find_program(QUILDRA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILDRA_QEMU_AARCH64} -L ${aarch64_root})
