// Physics units: how Box2D's metres and radians meet the scene's design units and degrees.
// This is the one place that knows the ratio and the sign; every body, outline and sprite
// conversion goes through it.
//
// Box2D measures in metres and turns counter-clockwise in radians; nodes are placed in design
// units and turn clockwise in degrees (engine/scene/node.h). A body at (1, 2) m sits at
// (32, 64) units; a body turned +0.5 rad shows on its sprite as -28.65 degrees.
#pragma once

#include "engine/core/math.h"

namespace eng {

/// Design units (picture pixels at scale 1) per Box2D metre in the game.
constexpr float kPixelsPerMetre = 32.0f;
/// Degrees per radian as the body-to-sprite turn uses it.
constexpr float kDegreesPerRadian = 57.29578f;

/// A point in design units as metres.
constexpr Vec2 toMetres(Vec2 design) { return {design.x / kPixelsPerMetre, design.y / kPixelsPerMetre}; }
/// A point in metres as design units.
constexpr Vec2 toDesign(Vec2 metres) { return {metres.x * kPixelsPerMetre, metres.y * kPixelsPerMetre}; }
/// A node's rotation (degrees, clockwise) as a body angle (radians, counter-clockwise).
constexpr float toBodyAngle(float degrees) { return (0.0f - degrees) / kDegreesPerRadian; }
/// A body angle (radians, counter-clockwise) as a node's rotation (degrees, clockwise).
constexpr float toNodeRotation(float radians) { return (0.0f - radians) * kDegreesPerRadian; }

}  // namespace eng
