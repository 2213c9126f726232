/*
 * Checks timed value changes by stepping a real World frame by frame and looking at where the
 * values stand after a known number of frames. The fixture gives every test a fresh world with one
 * live object. The tests build tweens through Tweens, advance them with frames() or runFrame(),
 * then read positions, floats and handles. Callbacks and setters capture test locals by reference,
 * so a tween has to be finished, killed or no longer advanced by the time those locals go out of
 * scope.
 */
#include "engine/core/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
// The frame numbers expected below are written for this step: 0.1 s is 5 frames. Another value
// means working them out again.
constexpr float kFrame = 0.02f;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    // The flush brings the object to life without running a frame, so frameCount still starts from
    // zero in each test.
    box = world.createObject("box");
    world.flushSpawns();
  }
  // Runs frames until done() holds; returns the frame it first held on, or -1.
  template <class F>
  int framesUntil(F done, int maxFrames = 100) {
    for (int f = 1; f <= maxFrames; ++f) {
      world.runFrame(kFrame);
      if (done()) return f;
    }
    return -1;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }

  World world;
  // Belongs to the world and is gone once a test destroys it.
  GameObject* box = nullptr;
};

TEST_F(TweenTest, CompletesAfterItsDurationInGameTime) {
  struct Case {
    float timeScale;
    bool independent;
    int completionFrame;  // -1: never within the run
  };
  // At half speed a frame adds 0.01 s of game time, so 0.1 s takes 10 frames. At scale zero game
  // time stands still and the tween finishes only when it is independent, again on frame 5.
  for (Case c : {Case{1, false, 5}, Case{0, false, -1}, Case{0, true, 5}, Case{0.5f, false, 10}}) {
    SCOPED_TRACE(testing::Message() << "timeScale " << c.timeScale << " independent " << c.independent);
    box->transform()->setPosition({0, 0});
    world.time().timeScale = c.timeScale;
    int completedOn = -1, frame = 0;
    // The callback runs inside runFrame(), before the loop raises the counter, so it stores the
    // number of the frame being run.
    Tween t = Tweens::moveTo(box->transform(), {1, 0}, 0.1f)
                  .setUpdate(c.independent)
                  .onComplete([&] { completedOn = frame; });
    for (frame = 1; frame <= 20 && completedOn < 0; ++frame) world.runFrame(kFrame);
    EXPECT_EQ(completedOn, c.completionFrame);
    if (c.completionFrame > 0) {
      EXPECT_TRUE(t.isComplete());
      EXPECT_FALSE(t.isActive());
      EXPECT_EQ(box->transform()->position(), Vector3(1, 0));
    } else {
      EXPECT_TRUE(t.isActive());
      EXPECT_EQ(box->transform()->position(), Vector3(0, 0));
      // Still active here, this tween would move the box again in a later case and call back into
      // locals of an iteration that has ended.
      t.kill();
    }
  }
}

// A tween made in an update counts from that moment, not from the frame's start.
class StartsTweenInUpdate : public ComponentOf<StartsTweenInUpdate> {
 public:
  int* completedOn = nullptr;
  void update() override {
    if (started_) return;
    started_ = true;
    // Copied into the callback, which runs frames after update() has returned.
    long startFrame = world().time().frameCount;
    Tweens::delayedCall(0.1f, [this, startFrame] { *completedOn = int(world().time().frameCount - startFrame); });
  }

 private:
  bool started_ = false;
};

// The call is made in the update of frame 1 and is due on frame 6, five later. Counted from the
// start of frame 1 it would come one frame early.
TEST_F(TweenTest, TweenMadeDuringUpdateRunsItsFullDuration) {
  int framesAfterStart = -1;
  box->addComponent<StartsTweenInUpdate>()->completedOn = &framesAfterStart;
  frames(8);
  EXPECT_EQ(framesAfterStart, 5);
}

