// Sound in the browser, with the browser's own rule that a page may start
// audio only after the player's first gesture: before it the game's audio
// is held (suspended, nothing heard, no error); the first tap on a phone or
// click on a computer starts it, and the game's sounds then reach the output.
// Nothing here is evaluated as a user gesture (playwright's own evaluate
// would count as one), so the page sees the activation of the tap alone.
//   node browser_sound.mjs SITE_DIR
import assert from 'node:assert/strict';
import { servePage } from './page_server.mjs';
import { launch, findObject } from './browser.mjs';

const server = await servePage(process.argv[2]);
const browser = await launch();

// Counts the audio blocks the game's output node renders, and those with sound in them.
function countAudioBlocks() {
  window.atelierAudio = { blocks: 0, loud: 0 };
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler.get.call(node),
      set: fill => handler.set.call(node, e => {
        fill(e);
        ++window.atelierAudio.blocks;
        const out = e.outputBuffer;
        for (let c = 0; c < out.numberOfChannels; ++c)
          if (out.getChannelData(c).some(v => Math.abs(v) > 1e-4)) { ++window.atelierAudio.loud; break; }
      }),
    });
    return node;
  };
}

// Evaluates in the page without a user gesture.
async function quiet(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
  return r.result.value;
}

const stateExpr = 'window.Module && Module.calledRun && Module._atelier_state_dump ? ' +
  'JSON.parse(Module.UTF8ToString(Module._atelier_state_dump())) : null';
const audioExpr = '({ state: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none", ' +
  'activated: navigator.userActivation.hasBeenActive, blocks: atelierAudio.blocks, loud: atelierAudio.loud })';

async function waitQuiet(cdp, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await quiet(cdp, stateExpr);
    if (value && test(value)) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise(ok => setTimeout(ok, 50));
  }
}

// The CSS point of an object, from a dump (drawable pixels, origin bottom-left).
async function pointOf(cdp, state, name) {
  const [w, h] = await quiet(cdp, '[Module.canvas.getBoundingClientRect().width, Module.canvas.getBoundingClientRect().height]');
  const p = findObject(state, name).screenPoint;
  return { x: p[0] * w / state.screen[0], y: h - p[1] * h / state.screen[1] };
}

async function firstGesture(shape, tap) {
  const context = await browser.newContext(shape);
  await context.addInitScript(countAudioBlocks);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
  const cdp = await context.newCDPSession(page);
  await page.goto(server.url);
  let state = await waitQuiet(cdp, 'the intro', s => findObject(s, 'Camera intro')?.activeInHierarchy, 60);
  const start = state.time;
  state = await waitQuiet(cdp, 'a second of the intro', s => s.time > start + 1, 60);
  const held = await quiet(cdp, audioExpr);
  assert.equal(held.activated, false, 'nothing so far was a gesture');
  assert.equal(held.state, 'suspended', 'no audio before the first gesture');
  assert.equal(held.loud, 0, 'nothing is heard before the first gesture');

  // The first gesture: the language button, which clicks.
  await tap(page, await pointOf(cdp, state, 'ButtonLanguage'));
  const clicks = state.audio.played.length;
  await waitQuiet(cdp, 'the click sound', s => s.game.LanguageManager.languageActive &&
                  s.audio.played.length > clicks && s.audio.played.at(-1) === 'Sounds/SoundClick', 10);
  const end = Date.now() + 10000;
  let heard = await quiet(cdp, audioExpr);
  while ((heard.state !== 'running' || heard.loud === 0) && Date.now() < end) {
    await page.waitForTimeout(100);
    heard = await quiet(cdp, audioExpr);
  }
  assert.equal(heard.state, 'running', `the first gesture starts the audio (${JSON.stringify(heard)})`);
  assert.ok(heard.loud > 0, `the click is heard (${JSON.stringify(heard)})`);
  assert.deepEqual(errors, [], 'no errors on the page');
  await context.close();
  return heard;
}

try {
  const phone = await firstGesture({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                     hasTouch: true, isMobile: true },
                                   (page, p) => page.touchscreen.tap(p.x, p.y));
  const desk = await firstGesture({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
                                  (page, p) => page.mouse.click(p.x, p.y));
  console.log(`browser sound: ok (blocks with sound after the tap ${phone.loud}, after the click ${desk.loud})`);
} finally {
  await browser.close();
  await server.close();
}
