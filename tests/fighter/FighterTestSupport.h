#pragma once
// Shared bits for the fighter tests: readable vectors in failure messages and a
// tolerance matcher for them.
#include <gmock/gmock.h>

#include <ostream>

#include "engine/core/MathTypes.h"

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

MATCHER_P2(Near, expected, tolerance, "") { return (arg - expected).length() < tolerance; }
