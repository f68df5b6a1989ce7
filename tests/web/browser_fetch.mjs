// The page fetches the content it left on the server without stopping its
// frames: while a category's thumbnails are held back the game keeps
// drawing and the strip waits; while the dress's model is held back the
// put-on waits; each goes on once its files are let through. A model whose
// fetch fails is logged and fetched again at the next tap. No request of
// the page is synchronous.
//   node browser_fetch.mjs SITE_DIR
import assert from 'node:assert/strict';
import { servePage } from './page_server.mjs';
import { launch, waitFor, findObject, tapObject, waitFrames, waitGameSeconds, dump } from './browser.mjs';

const server = await servePage(process.argv[2]);
const browser = await launch();
const errors = [];
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  page.on('pageerror', e => errors.push(`page error: ${e.message}`));
  const warnings = [];
  page.on('console', m => {
    // The browser's own line for the request failed on purpose below is not the page's.
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(`console error: ${m.text()}`);
    if (m.type() === 'warning') warnings.push(m.text());
  });
  await page.addInitScript(() => {
    window.atelierSyncRequests = [];
    const open = XMLHttpRequest.prototype.open;
    XMLHttpRequest.prototype.open = function (method, url, async) {
      if (async === false) window.atelierSyncRequests.push(String(url));
      return open.apply(this, arguments);
    };
  });
  // Content files matching `hold` wait until let through.
  let hold = () => false;
  const held = [];
  await page.route('**/content/**', route => {
    if (hold(route.request().url())) held.push(route);
    else route.continue();
  });
  const letThrough = test => {
    for (let i = held.length - 1; i >= 0; --i)
      if (test(held[i].request().url())) held.splice(i, 1)[0].continue();
  };

  await page.goto(server.url);
  await waitFor(page, 'the intro', s => findObject(s, 'Camera intro')?.activeInHierarchy);
  await tapObject(page, 'Interfejs splash ekran_1', false);
  await waitFor(page, 'the studio', s => !findObject(s, 'Camera intro')?.activeInHierarchy &&
                                         !s.game.MainClass.isIncialSetItem, 15);
  await waitGameSeconds(page, 1.2);

  // The dresses' thumbnails and models held back.
  hold = url => url.includes('/ThumbMaterial/') || url.includes('/FBX/');
  await tapObject(page, 'Category_0', false);
  await waitFor(page, 'the thumbnails asked for', () => held.some(r => r.request().url().includes('/ThumbMaterial/')), 15);
  await waitFrames(page, 20);   // frames go on while the thumbnails are out
  let state = await dump(page);
  assert.equal(state.game.MainClass.currentCategory, 0);
  assert.equal(state.game.MainClass.isFreeToTapCategory, false, 'the strip waits for its thumbnails');

  hold = url => url.includes('/FBX/');
  letThrough(url => url.includes('/ThumbMaterial/'));
  await waitFor(page, 'the strip filled', s => s.game.MainClass.isFreeToTapCategory, 30);

  const dressModel = '/content/FBX/1_GEO_Odeca_Haljina02.glb';
  assert.ok(held.some(r => r.request().url().endsWith(dressModel)), 'the dresses were asked for when the category opened');
  await tapObject(page, 'item0_1', false);
  await waitFor(page, 'the dress chosen', s => s.game.Parser.listItemDressed[3].itemName === 'item_1', 10);
  await waitFrames(page, 20);   // and while the dress is out
  state = await dump(page);
  assert.notEqual(state.game.MainClass.listGameObject[3].name, '1_GEO_Odeca_Haljina02', 'the put-on waits for the model');

  // Its fetch fails: one line, the choice undone; the next tap fetches it again.
  const isDress = url => url.endsWith(dressModel);
  const failed = held.findIndex(r => isDress(r.request().url()));
  held.splice(failed, 1)[0].abort();
  await waitFor(page, 'the failed put-on undone', s => s.game.Parser.listItemDressed[3].itemName !== 'item_1', 15);
  assert.equal(warnings.filter(w => w.includes('FBX/1_GEO_Odeca_Haljina02: cannot be fetched')).length, 1, warnings.join('\n'));
  await tapObject(page, 'item0_1', false);
  await waitFor(page, 'the dress asked for again', () => held.some(r => isDress(r.request().url())), 15);

  hold = () => false;
  letThrough(() => true);
  state = await waitFor(page, 'the dress on', s => s.game.MainClass.listGameObject[3].name === '1_GEO_Odeca_Haljina02' &&
                                                   s.game.MainClass.listGameObject[3].active, 15);
  assert.deepEqual(await page.evaluate(() => window.atelierSyncRequests), [], 'no synchronous requests');
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log('browser fetch: 1 passed, 0 failed');
} catch (e) {
  console.error(errors.join('\n'));
  throw e;
} finally {
  await browser.close();
  await server.close();
}
