// Scenes a learner writes, each as the files that replace a step's own: the
// web editor's test runs each in the page (editor_test.cjs) and
// desktop_scenes.cjs builds and runs the same files as the desktop does,
// whose outcome is what the page must show: the picture of the frame
// named, what the scene printed, the sentence that ends the program, the
// faults the frame's rules find, the line of a compile error. Each scene is made from the step's file as it
// is in the tree, so the table follows the steps.
//
// A scene's fields:
//   name, slug     what the test says, and its folder in the desktop's runs
//   program, page  the step's program and its page on the site
//   files          {path in the tree: text}, the files edited
//   frame          the frame whose picture is compared (and to which the
//                  desktop runs it)
//   page_only      what the page cannot do as the desktop does, said in
//                  place of the desktop's outcome: "exceptions" (no C++
//                  exceptions in the page's compiler), with `status`, the
//                  page's sentence for it
// and what the page shows beside the desktop's outcome: `inspect` (the
// inspector's calls at the editor's lines), `warns` (a warning kept shown
// while the scene runs).
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const SOURCE_DIR = path.join(__dirname, "..", "..", "..");
const TRIANGLE = "programs/triangles/draw_frame.cpp";
const CUBE = "programs/rotating_cube/draw_cube.cpp";
const read = (file) => fs.readFileSync(path.join(SOURCE_DIR, file), "utf8");
const line_of = (text, piece) => text.slice(0, text.indexOf(piece)).split("\n").length;

const triangle = read(TRIANGLE);
const cube = read(CUBE);
const flush = "    glFlush();\n";
// The triangle's draw_frame with `body` in place of its drawing, between
// its glTranslatef and glPopMatrix.
const own_drawing = (includes, before, body) => {
  const start = triangle.indexOf("    glBegin(GL_TRIANGLES);\n");
  const end = triangle.indexOf("    glPopMatrix();\n");
  const top = triangle.indexOf('#include <GL/gl.h>\n') + '#include <GL/gl.h>\n'.length;
  return triangle.slice(0, top) + includes + triangle.slice(top, triangle.indexOf("void draw_frame() {")) +
         before + triangle.slice(triangle.indexOf("void draw_frame() {"), start) + body + triangle.slice(end);
};
const on_triangle = (scene) => ({program: "gl_triangles", page: "learn-2-triangle.html", frame: 0, ...scene,
                                 files: {[TRIANGLE]: scene.text}});

