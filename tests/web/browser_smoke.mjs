// The page in headless Chromium at a phone's shape with a touch screen: it
// loads with no error, the intro draws, a tap on Play reaches the studio,
// a dress put on is saved and comes back after a reload. The dress's model
// is fetched when its category opens, not with the start.
//   node browser_smoke.mjs SITE_DIR
import assert from 'node:assert/strict';
import { servePage } from './page_server.mjs';
import { launch, waitFor, findObject, tapObject, colourCount, waitGameSeconds } from './browser.mjs';

const server = await servePage(process.argv[2]);
const browser = await launch();
const errors = [];
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on('pageerror', e => errors.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
  await page.goto(server.url);

  let state = await waitFor(page, 'the intro', s => findObject(s, 'Camera intro')?.activeInHierarchy);
  assert.deepEqual(state.screen, [780, 1688], 'the canvas draws at the device pixel ratio');
  await waitGameSeconds(page, 0.5);
  const colours = await colourCount(page);
  assert.ok(colours > 50, `the intro is drawn (${colours} colours on the canvas)`);

  const dressModel = '/content/FBX/1_GEO_Odeca_Haljina02.glb';
  assert.ok(!server.sent.has(dressModel), 'the start does not download the garments');
  await tapObject(page, 'Interfejs splash ekran_1', true);
  await waitFor(page, 'the studio', s => !findObject(s, 'Camera intro')?.activeInHierarchy, 15);
  await waitGameSeconds(page, 1.2);
  await tapObject(page, 'Category_0', true);
  await waitGameSeconds(page, 2.2);
  await tapObject(page, 'item0_1', true);
  await waitFor(page, 'the dress on', s => s.game.Parser.listItemDressed[3].itemName === 'item_1', 10);
  assert.ok(server.sent.has(dressModel), 'the dress was fetched');
  // The save is written back to IndexedDB when the page is hidden.
  await page.evaluate(() => new Promise(ok => { Module.onSavesSynced = ok; Module.atelierSyncSaves(); }));

  await page.reload();
  state = await waitFor(page, 'the outfit after the reload',
                        s => s.game.Parser.listItemDressed[3].itemName === 'item_1' &&
                             !s.game.MainClass.isIncialSetItem);
  assert.equal(state.game.MainClass.listGameObject[3].name, '1_GEO_Odeca_Haljina02');
  assert.equal(state.game.MainClass.listGameObject[3].active, true);
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log('browser smoke: 1 passed, 0 failed');
} catch (e) {
  console.error(errors.join('\n'));
  throw e;
} finally {
  await browser.close();
  await server.close();
}
