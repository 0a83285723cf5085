// The page's side of the game: the command line from the address's query (checked field by
// field; anything else is ignored), the console, and what the page tells the player.
(function () {
  "use strict";
  var status = document.getElementById("status");
  var notice = document.getElementById("notice");
  var canvas = document.getElementById("canvas");
  var query = new URLSearchParams(window.location.search);

  // Only these, only in these shapes.
  var number = /^[0-9]{1,9}$/;
  var args = ["--data-dir", "/save/"];
  var autoplay = query.get("autoplay") === "1";
  if (autoplay) {
    args.push("--autoplay");
    var matches = query.get("matches");
    args.push("--matches", matches && number.test(matches) ? matches : "1");
  }
  // The whole-game bot: it presses the screens' buttons through N matches.
  var game = query.get("game");
  var bot = !autoplay && !!game && number.test(game);
  if (bot) args.push("--autoplay-game", game);
  var seed = query.get("seed");
  if (seed && number.test(seed)) args.push("--seed", seed);
  var characters = query.get("characters");
  if (autoplay && characters && /^[0-9],[0-9]$/.test(characters)) args.push("--characters", characters);
  var lang = query.get("lang");
  if (lang === "en" || lang === "cn") args.push("--lang", lang);
  if (query.get("fakeplatform") === "1") args.push("--fake-platform");
  if (query.get("verbose") === "1") args.push("--verbose");

  function show(element, text, interactive) {
    element.textContent = text;
    element.hidden = false;
    element.classList.toggle("interactive", !!interactive);
  }

  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    // A bot's matches run as fast as the browser allows (add watch=1 to see them at 60 a second).
    shuttleduelFastFrames: (autoplay || bot) && query.get("watch") !== "1",
    // Each line of the game's output also goes to Module.onLine, when a test sets one.
    print: function (text) { if (Module.onLine) Module.onLine(text); console.log(text); },
    printErr: function (text) { if (Module.onLine) Module.onLine(text); console.warn(text); },
    // The module's own progress lines ("Downloading data... (done/total)") until the first frame.
    setStatus: function (text) { if (text && Module.frames === 0) status.textContent = text; },
    frames: 0,
    firstFrameMs: 0,
    onAnimationFrame: function () {
      if (Module.frames++ === 0) {
        Module.firstFrameMs = performance.now();
        status.hidden = true;
        var save = Module.shuttleduelSave;
        if (save && save.unreadable)
          show(notice, "Your saved game could not be read: this tab plays on without saving.");
        else if (save && save.readOnly)
          show(notice, "This game is open in another tab: this tab plays on without saving.");
      }
    },
    onGameEnded: function () {
      show(status, "The game has closed; your progress is saved. Tap to play again.", true);
      status.addEventListener("click", function () { window.location.reload(); }, {once: true});
    },
    onAbort: function (what) {
      console.error("the game stopped: " + what);
      show(status, "The game stopped with an error. Reload the page to play again.");
    }
  };
  window.addEventListener("error", function (e) {
    if (e.target && e.target.tagName === "SCRIPT") show(status, "The game could not be loaded.");
  }, true);
})();
