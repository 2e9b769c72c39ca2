// The web frame hook: a script the browser runs before the page's own (the
// tests hand it over with the setting window.GLDEMOS_HOOK in front of it).
// It wraps the one request for an animation frame that each pass of the
// frame loop makes after its swap, to count the presented frames, read
// chosen ones off the canvas before they are shown, and post a key press
// after a number of them, as the desktop hooks do. It needs none of
// Emscripten's internals, which a minified build renames. See README.md
// beside this file for the settings. The pictures are kept in window.gldemosHook.pictures, by frame
// number, as base64 of the canvas's RGBA rows, bottom row first.
(function () {
  var hook = {frames: 0, pictures: {}, capture: [], captureEvery: 0, quitAfter: -1,
              sceneCapture: -1, scenePictures: {}};
  String(window.GLDEMOS_HOOK || "").split(";").forEach(function (pair) {
    var at = pair.indexOf("=");
    var key = pair.slice(0, at), value = pair.slice(at + 1);
    if (key === "capture" && value.indexOf("every:") === 0) {
      hook.captureEvery = parseInt(value.slice(6), 10);
    } else if (key === "capture" && value !== "") {
      hook.capture = value.split(",").map(function (n) { return parseInt(n, 10); });
    } else if (key === "scene_capture") {
      hook.sceneCapture = parseInt(value, 10);
    } else if (key === "quit_after") {
      hook.quitAfter = parseInt(value, 10);
    }
  });
  // A test may choose the scene's frame anew for each scene it runs, through
  // a reload of the page too.
  // (A page of no origin, about:blank, has no storage.)
  var chosen_scene_frame = null;
  try {
    chosen_scene_frame = window.sessionStorage.getItem("gldemos-hook-scene-capture");
  } catch (e) {
    chosen_scene_frame = null;
  }
  if (chosen_scene_frame !== null) {
    hook.sceneCapture = parseInt(chosen_scene_frame, 10);
  }
  window.gldemosHook = hook;
  // The learn pages' editor asks for animation frames of its own through
  // this (web/learn.js), which the hook leaves uncounted.
  window.gldemosEditorFrame = window.requestAnimationFrame.bind(window);

  function chosen(frame) {
    return hook.capture.indexOf(frame) >= 0 ||
        (hook.captureEvery > 0 && frame % hook.captureEvery === 0);
  }

  function picture() {
    // The context Emscripten made on the page's canvas.
    var canvas = document.getElementById("canvas");
    var gl = canvas.getContext("webgl") || canvas.getContext("experimental-webgl");
    var width = gl.drawingBufferWidth, height = gl.drawingBufferHeight;
    var pixels = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    var text = "";
    for (var i = 0; i < pixels.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  // Each pass of the frame loop, once it has drawn and swapped, asks for one
  // animation frame, and the browser then shows what it drew: the frame is
  // still in the drawing buffer at the call.
  var request_frame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    if (chosen(hook.frames)) {
      hook.pictures[hook.frames] = picture();
    }
    // On a learn page running an edited scene: that scene's frame, by the
    // run it belongs to (each Run starts a scene at its frame 0 again).
    var at = window.gldemos_scene_at;
    if (at && at.frame === hook.sceneCapture && !(at.run in hook.scenePictures)) {
      hook.scenePictures[at.run] = picture();
    }
    hook.frames += 1;
    if (hook.frames === hook.quitAfter) {
      // Pressed in the canvas, where the learn pages' programs take keys.
      document.getElementById("canvas").dispatchEvent(new KeyboardEvent("keydown", {key: " ", code: "Space", keyCode: 32,
                                                           bubbles: true}));
    }
    return request_frame.call(window, callback);
  };
})();
