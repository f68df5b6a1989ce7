// The page's canvas and pointer in headless Chromium: the canvas fills the
// window at any shape and device pixel ratio and follows a resize (a phone
// turned on its side); in the studio a one-finger drag turns the model on a
// touch screen, as a mouse drag does on a computer.
//   node browser_screen.mjs SITE_DIR
import assert from 'node:assert/strict';
import { servePage } from './page_server.mjs';
import { launch, waitFor, findObject, tapObject, cssPoint, dump, waitGameSeconds, waitFrames } from './browser.mjs';

const server = await servePage(process.argv[2]);
const browser = await launch();

const sameScreen = (w, h) => s => s.screen[0] === w && s.screen[1] === h;

// Degrees between the model's rotations in two dumps.
function turned(a, b) {
  const p = findObject(a, 'Postolje').rotation, q = findObject(b, 'Postolje').rotation;
  const dot = Math.min(1, Math.abs(p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3] * q[3]));
  return 2 * Math.acos(dot) * 180 / Math.PI;
}

async function openStudio(page, touch) {
  await waitFor(page, 'the intro', s => findObject(s, 'Camera intro')?.activeInHierarchy);
  await tapObject(page, 'Interfejs splash ekran_1', touch);
  await waitFor(page, 'the studio', s => !findObject(s, 'Camera intro')?.activeInHierarchy, 15);
  await waitGameSeconds(page, 1.5);
}

// A horizontal drag across the model's middle, by touch (CDP) or by mouse.
async function dragAcrossModel(page, context, touch) {
  const state = await dump(page);
  const hit = await cssPoint(page, state, 'DevojkaHolder');   // the model's hit box
  const y = hit.y, x0 = hit.x - 60;
  if (touch) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x0, y }] });
    for (let i = 1; i <= 12; ++i) {
      await waitFrames(page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x0 + i * 10, y }] });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await page.mouse.move(x0, y);
    await page.mouse.down();
    for (let i = 1; i <= 12; ++i) { await waitFrames(page); await page.mouse.move(x0 + i * 10, y); }
    await page.mouse.up();
  }
  await waitGameSeconds(page, 0.3);
  return turned(state, await dump(page));
}

try {
  // A phone held upright, then turned on its side.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           hasTouch: true, isMobile: true });
  let page = await phone.newPage();
  await page.goto(server.url);
  await waitFor(page, 'the canvas at 3x the phone', sameScreen(1170, 2532));
  const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.width, r.height]; });
  assert.deepEqual(box, [390, 844], 'the canvas fills the window');
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, 'the canvas after the turn', sameScreen(2532, 1170), 10);
  await page.setViewportSize({ width: 390, height: 844 });
  await waitFor(page, 'the canvas turned back', sameScreen(1170, 2532), 10);
  await openStudio(page, true);
  const byFinger = await dragAcrossModel(page, phone, true);
  assert.ok(byFinger > 5, `a one-finger drag turns the model (${byFinger.toFixed(1)} degrees)`);
  await phone.close();

  // A computer's window with a mouse.
  const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  page = await desk.newPage();
  await page.goto(server.url);
  await waitFor(page, 'the canvas at 1280x720', sameScreen(1280, 720));
  await openStudio(page, false);
  const byMouse = await dragAcrossModel(page, desk, false);
  assert.ok(byMouse > 5, `a mouse drag turns the model (${byMouse.toFixed(1)} degrees)`);
  console.log('browser screen: 1 passed, 0 failed');
} finally {
  await browser.close();
  await server.close();
}
