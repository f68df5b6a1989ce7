#pragma once
// The browser's side of the platform (WebAssembly builds only): the page's
// frame loop, its save folder on IndexedDB, its devices and services.
//
//   eng::runBrowserLoop([&](float dt) { ...one frame...; return true; });
//
// The page script (app/web/page.js) mounts the writable folder on IndexedDB
// before main() starts, loads what was saved there, and writes it back after
// every finished atomic write into it (the rename that completes the write)
// and whenever the page is hidden.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class ContentFetcher;
class System;
class ServiceHost;

// Runs `frame` once per browser frame (requestAnimationFrame) with the
// seconds since the previous one (clamped to 0.1; 1/60 the first time) and
// returns to the browser at once; the loop ends when `frame` returns false.
// Whatever the frame uses must outlive the loop: keep it on the heap.
void runBrowserLoop(std::function<bool(float dt)> frame);

// True while the page is hidden (another tab, the phone's screen off).
bool pageHidden();
// Writes the writable folder back to IndexedDB now (also done by itself).
void syncSaveFolder();

// The size of the page's window in CSS pixels times the device pixel ratio:
// the size the canvas is given so it draws at full resolution.
struct CanvasSize {
    int width = 0, height = 0;
    double pixelRatio = 1;
};
CanvasSize windowCanvasSize();
// Sizes the canvas's drawing buffer to `size` and its box to the whole window.
void fitCanvas(const CanvasSize& size);

// navigator.deviceMemory (in GB, rounded by the browser) as MB; 1024 when the
// browser does not say. Addresses open in a new tab (http, https, mailto only).
std::unique_ptr<System> makeBrowserSystem();

// Content left on the page's server (content-later.json, fetched by the
// page into /content when asked; see engine/resources/content_fetch.hpp).
std::unique_ptr<ContentFetcher> makeBrowserContent();

// Offers a file of the in-page file system to the player: through the Web
// Share API where the browser has it (with `text`), else as a download.
void offerFile(const std::string& path, const std::string& text);

}  // namespace eng
