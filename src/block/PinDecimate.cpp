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

}  // namespace

float BucketBound(int i) { return i < 0 || i > kLastBucket ? 0.0f : Bounds()[static_cast<size_t>(i)]; }

int BucketOf(float cost) {
  const auto& b = Bounds();
  for (int i = 0; i < kBuckets; ++i)
    if (b[static_cast<size_t>(i)] > cost) return i;
  return kLastBucket;
}

void QuadricAdd(Quadric& q, const double n[3], double w, double weight) {
  const double t[10] = {n[0] * n[0], n[0] * n[1], n[1] * n[1], n[0] * n[2], n[1] * n[2],
                        n[2] * n[2], n[0] * w,    n[1] * w,    n[2] * w,    w * w};
  for (int k = 0; k < 10; ++k) q[static_cast<size_t>(k)] += static_cast<float>(weight * t[k]);
}

double QuadricError(const Quadric& q, const double p[3]) {
  const double x = p[0], y = p[1], z = p[2];
  const double quad = q[0] * x * x + 2.0 * q[1] * x * y + q[2] * y * y + 2.0 * q[3] * x * z + 2.0 * q[4] * y * z +
                      q[5] * z * z;
  return quad + 2.0 * (q[6] * x + q[7] * y + q[8] * z) + q[9];
}

Decimator::Decimator(JK::PIN& pin, JK::TPinManipulationVisitor& visitor)
    : pin_(pin),
      visitor_(visitor),
      quad_(static_cast<size_t>(pin.NodeCount()), Quadric{}),
      cost_(static_cast<size_t>(pin.EdgeCount()), 0.0f),
      dir_(static_cast<size_t>(pin.EdgeCount()), 0),
      bucket_(static_cast<size_t>(pin.EdgeCount()), -1),
      place_(static_cast<size_t>(pin.EdgeCount()), -1) {}

