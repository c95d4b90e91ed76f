// The texture object (class 180) and the texture location (class 117):
// their makers, the entity list of a texture, the sides of the unit square
// and the message handlers of both classes.
#include "tess/CdTxture.h"

#include <cstdio>
#include <cstring>

#include "core/JkMem.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"
#include "table/TopoInit.h"
#include "tess/FctObjMsg.h"

using namespace Halvern::Tarvo::Db::FctObj;
using T = JsCdTxtureRec;

namespace {

// A location's record is a single int32 value; the side it stands for is kept in the object
// header, not here.
constexpr int kLocSize = 4;
constexpr int32_t kLblMarker = -1;

T* Rec(JsObjHandle* h) { return static_cast<T*>(h->obj->record); }
// Tests the class and then the stored size, so that after a 0 the whole record may be read through
// Rec.
int CheckTex(JsObjHandle* h) {
  if (Check(h, kCdTxtureClass) != 0) return 1;
  return h->obj->size < static_cast<int>(sizeof(T)) ? 1 : 0;
}
int CheckLoc(JsObjHandle* h) {
  if (Check(h, kCdTxtureLocClass) != 0) return 1;
  return h->obj->size < kLocSize ? 1 : 0;
}

bool KindOk(int kind) { return kind >= kCdTxtureSideFirst && kind <= kCdTxtureSideLast; }

// The curves are shared constants, so LocGeom hands out a copy and never these pointers. A kind
// outside 1 to 4 gives null.
const JsNurbCurv* Side(int kind) {
  switch (kind) {
    case 1: return &Jg2DCrv00to10;
    case 2: return &Jg2DCrv10to11;
    case 3: return &Jg2DCrv11to01;
    case 4: return &Jg2DCrv01to00;
    default: return nullptr;
  }
}

// A label past its leading marker word.
const int32_t* PastMarker(const int32_t* lbl) { return lbl && lbl[0] == kLblMarker ? lbl + 1 : lbl; }

// Registered without the Sized wrapper: the answer depends on the class alone, and the object is
// not looked at.
template <int Size>
int FixedSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "texture method 0");
  *size = Size;
  return 0;
}

int TexDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgTxtureClass), h->idx);
  // A copy of the record is printed, so the print calls do not depend on a pointer into the
  // object.
  const T r = *Rec(h);
  CdPrtIdx(msg, Label(kMsgInputObject), r.data);
  CdPrtInt(msg, Label(kMsgName), r.nameId);
  CdPrtInt(msg, Label(kMsgEntityList), r.listId);
  CdPrtInt(msg, Label(kMsgKind), r.type);
  return 0;
}
int TexClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameAnswer(msg, kMsgTxtureClass); }
int TexRemap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  // The record is fetched only after Touch and OmUpdHandle, so the new index goes into the object
  // the handle names by then. Only the input object is an object index to map; the name and list
  // ids count within that input object and stay as they are.
  return OmIdxMap(&Rec(h)->data) != 0 ? 1 : 0;
}
int TexNet(JsObjHandle* h, JsObjMsg* msg) { return OmNetMsgIdx(Rec(h)->data, msg); }

// Method 27: arg1 the variable's number (negative reads), arg2 an int32
// read into or the value written. Only variable 38, the input object.
int TexVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* number = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!number || !value) return DbErrLog(kDbErrNullArg, "texture method 27");
  // The sign selects the direction: -38 copies the input object to *value, 38 stores *value in the
  // record.
  if (*number == -kCdTxtureVarInput) {
    *value = Rec(h)->data;
    return 0;
  }
  if (*number == kCdTxtureVarInput) {
    if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    Rec(h)->data = *value;
    return 0;
  }
  // Any other variable number is accepted without effect, and *value keeps what the sender put
  // there.
  return 0;
}

// Method 38: with arg2 three words, the input object and two zeros; without
// one the object is marked changed and its input object deleted.
int TexData(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (out) {
    out[0] = Rec(h)->data;
    out[1] = out[2] = 0;
    return 0;
  }
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  // The index is read before the deletion and kept in a local, so nothing is read from the record
  // afterwards. An index below 1 means there is no input object, and the answer is 0.
  const int input = Rec(h)->data;
  return input >= 1 ? OmDocNetDelIdx(JgOm, ActiveBin(), input) : 0;
}

