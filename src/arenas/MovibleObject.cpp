/*
 * Runs a three-state cycle on physics steps: state 3 waits, 1 moves by Moove1, 2 moves by Moove2,
 * then back to 3. Each change reloads the counter of the state it enters. The piece ends a cycle
 * where it began only if the two legs cancel out.
 */
#include "arenas/MovibleObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

void MovibleObject::start() {
  time1Actual = time1Max;
  time2Actual = time2Max;
  timePauseActual = timePauseMax;
  state = 3;
}

void MovibleObject::move(Vector2 velocity) {
  const float dt = world().time().fixedDeltaTime;
  // Turns the local velocity into a world one, so a rotated object travels along its own axes.
  Vector2 delta = transform()->right() * velocity.x + transform()->up() * velocity.y;
  delta = delta * dt;
  // A body is carried to its target during the step, pushing fighters on the way;
  // a plain object is moved.
  if (auto* body = getComponent<Rigidbody>())
    body->movePosition(body->position() + delta);
  else
    transform()->translate({delta.x, delta.y, 0});
}

void MovibleObject::physicsStep() {
  switch (state) {
    case 3:
      if (--timePauseActual <= 0) {
        state = 1;
        time1Actual = time1Max;
      }
      break;
    case 1:
      // The move follows the count, so a maximum of 3 gives 3 moves, and 0 still gives one.
      --time1Actual;
      move(Moove1);
      if (time1Actual <= 0) {
        state = 2;
        time2Actual = time2Max;
      }
      break;
    case 2:
      --time2Actual;
      move(Moove2);
      if (time2Actual <= 0) {
        state = 3;
        timePauseActual = timePauseMax;
      }
      break;
    default:
      break;
  }
}
