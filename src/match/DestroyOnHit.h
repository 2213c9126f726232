#pragma once
// A marker scene data places on some effects; it does nothing by itself.
#include "engine/core/Component.h"

class DestroyOnHit : public ComponentOf<DestroyOnHit> {};