TEST_F(TweenTest, EasesLandExactlyOnTheEndAndKeepTheirShape) {
  // Relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
  for (int e = 0; e < kEaseCount; ++e) {
    SCOPED_TRACE(e);
    float value = 3;
    Tween t = Tweens::floatTo([&] { return value; }, [&](float v) { value = v; }, 10, 0.1f).setEase(Ease(e));
    frames(5);
    // An exact comparison: the last frame has to leave the end value itself, not 3 + 7 times a
    // curve that comes out near 1.
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(t.isComplete());
  }
  struct Shape {
    Ease ease;
    float t, expected;
  };
  // At the half, QuadIn gives 0.5 * 0.5 = 0.25 and QuadOut mirrors it to 0.75. The expo curves are
  // tried at their ends, where the bare power 2^-10 would be off by about 0.001, far beyond the
  // tolerance.
  for (Shape s : {Shape{Ease::Linear, 0.5f, 0.5f}, Shape{Ease::QuadIn, 0.5f, 0.25f}, Shape{Ease::QuadOut, 0.5f, 0.75f},
                  Shape{Ease::CubicIn, 0.5f, 0.125f}, Shape{Ease::ExpoIn, 0, 0}, Shape{Ease::ExpoOut, 1, 1},
                  Shape{Ease::SineInOut, 0.5f, 0.5f}})
    EXPECT_NEAR(evaluateEase(s.ease, s.t), s.expected, 1e-5f) << int(s.ease);
  // The back curves leave the range 0 to 1 on purpose, so a setter that can't take such values
  // needs a limit of its own.
  EXPECT_GT(evaluateEase(Ease::BackOut, 0.5f), 1.0f);
  EXPECT_LT(evaluateEase(Ease::BackIn, 0.3f), 0.0f);
}

TEST_F(TweenTest, YoyoLoopsReturnAndRestartLoopsJumpBack) {
  Transform* t = box->transform();
  int completions = 0;
  // Two yoyo loops are one way there and one way back, 10 frames in all. onComplete counts once
  // for the whole run, not per loop.
  Tweens::scaleTo(t, {2, 2, 1}, 0.1f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).onComplete([&] { ++completions; });
  frames(5);
  EXPECT_NEAR(t->localScale().x, 2, 1e-4f);
  // 0.06 s back from 2 at 0.1 per 0.01 s: 2 - 0.6 = 1.4.
  frames(3);
  EXPECT_NEAR(t->localScale().x, 1.4f, 1e-4f);  // on the way back
  frames(2);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  frames(3);
  EXPECT_EQ(completions, 1);

  t->setPosition({0, 0});
  Tween restart = Tweens::moveTo(t, {1, 0}, 0.1f).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
  frames(6);  // 0.02 into the second loop
  EXPECT_NEAR(t->position().x, 0.2f, 1e-4f);
  // Some twenty loops later it is still active, as a loop count of -1 has no end.
  frames(100);
  EXPECT_TRUE(restart.isActive());
  restart.kill(true);  // an endless tween completes at the end of the loop it is in
  EXPECT_EQ(t->position(), Vector3(1, 0));
  EXPECT_TRUE(restart.isComplete());

  // A yoyo sequence plays its tweens back in reverse.
  t->setPosition({0, 0});
  Sequence seq = Tweens::sequence()
                     .append(Tweens::moveTo(t, {1, 0}, 0.1f).setEase(Ease::Linear))
                     .append(Tweens::moveTo(t, {1, 1}, 0.1f).setEase(Ease::Linear))
                     .setLoops(2, LoopType::Yoyo);
  // One pass lasts 0.1 + 0.1 = 0.2 s, so the turning point is on frame 10.
  frames(10);
  EXPECT_EQ(t->position(), Vector3(1, 1));
  frames(7);  // 0.14 back: the first tween is 0.06 from its end, played backwards
  EXPECT_NEAR(t->position().x, 0.6f, 1e-4f);
  // The second tween, played back first, must have returned y fully to 0 before the first one
  // moves x.
  EXPECT_NEAR(t->position().y, 0, 1e-4f);
  frames(3);
  EXPECT_EQ(t->position(), Vector3(0, 0));
  EXPECT_TRUE(seq.isComplete());
}

