// The frame's rules and OpenGL 1.1's own, checked against recorded calls.
#include "scene_rules.h"

#include <cstdlib>
#include <string_view>

#include "frame_rules.h"
#include "frame_watch.h"
#include "modelview.h"
#include "recording.h"
#include "spin.h"

namespace {

// Judges recorded OpenGL calls, held as text such as "glBegin(GL_QUADS)", frame by frame.
// check_scene draws each frame under the watch and hands its calls and sites to scene_rule_faults,
// which walks them once while following open brackets, the open primitive and a model of the
// modelview matrix. Frame turns an index into the calls into a fault line, using the site of the
// same index. fault_place takes such a line apart again into file, line and message.
std::string name_of(const std::string& call) {
    return call.substr(0, call.find('('));
}

// A text shorter than the prefix is not an error: substr gives what there is, and the comparison
// fails.
bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool is_vertex(std::string_view name) {
    // glVertexPointer shares the prefix but names an array and gives no vertex, so it must not be
    // counted.
    return starts_with(name, "glVertex") && name != "glVertexPointer";
}

// The calls that OpenGL 1.1 takes between glBegin and glEnd.
bool allowed_between(std::string_view name) {
    // These prefixes also match calls that are not allowed here, so the rest of the name decides.
    // glColor3f leaves "3f" and passes; glColorPointer leaves "Pointer" and is refused.
    for (const std::string_view family :
         {"glColor", "glIndex", "glNormal", "glTexCoord", "glEdgeFlag"}) {
        if (starts_with(name, family)) {
            return !starts_with(name.substr(family.size()), "Pointer") && name != "glColorMask" &&
                   name != "glColorMaterial" && name != "glIndexMask";
        }
    }
    for (const std::string_view family : {"glEvalCoord", "glEvalPoint", "glMaterial"}) {
        if (starts_with(name, family)) {
            return true;
        }
    }
    // glBegin is not in the list: a nested one is refused here, and scene_rule_faults lets it
    // through by name to give it a fault of its own.
    return is_vertex(name) || name == "glArrayElement" || name == "glCallList" ||
           name == "glCallLists" || name == "glEnd";
}

// How many vertices a primitive takes: at least `least`, then `step` more for
// each further shape.
struct PrimitiveCount {
    const char* primitive;
    int least;
    int step;
};
// The names must match the text between the brackets of a recorded glBegin exactly. A primitive
// that has no row here is not checked for its count.
constexpr PrimitiveCount PRIMITIVE_COUNTS[] = {
    {"GL_POINTS", 1, 1},       {"GL_LINES", 2, 2},     {"GL_LINE_STRIP", 2, 1},
    {"GL_LINE_LOOP", 2, 1},    {"GL_TRIANGLES", 3, 3}, {"GL_TRIANGLE_STRIP", 3, 1},
    {"GL_TRIANGLE_FAN", 3, 1}, {"GL_QUADS", 4, 4},     {"GL_QUAD_STRIP", 4, 2},
    {"GL_POLYGON", 3, 1},
};

// What is wrong with `count` vertices of the primitive that `begin` opened;
// empty where nothing is.
std::string count_fault(const std::string& begin, int count) {
    const std::string primitive =
        begin.substr(begin.find('(') + 1, begin.find(')') - begin.find('(') - 1);
    for (const PrimitiveCount& p : PRIMITIVE_COUNTS) {
        if (primitive != p.primitive) {
            continue;
        }
        const std::string vertices = std::to_string(count) + (count == 1 ? " vertex" : " vertices");
        // Tested before the remainder, so that count - least is not negative there. An empty
        // glBegin ... glEnd ends here too, as "0 vertices".
        if (count < p.least) {
            return vertices + ", too few for one shape, so it draws nothing";
        }
        // Seven vertices of GL_TRIANGLES give (7 - 3) % 3 = 1 left over; five of GL_QUAD_STRIP
        // give (5 - 4) % 2 = 1. With a step of 1 nothing can be left over.
        const int over = (count - p.least) % p.step;
        if (over != 0) {
            return vertices + ", which leave " + std::to_string(over) + " over";
        }
    }
    return "";
}

// One frame's calls, where each was made, and the fault lines said of them.
struct Frame {
    // The first three members are references, so the name and both lists must outlive the Frame
    // and keep their contents while it is used.
    const std::string& program;
    const std::vector<std::string>& calls;
    const std::vector<std::string>& sites;
    int number;
    std::vector<std::string> faults;

