#pragma once
// Draws the current toast (AppServices::showToast) over everything in the window: a
// rounded dark pill near the bottom of the screen that fades out in its last half second.
class Graphics;

// Returns the overlay's id (Graphics::removeOverlay).
int installToastOverlay(Graphics& graphics);
