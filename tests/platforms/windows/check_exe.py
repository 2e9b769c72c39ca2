#!/usr/bin/env python3
"""Checks a Windows program as a Windows user gets it: a GUI program (it
opens no console), whose only resource is its icon (one group, named SDL_app as
SDL 1.2 looks it up for its window, holding one
32x32 image at 8 bits per pixel, the same bytes as the .ico the build wrote
from the program's icon picture), and
which needs no DLL but SDL.dll and Windows' own.

    check_exe.py PROGRAM.exe PROGRAM.ico SDL.dll
"""
import struct
import sys

GUI_SUBSYSTEM = 2
RT_ICON = 3
RT_GROUP_ICON = 14
# What Windows itself provides; SDL.dll ships beside the programs.
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "gdi32.dll", "advapi32.dll",
               "winmm.dll", "opengl32.dll", "glu32.dll", "shell32.dll", "ole32.dll"}


class Pe:
    def __init__(self, path):
        self.data = open(path, "rb").read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: not a PE file")
        sections, optional_size = struct.unpack_from("<2xH12xH", self.data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        self.subsystem = struct.unpack_from("<H", self.data, optional + 68)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.directory = [struct.unpack_from("<II", self.data, directories + 8 * i)
                          for i in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIII I", self.data, table + 40 * i)
                         for i in range(sections)]

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"RVA {rva:#x} is in no section")

    def cstring(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode()

    def imports(self):
        rva = self.directory[1][0]
        names = []
        while rva:
            name = struct.unpack_from("<12xI", self.data, self.offset(rva))[0]
            if name == 0:
                break
            names.append(self.cstring(name))
            rva += 20
        return names

    def resources(self):
        """{type: {id: bytes}} of the resource tree."""
        base_rva = self.directory[2][0]
        if base_rva == 0:
            return {}
        base = self.offset(base_rva)

        def entries(at):
            named, ids = struct.unpack_from("<12xHH", self.data, base + at)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)

        def name(rid):
            """A named entry's name (the high bit set), else its number."""
            if not rid & 0x80000000:
                return rid
            at = base + (rid & 0x7FFFFFFF)
            length = struct.unpack_from("<H", self.data, at)[0]
            return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")

        tree = {}
        for rtype, types in entries(0):
            for rid, languages in entries(types & 0x7FFFFFFF):
                rid = name(rid)
                for _, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    at = self.offset(rva)
                    tree.setdefault(rtype, {})[rid] = self.data[at:at + size]
        return tree


def icon_image(path):
    data = open(path, "rb").read()
    size, offset = struct.unpack_from("<II", data, 6 + 8)
    return data[offset:offset + size]


def problems(exe, ico, sdl):
    pe = Pe(exe)
    found = []
    if pe.subsystem != GUI_SUBSYSTEM:
        found.append(f"subsystem: expected {GUI_SUBSYSTEM} (Windows GUI), observed {pe.subsystem}")
    for binary, allowed in ((pe, SYSTEM_DLLS | {"sdl.dll"}), (Pe(sdl), SYSTEM_DLLS)):
        for dll in binary.imports():
            if dll.lower() not in allowed:
                found.append(f"needs {dll}, which is neither SDL.dll nor Windows' own")
    resources = pe.resources()
    if sorted(resources) != [RT_ICON, RT_GROUP_ICON]:
        found.append(f"resource types: expected [3, 14] (an icon), observed {sorted(resources)}")
        return found
    groups = resources[RT_GROUP_ICON]
    if len(groups) != 1:
        return found + [f"icon groups: expected 1, observed {len(groups)}"]
    # SDL 1.2 gives its window the icon named SDL_app (resource names are
    # kept in capitals and found whatever their case).
    if [str(name).upper() for name in groups] != ["SDL_APP"]:
        found.append(f"icon group: expected the name SDL_app, observed {list(groups)}")
    group = next(iter(groups.values()))
    count = struct.unpack_from("<4xH", group)[0]
    if count != 1 or len(resources[RT_ICON]) != 1:
        return found + [f"icon images: expected 1, observed {count}"]
    width, height, _, _, _, bits, _, image_id = struct.unpack_from("<BBBBHHIH", group, 6)
    if (width, height, bits) != (32, 32, 8):
        found.append(f"icon: expected 32x32 at 8 bits, observed {width}x{height} at {bits}")
    if resources[RT_ICON].get(image_id) != icon_image(ico):
        found.append(f"icon image {image_id}: not the bytes of {ico}")
    return found


def main():
    exe, ico, sdl = sys.argv[1:4]
    found = problems(exe, ico, sdl)
    for problem in found:
        print(f"{exe}: {problem}")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
