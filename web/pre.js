// The page's side of the game: arguments from the address, the store's folder kept in IndexedDB,
// the packed font folder, the back key, and sound that may start only after the first touch.

// index.html?arg=--frame-profile&arg=--scene&arg=Level1 runs the game with those arguments.
Module['arguments'] = new URLSearchParams(location.search).getAll('arg');

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  // Where web.cmake packs the content, the sounds and the font.
  ENV['EDGEGUARD_CONTENT'] = '/content';
  ENV['EDGEGUARD_AUDIO'] = '/audio';
  ENV['EDGEGUARD_FONT_DIR'] = '/fonts';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The game starts once the saved progress has been read back.
  addRunDependency('edgeguard-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('edgeguard: the saved progress could not be read: ' + err);
    removeRunDependency('edgeguard-store');
  });
});

// The store calls this after each commit and checkpoint. Copies to IndexedDB run one at a time;
// a change during a copy asks for one more after it.
(function () {
  var busy = false, again = false;
  Module['edgeguardStoreSaves'] = 0;
  function save() {
    busy = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('edgeguard: progress could not be saved: ' + err);
      else Module['edgeguardStoreSaves']++;
      busy = false;
      if (again) save();
    });
  }
  Module['edgeguardStoreChanged'] = function () { if (busy) again = true; else save(); };
  Module['edgeguardStoreIdle'] = function () { return !busy && !again; };
})();

// The phone's back key walks back through the page's history: keep one entry to catch it, and
// let it pause the game as Escape does.
if (typeof window !== 'undefined' && window.history && window.history.pushState) {
  window.history.pushState({ edgeguard: true }, '');
  window.addEventListener('popstate', function () {
    window.history.pushState({ edgeguard: true }, '');
    if (Module['_edgeguard_back']) Module['_edgeguard_back']();
  });
}

// Browsers keep sound off until the player first touches the page.
if (typeof window !== 'undefined') {
  var resumeSound = function () {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  };
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });
}
