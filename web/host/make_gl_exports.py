#!/usr/bin/env python3
"""Writes what a step's program on the web hands to a scene that the reader
compiled in the page: one exported function for each OpenGL and GLU call of
gl_calls.txt, host_<call>, which makes the call itself (under the web
build's immediate-mode amendment, as the program's own scene would), and a
table of the calls for web/run_scene.js, which binds each import of the
reader's module to its host_<call>.

    make_gl_exports.py gl_calls.txt OUTPUT.cpp OUTPUT.json

A pointer argument is copied from the reader's memory into the program's
own scratch memory first: as many values as its length in gl_calls.txt
says (for a length given by pname, the most any pname takes, 16). A call
that hands back a pointer, or reads or writes through one whose length the
table does not give, is listed without a host function: the page says the
scene uses a call it cannot run.
"""
import json
import pathlib
import sys

# The table's reader, shared with the recording stand-ins (imported without
# writing its bytecode into the source tree).
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "support" / "recording"))
from make_stand_ins import table_calls  # noqa: E402

SIZES = {"GLfloat": 4, "GLclampf": 4, "GLdouble": 8, "GLclampd": 8, "GLint": 4, "GLuint": 4,
         "GLsizei": 4, "GLenum": 4, "GLbitfield": 4, "GLshort": 2, "GLushort": 2, "GLbyte": 1,
         "GLubyte": 1, "GLboolean": 1}
FLOATS = {"GLfloat": "f", "GLclampf": "f", "GLdouble": "d", "GLclampd": "d"}
MOST_PER_PNAME = 16


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    table, cpp_out, json_out = sys.argv[1:]
    lines = ["// Written by web/host/make_gl_exports.py from gl_calls.txt; edit that, not this.",
             "#include <GL/gl.h>", "#include <GL/glu.h>", "#include <emscripten.h>", "",
             "// Where a pointer argument's values are copied from the reader's memory.",
             "alignas(8) static unsigned char scratch[4 * 16 * 8];",
             'extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* host_scratch() { return scratch; }', ""]
    calls = {}
    for _, result, name, parameters in table_calls(table):
        kinds, declared, passed = [], [], []
        runnable = not result.endswith("*")
        for index, (type_, _, length, _) in enumerate(parameters):
            argument = f"a{index}"
            if type_.endswith("*"):
                element = type_.removeprefix("const ").removesuffix("*").strip()
                if not type_.startswith("const ") or length is None or element not in SIZES:
                    runnable = False
                    break
                count = MOST_PER_PNAME if length == "pname" else int(length)
                kinds.append({"pointer": SIZES[element] * count})
            else:
                kinds.append(FLOATS.get(type_, "i"))
            declared.append(f"{type_} {argument}")
            passed.append(argument)
        if not runnable:
            calls[name] = None
            continue
        calls[name] = {"parameters": kinds, "result": result != "void"}
        call = f"{name}({', '.join(passed)})"
        body = f"return {call};" if result != "void" else f"{call};"
        lines.append(f'extern "C" EMSCRIPTEN_KEEPALIVE {result} host_{name}({", ".join(declared)}) '
                     f"{{ {body} }}")
    with open(cpp_out, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    with open(json_out, "w", encoding="utf-8") as out:
        json.dump(calls, out, indent=1, sort_keys=True)
        out.write("\n")


if __name__ == "__main__":
    if sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__.strip())
        sys.exit(0)
    main()
