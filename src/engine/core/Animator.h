#pragma once
// A small state machine of named states driven by triggers: each state has an action
// that scene code supplies (usually a tween), run when a trigger moves the animator
// into it. A disabled animator holds the last trigger and plays it when re-enabled,
// so switching an animator off never loses the state it was asked to show.
//
//   auto* anim = knob->addComponent<Animator>();
//   anim->addState("On", [knob] { Tweens::localMoveTo(knob->transform(), {20, 0, 0}, 0.15f); });
//   anim->setTrigger("On");
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

class Animator : public ComponentOf<Animator> {
 public:
  using StateAction = std::function<void()>;

  void addState(const std::string& name, StateAction action);
  // Moves into the named state (again, if it is the current one). An unknown name is logged.
  void setTrigger(const std::string& name);
  // The state last entered, or the held trigger while disabled; empty before any trigger.
  const std::string& state() const { return state_; }
  // How many times a state has been entered (tests and effects read this).
  int entries(const std::string& name) const;

  void onEnable() override;

 private:
  void enter(const std::string& name);

  std::map<std::string, StateAction> states_;
  std::map<std::string, int> entries_;
  std::string state_;
  bool pending_ = false;
};
