# Cross build for 64-bit ARM with clang, the compiler Android's NDK uses, against the same
# sysroot, libraries and binutils as the GCC cross build (cmake/aarch64-linux-gnu.cmake):
# clang fuses multiply-adds by its own rules, so its fights are checked apart from GCC's.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)

set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
