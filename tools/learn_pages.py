"""The walk-through's pages of the web site, made from the Markdown in
docs/learn/ (and docs/frame.md, which it leans on) by Python-Markdown, with
the code highlighted by Pygments, both Debian's:

  learn.html              docs/learn/README.md, the course's contents
  learn-<step>.html       docs/learn/<step>.md, one step each, with its
                          program where the Markdown has
                          "<!-- live: NAME -->" ... "<!-- /live -->", run
                          on the page at a click (web/learn.js)
  frame.html              docs/frame.md
  learn-answer-<answer>.html  docs/learn/answers/<answer>/README.md, the
                          answer to one exercise, linked from it, with
                          the answer's scene to run and edit in the
                          step's program
  learn.json              the list of these pages: page, title and the
                          program each runs live (or null), and on an
                          answer's page its scene and the program it runs
                          in (host), for the tests

Links between these pages are made links between the HTML pages; a link to
anything else of the tree, which the site does not hold, keeps its text.
The pictures the pages show are copied beside them. Used by make-web-site.
"""
import html
import json
import pathlib
import re
import shutil

import markdown
from pygments import highlight
from pygments.formatters import HtmlFormatter
from pygments.lexers import CppLexer

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEARN = ROOT / "docs" / "learn"
LIVE = re.compile(r"<!-- live: (\w+) -->.*?<!-- /live -->", re.S)
# An answer's link back to the exercise of its step.
BACK_TO_STEP = re.compile(r"\]\(\.\./\.\./(\d-[\w-]+\.md)#exercises\)")
DIFF_FENCE = re.compile(r"^```diff\n(.*?)^```\n", re.S | re.M)


# Whether the pages carry their style sheets and scripts in their HTML (each
# page then arrives in one round trip), or link them (make-web-site
# --linked, which the web benchmark measures against).
INLINE = True


def style_html(names):
    """The style sheets of web/ named, inline or linked."""
    if not INLINE:
        return "".join(f'<link rel="stylesheet" href="{name}">\n' for name in names)
    return "<style>\n" + "".join((ROOT / "web" / name).read_text() for name in names) + "</style>\n"


def script_html(path, attributes=""):
    """The script `path` (a file of web/ or of the build), inline or linked
    as its file name."""
    if not INLINE:
        return f'<script src="{path.name}"{attributes}></script>\n'
    text = path.read_text()
    # Inline, the text must not end the script element early.
    if "</script" in text.lower() or "<!--" in text:
        raise SystemExit(f"make-web-site: {path} holds </script or <!--, which cannot be put inline")
    return f"<script{attributes}>\n{text}</script>\n"


def sources():
    """The pages: (Markdown file, HTML name, short title), in reading order."""
    pages = [(LEARN / "README.md", "learn.html", "Contents")]
    for step in sorted(LEARN.glob("[0-9]-*.md")):
        pages.append((step, f"learn-{step.stem}.html", f"Step {step.stem.split('-')[0]}"))
    pages.append((ROOT / "docs" / "frame.md", "frame.html", "How the frame works"))
    return pages


def answer_pages():
    """The answers' pages: (Markdown file, HTML name, short title)."""
    return [(page, f"learn-answer-{page.parent.name}.html", "Answer")
            for page in sorted(LEARN.glob("answers/*/README.md"))]


def answer_host(path):
    """The program whose frame runs the answer `path` on its page: that of
    the step whose exercise it answers (None where that step runs none)."""
    step = BACK_TO_STEP.search(path.read_text())
    live = step and LIVE.search((LEARN / step.group(1)).read_text())
    return live.group(1) if live else None


def step_programs():
    """Which program each step runs live: {program name: step page}."""
    found = {}
    for path, page, _ in sources():
        for name in LIVE.findall(path.read_text()):
            found[name] = page
    return found


def diff_html(diff):
    """A unified diff as a block of HTML: each line marked as added, removed
    or kept, and the C++ in it highlighted."""
    formatter = HtmlFormatter(nowrap=True)
    lines = []
    for line in diff.splitlines():
        if line.startswith(("--- ", "+++ ", "@@")):
            lines.append(f'<span class="diff-head">{html.escape(line)}</span>')
            continue
        mark, code = (line[:1] or " "), line[1:]
        kind = {"+": "diff-added", "-": "diff-removed"}.get(mark, "diff-kept")
        coloured = highlight(code, CppLexer(), formatter).rstrip("\n")
        lines.append(f'<span class="{kind}">{html.escape(mark)}{coloured}</span>')
    # Each line is a block of its own, so no newline comes between them (a
    # browser copies a line break at each). A raw block of HTML, set apart
    # by blank lines, passes through Markdown.
    return ('\n<div class="highlight diff"><pre tabindex="0"><code>' + "".join(lines)
            + "</code></pre></div>\n\n")


