// The scene's editor of a learn page, loaded when the reader asks for it
// ("Edit the scene"): the scene's own files (<program>-scene.json), each in
// an editor of its own (CodeMirror, codemirror.js), kept in the browser for
// this page until "Reset";
// "Run" compiles them in a worker with the real compiler
// (web/compile_worker.js), shows clang's diagnostics at their lines, and
// runs the compiled scene inside the step's program, in place of the scene
// it runs (web/learn.js, web/run_scene.js). On an answer's page the files are the answer's (data-scene names it, <answer>-scene.json),
// run in its step's program; data-run compiles and runs them at once.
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

  function build() {
    panel.textContent = "";
    panel.appendChild(element("h2", {id: "edit-heading"}, "The scene, to edit"));
    panel.appendChild(element("p", {}, "Change the scene's code and run it here: it compiles with " +
        "Clang for WebAssembly, as the desktop compiles it, and runs in the step's program. " +
        "Your changes stay in this browser until Reset."));
    Object.keys(scene.files).forEach(function (path) {
      panel.appendChild(element("p", {"class": "edit-file", id: "edit-name-" + path},
                                path));
      var holder = element("div", {"class": "edit-code", "data-path": path});
      panel.appendChild(holder);
      var text = stored(path) !== null ? stored(path) : scene.files[path];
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
    controls.appendChild(run);
    controls.appendChild(reset);
    controls.appendChild(download);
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
        "tools/new-program gl_my_scene \"My Scene\" --scene " + archive_name() + "\n" +
        "tools/test gl_my_scene"));
    return words;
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
  var editor_script = new Promise(function (resolve, reject) {
    var script = document.createElement("script");
    script.src = "codemirror.js";
    script.onload = resolve;
    script.onerror = function () { reject(new Error("codemirror.js could not be loaded")); };
    document.body.appendChild(script);
  });
  Promise.all([json(scene_name + "-scene.json"), json("scene-headers.json"), json("toolchain.json"),
               json("gl-exports.json"), editor_script]).then(function (loaded) {
    scene = loaded[0];
    headers = loaded[1];
    toolchain = new URL(loaded[2].url, location.href).href;
    packed = loaded[2].packed || {};
    fetched_total = loaded[2].total || 0;
    table = loaded[3];
    cm = window.gldemos_codemirror;
    build();
    window.dispatchEvent(new Event("gldemos-editor-ready"));
  }, function (error) {
    panel.hidden = false;
    panel.textContent = "The scene's files could not be loaded (" + error.message + ").";
  });
})();
