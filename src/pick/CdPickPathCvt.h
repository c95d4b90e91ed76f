#pragma once
// Converting a pick path between its kinds (relative to the target, to the
// target's parent, absolute), reducing it to its components or to its
// simplest absolute form, and rewriting a named path against a reference.
#include "DbApi.h"
#include "pick/JsPickPath.h"

// Every operation works on the path in place and writes it only when it
// answers 0; on 1 the path is as it was. A null path: 1, logged.

// Makes a relative path absolute. Kinds -5, -4, -2: 0 unchanged; -6: 1
// without a report. -1: -2, the target's path from its first word on, then
// the path's words from w[1] (needs a target path of 2 or more words). -3:
// -2, the target's path without its last CdTargHasPar() words (the kind
// word kept), then the path's words from w[1]; the entity word becomes 0
// (needs a parent whose words lie inside the target's path). A count below
// 1: the pick error. Another kind, a missing target or parent, or a result
// beyond 200 words: 1, logged.
TARVO_DB_API int CdPickPathCvt(JsPickPath* path);
// Makes an absolute path under the active target relative to it: -1, then
// the path's words after the target's n words (the target path of n >= 2
// words, shorter than the path, must begin it; else 1 without a report);
// the entity word becomes 0. Kinds -5, -3, -1: 0 unchanged; -6: 1 without a
// report; a count below 1: the pick error; -4 or another kind: 1, logged.
TARVO_DB_API int CdPickPathInvCvt(JsPickPath* path);
// Makes a path absolute (a -1 path through CdPickPathCvt; when that fails,
// 0 and the path unchanged) and drops the part word that directly follows
// the component whose part it is; a word whose level cannot be entered is
// dropped too. Kinds -5 and -3 and paths with a name block: 0 unchanged. A
// component whose part cannot be read ends the walk: the words kept so far
// are the path. The entity word stays behind the last word. A count below
// 1: the pick error; another kind: 1, logged. The environment is put back.
TARVO_DB_API int CdPickPathSimplify(JsPickPath* path);
// The standard form: kind -1 followed by the path's components (class 88),
// in order; a path without one becomes [-1]. The path is first made
// relative (CdPickPathInvCvt; its failure is this one's). A level that
// cannot be entered: the pick error, 1. The environment is put back.
TARVO_DB_API int CdPickPathStd(JsPickPath* path);
// Rewrites a path that starts with a name block (w[1] -12) so that it
// starts with refPath, whose last object must be a part (89) or an
// animation (163): the named path is walked to the part of that file and
// name (the part word itself dropped) or to the component linking to it
// (the component word kept); what follows is appended to refPath. A path
// of fewer than 3 words or without a name block, a walk that reaches a 2D
// sketch or an animation, or one that never finds the part: 0 unchanged.
// 1 when refPath cannot be activated or ends in another class, the named
// path cannot be started, a word cannot be resolved or entered, or the
// result would pass 200 words. The active bin and level are put back. A
// null refPath: 1, logged.
TARVO_DB_API int CdPickPathRemoveName(const JsPickPath* refPath, JsPickPath* path);

// Variable 199 of the first object below the target on the path (words
// w[1] of a -1 path, the word at the target path's count of a -2 path),
// read in the target's bin (level 4, put back); 0 for other kinds, fewer
// than 2 words, no words, an object word beyond the path or a variable that
// cannot be read.
TARVO_DB_API int CdPickTargLevelSet(int count, const int* words);
