#pragma once
// Names the library gives to objects made in the active target, the names
// of the target itself, and look-ups by UID inside the target's part.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// JgFtrName, the feature name handed in by the caller for the next feature
// (taken once, cleared, by CdTargFtrName4), lives with object reuse.
#include "access/CdObjReuse.h"
// Non-zero while a feature is being regenerated, and that feature's index.
extern TARVO_DB_API int JgFtrRegen;
extern TARVO_DB_API int JgFtrIndex;
// 2 while parts are made as sub-parts (their name kind is then 228).
extern TARVO_DB_API int JgCreateSubPart;

// Name kinds CdTargComposeName gives the class naming routines.
constexpr int kCdNameKindSketch = 3;      // class 70
constexpr int kCdNameKindComponent = 10;  // class 88
constexpr int kCdNameKindPart = 1;        // class 89
constexpr int kCdNameKindSubPart = 228;   // class 89 while JgCreateSubPart is 2
constexpr int kCdNameKindSheet = 300;     // class 90
constexpr int kCdNameKindAnim = 151;      // class 163
constexpr int kCdNameKindSketch3 = 202;   // class 192
// The name a plan gives a temporary frame.
constexpr const char* kCdTmpFrmName = "JkTmpFrmNam";

// The target object's name (CdObjGetName, read in the target's bin; the
// active slot is put back), "" without a target object. The text lives in
// one buffer of 256 bytes, valid until the next call.
TARVO_DB_API const char* CdTargName();

// name: 32 bytes. A name that is not empty and does not begin with "*" is
// kept (0). No target object: error 25, 1. In the target's bin, the default
// name of a new object of the kind from the target's class: 2D sketch (70),
// part (89), drawing (91), animation (163), 3D sketch (192) through their
// naming routines (their status); a plan (200) through the application's
// functions 217 (kind 3) and 216 (kind 35), else "JkTmpFrmNam" after a
// pending temporary frame was set up (function 218); other classes 0 with
// the name unchanged.
TARVO_DB_API int CdTargObjName(int kind, char* name);
// cls -1: the name composed last (1 before any). A class with a name kind:
// CdTargObjName with that kind, the result kept as the name composed last;
// 0 (1 when naming failed). Any other class: error 118 (class name), 1.
TARVO_DB_API int CdTargComposeName(int cls, char* name);
// While a feature is regenerated: that feature's name (target bin); else
// the name is cleared and CdTargObjName(kind, name) answers.
TARVO_DB_API int CdTargFtrName(int kind, char* name);
// name := "" ; for a part target the name of the feature being regenerated
// or reused (after CdTargActivate), with its status; 0 with "" otherwise.
TARVO_DB_API int CdTargFtrName3(char* name);
// JgFtrName once (then cleared), else CdTargFtrName3.
TARVO_DB_API int CdTargFtrName4(char* name);
// CdTargFtrName4, falling back to CdTargObjName(kind, name) when that gave
// no name.
TARVO_DB_API int CdTargFtrName2(int kind, char* name);
// idx := -1; for a part target the feature being regenerated or reused.
TARVO_DB_API int CdTargFtrIdx(int* idx);

// The look-ups by name, CdTargFindFtr, CdTargFtrByName and CdTargGetView,
// search groups and views through object filters and live with those
// searches in pick/CdTargSupp.h.

// A feature of the target's part (the target, or the part of a 2D sketch
// target) by UID, with its name (32 bytes) when name is given; the active
// slot is put back. Outputs optional and preset ({-1, null, 0}).
TARVO_DB_API int CdTargPartFtrGet(const JsUid* uid, JsObjHandle* h, char* name);
// The target object's UID (read in the target's bin, slot put back); 0 and
// nothing done without a target object.
TARVO_DB_API int CdTargUid(JsUid* uid);
// The UID of object index of the target's bin; a null UID raises error 267
// naming the object and gives 1.
TARVO_DB_API int CdTargUidIdx(int index, JsUid* uid);

namespace Halvern::Tarvo::Db {

// Internal: the part of the target's file: binds the target's file
// (CdTargFile_NoErr, whose failure it gives), then the target itself when it
// is a part, or a 2D sketch target's parent part; 1 for any other target.
int CdTargFilePart(JsObjHandle* part);

}  // namespace Halvern::Tarvo::Db
