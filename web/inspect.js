// The frame inspector of the walk-through's pages, around the live program:
// Pause, Step (one frame), Resume and "Go to frame", and, while the program
// is paused, the calls of the frame on show, each at its line of the scene's
// code, with the modelview matrix and the matrix stack after the chosen one.
//
// The program runs as on its own page; the inspector only holds back the
// animation frame that each pass of its frame loop waits for, so a paused
// program waits between two frames, with the last one on show, and goes on
// where it stopped. The calls come from the program's own tools/calls,
// built for the web (<program>-calls.js, loaded at the first pause): the
// scene run against the recording stand-ins from frame 0 up to the frame on
// show, as `tools/calls <program> --frame N` runs it on the desktop.
//
// Keys belong to the page here, except those pressed in the program's
// canvas: those still reach the program, and any of them ends it, but for
// Tab and Shift+Tab, which move the focus on, as everywhere else. Running
// to a frame draws the frames before it without waiting for the display,
// up to MAX_FRAME. The page's address says the frame on show
// (#frame-N) while the program is paused, so that a reload comes back to
// it; a new #frame-N typed into the address goes there.
(function () {
  var MAX_FRAME = 20000;
  var inspector = document.getElementById("inspector");
  var program = inspector.dataset.program;
  var canvas = document.getElementById("canvas");
  var pause = document.getElementById("pause");
  var step = document.getElementById("step");
  var resume = document.getElementById("resume");
  var go = document.getElementById("go");
  var number = document.getElementById("frame-number");
  var status = document.getElementById("frame-status");
  var shown = document.getElementById("frame-calls");
  var list = document.getElementById("calls");
  var matrix_view = document.getElementById("matrix-view");
  var code = document.getElementById("scene-code");

  var frame = -1;        // the frame on show, counted from 0
  var target = null;     // the frame to stop at, if any
  var paused = false;    // whether the program waits after `frame`
  var held = null;       // the program's next pass, while it waits
  var chosen = -1;       // the call whose matrix is shown
  var make_calls = null; // a promise of gldemos_calls, once it loads

  // "#frame-N" asks for frame N when the page opens (learn.js runs it).
  var asked = /^#frame-(\d+)$/.exec(location.hash);
  if (asked) {
    target = Number(asked[1]);
  }
  inspector.hidden = false;

  window.addEventListener("keydown", keep_keys_to_the_page, true);
  window.addEventListener("keypress", keep_keys_to_the_page, true);
  window.addEventListener("keyup", keep_keys_to_the_page, true);
  // Shift pressed in the canvas may begin Shift+Tab: it reaches the program
  // only once it is let go of without a Tab between (as a key pressed then).
  var shift_held = false;
  function keep_keys_to_the_page(event) {
    if (event.target === canvas && event.key === "Shift" && !event.gldemos_delivered) {
      event.stopImmediatePropagation();
      if (event.type === "keydown") {
        shift_held = true;
      } else if (event.type === "keyup" && shift_held) {
        shift_held = false;
        var press = new KeyboardEvent("keydown", {key: "Shift", code: event.code, keyCode: 16,
                                                  shiftKey: true, bubbles: true});
        press.gldemos_delivered = true;
        canvas.dispatchEvent(press);
        var release = new KeyboardEvent("keyup", {key: "Shift", code: event.code, keyCode: 16,
                                                  bubbles: true});
        release.gldemos_delivered = true;
        canvas.dispatchEvent(release);
      }
      return;
    }
    if (event.target === canvas && event.key === "Tab") {
      shift_held = false;
    }
    if (event.target !== canvas || event.key === "Tab") {
      event.stopImmediatePropagation();
    } else if (event.type === "keydown" && held) {
      // A paused program reads the key at its next pass, which it makes
      // once the key is queued.
      paused = false;
      target = null;
      setTimeout(go_on, 0);
    }
  }

  // Each pass of the frame loop asks for one animation frame once it has
  // drawn: the frame it drew is then on show.
  var request_frame = window.requestAnimationFrame;
  var next_task = new MessageChannel();
  var task = null;
  next_task.port1.onmessage = function () {
    var run = task;
    task = null;
    run(performance.now());
  };
  window.requestAnimationFrame = function (callback) {
    frame += 1;
    if (target !== null && frame >= target) {
      target = null;
      paused = true;
      asked = null;
    }
    var pass = function (time) {
      if (paused && !ended()) {
        held = callback;
        show_paused();
      } else {
        callback(time);
      }
    };
    if (target !== null) {
      // On the way to a frame: the next pass at once, as a task of its own
      // (so that the page still answers), rather than at the display's
      // next refresh.
      task = pass;
      next_task.port2.postMessage(null);
      return 0;
    }
    return request_frame.call(window, pass);
  };

  function ended() {
    return document.body.classList.contains("ended");
  }

  // Lets the program draw its next frame now.
  function go_on() {
    var next = held;
    held = null;
    shown.hidden = true;
    if (next) {
      next(performance.now());
    }
  }

  function set_controls() {
    var over = ended();
    // Pause, Step and Resume say when they do nothing rather than being
    // disabled, so that the one just pressed keeps the focus.
    pause.setAttribute("aria-disabled", String(over || paused));
    step.setAttribute("aria-disabled", String(over || !paused));
    resume.setAttribute("aria-disabled", String(over || !paused));
    go.disabled = over;
    number.disabled = over;
  }
  function off(button) {
    return button.getAttribute("aria-disabled") === "true";
  }

  pause.addEventListener("click", function () {
    if (off(pause)) {
      return;
    }
    paused = true;
    status.textContent = "Pausing…";
    set_controls();
  });
  step.addEventListener("click", function () {
    if (off(step)) {
      return;
    }
    paused = false;
    target = frame + 1;
    go_on();
  });
  resume.addEventListener("click", function () {
    if (off(resume)) {
      return;
    }
    paused = false;
    target = null;
    status.textContent = "Running.";
    program_status("Running. Press any key to end the program.");
    history.replaceState(null, "", running_hash());
    set_controls();
    go_on();
  });
  function go_to() {
    var typed = number.value.trim();
    var wanted = Number(typed);
    if (typed === "" || !Number.isInteger(wanted) || wanted < 0) {
      status.textContent = "Type the frame's number: a whole number, 0 or more.";
      return;
    }
    if (wanted > MAX_FRAME) {
      status.textContent = "The page goes up to frame " + MAX_FRAME + ", which it reaches in " +
          "seconds; frame " + wanted + " would take too long here (tools/run --frame " +
          wanted + " saves it on the desktop).";
      return;
    }
    frame_hash(wanted);
    if (wanted === frame && held) {
      return;
    }
    if (wanted <= frame) {
      // A frame gone by: the program runs again from the start to it.
      location.reload();
      return;
    }
    target = wanted;
    paused = false;
    status.textContent = "Running to frame " + wanted + "…";
    set_controls();
    go_on();
  }
  // "Go to frame", or Enter in the field (the page's key handlers see no
  // key, so that none reaches the program: the form's submission carries it).
  document.getElementById("go-form").addEventListener("submit", function (event) {
    event.preventDefault();
    go_to();
  });
  new MutationObserver(function () {
    if (ended()) {
      status.textContent = "The program has ended.";
      shown.hidden = true;
      // "Start again" runs it afresh.
      history.replaceState(null, "", running_hash());
    }
    set_controls();
  }).observe(document.body, {attributes: true, attributeFilter: ["class"]});

  // A scene that the editor ran in place of the one on show starts at its
  // frame 0, running (web/run_scene.js).
  window.addEventListener("gldemos-scene-replaced", function () {
    frame = -1;
    target = null;
    paused = false;
    shown.hidden = true;
    status.textContent = "Running.";
    set_controls();
    go_on();
  });

  // The address of the program running, which a reload runs again: the
  // step's own, or the scene edited on the page.
  function running_hash() {
    return window.gldemos_edited_scene ? "#edited" : "#run";
  }
  // The address of the frame on show, which a reload comes back to.
  function frame_hash(n) {
    history.replaceState(null, "", "#frame-" + n);
  }
  // The line under the canvas, which page.js keeps while the program runs.
  var program_line = document.getElementById("status");
  function program_status(text) {
    if (!ended()) {
      program_line.textContent = text;
    }
  }
  // A new #frame-N in the address, typed by the reader or followed from a
  // link, goes to that frame.
  window.addEventListener("hashchange", function () {
    var wanted = /^#frame-(\d+)$/.exec(location.hash);
    if (wanted && !ended()) {
      number.value = wanted[1];
      go_to();
    }
  });

  function show_paused() {
    number.value = String(frame);
    frame_hash(frame);
    program_status("Paused at frame " + frame + ". Press any key to end the program.");
    status.textContent = "Paused at frame " + frame + ".";
    set_controls();
    var at = frame;
    if (window.gldemos_edited_scene && !window.gldemos_checked_scene) {
      status.textContent = "Paused at frame " + at + ".";
      return;
    }
    calls_of(at).then(function (recorded) {
      if (at !== frame || !held) {
        return;
      }
      status.textContent = "Paused at frame " + at + ": the spin's angle is " +
          recorded.spin_counter + " degrees at its start, and it makes " +
          recorded.calls.length + " calls.";
      list_calls(recorded);
    });
  }

  // The frame's calls, as tools/calls records them: the step's own scene's,
  // or an edited scene's (web/run_scene.js).
  function calls_of(at) {
    if (window.gldemos_edited_scene) {
      return window.gldemos_edited_calls(program, at);
    }
    if (!make_calls) {
      make_calls = new Promise(function (resolve, reject) {
        var script = document.createElement("script");
        script.src = program + "-calls.js";
        script.onload = function () { resolve(window.gldemos_calls); };
        script.onerror = reject;
        document.body.appendChild(script);
      });
    }
    return make_calls.then(function (gldemos_calls) {
      var printed = [];
      return gldemos_calls({
        arguments: ["--frame", String(at), "--json"],
        print: function (text) { printed.push(text); },
        printErr: function (text) { console.error(text); },
      }).then(function () {
        return JSON.parse(printed.join("\n"));
      });
    });
  }

  function list_calls(recorded) {
    inspector.calls = recorded;
    list.textContent = "";
    recorded.calls.forEach(function (call, index) {
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = "#L-" + call.file + "-" + call.line;
      link.textContent = call.file.replace(/^.*\//, "") + ":" + call.line + ": " + call.call;
      link.addEventListener("click", function (event) {
        event.preventDefault();
        choose(index);
      });
      item.appendChild(link);
      if (call.routine) {
        item.appendChild(document.createTextNode(" (" + call.routine + ", " +
                                                 call.routine_file + ")"));
      }
      list.appendChild(item);
    });
    shown.hidden = false;
    choose(Math.min(Math.max(chosen, 0), recorded.calls.length - 1));
  }

  // Shows the matrix stack after call `index` and marks its line.
  function choose(index) {
    var calls = inspector.calls.calls;
    if (index < 0) {
      matrix_view.textContent = "This frame makes no calls.";
      return;
    }
    chosen = index;
    var call = calls[index];
    [].forEach.call(list.children, function (item, i) {
      var link = item.firstChild;
      if (i === index) {
        link.setAttribute("aria-current", "true");
      } else {
        link.removeAttribute("aria-current");
      }
    });
    [].forEach.call(document.querySelectorAll(".listing .marked"), function (line) {
      line.classList.remove("marked");
    });
    if (window.gldemos_edited_scene) {
      // Marked in the editor, where the edited code is.
      window.dispatchEvent(new CustomEvent("gldemos-show-line",
                                           {detail: {file: call.file, line: call.line}}));
    }
    var line = window.gldemos_edited_scene ? null
                                            : document.getElementById("L-" + call.file + "-" + call.line);
    if (line) {
      // Scrolled into the middle of the code's own box; the page stays put.
      line.classList.add("marked");
      code.scrollTop = line.offsetTop - code.clientHeight / 2;
    }
    matrix_view.textContent = "";
    var heading = document.createElement("p");
    heading.textContent = "The modelview matrix after " + call.call.replace(/\(.*/, "") +
        " (call " + (index + 1) + ", line " + call.line + ")" +
        (call.changed ? ", which changed it:" : ", which left it as it was:");
    matrix_view.appendChild(heading);
    matrix_view.appendChild(matrix_table(call.modelview, "The modelview matrix after call " +
                                                         (index + 1)));
    var made = what_it_made(call.call);
    if (made) {
      var words = document.createElement("p");
      words.textContent = made;
      matrix_view.appendChild(words);
    }
    var saved = document.createElement("p");
    saved.textContent = call.saved.length === 0
        ? "Beneath it, the stack holds no copy: no glPushMatrix is waiting for its glPopMatrix."
        : "Beneath it, the copies that glPushMatrix saved, the last saved first:";
    matrix_view.appendChild(saved);
    call.saved.slice().reverse().forEach(function (copy, i) {
      matrix_view.appendChild(matrix_table(copy, "Saved copy " + (call.saved.length - i)));
    });
  }

  // "[1 0 0 0] [0 1 0 0] ..." as a table of four rows, as tools/calls and
  // the rules' messages print a matrix: row by row. Its first three columns
  // are where the model's x, y and z axes point, the fourth where its origin
  // goes.
  var COLUMNS = ["x axis", "y axis", "z axis", "origin"];
  var ROWS = ["x", "y", "z", "w"];
  function matrix_table(rows, caption) {
    var table = document.createElement("table");
    table.className = "matrix";
    var title = document.createElement("caption");
    title.textContent = caption + ", row by row";
    table.appendChild(title);
    var head = document.createElement("tr");
    [""].concat(COLUMNS).forEach(function (name) {
      var th = document.createElement(name ? "th" : "td");
      th.textContent = name;
      if (name) {
        th.scope = "col";
      }
      head.appendChild(th);
    });
    table.appendChild(head);
    rows.match(/\[[^\]]*\]/g).forEach(function (row, r) {
      var tr = document.createElement("tr");
      var th = document.createElement("th");
      th.scope = "row";
      th.textContent = ROWS[r];
      tr.appendChild(th);
      row.slice(1, -1).split(" ").forEach(function (value) {
        var td = document.createElement("td");
        td.textContent = value;
        tr.appendChild(td);
      });
      table.appendChild(tr);
    });
    return table;
  }

  // The translation, rotation or scale that a call made, in words.
  function what_it_made(call) {
    var named = {};
    (/\((.*)\)$/.exec(call) || ["", ""])[1].split(", ").forEach(function (pair) {
      var at = pair.indexOf("=");
      named[pair.slice(0, at)] = pair.slice(at + 1);
    });
    if (/^glTranslate/.test(call)) {
      return "It moved the model by (" + [named.x, named.y, named.z].join(", ") + ").";
    }
    if (/^glRotate/.test(call)) {
      return "It turned the model by " + named.angle + " degrees about the axis (" +
          [named.x, named.y, named.z].join(", ") + ").";
    }
    if (/^glScale/.test(call)) {
      return "It scaled the model by (" + [named.x, named.y, named.z].join(", ") + ").";
    }
    return "";
  }

  set_controls();
})();
