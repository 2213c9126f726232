file(REMOVE_RECURSE
  "CMakeFiles/stickfight.dir/src/app/main.cpp.o"
  "CMakeFiles/stickfight.dir/src/app/main.cpp.o.d"
  "stickfight"
  "stickfight.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/stickfight.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