// Method 32: arg1 a new name (null: none), arg2 the JsOmName answered. The
// name is the input string of the name id, at most 64 characters.
int TexName(JsObjHandle* h, JsObjMsg* msg) {
  auto* next = reinterpret_cast<const char*>(msg->arg1);
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  const T r = *Rec(h);
  // Zero filled, so a texture whose name string cannot be found answers an empty name rather than
  // an error.
  char buf[kCdTxtureNameMax + 1] = {};
  const int str = JkInpIdx_ActBin(r.data, r.nameId);
  char* text = nullptr;
  if (str >= 1 && OmBinStringInqStringPtr(ActiveBin(), str, &text) == 0 && text)
    std::snprintf(buf, sizeof buf, "%s", text);
  // Without a new name this is a pure inquiry and the object is not marked changed. With one, the
  // JsOmName is not filled.
  if (!next) return name ? OmNameSet(name, static_cast<const char*>(buf)) : 0;
  // An unchanged name ends here, before anything is marked changed. Only 64 characters are
  // compared, so a longer name whose first 64 match the stored ones counts as unchanged, in line
  // with the cut below.
  if (std::strncmp(next, buf, kCdTxtureNameMax) == 0) return 0;
  // A name can only replace the text of an existing string; none is created here.
  if (str < 1) return DbErrLog(kDbErrBadArg, "texture method 32");
  char cut[kCdTxtureNameMax + 1] = {};
  std::snprintf(cut, sizeof cut, "%s", next);
  if (Touch(h) != 0) return 1;
  return OmDocStringMod(JgOm, ActiveBin(), str, cut) != 0 ? 1 : 0;
}

// The revision byte is read as the side, so it must not be taken for a record version.
int LocKind(JsObjHandle* h) { return h->obj->revision; }

int LocDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgTxtureLocClass), h->idx);
  CdPrtInt(msg, Label(kMsgKind), LocKind(h));
  CdPrtInt(msg, Label(kMsgValue), *static_cast<int32_t*>(h->obj->record));
  return 0;
}
int LocClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameAnswer(msg, kMsgTxtureLocClass); }

// Method 53: arg1 a new value (null: none), arg2 the stored value answered.
int LocValue(JsObjHandle* h, JsObjMsg* msg) {
  auto* next = reinterpret_cast<const int32_t*>(msg->arg1);
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  // The store comes before the answer: with 5 stored, a new value of 7 and an output given, the
  // output receives 7.
  if (next) {
    if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    *static_cast<int32_t*>(h->obj->record) = *next;
  }
  if (out) *out = *static_cast<int32_t*>(h->obj->record);
  return 0;
}

// Method 21: arg1 an int32 (non-zero: the control data too, may be null),
// arg2 the JsGeomEnt answered: a copy of the side's curve with its type 11
// to 14, or type 1 when the control data is asked.
int LocGeom(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctl = reinterpret_cast<const int32_t*>(msg->arg1);
  auto* g = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  if (!g) return DbErrLog(kDbErrNullArg, "texture location method 21");
  // The answer is cleared before the kind is checked, so after a failure it holds a null curve and
  // ids of -1, not old contents.
  std::memset(static_cast<void*>(g), 0, sizeof *g);
  g->id = g->id2 = -1;
  const int kind = LocKind(h);
  const JsNurbCurv* side = Side(kind);
  if (!side) return DbErrLog(kDbErrBadArg, "texture location: kind");
  JsNurbCurv* c = JkCrvCpy(side);
  if (!c) return 1;
  g->crv = c;
  // Kind 3 answers type 13, or type 1 when arg1 points to a non-zero word.
  g->kind = ctl && *ctl ? kCdTxtureCtlType : kCdTxtureSideTypeBase + kind;
  return 0;
}

// Checks the handle, the record and its size before F runs, which is why the handlers use Rec and
// the record pointer without tests of their own. A handler that reads the record must be
// registered through this wrapper.
template <int (*F)(JsObjHandle*, JsObjMsg*), int Size>
int Sized(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || h->obj->size < Size) return DbErrLog(kDbErrBadArg, "texture handler");
  return Guarded<F>(h, msg);
}
constexpr int kTexSize = static_cast<int>(sizeof(T));

}  // namespace

