// The entry of every test program of real windows: runs its tests, or skips
// them all when the SDL 1.2 implementation they are meant for is not on this
// machine.
#include <gtest/gtest.h>

#include "sdl_implementation.h"

int main(int argc, char** argv) {
    if (const int skip = skip_unless_intended_sdl_implementation(); skip != 0) {
        return skip;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
