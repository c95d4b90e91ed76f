#pragma once
// The display layer's message texts (Disp.MSG: the symbols value texts
// carry) and the default size of screen texts.
#include "disp/DispApi.h"

// The message numbers value texts use.
constexpr int kDispMsgDiameter = 15;  // the diameter symbol
constexpr int kDispMsgDegree = 16;    // the degree symbol
constexpr int kDispMsgArc = 19;       // the arc-length symbol

// The base of Disp.MSG (loaded on first use; 0 while it cannot be loaded,
// each use trying again): JkMsg(JkDispMsgID(), n) is message n.
TARVO_DISP_API int JkDispMsgID();
// The size of screen texts in the default font (12 at start).
extern TARVO_DISP_API int JgDefaultFontSize;
// The name of the default font of screen texts.
inline constexpr const char* kDispDefaultFont = "$$%SYSTEM_DefAULt_fOnT%$$";
