/*
 * Takes the bodies out of the simulation on enabling and arms a delayed call by its bound name;
 * the actions run before the bodies are released.
 */
#include "menus/EventInvoker.h"

#include "engine/physics/Rigidbody.h"

EventInvoker::EventInvoker() { bindMethod("Invoker", &EventInvoker::Invoker); }

void EventInvoker::onEnable() {
  if (UseJoint)
    for (Rigidbody* body : Joints)
      if (body) body->setSimulated(false);
  invoke("Invoker", time);
}

void EventInvoker::Invoker() {
  InvokeEvent.invoke();
  if (UseJoint)
    for (Rigidbody* body : Joints)
      if (body) body->setSimulated(true);
}

void EventInvoker::onCloned(const CloneMap& map) {
  InvokeEvent.remap(map);
  for (Rigidbody*& body : Joints) map.remap(body);
}