    // "programs/mine/draw_frame.cpp:12", without the routine a frame's call
    // came from; empty where the recording did not place the call.
    std::string line_of(std::size_t i) const {
        // The list of sites may be shorter than the calls; an index past its end counts as a call
        // without a place.
        const std::string& site = i < sites.size() ? sites[i] : std::string();
        return site.substr(0, site.find(' '));
    }
    // Just the line's number, for a second place in the same file.
    std::string line_number(std::size_t i) const {
        const std::string at = line_of(i);
        // An unplaced call is numbered from 1, so index 4 reads "call 5".
        return at.empty() ? "call " + std::to_string(i + 1)
                          : "line " + at.substr(at.rfind(':') + 1);
    }
    // Who makes call i: the scene, or a routine of the frame it called.
    std::string maker(std::size_t i) const {
        const std::string& site = i < sites.size() ? sites[i] : std::string();
        const std::size_t open = site.find(" (");
        if (open == std::string::npos) {
            return "draw_frame";
        }
        // Drops the " (" in front and the last ")". From "a.cpp:7 (f, b.cpp:3)" this leaves "f,
        // b.cpp:3", which is said as "f (b.cpp:3), called here,".
        const std::string inside = site.substr(open + 2, site.size() - open - 3);
        const std::size_t comma = inside.find(", ");
        return inside.substr(0, comma) + " (" + inside.substr(comma + 2) + "), called here,";
    }
    // The fault line "FILE:LINE: WHAT in frame N; RULE" placed at call i.
    std::string text(std::size_t i, const std::string& what, const std::string& rule) const {
        const std::string at = line_of(i);
        return (at.empty() ? program : at) + ": " + what + " in frame " + std::to_string(number) +
               "; " + rule;
    }
    // The same for call i itself, said by call_fault or kept for later.
    std::string call_text(std::size_t i, const std::string& what, const std::string& rule) const {
        return text(i, maker(i) + " calls " + calls[i] + what, rule);
    }
    void fault(std::size_t i, const std::string& what, const std::string& rule) {
        faults.push_back(text(i, what, rule));
    }
    void call_fault(std::size_t i, const std::string& what, const std::string& rule) {
        faults.push_back(call_text(i, what, rule));
    }
};

}  // namespace

