// The page's side of the platform, run before main(): the writable folder
// on IndexedDB (loaded first, written back after every finished atomic
// write and when the page is hidden), content fetched when first looked
// for, and the list of cameras.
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
  if (navigator.mediaDevices && navigator.mediaDevices.enumerateDevices) {
    addRunDependency('atelier-cameras');
    navigator.mediaDevices.enumerateDevices().then(function (list) {
      list.filter(function (d) { return d.kind === 'videoinput'; }).forEach(function (d, i) {
        var label = d.label || ('Camera ' + i);
        Module.atelierCameras.push({ id: d.deviceId, name: label, front: /front|user|face/i.test(label) });
      });
    }).catch(function () {}).then(function () { removeRunDependency('atelier-cameras'); });
  }
});

// Content that the start does not need (garment models and textures, item
// thumbnails) stays on the server until the game first looks for a file of
// it: a category's files when the category opens, a garment's when it is
// put on. The look-up (stat or open) then waits for that one file, which is
// kept in the page's file system from then on. The list comes with the site
// (content-later.json, written by scripts/web-pack).
function atelierContentLater() {
  var later = new Map();   // absolute path -> path on the server, until fetched
  addRunDependency('atelier-content-later');
  fetch('content-later.json').then(function (r) { return r.ok ? r.json() : []; }).catch(function () { return []; })
    .then(function (list) {
      list.forEach(function (rel) {
        later.set('/content/' + rel, 'content/' + rel.split('/').map(encodeURIComponent).join('/'));
        FS.mkdirTree('/content/' + rel.split('/').slice(0, -1).join('/'));
      });
      removeRunDependency('atelier-content-later');
    });
  // Synchronous: the game's loads are, and they wait for the file here.
  function fetchNow(path) {
    var url = later.get(path);
    later.delete(path);
    var xhr = new XMLHttpRequest();
    xhr.open('GET', url, false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');   // bytes as they are
    try { xhr.send(null); } catch (e) { console.warn('content: cannot fetch ' + url + ': ' + e.message); return; }
    if (xhr.status < 200 || xhr.status >= 300) { console.warn('content: ' + url + ' answered ' + xhr.status); return; }
    var text = xhr.responseText, bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    FS.writeFile(path, bytes);
  }
  ['stat', 'lstat', 'open'].forEach(function (name) {
    var inner = FS[name];
    FS[name] = function (path) {
      if (typeof path === 'string' && later.size) {
        var full = PATH.normalize(path);
        if (later.has(full)) fetchNow(full);
      }
      return inner.apply(FS, arguments);
    };
  });
}
