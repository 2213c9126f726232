file(REMOVE_RECURSE
  "CMakeFiles/engine.dir/src/engine/Component.cpp.o"
  "CMakeFiles/engine.dir/src/engine/Component.cpp.o.d"
  "CMakeFiles/engine.dir/src/engine/GameObject.cpp.o"
  "CMakeFiles/engine.dir/src/engine/GameObject.cpp.o.d"
  "CMakeFiles/engine.dir/src/engine/Input.cpp.o"
  "CMakeFiles/engine.dir/src/engine/Input.cpp.o.d"
  "CMakeFiles/engine.dir/src/engine/Log.cpp.o"
  "CMakeFiles/engine.dir/src/engine/Log.cpp.o.d"
  "CMakeFiles/engine.dir/src/engine/PreferenceStore.cpp.o"
  "CMakeFiles/engine.dir/src/engine/PreferenceStore.cpp.o.d"
  "CMakeFiles/engine.dir/src/engine/Random.cpp.o"
  "CMakeFiles/engine.dir/src/engine/Random.cpp.o.d"
  "CMakeFiles/engine.dir/src/engine/Transform.cpp.o"
  "CMakeFiles/engine.dir/src/engine/Transform.cpp.o.d"
  "CMakeFiles/engine.dir/src/engine/World.cpp.o"
  "CMakeFiles/engine.dir/src/engine/World.cpp.o.d"
  "libengine.a"
  "libengine.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
