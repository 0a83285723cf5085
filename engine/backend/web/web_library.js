// The page's side of the web backend: functions the module calls (declared in web_page.h).
mergeInto(LibraryManager.library, {
  // A page hidden (another tab, the phone's home button) may never come back: the game saves as a
  // phone's does when it goes to the background. Animation frames stop while it is hidden.
  shuttleduel_web_watch_page: function() {
    document.addEventListener("visibilitychange", function() {
      if (document.visibilityState === "hidden") Module["_shuttleduel_web_page_hidden"]();
      else Module["_shuttleduel_web_page_shown"]();
    });
    window.addEventListener("pagehide", function() { Module["_shuttleduel_web_page_hidden"](); });
    // Browsers start Web Audio only from a user's gesture; SDL's own resume listens to touchstart,
    // which Chromium does not count as one. Resume on a touch, click or key that does count.
    var resume = function() {
      var sdl = Module["SDL2"];
      if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
    };
    ["touchend", "pointerup", "mousedown", "keydown"].forEach(function(type) {
      document.addEventListener(type, resume, {capture: true});
    });
  },

  // The page counts frames (its first one ends the loading screen), and says whether it wants fast
  // frames now (1) or frames at the display's pace (0).
  shuttleduel_web_animation_frame: function() {
    if (typeof Module["onAnimationFrame"] === "function") Module["onAnimationFrame"]();
    return Module["shuttleduelFastFrames"] ? 1 : 0;
  },

  shuttleduel_web_game_ended: function() {
    if (typeof Module["onGameEnded"] === "function") Module["onGameEnded"]();
  },

  // 0: this tab writes the save; 1: another tab has it; 2: it could not be read.
  shuttleduel_web_save_state: function() {
    var save = Module["shuttleduelSave"];
    return save["unreadable"] ? 2 : save["readOnly"] ? 1 : 0;
  },

  // One copy at a time: a write that lands while one runs asks for one more copy after it.
  shuttleduel_web_copy_save_out__deps: ["$FS"],
  shuttleduel_web_copy_save_out: function() {
    var save = Module["shuttleduelSave"];
    if (save["readOnly"]) return;
    if (save["copying"]) {
      save["again"] = true;
      return;
    }
    save["copying"] = true;
    var copy = function() {
      FS.syncfs(false, function(error) {
        if (error) {
          save["failures"]++;
          err("web save: the save could not be written to the browser's storage (" + error + ")");
        } else {
          save["copies"]++;
        }
        if (save["again"]) {
          save["again"] = false;
          copy();
        } else {
          save["copying"] = false;
        }
      });
    };
    copy();
  },
});
