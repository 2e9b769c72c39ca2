// "Check my answer": the frame of an edited scene that an exercise's answer
// pictures (answers.json names it), read off the canvas once it is drawn,
// against the answer's own picture (answer_<name>.png, made from the
// answer's program at half the window's size), within the picture tests'
// tolerance: at most one pixel in picture_share may differ by more than
// picture_tolerance in a channel (<program>-scene.json carries both). The
// frame is halved by averaging, so a pixel also matches one of its
// neighbours in the answer's picture, which was halved by another filter.
// The page says that it matches, or shows where it differs.
(function () {
  window.gldemos_check_answer = function (answer, canvas) {
    var gl = canvas.getContext("webgl");
    var width = gl.drawingBufferWidth, height = gl.drawingBufferHeight;
    var frame = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, frame);
    var program = document.getElementById("inspector").dataset.program;
    Promise.all([
      fetch(program + "-scene.json").then(function (r) { return r.json(); }),
      new Promise(function (resolve, reject) {
        var picture = new Image();
        picture.onload = function () { resolve(picture); };
        picture.onerror = function () { reject(new Error(answer.name + ".png could not be loaded")); };
        picture.src = answer.name + ".png";
      }),
    ]).then(function (got) {
      say(compare(frame, width, height, got[1], got[0]), answer);
    }, function (error) {
      say({error: error.message}, answer);
    });
  };

  // The frame halved (top row first), against the picture.
  function compare(frame, width, height, picture, limits) {
    var w = picture.naturalWidth, h = picture.naturalHeight;
    var drawn = document.createElement("canvas");
    drawn.width = w;
    drawn.height = h;
    var context = drawn.getContext("2d");
    context.drawImage(picture, 0, 0);
    var wanted = context.getImageData(0, 0, w, h).data;
    var scale = width / w;
    var mine = new Uint8ClampedArray(w * h * 4);
    for (var y = 0; y < h; y += 1) {
      for (var x = 0; x < w; x += 1) {
        for (var c = 0; c < 3; c += 1) {
          var sum = 0;
          for (var dy = 0; dy < scale; dy += 1) {
            for (var dx = 0; dx < scale; dx += 1) {
              var row = height - 1 - (y * scale + dy);
              sum += frame[(row * width + x * scale + dx) * 4 + c];
            }
          }
          mine[(y * w + x) * 4 + c] = sum / (scale * scale);
        }
        mine[(y * w + x) * 4 + 3] = 255;
      }
    }
    var differing = 0;
    var difference = context.createImageData(w, h);
    for (y = 0; y < h; y += 1) {
      for (x = 0; x < w; x += 1) {
        var at = (y * w + x) * 4;
        var near = false;
        for (var ny = Math.max(0, y - 1); ny <= Math.min(h - 1, y + 1) && !near; ny += 1) {
          for (var nx = Math.max(0, x - 1); nx <= Math.min(w - 1, x + 1) && !near; nx += 1) {
            var other = (ny * w + nx) * 4;
            near = Math.abs(mine[at] - wanted[other]) <= limits.picture_tolerance &&
                   Math.abs(mine[at + 1] - wanted[other + 1]) <= limits.picture_tolerance &&
                   Math.abs(mine[at + 2] - wanted[other + 2]) <= limits.picture_tolerance;
          }
        }
        differing += near ? 0 : 1;
        // The differing pixels red on the frame, dimmed.
        difference.data[at] = near ? mine[at] / 4 : 255;
        difference.data[at + 1] = near ? mine[at + 1] / 4 : 0;
        difference.data[at + 2] = near ? mine[at + 2] / 4 : 0;
        difference.data[at + 3] = 255;
      }
    }
    context.putImageData(difference, 0, 0);
    return {differing: differing, most: Math.floor(w * h / limits.picture_share), picture: drawn};
  }

  function say(result, answer) {
    var place = document.getElementById("answer-check");
    if (!place) {
      place = document.createElement("div");
      place.id = "answer-check";
      place.setAttribute("role", "status");
      document.getElementById("status").after(place);
    }
    place.textContent = "";
    var words = document.createElement("p");
    place.appendChild(words);
    var title = "the answer's picture (" + answer.name + ".png, frame " + answer.frame + ")";
    if (result.error) {
      words.textContent = "The answer could not be checked: " + result.error + ".";
    } else if (result.differing <= result.most) {
      place.dataset.matches = "yes";
      words.textContent = "It matches " + title + ": " + result.differing +
          " pixels differ, where the tests allow " + result.most + ".";
    } else {
      place.dataset.matches = "no";
      words.textContent = "It does not match " + title + ": " + result.differing +
          " pixels differ, where the tests allow " + result.most + ". Where it differs, in red:";
      result.picture.setAttribute("role", "img");
      result.picture.setAttribute("aria-label", "Where the frame differs from the answer's picture");
      result.picture.className = "answer-difference";
      place.appendChild(result.picture);
    }
  }
})();
