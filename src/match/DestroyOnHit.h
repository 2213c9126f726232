#pragma once
// A marker scene data places on some effects; it does nothing by itself.
#include "engine/Component.h"

class DestroyOnHit : public ComponentOf<DestroyOnHit> {};
