#!/usr/bin/env python3
"""Writes the recording stand-ins of every OpenGL 1.1 call and of the GLU
calls in gl_calls.txt, with the enum names of gl_enums.txt and each call's
parameter names, as one C++ file; and the call-site header that a scene is
compiled with, so that each of its calls is recorded at its own line.

    make_stand_ins.py gl_calls.txt gl_enums.txt OUTPUT.cpp CALL_SITES.h

Each stand-in records its call as one line (see recording.h) and returns 0,
NULL or GL_FALSE; none writes through a pointer it is given.
"""
import re
import sys

FLOATS = {"GLfloat", "GLclampf"}
DOUBLES = {"GLdouble", "GLclampd"}
INTEGERS = {"GLint", "GLsizei", "GLshort", "GLbyte", "GLuint", "GLushort", "GLubyte"}


def table_lines(path):
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if line and not line.startswith("#"):
                yield number, line


def fail(path, number, message):
    sys.exit(f"{path}:{number}: {message}")


def parse_parameter(text):
    """'const GLfloat* v[3]' -> (type, name, length); 'GLenum mode:primitive'
    -> (type, name, group)."""
    match = re.fullmatch(r"(.+?[\s*])(\w+)(?:\[(\w+)\]|:(\w+))?", text.strip())
    if match is None:
        return None
    return match.group(1).strip(), match.group(2), match.group(3), match.group(4)


def table_calls(path):
    """Each call of gl_calls.txt: (line number, result type, name, and its
    parameters as parse_parameter reads them)."""
    for number, line in table_lines(path):
        match = re.fullmatch(r"(.+?)\s*\b(glu?\w+)\((.*)\)", line)
        if match is None:
            fail(path, number, "expected 'result name(type parameter, ...)'")
        parameters = []
        for text in filter(None, (p.strip() for p in match.group(3).split(","))):
            parsed = parse_parameter(text)
            if parsed is None:
                fail(path, number, f"cannot read the parameter '{text}'")
            parameters.append(parsed)
        yield number, match.group(1).strip(), match.group(2), parameters


def recorded(type_, name, length, group):
    """The C++ expression that shows one argument in the recording."""
    if type_.endswith("*"):
        if length is not None and type_.startswith("const "):
            count = f"pname_count({length})" if length == "pname_" else length
            return f"values({name}, {count})"
        return f"pointer({name})"
    if type_ == "GLenum":
        return f'gl_enum({name}, "{group or ""}")'
    if type_ == "GLbitfield":
        return f'gl_bits({name}, "{group or ""}")'
    if type_ == "GLboolean":
        return f'gl_enum({name}, "boolean")'
    if type_ in FLOATS:
        return f"arg(static_cast<float>({name}))"
    if type_ in DOUBLES:
        return f"arg(static_cast<double>({name}))"
    if type_ in INTEGERS:
        return f"number({name})"
    return None


def result_statement(result):
    if result == "void":
        return None
    if result == "const GLubyte*":
        return 'return reinterpret_cast<const GLubyte*>("");'
    if result == "GLUquadric*":
        return "return reinterpret_cast<GLUquadric*>(&quadric_storage);"
    return "return 0;"


def stand_ins(path, parameter_names):
    out = []
    for number, result, name, parameters in table_calls(path):
        declared, shown = [], []
        for type_, pname, length, group in parameters:
            # A trailing _ keeps a parameter's name (such as "pointer") apart
            # from the helpers that show it.
            pname += "_"
            length = length + "_" if length == "pname" else length
            expression = recorded(type_, pname, length, group)
            if expression is None:
                fail(path, number, f"no way to record a {type_}")
            declared.append(f"{type_} {pname}")
            shown.append(expression)
        parameter_names.append((name, [parameter[1] for parameter in parameters]))
        body = [f'    record_call("{name}", {{{", ".join(shown)}}});']
        statement = result_statement(result)
        if statement:
            body.append(f"    {statement}")
        out.append(f"{result} GLAPIENTRY {name}({', '.join(declared)}) {{\n" +
                    "\n".join(body) + "\n}\n")
    return out


def enum_names(path):
    out = []
    for number, line in table_lines(path):
        fields = line.split()
        if len(fields) not in (2, 3) or not re.fullmatch(r"GLU?_\w+", fields[0]):
            fail(path, number, "expected 'NAME VALUE [GROUP,...]'")
        group = fields[2] if len(fields) == 3 else ""
        out.append(f'    {{"{fields[0]}", {fields[1]}u, "{group}"}},')
    return out


def call_sites(parameter_names):
    """The header of call-site macros: each call, made from a scene compiled
    with it, first notes its file and line (recording.h). The real
    declarations come first, so that the macros do not rename them. Each
    macro takes the place of the call's name alone, not of the whole call,
    so that a call written over several lines is noted at the line of its
    name by every compiler (within a function-like macro's arguments GCC's
    __LINE__ is the line of the name, clang's that of the closing
    parenthesis)."""
    text = [
        "// Written by make_stand_ins.py from gl_calls.txt; edit that, not this.",
        "// Included before each source of a scene that the recording runs, so",
        "// that every call it makes is recorded at its own file and line.",
        "#pragma once",
        "#ifdef __cplusplus",
        "#include <GL/gl.h>",
        "#include <GL/glu.h>",
        "",
        '#include "spin.h"',
        "",
        "void note_call_site(const char* file, int line);",
        "void note_caller(const char* routine, const char* routine_file, const char* file, int line);",
        "void end_caller();",
        "",
    ]
    for name, _ in parameter_names:
        text.append(f"#define {name} (note_call_site(__FILE__, __LINE__), {name})")
    # The spinning placement's routines end their caller's note once they
    # return.
    text += [
        "",
        "inline void noted_begin_spin(const SpinPlacement& placement) {",
        "    begin_spin(placement);",
        "    end_caller();",
        "}",
        "inline void noted_end_spin() {",
        "    end_spin();",
        "    end_caller();",
        "}",
    ]
    for routine in ("begin_spin", "end_spin"):
        text.append(f"#define {routine} (note_caller(\"{routine}\", \"glframe/spin.cpp\", "
                    f"__FILE__, __LINE__), noted_{routine})")
    text.append("#endif")
    return text


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    calls, enums, output, sites = sys.argv[1:]
    parameter_names = []
    calls_text = stand_ins(calls, parameter_names)
    text = [
        f"// Written by make_stand_ins.py from {calls.split('/')[-1]} and "
        f"{enums.split('/')[-1]}; edit those, not this.",
        "#include <GL/gl.h>",
        "#include <GL/glu.h>",
        "",
        '#include "gl_names.h"',
        '#include "recording.h"',
        "",
        "const GlEnumName GL_ENUM_NAMES[] = {",
        *enum_names(enums),
        "};",
        "const std::size_t GL_ENUM_NAME_COUNT = sizeof GL_ENUM_NAMES / sizeof GL_ENUM_NAMES[0];",
        "",
        "const GlCallParameters GL_CALL_PARAMETERS[] = {",
        *(f'    {{"{name}", "{",".join(names)}"}},' for name, names in parameter_names),
        "};",
        "const std::size_t GL_CALL_PARAMETER_COUNT =",
        "    sizeof GL_CALL_PARAMETERS / sizeof GL_CALL_PARAMETERS[0];",
        "",
        "namespace {",
        "char quadric_storage;",
        "}  // namespace",
        "",
        *calls_text,
    ]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(text))
    with open(sites, "w", encoding="utf-8") as out:
        out.write("\n".join(call_sites(parameter_names)) + "\n")


if __name__ == "__main__":
    main()