// Walks the calls in order and adds faults as it meets them; what can be known only at the end (an
// open glBegin, open pushes, a changed matrix) is checked after the loop. Calls refused inside a
// primitive wait in `pending`, so the faults are not strictly in the order of the calls.
std::vector<std::string> scene_rule_faults(const std::string& program,
                                           const std::vector<std::string>& calls,
                                           const std::vector<std::string>& sites, int frame) {
    Frame f{program, calls, sites, frame, {}};
    // front() and back() below need at least one call, so an empty frame must leave here.
    if (calls.empty()) {
        f.faults.push_back(program + ": draw_frame makes no OpenGL call in frame " +
                           std::to_string(frame) + "; " + RULE_CLEAR);
        return f.faults;
    }
    const std::string& first = calls.front();
    if (name_of(first) != "glClear") {
        f.fault(0, "draw_frame's first call is " + first, RULE_CLEAR);
    } else if (first.find("GL_COLOR_BUFFER_BIT") == std::string::npos ||
               first.find("GL_DEPTH_BUFFER_BIT") == std::string::npos) {
        f.fault(0,
                "draw_frame's first call " + first +
                    " does not clear both the colour and the depth buffer",
                RULE_CLEAR);
    }

    // Indices of the glPushMatrix calls still open, the innermost last.
    std::vector<std::size_t> open_pushes;
    // calls.size() stands for "none", since no call has that index.
    std::size_t open_begin = calls.size();  // none
    int vertices = 0;
    MatrixStack stack;
    std::size_t last_unbracketed_change = calls.size();  // none
    std::vector<std::string> pending;                    // calls between glBegin and glEnd
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string& call = calls[i];
        const std::string name = name_of(call);
        const bool inside = open_begin != calls.size();
        // A refused call goes no further than this block: it opens or closes no bracket and does
        // not reach the matrix model. glBegin passes, to be reported below.
        if (inside && !allowed_between(name) && name != "glBegin") {
            // Said once the glEnd comes: with none, the glBegin left open is
            // the fault, and these calls only follow from it.
            pending.push_back(f.call_text(i,
                                          " between " + calls[open_begin] + " (" +
                                              f.line_number(open_begin) + ") and its glEnd",
                                          RULE_BETWEEN));
            continue;
        }
        // Read before apply_matrix_call below can alter the stack, so that a call is judged by the
        // brackets around it and not by its own effect.
        const bool was_unbracketed = stack.saved.empty();
        // A call that frame_sets has words for is a fault wherever it stands, and those words
        // complete the rule.
        if (const char* frame_does = frame_sets(name)) {
            f.call_fault(i, "", std::string(RULE_STATE) + " " + frame_does);
        } else if (name == "glPushMatrix") {
            open_pushes.push_back(i);
        } else if (name == "glPopMatrix" && open_pushes.empty()) {
            f.call_fault(i, " with no glPushMatrix open", RULE_BRACKET);
        } else if (name == "glPopMatrix") {
            open_pushes.pop_back();
        } else if (name == "glBegin") {
            if (inside) {
                // The new glBegin takes the place of the open one, so the calls kept for the old
                // one are said now. The old primitive's vertices are not checked, as the count
                // starts again.
                f.faults.insert(f.faults.end(), pending.begin(), pending.end());
                pending.clear();
                f.call_fault(i,
                             " while " + calls[open_begin] + " (" + f.line_number(open_begin) +
                                 ") is still open",
                             RULE_BEGIN_END);
            }
            open_begin = i;
            vertices = 0;
        } else if (name == "glEnd" && !inside) {
            f.call_fault(i, " with no glBegin open", RULE_BEGIN_END);
        } else if (name == "glEnd") {
            f.faults.insert(f.faults.end(), pending.begin(), pending.end());
            pending.clear();
            const std::string wrong = count_fault(calls[open_begin], vertices);
            if (!wrong.empty()) {
                // Found at the glEnd but placed at the glBegin, which names the primitive; the
                // glEnd's line goes into the words.
                f.call_fault(open_begin,
                             " and gives it " + wrong + " by its glEnd (" + f.line_number(i) + ")",
                             RULE_VERTEX_COUNT);
            }
            open_begin = calls.size();
        } else if (is_vertex(name) && !inside) {
            f.call_fault(i, " outside any glBegin ... glEnd", RULE_VERTEX_OUTSIDE);
        } else if (is_vertex(name)) {
            ++vertices;
        }
        // apply_matrix_call must stay first in this condition: it keeps the model in step with the
        // calls, and behind the other tests it would be skipped for calls inside a bracket.
        if (apply_matrix_call(call, stack) && was_unbracketed && name != "glPopMatrix") {
            last_unbracketed_change = i;
        }
    }
    if (open_begin != calls.size()) {
        // What follows an open glBegin OpenGL ignores, so the brackets and
        // the matrix tell nothing more.
        f.fault(open_begin, "draw_frame's " + calls[open_begin] + " is never closed by glEnd()",
                RULE_BEGIN_END);
    } else if (!open_pushes.empty()) {
        // The innermost push still open. After pushes at calls 3 and 5 and one pop, that is call
        // 3.
        const std::size_t last = open_pushes.back();
        f.fault(last,
                "draw_frame leaves " + std::to_string(open_pushes.size()) +
                    " glPushMatrix() without its glPopMatrix(), the last made here,",
                RULE_BRACKET);
    } else if (last_unbracketed_change != calls.size() &&
               matrix_difference(stack.current, identity_matrix()) > 1e-6) {
        // Changes outside a bracket are a fault only if the frame ends away from the identity by
        // more than 1e-6; a translation that is undone later passes. The last such change is the
        // one blamed.
        f.call_fault(last_unbracketed_change,
                     " outside any glPushMatrix ... glPopMatrix bracket, and the frame ends with "
                     "the modelview matrix changed",
                     RULE_INSIDE);
    }
    if (name_of(calls.back()) != "glFlush") {
        f.fault(calls.size() - 1, "draw_frame's last call is " + calls.back(), RULE_FLUSH);
    }
    return f.faults;
}

