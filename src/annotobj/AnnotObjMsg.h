#pragma once
// The message handling every annotation class of this folder shares (a
// new object's class word is the manager's OmClassWord): the pass to the inherited object, network and
// integrity walks over stored indices, variables by key, general
// attributes, the reference critical point, drawing, picking and boxes.
// Each class calls these with its own fields. Internal to the folder.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "common/JsAttr.h"
#include "om/OmTypes.h"

struct JsCdTextAt;
struct JsPickRec;
struct YeDispPubVars;

namespace Halvern::Tarvo::Db::AnnotMsg {

constexpr int kAnnotPickTable = 2;       // the pick record's table of selectable classes
constexpr int kAnnotFtrClass = 48;       // the feature class an owner is reported as
constexpr double kAnnotNoExtent = 1e20;  // the box of an object without model extent

// The message goes on to the object h inherits from, when that is 1 or more
// and not h itself; its answer is not asked.
void AnnotFwdInherited(JsObjHandle* h, JsObjMsg* msg);

// Message 5: the network message to each stored link in turn (an index
// below 1 is none and is passed over); the first
// non-zero answer stops the walk and is returned.
int AnnotNetLinks(JsObjMsg* msg, std::initializer_list<int32_t> links);
// As AnnotNetLinks, but every non-zero answer is 1.
int AnnotNetLinks1(JsObjMsg* msg, std::initializer_list<int32_t> links);

// Message 14: each field checked against class cls (CdFixIdx; -1 any class,
// -89 a display object); the field takes the checked index, the object
// touched first when it changes. 1 when a touch is refused.
int AnnotFixIdx(JsObjHandle* h, int cls, std::initializer_list<int32_t*> fields);

// Message 27: the key word (arg1) and the value (arg2); false (logged) when
// either is missing.
bool AnnotVarArgs(JsObjMsg* msg, int32_t** key, void** value);
// A key the class does not answer: the key word becomes 0; 0.
int AnnotVarUnknown(int32_t* key);
// A plain key's field of `width` bytes (field points into h's record): a
// get copies it to value; a set marks the object changed (1 when refused,
// nothing written) and copies value into the field found again.
int AnnotVarField(JsObjHandle* h, bool set, void* field, size_t width, void* value);

// A missing argument of the operation op: logged kDbErrNullArg; 1.
int AnnotNullArg(const char* op);
// Message 33: the owning object (the record's owner field) into the handle
// of arg2; 1 (logged, op naming the class) without one.
int AnnotOwnerGet(JsObjMsg* msg, int32_t owner, const char* op);
// Message 36: the owning object of the handle of arg1 into the record's
// owner field (field(h) gives it), the object touched (touch(h), 0 on
// success) only when it changes; 1 when the handle is missing (logged, op
// naming the class) or the touch is refused.
template <class Field, class Touch>
int AnnotOwnerSet(JsObjHandle* h, JsObjMsg* msg, Field field, Touch touch, const char* op);

// Method 63: the owning feature (the record's field) into the i32 of arg2;
// 1 (logged, op naming the class) without one.
int AnnotFtrGet(JsObjMsg* msg, int32_t ftr, const char* op);
// Method 68: the i32 of arg1 into the record's owning-feature field at
// byte offset off, the object touched first (1 when refused, or logged
// without the argument).
int AnnotFtrSet(JsObjHandle* h, JsObjMsg* msg, size_t off, const char* op);
// Method 27 of a text key: the string object whose index lies at byte
// offset off of the record. A get copies the text into the char** value
// (null for none, the caller frees it); a set touches the object (1 when
// refused) and rewrites, makes or (a null text) removes the string.
int AnnotVarText(JsObjHandle* h, size_t off, bool set, void* value);
// The text attributes at byte offset off of a record of class cls of at
// least size bytes: copied out (1, reported, when h names no such object),
// or in after the object is checked and touched (1, nothing written, when
// either fails; logged for a null record).
int AnnotTextAtGet(JsObjHandle* h, int cls, int size, size_t off, JsCdTextAt* at, const char* op);
int AnnotTextAtSet(JsObjHandle* h, int cls, int size, size_t off, const JsCdTextAt* at, const char* op);

// Message 30: critical point 0 is the reference point (three doubles into
// arg2); any other number becomes -1.
int AnnotCritRef(JsObjMsg* msg, const double point[3]);

// The fields message 35 moves; a null layer or companion is not held.
struct AnnotGenAtFields {
  JsWireAt* at;     // the four wire-attribute bytes
  uint8_t* layer;   // the layer byte, null when the class keeps none
  uint8_t* layer2;  // the layer companion byte, null when none
};
// Message 35 (arg1 a JsObjGenAt): a get copies the held fields and marks
// them present; a set touches the object first (1 when refused, nothing
// changed), then stores each present field the class holds.
int AnnotGenAt(JsObjHandle* h, JsObjMsg* msg, const AnnotGenAtFields& f);

// The blank rule of picking: a negative display mode is skipped while
// external references show, and, unless it is -2, while blanked objects
// are not picked.
bool AnnotPickSkips(uint8_t mode);

// One pick of an annotation object.
struct AnnotPickArgs {
  int cls;                 // the entry of the selectable-class table
  uint8_t mode;            // the display-mode byte
  uint8_t layer;           // the layer (for the owner's frozen test)
  int32_t ownerFtr;        // the owning feature, below 1 none
  const double* refPoint;  // the reference point (three doubles) stored when the pick asks for it
  // Draws the object's display record in pick mode; non-zero a hit.
  int (*draw)(JsObjHandle* h, void* ctx, YeDispPubVars* pv);
  void* ctx;  // handed to draw
  // Where the pick asks for the point, stores it in place of refPoint
  // (null: refPoint is stored).
  void (*pickPnt)(void* ctx, JsPickRec* rec) = nullptr;
};
// Message 25 (arg1 the pick record): the blank rule, the class filter, the
// path entry, the pick drawing (a window pick also takes an object all of
// whose primitives fell inside, at least one), the owner feature in place
// of the object, the report through the pick record's callback with the
// object locked. The callback's answer, or 0.
int AnnotPick(JsObjHandle* h, JsObjMsg* msg, const AnnotPickArgs& args);

// One drawing of an annotation object.
struct AnnotDrawArgs {
  uint8_t mode;  // the display-mode byte
  JsWireAt at;   // the wire attributes set as current
  uint8_t layer;
  // Hands the class's display record to the display library.
  int (*draw)(JsObjHandle* h, void* ctx, YeDispPubVars* pv);
  void* ctx;
};
// Messages 6, 114 to 117: skipped as the display says; the highlight level
// raised while the object is on the pick list (restored on every path);
// current wire attributes; the inherited object; the display record.
int AnnotDraw(JsObjHandle* h, JsObjMsg* msg, const AnnotDrawArgs& args);

// The classes that act through what they hold (a markup through its
// target, a comment through its markups): pass sends a message on.
using AnnotPass = int (*)(JsObjHandle* h, JsObjMsg* msg);
// Drawing: the wire attributes and layer set; when shown, the inherited
// object, then the pass (non-zero: 1).
int AnnotDrawThrough(JsObjHandle* h, JsObjMsg* msg, JsWireAt at, uint8_t layer, AnnotPass pass);
// Message 35 as AnnotGenAt, a set then passed on (its failure: 1).
int AnnotGenAtThrough(JsObjHandle* h, JsObjMsg* msg, const AnnotGenAtFields& f, AnnotPass pass);
// The report of a pick: h locked while the pick record's callback is told
// of it; the callback's answer, 0 without one.
int AnnotReport(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec);

// Message 73: box is {xmin, xmax, ymin, ymax, zmin, zmax}. A point widens
// it; an object without extent makes it -1e20 to 1e20 on every axis.
void AnnotBoxPoint(double box[6], const double point[3]);
void AnnotBoxNone(double box[6]);

// Message 77, the shared start: touch (1 when refused), then the inherited
// object; the class then moves its points by the matrix of arg1 (null:
// logged, 1).
int AnnotXformBegin(JsObjHandle* h, JsObjMsg* msg);

template <class Field, class Touch>
int AnnotOwnerSet(JsObjHandle* h, JsObjMsg* msg, Field field, Touch touch, const char* op) {
  const auto* owner = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!owner) return AnnotNullArg(op);
  const int32_t idx = owner->idx;
  if (*field(h) == idx) return 0;
  if (touch(h) != 0) return 1;
  *field(h) = idx;  // read again: the touch may move the record
  return 0;
}

}  // namespace Halvern::Tarvo::Db::AnnotMsg
