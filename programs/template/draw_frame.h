// The scene of gl_template.
#pragma once

// Runs once per frame: clears the window and draws nothing.
void draw_frame();
