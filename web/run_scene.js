// Runs a scene that the reader compiled in the page inside the step's own
// program (<program>-host.js, loaded after this): the program's frame calls
// its draw_frame, which calls the reader's module here, and each OpenGL call
// the module imports is made by the program's host_<call> (from the
// program's gl-exports.json), its pointer arguments copied from the module's
// memory first. The module reaches nothing else: an import that is not an
// OpenGL call, begin_spin or end_spin is refused before it runs. A trap in
// the scene (an access out of bounds, a stack overflow, a write through a
// null pointer) stops the program and is named with its frame, as
// tools/run names a crash.
//
//   gldemos_run_scene(program, bytes, table) -> a promise, settled once the
//   module is ready (rejected with the sentence that refuses it)
(function () {
  var BEGIN_SPIN = "_Z10begin_spinRK13SpinPlacement";
  var END_SPIN = "_Z8end_spinv";
  var DRAW_FRAME = "_Z10draw_framev";

  // "a", "a and b", "a, b and c".
  function listed(names) {
    return names.length < 2 ? names.join("")
                            : names.slice(0, -1).join(", ") + " and " + names[names.length - 1];
  }

  window.gldemos_run_scene = function (program, bytes, table) {
    var memory = null;   // the module's
    var frame = -1;      // the frame being drawn, counted from 0
    var stopped = false;

    function host(name) {
      return window.Module["_host_" + name];
    }
    // One import: the call by its table entry, its pointers copied over.
    function gl_call(name, entry) {
      return function () {
        var args = Array.prototype.slice.call(arguments);
        var scratch = 0;
        entry.parameters.forEach(function (kind, i) {
          if (typeof kind === "object") {
            var base = window.Module._host_scratch();
            var from = args[i];
            var size = Math.max(0, Math.min(kind.pointer, memory.buffer.byteLength - from));
            window.Module.HEAPU8.set(new Uint8Array(memory.buffer, from, size), base + scratch);
            args[i] = base + scratch;
            scratch += 128;
          }
        });
        return host(name).apply(null, args);
      };
    }
    var env = {};
    var refused = [];    // imports that are not OpenGL's or the spin's
    var pointers = [];   // OpenGL calls the page cannot make
    var module;
    try {
      module = new WebAssembly.Module(bytes);
    } catch (error) {
      return Promise.reject(new Error("The compiled scene is not a module the browser takes: " +
                                      error.message));
    }
    WebAssembly.Module.imports(module).forEach(function (wanted) {
      var name = wanted.name;
      if (wanted.module === "env" && name === BEGIN_SPIN) {
        env[name] = function (placement) {
          var at = new Float32Array(memory.buffer, placement, 4);
          window.Module._host_begin_spin(at[0], at[1], at[2], at[3]);
        };
      } else if (wanted.module === "env" && name === END_SPIN) {
        env[name] = function () { window.Module._host_end_spin(); };
      } else if (wanted.module === "env" && table[name]) {
        env[name] = gl_call(name, table[name]);
      } else if (wanted.module === "env" && name in table) {
        pointers.push(name);
      } else {
        refused.push((wanted.module === "env" ? "" : wanted.module + ".") + name);
      }
    });
    var why = [];
    if (refused.length) {
      why.push(listed(refused) + ", which " + (refused.length > 1 ? "are" : "is") +
               " not OpenGL, begin_spin or end_spin, all that a scene reaches on the page");
    }
    if (pointers.length) {
      why.push(listed(pointers) + ", which the page cannot make: " +
               (pointers.length > 1 ? "they hand" : "it hands") + " back or fill memory");
    }
    if (why.length) {
      return Promise.reject(new Error("The scene cannot run on the page: it uses " +
                                      why.join("; and ") + "."));
    }
    return WebAssembly.instantiate(module, {env: env}).then(function (instance) {
      memory = instance.exports.memory;
      var draw = instance.exports[DRAW_FRAME];
      var counter = instance.exports.spin_counter;
      if (!draw) {
        throw new Error("The scene defines no draw_frame().");
      }
      var request_frame = window.requestAnimationFrame;
      window.requestAnimationFrame = function (callback) {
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
