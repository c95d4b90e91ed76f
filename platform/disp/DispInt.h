#pragma once
// Inside the display layer only: the recording helper and the shared state.
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "disp/DispErr.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

// Extends the measured extent of diZoomAllExt while device 5 is selected.
void DiMeasure(int dim, const double* pts, int n);
void DiViewResetAll();
void DiTextResetAll();
void DiNoteResetAll();
void DiGlyphResetAll();

// Builds one log entry: Rec("diMatPush").i(3).r(0.5).pts(3, p, n).done(status).
// Double points are read where they lie (they must outlive done()); float
// points are widened once. The log keeps its own copy.
class Rec {
 public:
  explicit Rec(const char* call) : call_(call) {}
  Rec& i(int v) {
    if (ni_ < 8) ints_[ni_++] = v;
    return *this;
  }
  Rec& r(double v) {
    if (nr_ < 8) reals_[nr_++] = v;
    return *this;
  }
  Rec& t(const char* s) {
    text_ = s ? s : "";
    return *this;
  }
  Rec& pts(int dim, const double* p, int n) {
    dim_ = dim;
    if (p && n > 0) {
      pts_ = p;
      n_ = n;
    }
    return *this;
  }
  Rec& pts(int dim, const float* p, int n) {
    dim_ = dim;
    if (p && n > 0) {
      wide_.assign(p, p + static_cast<size_t>(n) * dim);
      pts_ = wide_.data();
      n_ = n;
    }
    return *this;
  }
  // The call's status; 1 when the call succeeded but its entry could not be
  // kept (logged by the log), since the entry is what the call leaves.
  int done(int status) {
    if (dim_ > 0 && pts_) DiMeasure(dim_, pts_, n_);
    const int at = GlRecAdd(call_, ints_, ni_, reals_, nr_, dim_, pts_, dim_ > 0 ? n_ : 0, text_.c_str(), status);
    return status == 0 && at == kGlRecNone ? 1 : status;
  }

 private:
  const char* call_;
  int ints_[8] = {};
  int ni_ = 0;
  double reals_[8] = {};
  int nr_ = 0;
  int dim_ = 0;
  const double* pts_ = nullptr;
  int n_ = 0;
  std::vector<double> wide_;
  std::string text_;
};

// count items of `per` values each: a negative count, a count whose values
// an int cannot number, or a null array with items are refused (logged).
inline bool DiBadPoints(const char* call, int count, const void* p, int per = 1) {
  if (count < 0) {
    DiErrLog(kDispErrBadCount, call, count);
    return true;
  }
  if (count > INT_MAX / per) {
    DiErrLog(kDispErrRange, call, count, INT_MAX / per);
    return true;
  }
  if (count > 0 && !p) {
    DiErrLog(kDispErrNullPoints, call, count);
    return true;
  }
  return false;
}

// Runs f, turning any exception into status 1 with an out-of-memory or
// internal-error entry in the error log; nothing escapes an exported call.
template <class F>
int DiGuard(const char* call, F&& f) {
  try {
    return f();
  } catch (...) {
    return DiErrCaught(call);
  }
}

DiAnswers DiDefaultAnswers();

// Process-wide display state; a fresh one is the start state.
struct DiState {
  std::vector<JsMat3> stack{JgIdentMat3};  // stack[0] is the base matrix; never empty
  std::vector<std::vector<JsMat3>> saved;  // diMatSave states
  DiAnswers answers = DiDefaultAnswers();
  bool pickedSet = false;
  std::vector<int> picked;   // test-set picked ids
  bool colorPick = false;    // a colour pick is running
  std::vector<int> pickIds;  // ids set during the colour pick
  int entryCalls = 0;        // drawing-entry calls of the pick pass
  std::map<std::string, std::pair<int, int>> images;
  int shader = 0;
  int zbuffer = 1;
  int tmpZbufferOff = 0;
  int depthMask = 1;
  int shadeModel = 2;
  int backFaces = 0;
  int cull = 0;  // 0 none, 1 back, 2 front
  int flushes = 0;
  int device = 0;
};
DiState& DiSt();

// Copies the stack top into the draw state and the active display record.
void DiSyncMatrix();
// Top of the matrix stack.
const JsMat3& DiTop();

// Matrix helpers (p' = R p + t, rows i = (R_i0, R_i1, R_i2, t_i)).
void DiMatMul(const JsMat3& a, const JsMat3& b, JsMat3* out);  // out = a * b (b first)
int DiMatInv(const JsMat3& a, JsMat3* out);                    // 0, or 1 when singular
void DiMatApply(const JsMat3& m, const double in[3], double out[3]);
void DiMatApplyDir(const JsMat3& m, const double in[3], double out[3]);
bool DiFinite(const double* v, int n);

// View maps of the current viewport. Local: the view frame's coordinates;
// device: window pixels (x right, y up), depth the local z.
const DiViewRec& DiCurView();
double DiViewScale(const DiViewRec& v);  // pixels per world unit
void DiWorldToDev(const DiViewRec& v, const double w[3], double d[3]);
void DiDevToWorld(const DiViewRec& v, const double d[3], double w[3]);
void DiObjToDevD(const double o[3], double d[3]);  // through the stack top

// World (or, through the stack top, object) points to the device of one
// view: the view's inverse is worked out once for a run of points.
class DiDevMap {
 public:
  explicit DiDevMap(const DiViewRec& v);
  void world(const double w[3], double d[3]) const;
  void object(const double o[3], double d[3]) const;  // through the stack top

 private:
  JsMat3 inv_;
  bool invOk_;
  double s_, cx_, cy_;
};

// Resets the display records and environments (DispPubVars.cpp).
void DiPubVarsResetAll();
void DiEnvResetAll();
// Resets the buffer store (DispVbo.cpp) and the shader registry (DispShader.cpp).
void DiVboResetAll();
void DiShaderResetAll();
// Palette index whose colour equals rgb, -1 when none.
int DiPaletteIndex(const uint8_t rgb[3]);
// Answer of a drawing entry: non-zero for a hit while a pick pass runs.
int DiEntryHit();
