# Empty dependencies file for stickfight.
# This may be replaced when dependencies are built.
