// The draw log: every recorded call with the state in force, kept in place
// until it is cleared.
#include "gl/GlRec.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "gl/GlErr.h"

namespace {

struct Stored {
  GlRecEntry entry;
  std::string call;
  std::string text;
  std::vector<double> points;
};

// A deque keeps every stored entry in place as the log grows, so the
// pointers handed out by GlRecGet stay valid until the log is cleared.
std::deque<Stored>& Log() {
  static std::deque<Stored> log;
  return log;
}

GlRecState StartState() {
  GlRecState s{};
  s.matrix = JgIdentMat3;
  s.colorIndex = -1;
  return s;
}

GlRecState& State() {
  static GlRecState state = StartState();
  return state;
}

}  // namespace

int GlRecAdd(const char* call, const int* ints, int nInts, const double* reals, int nReals, int dim,
             const double* points, int nPoints, const char* text, int status) {
  try {
    // Built aside and moved in whole, so that a failure leaves no part of
    // an entry in the log.
    Stored s;
    s.call = call ? call : "";
    s.text = text ? text : "";
    GlRecEntry& e = s.entry;
    e = GlRecEntry{};
    if (ints && nInts > 0) {
      e.nInts = nInts > 8 ? 8 : nInts;
      for (int k = 0; k < e.nInts; ++k) e.ints[k] = ints[k];
    }
    if (reals && nReals > 0) {
      e.nReals = nReals > 8 ? 8 : nReals;
      for (int k = 0; k < e.nReals; ++k) e.reals[k] = reals[k];
    }
    if (points && nPoints > 0 && (dim == 2 || dim == 3)) {
      s.points.assign(points, points + static_cast<size_t>(nPoints) * dim);
      e.dim = dim;
      e.nPoints = nPoints;
    }
    e.status = status;
    e.state = State();
    auto& log = Log();
    log.push_back(std::move(s));
    // The texts and points now live in the log's own element.
    Stored& kept = log.back();
    kept.entry.call = kept.call.c_str();
    kept.entry.text = kept.text.c_str();
    kept.entry.points = kept.points.empty() ? nullptr : kept.points.data();
    return static_cast<int>(log.size()) - 1;
  } catch (...) {
    GlErrCaught("GlRecAdd");
    return kGlRecNone;
  }
}

GlRecState* GlRecStateGet() { return &State(); }

void GlRecStateReset() { State() = StartState(); }

int GlRecCount() { return static_cast<int>(Log().size()); }

int GlRecGet(int i, GlRecEntry* out) {
  auto& log = Log();
  if (!out || i < 0 || static_cast<size_t>(i) >= log.size()) return 1;
  *out = log[static_cast<size_t>(i)].entry;
  return 0;
}

int GlRecFind(const char* call, int from) {
  if (!call) return kGlRecNone;
  auto& log = Log();
  if (from < 0) from = 0;
  for (size_t i = static_cast<size_t>(from); i < log.size(); ++i)
    if (log[i].call == call) return static_cast<int>(i);
  return kGlRecNone;
}

int GlRecFindLast(const char* call) {
  if (!call) return kGlRecNone;
  auto& log = Log();
  for (size_t i = log.size(); i-- > 0;)
    if (log[i].call == call) return static_cast<int>(i);
  return kGlRecNone;
}

int GlRecCountOf(const char* call) {
  if (!call) return 0;
  int n = 0;
  for (const auto& s : Log())
    if (s.call == call) ++n;
  return n;
}

void GlRecClear() { Log().clear(); }
