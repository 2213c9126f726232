/*
 * Runs one 0.02 s frame and expects exactly one physics step.
 */
#include <gtest/gtest.h>
#include "engine/World.h"
TEST(World, Placeholder) { World w; w.runFrame(0.02f); EXPECT_EQ(w.time().physicsStepCount, 1); }
