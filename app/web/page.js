// The page's side of the platform, run before main(): the writable folder
// on IndexedDB (loaded first, written back after every finished atomic
// write and when the page is hidden), the content left on the server
// fetched when the game asks for it, and the list of cameras.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var save = '/save';
  FS.mkdir(save);
  FS.mount(IDBFS, {}, save);
  addRunDependency('atelier-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saves: cannot read the saved games (' + err + '); starting fresh');
    removeRunDependency('atelier-saves');
  });

  // One write-back at a time; writes that land meanwhile are taken by one more.
  var syncing = false, again = false;
  Module.atelierSyncSaves = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('saves: cannot write the saved games (' + err + ')');
      if (again) { again = false; Module.atelierSyncSaves(); }
      else if (Module.onSavesSynced) Module.onSavesSynced();
    });
  };
  // An atomic write ends with the rename of its finished temp file.
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (to === save || to.indexOf(save + '/') === 0) Module.atelierSyncSaves();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) Module.atelierSyncSaves();
  });
  window.addEventListener('pagehide', function () { Module.atelierSyncSaves(); });

  atelierContentLater();

  // Cameras: the video inputs, listed before the game asks for them.
  Module.atelierCameras = [];
  addRunDependency('atelier-cameras');
  atelierListCameras(function () { removeRunDependency('atelier-cameras'); });
});

// Content that the start does not need (garment models and textures, item
// thumbnails) stays on the server until the game asks for it through
// Module.atelierFetchContent (engine/platform/web_content.cpp): a name is a
// content path without its extension and stands for every listed file of
// it. The files asked for are fetched in parallel, never twice at once, into
// the page's file system and kept there; one that fails stays listed, so a
// later request fetches it again. The list comes with the site
// (content-later.json, written by scripts/web-pack).
function atelierContentLater() {
  var later = new Map();    // name -> the files of it still on the server: path -> url
  var coming = new Map();   // path -> its fetch while it runs
  var owners = new Set();   // the game's fetchers still open
  addRunDependency('atelier-content-later');
  fetch('content-later.json').then(function (r) { return r.ok ? r.json() : []; }).catch(function () { return []; })
    .then(function (list) {
      list.forEach(function (rel) {
        var slash = rel.lastIndexOf('/'), dot = rel.indexOf('.', slash + 1);
        var name = dot < 0 ? rel : rel.slice(0, dot);
        if (!later.has(name)) later.set(name, new Map());
        later.get(name).set('/content/' + rel, 'content/' + rel.split('/').map(encodeURIComponent).join('/'));
        FS.mkdirTree('/content/' + rel.slice(0, slash));
      });
      removeRunDependency('atelier-content-later');
    });
  function fetchFile(name, path, url) {
    if (coming.has(path)) return coming.get(path);
    var done = fetch(url)
      .then(function (r) { return r.ok ? r.arrayBuffer() : Promise.reject(new Error('the server answered ' + r.status)); })
      .then(function (bytes) {
        FS.writeFile(path, new Uint8Array(bytes));
        var files = later.get(name);
        if (files) { files.delete(path); if (!files.size) later.delete(name); }
      }, function (e) { return Promise.reject(new Error('cannot fetch ' + url + ': ' + e.message)); })
      .finally(function () { coming.delete(path); });
    coming.set(path, done);
    return done;
  }
  // Answers true when every file of `names` is local already; else calls
  // answer("name\twhy" lines of the names not fetched) once all are settled.
  Module.atelierFetchContent = function (owner, id, names, answer) {
    owners.add(owner);
    var waits = [];
    names.forEach(function (name) {
      var files = later.get(name);
      if (!files) return;
      var each = [];
      files.forEach(function (url, path) { each.push(fetchFile(name, path, url)); });
      waits.push(Promise.all(each).then(function () { return ''; },
                                        function (e) { return name + '\t' + e.message; }));
    });
    if (!waits.length) return true;
    Promise.all(waits).then(function (failed) {
      if (owners.has(owner)) answer(failed.filter(function (f) { return f; }).join('\n'));
    });
    return false;
  };
  Module.atelierCloseContent = function (owner) { owners.delete(owner); };
}

// Sound: a browser starts a page's audio only from the player's gesture, and
// a touch counts as one when it ends (touchend, pointerup), not when it
// starts; a phone's first tap sends no mouse events either when the game
// takes the touch. The audio context is resumed from each gesture until it
// runs, before the game's own handlers see the event.
(function atelierResumeAudioOnGesture() {
  var events = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  function resume() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || audio.state === 'closed') return;
    if (audio.state === 'running') {
      events.forEach(function (e) { document.removeEventListener(e, resume, true); });
      return;
    }
    audio.resume().catch(function (e) { console.warn('audio: cannot start (' + e.message + ')'); });
  }
  events.forEach(function (e) { document.addEventListener(e, resume, true); });
})();

// Lists the video inputs into Module.atelierCameras, then calls `done`.
// Before the player has allowed a camera the browser gives them no ids or
// names; the list is taken again once a camera was allowed.
function atelierListCameras(done) {
  var media = navigator.mediaDevices;
  if (!media || !media.enumerateDevices) { done(); return; }
  media.enumerateDevices().then(function (list) {
    Module.atelierCameras = list.filter(function (d) { return d.kind === 'videoinput'; }).map(function (d, i) {
      var label = d.label || ('Camera ' + i);
      return { id: d.deviceId, name: label, front: /front|user|face/i.test(label) };
    });
  }).catch(function () {}).then(done);
}
Module.atelierListCameras = atelierListCameras;
