// A camera in the browser (Chromium's synthetic one, the permission prompt
// answered yes): the game lists the one device, photo mode's camera button
// shows its live picture behind the model, and leaving photo mode turns the
// camera off. The first visit is played as a browser shows it: before the
// permission the device list has no ids or names.
//   node browser_camera.mjs SITE_DIR [SCREENSHOT]
import assert from 'node:assert/strict';
import { servePage } from './page_server.mjs';
import { launch, dump, waitFor, findObject, tapObject, waitGameSeconds } from './browser.mjs';
import { openStudio, enterPhotoMode } from './play.mjs';

const [site, shot] = process.argv.slice(2);
const server = await servePage(site);
const browser = await launch(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream']);

// Until a camera was granted, the browser lists its cameras without ids or names.
function firstVisit() {
  let granted = false;
  const list = MediaDevices.prototype.enumerateDevices, open = MediaDevices.prototype.getUserMedia;
  MediaDevices.prototype.enumerateDevices = async function () {
    const devices = await list.call(this);
    return granted ? devices : devices.map(d => ({ kind: d.kind, deviceId: '', label: '', groupId: '' }));
  };
  MediaDevices.prototype.getUserMedia = async function (...args) {
    const stream = await open.apply(this, args);
    granted = true;
    return stream;
  };
}

// The background's part of the page (left of the model), as PNG bytes.
const background = page => page.screenshot({ clip: { x: 0, y: 0, width: 560, height: 720 } });

try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  await context.addInitScript(firstVisit);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error' || /^camera:/.test(m.text())) errors.push(m.text()); });
  await page.goto(server.url);
  await openStudio(page, false);
  await enterPhotoMode(page, false);
  let state = await dump(page);
  assert.equal(findObject(state, 'CameraPlay').activeInHierarchy, true, 'a camera is offered');
  assert.equal(findObject(state, 'Interfejs splash ekran_6').activeInHierarchy, false, 'no switch for one camera');

  await tapObject(page, 'CameraPlay', false);
  state = await waitFor(page, 'the camera picture', s => s.game.PhoneCamera.streaming &&
                        s.game.PhoneCamera.KameraTex?.[0] > 0, 20);
  assert.equal(findObject(state, 'PhoneCamera').activeInHierarchy, true);
  assert.match(findObject(state, 'PhoneCamera').renderer.mainTexture, /^PhoneCamera:/);
  // Once allowed, the list has the browser's name of the device.
  const cameras = await page.evaluate(() => Module.atelierCameras.map(c => c.name));
  assert.deepEqual(cameras, ['fake_device_0'], 'one camera, by its name');
  // The synthetic picture moves: a later look differs. Looks are taken a
  // second apart for up to ten seconds, since a loaded machine may draw
  // few frames a second on the software GL.
  await waitGameSeconds(page, 0.5);
  const a = await background(page);
  let moved = false;
  for (let i = 0; i < 10 && !moved; ++i) {
    await page.waitForTimeout(1000);
    moved = !a.equals(await background(page));
  }
  assert.ok(moved, 'the live picture shows behind the model');
  if (shot) await page.screenshot({ path: shot });

  await tapObject(page, 'ScreenShotClose', false);
  await waitFor(page, 'the studio again', s => !s.game.MyPlayer.isInPhotoMode, 10);
  await waitFor(page, 'the camera off', s => !s.game.PhoneCamera.streaming, 10);
  const live = await page.evaluate(() => (Module.atelierStreams || []).filter(s => s.stream).length);
  assert.equal(live, 0, 'leaving photo mode stops the camera');
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log('browser camera: ok');
} finally {
  await browser.close();
  await server.close();
}
