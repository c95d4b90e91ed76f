#pragma once
// Animations (class 163): what an animated scene of an assembly part needs -
// the part, its components and alignments, lights, layers, curves, texts,
// datums, dimensions, views, a camera view and the display background - with
// its sorted keys and animated parameters; an animation can be the editing
// target.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdAnimClass = kCdClsAnim;
constexpr int kCdAnimRevision = 2;
constexpr int kCdAnimSize = 520;
constexpr int kCdAnimSizeRev0 = 512;
constexpr int kCdAnimSizeRev1 = 520;
constexpr int kCdAnimBgSize = 288;

// Name kinds of CdAnimObjName: 0 to 299; the highest number tried.
constexpr int kCdAnimNameKinds = 300;
constexpr int kCdAnimNameLastNo = 9998;
// Library error of a name kind outside 0 to 299.
constexpr int kCdAnimErrKind = 81;
// Time difference under which a key is at a time.
constexpr double kCdAnimKeyTol = 1e-12;

// The view data exchanged with callers (object variable 196): first vector,
// second vector, third vector, scale.
constexpr int kCdAnimViewDoubles = 10;

// The stored record (revision 2, 520 bytes); group fields name object
// manager groups, -1 when absent.
struct JsCdAnimRec {
  JsOmName name;              // the object manager's name field
  int32_t params;             // parameter group (class 164)
  int32_t keys;               // key group (class 166), in key-time order
  int32_t part;               // the animated part
  int32_t assy;               // components (88) and alignments (114)
  int32_t lights;             // light group (118), object variable 190
  int32_t layers;             // layer group (67), sorted, object variable 93
  int32_t wire;               // curves, lines, points, pick lists
  int32_t temp;               // temporary group, emptied by message 59
  int32_t anchor;             // null object displayed with the animation
  int32_t annot;              // annotation group (76, 83, 95, 168)
  int32_t dims;               // dimension group (77), object variable 67
  int32_t value;              // the value given at creation, object variable 197
  int32_t zero80;             // 0
  int32_t objIdx;             // object variable 201, -1 when new
  int32_t views;              // view group (125)
  int32_t unused92;           // not used
  uint8_t data96[8];          // eight bytes of data, object variable 194
  double viewSecond[3];       // view: second vector, new (1000, 0, 0)
  double viewFirst[3];        // view: first vector, new (0, 0, 0)
  double viewThird[3];        // view: third vector, new (0, 0, 1)
  double viewScale;           // view: scale, new 1.0
  uint8_t units;              // linear units code, object variable 6
  uint8_t active;             // 1 while the editing target, object variable 37
  uint8_t layerId;            // active layer id
  uint8_t assyLights;         // lights of the assembly group used too, object variable 179
  char layerName[32];         // active layer name
  JsUid uid;                  // the animation's uid
  uint8_t bg[kCdAnimBgSize];  // display background settings, object variable 172
};
static_assert(sizeof(JsCdAnimRec) == kCdAnimSize, "an animation record is 520 bytes");
static_assert(offsetof(JsCdAnimRec, params) == 32 && offsetof(JsCdAnimRec, annot) == 68 &&
                  offsetof(JsCdAnimRec, data96) == 96 && offsetof(JsCdAnimRec, viewSecond) == 104 &&
                  offsetof(JsCdAnimRec, viewScale) == 176 && offsetof(JsCdAnimRec, units) == 184 &&
                  offsetof(JsCdAnimRec, layerName) == 188 && offsetof(JsCdAnimRec, uid) == 220 &&
                  offsetof(JsCdAnimRec, bg) == 232,
              "animation record fields");

// The animation that is the editing target, -1 none.
extern TARVO_DB_API int JgCdAnimCur;
// The animation parameter being worked on, -1 none: while it drives an
// alignment (directly or through its dimension's feature), an active
// animation draws that alignment.
extern TARVO_DB_API int JgCdAnimCurParam;
// The library's insertion mode; while it is kCdAnimInsTemp every member
// given to an animation goes to its temporary group.
extern TARVO_DB_API int JgCdInsertMode;
constexpr int kCdAnimInsTemp = 3;
// Set by the host to keep its functions 121, 122, 120 and 129 from being
// called when an animation is left.
extern TARVO_DB_API int JgCdAnimHostOff;
// Set to keep message 59 from deleting an animation's temporary group.
extern TARVO_DB_API int JgCdAnimTempKeep;

