// The point-cloud collector: one ordered set of occupied cells and the kept
// coordinates as floats, shared by the whole library (one collection at a
// time, on one thread).
#include "block/PointCloud.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"

namespace {

constexpr size_t kReserveFloats = 500000;  // room for 166,666 points

struct CellKey {
  int32_t ix;  // cell number along x
  int32_t iy;  // cell number along y
  int32_t iz;  // cell number along z
  bool operator<(const CellKey& o) const { return std::tie(ix, iy, iz) < std::tie(o.ix, o.iy, o.iz); }
};

struct Collector {
  float cell = 0.01f;          // cell size
  std::set<CellKey> occupied;  // cells holding a kept point
  std::vector<float> kept;     // x, y, z of each kept point, in keeping order
};

Collector& Cloud() {
  static Collector c;
  return c;
}

// The cell number of one coordinate: the integer part of v / cell + 0.5,
// clamped to the int range (a coordinate that is not a number: 0).
int32_t CellOf(float v, float cell) {
  const float k = std::trunc(v / cell + 0.5f);
  if (std::isnan(k)) return 0;
  if (k >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (k < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(k);
}

}  // namespace

void PointCloudInit(const float* cell) {
  try {
    Collector& c = Cloud();
    if (!cell || !std::isfinite(*cell) || *cell <= 0.0f) {
      DbErrLog(kDbErrBadArg, "PointCloudInit: the cell size must be above 0 and finite");
    } else {
      c.cell = *cell;
    }
    c.occupied.clear();
    c.kept.clear();
    if (c.kept.capacity() < kReserveFloats) c.kept.reserve(kReserveFloats);
  } catch (...) {
    DbErrCaught("PointCloudInit");
  }
}

void PointCloudAdd(const float* x, const float* y, const float* z, int snap) {
  try {
    if (!x || !y || !z) {
      DbErrLog(kDbErrNullArg, "PointCloudAdd");
      return;
    }
    Collector& c = Cloud();
    const CellKey key{CellOf(*x, c.cell), CellOf(*y, c.cell), CellOf(*z, c.cell)};
    if (c.occupied.count(key) != 0) return;
    // Room first, so that a refused allocation leaves set and array alike.
    c.kept.reserve(c.kept.size() + 3);
    c.occupied.insert(key);
    if (snap) {
      c.kept.push_back(static_cast<float>(key.ix) * c.cell);
      c.kept.push_back(static_cast<float>(key.iy) * c.cell);
      c.kept.push_back(static_cast<float>(key.iz) * c.cell);
    } else {
      c.kept.push_back(*x);
      c.kept.push_back(*y);
      c.kept.push_back(*z);
    }
  } catch (...) {
    DbErrCaught("PointCloudAdd");
  }
}

int PointCloudCollect(double** pts, int* count) {
  try {
    if (pts) *pts = nullptr;
    if (count) *count = 0;
    if (!pts || !count) return DbErrLog(kDbErrNullArg, "PointCloudCollect");
    Collector& c = Cloud();
    double* out = nullptr;
    if (!c.kept.empty()) {
      if (JkMemAlloc(c.kept.size() * sizeof(double), &out) != 0 || !out) return 1;
      for (size_t i = 0; i < c.kept.size(); ++i) out[i] = c.kept[i];
    }
    *pts = out;
    *count = static_cast<int>(c.kept.size() / 3);
    c.occupied.clear();
    c.kept.clear();
    return 0;
  } catch (...) {
    return DbErrCaught("PointCloudCollect");
  }
}

void PointCloudClear() {
  Collector& c = Cloud();
  c.occupied.clear();
  std::vector<float>().swap(c.kept);
}
