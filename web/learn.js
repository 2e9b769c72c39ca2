// Runs a learn page's program when the reader asks: the page opens with the
// program's picture and a button, and the program's scripts (page.js, then
// the program's own, the same as on its own page) load only then, so that
// reading the page costs no processor time. "Start again" reloads the page
// with #run, which runs the program at once; #frame-N runs it to frame N and
// pauses it there (web/inspect.js, the frame inspector, which loads with
// the program). A scene compiled on the page (web/edit.js) runs in the
// program's host instead (web/run_scene.js), in place: a new scene
// replaces the one running, without a reload. Where the step's own program
// has run, or the host has ended, the page starts again with #edited (or
// #check-<answer>), and the editor compiles the reader's edit again and
// runs it; a reload at #frame-N comes back to the edited scene where it
// was running. On an answer's page the scene is the answer's, which runs
// only once compiled: its Run compiles it. A page opened with a scene's
// link (#scene=..., web/scene_link.js) opens the editor on the link's files
// and runs nothing before Run.
(function () {
  // The editor's animation frames, apart from the program's, which the
  // frame inspector counts as its frames (tools/web points CodeMirror here).
  window.gldemosEditorFrame = window.gldemosEditorFrame || window.requestAnimationFrame.bind(window);
  window.gldemosEditorCancelFrame = window.cancelAnimationFrame.bind(window);
  var program = document.currentScript.dataset.program;
  var answer_scene = document.currentScript.dataset.scene || null;
  var page = location.pathname.replace(/^.*\//, "") || "index.html";
  var poster = document.getElementById("poster");
  var started = false;

  function run(event) {
    if (started) {
      return;
    }
    if (answer_scene || kept_text("gldemos-running:") === "edited" && edited_address()) {
      // The scene as the editor holds it, compiled and then run.
      edit(true);
      return;
    }
    started = "own";
    show_canvas(true);
    remember_edited(false);
    if (!/^#frame-\d+$/.test(location.hash)) {
      history.replaceState(null, "", "#run");
    }
    // In order: page.js sets up what the program's script then runs in, and
    // the inspector wraps it.
    ["page.js", "inspect.js", program + ".js"].forEach(add_script);
  }

  function show_canvas(focus) {
    poster.hidden = true;
    var canvas = document.getElementById("canvas");
    canvas.hidden = false;
    document.getElementById("status").hidden = false;
    if (!focus) {
      return;
    }
    // Keys pressed in the canvas reach the program; going back to a frame
    // (#frame-N) comes back to the inspector's Go. (A focus given while
    // the page still loads, as after "Start again", is given again once it
    // has loaded: Firefox gives the page's body the focus then.)
    var focused = /^#frame-\d+$/.test(location.hash) && document.getElementById("go") || canvas;
    focused.focus();
    window.addEventListener("load", function () {
      if (document.activeElement === document.body) {
        focused.focus();
      }
    });
  }

  // Runs a scene that the editor compiled ({wasm, checked, answer}: the
  // module, the one with the call-site macros that the inspector lists, and
  // the answer whose picture it is checked against, if any), in the
  // program's host: started here, or replacing the scene it runs. Where the
  // step's own program runs, or the host has ended, the page starts again
  // to run it.
  var loaded = new Promise(function (resolve) {
    if (document.readyState === "complete") {
      resolve();
    } else {
      window.addEventListener("load", resolve);
    }
  });
  window.gldemos_run_edited = function (compiled) {
    var address = compiled.answer ? "#check-" + compiled.answer : "#edited";
    window.gldemos_checked_scene = compiled.checked;
    if (started === "own" || (started === "edited" && !window.gldemos_host_alive())) {
      remember_edited(true);
      location.hash = /^#frame-\d+$/.test(location.hash) ? "#edited" : address;
      location.reload();
      return Promise.resolve();
    }
    remember_edited(true);
    // (The address says that the edit runs; which answer it is checked
    // against, only where the page must start again to check it.)
    if (!/^#frame-\d+$/.test(location.hash)) {
      history.replaceState(null, "", "#edited");
    }
    var answers = compiled.answer ? fetch("answers.json").then(function (r) { return r.json(); })
                                  : Promise.resolve([]);
    var answer = answers.then(function (all) {
      return all.filter(function (a) { return a.name === compiled.answer; })[0];
    });
    if (started === "edited") {
      return Promise.all([table(), answer]).then(function (got) {
        return window.gldemos_replace_scene(program, compiled.wasm, got[0], got[1]);
      });
    }
    started = "edited";
    // (The focus stays where the reader ran it, but at a frame gone by.)
    show_canvas(/^#frame-\d+$/.test(location.hash));
    window.gldemos_edited_scene = true;
    ["page.js", "inspect.js", "bind_scene.js", "run_scene.js", "check_answer.js"].forEach(add_script);
    return Promise.all([table(), answer, loaded, scripts_loaded()]).then(function (got) {
      return window.gldemos_run_scene(program, compiled.wasm, got[0], got[1]);
    }).then(function () {
      add_script(program + "-host.js");
    }, function (error) {
      document.body.classList.add("ended");
      document.getElementById("status").textContent = error.message;
      throw error;
    });
  };
  var gl_table = null;
  function table() {
    if (!gl_table) {
      gl_table = fetch("gl-exports.json").then(function (r) { return r.json(); });
    }
    return gl_table;
  }
  // The scripts added so far, once they have run.
  var pending = [];
  function scripts_loaded() {
    return Promise.all(pending);
  }

  // An address that runs the edited scene when the page opens.
  function edited_address() {
    return /^#(edited|check-\w+|frame-\d+)$/.test(location.hash);
  }
  function add_script(source) {
    var script = document.createElement("script");
    script.src = source;
    script.async = false;
    pending.push(new Promise(function (resolve) {
      script.onload = resolve;
      script.onerror = resolve;
    }));
    document.body.appendChild(script);
  }

  function kept_text(key) {
    try {
      return sessionStorage.getItem(key + page);
    } catch (error) {
      return null;
    }
  }
  function remember_edited(edited) {
    try {
      if (edited) {
        sessionStorage.setItem("gldemos-running:" + page, "edited");
      } else {
        sessionStorage.removeItem("gldemos-running:" + page);
      }
    } catch (error) {
      // Then a reload at a frame runs the program's own scene.
    }
  }

  // The scene's editor, loaded when first asked for.
  // With `and_run`, its scene is compiled and run at once (web/edit.js).
  var editing = false;
  function edit(and_run) {
    if (editing) {
      if (and_run === true && window.gldemos_edit_run) {
        window.gldemos_edit_run();
      }
      return;
    }
    editing = true;
    var script = document.createElement("script");
    script.src = "edit.js";
    script.dataset.program = program;
    if (answer_scene) {
      script.dataset.scene = answer_scene;
    }
    if (and_run === true) {
      script.dataset.run = "yes";
    }
    document.body.appendChild(script);
  }

  document.getElementById("run").addEventListener("click", function () { run(true); });
  document.getElementById("edit").addEventListener("click", edit);
  if (/^#(edited|check-\w+)$/.test(location.hash)) {
    edit(true);
  } else if (location.hash.indexOf("#scene=") === 0) {
    // A scene sent in a link: the editor opens with it, and nothing runs
    // before Run.
    edit(false);
  } else if (/^#(run|frame-\d+)$/.test(location.hash)) {
    run();
  }
  // A link pasted into the address of this page, open already: the page
  // opens it as it opens any.
  window.addEventListener("hashchange", function () {
    if (location.hash.indexOf("#scene=") === 0) {
      location.reload();
    }
  });
})();
