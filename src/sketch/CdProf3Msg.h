#pragma once
// The numbered messages of the 3D sketch (class 192): activation as the
// editing target, drawing, picking, the dump, remap, the integrity check,
// the numbered variables, times and the per-configuration suppression.
#include "DbApi.h"
#include "om/OmTypes.h"

// Errors the handlers report.
constexpr int kCdProf3ErrFtrMoved = 66;  // the sketch moved to another live feature
constexpr int kCdProf3ErrXchgFtr = 329;  // the owning feature is an exchange feature

// The message handlers of the class, registered by CdProf3ClassSetup:
// methods 0, 1, 2, 5, 6/115/116/117, 9, 14, 15, 16, 24, 25, 27, 30, 32 to
// 37, 40, 48, 51, 52, 54, 55, 56 (the suppressed byte, which activation
// clears), 58, 62, 63, 66, 67, 68, 71, 73, 77, 80, 88, 91, 95, 96, 121, 124
// and 125.
void CdProf3MsgSetup();
