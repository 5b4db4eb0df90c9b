/*
 * Sets the zy flag, so two-number points land in the z-y plane.
 */
#include "core/PointsStringZY.h"

namespace MathStuff {

PointsStringZY::PointsStringZY(float defaultComponent) : PointsString(defaultComponent, true) {}

PointsStringZY::~PointsStringZY() {}

} // namespace MathStuff
