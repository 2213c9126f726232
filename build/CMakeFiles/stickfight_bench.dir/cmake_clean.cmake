file(REMOVE_RECURSE
  "CMakeFiles/stickfight_bench.dir/bench/engine_bench.cpp.o"
  "CMakeFiles/stickfight_bench.dir/bench/engine_bench.cpp.o.d"
  "stickfight_bench"
  "stickfight_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/stickfight_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
