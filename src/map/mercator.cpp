/*
 * Projects latitude and longitude to the plane and back with spherical Mercator in degree units,
 * holding latitude at kMercatorLimit.
 */
#include "map/mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/distance.h"

namespace aerotrace {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

double heldLatitude(double latitude) {
  return std::clamp(latitude, -kMercatorLimit, kMercatorLimit);
}

}  // namespace

PlanePoint toPlane(double latitude, double longitude) {
  const double phi = heldLatitude(latitude) * kRadians;
  // y is ln(tan(pi/4 + phi/2)) in degrees, so the limit latitude maps to about 180, which squares
  // the world.
  return {longitude, std::log(std::tan(std::numbers::pi / 4 + phi / 2)) / kRadians};
}

GeoPoint fromPlane(PlanePoint p) {
  // The inverse of the ordinate above; longitude passes through unchanged.
  const double phi = 2 * std::atan(std::exp(p.y * kRadians)) - std::numbers::pi / 2;
  return {phi / kRadians, p.x};
}

double planeLength(double miles, double latitude) {
  // Mercator's scale at a latitude is its secant, alike in both directions.
  return miles / kMilesPerDegree / std::cos(heldLatitude(latitude) * kRadians);
}

double longitudeNear(double longitude, double reference) {
  // For longitude 179 and reference -179, 358/360 rounds to 1, so the result is -181.
  return longitude - 360 * std::round((longitude - reference) / 360);
}

}  // namespace aerotrace
