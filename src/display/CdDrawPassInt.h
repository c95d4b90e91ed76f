#pragma once
// Internal: the passes the pipeline's files share. Each returns 0 to go on
// and non-zero to stop the pipeline.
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
// The fade methods on and off (only while a fade shell is shown).
void FadeOn();
void FadeOff();
// A sketch target (2D or 3D).
bool SketchTarget();

// The section-tool start every style runs first (non-zero when the tool's
// depth layers stopped), the dynamic-section pass and the real-time echo.
int SectToolStart(const Req& r);
int DynSectionPass(const Req& r);
int RealTimeEcho(const Req& r);

}  // namespace Halvern::Tarvo::Db::DrawPass
