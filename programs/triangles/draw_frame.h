// The scene of gl_triangles.
#pragma once

// Runs once per frame: draws the triangle ten units in front of the viewer.
void draw_frame();
