#pragma once
// A latitude-longitude sphere as a point-index mesh, shared by the tests
// and the benchmark of the levels of detail: its slivers about the poles
// are the hard case for the edge collapses.
#include <cmath>

#include "block/YePin.h"

// A sphere of radius 100 about the origin: n bands, m meridians, 2m(n - 1)
// triangles facing out.
inline JK::PIN LatLongSphere(int n, int m) {
  const double r = 100.0, pi = std::acos(-1.0);
  JK::PIN pin;
  pin.Nodes().push_back({0.0, 0.0, r});
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const double th = pi * i / n, ph = 2 * pi * j / m;
      pin.Nodes().push_back({r * std::sin(th) * std::cos(ph), r * std::sin(th) * std::sin(ph), r * std::cos(th)});
    }
  pin.Nodes().push_back({0.0, 0.0, -r});
  const int south = pin.NodeCount() - 1;
  auto at = [m](int ring, int j) { return 1 + (ring - 1) * m + (j % m); };
  JK::EdgesMap map;
  for (int j = 0; j < m; ++j) pin.AddFace(0, at(1, j), at(1, j + 1), map, true);
  for (int i = 1; i + 1 < n; ++i)
    for (int j = 0; j < m; ++j) {
      pin.AddFace(at(i, j), at(i + 1, j), at(i + 1, j + 1), map, true);
      pin.AddFace(at(i, j), at(i + 1, j + 1), at(i, j + 1), map, true);
    }
  for (int j = 0; j < m; ++j) pin.AddFace(at(n - 1, j), south, at(n - 1, j + 1), map, true);
  return pin;
}