// A new animation in the active bin named name (null: none) with value at
// 76, its anchor null object made first. *out {-1, null, 0} first; 1 when a
// step fails (the anchor made for it is deleted again).
TARVO_DB_API int CdAnimCreate(const char* name, int unused1, int unused2, int value, JsObjHandle* out);
// The members of the parameter and key groups (a new array the caller frees
// with JkMemFree); outputs zeroed first. 1 for a wrong class.
TARVO_DB_API int CdAnimInqParam(JsObjHandle* anim, int* count, int** list);
TARVO_DB_API int CdAnimInqKey(JsObjHandle* anim, int* count, int** list);
// The first parameter animating variable of object, else -1.
TARVO_DB_API int CdAnimFindParam(JsObjHandle* anim, int variable, int object);
// Deletes what hangs from the parameter and removes it from the group.
TARVO_DB_API int CdAnimDelParam(JsObjHandle* anim, int param);
// The first key within kCdAnimKeyTol of time, else -1.
TARVO_DB_API int CdAnimKeyFromTime(JsObjHandle* anim, double time);
// The animation at index: the last key before time / the first after it;
// -1 when none (or a time cannot be read).
TARVO_DB_API int CdAnimPrvKey(int anim, double time);
TARVO_DB_API int CdAnimNxtKey(int anim, double time);
// Removes the key's values from every parameter, then the key from the
// key group.
TARVO_DB_API int CdAnimDelKey(JsObjHandle* anim, int key);
// The members of one class in the assembly group (none: 0, empty).
TARVO_DB_API int CdAnimAssyObjsByClass(JsObjHandle* anim, int cls, int* count, int** list);
// The next free default name of kind (0 to 299) in the animation (32
// bytes). 1 (error 81) for a kind outside 0 to 299, 1 when every number up
// to 9998 is in use (the name left is the last one tried).
TARVO_DB_API int CdAnimObjName(JsObjHandle* anim, int kind, char* name);
// set 0 reads the active layer name (32 bytes) and id; else writes them.
TARVO_DB_API int CdAnimActLyr(JsObjHandle* anim, int set, char* name, uint8_t* layerId);
// Marks the animation changed with its temporary group kept out of the
// recorded change. report 0: a wrong class fails silently.
TARVO_DB_API int CdDocAnimTouch(JsObjDoc* om, JsObjBin* doc, int report, JsObjHandle* anim);
// Activates the animation's lights (a null handle does nothing).
TARVO_DB_API int CdAnimLiteAct(JsObjHandle* anim);
// Sends msg to every light of the light group.
TARVO_DB_API int CdAnimGrpMsgIdx(JsObjHandle* anim, JsObjMsg* msg);
// Traversals: the part, the layers, the wire group, the views, the
// assembly group, the dimensions then the annotations.
TARVO_DB_API int CdAnimTravPar(JsObjHandle* anim, JsObjMsg* msg);
TARVO_DB_API int CdAnimTravLyr(JsObjHandle* anim, JsObjMsg* msg);
TARVO_DB_API int CdAnimTravWire(JsObjHandle* anim, JsObjMsg* msg);
TARVO_DB_API int CdAnimTravViews(JsObjHandle* anim, JsObjMsg* msg);
TARVO_DB_API int CdAnimTravAssy(JsObjHandle* anim, JsObjMsg* msg);
TARVO_DB_API int CdAnimTravDim(JsObjHandle* anim, JsObjMsg* msg);

// Brings the animation up to date with its part, with the editing target
// moved one level up for the call: the part's components not in the
// assembly group (by uid), the alignments on one of them, the dimensions
// of an alignment feature or on what was taken, the datums the annotation
// group lacks (variable 171 cleared on each, 135 on the datums; each added
// as a member); a dimension's feature becomes its alignment; a light,
// layer or view group of -1 is copied from the part. 1 without a valid
// target, for a wrong class or at the first failing step (the members
// added before it stay).
TARVO_DB_API int CdAnimUpdFromPart(JsObjHandle* anim);

// The upgrade of a record stored at revision 0 (512 bytes) or 1 to
// revision 2: the fields move to their current offsets, the annotation
// group (revision 0), the object index and the view group become -1 and the
// assembly lights flag 0 (revision 0). 1 for a short record (unchanged).
TARVO_DB_API int CdAnimRevise(intptr_t ignored, JsOmObj* head);

// Registers class 163 once, from the master registration.
TARVO_DB_API void CdAnimClassSetup();
