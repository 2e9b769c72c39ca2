// Runs a learn page's program when the reader asks: the page opens with the
// program's picture and a button, and the program's scripts (page.js, then
// the program's own, the same as on its own page) load only then, so that
// reading the page costs no processor time. "Start again" reloads the page
// with #run, which runs the program at once; #frame-N runs it to frame N and
// pauses it there (web/inspect.js, the frame inspector, which loads with
// the program). A scene compiled on the page (web/edit.js) runs in the
// program's host instead, with #edited, and goes on running at each reload
// until the program's own runs again. On an answer's page the scene is the
// answer's, which runs only once compiled: its Run compiles it.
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
    var scene = edited_scene();
    if (answer_scene && (event || !scene)) {
      // The answer's scene as the editor holds it, compiled and then run.
      edit(true);
      return;
    }
    started = true;
    poster.hidden = true;
    var canvas = document.getElementById("canvas");
    canvas.hidden = false;
    // Keys pressed in the canvas reach the program. (A focus given while
    // the page still loads, as after "Start again", is given again once it
    // has loaded: Firefox gives the page's body the focus then.)
    canvas.focus();
    window.addEventListener("load", function () {
      if (document.activeElement === document.body) {
        canvas.focus();
      }
    });
    document.getElementById("status").hidden = false;
    remember_edited(Boolean(scene));
    if (!scene && !/^#frame-\d+$/.test(location.hash)) {
      history.replaceState(null, "", "#run");
    }
    // In order: page.js sets up what the program's script then runs in, and
    // the inspector wraps it. An edited scene runs in the program's host
    // (web/run_scene.js), once its module is ready.
    var sources = ["page.js", "inspect.js"];
    if (!scene) {
      sources.push(program + ".js");
    } else {
      sources.push("bind_scene.js", "run_scene.js", "check_answer.js");
    }
    sources.forEach(add_script);
    if (scene) {
      window.gldemos_edited_scene = true;
      window.gldemos_checked_scene = kept_bytes("gldemos-checked:");
      edit();
      var loaded = new Promise(function (resolve) {
        window.addEventListener("load", resolve);
      });
      var checked = /^#check-(\w+)$/.exec(location.hash);
      Promise.all([fetch("gl-exports.json").then(function (r) { return r.json(); }),
                   checked ? fetch("answers.json").then(function (r) { return r.json(); }) : null,
                   loaded]).then(function (got) {
        var answer = checked && got[1].filter(function (a) { return a.name === checked[1]; })[0];
        return window.gldemos_run_scene(program, scene, got[0], answer);
      }).then(function () {
        add_script(program + "-host.js");
      }, function (error) {
        document.body.classList.add("ended");
        document.getElementById("status").textContent = error.message;
      });
    }
  }

  function add_script(source) {
    var script = document.createElement("script");
    script.src = source;
    script.async = false;
    document.body.appendChild(script);
  }

  // The scene compiled on this page (web/edit.js), where the page was
  // started again to run it, or where the page ran it last and comes back
  // to a frame of it (#frame-N).
  function edited_scene() {
    var frame = /^#frame-\d+$/.test(location.hash) &&
        (answer_scene || kept_text("gldemos-running:") === "edited");
    if (!/^#(edited|check-\w+)$/.test(location.hash) && !frame) {
      return null;
    }
    return kept_bytes("gldemos-scene:");
  }
  function kept_bytes(key) {
    var kept = kept_text(key);
    return kept && Uint8Array.from(atob(kept), function (c) { return c.charCodeAt(0); });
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

  document.getElementById("run").addEventListener("click", run);
  document.getElementById("edit").addEventListener("click", edit);
  if (/^#(run|edited|check-\w+|frame-\d+)$/.test(location.hash)) {
    run();
  }
})();