def scene_listing(files):
    """The scene's sources, each line a target of its own
    (id="L-<path>-<line>") that the frame inspector's calls link to."""
    blocks = []
    # draw_frame.cpp first, then the rest of the scene's code, headers last.
    for path in sorted(files, key=lambda f: (f.name != "draw_frame.cpp", f.suffix == ".h", f.name)):
        relative = path.relative_to(ROOT).as_posix()
        lines = "".join(f'<span class="line" id="L-{html.escape(relative)}-{number}">'
                        f'{html.escape(text)}\n</span>'
                        for number, text in enumerate(path.read_text().splitlines(), start=1))
        blocks.append(f'<p class="listing-name"><code>{html.escape(relative)}</code></p>\n'
                      f'<pre class="listing"><code>{lines}</code></pre>')
    return "\n".join(blocks)


def live_html(name, caption, display, files, answer=None):
    """The program on the page: its picture and a button that runs it
    (web/learn.js), then its canvas, as on its own page, both of the
    window's size (`display`, the build's display.json), and the frame
    inspector (web/inspect.js), with the scene's sources `files`, whose
    lines its calls link to. On an answer's page (`answer`, its name) the
    answer's scene is compiled in the page and runs in program `name`'s
    frame."""
    size = f'width="{display["width"]}" height="{display["height"]}"'
    poster_size = size
    if answer:
        label, picture = "The answer, as it draws", f"{answer}.png"
        # Shown at its own size, which is smaller than the window's.
        poster_size = 'width="{}" height="{}"'.format(*png_size(LEARN / picture))
        run, edit, scene = "Run the answer here", "Edit the answer", f' data-scene="{answer}"'
        how = (f"""The answer's scene runs here in the frame of <code>{name}</code>, as its own
program runs on the desktop: “Run the answer here” compiles it in the page with Clang (the
first time, the browser fetches the compiler, about 27 MB). Any key pressed in it ends it.
Pause it to read the calls of one frame.""")
    else:
        label, picture = caption, f"{name}.png"
        run, edit, scene = f"Run {name} here", "Edit the scene", ""
        how = (f"""<code>{name}</code> runs here as it runs on the desktop, in a window
captioned “{html.escape(caption)}”: any key pressed in it ends it, and “Start again” runs it
again. Pause it to read the calls of one frame.""")
    return f"""<section class="live" aria-label="{html.escape(label)}">
<div class="live-program">
<div id="poster"><img src="{picture}" {poster_size} alt="{html.escape(label)}">
<button id="run">{run}</button></div>
<button id="edit" type="button">{edit}</button>
<canvas id="canvas" {size} tabindex="0" aria-label="The window of {name}: a key pressed here ends it" hidden></canvas>
<p id="status" role="status" data-state="loading" hidden>Loading…</p>
<button id="end" hidden>End the program</button>
<button id="restart" hidden>Start again</button>
<p class="how">{how}</p>
</div>
<div id="inspector" data-program="{name}"{scene} hidden>
<form class="controls" id="go-form"><button type="button" id="pause">Pause</button>
<button type="button" id="step" aria-disabled="true">Step</button>
<button type="button" id="resume" aria-disabled="true">Resume</button>
<label>Frame <input id="frame-number" type="number" min="0" step="1" value="0" inputmode="numeric"></label>
<button id="go">Go to frame</button></form>
<p id="frame-status" role="status">Running.</p>
<div id="frame-calls" hidden>
<ol id="calls"></ol>
<div id="matrix-view" aria-live="polite"></div>
</div>
<div id="scene-code" class="scene-code" tabindex="0" role="region" aria-label="The scene's code">
{scene_listing(files)}
</div>
</div>
<div id="editor" hidden></div>
</section>"""


def png_size(path):
    """A PNG picture's width and height, from its header."""
    header = path.read_bytes()[16:24]
    return int.from_bytes(header[:4], "big"), int.from_bytes(header[4:], "big")


def link_target(href, source, names):
    """Where a link of the Markdown file `source` goes on the site: another
    page, a picture beside the pages, or None for what the site lacks."""
    if re.match(r"^[a-z]+:|^#", href):
        return href
    path, _, fragment = href.partition("#")
    target = (source.parent / path).resolve()
    fragment = f"#{fragment}" if fragment else ""
    if target in names:
        return names[target] + fragment
    if target.suffix in (".png", ".gif", ".svg") and target.exists():
        return target.name
    return None


