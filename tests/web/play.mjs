// Steps of play shared by the browser tests: into the studio and photo
// mode, and fingers on a touch screen through the browser's own input (CDP).
import { waitFor, findObject, tapObject, waitGameSeconds, waitFrames } from './browser.mjs';

export async function openStudio(page, touch) {
  await waitFor(page, 'the intro', s => findObject(s, 'Camera intro')?.activeInHierarchy);
  await tapObject(page, 'Interfejs splash ekran_1', touch);
  await waitFor(page, 'the studio', s => !findObject(s, 'Camera intro')?.activeInHierarchy, 15);
  await waitGameSeconds(page, 1.5);
}

export async function enterPhotoMode(page, touch) {
  await tapObject(page, 'ScreenShot', touch);
  await waitFor(page, 'photo mode', s => s.game.MyPlayer.isInPhotoMode, 10);
  await waitGameSeconds(page, 1);
}

// Two fingers on the page: `path` is a list of [[x0, y0], [x1, y1]] in CSS
// pixels; the first entry puts both down, each next one moves both (one
// game frame apart), then both lift.
export async function twoFingers(page, context, path) {
  const cdp = await context.newCDPSession(page);
  const points = pair => pair.map(([x, y], id) => ({ x, y, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(path[0]) });
  for (const pair of path.slice(1)) {
    await waitFrames(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(pair) });
  }
  await waitFrames(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(page, 2);
  await cdp.detach();
}
