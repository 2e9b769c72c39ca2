// Runs a scene that the reader compiled in the page inside the step's own
// program (<program>-host.js, loaded after this): the program's frame calls
// its draw_frame, which calls the reader's module here, and each OpenGL call
// the module imports is made by the program's host_<call>
// (web/bind_scene.js). The module reaches nothing else: an import that is
// not an OpenGL call, begin_spin or end_spin is refused before it runs. A trap in
// the scene (an access out of bounds, a stack overflow, a write through a
// null pointer) stops the program and is named with its frame, as
// tools/run names a crash.
//
//   gldemos_run_scene(program, bytes, table, answer) -> a promise, settled
//   once the module is ready (rejected with the sentence that refuses it);
//   with an answer of answers.json ({name, frame}), the frame its picture
//   shows is compared with that picture ("Check my answer").
(function () {
  // The frame inspector's calls of frame `at` of the edited scene: the
  // scene compiled with the call-site macros (web/edit.js keeps it), run
  // afresh from frame 0 against the stand-ins of scene-rules.js, as
  // tools/calls --json lists a frame.
  var rules = null;
  var gl_table = null;
  window.gldemos_edited_calls = function (program, at) {
    if (!rules) {
      rules = import(new URL("scene-rules.js", location.href).href).then(function (made) {
        return made.default({print: function () {}, printErr: function (t) { console.error(t); }});
      });
    }
    return rules.then(function (host) {
      return window.gldemos_start_scene(window.gldemos_checked_scene, gl_table, host).then(
          function (scene) {
            host.reader_draw_frame = function () {
              var fault = scene.frame();
              if (fault) {
                throw new Error(fault);
              }
            };
            var name = window.gldemos_host_text(host, program);
            return JSON.parse(host.UTF8ToString(host._reader_frame_calls(name, at)));
          });
    });
  };

  window.gldemos_run_scene = function (program, bytes, table, answer) {
    gl_table = table;
    var frame = -1;      // the frame being drawn, counted from 0
    var stopped = false;
    // (The host's functions are looked up once it has loaded.)
    var host = new Proxy({}, {get: function (_, name) { return window.Module[name]; }});
    return window.gldemos_start_scene(bytes, table, host).then(function (scene) {
      var request_frame = window.requestAnimationFrame;
      var presented = 0;
      window.requestAnimationFrame = function (callback) {
        // Asked once a frame is drawn and swapped: that frame is still in
        // the drawing buffer here.
        if (answer && presented === answer.frame) {
          window.gldemos_check_answer(answer, document.getElementById("canvas"));
        }
        presented += 1;
        return stopped ? 0 : request_frame.call(window, callback);
      };
      window.Module.reader_draw_frame = function () {
        if (stopped) {
          return;
        }
        frame += 1;
        var fault = scene.frame();
        var missing = /missing function: (\w+)/.exec(String(fault));
        if (missing) {
          fault = "it called " + missing[1] + ", which OpenGL on the page does not have";
        }
        if (fault) {
          stopped = true;
          var said = program + " crashed in frame " + frame + " (" + fault + ")";
          document.body.classList.add("ended");
          document.getElementById("status").textContent = said + "; the program was stopped.";
          window.dispatchEvent(new CustomEvent("gldemos-scene-crashed", {detail: said}));
        }
      };
    });
  };
})();
