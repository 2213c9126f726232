# Box2D built with the game from Debian's source package, which scripts/fetch-box2d-source.sh
# (part of make deps) unpacks into a cache outside the source tree. Built here it gets the
# project's flags, -ffp-contract=off among them, on every target: Debian's arm64 library
# fuses multiply-adds, so the same fight took another course there than on x86-64.
set(BOX2D_VERSION 2.4.1)
if(DEFINED ENV{STICKFIGHT_CACHE_DIR})
  set(box2d_cache "$ENV{STICKFIGHT_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(box2d_cache "$ENV{XDG_CACHE_HOME}/stickfight")
else()
  set(box2d_cache "$ENV{HOME}/.cache/stickfight")
endif()
set(BOX2D_SOURCE_DIR "${box2d_cache}/box2d-${BOX2D_VERSION}" CACHE PATH "Box2D's unpacked source")
if(NOT EXISTS "${BOX2D_SOURCE_DIR}/src/dynamics/b2_world.cpp")
  message(FATAL_ERROR "Box2D ${BOX2D_VERSION}'s source is not in ${BOX2D_SOURCE_DIR}: run make deps "
    "(scripts/fetch-box2d-source.sh fetches it; STICKFIGHT_CACHE_DIR chooses the cache), "
    "or point -DBOX2D_SOURCE_DIR at an unpacked copy")
endif()

file(GLOB_RECURSE BOX2D_SOURCES CONFIGURE_DEPENDS "${BOX2D_SOURCE_DIR}/src/*.cpp")
add_library(box2d STATIC ${BOX2D_SOURCES})
target_include_directories(box2d SYSTEM PUBLIC "${BOX2D_SOURCE_DIR}/include")
target_include_directories(box2d PRIVATE "${BOX2D_SOURCE_DIR}/src")
# Not our code: its warnings are not ours to fix.
target_compile_options(box2d PRIVATE -w)
# The sanitized build checks Box2D's memory use with ours, but not its types: its joint
# factory reads a joint's fields as the placement new builds it, which the type check
# stops at in every fight.
if(STICKFIGHT_SANITIZE)
  target_compile_options(box2d PRIVATE -fno-sanitize=undefined)
endif()
add_library(box2d::box2d ALIAS box2d)
