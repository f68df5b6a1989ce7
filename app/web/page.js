// The page's side of the platform, run before main(): the writable folder
// on IndexedDB (loaded first, written back after every finished atomic
// write and when the page is hidden), and the list of cameras.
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
