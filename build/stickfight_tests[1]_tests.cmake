add_test([=[World.Placeholder]=]  /work/main/build/stickfight_tests [==[--gtest_filter=World.Placeholder]==] --gtest_also_run_disabled_tests)
set_tests_properties([=[World.Placeholder]=]  PROPERTIES WORKING_DIRECTORY /work/main/build SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==] ENVIRONMENT [==[SDL_VIDEODRIVER=offscreen]==] [==[SDL_AUDIODRIVER=dummy]==] [==[STICKFIGHT_BIN=/work/main/build/stickfight]==])
set(  stickfight_tests_TESTS World.Placeholder)
