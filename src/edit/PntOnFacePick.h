#pragma once
// Internal: the pieces the point-on-face searches share: the scope of the
// point tolerance, the box test against a line, the signed hit distance, the
// choice of one hit among a face's trimmed intersection records, and the
// escape poll before each box or face.
#include "DbApi.h"
#include "core/JkEsc.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"

// JgTolPoint set to tol for one scope and given back on every way out.
class JkTolPointScope {
 public:
  explicit JkTolPointScope(double tol) : saved_(JgTolPoint) { JgTolPoint = tol; }
  ~JkTolPointScope() { JgTolPoint = saved_; }
  JkTolPointScope(const JkTolPointScope&) = delete;
  JkTolPointScope& operator=(const JkTolPointScope&) = delete;

 private:
  double saved_;
};

// Whether the line p + t dir (dir a unit vector) passes a 3D box at
// JgTolPoint: it meets the box, and it runs both ways, or enters the box at
// or ahead of p, or p lies in the box. *entry (may be null): the line
// parameter at which it enters the box.
bool JkPntOnFcBoxPasses(const double* box, const double* p, const double* dir, int bothWays, double* entry = nullptr);

// |hit - p|, negated when hit lies behind p along dir.
double JkPntOnFcSignedDist(const double* p, const double* dir, const JsPoint& hit);

// The hit a search over many faces keeps: its signed distance (the start
// value until one is taken), its trimmed flag and its points.
struct JkPntOnFcBest {
  double dist;
  bool taken = false;
  int trimmed = 0;
  double uv[2] = {0.0, 0.0};
  double pnt[3] = {0.0, 0.0, 0.0};
  explicit JkPntOnFcBest(double start) : dist(start) {}
  void Take(double sd, int trim, const double* u, const double* q) {
    taken = true;
    dist = sd;
    trimmed = trim;
    uv[0] = u[0];
    uv[1] = u[1];
    for (int k = 0; k < 3; ++k) pnt[k] = q[k];
  }
};

// The hit taken from the trimmed records of hits (JsGenIsect, line on side 0,
// the face's surface on side 1) of the line curve: a record counts when loose
// is set or it is an isolated point whose gap is below ti * 0.1; its line
// parameter is its point's, or its overlap's start (nearest) or end
// (farthest). Nearest takes the smallest parameter below 1e20, farthest the
// largest above 0. *taken 1 with *uv and *pnt set, or 0. 1 when an
// evaluation fails.
int JkPntOnFcPick(JsListObj* hits, const JsNurbCurv* line, double ti, int loose, int farthest, JsPoint2* uv,
                  JsPoint* pnt, int* taken);
#ifdef TARVO_TEST_HOOKS
// JkPntOnFcPick for the library's tests.
TARVO_DB_API int JkPntOnFcPickTest(JsListObj* hits, const JsNurbCurv* line, double ti, int loose, int farthest,
                                   JsPoint2* uv, JsPoint* pnt, int* taken);
#endif  // TARVO_TEST_HOOKS
