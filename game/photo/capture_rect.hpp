#pragma once
// The square a photo is cut from: as tall as the screen, centred on the
// model's projected x and pushed back inside the screen at either edge; on a
// screen taller than wide, as wide as the screen and centred on her
// projected middle. Origin at the bottom-left of the screen.

namespace PhotoCapture {

struct Rect {
    int left = 0, bottom = 0, side = 0;
};

// `projectedX` is the model's screen x (truncated to whole pixels here). The
// side is the screen height; on a screen taller than wide it is the width,
// so the square never reaches past the frame, and its bottom follows
// `projectedY` (her middle's screen y from the bottom) the same way the left
// edge follows x. On a wide screen the square spans the height and y is unused.
Rect captureRect(float projectedX, float projectedY, int screenWidth, int screenHeight);

}  // namespace PhotoCapture
