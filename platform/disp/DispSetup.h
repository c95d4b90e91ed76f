#pragma once
// Per-draw set-up of the display: the set-up family, culling, depth,
// shading model and the flushes. Each is recorded; a set-up stays in force
// (GlRecState::setupMode) until the next one.
#include "disp/DispApi.h"

TARVO_DISP_API int diDrawSetup();
TARVO_DISP_API int diDrawSetupWire();
TARVO_DISP_API int diDrawSetupWireHidden();
TARVO_DISP_API int diDrawSetupWireThruFace();
TARVO_DISP_API int diDrawSetupEdgeLight();
TARVO_DISP_API int diDrawSetupFaceAll();
TARVO_DISP_API int diDrawSetupFaceOpaque();
TARVO_DISP_API int diDrawSetupFaceFrontAll();
TARVO_DISP_API int diDrawSetupFaceBackAll();
TARVO_DISP_API int diDrawSetupFaceTransFront();
TARVO_DISP_API int diDrawSetupFaceTransBack();
TARVO_DISP_API int diDrawSetupFaceFacetEdges();
TARVO_DISP_API int diDrawSetupFaceSilhouettes();
TARVO_DISP_API int diDrawSetupFaceSilhouettesHidden();
TARVO_DISP_API int diDrawSetupFacetsOpaque();
TARVO_DISP_API int diDrawSetupFacetsThruFace();
TARVO_DISP_API int diDrawSetupFacetsTransFront();
TARVO_DISP_API int diDrawSetupFacetsTransBack();
TARVO_DISP_API int diDrawSetupHiddenSetup();
TARVO_DISP_API int diDrawSetupColorPickFace();
// Back-face culling: back faces, front faces, none.
TARVO_DISP_API int diDrawSetupCullBack();
TARVO_DISP_API int diDrawSetupCullFront();
TARVO_DISP_API int diDrawSetupCullNone();
// Lighting of back faces on or off.
TARVO_DISP_API int diBackFacesSet(int on);
// Depth buffer: 1 on, 3 off.
TARVO_DISP_API int diZbufferSet(int mode);
// Depth test off for a moment, and on again.
TARVO_DISP_API int diTmpZbufferOff();
TARVO_DISP_API int diTmpZbufferOn();
TARVO_DISP_API int diDepthMask(int on);
// 1 while depth writes are on (diDepthMask), else 0.
TARVO_DISP_API int diInqDepthMask();
// Shading model: 1 flat, 2 smooth.
TARVO_DISP_API int diShadeModel(int model);
// Waits for the drawing to finish; flushes; flushes the display log.
TARVO_DISP_API int diFinish();
TARVO_DISP_API int diFlush();
TARVO_DISP_API int diFlushLog();
