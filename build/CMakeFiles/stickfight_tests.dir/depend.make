# Empty dependencies file for stickfight_tests.
# This may be replaced when dependencies are built.
