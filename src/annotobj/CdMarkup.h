#pragma once
// The markup (class 452): wraps one annotation object, its target (a
// dimension or a balloon), with a text and text attributes; it draws,
// picks, boxes and transforms through its target, pushes its attributes
// into it and goes when the model is regenerated.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdMarkupRevision = 0;
// Variable keys of method 27.
constexpr int kCdMarkupKeyText = 187;    // the text (a string: get into a char** the caller frees, set from a char*)
constexpr int kCdMarkupKeyTarget = 503;  // the target's index (i32)

// The stored record (revision 0, 184 bytes, stored as it lies).
struct JsCdMarkup {
  int32_t target;     // 0: the target object, -1 none
  int32_t text;       // 4: text string object, -1 none
  uint8_t pad8[20];   // 8: zero
  JsCdTextAt textAt;  // 28: text attributes; their colour to blank bytes (172-175) are the wire attributes
  uint8_t layer;      // 176: layer
  uint8_t layer2;     // 177: layer companion byte
  uint8_t pad178[6];  // 178: zero
};
static_assert(sizeof(JsCdMarkup) == 184, "a markup record is 184 bytes");
static_assert(offsetof(JsCdMarkup, textAt) == 28 && offsetof(JsCdMarkup, layer) == 176,
              "markup fields at their places");

// Adds a markup: target and text -1, the text attributes of textAt (null:
// JgCdTextAt) shown, the active layer. *out is cleared first, then the new
// markup. 0; 1 when the markup cannot be added (or a null out, logged).
TARVO_DB_API int CdMarkupCreate(const JsCdTextAt* textAt, JsObjHandle* out);
// The class of the markup's target into *cls; 1 when the handle cannot be
// made current or names no markup (both reported).
TARVO_DB_API int CdMarkupType(JsObjHandle* markup, int* cls);
// The markup an object belongs to: a markup itself, or its parent when
// that is a markup. An out handle other than the object is set to {-1, 0,
// 0} first; it may be null. 0, or 1 when there is none.
TARVO_DB_API int CdObjMapMarkupEnt(JsObjHandle* object, JsObjHandle* markup);
// The text attributes out; 1 (reported) when h is no markup.
TARVO_DB_API int CdMarkupGetAt(JsObjHandle* h, JsCdTextAt* at);
// Checks and marks the markup changed (1, nothing written, when either
// fails), takes the text attributes, then pushes them into its target: a
// dimension's line and text colours, line widths, font and character
// height (CdDimSetAt), a balloon's text attributes (CdBalloonSetAt); other
// targets are left alone, and a target that refuses them leaves the markup
// changed. 0.
TARVO_DB_API int CdMarkupSetAt(JsObjHandle* h, const JsCdTextAt* at);

// The registrar: revision 0 of 184 bytes, no revise handler nor reader, the
// handlers of methods 0, 1, 2, 5, 6, 9, 14, 25, 27, 35, 39, 73, 77, 91 and
// 114 to 117.
TARVO_DB_API void CdMarkupClassSetup();
