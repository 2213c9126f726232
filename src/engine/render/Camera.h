#pragma once
// An orthographic camera. The main camera (see main()) decides what the world drawing
// shows and the colour the screen is cleared to.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

// What a camera sees for one screen size: maps world units to screen pixels
// (bottom-left origin, y up) and back.
struct CameraView {
  Vector2 position;          // world point at the centre of the screen
  float rotation = 0;        // degrees; the world turns the other way on screen
  float orthographicSize = 5;  // half the view height in world units
  Vector2 screenSize{1280, 720};

  float pixelsPerUnit() const;
  float aspect() const;      // width / height of the screen
  Vector2 worldSize() const;  // the whole view in world units
  Vector2 worldToScreen(Vector2 world) const;
  Vector2 screenToWorld(Vector2 screen) const;
};

class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::hex(0x20242c);
  // Moves only what is drawn (a shake): view() and everything that reads the camera
  // for play keep the transform's pose.
  Vector2 drawOffset;
  float drawRotation = 0;

  // The first enabled camera on an active object tagged "MainCamera", else the first
  // enabled camera on any active object; nullptr when there is none.
  static Camera* main(World& world);

  // For the current drawing backend's pixel size, or for a given screen size.
  CameraView view() const;
  CameraView view(Vector2 screenSize) const;
  // view() moved by the draw offset and turned by the draw rotation.
  CameraView drawView(Vector2 screenSize) const;
  Vector2 screenSize() const;

  Vector2 worldToScreen(Vector2 world) const { return view().worldToScreen(world); }
  Vector2 screenToWorld(Vector2 screen) const { return view().screenToWorld(screen); }
  float pixelsPerUnit() const { return view().pixelsPerUnit(); }
  float aspect() const { return view().aspect(); }
  Vector2 viewSize() const { return view().worldSize(); }  // world units
};
