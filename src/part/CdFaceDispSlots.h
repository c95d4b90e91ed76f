#pragma once
// The display, curve-display and triangulation services the face display
// and picking call before their owners exist: one call table,
// filled by those owners when they arrive (tests fill it with doubles).
// What each caller does while a slot is unset is its row in src/README.md.
#include <cstdint>

#include "DbApi.h"
#include "disp/DispTypes.h"
#include "om/OmTypes.h"

struct JsNurbSurf;

// The display's settings and render tests as a face draw, pick or
// hand-over reads them, answered in one record.
struct JsCdFaceDispState {
  int32_t drawMode;          // the draw-mode setting: 1 facets, 2 isolines and shaded edges
  int32_t renderCond;        // further render conditions hold (isolines drawn in another render mode)
  int32_t analysisColour;    // the analysis mode asks for the analysis colour (the planar highlight)
  int32_t analysisNoShader;  // the analysis state selects no shader
  int32_t analysisShader;    // the analysis setting asks for the analysis shader
  int32_t analysis9;         // render mode 4 with analysis 9: back to the analysis shader after a draw
  int32_t backFaces;         // the display draws back faces (no cone test)
  int32_t noConeTest;        // a further setting switches the cone test off
  int32_t dynSectNoShader;   // a dynamic-section state forbids shaders
  int32_t materialSwitch;    // shell materials are shown
  int32_t outOfScope;        // the target is a profile and out-of-scope display is on
  int32_t shadedEdges;       // the render and section settings allow the shaded edges
  int32_t transSkip;         // transparent faces are skipped by this pass
  int32_t edgesOnly;         // the state in which faces answer -1 (their shaded edges only)
  int32_t boxTest;           // the display box test is on (isolines of boxes out of view are not made)
  int32_t coneEcho;          // the normal-cone echo is on
  int32_t forcePick;         // a setting forces faces to be picked
  int32_t shades;            // the display shades (ray picking in mode 2)
  int32_t analysisMethod;    // the display's analysis method (the texture method of analysis values)
};

struct JsCdFaceDispCalls {
  // The display's switches and states other than the render mode and the
  // tolerances (the analysis, section, shading and pick switches of the
  // record). Display data.
  int (*dispState)(JsCdFaceDispState* out);
  // The tolerance of the list a display object holds, 1e20 when none
  // (class 75). Curve, geometry and point objects.
  int (*cop3InqTol)(int disp, double* tol);
  // Adds the polylines of a float display list (isolines made for the call,
  // held in no display object) to the brep's (kind 11) or light's (kind
  // 118) line buffers. Curve objects.
  int (*crvVboEdgeAdd)(int kind, int index, const DiWireAttr* at, int count, const float* list);
  // The draw handler of a highlighted face's edges (message 6 of class 46
  // while the face highlights). Edge display.
  int (*edgeHiDraw)(JsObjHandle* h, JsObjMsg* msg);
};
extern TARVO_DB_API JsCdFaceDispCalls JgCdFaceDispCalls;
