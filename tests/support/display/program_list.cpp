// The list of demo programs, from the table that the build writes.
#include "program_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const std::vector<DemoProgram> ALL_PROGRAMS = {
#include "program_list.inc"
};

// GLDEMOS_PROGRAM narrows the tests of what every program shares to one
// program (tools/test NAME); a name the list lacks ends the test program.
std::vector<DemoProgram> chosen_programs() {
    const char* only = std::getenv("GLDEMOS_PROGRAM");
    if (only == nullptr || *only == '\0') {
        return ALL_PROGRAMS;
    }
    for (const DemoProgram& program : ALL_PROGRAMS) {
        if (std::strcmp(program.name, only) == 0) {
            return {program};
        }
    }
    std::fprintf(stderr, "GLDEMOS_PROGRAM is %s, which the build's list of programs lacks\n", only);
    std::exit(1);
}

}  // namespace

const std::vector<DemoProgram> PROGRAMS = chosen_programs();

const DemoProgram& program_named(const char* name) {
    for (const DemoProgram& program : ALL_PROGRAMS) {
        if (std::strcmp(program.name, name) == 0) {
            return program;
        }
    }
    std::fprintf(stderr, "no demo program is named %s\n", name);
    std::exit(1);
}
