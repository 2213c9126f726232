
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/engine/Component.cpp" "CMakeFiles/engine.dir/src/engine/Component.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/Component.cpp.o.d"
  "/work/main/src/engine/GameObject.cpp" "CMakeFiles/engine.dir/src/engine/GameObject.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/GameObject.cpp.o.d"
  "/work/main/src/engine/Input.cpp" "CMakeFiles/engine.dir/src/engine/Input.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/Input.cpp.o.d"
  "/work/main/src/engine/Log.cpp" "CMakeFiles/engine.dir/src/engine/Log.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/Log.cpp.o.d"
  "/work/main/src/engine/PreferenceStore.cpp" "CMakeFiles/engine.dir/src/engine/PreferenceStore.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/PreferenceStore.cpp.o.d"
  "/work/main/src/engine/Random.cpp" "CMakeFiles/engine.dir/src/engine/Random.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/Random.cpp.o.d"
  "/work/main/src/engine/Transform.cpp" "CMakeFiles/engine.dir/src/engine/Transform.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/Transform.cpp.o.d"
  "/work/main/src/engine/World.cpp" "CMakeFiles/engine.dir/src/engine/World.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/World.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
