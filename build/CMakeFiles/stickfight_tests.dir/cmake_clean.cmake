file(REMOVE_RECURSE
  "CMakeFiles/stickfight_tests.dir/tests/engine/WorldTest.cpp.o"
  "CMakeFiles/stickfight_tests.dir/tests/engine/WorldTest.cpp.o.d"
  "stickfight_tests"
  "stickfight_tests.pdb"
  "stickfight_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/stickfight_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
