# Empty dependencies file for stickfight_bench.
# This may be replaced when dependencies are built.