bool Decimator::Live(int e) const {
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

void Decimator::Pt(int node, double p[3]) const {
  const JK::TPoint<double>& q = pin_.NodeAt(node);
  p[0] = q.x;
  p[1] = q.y;
  p[2] = q.z;
}

int Decimator::LiveTriangles() const {
  int n = 0;
  for (int e = 0; e < pin_.EdgeCount(); ++e)
    if (E(e).next != -1) ++n;
  return n / 3;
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
    const int t = E(Prev(cur)).twin;
    if (t < 0 || !Live(t)) {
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
    const int t = E(cur).twin;
    if (t < 0 || !Live(t)) break;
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
    const int t = E(side).twin;
    have = t >= 0 && Live(t) && FaceNormal(t, n);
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
  dir_[i] = 0;
  if (E(e).twin >= 0) {
    cost_[i] = static_cast<float>(c1);
    return;
  }
  const double c2 = std::max(0.0, QuadricError(quad_[static_cast<size_t>(d)], po));
  if (c2 < c1) dir_[i] = 1;
  cost_[i] = static_cast<float>(0.5 * (c1 + c2));
}

void Decimator::Unqueue(int e) {
  const size_t i = static_cast<size_t>(e);
  const int b = bucket_[i];
  if (b < 0) return;
  std::vector<int>& q = queue_[static_cast<size_t>(b)];
  const int at = place_[i];
  const int last = q.back();
  q[static_cast<size_t>(at)] = last;
  place_[static_cast<size_t>(last)] = at;
  q.pop_back();
  bucket_[i] = -1;
  place_[i] = -1;
}

void Decimator::Put(int e, int bucket) {
  Unqueue(e);
  std::vector<int>& q = queue_[static_cast<size_t>(bucket)];
  place_[static_cast<size_t>(e)] = static_cast<int>(q.size());
  bucket_[static_cast<size_t>(e)] = static_cast<int16_t>(bucket);
  q.push_back(e);
}

void Decimator::Requeue(int e) {
  if (!Live(e)) {
    Unqueue(e);
    return;
  }
  const int t = E(e).twin;
  int pick = e;
  if (t >= 0 && Live(t)) {
    const float ce = cost_[static_cast<size_t>(e)], ct = cost_[static_cast<size_t>(t)];
    // Equal costs (flat regions give 0 on both sides) go to the lower index.
    pick = ct < ce || (ct == ce && t < e) ? t : e;
    Unqueue(pick == e ? t : e);
  }
  Put(pick, BucketOf(cost_[static_cast<size_t>(pick)]));
}

void Decimator::Prepare() {
  const int n = pin_.EdgeCount();
  // The collapses walk about nodes from their node-to-edge entries.
  pin_.RebuildNodeEdge();
  for (Quadric& q : quad_) q.fill(0.0f);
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

bool Decimator::Valid(int e) {
  if (!Live(e)) return false;
  const bool towardsOrigin = dir_[static_cast<size_t>(e)] != 0 && E(e).twin < 0;
  const int r = towardsOrigin ? Dest(e) : E(e).node;
  const int k = towardsOrigin ? E(e).node : Dest(e);
  const int hr = towardsOrigin ? E(e).next : e;
  const int hk = towardsOrigin ? e : E(e).next;
  const int t = E(e).twin >= 0 && Live(E(e).twin) ? E(e).twin : -1;
  std::vector<int> fanR, fanK;
  bool borderR = false, borderK = false;
  Fan(hr, &fanR, &borderR);
  Fan(hk, &fanK, &borderK);
  // An inner edge may not pull a border node inwards.
  if (t >= 0 && borderR) return false;
  // The two nodes may share no neighbour but the far corners of the
  // triangles that go, else the mesh would fold onto itself.
  auto ring = [this](const std::vector<int>& fan) {
    std::vector<int> v;
    for (int h : fan) {
      v.push_back(Dest(h));
      v.push_back(E(Prev(h)).node);
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  };
  const std::vector<int> nr = ring(fanR), nk = ring(fanK);
  std::vector<int> common;
  std::set_intersection(nr.begin(), nr.end(), nk.begin(), nk.end(), std::back_inserter(common));
  std::vector<int> far = {E(Prev(e)).node};
  if (t >= 0) far.push_back(E(Prev(t)).node);
  for (int c : common)
    if (c != r && c != k && std::find(far.begin(), far.end(), c) == far.end()) return false;
  // The fold test of every other triangle about the removed node.
  double pr[3], pk[3], d[3];
  Pt(r, pr);
  Pt(k, pk);
  Sub(pk, pr, d);
  if (Dot(d, d) < kValidLen2) return true;
  for (int h : fanR) {
    if (h == hr) continue;
    if (t >= 0 && (h == t || h == E(t).next || h == Prev(t))) continue;
    if (h == e || h == E(e).next || h == Prev(e)) continue;
    // The edge opposite r is next(h); its plane perpendicular to the triangle.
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
    if (!(dk >= 0.0 && dk >= 0.5 * dr)) return false;
  }
  return true;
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
  const bool towardsOrigin = dir_[static_cast<size_t>(e)] != 0 && E(e).twin < 0;
  const int r = towardsOrigin ? Dest(e) : E(e).node;
  const int k = towardsOrigin ? E(e).node : Dest(e);
  const int hr = towardsOrigin ? E(e).next : e;
  std::vector<int> fanR;
  bool border = false;
  Fan(hr, &fanR, &border);
  const int t = E(e).twin >= 0 && Live(E(e).twin) ? E(e).twin : -1;
  std::vector<int> dead = {e, E(e).next, Prev(e)};
  if (t >= 0) dead.insert(dead.end(), {t, E(t).next, Prev(t)});
  std::vector<int> outer;  // half-edges next to the removed triangles
  std::vector<int> corners = {k};
  // Join the outer neighbours across each removed triangle.
  for (int tri : {e, t}) {
    if (tri < 0) continue;
    const int a = E(tri).next, b = Prev(tri);
    const int ta = E(a).twin, tb = E(b).twin;
    SetTwin(ta, tb);
    SetTwin(tb, ta);
    corners.push_back(E(b).node);
    for (int x : {ta, tb})
      if (x >= 0) {
        outer.push_back(x);
        outer.push_back(E(x).next);
      }
  }
  for (int h : dead) {
    Unqueue(h);
    W(h).next = -1;
  }
  for (int h : fanR)
    if (E(h).next != -1) W(h).node = k;
  for (int h : fanR)
    if (E(h).next != -1) outer.push_back(h);
  for (int c : corners) FixNodeEdge(c, outer);
  Quadric& qk = quad_[static_cast<size_t>(k)];
  const Quadric& qr = quad_[static_cast<size_t>(r)];
  for (size_t i = 0; i < qk.size(); ++i) qk[i] += qr[i];
  // New costs about the kept node, outgoing and incoming.
  const std::vector<int>& ne = pin_.NodeEdge();
  if (static_cast<size_t>(k) >= ne.size()) return;
  std::vector<int> fanK;
  Fan(ne[static_cast<size_t>(k)], &fanK, &border);
  std::vector<int> touched;
  for (int h : fanK) {
    touched.push_back(h);
    touched.push_back(Prev(h));
  }
  for (int h : touched) ComputeCost(h);
  for (int h : touched) Requeue(h);
}

int Decimator::Step(double ratio) {
  const int target = static_cast<int>(std::trunc(LiveTriangles() * ratio * 0.5));
  int done = 0;
  int b = 0;
  refused_.clear();
  while (done < target && b < kBuckets) {
    std::vector<int>& q = queue_[static_cast<size_t>(b)];
    if (q.empty()) {
      ++b;
      continue;
    }
    const int e = q.front();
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
      cost_[static_cast<size_t>(e)] = kInvalidCost;
      Put(e, BucketOf(kInvalidCost));
    }
  }
  return done;
}

}  // namespace Halvern::Tarvo::Db::PinLod
