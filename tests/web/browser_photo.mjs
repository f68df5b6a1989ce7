// A photo in the browser: the shutter writes a square PNG into the saved
// folder (on IndexedDB: it is there after a reload); saving or sharing it
// hands it to the player through the Web Share API where the browser has it
// (with the share text), and as a download where it has not or where it
// refuses the share.
//   node browser_photo.mjs SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { servePage } from './page_server.mjs';
import { launch, dump, waitFor, findObject, tapObject, waitGameSeconds } from './browser.mjs';
import { openStudio, enterPhotoMode } from './play.mjs';

const server = await servePage(process.argv[2]);
const browser = await launch();
const photo = 'Screenshot0.png';

// Width and height of a PNG (its IHDR), or null when the bytes are not one.
function pngSize(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (bytes.length < 24 || signature.some((b, i) => bytes[i] !== b)) return null;
  if (Buffer.from(bytes.slice(12, 16)).toString('latin1') !== 'IHDR') return null;
  const view = new DataView(Uint8Array.from(bytes).buffer);
  return [view.getUint32(16), view.getUint32(20)];
}

// The size of a file in the IndexedDB store behind the saved folder, or 0.
async function storedSize(page, name) {
  return page.evaluate(name => new Promise(ok => {
    const open = indexedDB.open('/save');
    open.onerror = () => ok(0);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); ok(0); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/' + name);
      get.onsuccess = () => { db.close(); ok(get.result && get.result.contents ? get.result.contents.length : 0); };
      get.onerror = () => { db.close(); ok(0); };
    };
  }), name);
}

async function takePhoto(page, touch) {
  await enterPhotoMode(page, touch);
  await tapObject(page, 'Interfejs splash ekran_3', touch);
  await waitFor(page, 'the photo in its frame', s => findObject(s, 'Share IKONE')?.activeInHierarchy, 30);
  await waitGameSeconds(page, 0.5);
  const state = await dump(page);
  assert.ok(state.files[photo]?.size > 10000, `the shutter wrote ${photo} (${JSON.stringify(state.files[photo])})`);
  return state;
}

function watchErrors(page) {
  const errors = [];
  page.on('pageerror', e => errors.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
  return errors;
}

try {
  // A computer's browser with no Web Share: saving the photo downloads it.
  const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1,
                                          acceptDownloads: true });
  let page = await desk.newPage();
  let errors = watchErrors(page);
  await page.goto(server.url);
  await openStudio(page, false);
  const shot = await takePhoto(page, false);
  const size = shot.files[photo].size;
  const end = Date.now() + 20000;
  while (await storedSize(page, photo) !== size && Date.now() < end) await page.waitForTimeout(100);
  assert.equal(await storedSize(page, photo), size, 'the photo is written back to IndexedDB');

  const downloaded = page.waitForEvent('download', { timeout: 20000 });
  await tapObject(page, 'Share ikone_3', false);
  const download = await downloaded;
  assert.equal(download.suggestedFilename(), photo);
  const bytes = fs.readFileSync(await download.path());
  assert.equal(bytes.length, size, 'the download is the saved photo');
  assert.deepEqual(pngSize(bytes), [720, 720], 'a square PNG as tall as the screen');
  assert.deepEqual(errors, [], 'no errors on the page');

  await page.reload();
  const back = await waitFor(page, 'the game after the reload', s => s.frame > 5);
  assert.equal(back.files[photo]?.size, size, 'the photo is still there after a reload');
  await desk.close();

  // A phone's browser with Web Share, held upright: sharing offers the file and the text.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                           hasTouch: true, isMobile: true, acceptDownloads: true });
  await phone.addInitScript(() => {
    window.atelierShared = [];
    navigator.canShare = data => !!data && Array.isArray(data.files) && data.files.every(f => f instanceof File);
    navigator.share = async data => {
      // As a browser answers a share that no longer follows the player's tap.
      if (window.atelierShareRefused) throw new DOMException('not allowed now', 'NotAllowedError');
      const files = await Promise.all(data.files.map(async f =>
        ({ name: f.name, type: f.type, bytes: Array.from(new Uint8Array(await f.arrayBuffer())) })));
      window.atelierShared.push({ text: data.text || '', files });
    };
  });
  page = await phone.newPage();
  errors = watchErrors(page);
  let downloads = 0;
  page.on('download', () => ++downloads);
  await page.goto(server.url);
  await openStudio(page, true);
  const phoneShot = await takePhoto(page, true);
  await tapObject(page, 'Share ikone_1', true);
  const shared = await (async () => {
    const stop = Date.now() + 20000;
    for (;;) {
      const list = await page.evaluate(() => window.atelierShared);
      if (list.length || Date.now() > stop) return list;
      await page.waitForTimeout(100);
    }
  })();
  assert.equal(shared.length, 1, 'the photo is offered through the Web Share API');
  const [file] = shared[0].files;
  assert.equal(shared[0].files.length, 1);
  assert.equal(file.name, photo);
  assert.equal(file.type, 'image/png');
  assert.equal(file.bytes.length, phoneShot.files[photo].size, 'the shared file is the saved photo');
  assert.deepEqual(pngSize(file.bytes), [780, 780], 'a square PNG as wide as the upright screen');
  assert.match(shared[0].text, /brightlook/, 'with the share text');
  assert.equal(downloads, 0, 'no download when the browser shares');
  // A share the browser refuses becomes a download.
  await page.evaluate(() => { window.atelierShareRefused = true; });
  const refused = page.waitForEvent('download', { timeout: 20000 });
  await tapObject(page, 'Share ikone_2', true);
  assert.equal((await refused).suggestedFilename(), photo, 'a refused share is offered as a download');
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log(`browser photo: ok (${size} and ${file.bytes.length} bytes)`);
} finally {
  await browser.close();
  await server.close();
}
