// The scene's editor of a learn page, loaded when the reader asks for it
// ("Edit the scene"): the scene's own files (<program>-scene.json), each in
// an editor of its own (CodeMirror, codemirror.js), kept in the browser for
// this page until "Reset";
// "Run" compiles them in a worker with the real compiler
// (web/compile_worker.js), shows clang's diagnostics at their lines, and
// runs the compiled scene inside the step's program, in place of the scene
// it runs (web/learn.js, web/run_scene.js). On an answer's page the files are the answer's (data-scene names it, <answer>-scene.json),
// run in its step's program; data-run compiles and runs them at once.
// "Share" makes a link to the page that carries the files, and a page
// opened with such a link shows its files, apart from the reader's own edit
// (web/scene_link.js).
(function () {
  var program = document.currentScript.dataset.program;
  var scene_name = document.currentScript.dataset.scene || program;
  var whose = document.currentScript.dataset.scene ? "the answer's" : "the step's";
  var run_at_once = Boolean(document.currentScript.dataset.run);
  var page = location.pathname.replace(/^.*\//, "") || "index.html";
  var panel = document.getElementById("editor");
  var toolchain = null; // where the compiler is (toolchain.json)
  var packed = {};      // its files stored compressed, with their sizes
  var fetched_total = 0; // the bytes it fetches, decompressed, where known
  var cm = null;        // CodeMirror, once loaded
  var STORE = "gldemos-edit:" + page + ":";
  // {directory, include_dirs, files: {path: text}, frame_seconds,
  // stopped_words, ...}: each frame of the rule checks may take
  // frame_seconds, as the tests allow, and one that takes longer is named
  // in stopped_words, as the tools name it (tools/make-web-site).
  var scene = null;
  var headers = null;   // {path: text}: the frame's and OpenGL's
  var table = null;     // gl-exports.json: the OpenGL calls a scene may make
  var editors = {};     // path -> the editor of the file
  var worker = null;

  function stored(path) {
    try {
      return localStorage.getItem(STORE + path);
    } catch (error) {
      return null;
    }
  }
  function keep(path, text) {
    if (from_link) {
      // A link's scene is an edit apart from the reader's own.
      from_link.files[path] = text;
      keep_link();
      return;
    }
    try {
      if (text === scene.files[path]) {
        localStorage.removeItem(STORE + path);
      } else {
        localStorage.setItem(STORE + path, text);
      }
    } catch (error) {
      // A browser that keeps nothing still runs the edit.
    }
  }

  // A scene that came with a link (web/scene_link.js): its files, and the
  // fragment it came in, kept apart from the reader's own edit of the page
  // (in localStorage, with the reader's changes to it), and on show while
  // this tab runs it (sessionStorage), through the reloads that running it
  // may take.
  var LINK_STORE = "gldemos-link:" + page;
  var LINK_ON = "gldemos-link-on:" + page;
  var from_link = null;   // {fragment, files} while the link's scene is on show
  var link_words = null;  // what the page says of the link it was opened with
  function keep_link() {
    try {
      if (from_link) {
        localStorage.setItem(LINK_STORE, JSON.stringify(from_link));
        sessionStorage.setItem(LINK_ON, "yes");
      } else {
        localStorage.removeItem(LINK_STORE);
        sessionStorage.removeItem(LINK_ON);
      }
    } catch (error) {
      // A browser that keeps nothing shows the link's scene until a reload.
    }
  }
  function kept_link() {
    try {
      return JSON.parse(localStorage.getItem(LINK_STORE) || "null");
    } catch (error) {
      return null;
    }
  }
  // The link the page was opened with, read and checked; or, where this tab
  // showed a link's scene and runs it now (#edited), that scene again.
  function open_link() {
    var links = window.gldemos_scene_link;
    if (location.hash.indexOf(links.PREFIX) !== 0) {
      var on = false;
      try {
        on = sessionStorage.getItem(LINK_ON) === "yes";
      } catch (error) {
        on = false;
      }
      var kept = kept_link();
      if (on && kept && /^#(edited|check-\w+|frame-\d+)$/.test(location.hash)) {
        from_link = kept;
        link_words = {opened: true};
      }
      return Promise.resolve();
    }
    var fragment = location.hash;
    return links.read(fragment, page, Object.keys(scene.files)).then(function (got) {
      if (got.refused) {
        link_words = got;
        return;
      }
      var kept = kept_link();
      if (kept && kept.fragment === fragment) {
        // The same link again: with the changes made to its scene since.
        from_link = kept;
      } else {
        var files = {};
        Object.keys(scene.files).forEach(function (path) {
          files[path] = path in got.files ? got.files[path] : scene.files[path];
        });
        from_link = {fragment: fragment, files: files};
      }
      keep_link();
      link_words = {opened: true};
    });
  }

  function element(tag, attributes, text) {
    var made = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (key) { made.setAttribute(key, attributes[key]); });
    if (text) {
      made.textContent = text;
    }
    return made;
  }

  var status = element("p", {id: "edit-status", role: "status"});
  var progress = element("progress", {id: "edit-progress", max: "1", value: "0", hidden: ""});
  // (Announced as they come, and each editor is described by them.)
  var diagnostics = element("pre", {id: "edit-diagnostics", tabindex: "0", hidden: "",
                                    "aria-live": "polite", "aria-label": "What the compiler said"});

  function own_text(path) {
    return stored(path) !== null ? stored(path) : scene.files[path];
  }

  function build() {
    panel.textContent = "";
    panel.appendChild(element("h2", {id: "edit-heading"}, "The scene, to edit"));
    panel.appendChild(element("p", {}, "Change the scene's code and run it here: it compiles with " +
        "Clang for WebAssembly, as the desktop compiles it, and runs in the step's program. " +
        "Your changes stay in this browser until Reset."));
    if (link_words) {
      panel.appendChild(link_notice());
    }
    Object.keys(scene.files).forEach(function (path) {
      panel.appendChild(element("p", {"class": "edit-file", id: "edit-name-" + path},
                                path));
      var holder = element("div", {"class": "edit-code", "data-path": path});
      panel.appendChild(holder);
      var text = from_link ? from_link.files[path] : own_text(path);
      editors[path] = cm.make_editor(holder, text, "The code of " + path, function (now) {
        keep(path, now);
      });
      var content = holder.querySelector(".cm-content");
      if (content) {
        content.setAttribute("aria-describedby", "edit-diagnostics");
      }
    });
    var controls = element("div", {"class": "controls"});
    var run = element("button", {id: "edit-run", type: "button"}, "Run");
    var reset = element("button", {id: "edit-reset", type: "button"}, "Reset");
    run.addEventListener("click", function () { compile_and_run(null); });
    reset.addEventListener("click", function () {
      Object.keys(editors).forEach(function (path) {
        cm.set_text(editors[path], scene.files[path]);
        cm.mark(editors[path], []);
        keep(path, scene.files[path]);
      });
      diagnostics.hidden = true;
      status.textContent = "The scene is " + whose + " own again.";
    });
    var download = element("button", {id: "edit-download", type: "button"}, "Download");
    download.addEventListener("click", save_files);
    var share = element("button", {id: "edit-share", type: "button"}, "Share");
    share.addEventListener("click", share_scene);
    controls.appendChild(run);
    controls.appendChild(reset);
    controls.appendChild(download);
    controls.appendChild(share);
    panel.appendChild(controls);
    panel.appendChild(desktop_words());
    panel.appendChild(progress);
    panel.appendChild(status);
    panel.appendChild(diagnostics);
    panel.hidden = false;
    add_answer_checks();
    window.gldemos_edit_run = function () {
      status.scrollIntoView({block: "nearest"});
      // (#check-<answer>: the page started again to check it.)
      var checking = /^#check-(\w+)$/.exec(location.hash);
      compile_and_run(checking ? checking[1] : null);
    };
    if (run_at_once) {
      window.gldemos_edit_run();
      return;
    }
    // The compiler is fetched (or taken from the browser's cache) and made
    // ready now, while the reader reads and edits, so that Run only
    // compiles; a Run meanwhile shows how far the fetch has come.
    the_worker().postMessage({toolchain: toolchain, packed: packed, warm: true});
  }

  // What the page says of the link it was opened with: that the files came
  // with it (and "Back to my own edit"), or why it was not opened.
  function link_notice() {
    var notice = element("div", {id: "edit-link", role: "status"});
    if (link_words.refused) {
      notice.appendChild(element("p", {}, link_words.refused + " Your own edit of this page is as it was."));
      if (link_words.page && /^learn-[\w-]+\.html$/.test(link_words.page)) {
        notice.appendChild(element("a", {href: link_words.page + location.hash}, "Open it on " + link_words.page));
      }
      return notice;
    }
    notice.appendChild(element("p", {}, "These files came with the link you opened; nothing of them has " +
        "run. Your own edit of this page is kept apart: this scene does not change it."));
    var back = element("button", {id: "edit-own", type: "button"}, "Back to my own edit");
    back.addEventListener("click", function () {
      from_link = null;
      keep_link();
      Object.keys(editors).forEach(function (path) {
        cm.set_text(editors[path], own_text(path));
        cm.mark(editors[path], []);
      });
      diagnostics.hidden = true;
      if (location.hash.indexOf(window.gldemos_scene_link.PREFIX) === 0) {
        history.replaceState(null, "", location.pathname + location.search);
      }
      notice.textContent = "";
      notice.appendChild(element("p", {}, "Your own edit is back. The link's scene is no longer kept " +
          "here; the link opens it again."));
    });
    notice.appendChild(back);
    return notice;
  }

  // "Share": a link to this page that carries the edited files, copied to
  // the clipboard where the browser allows, shown to select otherwise, with
  // its length, and the command that makes it a program of one's own.
  function share_scene() {
    var files = {};
    Object.keys(editors).forEach(function (path) { files[path] = cm.text_of(editors[path]); });
    var links = window.gldemos_scene_link;
    links.make(page, files).then(function (fragment) {
      var link = location.origin + location.pathname + fragment;
      var old = document.getElementById("edit-share-box");
      if (old) {
        old.remove();
      }
      var box = element("div", {id: "edit-share-box"});
      var said = element("p", {id: "edit-share-words", role: "status"});
      var field = element("input", {id: "edit-share-link", type: "text", readonly: "", value: link,
                                    "aria-label": "The link to this scene"});
      field.addEventListener("focus", function () { field.select(); });
      box.appendChild(said);
      box.appendChild(field);
      box.appendChild(element("p", {}, "On the desktop, in the repository's folder, the link becomes a " +
          "program of your own, as Download's archive does:"));
      box.appendChild(element("pre", {tabindex: "0", id: "edit-share-command"},
          desktop_commands("'" + link.replace(/'/g, "'\\''") + "'")));
      document.getElementById("edit-share").closest(".controls").after(box);
      var length = link.length.toLocaleString("en");
      var what = "A link to this page with the scene's " + Object.keys(files).length + " files in it, " +
          length + " characters long (they ride after its #, which no server receives)";
      if (link.length > links.SHARE_MOST) {
        said.textContent = "The link is " + length + " characters long, more than chat programs and " +
            "mail keep whole (" + links.SHARE_MOST.toLocaleString("en") + "): send the files that " +
            "Download gives instead.";
        return;
      }
      said.textContent = what + ".";
      var copying = navigator.clipboard && navigator.clipboard.writeText
          ? navigator.clipboard.writeText(link) : Promise.reject(new Error("no clipboard"));
      copying.then(function () {
        said.textContent = what + ": copied to the clipboard.";
      }, function () {
        said.textContent = what + ": select it below and copy it.";
        field.focus();
      });
    });
  }

  // The worker ends with the page: Chromium, leaving a page whose worker
  // still instantiates the compiler, can hang for minutes.
  window.addEventListener("pagehide", function () {
    if (worker) {
      worker.terminate();
      worker = null;
    }
  });
  function the_worker() {
    if (!worker) {
      worker = new Worker("compile_worker.js", {type: "module"});
      worker.onmessage = function (event) {
        if (event.data.warmed) {
          window.gldemos_editor_warm = true;
        }
      };
    }
    return worker;
  }

  // "Check my answer" beside each exercise's link to its answer, and on an
  // answer's page beside the editor's controls: the edited answer against
  // the answer's own picture.
  function add_answer_checks() {
    if (scene_name !== program) {
      var mine = check_button(scene_name);
      document.getElementById("edit-download").after(mine);
      mine.before(document.createTextNode(" "));
    }
    [].forEach.call(document.querySelectorAll('main a[href^="learn-answer-"]'), function (link) {
      var found = /^learn-answer-(\w+)\.html$/.exec(link.getAttribute("href"));
      if (!found || link.parentNode.querySelector(".check-answer")) {
        return;
      }
      link.parentNode.appendChild(document.createTextNode(" "));
      link.parentNode.appendChild(check_button("answer_" + found[1]));
    });
  }
  function check_button(answer) {
    var check = element("button", {type: "button", "class": "check-answer", "data-answer": answer},
                        "Check my answer");
    check.addEventListener("click", function () {
      panel.scrollIntoView();
      compile_and_run(answer);
    });
    return check;
  }

  // What makes the downloaded files a program of one's own on the desktop,
  // where tools/test holds it to the same rules.
  function desktop_words() {
    var words = element("div", {"class": "edit-desktop"});
    words.appendChild(element("p", {}, "Download gives the scene's files as " + archive_name() +
        ". On the desktop, in the repository's folder, they become a program of your own, " +
        "which tools/test then holds to the same rules (give the archive's path where your " +
        "browser saved it):"));
    words.appendChild(element("pre", {tabindex: "0"},
        desktop_commands(archive_name())));
    return words;
  }
  // The commands that make a scene a program of one's own, from the scene
  // as --scene takes it (an archive's path, or a link quoted for the shell).
  function desktop_commands(scene_argument) {
    return "tools/new-program gl_my_scene \"My Scene\" --scene " + scene_argument + "\n" +
        "tools/test gl_my_scene";
  }
  function archive_name() {
    return scene_name + "-scene.tar";
  }

  // The files as a tar archive (POSIX ustar), each under its own name.
  function save_files() {
    var encoder = new TextEncoder();
    var parts = [];
    Object.keys(editors).forEach(function (path) {
      var body = encoder.encode(cm.text_of(editors[path]));
      var header = new Uint8Array(512);
      var put = function (text, at, width) {
        header.set(encoder.encode(text).subarray(0, width), at);
      };
      put(path.replace(/^.*\//, ""), 0, 100);
      put("0000644\0", 100, 8);
      put("0000000\0", 108, 8);
      put("0000000\0", 116, 8);
      put(body.length.toString(8).padStart(11, "0") + "\0", 124, 12);
      put("00000000000\0", 136, 12);
      put("        ", 148, 8);
      put("0", 156, 1);
      put("ustar\0" + "00", 257, 8);
      var sum = header.reduce(function (a, b) { return a + b; }, 0);
      put(sum.toString(8).padStart(6, "0") + "\0 ", 148, 8);
      parts.push(header, body, new Uint8Array((512 - body.length % 512) % 512));
    });
    parts.push(new Uint8Array(1024));
    var link = element("a", {href: URL.createObjectURL(new Blob(parts, {type: "application/x-tar"})),
                             download: archive_name()});
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  function files_to_compile() {
    var files = {};
    Object.keys(headers).forEach(function (path) { files[path] = headers[path]; });
    Object.keys(editors).forEach(function (path) { files[path] = cm.text_of(editors[path]); });
    return files;
  }

  // The page's compiler has no C++ exceptions (its C++ library is built
  // without them): a scene that throws or catches is told so at once, from
  // its text, before the compiler has loaded and marked the line.
  var NO_EXCEPTIONS = "The scene does not compile here: the page's compiler has no C++ exceptions " +
      "(its C++ library is built without them), so throw and try work on the desktop only.";
  function uses_exceptions(texts) {
    return texts.some(function (text) {
      var code = text.replace(/\/\*[\s\S]*?\*\/|\/\/[^\n]*|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'/g, " ");
      return /\b(throw|try|catch)\b/.test(code);
    });
  }

  // Compiles the files, holds them to the rules and runs them; with an
  // answer's name, the run is then compared with that answer's picture.
  function compile_and_run(answer_name) {
    var files = files_to_compile();
    var sources = Object.keys(editors).filter(function (p) { return /\.cpp$/.test(p); });
    sources.push("web/host/reader_frame.cpp");
    var early = uses_exceptions(Object.keys(editors).map(function (p) { return files[p]; }))
        ? NO_EXCEPTIONS + " " : "";
    status.textContent = early + "Compiling…";
    diagnostics.hidden = true;
    var old_anyway = document.getElementById("edit-run-anyway");
    if (old_anyway) {
      old_anyway.remove();
    }
    the_worker();
    var started = performance.now();
    var watch = null;
    var last_call = null;  // where the frame being tried made its last call
    worker.onmessage = function (event) {
      var answer = event.data;
      if (answer.noted) {
        last_call = answer.noted;
        return;
      }
      if (typeof answer.frame === "number") {
        // A frame being tried: one that has not returned within the limit
        // is stopped with the worker, and named as tools/test names it,
        // with its last OpenGL call.
        clearTimeout(watch);
        last_call = null;
        watch = setTimeout(function () {
          worker.terminate();
          worker = null;
          status.textContent = sentences.stuck(scene, answer.frame, last_call);
        }, scene.frame_seconds * 1000);
        return;
      }
      clearTimeout(watch);
      if (answer.progress) {
        progress.hidden = false;
        var total = fetched_total || answer.progress.total;
        progress.max = total;
        progress.value = answer.progress.done;
        status.textContent = early + "Loading the compiler: " + Math.round(answer.progress.done / 1e6) +
            " of " + Math.round(total / 1e6) + " MB…";
        return;
      }
      progress.hidden = true;
      show_diagnostics(answer.diagnostics || "");
      if (answer.warmed) {
        window.gldemos_editor_warm = true;
        return;
      }
      if (!answer.broken) {
        // The worker has the compiler ready for the next Run.
        window.gldemos_editor_warm = true;
      }
      if (answer.failed) {
        status.textContent = answer.broken ? "The compiler could not run in this browser."
            : answer.exceptions ? NO_EXCEPTIONS + " Clang marks the line, below."
                : "The scene does not compile: clang says why, below.";
        return;
      }
      if (answer.crash) {
        var crash = answer.crash;
        status.textContent = "exit" in crash ? sentences.exited(scene, crash.frame, crash.exit)
                                             : sentences.crashed(crash.frame, crash.fault);
        return;
      }
      if (answer.faults && answer.faults.length) {
        show_faults(answer.faults, answer.wasm, answer.checked);
        return;
      }
      var took = Math.round(performance.now() - started);
      status.textContent = "Compiled in " + took + " ms; starting it…";
      start(answer.wasm, answer_name, answer.checked, took);
    };
    worker.postMessage({toolchain: toolchain, packed: packed, files: files, sources: sources,
                        include_dirs: scene.include_dirs, program: program, table: table});
  }

  // A printf format's %s, %d and %ld, each given the next of `values`.
  function formatted(format, values) {
    var next = 0;
    return format.replace(/%l?[sd]/g, function () { return String(values[next++]); });
  }
  // The sentences that name how a run of the scene ended, in the desktop's
  // words (`limits`: <program>-scene.json, its frame_seconds and
  // stopped_words), for the rule checks here and the scene's run in the
  // program (web/run_scene.js, loaded after this).
  var sentences = window.gldemos_scene_sentences = {
    stuck: function (limits, frame, last_call) {
      var said = limits.stopped_words;
      return formatted(said.frame_too_long, [program, frame, limits.frame_seconds]) +
          (last_call ? formatted(said.last_call, last_call.split(/:(?=\d+$)/)) : said.no_call);
    },
    exited: function (limits, frame, status) {
      return formatted(limits.stopped_words.scene_exit, [program, "exit", status, frame]) +
          "; the program ended with status " + status + ".";
    },
    crashed: function (frame, fault) {
      return program + " crashed in frame " + frame + " (" + fault + ")";
    },
  };

  // clang's words, or the rules', below the editors, and each diagnostic at
  // its line of its file: "programs/x/draw_frame.cpp:8:5: error: ...".
  function show_diagnostics(text) {
    diagnostics.textContent = text;
    diagnostics.hidden = !text;
    var found = {};
    Object.keys(editors).forEach(function (path) { found[path] = []; });
    // clang's "file:line:col: error: ..." and the rules' "file:line: ...".
    var pattern = /^([^\s:][^:\n]*):(\d+):(?:(\d+):)? (?:(error|warning|note): )?(.*)$/gm;
    for (var m = pattern.exec(text); m; m = pattern.exec(text)) {
      if (found[m[1]]) {
        found[m[1]].push({line: Number(m[2]), column: Number(m[3] || 1),
                          severity: m[4] === "note" ? "info" : m[4] || "error", message: m[5]});
      }
    }
    Object.keys(found).forEach(function (path) { cm.mark(editors[path], found[path]); });
    window.gldemos_diagnostics = found;
  }

  // The rules a scene breaks, in tools/test's words, each at its line in
  // its editor; "Run anyway" runs it all the same.
  function show_faults(faults, wasm, checked) {
    status.textContent = program + " breaks the frame's rules, as tools/test would say: " +
        faults.length + (faults.length > 1 ? " faults" : " fault") + ", below.";
    show_diagnostics(faults.join("\n"));
    var anyway = element("button", {id: "edit-run-anyway", type: "button"}, "Run anyway");
    anyway.addEventListener("click", function () { start(wasm, null, checked); });
    diagnostics.after(anyway);
  }

  // The compiled scene, run in the step's program in place of the scene it
  // runs (web/learn.js, web/run_scene.js). (With it, the scene compiled
  // with the call-site macros, whose calls the frame inspector lists.)
  function start(wasm, answer_name, checked, compiled_in) {
    window.gldemos_run_edited({wasm: wasm, checked: checked, answer: answer_name}).then(function () {
      if (compiled_in !== undefined && !document.body.classList.contains("ended")) {
        status.textContent = "Compiled in " + compiled_in + " ms; it runs in the program above.";
      }
    }, function () {
      // The sentence is shown by the canvas, and here (gldemos-scene-crashed).
    });
  }
  // How the scene ended, said by the editor too, where the reader is.
  window.addEventListener("gldemos-scene-crashed", function (event) {
    status.textContent = event.detail;
  });

  // The frame inspector's chosen call, at its line of the edited file.
  window.addEventListener("gldemos-show-line", function (event) {
    var view = editors[event.detail.file];
    if (view) {
      cm.show_line(view, event.detail.line);
    }
  });

  function json(url) {
    return fetch(url).then(function (r) {
      if (!r.ok) {
        throw new Error(url + ": " + r.status + " " + r.statusText);
      }
      return r.json();
    });
  }
  function script(source) {
    return new Promise(function (resolve, reject) {
      var element = document.createElement("script");
      element.src = source;
      element.onload = resolve;
      element.onerror = function () { reject(new Error(source + " could not be loaded")); };
      document.body.appendChild(element);
    });
  }
  Promise.all([json(scene_name + "-scene.json"), json("scene-headers.json"), json("toolchain.json"),
               json("gl-exports.json"), script("codemirror.js"), script("scene_link.js")]).then(function (loaded) {
    scene = loaded[0];
    headers = loaded[1];
    toolchain = new URL(loaded[2].url, location.href).href;
    packed = loaded[2].packed || {};
    fetched_total = loaded[2].total || 0;
    table = loaded[3];
    cm = window.gldemos_codemirror;
    return open_link();
  }).then(function () {
    build();
    window.dispatchEvent(new Event("gldemos-editor-ready"));
  }, function (error) {
    panel.hidden = false;
    panel.textContent = "The scene's files could not be loaded (" + error.message + ").";
  });
})();
