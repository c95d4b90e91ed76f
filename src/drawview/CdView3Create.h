#pragma once
// Making drawing views from a view data record and an attribute record: a
// new view on the active drawing, a view that depends on another one, and
// a view made without regeneration; the view data record itself.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "assembly/CdComp.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "view/JsV3Attr.h"

// The view data record (1328 bytes) a view is made from and read back
// into; the fields creation reads (the others are the view data operations').
struct JsV3Data {
  uint8_t type;          // 0: view type
  uint8_t pad1[3];       // 1: not read
  uint8_t subOpt;        // 4: view sub-option
  uint8_t pad5[3];       // 5: not read
  CdCompDesc comp;       // 8: the component shown; its matrix index at 776, its root class at 784
  char name1[32];        // 804: first name
  char name2[32];        // 836: second name
  char label[32];        // 868: view label name
  char name3[32];        // 900: third name
  char name4[32];        // 932: fourth name
  uint8_t pad964[4];     // 964: not read
  double origin[3];      // 968: view origin
  double refPnt[3];      // 992: reference point
  double rect[4];        // 1016: rectangular boundary
  double circCenter[2];  // 1048: circular boundary centre
  double radius;         // 1064: circular boundary radius
  double scale;          // 1072: view scale
  double angle;          // 1080: angle (the reference operations)
  double vals256[3];     // 1088: three values
  double val336;         // 1112: value of view type 37
  int32_t grp7;          // 1120: geometry list 7 (type 38 and the reference operations)
  int32_t projSrc;       // 1124: projection source (the reference operations)
  int32_t obj900;        // 1128: object of option 1 of type 37
  uint8_t sectMeth;      // 1132: section method code
  uint8_t dtlLabelType;  // 1133: detail label type (the reference operations)
  uint8_t bndKind;       // 1134: boundary kind
  uint8_t opt568[2];     // 1135: two options
  uint8_t dispMode;      // 1137: display mode
  uint8_t side;          // 1138: side flag
  uint8_t pad1139[5];    // 1139: not read
  int32_t defGrp;        // 1144: definition points
  uint8_t sectOpt;       // 1148: section option
  uint8_t pad1149[3];    // 1149: not read
  int32_t obj820;        // 1152: object
  int32_t obj868;        // 1156: object
  int32_t obj860;        // 1160: object
  int32_t obj896;        // 1164: object
  int32_t obj912;        // 1168: object
  int32_t brkGrp;        // 1172: break-line objects (CdView3Ref)
  int32_t rotMat;        // 1176: rotation matrix object
  uint8_t opt835;        // 1180: option
  uint8_t opt828;        // 1181: option
  uint8_t opt829;        // 1182: option
  uint8_t opt830;        // 1183: option
  uint8_t offsetFlag;    // 1184: the offset in force
  uint8_t opt833;        // 1185: option
  uint8_t opt649;        // 1186: option
  uint8_t opt643;        // 1187: non-zero sets option 643
  uint8_t opt647;        // 1188: option 647 of types 20 and 37 made from one of them
  uint8_t opt37;         // 1189: option of type 37
  uint8_t opt644;        // 1190: option of type 38
  uint8_t pad1191;       // 1191: not read
  JsMat3 mat38;          // 1192: matrix of view type 38
  double offset[3];      // 1296: offset
  int32_t val960;        // 1320: value
  uint8_t pad1324[4];    // 1324: not read
};
static_assert(sizeof(JsV3Data) == 1328, "the view data record is 1328 bytes");
static_assert(offsetof(JsV3Data, comp) == 8 && offsetof(JsV3Data, name1) == 804 && offsetof(JsV3Data, origin) == 968 &&
                  offsetof(JsV3Data, scale) == 1072 && offsetof(JsV3Data, grp7) == 1120 &&
                  offsetof(JsV3Data, defGrp) == 1144 && offsetof(JsV3Data, opt835) == 1180 &&
                  offsetof(JsV3Data, mat38) == 1192 && offsetof(JsV3Data, offset) == 1296 &&
                  offsetof(JsV3Data, val960) == 1320,
              "view data fields at their places");
constexpr uint16_t kCdV3NoComp = 0xFFFF;  // the root class at D+784 of a view without a component

// 1 while a new view is regenerated for the first time (0 at load).
extern TARVO_DB_API int gsViewCreate;

// A new view from the data and attributes: the record filled, the matrix
// object of a type-38 view, the component (or, with root class 0xFFFF, the
// limits from the origin and the rectangle), the next sequence number of
// the active drawing for views that are not dependent, the object added
// to the target, the target's assembly-owned attributes rebuilt and the
// view regenerated (JgView3ForceRegen and gsViewCreate set for the call,
// put back after). data's component matrix index and its 16 bits at 786
// are written. *index := the view (-1 first). 1 when a step fails; a view
// that was added stays (also when its regeneration fails).
TARVO_DB_API int CdView3Create(JsV3Data* data, const JsV3Attr* attr, int* index);
// A view depending on src: its base view, its component copied, the scale
// (src's when the data's is 0.0), offset, shell flag and object mode of src,
// the arrow fields from attr; regenerated with gsViewCreate set. The class
// check's status for an src that is no view; 1 when a step fails.
TARVO_DB_API int CdView3Ref(JsObjHandle* src, JsV3Data* data, const JsV3Attr* attr, int* index);
// A view made for a later regeneration: no source, no sequence number, no
// target, no regeneration, the echo flag set; the current bin is left at
// slot 0. 1 when the object cannot be added or the ratio of the scale
// cannot be found.
TARVO_DB_API int CdView3RefNoRegen(JsV3Data* data, const JsV3Attr* attr, int* index);
