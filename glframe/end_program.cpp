// The single exit of every program.
#include <cstdlib>

#include "frame.h"

// Ends the process through the runtime's exit processing; SDL_Quit, where
// needed, is the caller's job.
void end_program(int32_t status) {
    std::exit(status);
}
