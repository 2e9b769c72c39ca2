# Cross-compiles for 64-bit ARM Linux (the Raspberry Pi's 64-bit OS) with
# Debian's aarch64-linux-gnu compilers, against the arm64 libraries that
# multiarch installs beside the host's. SDL_PREFIX may name a prefix whose
# lib/pkgconfig holds an sdl.pc for arm64 (Debian's libsdl1.2-dev cannot be
# installed for two architectures at once; tools/install-deps arm64 writes
# one). Cross-built tests run under qemu.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DSDL_PREFIX=/path/to/sdl/prefix
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SDL_PREFIX)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config reads the arm64 and the architecture-independent .pc folders,
# and the private prefix first.
set(pkg_config_dirs /usr/lib/aarch64-linux-gnu/pkgconfig /usr/share/pkgconfig)
if(SDL_PREFIX)
    list(PREPEND pkg_config_dirs ${SDL_PREFIX}/lib/pkgconfig)
endif()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

# The Debian package says arm64, whatever the host is.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)

# A static qemu (Debian 12: qemu-user-static; Debian 13's qemu-user is
# static), so that LD_PRELOAD and LD_LIBRARY_PATH, meant for the arm64
# program, never reach qemu itself.
find_program(QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
