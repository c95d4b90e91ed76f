#pragma once
// The escape poll and progress: how long walks notice that the user asked
// them to stop, and how they report how far they are.

// A long walk adds one to JgEscNumChk per unit of work; when it exceeds
// JgEscMaxChk it calls JkEscCheck, and it stops when the check answers
// non-zero, or when JgEscapeFlag is set while JgEscapeDisable is clear. A run
// is bracketed by JkEscStart(n) and JkEscEnd(), closed on every way out.
#include "core/CoreApi.h"

extern TARVO_CORE_API int JgEscNumChk;
extern TARVO_CORE_API int JgEscMaxChk;
extern TARVO_CORE_API int JgEscapeDisable;
extern TARVO_CORE_API int JgEscapeFlag;
// Non-zero while the check itself runs (the host may pump its events there).
extern TARVO_CORE_API int JgInLowLevelEscape;

// Opens an escape scope polling every n units (n < 1: the default, 20).
// Scopes nest; the outermost one resets the counter and the flag.
TARVO_CORE_API int JkEscStart(int n);
// Closes the innermost scope (restoring its poll interval); closing the
// outermost clears JgEscapeFlag. Non-zero when no scope is open.
TARVO_CORE_API int JkEscEnd();
// Resets JgEscNumChk; non-zero when the user asked to stop (then JgEscapeFlag
// is set and stays set until the outermost scope ends). Answers 0 while
// JgEscapeDisable is set.
TARVO_CORE_API int JkEscCheck();
// One unit of work of a long walk: counts it, asks JkEscCheck when the count
// runs past the interval, and answers true when the walk is to stop (the
// check said so, or JgEscapeFlag is set while JgEscapeDisable is clear).
inline bool JkEscPoll() {
  if (++JgEscNumChk > JgEscMaxChk && JkEscCheck() != 0) return true;
  return JgEscapeDisable == 0 && JgEscapeFlag != 0;
}

#ifdef TARVO_TEST_HOOKS
// Test hooks: the n-th JkEscCheck from now reports an escape (0: never);
// the number of checks made since start-up; the open scope depth.
TARVO_CORE_API void JkEscTestTrigger(int n);
TARVO_CORE_API long JkEscTestChecks();
TARVO_CORE_API int JkEscTestDepth();
#endif  // TARVO_TEST_HOOKS

// Progress: 0..100 percent, -1000 busy (no percentage), -1 finished.
TARVO_CORE_API int JkProgress(int value);
#ifdef TARVO_TEST_HOOKS
// Test hook: the last value reported (-1 before any).
TARVO_CORE_API int JkProgressTestLast();
// Test hooks: the values reported since the last clear, in order (the
// first kJkProgressTestTrailMax kept); the count of them is returned and
// at most max copied to out.
constexpr int kJkProgressTestTrailMax = 256;
TARVO_CORE_API int JkProgressTestTrail(int* out, int max);
TARVO_CORE_API void JkProgressTestClear();
#endif  // TARVO_TEST_HOOKS