// Resets the recording for each frame but spin_counter only once, so the spin carries on from
// frame to frame as the scene advances it. The watch is opened just before draw_frame and closed
// just after it, and the lists are taken before the next reset.
std::vector<std::string> check_scene(const std::string& program, void (*draw_frame)(), int frames) {
    spin_counter = 0;
    for (int frame = 0; frame < frames; ++frame) {
        reset_recording();
        const int32_t before = spin_counter;
        watch_frame(program.c_str(), frame);
        draw_frame();
        end_frame_watch();
        const std::vector<std::string> calls = recorded_calls();
        const std::vector<std::string> sites = recorded_sites();
        std::vector<std::string> faults = scene_rule_faults(program, calls, sites, frame);
        const int32_t after = spin_counter;
        // A frame may leave the counter alone or advance it by one; anything else is a fault.
        if (after != before && after != before + 1) {
            // Placed at the begin_spin that opened it once too often.
            std::string place = program;
            int opened = 0;
            std::string previous;
            for (const std::string& site : sites) {
                // Neighbouring calls with the same site count as one opening. Begin_spin sites A,
                // A, B make B the second, and its place is used. Where no second is found, the
                // program's name stays.
                if (site.find("(begin_spin, ") != std::string::npos && site != previous &&
                    ++opened == 2) {
                    place = site.substr(0, site.find(' '));
                }
                previous = site;
            }
            faults.push_back(place + ": draw_frame opens the spinning placement " +
                             std::to_string(after - before) + " times in frame " +
                             std::to_string(frame) + " (spin_counter went from " +
                             std::to_string(before) + " to " + std::to_string(after) + "); " +
                             RULE_SPIN);
        }
        // Later frames are not drawn once one has faults, so the same fault is not repeated for
        // each frame.
        if (!faults.empty()) {
            return faults;
        }
    }
    return {};
}

// Splits at the first ": " and then at the last colon before it: "a/b.cpp:12: text" gives
// "a/b.cpp", 12 and "text". A fault headed by a bare program name has no second colon and comes
// back whole as the message.
FaultPlace fault_place(const std::string& fault) {
    const std::size_t colon = fault.find(": ");
    const std::string head = fault.substr(0, colon);
    const std::size_t line_colon = head.rfind(':');
    if (colon == std::string::npos || line_colon == std::string::npos) {
        return {"", 0, fault};
    }
    const int line = std::atoi(head.c_str() + line_colon + 1);
    // atoi gives 0 where no number follows the colon, so such a head counts as having no place.
    if (line <= 0) {
        return {"", 0, fault};
    }
    return {head.substr(0, line_colon), line, fault.substr(colon + 2)};
}
