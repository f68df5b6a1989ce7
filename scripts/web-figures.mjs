// Figures of the browser build, measured in headless Chromium (SwiftShader):
// bytes downloaded (and gzip-compressed) until the intro takes taps, the
// frame rate in the studio, and screenshots of the intro, the studio and
// photo mode at a phone's shape and at 1280x720.
//   node scripts/web-figures.mjs SITE_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import { servePage } from '../tests/web/page_server.mjs';
import { launch, waitFor, findObject, tapObject, dump } from '../tests/web/browser.mjs';

const [site, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const server = await servePage(site);
const browser = await launch();
const mb = n => (n / 1e6).toFixed(2) + ' MB';

async function fps(page, seconds) {
  const a = await dump(page);
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const b = await dump(page);
  return (b.frame - a.frame) / ((Date.now() - t0) / 1000);
}

try {
  for (const shape of [{ name: 'phone', width: 390, height: 844, scale: 3, touch: true },
                       { name: 'desktop', width: 1280, height: 720, scale: 1, touch: false }]) {
    const context = await browser.newContext({ viewport: { width: shape.width, height: shape.height },
      deviceScaleFactor: shape.scale, hasTouch: shape.touch, isMobile: shape.touch });
    const page = await context.newPage();
    server.sent.clear();
    const t0 = Date.now();
    await page.goto(server.url);
    await waitFor(page, 'the intro', s => findObject(s, 'Camera intro')?.activeInHierarchy);
    const ms = Date.now() - t0;
    let bytes = 0, gzip = 0;
    for (const e of server.sent.values()) { bytes += e.bytes; gzip += e.gzipBytes; }
    console.log(`${shape.name}: to the first interactive frame ${mb(bytes)} (${mb(gzip)} gzip) in ${ms} ms;`,
                [...server.sent.keys()].join(' '));
    await page.waitForTimeout(1500);
    console.log(`${shape.name}: intro ${(await fps(page, 5)).toFixed(1)} frames/s`);
    await page.screenshot({ path: path.join(out, `${shape.name}-intro.png`) });
    await tapObject(page, 'Interfejs splash ekran_1', shape.touch);
    await waitFor(page, 'the studio', s => !findObject(s, 'Camera intro')?.activeInHierarchy, 15);
    await page.waitForTimeout(1500);
    console.log(`${shape.name}: studio ${(await fps(page, 5)).toFixed(1)} frames/s`);
    await page.screenshot({ path: path.join(out, `${shape.name}-studio.png`) });
    await tapObject(page, 'ScreenShot', shape.touch);
    await page.waitForTimeout(1500);
    console.log(`${shape.name}: photo mode ${(await fps(page, 3)).toFixed(1)} frames/s`);
    await page.screenshot({ path: path.join(out, `${shape.name}-photo.png`) });
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
