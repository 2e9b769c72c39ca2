// The demo programs as the build declares them: their names, captions and
// directories. Tests of what every program shares loop over this list and
// name no program (GLDEMOS_PROGRAM, when set, narrows them to one); a
// program's own picture tests pick it by name.
#pragma once

#include <vector>

struct DemoProgram {
    const char* name;
    const char* caption;
    const char* directory;  // relative to the source tree's root
};

extern const std::vector<DemoProgram> PROGRAMS;

// The program of that name; ends the test program if there is none.
const DemoProgram& program_named(const char* name);
