/*
 * Registers a callback that, on each run, fetches the current toast and draws its pill first and
 * its text on top, both placed from the same centre.
 */
#include "engine/platform/ToastOverlay.h"

#include <algorithm>

#include "engine/platform/AppServices.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/Graphics.h"

namespace {
constexpr int kToastPriority = 1000;  // above the interface
}

int installToastOverlay(Graphics& graphics) {
  return graphics.addOverlay(
      [](DrawBackend& backend) {
        AppServices& services = AppServices::instance();
        auto text = services.currentToast();
        if (!text || !backend.drawsPixels()) return;
        // Full opacity until half a second is left, then a linear fall: 0.25 s left gives 0.5.
        float alpha = std::clamp(services.toastSecondsLeft() / 0.5f, 0.0f, 1.0f);
        Vector2 screen = backend.size();
        float height = std::max(24.0f, screen.y * 0.035f);
        Vector2 measured = backend.measureText(*text, height);
        Vector2 centre{screen.x * 0.5f, screen.y * 0.12f};
        // The half height equals the text height, so the pill is twice as tall as its text, with
        // one text height spare at each end.
        Vector2 half{measured.x * 0.5f + height, height};
        ShapeBatch batch;
        batch.roundedRect(centre - half, centre + half, height * 0.9f, Color(0.05f, 0.05f, 0.08f, 0.85f * alpha));
        backend.drawTriangles(batch.vertices());
        backend.drawText(*text, centre, height, Color(1, 1, 1, alpha), TextAlign::Center);
      },
      kToastPriority);
}
