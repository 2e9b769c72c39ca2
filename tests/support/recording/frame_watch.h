// A watch over each frame that a scene draws against the stand-ins: a frame
// that has not ended within FRAME_SECONDS, or that crashes, ends the process
// at once with one sentence on the standard error naming the program, the
// frame and where the scene's last OpenGL call was made, such as
//   gl_my_house's frame 0 did not end within 10 s: draw_frame never returned
//   (an endless loop?); its last OpenGL call in the frame was at
//   programs/my_house/draw_frame.cpp:7
//   gl_my_house crashed in frame 0 (SIGSEGV); its last OpenGL call in the
//   frame was at programs/my_house/draw_frame.cpp:7
// A frame that did not end exits with status 124, as timeout(1) does; a
// crash ends the process by its own signal. (In the browser, which has no
// signals, the watch does nothing: the page's worker has a time limit.)
#pragma once

// Starts watching frame `frame` of `program` ("gl_my_house").
void watch_frame(const char* program, long frame);
// The frame has returned.
void end_frame_watch();
