// The 3D solver: Levenberg-Marquardt over the free point coordinates and
// radii with a numeric Jacobian, then the statuses from its rank: a
// constraint whose rows add no rank is redundant, geometry that a null
// vector of the Jacobian can move is under-determined.
#include "cons/YeConsSys.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "cons/ConsErr.h"
#include "cons/YeConsCons.h"
#include "cons/YeConsGeom.h"

namespace YeCons {

namespace {

// Moves the free coordinates and radii of the attached geometry until the residual rows of the
// live constraints vanish, then grades constraints and geometry. Solve and DragBase both end in
// Run, which gathers pointers to the unknowns into a Model, lets Minimise write through them, and
// takes the statuses from the Jacobian at the final values. Because values are changed in place,
// each trial step and each failed run has to put the old numbers back. Row offsets, unknown
// indices and the saved values depend on the order of geoms_ and conss_, which must not change
// during a run.
constexpr double kMetTol = 1e-8;  // a constraint is met when every row is below this
constexpr double kStep = 1e-7;    // central-difference step of the Jacobian
constexpr int kMaxIter = 200;

// Lists g itself first, then its parts recursively. A part reached by two routes appears twice, so
// callers that need it once must filter.
void Collect(Prf3GeomDcm* g, std::vector<Prf3GeomDcm*>& out) {
  out.push_back(g);
  std::vector<Prf3GeomDcm*> parts;
  g->Parts(parts);
  for (Prf3GeomDcm* p : parts) Collect(p, out);
}

// The unknowns of one run and which geometry owns each.
struct Model {
  std::vector<double*> vars;                          // free unknowns
  std::map<const Prf3GeomDcm*, std::vector<int>> of;  // geometry (and its parts) -> unknowns
  std::vector<Prf3Cons*> cons;                        // live constraints
  std::vector<int> first;                             // first row of each
  int rows = 0;
};

Eigen::VectorXd Residuals(const Model& m) {
  Eigen::VectorXd r(m.rows);
  for (size_t i = 0; i < m.cons.size(); ++i) m.cons[i]->Residual(r.data() + m.first[i]);
  return r;
}

// Estimates each column from two full residual evaluations, one on either side of the current
// value. The model is const but the unknowns it points to are not: each is shifted in turn and
// given back its exact saved value before the next one.
Eigen::MatrixXd Jacobian(const Model& m) {
  Eigen::MatrixXd j(m.rows, m.vars.size());
  for (size_t c = 0; c < m.vars.size(); ++c) {
    double keep = *m.vars[c];
    *m.vars[c] = keep + kStep;
    Eigen::VectorXd hi = Residuals(m);
    *m.vars[c] = keep - kStep;
    Eigen::VectorXd lo = Residuals(m);
    *m.vars[c] = keep;
    j.col(c) = (hi - lo) / (2.0 * kStep);
  }
  return j;
}

int Met(const Eigen::VectorXd& r, int first, int rows) {
  for (int i = 0; i < rows; ++i)
    if (std::fabs(r[first + i]) > kMetTol) return 0;
  return 1;
}

// Counts singular values above 1e-7 times the largest one, so the rank does not depend on the
// overall scale of the rows. An empty matrix has rank 0; that happens when a sole constraint's
// rows are taken out.
int RankOf(const Eigen::MatrixXd& j) {
  if (j.rows() == 0 || j.cols() == 0) return 0;
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(j);
  svd.setThreshold(1e-7);
  return static_cast<int>(svd.rank());
}

// Levenberg-Marquardt on the model; 1 when every row is met.
int Minimise(const Model& m) {
  if (m.rows == 0) return 1;
  Eigen::VectorXd r = Residuals(m);
  double lambda = 1e-3;
  // Iteration aims for 1e-10, a hundredth of the tolerance used by Met, so an accepted solution
  // does not sit right at the limit. Stopping early is not failure in itself: the check after the
  // loop decides.
  for (int it = 0; it < kMaxIter && r.lpNorm<Eigen::Infinity>() > kMetTol * 1e-2; ++it) {
    if (m.vars.empty()) break;
    Eigen::MatrixXd j = Jacobian(m);
    Eigen::MatrixXd a = j.transpose() * j;
    Eigen::VectorXd g = j.transpose() * r;
    std::vector<double> keep;
    for (double* v : m.vars) keep.push_back(*v);
    int accepted = 0;
    for (int tries = 0; tries < 12 && !accepted; ++tries) {
      Eigen::MatrixXd d = a;
      // The damping makes the system solvable even when the constraints leave freedom and the
      // plain normal matrix is singular. A small lambda gives nearly a Gauss-Newton step, a large
      // one a short step down the gradient.
      d.diagonal().array() += lambda;
      Eigen::VectorXd step = d.ldlt().solve(-g);
      for (size_t c = 0; c < m.vars.size(); ++c) *m.vars[c] = keep[c] + step[c];
      Eigen::VectorXd rn = Residuals(m);
      // A step is kept only if it lowers the sum of squares with finite residuals. From lambda
      // 0.001, a rejection restores the unknowns and retries with 0.004; an acceptance would
      // continue with about 0.00033. Twelve rejections in a row end the search.
      if (rn.allFinite() && rn.squaredNorm() < r.squaredNorm()) {
        r = rn;
        lambda = std::max(lambda / 3.0, 1e-12);
        accepted = 1;
      } else {
        for (size_t c = 0; c < m.vars.size(); ++c) *m.vars[c] = keep[c];
        lambda *= 4.0;
      }
    }
    if (!accepted) break;
  }
  for (size_t i = 0; i < m.cons.size(); ++i)
    if (!Met(r, m.first[i], m.cons[i]->Rows())) return 0;
  return 1;
}

// Fixed geometry and what it is made of.
std::set<const Prf3GeomDcm*> Locked(const std::vector<Prf3GeomDcm*>& geoms) {
  std::set<const Prf3GeomDcm*> locked;
  for (Prf3GeomDcm* g : geoms)
    if (g->IsFixed()) {
      std::vector<Prf3GeomDcm*> all;
      Collect(g, all);
      locked.insert(all.begin(), all.end());
    }
  return locked;
}

}  // namespace

Prf3Sys::Prf3Sys() = default;

// Attached objects may outlive the system, so each is told to forget it; none is deleted here.
Prf3Sys::~Prf3Sys() {
  for (Prf3GeomDcm* g : geoms_) g->DropSys();
  for (Prf3Cons* c : conss_) c->DropSys();
}

Prf3Sys* Prf3Sys::GetSys() { return this; }

void Prf3Sys::Attach(Prf3GeomDcm* g) { geoms_.push_back(g); }

// Every constraint is told about the departing geometry, so that later runs do not work on a
// constraint still tied to it.
void Prf3Sys::Detach(Prf3GeomDcm* g) {
  geoms_.erase(std::remove(geoms_.begin(), geoms_.end(), g), geoms_.end());
  for (Prf3Cons* c : conss_) c->DropGeom(g);
}

void Prf3Sys::Attach(Prf3Cons* c) { conss_.push_back(c); }

void Prf3Sys::Detach(Prf3Cons* c) { conss_.erase(std::remove(conss_.begin(), conss_.end(), c), conss_.end()); }

// Resets statuses and flags only; coordinates and radii keep their current values.
int Prf3Sys::ResetSys() {
  for (Prf3GeomDcm* g : geoms_) {
    g->SetStatus(g->IsFixed() ? kC3AlnWell : kC3AlnUnconstrained);
    g->ClearModFlag();
  }
  for (Prf3Cons* c : conss_) c->SetStatus(c->Live() ? kC3AlnUnsolved : kC3AlnIgnored);
  return 0;
}

int Prf3Sys::Solve() { return Run({}, "Solve"); }

// Shifts the points first and then solves around them. A count of 0 is accepted even with null
// objects, though delta must still be given, and amounts to a plain solve.
int Prf3Sys::DragBase(int count, const Prf3GeomDcm** objects, JsPoint* delta) {
  if (count < 0) return ConsErrLog(kConsErrCount, "DragBase", count);
  if (!delta || (count > 0 && !objects)) return ConsErrLog(kConsErrNullArg, "DragBase");
  for (int i = 0; i < count; ++i)
    if (!objects[i]) return ConsErrLog(kConsErrNullArg, "DragBase");
  // The points the drag carries, each once; fixed ones stay.
  std::vector<Prf3GeomDcm*> moved;
  for (int i = 0; i < count; ++i) Collect(const_cast<Prf3GeomDcm*>(objects[i]), moved);
  const std::set<const Prf3GeomDcm*> locked = Locked(geoms_);
  // Two dragged lines sharing a point would list it twice and shift it by twice delta, hence the
  // search before adding.
  std::vector<Prf3Point*> pts;
  for (Prf3GeomDcm* g : moved)
    if (g->identityYe() == kC3GmPoint && !locked.count(g) && std::find(pts.begin(), pts.end(), g) == pts.end())
      pts.push_back(static_cast<Prf3Point*>(g));
  std::vector<JsPoint> before;
  for (Prf3Point* p : pts) before.push_back(p->GetDef());
  for (Prf3Point* p : pts) {
    JsPoint q = p->GetDef();
    p->SetDef({q.x + delta->x, q.y + delta->y, q.z + delta->z});
  }
  // Holding the points makes the rest of the model follow them. If that fails, Run has put back
  // the values it started from, which already include the shift, so the second run starts at the
  // requested position with the points free.
  std::vector<const Prf3GeomDcm*> held(pts.begin(), pts.end());
  int st = Run(held, "DragBase");
  // Held where they were asked to go, the constraints may not be met: let
  // the dragged points give way.
  if (st != 0) st = Run({}, "DragBase");
  if (st != 0)
    for (size_t i = 0; i < pts.size(); ++i) pts[i]->SetDef(before[i]);
  // Run compares against values saved after the shift and cannot see the drag itself, so the flags
  // are set here against the positions from before it.
  for (size_t i = 0; i < pts.size(); ++i) {
    JsPoint q = pts[i]->GetDef();
    if (q.x != before[i].x || q.y != before[i].y || q.z != before[i].z) pts[i]->SetMod(1);
  }
  return st;
}

int Prf3Sys::Run(const std::vector<const Prf3GeomDcm*>& held, const char* op) {
  // Fixed geometry holds what it is made of.
  std::set<const Prf3GeomDcm*> locked = Locked(geoms_);
  locked.insert(held.begin(), held.end());
  Model m;
  std::map<double*, int> index;
  // Locked geometry contributes no unknowns. A held point is locked alone, so the radius of a
  // circle around it can still change.
  for (Prf3GeomDcm* g : geoms_) {
    if (locked.count(g)) continue;
    std::vector<double*> own;
    g->OwnVars(own);
    for (double* v : own) {
      index[v] = static_cast<int>(m.vars.size());
      m.vars.push_back(v);
    }
  }
  // Maps each geometry to the unknowns of its whole tree, so a line with two free end points gets
  // six indices. Values missing from index are locked and are left out.
  for (Prf3GeomDcm* g : geoms_) {
    std::vector<Prf3GeomDcm*> all;
    Collect(g, all);
    std::vector<int>& ids = m.of[g];
    for (Prf3GeomDcm* p : all) {
      std::vector<double*> own;
      p->OwnVars(own);
      for (double* v : own)
        if (index.count(v)) ids.push_back(index[v]);
    }
  }
  for (Prf3Cons* c : conss_) {
    if (!c->Live()) {
      c->SetStatus(kC3AlnIgnored);
      continue;
    }
    m.cons.push_back(c);
    m.first.push_back(m.rows);
    m.rows += c->Rows();
  }
  // Saves the values of all attached geometry, locked or not, in the order that the restore and
  // the comparison for the modification flags walk through again.
  std::vector<double> before;
  for (Prf3GeomDcm* g : geoms_) {
    std::vector<double*> own;
    g->OwnVars(own);
    for (double* v : own) before.push_back(*v);
  }
  int ok = Minimise(m);
  if (!ok) {
    // What could not be met is reported where it stood.
    size_t back = 0;
    for (Prf3GeomDcm* g : geoms_) {
      std::vector<double*> own;
      g->OwnVars(own);
      for (double* v : own) *v = before[back++];
    }
  }
  // Evaluated afresh because a failed run has just been rolled back: the statuses then describe
  // the starting values, not the last trial.
  Eigen::VectorXd r = Residuals(m);
  Eigen::MatrixXd j = Jacobian(m);
  int rank = RankOf(j);
  // Constraint statuses: met or not, adding rank or not.
  std::set<const Prf3GeomDcm*> unmet, inconsistent, touched;
  for (size_t i = 0; i < m.cons.size(); ++i) {
    Prf3Cons* c = m.cons[i];
    Eigen::MatrixXd rest(m.rows - c->Rows(), j.cols());
    int row = 0;
    for (int k = 0; k < m.rows; ++k)
      if (k < m.first[i] || k >= m.first[i] + c->Rows()) rest.row(row++) = j.row(k);
    // A constraint is dependent if the rank stays the same without its rows. Two identical one-row
    // constraints give rank 1 with either removed, so both are reported as over when met. One
    // acting on locked geometry alone has zero rows and is dependent too.
    int dependent = RankOf(rest) == rank;
    int met = Met(r, m.first[i], c->Rows());
    c->SetStatus(met ? (dependent ? kC3AlnOver : kC3AlnWell) : (dependent ? kC3AlnInconsistent : kC3AlnUnsolved));
    for (Prf3GeomDcm* g : c->Geometry()) {
      std::vector<Prf3GeomDcm*> all;
      Collect(g, all);
      for (Prf3GeomDcm* p : all) {
        touched.insert(p);
        if (!met) (dependent ? inconsistent : unmet).insert(p);
      }
    }
  }
  // The directions the constraints leave free.
  Eigen::MatrixXd nullv;
  if (j.cols() > 0) {
    if (j.rows() == 0) {
      nullv = Eigen::MatrixXd::Identity(j.cols(), j.cols());
    } else {
      // The full V is needed because a thin one lacks null vectors when rows are fewer than
      // unknowns. Singular values come in descending order, so the last columns span the free
      // motions: one distance row between two free points has rank 1 of 6, leaving 5 columns.
      Eigen::JacobiSVD<Eigen::MatrixXd> svd(j, Eigen::ComputeFullV);
      nullv = svd.matrixV().rightCols(j.cols() - rank);
    }
  }
  size_t at = 0;
  for (Prf3GeomDcm* g : geoms_) {
    std::vector<Prf3GeomDcm*> all;
    Collect(g, all);
    auto any = [&](const std::set<const Prf3GeomDcm*>& s) {
      return std::any_of(all.begin(), all.end(), [&](Prf3GeomDcm* p) { return s.count(p) > 0; });
    };
    int free = 0;
    for (int id : m.of[g])
      for (Eigen::Index k = 0; k < nullv.cols(); ++k)
        if (std::fabs(nullv(id, k)) > 1e-6) free = 1;
    // The order of the tests sets the priority: a conflict anywhere in the tree outranks an unmet
    // constraint, and both outrank freedom. Fixed geometry has no indices, so free stays 0 and it
    // reads as well unless a constraint on it failed.
    int st = any(inconsistent) ? kC3AlnInconsistent
             : any(unmet)      ? kC3AlnUnsolved
             : free == 0       ? kC3AlnWell
             : any(touched)    ? kC3AlnUnder
                               : kC3AlnUnconstrained;
    g->SetStatus(st);
    std::vector<double*> own;
    g->OwnVars(own);
    int mod = 0;
    for (double* v : own) mod |= (*v != before[at++]);
    if (mod) g->SetMod(1);
  }
  // Composite geometry moved when any of its parts did.
  for (Prf3GeomDcm* g : geoms_) {
    std::vector<Prf3GeomDcm*> all;
    Collect(g, all);
    if (std::any_of(all.begin(), all.end(), [](Prf3GeomDcm* p) { return p->IsMod() != 0; })) g->SetMod(1);
    if (g->identityYe() == kC3GmCurve && g->IsMod()) {
      auto* cv = static_cast<Prf3Curve*>(g);
      if (cv->Maintains()) cv->CalKnots();
    }
  }
  if (!ok) {
    ConsErrLog(kConsErrNoConverge, op);
    return kC3SolveNoConverge;
  }
  return 0;
}

}  // namespace YeCons
