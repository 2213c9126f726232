# Writes OUTPUT, a source file giving the build's identity: a hash of every game and engine
# source, so two builds share an identity only when their code is the same. Rewritten only
# when the identity changes, so an unchanged tree rebuilds nothing.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(SORT sources)
set(all "")
foreach(source IN LISTS sources)
  file(SHA256 "${SOURCE_DIR}/${source}" hash)
  string(APPEND all "${source} ${hash}\n")
endforeach()
string(SHA256 identity "${all}")
string(SUBSTRING "${identity}" 0 16 identity)
set(text "// Made by cmake/BuildIdentity.cmake.\nextern const char* const kBuildIdentity;\nconst char* const kBuildIdentity = \"${identity}\";\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE "${OUTPUT}" "${text}")
endif()
