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

// Two fingers opposite each other about (x, y): radius and angle (radians) of
// finger 0 for each step, finger 1 on the far side.
const around = (x, y, steps) => steps.map(([r, a]) =>
  [[x - r * Math.cos(a), y - r * Math.sin(a)], [x + r * Math.cos(a), y + r * Math.sin(a)]]);
// A pinch's step changes the field of view by the change of the fingers'
// distance over the length of their moves, times the square of the frame
// time, and a step that would pass the 10..21 range is dropped. On a slow
// software-drawn frame a straight spread would be dropped every time, so the
// fingers turn as they spread (as hands do), a small change for their moves.
const turning = (r0, dr, count) => Array.from({ length: count }, (_, i) => [r0 + dr * (i + 1), 0.1 * (i + 1)]);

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

  // Spread: 100 px apart, then 60 px out each at once (the gesture reads as a zoom), then on.
  await twoFingers(page, context, around(180, y, [[50, 0], [110, 0], ...turning(110, 2, 8)]));
  let after = await dump(page);
  assert.ok(fieldOfView(after) < 18 && fieldOfView(after) > 10,
            `a spread zooms in (field of view ${fieldOfView(after)})`);
  assert.equal(after.game.RotateGirl.isZoom, false, 'lifting the fingers ends the zoom');
  const zoomedIn = fieldOfView(after);

  // Pinch: 260 px apart (far enough to read as a zoom at once), then closer.
  await twoFingers(page, context, around(180, y, [[130, 0], [120, 0], ...turning(120, -2, 8)]));
  after = await dump(page);
  assert.ok(fieldOfView(after) > zoomedIn && fieldOfView(after) < 21,
            `pinching zooms out (field of view ${zoomedIn} -> ${fieldOfView(after)})`);
  const zoomedOut = fieldOfView(after);

  // Slide: both fingers 60 px to the right at once (their distance kept), then on.
  before = await dump(page);
  const slide = [0, 60, 66, 72, 78, 84, 90].map(dx => [[130 + dx, y], [230 + dx, y]]);
  await twoFingers(page, context, slide);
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
