// Headless Chromium (Debian's, WebGL2 on SwiftShader) through playwright-core,
// and the game's state as the page reports it.
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const cache = process.env.ATELIER_WEB_CACHE ||
  path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'), 'atelier-web');
const require = createRequire(path.join(cache, 'node', 'package.json'));
const { chromium } = require('playwright-core');

export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio', ...extraArgs],
  });
}

// The harness state dump of the running game, or null before the game runs.
export async function dump(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module._atelier_state_dump || !Module.calledRun) return null;
    return JSON.parse(Module.UTF8ToString(Module._atelier_state_dump()));
  });
}

export function findObject(state, name) {
  return state && state.objects.find(o => o.name === name || o.path.endsWith('/' + name));
}

// Polls the dump until `test(state)` holds; throws with `what` after `seconds`.
export async function waitFor(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < end) {
    state = await dump(page);
    if (state && test(state)) return state;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// The CSS point of an object's screen point (drawable pixels, origin bottom-left).
export async function cssPoint(page, state, name) {
  const o = findObject(state, name);
  if (!o || !o.screenPoint) throw new Error(`no screen point for ${name}`);
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { w: r.width, h: r.height };
  });
  const [sw, sh] = state.screen;
  return { x: o.screenPoint[0] * box.w / sw, y: box.h - o.screenPoint[1] * box.h / sh };
}

export async function tapObject(page, name, touch) {
  const p = await cssPoint(page, await dump(page), name);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// A screenshot (PNG bytes) scaled to w x h, as RGBA samples: a WebGL canvas
// is read back by the browser's compositor, not by the page.
export async function samples(page, png, w, h) {
  return page.evaluate(async ([data, w, h]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, w, h);
    return Array.from(g.getImageData(0, 0, w, h).data);
  }, [png.toString('base64'), w, h]);
}

// How many colours a screenshot of the page has (on a 64x64 thumbnail).
export async function colourCount(page) {
  const rgba = await samples(page, await page.screenshot(), 64, 64);
  return new Set(new Uint32Array(new Uint8Array(rgba).buffer)).size;
}

// Waits until the game has run `seconds` of its own time (frames are slow
// on a software GL and the game's frame step is capped, so wall time says little).
export async function waitGameSeconds(page, seconds) {
  const start = (await dump(page)).time;
  await waitFor(page, `${seconds} s of game time`, s => s.time >= start + seconds, 60 + seconds * 20);
}

// Waits until the game has run `count` more frames.
export async function waitFrames(page, count = 1) {
  const start = (await dump(page)).frame;
  await waitFor(page, `${count} frames`, s => s.frame >= start + count, 30);
}
