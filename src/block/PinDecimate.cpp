// The edge-collapse decimation of a point-index mesh: node quadrics, the
// bucket queue of half-edge costs, the validity tests and the collapse.
#include <algorithm>
#include <cmath>

#include "block/PinLodBuild.h"

namespace Halvern::Tarvo::Db::PinLod {

namespace {

// The cost steps: 0.0001 ... 0.0008, then 1, 2, 4, 6, 8 times each power
// of ten from 0.001 to 1000.
std::array<float, kBuckets + 1> MakeBounds() {
  std::array<float, kBuckets + 1> b{};
  const double head[5] = {0.0001, 0.0002, 0.0004, 0.0006, 0.0008};
  const double steps[5] = {1, 2, 4, 6, 8};
  int i = 0;
  for (double t : head) b[static_cast<size_t>(i++)] = static_cast<float>(t * kBucketScale * t * kBucketScale);
  for (int p = -3; p <= 3; ++p)
    for (double s : steps) {
      const double t = s * std::pow(10.0, p);
      b[static_cast<size_t>(i++)] = static_cast<float>(t * kBucketScale * t * kBucketScale);
    }
  b[kLastBucket] = 1e30f;
  return b;
}

const std::array<float, kBuckets + 1>& Bounds() {
  static const std::array<float, kBuckets + 1> b = MakeBounds();
  return b;
}

void Sub(const double a[3], const double b[3], double o[3]) {
  for (int k = 0; k < 3; ++k) o[k] = a[k] - b[k];
}
void Cross(const double a[3], const double b[3], double o[3]) {
  o[0] = a[1] * b[2] - a[2] * b[1];
  o[1] = a[2] * b[0] - a[0] * b[2];
  o[2] = a[0] * b[1] - a[1] * b[0];
}
double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Len(const double a[3]) { return std::sqrt(Dot(a, a)); }

// The angle atan2(y, x) for y >= 0, in 0 ... pi, to about 1e-5: it only
// weighs normals.
double Angle(double y, double x) {
  const double ax = std::fabs(x);
  const double hi = std::max(ax, y), lo = std::min(ax, y);
  if (hi <= 0.0) return 0.0;
  const double a = lo / hi, s = a * a;
  double r = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * a + a;
  if (y > ax) r = 1.57079632679489662 - r;
  return x < 0.0 ? 3.14159265358979324 - r : r;
}

}  // namespace

float BucketBound(int i) { return i < 0 || i > kLastBucket ? 0.0f : Bounds()[static_cast<size_t>(i)]; }

int BucketOf(double cost) {
  const auto& b = Bounds();
  for (int i = 0; i < kBuckets; ++i)
    if (b[static_cast<size_t>(i)] > cost) return i;
  return kLastBucket;
}

void QuadricAdd(Quadric& q, const double n[3], double w, double weight) {
  const double t[10] = {n[0] * n[0], n[0] * n[1], n[1] * n[1], n[0] * n[2], n[1] * n[2],
                        n[2] * n[2], n[0] * w,    n[1] * w,    n[2] * w,    w * w};
  for (int k = 0; k < 10; ++k) q[static_cast<size_t>(k)] += weight * t[k];
}

double QuadricError(const Quadric& q, const double p[3]) {
  const double x = p[0], y = p[1], z = p[2];
  const double quad =
      q[0] * x * x + 2.0 * q[1] * x * y + q[2] * y * y + 2.0 * q[3] * x * z + 2.0 * q[4] * y * z + q[5] * z * z;
  return quad + 2.0 * (q[6] * x + q[7] * y + q[8] * z) + q[9];
}

Decimator::Decimator(JK::PIN& pin, JK::TPinManipulationVisitor& visitor)
    : pin_(pin),
      visitor_(visitor),
      quad_(static_cast<size_t>(pin.NodeCount()), Quadric{}),
      st_(static_cast<size_t>(pin.EdgeCount())) {
  for (const JK::Edge& h : pin.Edges())
    if (h.next != -1) ++liveEdges_;
}

bool Decimator::Closed(int e) const {
  const int n = pin_.EdgeCount();
  if (e < 0 || e >= n) return false;
  const int a = E(e).next;
  if (a < 0 || a >= n) return false;
  const int b = E(a).next;
  if (b < 0 || b >= n || E(b).next != e) return false;
  const int nodes = pin_.NodeCount();
  for (int h : {e, a, b})
    if (E(h).node < 0 || E(h).node >= nodes) return false;
  return true;
}

double Decimator::Dist2(int a, int b) const {
  double pa[3], pb[3], d[3];
  Pt(a, pa);
  Pt(b, pb);
  Sub(pb, pa, d);
  return Dot(d, d);
}

void Decimator::Pt(int node, double p[3]) const {
  const JK::TPoint<double>& q = pin_.NodeAt(node);
  p[0] = q.x;
  p[1] = q.y;
  p[2] = q.z;
}

void Decimator::Fan(int h, std::vector<int>* out, bool* border) const {
  out->clear();
  *border = false;
  if (!Live(h)) return;
  const int limit = pin_.EdgeCount();
  out->push_back(h);
  // One way round: the twin of the half-edge that ends at the node.
  int cur = h;
  for (int step = 0; step < limit; ++step) {
    const int t = Twin(Prev(cur));
    if (t < 0) {
      *border = true;
      break;
    }
    if (t == h) return;
    out->push_back(t);
    cur = t;
  }
  if (!*border) return;
  // The other way from h, up to the other border.
  cur = h;
  for (int step = 0; step < limit; ++step) {
    const int t = Twin(cur);
    if (t < 0) break;
    const int nx = E(t).next;
    if (nx == h) break;
    out->push_back(nx);
    cur = nx;
  }
}

bool Decimator::FaceNormal(int h, double n[3]) const {
  double a[3], b[3], c[3], u[3], v[3];
  Pt(E(h).node, a);
  Pt(E(E(h).next).node, b);
  Pt(E(Prev(h)).node, c);
  Sub(b, a, u);
  Sub(c, a, v);
  Cross(u, v, n);
  const double len = Len(n);
  if (len < kDegenNormal) return false;
  for (int k = 0; k < 3; ++k) n[k] /= len;
  return true;
}

void Decimator::EdgePlane(int h, double m[3]) const {
  double p[3], q[3], d[3], n[3];
  Pt(E(h).node, p);
  Pt(Dest(h), q);
  Sub(q, p, d);
  bool have = FaceNormal(h, n);
  // A degenerate triangle borrows a neighbour's plane.
  for (int side : {E(h).next, Prev(h)}) {
    if (have) break;
    const int t = Twin(side);
    have = t >= 0 && FaceNormal(t, n);
  }
  if (have) {
    Cross(n, d, m);
  } else {
    for (int k = 0; k < 3; ++k) m[k] = d[k];
  }
  const double len = Len(m);
  if (len < kValidLen2) {
    m[0] = m[1] = m[2] = 0.0;
    return;
  }
  for (int k = 0; k < 3; ++k) m[k] /= len;
}

void Decimator::ComputeCost(int e) {
  const size_t i = static_cast<size_t>(e);
  double po[3], pd[3];
  const int o = E(e).node, d = Dest(e);
  Pt(o, po);
  Pt(d, pd);
  const double c1 = std::max(0.0, QuadricError(quad_[static_cast<size_t>(o)], pd));
  st_[i].dir = 0;
  if (E(e).twin >= 0) {
    st_[i].cost = c1;
    return;
  }
  const double c2 = std::max(0.0, QuadricError(quad_[static_cast<size_t>(d)], po));
  if (c2 < c1) st_[i].dir = 1;
  st_[i].cost = 0.5 * (c1 + c2);
}

void Decimator::Unqueue(int e) {
  const size_t i = static_cast<size_t>(e);
  const int b = st_[i].bucket;
  if (b < 0) return;
  --queue_[static_cast<size_t>(b)].live;
  st_[i].bucket = -1;
}

void Decimator::Put(int e, int bucket) {
  const size_t i = static_cast<size_t>(e);
  Unqueue(e);
  Bucket& q = queue_[static_cast<size_t>(bucket)];
  // Entries left behind are dropped once they are three quarters of the
  // list (each costs a look at its half-edge).
  if (q.entries.size() >= 4096 && q.entries.size() >= 4 * static_cast<size_t>(q.live)) {
    size_t kept = 0;
    for (size_t k = q.head; k < q.entries.size(); ++k) {
      const Entry x = q.entries[k];
      const size_t j = static_cast<size_t>(x.edge);
      if (st_[j].bucket == bucket && st_[j].turn == x.turn) q.entries[kept++] = x;
    }
    q.entries.resize(kept);
    q.head = 0;
  }
  q.entries.push_back({e, ++st_[i].turn});
  ++q.live;
  st_[i].bucket = static_cast<int16_t>(bucket);
}

int Decimator::Front(int bucket) {
  Bucket& q = queue_[static_cast<size_t>(bucket)];
  while (q.head < q.entries.size()) {
    const Entry& x = q.entries[q.head];
    const size_t i = static_cast<size_t>(x.edge);
    if (st_[i].bucket == bucket && st_[i].turn == x.turn) break;
    ++q.head;
  }
  if (q.head == q.entries.size()) {
    q.entries.clear();
    q.head = 0;
    return -1;
  }
  return q.entries[q.head].edge;
}

void Decimator::Requeue(int e) {
  if (!Live(e)) {
    Unqueue(e);
    return;
  }
  const int t = Twin(e);
  int pick = e;
  if (t >= 0) {
    const double ce = st_[static_cast<size_t>(e)].cost, ct = st_[static_cast<size_t>(t)].cost;
    // Equal costs (flat regions give 0 on both sides) go to the lower index.
    pick = ct < ce || (ct == ce && t < e) ? t : e;
    Unqueue(pick == e ? t : e);
  }
  Put(pick, BucketOf(st_[static_cast<size_t>(pick)].cost));
}

void Decimator::Prepare() {
  const int n = pin_.EdgeCount();
  for (EdgeState& x : st_) x.live = 0;
  liveEdges_ = 0;
  deg_.assign(static_cast<size_t>(pin_.NodeCount()), 0);
  stamp_.assign(static_cast<size_t>(pin_.NodeCount()), 0);
  stampGen_ = 0;
  liveList_.clear();
  for (int e = 0; e < n; ++e) {
    if (E(e).next != -1) ++liveEdges_;
    if (!Closed(e)) continue;
    st_[static_cast<size_t>(e)].live = 1;
    liveList_.push_back(e);
    ++deg_[static_cast<size_t>(E(e).node)];
  }
  // Each node's normal in the full mesh: the normals of its triangles
  // weighted by their angles there, so that slivers count for little.
  std::vector<std::array<double, 3>> sum(static_cast<size_t>(pin_.NodeCount()), {0.0, 0.0, 0.0});
  for (int h : liveList_) {
    double p[3], u[3], v[3], nrm[3];
    Pt(E(h).node, p);
    Spread(h, p, u, v, nrm);
    const double len = Len(nrm);
    if (len <= 0.0) continue;
    const double w = Angle(len, Dot(u, v)) / len;
    std::array<double, 3>& to = sum[static_cast<size_t>(E(h).node)];
    for (size_t q = 0; q < 3; ++q) to[q] += w * nrm[q];
  }
  normal_.assign(sum.size(), {0.0f, 0.0f, 0.0f});
  for (size_t i = 0; i < sum.size(); ++i) {
    const double len = Len(sum[i].data());
    if (len > 0.0)
      for (size_t q = 0; q < 3; ++q) normal_[i][q] = static_cast<float>(sum[i][q] / len);
  }
  // A live half-edge keeps only a twin that is live and pairs back.
  for (int e : liveList_) {
    const int t = E(e).twin;
    if (t != -1 && (!Live(t) || E(t).twin != e)) SetTwin(e, -1);
  }
  // The collapses walk about nodes from their node-to-edge entries.
  pin_.RebuildNodeEdge();
  for (Quadric& q : quad_) q.fill(0.0);
  for (int f = 0; f + 2 < n; f += 3) {
    if (!Live(f)) continue;
    double nrm[3], c0[3];
    if (!FaceNormal(f, nrm)) {
      nrm[0] = nrm[1] = 0.0;
      nrm[2] = 1.0;
    }
    Pt(E(f).node, c0);
    const double w = -Dot(nrm, c0);
    for (int h : {f, E(f).next, Prev(f)}) QuadricAdd(quad_[static_cast<size_t>(E(h).node)], nrm, w, 1.0);
  }
  for (int e = 0; e < n; ++e) {
    if (!Live(e) || E(e).twin >= 0) continue;
    double m[3], p[3];
    EdgePlane(e, m);
    Pt(E(e).node, p);
    const double w = -Dot(m, p);
    QuadricAdd(quad_[static_cast<size_t>(E(e).node)], m, w, kBorderWeight);
    QuadricAdd(quad_[static_cast<size_t>(Dest(e))], m, w, kBorderWeight);
  }
  for (int e = 0; e < n; ++e)
    if (Live(e)) ComputeCost(e);
  for (int e = 0; e < n; ++e)
    if (Live(e) && (E(e).twin < 0 || e < E(e).twin)) Requeue(e);
}

void Decimator::Spread(int h, const double p[3], double u[3], double v[3], double n[3]) const {
  double b[3], c[3];
  Pt(Dest(h), b);
  Pt(E(Prev(h)).node, c);
  Sub(b, p, u);
  Sub(c, p, v);
  Cross(u, v, n);
}

bool Decimator::Folds(int h, const double pr[3], const double pk[3]) const {
  // The edge opposite r is next(h); its plane stands perpendicular to the
  // triangle.
  const int opp = E(h).next;
  double m[3], px[3];
  EdgePlane(opp, m);
  Pt(E(opp).node, px);
  double vr[3], vk[3];
  Sub(pr, px, vr);
  Sub(pk, px, vk);
  double dr = Dot(m, vr), dk = Dot(m, vk);
  if (dr < 0) {
    dr = -dr;
    dk = -dk;
  }
  return !(dk >= 0.0 && dk >= 0.5 * dr);
}

bool Decimator::KeepsSides(int r, int k, int gone1, int gone2) const {
  double pr[3], pk[3], d[3];
  Pt(r, pr);
  Pt(k, pk);
  Sub(pk, pr, d);
  if (Dot(d, d) < kValidLen2) return true;
  auto gone = [this](int h, int tri) { return tri >= 0 && (h == tri || h == E(tri).next || h == Prev(tri)); };
  for (int h : fanR_)
    if (!gone(h, gone1) && !gone(h, gone2) && Folds(h, pr, pk)) return false;
  // The facing test: every moved triangle must turn towards the surface
  // at its corners, the normals the nodes had in the full mesh.
  for (int h : fanR_) {
    if (gone(h, gone1) || gone(h, gone2)) continue;
    double u[3], v[3], nrm[3];
    Spread(h, pk, u, v, nrm);
    const std::array<float, 3>&a = normal_[static_cast<size_t>(k)], &b = normal_[static_cast<size_t>(Dest(h))],
                            &c = normal_[static_cast<size_t>(E(Prev(h)).node)];
    const double ref[3] = {double{a[0]} + b[0] + c[0], double{a[1]} + b[1] + c[1], double{a[2]} + b[2] + c[2]};
    if (Dot(nrm, ref) < kFacingCos * Len(nrm) * Len(ref)) return false;
  }
  return true;
}

bool Decimator::SharesNeighbour(int r, int k, int hk, int f1, int f2) {
  auto allowed = [=](int x) { return x == r || x == k || x == f1 || x == f2; };
  // The neighbours of r: the destinations of its fan, and the far end of a
  // border edge that ends at r.
  auto forRing = [this](auto&& visit) {
    for (int h : fanR_) {
      visit(Dest(h), E(h).next);
      if (Twin(Prev(h)) < 0) visit(E(Prev(h)).node, Prev(h));
    }
  };
  // Walk the smaller side: k's fan against marked neighbours of r, or the
  // fan of each neighbour of r in search of k.
  long long viaNeighbours = 0;
  forRing([&](int x, int) {
    if (!allowed(x)) viaNeighbours += deg_[static_cast<size_t>(x)];
  });
  bool border = false;
  auto touches = [this](const std::vector<int>& fan, auto&& hit) {
    for (int h : fan)
      if (hit(Dest(h)) || hit(E(Prev(h)).node)) return true;
    return false;
  };
  if (deg_[static_cast<size_t>(k)] <= viaNeighbours) {
    if (++stampGen_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0);
      stampGen_ = 1;
    }
    const int gen = stampGen_;
    forRing([&](int x, int) {
      if (!allowed(x)) stamp_[static_cast<size_t>(x)] = gen;
    });
    Fan(hk, &fanK_, &border);
    return touches(fanK_, [&](int x) { return stamp_[static_cast<size_t>(x)] == gen; });
  }
  bool shared = false;
  forRing([&](int x, int start) {
    if (shared || allowed(x)) return;
    Fan(start, &fanX_, &border);
    shared = touches(fanX_, [k](int y) { return y == k; });
  });
  return shared;
}

