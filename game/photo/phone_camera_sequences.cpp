// PhoneCamera's timed sequences: starting and stopping the live picture, and
// the still snapshot that replaces it.
#include "engine/platform/camera_devices.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/photo/phone_camera.hpp"

// Checks every second frame until the live texture has a real picture (or
// the stream is gone).
eng::Sequence PhoneCamera::waitForPicture(PhoneCamera* self) {
    self->pullFrame();
    while (self->KameraTex && self->KameraTex->height() < kLiveHeight) {
        co_await eng::nextFrame();
        co_await eng::nextFrame();
        self->pullFrame();
    }
}

eng::Sequence PhoneCamera::StartCamera(PhoneCamera* self) {
    self->setQuadTexture(nullptr);
    co_await eng::nextFrame();
    self->destroyStream();
    self->releaseUnused();
    // Half the screen in each direction keeps the camera upload small.
    const int width = eng::worldOf(*self).screenWidth() / 2, height = eng::worldOf(*self).screenHeight() / 2;
    if (!self->openStream(width, height)) co_return;   // the background stays empty until turned off
    self->setQuadTexture(self->KameraTex);
    co_await waitForPicture(self);
    if (!self->KameraTex) co_return;
    self->SetScaleFactor(self->lastOrientation);
    co_await eng::nextFrame();
    self->releaseUnused();
}

eng::Sequence PhoneCamera::StopCamera(PhoneCamera* self) {
    self->setQuadTexture(nullptr);
    self->destroyStream();
    self->KameraTex.reset();
    co_await eng::nextFrame();
    self->releaseUnused();
    self->gameObject().setActive(false);
}

eng::Sequence PhoneCamera::TakeSnapshot(PhoneCamera* self) {
    self->setQuadRendererEnabled(false);
    if (!self->stream_) {
        if (self->quadTexture()) {
            co_await eng::seconds(1.2);
            self->setQuadRendererEnabled(true);
            co_return;
        }
        co_await eng::seconds(1.5);
        if (!self->openStream(eng::worldOf(*self).screenWidth(), eng::worldOf(*self).screenHeight())) {
            self->setQuadRendererEnabled(true);
            co_return;
        }
        co_await waitForPicture(self);
        co_await eng::seconds(1.0);
    }
    self->releaseUnused();
    self->snap.reset();
    co_await eng::nextFrame();
    if (!self->stream_ || !self->KameraTex) {   // the camera was turned off meanwhile
        self->setQuadRendererEnabled(true);
        co_return;
    }
    self->pullFrame();
    const eng::CameraFrame& f = self->stream_->frame();
    if (f.rgba.size() != size_t(f.width) * size_t(f.height) * 4) {
        self->setQuadRendererEnabled(true);
        co_return;
    }
    self->snap = std::make_shared<eng::Texture>("PhoneCamera snapshot", f.width, f.height, f.rgba);
    self->setQuadTexture(self->snap);
    self->setBackgroundScale();
    co_await eng::nextFrame();
    self->destroyStream();
    self->setQuadRendererEnabled(true);
}
