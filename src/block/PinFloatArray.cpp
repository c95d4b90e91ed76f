// A point-index mesh to and from the float array of a facet object.
#include "block/PinFloatArray.h"
#include "block/CdBlockInt.h"
#include "block/CdBlockPin.h"

#include <cmath>
#include <vector>

#include "common/DbMsg.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;

// A count or index stored as a float: whole, finite, 0 or more and at most
// most; -1 otherwise.
long long Whole(float f, long long most) {
  // The finite test comes first, so NaN and infinity never reach the cast below. The bound is
  // compared in double, which holds every int count exactly, where a float would round 16777217 to
  // 16777216.
  if (!std::isfinite(f) || f < 0.0f || std::floor(f) != f || static_cast<double>(f) > static_cast<double>(most))
    return -1;
  return static_cast<long long>(f);
}

}  // namespace

int PINGetFloatArray(JsObjHandle* pin, float** floats, int* count) {
  if (!pin || !floats || !count) return DbErrLog(kDbErrNullArg, "PINGetFloatArray");
  try {
    StoredEdges s;
    try {
      s = ReadPin(pin->idx, kYePinLineArrayOwn);
    } catch (const JK::JkExceptionBase&) {
      return DbErrLog(kDbErrBadArg, "PINGetFloatArray: no readable pin object");
    }
    const RawEdges raw{s.count > 0 ? static_cast<const int32_t*>(s.array.obj->record) : nullptr, s.count};
    std::vector<float> out = {0.0f, 0.0f, 0.0f};
    long long nodes = 0;
    for (int f = JK::PinWalk::NextFace(raw, -1); f < raw.n; f = JK::PinWalk::NextFace(raw, f)) {
      int c[3];
      JK::PinWalk::Corners(raw, f, c);
      for (int k : c) {
        if (k < 0) return DbErrLog(kDbErrBadArg, "PINGetFloatArray: a negative node");
        // Added as long long, since k + 1 would overflow an int at its largest value.
        if (k + 1LL > nodes) nodes = k + 1LL;
        out.push_back(static_cast<float>(k));
      }
    }
    // Indices and counts must survive the trip through a float.
    if (nodes > (1LL << 24) || out.size() > (1u << 24)) return DbErrLog(kDbErrBadArg, "PINGetFloatArray: too large");
    // Two triangles 0 1 2 and 2 1 3 leave nine floats here, so q is 9 - 3 = 6 and r is 3 + 1 = 4;
    // p keeps the 0 it started with.
    out[1] = static_cast<float>(out.size() - 3);
    out[2] = static_cast<float>(nodes);
    float* a = nullptr;
    if (JkMemAlloc(out.size() * sizeof(float), &a) != 0) return 1;
    for (size_t i = 0; i < out.size(); ++i) a[i] = out[i];
    *floats = a;
    *count = static_cast<int>(out.size());
    return 0;
  } catch (...) {
    return DbErrCaught("PINGetFloatArray");
  }
}

int PINFillFromFloatArray(JK::PIN* mesh, const float* floats, int count) {
  if (!mesh || !floats) return DbErrLog(kDbErrNullArg, "PINFillFromFloatArray");
  try {
    if (count < 3) return DbErrLog(kDbErrBadArg, "PINFillFromFloatArray: no counts");
    const long long p = Whole(floats[0], count), q = Whole(floats[1], count), r = Whole(floats[2], count);
    // With the counts 0, 6 and 4 the array must hold 3 + 0 + 6 + 12 = 21 floats. Each count is
    // already at most count, so the long long sum cannot overflow, and the exact match keeps the
    // reads below inside the array.
    if (p < 0 || q < 0 || r < 0 || q % 3 != 0 || 3 + 3 * p + q + 3 * r != count)
      return DbErrLog(kDbErrBadArg, "PINFillFromFloatArray: counts that do not fit the array");
    const long long nodes = p + r;
    const float* pts = floats + 3;
    const float* idx = pts + 3 * p;
    JK::PIN made;
    made.AppendFloatPoints(static_cast<int>(p), pts);
    // These points start right after the q indices and take the node numbers from p on, so they
    // must be appended second.
    made.AppendFloatPoints(static_cast<int>(r), idx + q);
    JK::EdgesMap map;
    for (long long t = 0; t < q; t += 3) {
      long long c[3];
      for (int k = 0; k < 3; ++k) {
        // Without nodes the upper bound is -1, so even index 0 is refused.
        c[k] = Whole(idx[t + k], nodes - 1);
        if (c[k] < 0) return DbErrLog(kDbErrBadArg, "PINFillFromFloatArray: an index that names no node");
      }
      made.AddFace(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]), map, true);
    }
    made.RebuildNodeEdge();
    *mesh = std::move(made);
    return 0;
  } catch (...) {
    return DbErrCaught("PINFillFromFloatArray");
  }
}
