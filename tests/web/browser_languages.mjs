// Languages in the browser: the intro's picker sets Russian (Cyrillic),
// Japanese and Arabic (shaped, right to left); each time the labels take the
// language's texts in the font that draws it, the font files are in the
// page's data (none is reported missing) and the label draws differently in
// each script; the choice is still there after a reload.
//   node browser_languages.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import path from 'node:path';
import { servePage } from './page_server.mjs';
import { launch, dump, waitFor, findObject, tapObject, cssPoint, waitGameSeconds, waitFrames, samples } from './browser.mjs';

const [site, shots] = process.argv.slice(2);
const server = await servePage(site);
const browser = await launch();

const languages = [
  { code: '_rus', font: 'Atelier Fallback', play: 'Играть' },
  { code: '_jp', font: 'Atelier Fallback', play: 'プレイ' },
  // "العب" joined (final beh, medial ain, initial lam, alef) in visual order.
  { code: '_ar', font: 'Atelier Fallback', play: 'ﺐﻌﻟﺍ' },
];

// A slow drag up the picker (CSS pixels), a frame per step.
async function dragUp(page) {
  await page.mouse.move(128, 520);
  await page.mouse.down();
  for (let i = 1; i <= 6; ++i) { await waitFrames(page); await page.mouse.move(128, 520 - i * 80); }
  await page.mouse.up();
  await waitGameSeconds(page, 2);
}

// The picker opened from the intro, scrolled until the language's button
// shows in the window, then tapped.
async function pick(page, code) {
  await tapObject(page, 'ButtonLanguage', false);
  await waitGameSeconds(page, 0.5);
  const shows = s => { const p = findObject(s, code).screenPoint; return p && p[1] > 150 && p[1] < 690; };
  for (let tries = 0; !shows(await dump(page)); ++tries) {
    assert.ok(tries < 3, `the picker brings ${code} into view`);
    await dragUp(page);
  }
  await tapObject(page, code, false);
  await waitFor(page, `the texts of ${code}`, s => s.game.LanguageManager.chosenLanguage === code &&
                !s.game.LanguageManager.languageActive, 10);
  await waitGameSeconds(page, 1);
}

// The Play label's part of the page as RGBA (64x24 samples).
async function playLabel(page) {
  const p = await cssPoint(page, await dump(page), 'Interfejs splash ekran_1');
  return samples(page, await page.screenshot({ clip: { x: p.x - 120, y: p.y - 45, width: 240, height: 90 } }), 64, 24);
}

// Samples that differ clearly between two labels.
const difference = (a, b) => {
  let n = 0;
  for (let i = 0; i < a.length; i += 4)
    if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 60) ++n;
  return n;
};

try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(`page error: ${e.message}`));
  await page.goto(server.url);
  let state = await waitFor(page, 'the intro', s => findObject(s, 'Camera intro')?.activeInHierarchy);
  await waitGameSeconds(page, 1);
  assert.equal(findObject(state, 'Play').text, 'Play');
  const labels = [['_en', await playLabel(page)]];

  for (const language of languages) {
    await pick(page, language.code);
    state = await dump(page);
    assert.equal(state.game.LanguageManager.font, language.font, `${language.code} draws with its font`);
    assert.equal(findObject(state, 'Play').text, language.play, `the Play label in ${language.code}`);
    assert.equal(findObject(state, 'Play').renderer.material, `${language.font} Material`);
    assert.ok(findObject(state, 'Play').textBounds[0] <= 1.3, 'the label fits its button');
    if (shots) await page.screenshot({ path: path.join(shots, `language${language.code}.png`) });
    const label = await playLabel(page);
    for (const [code, other] of labels) {
      const n = difference(label, other);
      assert.ok(n > 20, `the label draws differently in ${language.code} and ${code} (${n} samples differ)`);
    }
    labels.push([language.code, label]);
  }
  const missing = state.log.filter(l => /^text: .*(not found|cannot open|unknown font)/.test(l));
  assert.deepEqual(missing, [], 'every font the game draws with is in the page');

  await page.reload();
  state = await waitFor(page, 'the intro after the reload', s => findObject(s, 'Camera intro')?.activeInHierarchy);
  assert.equal(state.game.LanguageManager.chosenLanguage, '_ar', 'the language comes back after a reload');
  assert.equal(findObject(state, 'Play').text, 'ﺐﻌﻟﺍ');
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log('browser languages: ok');
} finally {
  await browser.close();
  await server.close();
}
