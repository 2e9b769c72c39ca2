// Prints the faults that the frame's rules find in each break of the rule
// breaker, over the frames the tests draw, in tools/test's words: one JSON
// object, {"<break>": ["<fault>", ...], ...}. The web editor's tests type
// each break into the page and expect the page to say the same.
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "call_text.h"
#include "draw_frame.h"
#include "scene_rules.h"

int main() {
    printf("{");
    for (int i = 0; i < RULE_BREAK_COUNT; ++i) {
        setenv("GLDEMOS_BREAK", RULE_BREAKS[i], 1);
        printf("%s\n %s: [", i == 0 ? "" : ",", json_string(RULE_BREAKS[i]).c_str());
        const char* comma = "";
        for (const std::string& fault :
             check_scene("rule_breaker", draw_frame, SCENE_RULE_FRAMES)) {
            printf("%s%s", comma, json_string(fault).c_str());
            comma = ", ";
        }
        printf("]");
    }
    printf("\n}\n");
    return 0;
}
