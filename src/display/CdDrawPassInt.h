#pragma once
// Internal: the passes the pipeline's files share. Each returns 0 to go on
// and non-zero to stop the pipeline.
#include <optional>

#include "access/CdScope.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::DrawPass {

// The request, object and depth of one pipeline run.
struct Req {
  int request;
  JsObjHandle* object;
  int depth;
};

// Faces or facets set up for the message's face phase, wires for its edge
// phase.
void PhaseFaces();
void PhaseEdges();
// While a fade shell is shown, message 116 of the fading classes answers as
// their message 114 for the scope; the handlers they had come back at its
// end, on every way out.
class FadeScope {
 public:
  FadeScope();
  FadeScope(const FadeScope&) = delete;
  FadeScope& operator=(const FadeScope&) = delete;

 private:
  std::optional<CdMethodScopeRestore> kept_[2];
};
// A sketch target (2D or 3D).
bool SketchTarget();

// The section-tool start every style runs first (non-zero when the tool's
// depth layers stopped), the dynamic-section pass and the real-time echo.
int SectToolStart(const Req& r);
int DynSectionPass(const Req& r);
int RealTimeEcho(const Req& r);

}  // namespace Halvern::Tarvo::Db::DrawPass