bool Decimator::Valid(int e) {
  if (!Live(e)) return false;
  const bool towardsOrigin = st_[static_cast<size_t>(e)].dir != 0 && E(e).twin < 0;
  const int r = towardsOrigin ? Dest(e) : E(e).node;
  const int k = towardsOrigin ? E(e).node : Dest(e);
  const int hr = towardsOrigin ? E(e).next : e;
  const int hk = towardsOrigin ? e : E(e).next;
  const int t = Twin(e);
  // A twin inside its own triangle is no mesh.
  if (t >= 0 && (t == E(e).next || t == Prev(e))) return false;
  // The triangles next to those that go fold first when r has many: test
  // them before the walk about r.
  if (Dist2(r, k) >= kValidLen2) {
    double pr[3], pk[3];
    Pt(r, pr);
    Pt(k, pk);
    for (int h : {hr, t >= 0 ? E(t).next : -1}) {
      if (h < 0) continue;
      const int a = Twin(Prev(h)), b = Twin(h) >= 0 ? E(Twin(h)).next : -1;
      for (int x : {a, b}) {
        if (x < 0 || x == e || x == E(e).next || x == Prev(e)) continue;
        if (t >= 0 && (x == t || x == E(t).next || x == Prev(t))) continue;
        if (Folds(x, pr, pk)) return false;
      }
    }
  }
  bool borderR = false;
  Fan(hr, &fanR_, &borderR);
  // An inner edge may not pull a border node inwards.
  if (t >= 0 && borderR) return false;
  // Every other triangle about the removed node keeps its side.
  if (!KeepsSides(r, k, e, t)) return false;
  // The two nodes may share no neighbour but the far corners of the
  // triangles that go, else the mesh would fold onto itself.
  return !SharesNeighbour(r, k, hk, E(Prev(e)).node, t >= 0 ? E(Prev(t)).node : -1);
}

