// How long one frame of a learner's scene may take before the tools stop it
// and say so: the stand-ins' runs (tools/calls, the rule checks) and the
// real programs under the frame hook (tools/run, tools/make-pictures, the
// tests of real windows) alike. A frame takes milliseconds; ten seconds is
// far beyond any scene on a loaded machine, and short enough that a scene
// stuck in an endless loop is named at once.
#pragma once

constexpr int FRAME_SECONDS = 10;