def rewrite_links(text, source, names, pictures):
    def image(match):
        target = link_target(match.group(2), source, names)
        if target is None:
            raise SystemExit(f"make-web-site: {source.name} shows {match.group(2)}, which is missing")
        pictures.add((source.parent / match.group(2)).resolve())
        return f"{match.group(1)}{target}{match.group(3)}"

    def anchor(match):
        target = link_target(html.unescape(match.group(1)), source, names)
        if target is None:
            return match.group(2)
        return f'<a href="{html.escape(target)}">{match.group(2)}</a>'

    text = re.sub(r'(<img [^>]*?src=")([^"]+)(")', image, text)
    return re.sub(r'<a href="([^"]+)">(.*?)</a>', anchor, text, flags=re.S)


def description(text):
    """The first paragraph of the Markdown, as plain words."""
    for block in re.split(r"\n\s*\n", text):
        block = block.strip()
        if block and not block.startswith(("#", "<", "```")):
            plain = re.sub(r"[`*]|\[([^\]]*)\]\([^)]*\)", r"\1", " ".join(block.split()))
            return plain[:200]
    return ""


def navigation(index, pages, label):
    """Links to the index, the contents, and the previous and next pages."""
    links = ['<a href="index.html">All programs</a>', '<a href="learn.html">Learn</a>']
    if index > 0:
        links.append(f'<a href="{pages[index - 1][1]}" rel="prev">Previous: '
                     f'{html.escape(pages[index - 1][2])}</a>')
    if index + 1 < len(pages):
        links.append(f'<a href="{pages[index + 1][1]}" rel="next">Next: '
                     f'{html.escape(pages[index + 1][2])}</a>')
    return f'<nav aria-label="{label}">' + " · ".join(links) + "</nav>"


def write(out, head, footer, display, captions, scenes):
    """Writes the pages into `out`, each with `head` (a format string with
    title, description, icon and head_links, its style sheets), the
    site's `footer`, and its program's caption from `captions` where it runs
    one, in a canvas of the window's size (`display`), with its scene's
    sources from `scenes` beside the frame inspector."""
    pages = sources()
    answers = answer_pages()
    names = {path.resolve(): page for path, page, _ in pages + answers}
    pictures = set()
    listed = []
    for index, (path, page, _) in enumerate(pages + answers):
        text = path.read_text()
        live = LIVE.search(text)
        text = DIFF_FENCE.sub(lambda m: diff_html(m.group(1)), text)
        converter = markdown.Markdown(
            extensions=["fenced_code", "codehilite", "tables", "toc"],
            extension_configs={"codehilite": {"guess_lang": False, "css_class": "highlight"}})
        body = converter.convert(text)
        body = body.replace("<pre>", '<pre tabindex="0">')
        body = rewrite_links(body, path, names, pictures)
        title = re.search(r"^# (.*)$", text, re.M).group(1)
        head_links = style_html(["style.css", "learn.css"])
        scripts, icon, answer = "", "gl_template-icon.png", None
        # The program the page runs: its step's, or on an answer's page the
        # one whose frame runs the answer.
        name = live.group(1) if live else answer_host(path) if index >= len(pages) else None
        if live:
            body = LIVE.sub(lambda _: live_html(name, captions[name], display, scenes[name]),
                            body, count=1)
            scripts = script_html(ROOT / "web" / "learn.js", f' data-program="{name}"')
            icon = f"{name}-icon.png"
            pictures.add(ROOT / "docs" / f"{name}.png")
        elif name:
            # An answer's scene, after its explanation, to run and edit in
            # its step's program.
            answer = f"answer_{path.parent.name}"
            body += ('\n<h2 id="run-it">Run it here, and edit it</h2>\n'
                     + live_html(name, captions[name], display, scenes[answer], answer))
            scripts = script_html(ROOT / "web" / "learn.js", f' data-program="{name}" data-scene="{answer}"')
            icon = f"{name}-icon.png"
            pictures.add(LEARN / f"{answer}.png")
        if index < len(pages):
            top = navigation(index, pages, "The walk-through")
            bottom = navigation(index, pages, "On through the walk-through")
        else:
            # An answer is read from its exercise and leads back to it.
            top = bottom = ('<nav aria-label="The walk-through">'
                            '<a href="index.html">All programs</a> · '
                            '<a href="learn.html">Learn</a></nav>')
            bottom = bottom.replace("The walk-through", "Back to the walk-through")
        document = (head.format(title=html.escape(title), description=html.escape(description(text)),
                                icon=icon, head_links=head_links)
                    + f'{top}\n<main class="learn">\n{body}\n</main>\n{bottom}\n{footer}{scripts}</body>\n</html>\n')
        (out / page).write_text(document)
        # (An answer's page names the program whose frame runs its scene as
        # its host.)
        entry = {"page": page, "title": title, "program": name if live else None}
        if answer:
            entry.update(host=name, scene=answer)
        listed.append(entry)
    (out / "learn.json").write_text(json.dumps(listed, indent=2) + "\n")
    for picture in pictures:
        shutil.copyfile(picture, out / picture.name)
