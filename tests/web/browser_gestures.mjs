// Photo mode on a phone's touch screen, through the browser's own touch
// events: spreading two fingers zooms the photo camera in, pinching them
// together zooms it out, and sliding two fingers moves her the same way
// across the screen.
//   node browser_gestures.mjs SITE_DIR
import assert from 'node:assert/strict';
import { servePage } from './page_server.mjs';
import { launch, dump, findObject } from './browser.mjs';
import { openStudio, enterPhotoMode, twoFingers } from './play.mjs';

const server = await servePage(process.argv[2]);
const browser = await launch();

const fieldOfView = s => s.game.RotateGirl.fieldOfView;
// Each step of a pinch changes the field of view by an amount that grows with
// the square of the frame time, and a step that would pass the 10..21 range
// is dropped: many small steps keep a slow software-drawn frame from losing
// the whole gesture.
const steps = (from, by, count) => Array.from({ length: count }, (_, i) =>
  from.map(([x, y], f) => [x + by[f] * (i + 1), y]));

try {
  // A small phone keeps frames quick on the software renderer.
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(server.url);
  await openStudio(page, true);
  await enterPhotoMode(page, true);
  const y = 320;
  let before = await dump(page);
  assert.equal(fieldOfView(before), 18);

  // Spread: 100 px apart, then 30 px out each at once (the gesture reads as a zoom).
  const spreadStart = [[130, y], [230, y]];
  await twoFingers(page, context, [spreadStart, ...steps(spreadStart, [-30, 30], 1),
                                   ...steps([[100, y], [260, y]], [-6, 6], 8)]);
  let after = await dump(page);
  assert.ok(fieldOfView(after) < 18 && fieldOfView(after) > 10,
            `a spread zooms in (field of view ${fieldOfView(after)})`);
  assert.equal(after.game.RotateGirl.isZoom, false, 'lifting the fingers ends the zoom');
  const zoomedIn = fieldOfView(after);

  // Pinch: 200 px apart, 60 px in each at once, then closer still.
  const pinchStart = [[80, y], [280, y]];
  await twoFingers(page, context, [pinchStart, ...steps(pinchStart, [60, -60], 1),
                                   ...steps([[140, y], [220, y]], [3, -3], 8)]);
  after = await dump(page);
  assert.ok(fieldOfView(after) > zoomedIn && fieldOfView(after) < 21,
            `pinching zooms out (field of view ${zoomedIn} -> ${fieldOfView(after)})`);
  const zoomedOut = fieldOfView(after);

  // Slide: both fingers 60 px to the right at once (their distance kept), then on.
  before = await dump(page);
  const slideStart = [[130, y], [230, y]];
  await twoFingers(page, context, [slideStart, ...steps(slideStart, [60, 60], 1),
                                   ...steps([[190, y], [290, y]], [6, 6], 5)]);
  after = await dump(page);
  const p0 = findObject(before, 'Postolje').position, p1 = findObject(after, 'Postolje').position;
  assert.notDeepEqual(p1, p0, 'a two-finger slide moves the pedestal');
  const x0 = findObject(before, 'DevojkaHolder').screenPoint[0];
  const x1 = findObject(after, 'DevojkaHolder').screenPoint[0];
  assert.ok(x1 > x0 + 10, `she moves right with the fingers (screen x ${x0} -> ${x1})`);
  assert.equal(after.game.RotateGirl.isDrag, false, 'lifting the fingers ends the slide');
  console.log(`browser gestures: ok (field of view 18 -> ${zoomedIn.toFixed(2)} -> ${zoomedOut.toFixed(2)}; ` +
              `pedestal x ${p0[0].toFixed(3)} -> ${p1[0].toFixed(3)})`);
} finally {
  await browser.close();
  await server.close();
}
