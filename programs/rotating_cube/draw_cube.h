// The cube model of gl_rotating_cube.
#pragma once

// Draws the cube, edge 2 and centred on the model origin, under the current
// modelview matrix: one batch of six evenly coloured quadrilaterals.
void draw_cube();