int CdTxtureCreate(int input, int listId, int nameId, int type, int* idx) {
  if (idx) *idx = -1;
  // The type is stored in one byte, so 256 would turn into 0 without this range check.
  if (!idx || type < 0 || type > 255) return DbErrLog(kDbErrNullArg, "CdTxtureCreate");
  // Value initialised, so the record words that are not set below are stored as zero.
  T r{};
  r.data = input;
  r.nameId = nameId;
  r.listId = listId;
  r.type = static_cast<uint8_t>(type);
  if (AddRecord(kCdTxtureClass, kCdTxtureRevision, &r, kTexSize, idx) != 0) {
    *idx = -1;
    return 1;
  }
  return 0;
}

int CdTxtureFcId(JsObjHandle* h) { return CheckTex(h) != 0 ? -1 : Rec(h)->listId; }
int CdTxtureNameId(JsObjHandle* h) { return CheckTex(h) != 0 ? -1 : Rec(h)->nameId; }

int CdTxtureInpDel(JsObjHandle* h) {
  if (CheckTex(h) != 0) return 1;
  const T r = *Rec(h);
  // Zero or a negative id means the texture has no entity list, which counts as success.
  if (r.listId <= 0) return 0;
  return JkInpDel_ActBin(r.data, r.listId);
}

int CdTxtureLocObjAdd(int kind, int* idx) {
  if (idx) *idx = -1;
  if (!idx) return DbErrLog(kDbErrNullArg, "CdTxtureLocObjAdd");
  if (!KindOk(kind)) return DbErrLog(kDbErrBadArg, "CdTxtureLocObjAdd: kind");
  const int32_t value = 0;
  // The kind is passed in the place of the revision, which is how it reaches the header byte that
  // LocKind reads.
  if (AddRecord(kCdTxtureLocClass, static_cast<uint8_t>(kind), &value, kLocSize, idx) != 0) {
    *idx = -1;
    return 1;
  }
  return 0;
}

int CdTxtureLocSetFromMsg(JsObjHandle* h, const JsGeomEnt* geom) {
  if (!geom) return DbErrLog(kDbErrNullArg, "CdTxtureLocSetFromMsg");
  if (CheckLoc(h) != 0) return 1;
  // Type 13 gives kind 3. Type 1, which LocGeom answers when control data is asked, gives -9 and
  // is refused, so such an answer cannot be used to set a location.
  const int kind = geom->kind - kCdTxtureSideTypeBase;
  if (!KindOk(kind)) return DbErrLog(kDbErrBadArg, "CdTxtureLocSetFromMsg: curve type");
  // The object is marked changed only after the curve type has passed, so a refused answer leaves
  // it untouched.
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  h->obj->revision = static_cast<uint8_t>(kind);
  *static_cast<int32_t*>(h->obj->record) = geom->id;
  return 0;
}

const int32_t* CdTxtureLoc_GetEntLbl(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0) return nullptr;
  // A label {-1, 7, 9} is answered from the 7 on. The pointer leads into the label itself, not to
  // a copy.
  return PastMarker(OmLblPtr(h));
}

void CdTxtureClassSetup() {
  constexpr int c = kCdTxtureClass;
  // No revise handler is given for the texture class.
  OmReviseSet(c, nullptr, kCdTxtureRevision, kTexSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kTexSize>);
  OmMethodSet(c, kOmMethodClassName, Guarded<TexClassName>);
  OmMethodSet(c, kOmMethodDump, Sized<TexDump, kTexSize>);
  OmMethodSet(c, kOmMethodVar, Sized<TexVar, kTexSize>);
  OmMethodSet(c, kOmMethodData, Sized<TexData, kTexSize>);
  OmMethodSet(c, kOmMethodName, Sized<TexName, kTexSize>);
  OmMethodSet(c, kOmMethodNetMsg, Sized<TexNet, kTexSize>);
  OmMethodSet(c, kOmMethodRemap, Sized<TexRemap, kTexSize>);
}

void CdTxtureLocClassSetup() {
  constexpr int c = kCdTxtureLocClass;
  OmReviseSet(c, nullptr, kCdTxtureLocRevision, kLocSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kLocSize>);
  // The class name needs no record, so Guarded is enough here; the handlers below that read the
  // value go through Sized.
  OmMethodSet(c, kOmMethodClassName, Guarded<LocClassName>);
  OmMethodSet(c, kOmMethodDump, Sized<LocDump, kLocSize>);
  OmMethodSet(c, kOmMethodDep, Sized<LocValue, kLocSize>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodGeom, Sized<LocGeom, kLocSize>);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
}
