// The list of demo programs, from the table that the build writes.
#include "program_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const std::vector<DemoProgram> PROGRAMS = {
#include "program_list.inc"
};

const DemoProgram& program_named(const char* name) {
    for (const DemoProgram& program : PROGRAMS) {
        if (std::strcmp(program.name, name) == 0) {
            return program;
        }
    }
    std::fprintf(stderr, "no demo program is named %s\n", name);
    std::exit(1);
}
