# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads compilers, which
# std::thread needs). OUTFITTER_WINDOWS_DEPS names the folder where scripts/windows-deps.sh
# installs the libraries built for Windows; programs built here run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_STRIP ${triple}-strip)
# GCC 12 warns of overlapping copies inside std::string that cannot happen, once -O3 inlines
# enough of it (GCC bug 105329); with warnings as errors that would stop the build.
set(CMAKE_CXX_FLAGS_INIT -Wno-restrict)
set(CMAKE_ASM_NASM_COMPILER nasm)

if(NOT OUTFITTER_WINDOWS_DEPS AND DEFINED ENV{OUTFITTER_WINDOWS_DEPS})
    set(OUTFITTER_WINDOWS_DEPS $ENV{OUTFITTER_WINDOWS_DEPS})
endif()
# Try-compile projects see the cache of their caller only through this list.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OUTFITTER_WINDOWS_DEPS)

# Headers, libraries and CMake packages come from the Windows side only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${OUTFITTER_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Header-only nlohmann-json from the host's package (scripts/windows-deps.sh installs it).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross/nlohmann_json)

# A cross-built Qt takes moc, uic and rcc from the host's Qt of the same version; Debian keeps
# that Qt's CMake files under the multiarch folder.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Programs built here run under 64-bit Wine (cmake/wine-run.sh): CTest's tests, the GoogleTest
# case listings and the build's own steps, such as the demo data set.
list(APPEND CMAKE_PREFIX_PATH ${OUTFITTER_WINDOWS_DEPS})
find_program(OUTFITTER_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(OUTFITTER_WINE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                    OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    cmake_path(GET runtime PARENT_PATH runtime)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${OUTFITTER_WINE}
        "${runtime}:/usr/${triple}/lib" "${OUTFITTER_WINDOWS_DEPS}")
    # Each Wine start costs a second or so: list the GoogleTest cases when CTest runs, not at
    # every link.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
