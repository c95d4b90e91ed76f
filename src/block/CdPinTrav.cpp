// The walks over a block's point-index mesh: every vertex, undirected edge
// or triangle handed to a visitor, on the caller's thread or on several
// threads that share one stop.
#include "block/CdBlockPin.h"
#include "block/CdBlockInt.h"
#include "block/PinStoredView.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "om/OmArray.h"
#include "om/OmHandle.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;

// Runs visit(i) for i in 0 .. n - 1 until the walk stops: once a visit
// answers non-zero, or (sum set) once the running sum of the answers is
// non-zero. In parallel the indices are shared out one at a time and a
// stop ends every thread's visits; the first exception a visit throws
// reaches the caller after every thread has ended.
template <class F>
void Walk(int n, bool parallel, bool sum, F visit) {
  if (n <= 0) return;
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const int threads = parallel ? static_cast<int>(std::min<unsigned>(hw, static_cast<unsigned>(n))) : 1;
  if (threads <= 1) {
    long long acc = 0;
    for (int i = 0; i < n; ++i) {
      const int r = visit(i);
      acc = sum ? acc + r : r;
      if (acc != 0) return;
    }
    return;
  }
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::atomic<long long> total{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&]() {
    try {
      while (!stop.load()) {
        const int i = next.fetch_add(1);
        if (i >= n) return;
        const int r = visit(i);
        if (sum) {
          if (r != 0 && total.fetch_add(r) + r != 0) stop = true;
        } else if (r != 0) {
          stop = true;
        }
      }
    } catch (...) {
      std::lock_guard<std::mutex> g(failureLock);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(threads));
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

JsPoint Pt(const JK::TPoint<double>& p) { return JsPoint{p.x, p.y, p.z}; }

void Loaded(JsObjHandle* block, JK::PIN* pin, int line) {
  if (LoadPin(block, pin) != 0) throw JK::JkException(kYeDbPinSrc, line);
}

}  // namespace

void CdPinForEachVtx(JsObjHandle* block, PinVisitor& visitor, bool parallel) {
  JK::PIN pin;
  Loaded(block, &pin, kYeDbPinLineVtxLoad);
  visitor.obj = block->idx;
  Walk(pin.NodeCount(), parallel, false, [&](int i) {
    const JsPoint p = Pt(pin.NodeAt(i));
    return visitor.VisitVtx(i, &p);
  });
}

void CdPinForEachEdge(JsObjHandle* block, PinVisitor& visitor, bool parallel) {
  JK::PIN pin;
  Loaded(block, &pin, kYeDbPinLineEdgeLoad);
  visitor.obj = block->idx;
  Walk(pin.EdgeCount(), parallel, false, [&](int i) {
    const JK::Edge& h = pin.EdgeAt(i);
    if (h.next < 0 || (h.twin != -1 && h.twin < i)) return 0;
    const JsPoint p0 = Pt(pin.NodeAt(h.node));
    const JsPoint p1 = Pt(pin.NodeAt(pin.EdgeAt(h.next).node));
    return visitor.VisitEdge(i, &p0, &p1);
  });
}

void CdPinForEachFace(JsObjHandle* block, PinVisitor& visitor, bool parallel) {
  VtxArrays a;
  GetArrays(block, &a, kYePinLineStoredView);
  const StoredEdges s = ReadPin(CdBlockGetPinIdx(block), kYePinLineArrayView);
  const JK::PinStoredView view(a.n, a.counts, a.arrays, s.array, s.count);
  view.NodeEdge();
  visitor.obj = block->idx;
  if (s.count == 0) return;
  const RawEdges raw{static_cast<const int32_t*>(s.array.obj->record), s.count};
  Walk(s.count, parallel, true, [&](int i) {
    if (!JK::PinWalk::IsFace(raw, i)) return 0;
    int c[3];
    JK::PinWalk::Corners(raw, i, c);
    const JsPoint p0 = Pt(view.NodeAt(c[0])), p1 = Pt(view.NodeAt(c[1])), p2 = Pt(view.NodeAt(c[2]));
    return visitor.VisitFace(i, &p0, &p1, &p2);
  });
}
