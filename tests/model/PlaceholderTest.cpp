/*
 * A minimal test that passes whenever the model test target compiles and links.
 */
#include <gtest/gtest.h>
TEST(Model, Builds) { SUCCEED(); }
