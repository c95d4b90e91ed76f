#pragma once
// Drawing point objects: the marker of one point in the display's current
// pass, shared by the 3D and 2D point classes.
#include "DbApi.h"
#include "common/JsAttr.h"
#include "disp/DispTypes.h"
#include "om/OmTypes.h"

// The drawing of a point object (methods 6 and 117): nothing when the
// display skips the object in its display state (the attribute's last byte,
// signed); otherwise its attribute and layer are put in force
// (CdSetWireAt), the message goes on to the object attached to it, and the
// point's marker is drawn: through the display's buffered point drawing
// while buffer drawing is on (JgVBODisp) and that succeeds, else through the
// marker entry (the 2D entry for dim 2). 0, or the status of a failed forward; 1 (logged) for a
// null argument or a dim other than 2 and 3.
TARVO_DB_API int CdPointDraw(JsObjHandle* h, JsObjMsg* msg, const double* p, int dim, const JsWireAt* at, int layer);

// The marker of a point as the display draws and picks it: flag 0, the
// colour in force (JgActiveWireAt), the point type and size of the
// attribute, the point as floats. Internal.
DiMarkerRec CdPointMarker3(const double p[3], const JsWireAt& at);
DiMarker2Rec CdPointMarker2(const double p[2], const JsWireAt& at);
