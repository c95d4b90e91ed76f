#pragma once
// The markup comment (class 453): a named comment gathering a group of
// markups, with a comment text, a text of three caller fields joined by
// ";", text attributes it pushes down to its markups and the dimension
// target active when it was made. Drawing, picking, boxing, transforming
// and regenerating a comment act on its markups.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdMarkupCmmtRevision = 0;
// Variable keys of method 27 (the strings: get into a char** the caller
// frees, set from a char*).
constexpr int kCdMarkupCmmtKeyFields = 187;  // the three-field text
constexpr int kCdMarkupCmmtKeyText = 55;     // the comment text
constexpr int kCdMarkupCmmtKeyWord = 154;    // the caller word (u32)
constexpr int kCdMarkupCmmtKeyGroup = 502;   // the group of markups (i32)
// The longest three-field text: what does not fit is cut.
constexpr int kCdMarkupCmmtFieldsMax = 1023;

// The stored record (revision 0, 228 bytes, stored as it lies).
struct JsCdMarkupCmmt {
  JsOmName name;        // 0: the comment's name
  int32_t fields;       // 32: string of the three-field text, -1 none
  int32_t group;        // 36: group of the markups, -1 none
  int32_t text;         // 40: string of the comment text, -1 none
  uint32_t callerWord;  // 44: the caller's word
  uint8_t pad48[16];    // 48: zero
  int32_t dimTarget;    // 64: the dimension target active at creation
  uint8_t pad68[4];     // 68: zero
  JsCdTextAt textAt;    // 72: text attributes; their colour to blank bytes (216-219) are the wire attributes
  uint8_t layer;        // 220: layer
  uint8_t layer2;       // 221: layer companion byte
  uint8_t pad222[6];    // 222: zero
};
static_assert(sizeof(JsCdMarkupCmmt) == 228, "a markup comment record is 228 bytes");
static_assert(offsetof(JsCdMarkupCmmt, fields) == 32 && offsetof(JsCdMarkupCmmt, callerWord) == 44 &&
                  offsetof(JsCdMarkupCmmt, dimTarget) == 64 && offsetof(JsCdMarkupCmmt, textAt) == 72 &&
                  offsetof(JsCdMarkupCmmt, layer) == 220,
              "markup comment fields at their places");

// Adds a comment named name: the three fields joined as "a;b;c" (a null
// field empty; none given: no such text; cut at kCdMarkupCmmtFieldsMax
// characters), the text (null: none), the caller word, the text attributes
// of textAt (null: JgCdTextAt) shown, the active layer and the dimension
// target (CdTargDim). *out is cleared first, then the new comment. 0; 1
// when the name, a string or the object cannot be made, and then nothing
// made is left (or a null out, logged).
TARVO_DB_API int CdMarkupCmmtCreate(const char* name, const char* field1, const char* field2, const char* field3,
                                    const char* text, uint32_t callerWord, const JsCdTextAt* textAt, JsObjHandle* out);
// The text attributes out; 1 (reported) when h is no comment.
TARVO_DB_API int CdMarkupCmmtGetAt(JsObjHandle* h, JsCdTextAt* at);
// Checks and marks the comment changed (1, nothing written, when either
// fails), takes the text attributes and hands them to each markup of its
// group (CdMarkupSetAt); 1 when the group cannot be listed, the comment
// then changed. 0.
TARVO_DB_API int CdMarkupCmmtSetAt(JsObjHandle* h, const JsCdTextAt* at);

// The registrar: revision 0 of 228 bytes with the load-time name refresh,
// the handlers of methods 0, 1, 2, 5, 6, 9, 14, 25, 27, 31, 32, 35, 39, 65,
// 73, 77, 91 and 115 to 117.
TARVO_DB_API void CdMarkupCmmtClassSetup();