TEST_F(TweenTest, SequenceRunsItsPartsInOrder) {
  Transform* t = box->transform();
  std::vector<std::string> events;
  // Notes the frame along with the name, so the list below checks both order and timing.
  auto mark = [&](const std::string& what) { events.push_back(what + "@" + std::to_string(world.time().frameCount)); };
  float lead = 0;
  // prepend() comes last in the chain yet runs first, pushing the other parts back by 0.04 s.
  // join() starts the scale together with the move before it, so it adds no length.
  Sequence seq = Tweens::sequence()
                     .appendCallback([&] { mark("start"); })
                     .append(Tweens::moveTo(t, {1, 0}, 0.1f).setEase(Ease::Linear).onComplete([&] { mark("move"); }))
                     .join(Tweens::scaleTo(t, {2, 2, 1}, 0.1f).onComplete([&] { mark("scale"); }))
                     .appendInterval(0.1f)
                     .appendCallback([&] { mark("pause over"); })
                     .append(Tweens::moveTo(t, {2, 0}, 0.1f).setEase(Ease::Linear))
                     .prepend(Tweens::floatTo([&] { return lead; }, [&](float v) { lead = v; }, 1, 0.04f)
                                  .onComplete([&] { mark("lead"); }))
                     .onComplete([&] { mark("done"); });
  // 0.04 lead + 0.1 move and scale + 0.1 pause + 0.1 move.
  EXPECT_NEAR(seq.duration(), 0.34f, 1e-6f);
  frames(13);
  // The last move reads its start when it begins: from x = 1, 0.02 s in.
  EXPECT_NEAR(t->position().x, 1.2f, 1e-4f);
  frames(10);
  // Part ends at 0.04, 0.14, 0.24 and 0.34 s divided by 0.02 give frames 2, 7, 12 and 17.
  EXPECT_EQ(events, (std::vector<std::string>{"lead@2", "start@2", "move@7", "scale@7", "pause over@12", "done@17"}));
  EXPECT_EQ(t->position(), Vector3(2, 0));
  EXPECT_EQ(lead, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
  GameObject* other = world.createObject("other");
  world.flushSpawns();
  bool completed = false;
  Tween own = Tweens::moveTo(box->transform(), {5, 0}, 0.2f).onComplete([&] { completed = true; });
  float v = 0;
  // Getter and setter name no object, so setTarget() is what ties this tween to the box and lets
  // it die with it.
  Tween bound = Tweens::floatTo([&] { return v; }, [&](float x) { v = x; }, 1, 0.2f).setTarget(box);
  Sequence seq = Tweens::sequence()
                     .append(Tweens::moveTo(box->transform(), {1, 0}, 0.1f))
                     .append(Tweens::moveTo(other->transform(), {3, 0}, 0.05f));
  frames(2);
  // The tweens were made on the transform, but asking by its object finds them.
  EXPECT_TRUE(world.tweens().isTweening(box));
  world.destroy(box);
  // 0.3 s more would have been enough for the 0.2 s tweens to finish, had they outlived the box.
  frames(15);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(own.isActive());
  EXPECT_FALSE(bound.isActive());
  EXPECT_LT(v, 1.0f);
  // The sequence skips the dead part and carries on.
  EXPECT_TRUE(seq.isComplete());
  EXPECT_EQ(other->transform()->position(), Vector3(3, 0));

  // killTweensOf, either where the tweens stand or completing them.
  Tween stopped = Tweens::moveTo(other->transform(), {0, 0}, 0.2f);
  frames(2);
  // The result is the number of tweens killed; the finished sequence no longer counts.
  EXPECT_EQ(Tweens::killTweensOf(other), 1);
  Vector3 held = other->transform()->position();
  frames(3);
  EXPECT_EQ(other->transform()->position(), held);
  EXPECT_FALSE(stopped.isActive());

  bool done = false;
  Tweens::sequence().append(Tweens::moveTo(other->transform(), {7, 0}, 0.2f).onComplete([&] { done = true; }));
  frames(1);
  // Completing reaches a tween held in a sequence too: it jumps to its end and its own onComplete
  // runs.
  EXPECT_EQ(Tweens::killTweensOf(other, true), 1);
  EXPECT_TRUE(done);
  EXPECT_EQ(other->transform()->position(), Vector3(7, 0));
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensWhileAdvancing) {
  float a = 0, b = 0, c = 0;
  // Makes a getter and setter pair over one float. Taking the two halves from separate calls is
  // fine, since both refer to the same variable.
  auto slot = [](float& x) { return std::make_pair([&x] { return x; }, [&x](float v) { x = v; }); };
  int cDoneOn = -1;
  bool bDone = false;
  Tween tb = Tweens::floatTo(slot(b).first, slot(b).second, 1, 0.2f).onComplete([&] { bDone = true; });
  Tweens::floatTo(slot(a).first, slot(a).second, 1, 0.1f).onComplete([&] {
    // Runs on frame 5, while tweens are being advanced. The 0.2 s tween is half done, and the new
    // 0.04 s one counts from here, ending on frame 7.
    tb.kill();
    Tweens::floatTo(slot(c).first, slot(c).second, 1, 0.04f).onComplete([&] {
      cDoneOn = int(world.time().frameCount);
      world.tweens().killAll();
    });
  });
  Tweens::delayedCall(1, [] { ADD_FAILURE() << "killAll should have stopped this"; });
  frames(30);
  EXPECT_FALSE(bDone);
  EXPECT_EQ(cDoneOn, 7);
  EXPECT_EQ(c, 1.0f);
  // The delayed call was still waiting when killAll() ran, so a count of zero shows that it went
  // too.
  EXPECT_EQ(world.tweens().activeCount(), 0);
}

TEST_F(TweenTest, TransformAndValueFactoriesReachTheirTargets) {
  GameObject* child = world.createObject("child", box);
  world.flushSpawns();
  box->transform()->setPosition({10, 0});
  Color tint{1, 0.5f, 0.25f, 1};
  Color faded{0.2f, 0.4f, 0.6f, 1};
  float fill = 0, maxFill = 0;
  Tweens::localMoveTo(child->transform(), {1, 2}, 0.1f);
  Tweens::rotateTo(box->transform(), 90, 0.1f);
  Tweens::colorTo([&] { return tint; }, [&](Color c) { tint = c; }, Color(0, 0, 1, 0.5f), 0.1f);
  // Fading drives alpha alone; red, green and blue must come through unchanged.
  Tweens::fade([&] { return faded; }, [&](Color c) { faded = c; }, 0, 0.1f);
  // BackOut passes 1 on its way, so the highest value the setter saw shows that a fill is held to
  // 1.
  Tweens::fillTo([&] { return fill; }, [&](float f) { fill = f; maxFill = std::max(maxFill, f); }, 1, 0.1f)
      .setEase(Ease::BackOut);
  frames(5);
  EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 2));
  EXPECT_FLOAT_EQ(box->transform()->rotation(), 90);
  EXPECT_EQ(tint, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(faded, Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_EQ(fill, 1.0f);
  EXPECT_LE(maxFill, 1.0f);

  // Two hops over 0.16 s: tops at 0.04 and 0.12, touching down at 0.08.
  box->transform()->setRotation(0);
  box->transform()->setPosition({0, 0});
  Tweens::jump(box->transform(), {2, 0}, 1.5f, 2, 0.16f).setEase(Ease::Linear);
  std::vector<float> heights;
  // heights[i] is the height after (i + 1) * 0.02 s: index 1 is the first top, 3 the touchdown, 5
  // the second top and 7 the landing.
  for (int i = 0; i < 8; ++i) {
    world.runFrame(kFrame);
    heights.push_back(box->transform()->position().y);
  }
  EXPECT_NEAR(heights[1], 1.5f, 1e-4f);
  EXPECT_NEAR(heights[3], 0, 1e-4f);
  EXPECT_NEAR(heights[5], 1.5f, 1e-4f);
  EXPECT_NEAR(box->transform()->position().x, 2, 1e-5f);
  EXPECT_EQ(heights[7], 0);
}
}  // namespace
