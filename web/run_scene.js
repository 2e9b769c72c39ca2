// Runs a scene that the reader compiled in the page inside the step's own
// program (<program>-host.js, loaded once the scene's first frame is ready).
// The scene itself runs in a worker (web/scene_worker.js), a frame at a
// time: the worker hands over each frame's OpenGL calls and what the scene
// printed, and the program's draw_frame makes those calls here, through its
// host_<call> functions, so that the page draws exactly the frames the
// scene drew, in order. A frame that does not end within the tests' limit
// stops the worker and is named as the desktop names it, with its last
// OpenGL call, while the page answers all along; so are a scene that ends
// the program (exit(3)) and one that crashes, with its frame. What the scene
// prints shows under the canvas in "Output", as a terminal would show it.
//
//   gldemos_run_scene(program, bytes, table, answer) -> a promise, settled
//   once the scene's first frame is ready (rejected with the sentence that
//   refuses it); with an answer of answers.json ({name, frame}), the frame
//   its picture shows is compared with that picture ("Check my answer").
//   gldemos_edited_calls(program, at) -> a promise of frame `at` of the
//   edited scene as tools/calls --json lists it (the frame inspector).
(function () {
  var BEGIN_SPIN = "_Z10begin_spinRK13SpinPlacement";
  var END_SPIN = "_Z8end_spinv";
  // The output kept on show: a terminal's last lines.
  var OUTPUT_LINES = 500;

  var limits = null;  // <program>-scene.json: frame_seconds, stopped_words
  function limits_of(program) {
    if (!limits) {
      limits = fetch(program + "-scene.json").then(function (r) { return r.json(); });
    }
    return limits;
  }

  // How a run ended, in the desktop's words (web/edit.js, which ran it).
  var sentences = window.gldemos_scene_sentences;

  // Starts a worker of scene_worker.js that watches each step it is asked
  // for: a step not answered within `seconds` ends the worker, and
  // on_stuck(last call site or null) is told.
  function watched_worker(seconds, on_stuck) {
    var worker = new Worker("scene_worker.js", {type: "module"});
    var timer = null;
    var last_call = null;
    var watched = {
      worker: worker,
      watch: function () {
        clearTimeout(timer);
        last_call = null;
        timer = setTimeout(function () {
          worker.terminate();
          on_stuck(last_call);
        }, seconds * 1000);
      },
      unwatch: function () { clearTimeout(timer); },
      noted: function (place) { last_call = place; },
      end: function () {
        clearTimeout(timer);
        worker.terminate();
      },
    };
    window.addEventListener("pagehide", watched.end);
    return watched;
  }

  // "Output": what the scene printed, its last lines, with how much was
  // left out before them; the latest run's only.
  var latest_output = null;
  function output_panel() {
    var panel = document.getElementById("output");
    if (!panel) {
      panel = document.createElement("section");
      panel.id = "output";
      panel.hidden = true;
      var heading = document.createElement("h3");
      heading.id = "output-heading";
      heading.textContent = "Output";
      var text = document.createElement("pre");
      text.id = "output-text";
      text.tabIndex = 0;
      text.setAttribute("role", "log");
      text.setAttribute("aria-labelledby", "output-heading");
      panel.appendChild(heading);
      panel.appendChild(text);
      var status = document.getElementById("status");
      (document.getElementById("answer-check") || status).after(panel);
    }
    var token = {};
    latest_output = token;
    panel.querySelector("pre").textContent = "";
    panel.hidden = true;
    var lines = [""];
    var dropped_lines = 0;
    var dropped_characters = 0;
    var shown = false;
    function show() {
      shown = false;
      if (latest_output !== token) {
        return;
      }
      var said = [];
      if (dropped_lines) {
        said.push("(" + dropped_lines + " earlier lines left out)");
      }
      if (dropped_characters) {
        said.push("(" + dropped_characters + " characters of long frames' output left out)");
      }
      var body = lines.join("\n");
      panel.querySelector("pre").textContent = (said.length ? said.join(" ") + "\n" : "") + body;
      panel.hidden = !body && !said.length;
    }
    return {
      add: function (text, left_out) {
        if (!text && !left_out) {
          return;
        }
        var parts = text.split("\n");
        lines[lines.length - 1] += parts[0];
        for (var i = 1; i < parts.length; i += 1) {
          lines.push(parts[i]);
        }
        if (lines.length > OUTPUT_LINES) {
          dropped_lines += lines.length - OUTPUT_LINES;
          lines = lines.slice(lines.length - OUTPUT_LINES);
        }
        dropped_characters += left_out;
        if (!shown) {
          shown = true;
          setTimeout(show, 100);
        }
      },
      flush: show,
    };
  }

  var table_kept = null;  // gl-exports.json, for the inspector's calls
  var host = null;        // the program's module, once it has loaded
  var host_exited = false;
  var current = null;     // the runner of the scene that the program draws
  var parked = null;      // the program's next pass, held while no scene runs

  // A runner: the scene's worker, the frames it has drawn and not yet
  // shown, and how the run ended, if it has.
  var runs = 0;           // scenes started on this page, counted from 1
  function runner(program, bytes, table, answer, words) {
    runs += 1;
    var r = {
      run: runs,
      frame: -1,         // the frame the program draws, counted from 0
      ready: {},         // frame number -> its calls, once drawn
      waiting: null,     // the program's next pass, waiting for its frame
      stopped: false,
      answer: answer,
    };
    var output = output_panel();
    var status = document.getElementById("status");
    var first_frame = null;  // {resolve, reject} until frame 0 is ready

    function stop(said) {
      if (r.stopped) {
        return;
      }
      r.stopped = true;
      scene.end();
      output.flush();
      if (r !== current) {
        return;
      }
      document.body.classList.add("ended");
      status.textContent = said;
      window.dispatchEvent(new CustomEvent("gldemos-scene-crashed", {detail: said}));
      if (first_frame) {
        first_frame.reject(new Error(said));
      }
    }
    r.end = function () {
      r.stopped = true;
      scene.end();
    };

    var scene = watched_worker(words.frame_seconds, function (last_call) {
      stop(sentences.stuck(words, r.frame + 1, last_call) + "; the program was stopped.");
    });
    r.ask = function (n) {
      scene.watch();
      scene.worker.postMessage({frame: n});
    };
    scene.worker.onmessage = function (event) {
      var said = event.data;
      if (said.noted) {
        scene.noted(said.noted);
        return;
      }
      scene.unwatch();
      if (said.refused) {
        r.stopped = true;
        scene.end();
        first_frame.reject(new Error(said.refused));
        return;
      }
      if (said.ready) {
        r.ask(0);
        return;
      }
      var done = said.drawn || said.ended;
      output.add(done.output, done.left_out);
      if (said.ended) {
        var how = said.ended;
        stop(how.how === "exit" ? sentences.exited(words, how.frame, how.status)
                                : sentences.crashed(how.frame, how.fault) + "; the program was stopped.");
        return;
      }
      r.ready[said.drawn.frame] = said.drawn.calls;
      if (first_frame) {
        first_frame.resolve();
        first_frame = null;
      }
      if (r.waiting) {
        var pass = r.waiting;
        r.waiting = null;
        pass(performance.now());
      }
    };
    scene.worker.postMessage({start: {wasm: bytes, table: table, program: program}});
    r.started = new Promise(function (resolve, reject) {
      first_frame = {resolve: resolve, reject: reject};
    });

    // The program's draw_frame: this frame's calls, made in the program.
    r.draw = function () {
      if (r.stopped) {
        return;
      }
      r.frame += 1;
      var calls = r.ready[r.frame] || [];
      delete r.ready[r.frame];
      try {
        calls.forEach(make);
        if (r.frame === 0) {
          // (The run whose first frame the program drew last: bench/web-edit
          // waits for it here.)
          window.gldemos_scene_drawn = {run: r.run};
        }
      } catch (error) {
        var missing = /missing function: (\w+)/.exec(String(error && error.message || error));
        stop(sentences.crashed(r.frame, missing
                 ? "it called " + missing[1] + ", which OpenGL on the page does not have"
                 : (error && error.message) || String(error)) + "; the program was stopped.");
      }
    };
    // The program's next pass, once this runner's next frame is ready.
    r.take = function (pass) {
      if (r.stopped) {
        parked = pass;
      } else if (r.frame + 1 in r.ready) {
        pass(performance.now());
      } else {
        r.waiting = pass;
      }
    };
    return r;
  }

  function make(call) {
    var name = call[0];
    if (name === BEGIN_SPIN) {
      host._host_begin_spin(call[1], call[2], call[3], call[4]);
      return;
    }
    if (name === END_SPIN) {
      host._host_end_spin();
      return;
    }
    var args = call.slice(1);
    var scratch = 0;
    args.forEach(function (value, i) {
      if (value instanceof Uint8Array) {
        var at = host._host_scratch() + scratch;
        host.HEAPU8.set(value, at);
        args[i] = at;
        scratch += 128;
      }
    });
    host["_host_" + name].apply(null, args);
  }

  // Each pass of the program's frame loop asks for an animation frame once
  // it has drawn and swapped a frame (still in the drawing buffer here):
  // the scene's next frame is asked for then, and the pass goes on once
  // both the browser and the scene are ready.
  function hold_passes() {
    var request_frame = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
      var r = current;
      if (r.answer && r.frame === r.answer.frame && !r.stopped) {
        window.gldemos_check_answer(r.answer, document.getElementById("canvas"));
      }
      // Which run of which scene, and which of its frames, the drawing
      // buffer holds now (the frame hook of the tests reads it there).
      window.gldemos_scene_at = {run: r.run, frame: r.frame};
      if (r.stopped) {
        parked = callback;
        return 0;
      }
      r.ask(r.frame + 1);
      return request_frame.call(window, function (time) {
        if (r !== current || r.stopped) {
          current.take(callback);
        } else if (r.frame + 1 in r.ready) {
          callback(time);
        } else {
          r.waiting = callback;
        }
      });
    };
  }

  window.gldemos_run_scene = function (program, bytes, table, answer) {
    table_kept = table;
    return limits_of(program).then(function (words) {
      current = runner(program, bytes, table, answer, words);
      return current.started;
    }).then(function () {
      host = window.Module;
      host.reader_draw_frame = function () { current.draw(); };
      var on_exit = host.onExit;
      host.onExit = function (code) {
        host_exited = true;
        on_exit(code);
      };
      hold_passes();
    });
  };

  // Whether the program still runs (a scene stopped or not): a key press
  // ends it, and it cannot then take another scene.
  window.gldemos_host_alive = function () {
    return Boolean(host) && !host_exited;
  };

  // Replaces the scene that the program draws with another, which starts
  // at its frame 0, as the program would start again with it (the spin's
  // count from 0, the frame inspector's count too).
  window.gldemos_replace_scene = function (program, bytes, table, answer) {
    table_kept = table;
    return limits_of(program).then(function (words) {
      var before = current;
      current = runner(program, bytes, table, answer, words);
      before.end();
      if (before.waiting) {
        parked = before.waiting;
        before.waiting = null;
      }
      host._host_restart_spin();
      var status = document.getElementById("status");
      document.body.classList.remove("ended");
      status.dataset.state = "running";
      status.textContent = "Running. Press any key to end the program.";
      var answer_check = document.getElementById("answer-check");
      if (answer_check) {
        answer_check.textContent = "";
        delete answer_check.dataset.matches;
      }
      window.dispatchEvent(new Event("gldemos-scene-replaced"));
      var next = current;
      return next.started.then(function () {
        if (parked && current === next) {
          var pass = parked;
          parked = null;
          next.take(pass);
        }
      });
    });
  };

  // The frame inspector's calls of frame `at` of the edited scene: the
  // scene compiled with the call-site macros (web/edit.js keeps it), run
  // afresh from frame 0 against the stand-ins of scene-rules.js in a worker
  // of its own, as tools/calls --json lists a frame.
  window.gldemos_edited_calls = function (program, at) {
    return limits_of(program).then(function (words) {
      return new Promise(function (resolve, reject) {
        var frame = 0;
        var lister = watched_worker(words.frame_seconds, function (last_call) {
          reject(new Error(sentences.stuck(words, frame, last_call)));
        });
        lister.worker.onmessage = function (event) {
          var said = event.data;
          if (said.noted) {
            lister.noted(said.noted);
          } else if (typeof said.frame === "number") {
            frame = said.frame;
            lister.watch();
          } else {
            lister.end();
            if (said.listed) {
              resolve(said.listed);
            } else {
              reject(new Error(said.failed));
            }
          }
        };
        lister.watch();
        lister.worker.postMessage({calls: {wasm: window.gldemos_checked_scene, table: table_kept,
                                           program: program, at: at}});
      });
    });
  };
})();