void Decimator::SetTwin(int e, int twin) {
  if (e < 0) return;
  visitor_.TwinChanged(e, E(e).twin, twin);
  W(e).twin = twin;
}

void Decimator::FixNodeEdge(int node, const std::vector<int>& candidates) {
  std::vector<int>& ne = pin_.NodeEdge();
  if (node < 0 || static_cast<size_t>(node) >= ne.size()) return;
  const int cur = ne[static_cast<size_t>(node)];
  if (Live(cur) && E(cur).node == node) return;
  for (int h : candidates)
    if (Live(h) && E(h).node == node) {
      ne[static_cast<size_t>(node)] = h;
      return;
    }
}

void Decimator::Collapse(int e) {
  const bool towardsOrigin = st_[static_cast<size_t>(e)].dir != 0 && E(e).twin < 0;
  const int r = towardsOrigin ? Dest(e) : E(e).node;
  const int k = towardsOrigin ? E(e).node : Dest(e);
  // fanR_ still holds the fan of r from Valid(e).
  bool border = false;
  const int t = Twin(e);
  int dead[6] = {e, E(e).next, Prev(e), -1, -1, -1};
  if (t >= 0) {
    dead[3] = t;
    dead[4] = E(t).next;
    dead[5] = Prev(t);
  }
  outer_.clear();  // half-edges next to the removed triangles
  int corners[3] = {k, -1, -1};
  // Join the outer neighbours across each removed triangle.
  for (int side = 0; side < 2; ++side) {
    const int tri = side == 0 ? e : t;
    if (tri < 0) continue;
    const int a = E(tri).next, b = Prev(tri);
    const int ta = E(a).twin, tb = E(b).twin;
    SetTwin(ta, tb);
    SetTwin(tb, ta);
    corners[1 + side] = E(b).node;
    for (int x : {ta, tb})
      if (x >= 0) {
        outer_.push_back(x);
        outer_.push_back(E(x).next);
      }
  }
  for (int h : dead) {
    if (h < 0) continue;
    Unqueue(h);
    --deg_[static_cast<size_t>(E(h).node)];
    W(h).next = -1;
    st_[static_cast<size_t>(h)].live = 0;
    liveEdges_ -= 1;
  }
  for (int h : fanR_)
    if (Live(h)) {
      W(h).node = k;
      ++deg_[static_cast<size_t>(k)];
      outer_.push_back(h);
    }
  deg_[static_cast<size_t>(r)] = 0;
  for (int c : corners)
    if (c >= 0) FixNodeEdge(c, outer_);
  Quadric& qk = quad_[static_cast<size_t>(k)];
  const Quadric& qr = quad_[static_cast<size_t>(r)];
  for (size_t i = 0; i < qk.size(); ++i) qk[i] += qr[i];
  // New costs about the kept node, outgoing and incoming.
  const std::vector<int>& ne = pin_.NodeEdge();
  if (static_cast<size_t>(k) >= ne.size()) return;
  Fan(ne[static_cast<size_t>(k)], &fanK_, &border);
  touched_.clear();
  for (int h : fanK_) {
    touched_.push_back(h);
    touched_.push_back(Prev(h));
  }
  for (int h : touched_) ComputeCost(h);
  // Each pair once: an outgoing half-edge queues itself or its twin, an
  // incoming one without twin itself.
  for (int h : fanK_) {
    Requeue(h);
    if (Twin(Prev(h)) < 0) Requeue(Prev(h));
  }
}

const std::vector<int>& Decimator::LiveEdges() {
  liveList_.erase(std::remove_if(liveList_.begin(), liveList_.end(), [this](int e) { return !Live(e); }),
                  liveList_.end());
  return liveList_;
}

int Decimator::Step(double ratio) {
  const int target = static_cast<int>(std::trunc(LiveTriangles() * ratio * 0.5));
  int done = 0;
  int b = 0;
  refused_.clear();
  while (done < target && b < kBuckets) {
    const int e = Front(b);
    if (e < 0) {
      ++b;
      continue;
    }
    if (!Live(e)) {
      Unqueue(e);
      continue;
    }
    if (Valid(e)) {
      Collapse(e);
      ++done;
      b = 0;
    } else {
      refused_.push_back(e);
      st_[static_cast<size_t>(e)].cost = kInvalidCost;
      Put(e, BucketOf(kInvalidCost));
    }
  }
  return done;
}

}  // namespace Halvern::Tarvo::Db::PinLod