const SCENES = [
  on_triangle({name: "a colour", slug: "colour", inspect: true,
               text: triangle.replace(/\{[01]\.0f, [01]\.0f, [01]\.0f, /g, "{1.0f, 1.0f, 1.0f, ")}),
  on_triangle({name: "a missing semicolon", slug: "missing_semicolon",
               text: triangle.replace(flush, "    glFlush()\n")}),
  on_triangle({name: "no glFlush", slug: "no_glflush", text: triangle.replace(flush, "")}),
  on_triangle({name: "a write through a null pointer", slug: "null_write",
               text: triangle.replace(flush, "    *static_cast<volatile int*>(nullptr) = 1;\n" + flush)}),
  on_triangle({name: "an endless loop", slug: "endless_loop",
               text: triangle.replace(flush, "    for (volatile bool forever = true; forever;) {\n    }\n" +
                                             flush)}),
  on_triangle({name: "unbounded recursion", slug: "recursion",
               text: triangle.replace("void draw_frame() {",
                                      "int deeper(int n) {\n    volatile int pad[64] = {n};\n" +
                                      "    return deeper(n + 1) + pad[0];\n}\n\nvoid draw_frame() {")
                         .replace(flush, "    deeper(0);\n" + flush)}),
  on_triangle({name: "an undefined function", slug: "undefined_helper",
               text: triangle.replace("void draw_frame() {", "void helper();\n\nvoid draw_frame() {")
                         .replace(flush, "    helper();\n" + flush)}),
  on_triangle({name: "a throw", slug: "throw", page_only: "exceptions",
               text: "#include <stdexcept>\n" +
                     triangle.replace(flush, '    throw std::runtime_error("boom");\n' + flush),
               status: /^The scene does not compile here: the page's compiler has no C\+\+ exceptions/}),
  // What runs on the desktop runs here: the standard library, and what the
  // scene prints shows under the canvas, as a terminal shows it.
  on_triangle({name: "printf, puts, std::cout, std::cerr and the standard library's containers",
               slug: "standard_library", frame: 2,
               text: "#include <algorithm>\n#include <array>\n#include <cstdio>\n#include <iostream>\n" +
                     "#include <string>\n#include <vector>\n" +
                     triangle.replace(flush, "    static std::vector<int> frames;\n    frames.push_back(1);\n" +
                                      "    std::array<int, 3> three = {3, 1, 2};\n" +
                                      "    std::sort(three.begin(), three.end());\n" +
                                      '    std::string word = "frame";\n' +
                                      '    std::printf("%s %zu\\n", word.c_str(), frames.size() - 1);\n' +
                                      '    std::puts("puts");\n' +
                                      '    std::cout << "sorted " << three[0] << three[1] << three[2] << "\\n";\n' +
                                      '    std::cerr << "to the standard error" << std::endl;\n' + flush)}),
  // Frames the rule checks do not try end the program as on the desktop,
  // and the page answers all the while.
  on_triangle({name: "a hang at frame 30", slug: "hang_at_30", frame: 31,
               text: triangle.replace(flush, "    static int n;\n    if (++n == 30) {\n" +
                                             "        for (volatile bool forever = true; forever;) {\n" +
                                             "        }\n    }\n" + flush)}),
  on_triangle({name: "exit(3) in frame 4", slug: "exit_3", frame: 5,
               text: "#include <cstdlib>\n" +
                     triangle.replace(flush, "    static int m;\n    if (++m == 5) {\n" +
                                             "        std::exit(3);\n    }\n" + flush)}),
  // Ordinary code a learner writes, its own drawing and its frames counted.
  on_triangle({name: "a house of a quad and a triangle", slug: "house",
               text: own_drawing("", "", "    glColor3f(0.8f, 0.3f, 0.2f);\n    glBegin(GL_QUADS);\n" +
                                 "    glVertex3f(-1.0f, -1.5f, 0.0f);\n    glVertex3f(1.0f, -1.5f, 0.0f);\n" +
                                 "    glVertex3f(1.0f, 0.0f, 0.0f);\n    glVertex3f(-1.0f, 0.0f, 0.0f);\n" +
                                 "    glEnd();\n    glColor3f(0.9f, 0.9f, 0.2f);\n" +
                                 "    glBegin(GL_TRIANGLES);\n    glVertex3f(-1.3f, 0.0f, 0.0f);\n" +
                                 "    glVertex3f(1.3f, 0.0f, 0.0f);\n    glVertex3f(0.0f, 1.2f, 0.0f);\n" +
                                 "    glEnd();\n")}),
  on_triangle({name: "a fan placed with <cmath>", slug: "fan",
               text: own_drawing("\n#include <cmath>\n", "",
                                 "    glBegin(GL_TRIANGLE_FAN);\n    glColor3f(1.0f, 1.0f, 1.0f);\n" +
                                 "    glVertex3f(0.0f, 0.0f, 0.0f);\n    for (int i = 0; i <= 12; ++i) {\n" +
                                 "        float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 12.0f;\n" +
                                 "        glColor3f(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle), " +
                                 "0.5f);\n" +
                                 "        glVertex3f(2.0f * std::cos(angle), 2.0f * std::sin(angle), 0.0f);\n" +
                                 "    }\n    glEnd();\n")}),
  on_triangle({name: "a static counter that changes the colour every 60 frames", slug: "counter", frame: 61,
               text: own_drawing("", "", "    static int frames = 0;\n" +
                                 "    bool second = (frames++ / 60) % 2 == 1;\n" +
                                 "    glColor3f(second ? 0.0f : 1.0f, second ? 1.0f : 0.0f, 0.0f);\n" +
                                 "    glBegin(GL_TRIANGLES);\n    glVertex3f(0.0f, -1.0f, 0.0f);\n" +
                                 "    glVertex3f(-1.0f, 0.0f, 0.0f);\n    glVertex3f(1.0f, 0.0f, 0.0f);\n" +
                                 "    glEnd();\n")}),
  on_triangle({name: "<cmath>, a lambda and a constexpr table, printing each frame", slug: "lambda", frame: 1,
               text: "#include <cmath>\n#include <cstdio>\n" +
                     triangle.replace(flush, "    constexpr float TABLE[] = {0.0f, 0.5f, 1.0f};\n" +
                                      "    auto half = [](float x) { return x / 2.0f; };\n" +
                                      '    std::printf("%.2f %.2f\\n", std::sqrt(TABLE[2] * 4.0f), half(TABLE[1]));\n' +
                                      flush)}),
  on_triangle({name: "an unused variable", slug: "unused_variable",
               text: triangle.replace(flush, "    int unused = 3;\n" + flush),
               warns: new RegExp(`^${TRIANGLE}:${line_of(triangle, flush)}:9: warning: unused variable 'unused'`,
                                 "m")}),
  on_triangle({name: "glEnable(GL_LIGHTING)", slug: "lighting",
               text: triangle.replace("    glBegin(GL_TRIANGLES);\n",
                                      "    glEnable(GL_LIGHTING);\n    glBegin(GL_TRIANGLES);\n")}),
  on_triangle({name: "a table of 2 MB", slug: "table_2mb", frame: 1,
               text: "#include <cstdio>\n\nnamespace {\nunsigned char table[2 * 1024 * 1024] = {7};\n}\n\n" +
                     triangle.replace(flush, '    std::printf("%d\\n", table[0] + table[sizeof table - 1]);\n' +
                                      flush)}),
  // An error in the cube's second file, not the one the step is about.
  {name: "an error in the cube's draw_cube.cpp", slug: "cube_error", program: "gl_rotating_cube",
   page: "learn-4-cube.html", frame: 0,
   files: {[CUBE]: cube.replace(/glEnd\(\);/, "glEnd()")}},
];

module.exports = {SCENES, SOURCE_DIR, TRIANGLE, line_of};
