// Runs before the module starts: the save folder (/save) is an in-memory file system kept in the
// browser's IndexedDB, loaded from it before main. One tab of a browser owns a save at a time (a
// Web Lock held for the page's life); another tab loads it too but never writes it back.
Module["shuttleduelSave"] = {readOnly: false, copying: false, again: false, copies: 0, failures: 0, loaded: false};
// A file of the save folder as the game has it now (for the page and its tests), or null.
Module["shuttleduelSave"].read = function(name) {
  if (!/^[A-Za-z0-9_.-]+$/.test(name)) return null;
  try {
    return FS.readFile("/save/" + name);
  } catch (e) {
    return null;
  }
};
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function() {
  var save = Module["shuttleduelSave"];
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("shuttleduel-save");
  var load = function() {
    FS.syncfs(true, function(error) {
      // A save that is there but cannot be read must not be taken for a first launch and written
      // over: the tab plays on without writing.
      if (error) {
        err("web save: the saved game could not be read from the browser's storage (" + error + ")");
        save.readOnly = true;
        save.unreadable = true;
      }
      save.loaded = !error;
      removeRunDependency("shuttleduel-save");
    });
  };
  if (!(typeof navigator !== "undefined" && navigator.locks)) {
    load();
    return;
  }
  navigator.locks.request("shuttleduel-save", {ifAvailable: true}, function(lock) {
    save.readOnly = !lock;
    load();
    // Held until the page goes away.
    if (lock) return new Promise(function() {});
  });
});
