#pragma once
// Clip planes, sections and the real-time echo's depth layers (recorded;
// the state they leave is in the display record).
#include "disp/DispApi.h"

// Near and far clip distances of a viewport.
TARVO_DISP_API int diClipPlanesSet(int vport, float nearDist, float farDist);
TARVO_DISP_API int diClipPlanesMode(int vport);
TARVO_DISP_API int diClipPln(int on);
TARVO_DISP_API int diClipSetBuff(int n);
TARVO_DISP_API int diClipSetBuff3(int n);
TARVO_DISP_API int diSectSetup(int pass);
// Caps the section inside the box (xmin, ymin, zmin, xmax, ymax, zmax).
TARVO_DISP_API int diSectCap(int mode, const double box[6]);
TARVO_DISP_API int diSectStart();
TARVO_DISP_API int diProfSectEnable();
TARVO_DISP_API int diProfSectDisable();
TARVO_DISP_API int diProfSectCap();
// Depth layers of the real-time echo: start, one per layer, end with the count.
TARVO_DISP_API int diRTEBaseSaveStart();
TARVO_DISP_API int diRTEBaseSaveNext(int layer);
TARVO_DISP_API int diRTEBaseSaveEnd(int layers);
TARVO_DISP_API int diRTEToolSaveStart();
TARVO_DISP_API int diRTEToolSaveNext(int layer);
TARVO_DISP_API int diRTEToolSaveEnd(int layers);
TARVO_DISP_API int diDShadowDraw();
