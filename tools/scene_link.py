"""Reads a scene from a link that a learn page's "Share" made
(web/scene_link.js): the page's address with the scene's files in its
fragment, #scene=1.DATA, DATA the base64url (no padding) of the raw
DEFLATE of the UTF-8 JSON {"page": ..., "files": {path in the tree: text}}.
It reads the fragment only and fetches nothing: the link may be for any
site, and offline.

    read_link(link, root) -> {file name: text}, or raises LinkRefused with
                             the sentence that says why not
"""
import base64
import binascii
import json
import re
import zlib

FORMAT = 1
FRAGMENT = re.compile(r"#scene=(\d+)\.([A-Za-z0-9_-]*)$")
# As much as a page reads of a link: its data, and its files decompressed.
MOST_CHARACTERS = 65536
MOST_BYTES = 262144
# A scene's file, as an archive or a link may carry it (tools/new-program).
SCENE_FILE = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_.-]*\.(cpp|h)")
CUT_SHORT = "cannot be read: it was cut short or changed on its way (copy it whole, or use Download's archive)"


class LinkRefused(Exception):
    """A link that does not hold a scene this tree can take."""


def is_link(argument):
    """Whether --scene's argument is a link rather than an archive's path."""
    return "#scene=" in argument


def read_link(link, root):
    found = FRAGMENT.search(link)
    if not found:
        raise LinkRefused(f"the link {CUT_SHORT}")
    if int(found.group(1)) != FORMAT:
        raise LinkRefused(f"the link holds a scene in format {found.group(1)}, and this tree reads "
                          f"format {FORMAT}: a later version of the tree reads it (git pull)")
    data = found.group(2)
    if len(data) > MOST_CHARACTERS:
        raise LinkRefused(f"the link is longer than any scene makes ({len(data)} characters, where "
                          f"{MOST_CHARACTERS} at most are read)")
    try:
        packed = base64.urlsafe_b64decode(data + "=" * (-len(data) % 4))
        inflate = zlib.decompressobj(-zlib.MAX_WBITS)
        text = inflate.decompress(packed, MOST_BYTES + 1)
        if len(text) > MOST_BYTES:
            raise LinkRefused(f"the link's scene is larger than any scene (more than {MOST_BYTES} bytes)")
        if not inflate.eof:
            raise ValueError("cut short")
        scene = json.loads(text.decode("utf-8"))
    except (binascii.Error, ValueError, zlib.error, UnicodeDecodeError):
        raise LinkRefused(f"the link {CUT_SHORT}") from None
    if not isinstance(scene, dict) or not isinstance(scene.get("files"), dict) or \
            not all(isinstance(t, str) for t in scene["files"].values()):
        raise LinkRefused(f"the link {CUT_SHORT}")
    files = {}
    for path, text in scene["files"].items():
        parts = path.split("/")
        name = parts[-1]
        if path.startswith("/") or any(p in ("", ".", "..") for p in parts) or \
                not SCENE_FILE.fullmatch(name):
            raise LinkRefused(f"the link holds {json.dumps(path)[:90]}, which is not a scene's file: a "
                              "link may hold only the files of a scene of the walk-through")
        if name == "main.cpp":
            raise LinkRefused("the link holds a main.cpp; the program's own is made from the "
                              "template, with its caption")
        if not (root / path).is_file():
            raise LinkRefused(f"the link holds {path}, which no scene of this tree has")
        if name in files:
            raise LinkRefused(f"the link holds two files named {name}")
        files[name] = text
    if "draw_frame.cpp" not in files:
        raise LinkRefused("the link holds no draw_frame.cpp")
    return files
