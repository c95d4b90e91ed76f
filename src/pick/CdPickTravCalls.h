#pragma once
// The calls the view pick traversal makes of higher folders (see
// src/README.md Hooks).
#include "DbApi.h"

struct JsCdPickTravCalls {
  // The view's pick depth: the path length at which picking stops (the
  // document's private block). -1 for a view it does not hold.
  int (*viewPickDepth)(int view);
  // begin 1: the curve auto-refinement saved and switched off, the pick
  // counter zeroed, the active wire attribute cleared; begin 0: the
  // refinement put back.
  void (*passState)(int begin);
};
TARVO_DB_API extern JsCdPickTravCalls JgCdPickTravCalls;
