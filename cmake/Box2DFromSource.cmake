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

# The C library's sinf, cosf, atan2f and expf round differently from one C library to
# another (the phone's is not glibc), so Box2D calls the engine's own instead
# (engine/core/DeterministicMath.h): its headers and sources are copied into the build tree
# with those calls renamed, the unpacked source left as it is. Its headers' inline rotations
# are the same in our code, which includes the copies too. A copy is rewritten only when its
# text changes, so configuring again rebuilds nothing.
set(BOX2D_PATCHED_DIR "${CMAKE_BINARY_DIR}/box2d-patched")
set(box2d_renamed sinf:sin cosf:cos atan2f:atan2 expf:exp)
# Whatever else of the C library's maths would round differently: none of it may be left.
set(box2d_unrouted "sincosf|tanf|atanf|asinf|acosf|logf|log2f|log10f|powf|exp2f|tanhf|sinhf|coshf|hypotf|sin|cos|tan|atan|atan2|exp|log|pow")
file(GLOB_RECURSE box2d_files RELATIVE "${BOX2D_SOURCE_DIR}" CONFIGURE_DEPENDS
  "${BOX2D_SOURCE_DIR}/include/*.h" "${BOX2D_SOURCE_DIR}/src/*.h" "${BOX2D_SOURCE_DIR}/src/*.cpp")
set(BOX2D_SOURCES "")
foreach(file IN LISTS box2d_files)
  file(READ "${BOX2D_SOURCE_DIR}/${file}" text)
  set(original "${text}")
  # A rotation's sine and cosine from one reduction, the same bits as the two apart.
  string(REPLACE "s = sinf(angle);\n\t\tc = cosf(angle);" "detmath::sincos(angle, &s, &c);" text "${text}")
  foreach(pair IN LISTS box2d_renamed)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 theirs)
    list(GET pair 1 ours)
    string(REGEX REPLACE "([^A-Za-z0-9_.>:])${theirs}[ \t]*\\(" "\\1detmath::${ours}(" text "${text}")
  endforeach()
  if(NOT text STREQUAL original)
    string(PREPEND text "#include \"engine/core/DeterministicMath.h\"\n")
  endif()
  # Comments may name the functions; code may not.
  string(REGEX REPLACE "//[^\n]*" "" code "${text}")
  string(FIND "${code}" "/*" open)
  while(open GREATER -1)
    string(SUBSTRING "${code}" 0 ${open} before)
    string(SUBSTRING "${code}" ${open} -1 after)
    string(FIND "${after}" "*/" close)
    if(close EQUAL -1)
      set(after "")
    else()
      math(EXPR close "${close} + 2")
      string(SUBSTRING "${after}" ${close} -1 after)
    endif()
    set(code "${before}${after}")
    string(FIND "${code}" "/*" open)
  endwhile()
  if(code MATCHES "[^A-Za-z0-9_.>:](${box2d_unrouted})[ \t]*\\(")
    message(FATAL_ERROR "Box2D's ${file} calls ${CMAKE_MATCH_1} of the C library, which cmake/Box2DFromSource.cmake does not route to engine/core/DeterministicMath")
  endif()
  get_filename_component(folder "${BOX2D_PATCHED_DIR}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${BOX2D_PATCHED_DIR}.new" "${text}")
  file(COPY_FILE "${BOX2D_PATCHED_DIR}.new" "${BOX2D_PATCHED_DIR}/${file}" ONLY_IF_DIFFERENT)
  if(file MATCHES "\\.cpp$")
    list(APPEND BOX2D_SOURCES "${BOX2D_PATCHED_DIR}/${file}")
  endif()
endforeach()
file(REMOVE "${BOX2D_PATCHED_DIR}.new")

# The engine's maths, on its own so that Box2D can link it without the engine.
add_library(deterministic_math STATIC "${CMAKE_SOURCE_DIR}/src/engine/core/DeterministicMath.cpp")
target_include_directories(deterministic_math PUBLIC "${CMAKE_SOURCE_DIR}/src")

add_library(box2d STATIC ${BOX2D_SOURCES})
target_include_directories(box2d SYSTEM PUBLIC "${BOX2D_PATCHED_DIR}/include")
target_include_directories(box2d PRIVATE "${BOX2D_PATCHED_DIR}/src")
target_link_libraries(box2d PUBLIC deterministic_math)
# Not our code: its warnings are not ours to fix.
target_compile_options(box2d PRIVATE -w)
# The sanitized build checks Box2D's memory use with ours, but not its types: its joint
# factory reads a joint's fields as the placement new builds it, which the type check
# stops at in every fight.
if(STICKFIGHT_SANITIZE)
  target_compile_options(box2d PRIVATE -fno-sanitize=undefined)
endif()
add_library(box2d::box2d ALIAS box2d)
