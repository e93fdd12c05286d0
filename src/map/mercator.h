#pragma once

// The map's projection: Mercator, so that a capture circle stays a circle
// wherever it lies. x is the longitude in degrees, y the Mercator ordinate
// in the same units; latitudes beyond 85.05 degrees are held there, where
// the projection's square world ends.

#include "map/plane.h"

namespace aerotrace {

inline constexpr double kMercatorLimit = 85.0511287798;  // degrees of latitude

struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

PlanePoint toPlane(double latitude, double longitude);
GeoPoint fromPlane(PlanePoint p);

// The plane's length of `miles` of great circle (the program's 69.09 miles
// a degree) at `latitude`: a radius drawn at its true size there.
double planeLength(double miles, double latitude);

// `longitude` moved by whole turns to lie within half a turn of
// `reference`, so that a leg across the date line stays in one piece.
double longitudeNear(double longitude, double reference);

}  // namespace aerotrace
