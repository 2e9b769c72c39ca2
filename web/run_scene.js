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
  var DRAW_FRAME = "_Z10draw_framev";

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
      return WebAssembly.compile(window.gldemos_checked_scene).then(function (module) {
        var memory = null;
        var bound = window.gldemos_bind_scene(module, gl_table, host, function () { return memory; });
        if (bound.refused) {
          throw new Error(bound.refused);
        }
        return WebAssembly.instantiate(module, {env: bound.env}).then(function (instance) {
          memory = instance.exports.memory;
          var counter = instance.exports.spin_counter;
          host.reader_draw_frame = function () {
            if (counter) {
              new Int32Array(memory.buffer, counter.value, 1)[0] = host._host_spin_counter();
            }
            instance.exports[DRAW_FRAME]();
          };
          var name = new TextEncoder().encode(program + "\0");
          var where = host._malloc(name.length);
          host.HEAPU8.set(name, where);
          return JSON.parse(host.UTF8ToString(host._reader_frame_calls(where, at)));
        });
      });
    });
  };

  window.gldemos_run_scene = function (program, bytes, table, answer) {
    gl_table = table;
    var memory = null;   // the module's
    var frame = -1;      // the frame being drawn, counted from 0
    var stopped = false;
    // (The host's functions are looked up once it has loaded.)
    var host = new Proxy({}, {get: function (_, name) { return window.Module[name]; }});
    return WebAssembly.compile(bytes).catch(function (error) {
      throw new Error("The compiled scene is not a module the browser takes: " + error.message);
    }).then(function (module) {
      var bound = window.gldemos_bind_scene(module, table, host, function () { return memory; });
      if (bound.refused) {
        throw new Error(bound.refused);
      }
      return WebAssembly.instantiate(module, {env: bound.env});
    }).then(function (instance) {
      memory = instance.exports.memory;
      var draw = instance.exports[DRAW_FRAME];
      var counter = instance.exports.spin_counter;
      if (!draw) {
        throw new Error("The scene defines no draw_frame().");
      }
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
        if (counter) {
          new Int32Array(memory.buffer, counter.value, 1)[0] = window.Module._host_spin_counter();
        }
        var fault = null;
        try {
          draw();
          if (new Uint8Array(memory.buffer, 0, 8).some(function (b) { return b !== 0; })) {
            fault = "a write through a null pointer";
          }
        } catch (error) {
          var missing = /missing function: (\w+)/.exec(String(error && error.message));
          fault = missing ? "it called " + missing[1] + ", which OpenGL on the page does not have"
                          : (error && error.message) || String(error);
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
