#pragma once
// The hooks the display-data objects call upward (src/README.md, Hooks).
#include "DbApi.h"
#include "common/DbHookTypes.h"

struct JsFnTextAttr;
struct JsWireAt;

// What the quick annotations reach of the annotation objects, not built
// yet. While null the text annotation logs Db 9012 and fails with 1.
struct JsCdPuCalls {
  // Makes an annotation object showing a text outline: position, the text
  // attribute, mode, wire attribute, the outline's size in floats (the
  // words of the text buffer) and the outline; *index the new object.
  // Status.
  int (*annoCreate)(const double pos[3], const JsFnTextAttr* textAt, int mode, const JsWireAt* at, int size,
                    const float* outline, int* index);
};
TARVO_DB_API extern JsCdPuCalls JgCdPuCalls;

// A debugging tool's table of functions, null when none is installed. Slot
// 0 answers whether the tool is active (non-zero); slots 1 (a point), 4 (a
// line), 10 (a curve) and 13 (a surface) show the geometry given and answer
// 0 when they did. Slot 18 shows an annotation and takes four arguments: it
// is called as JfDbgAnnoSlot (below).
using JfDbgSlot = int (*)(const void* geom, int arg);
constexpr int kDbgSlots = 19;
constexpr int kDbgSlotAnno = 18;
extern TARVO_DB_API JfDbgSlot* JgRemoteDebugger;
// Slot 18: the text, its position, its height and its colour (null: none).
using JfDbgAnnoSlot = int (*)(const char* text, const double pos[3], double height, const int* colour);
