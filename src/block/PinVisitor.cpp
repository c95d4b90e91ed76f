// The base visits of a point-index mesh visitor: each goes on.
#include "block/PinVisitor.h"

int PinVisitor::VisitVtx(int, const JsPoint*) { return 0; }
int PinVisitor::VisitEdge(int, const JsPoint*, const JsPoint*) { return 0; }
int PinVisitor::VisitFace(int, const JsPoint*, const JsPoint*, const JsPoint*) { return 0; }
