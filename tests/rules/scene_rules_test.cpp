// The frame's rules, checked for one program's scene (PROGRAM_NAME) over
// several frames against the recording stand-ins. Built for every program
// the build declares, with nothing for a program to write. Each fault is
// reported at the scene's own file and line.
#include <gtest/gtest.h>

#include "draw_frame.h"
#include "scene_rules.h"

namespace {

TEST(SceneRules, TheSceneKeepsTheFramesRules) {
    for (const std::string& fault : check_scene(PROGRAM_NAME, draw_frame, SCENE_RULE_FRAMES)) {
        const FaultPlace place = fault_place(fault);
        if (place.file.empty()) {
            ADD_FAILURE_AT(PROGRAM_NAME, -1) << fault;
        } else {
            // Placed at the scene's line for gtest too; the message keeps
            // its own "file:line:", as tools/calls prints it.
            ADD_FAILURE_AT(place.file.c_str(), place.line) << fault;
        }
    }
}

}  // namespace
