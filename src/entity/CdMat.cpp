// The matrix object (class 94): creation, the deletion of its input data,
// its stored form with the upgrade of older revisions, and its handlers.
#include "entity/CdMat.h"

#include <cstring>

#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "display/CdDispState.h"
#include "entity/CdPointMsg.h"
#include "access/DbRevise.h"
#include "access/CdIo.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;

int JgMatProjOrigin = 0;

namespace {

using R = JsCdMat;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClass = 2841;  // "Position matrix" (195 names the transformation matrix)
constexpr int kMsgIndex = 139;   // "index"
constexpr int kMsgData = 535;    // "data index"

bool gCleanOff = false;  // method 69 stores its frame uncleaned

int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdMat method 0");
  *size = h->obj->revision == 0 ? kCdMatSizeRev0 : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClass), h->idx);
  CdPrtIdx(msg, DumpLabel(kMsgIndex), h->idx);
  CdPrtIdx(msg, DumpLabel(kMsgData), r.data);
  CdPrtMat(msg, &r.frame);
  CdPrtNewLine(msg);
  CdPrtMat(msg, &r.current);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->data) != 0) return 1;
  return CdLblMap(h, msg);
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int data = Rec<R>(h)->data;
  return data >= 1 ? OmNetMsgIdx(data, msg) : 0;
}

int Name(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClass); }

// Method 23: the current frame into the JsMat3 of word 2.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdMat method 23");
  *out = Rec<R>(h)->current;
  return 0;
}

// Method 27: 7 the current frame, 38 the data index (negative codes read);
// any other code is answered with 0 in the code.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* buf = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdMat method 27");
  const int c = *code;
  if ((c == kCdMatVarFrame || c == -kCdMatVarFrame || c == kCdMatVarData || c == -kCdMatVarData) && !buf) {
    return DbErrLog(kDbErrNullArg, "CdMat method 27");
  }
  switch (c) {
    case -kCdMatVarFrame: *static_cast<JsMat3*>(buf) = Rec<R>(h)->current; return 0;
    case -kCdMatVarData: *static_cast<int32_t*>(buf) = Rec<R>(h)->data; return 0;
    case kCdMatVarFrame: {
      const JsMat3 m = *static_cast<const JsMat3*>(buf);
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->current = m;
      return 0;
    }
    case kCdMatVarData: {
      const int32_t d = *static_cast<const int32_t*>(buf);
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->data = d;
      return 0;
    }
    default: *code = 0; return 0;
  }
}

// Method 30: with the caller's counter at 0 the origin of the current frame,
// else the counter becomes -1.
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* counter = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!counter || !point) return DbErrLog(kDbErrNullArg, "CdMat method 30");
  if (*counter != 0) {
    *counter = -1;
    return 0;
  }
  for (int k = 0; k < 3; ++k) point[k] = Rec<R>(h)->current.m[k][3];
  return 0;
}

// Deletes the input-data object (index above 0) and forgets it.
int DelData(JsObjHandle* h) {
  if (Rec<R>(h)->data < 1) return 0;
  return OmDocNetDelIdx(JgOm, ActiveBin(), &Rec<R>(h)->data, 0) != 0 ? 1 : 0;
}

// Method 38: with an output the data index as a handle; without, the input
// data is deleted.
int Data(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) {
    *out = JsObjHandle{Rec<R>(h)->data, nullptr, 0};
    return 0;
  }
  if (Rec<R>(h)->data < 1) return 0;
  if (Touch(h) != 0) return 1;
  return DelData(h);
}

// The end of methods 69 and 77 without the keep-data flag: the object
// becomes a plain frame.
int PlainFrame(JsObjHandle* h, const JsObjMsg* msg) {
  if (msg->flag != 0) return 0;
  if (DelData(h) != 0) return 1;
  Rec<R>(h)->frame = Rec<R>(h)->current;
  return 0;
}

// Method 69: the frame of word 1 (cleaned unless cleaning is off) becomes
// the current frame.
int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* in = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "CdMat method 69");
  JsMat3 m = *in;
  if (Touch(h) != 0) return 1;
  if (!gCleanOff) JkMatClean(&m);
  Rec<R>(h)->current = m;
  return PlainFrame(h, msg);
}

// Method 77: the transform of word 1 applied to the current frame, passed
// first to the object the manager links to this one.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* xf = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!xf) return DbErrLog(kDbErrNullArg, "CdMat method 77");
  const JsMat3 t = *xf;
  if (Touch(h) != 0) return 1;
  const int link = h->obj->linkIdx;
  if (link >= 1 && link != h->obj->owner && link != h->idx) {
    if (int st = OmDocObjMsgIdx(JgOm, ActiveBin(), link, msg)) return st;
    if (OmUpdHandle(h) != 0) return 1;
  }
  const JsMat3 old = Rec<R>(h)->current;
  JsMat3 now{};
  if (diMultMat(&t, &old, &now) != 0) return 1;
  if (JgCdFtrMirror) {
    for (int k = 0; k < 3; ++k) now.m[k][2] = -now.m[k][2];
    now.ident = 0;
  }
  Rec<R>(h)->current = now;
  return PlainFrame(h, msg);
}

int Unlink(JsObjHandle* h, JsObjMsg*) { return CdMatDelData(h); }

}  // namespace

int CdMatCreate(JsMat3* frame, int dataIndex, JsObjHandle* handle) {
  if (!frame || !handle) return DbErrLog(kDbErrNullArg, "CdMatCreate");
  try {
    JkMatClean(frame);
    R r{};
    r.frame = *frame;
    r.current = *frame;
    r.data = dataIndex;
    r.projectOrigin = JgMatProjOrigin ? 1 : 0;
    int idx = -1;
    if (int st = AddRecord(kCdMatClass, kCdMatRevision, &r, kSize, &idx)) return st;
    *handle = JsObjHandle{idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdMatCreate");
  }
}

int CdMatDelData(JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdMatDelData");
  try {
    if (OmDocObjChkAndTouch(JgOm, ActiveBin(), handle, kCdMatClass) != 0) return 1;
    if (!handle->obj || !handle->obj->record || handle->obj->size < kSize) return 1;
    return DelData(handle);
  } catch (...) {
    return DbErrCaught("CdMatDelData");
  }
}

void CdMatCleanDisable() { gCleanOff = true; }
void CdMatCleanEnable() { gCleanOff = false; }

int CdMatRevise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdMatRevise");
  const int rev = head->revision;
  if (rev >= kCdMatRevision) return 0;
  const int oldSize = rev == 0 ? kCdMatSizeRev0 : kSize;
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdMatRevise: short record");
  R r{};
  if (rev == 0) {
    std::memcpy(&r.frame, head->record, sizeof(JsMat3));
    r.current = r.frame;
    std::memcpy(&r.data, static_cast<const uint8_t*>(head->record) + sizeof(JsMat3), sizeof r.data);
  } else {
    std::memcpy(&r, head->record, offsetof(R, projectOrigin));
  }
  void* out = nullptr;
  if (DbReviseBegin(head, oldSize, kSize, &out) != 0) return 1;
  std::memcpy(out, &r, sizeof r);
  return DbReviseEnd(head, oldSize, out, kSize, kCdMatRevision);
}

int CdMatIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdMatIo");
  try {
    // A revision 0 record holds one frame and the data index.
    const bool old = head->revision == 0;
    const int size = old ? kCdMatSizeRev0 : kSize;
    if (ctx && (!head->record || head->size < size)) return DbErrLog(kDbErrBadArg, "CdMatIo: short record");
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    uint8_t* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, size, &e, &r) != 0) return 1;
    CdIoMat(e, reinterpret_cast<JsMat3*>(r));
    if (old) {
      OmIoInt(e, reinterpret_cast<int32_t*>(r + sizeof(JsMat3)));
    } else {
      R* m = reinterpret_cast<R*>(r);
      CdIoMat(e, &m->current);
      OmIoInt(e, &m->data);
      OmIoChar(e, &m->projectOrigin);
      for (uint8_t& b : m->reserved) OmIoChar(e, &b);
    }
    return OmEncodeEnd(ctx, e, size, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdMatIo");
  }
}

void CdMatClassSetup() {
  constexpr int c = kCdMatClass;
  OmReviseSet(c, CdMatRevise, kCdMatRevision, kSize);
  OmIoSet(c, CdMatIo);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Name);
  OmMethodSet(c, kOmMethodGetMat, Guarded<R, GetMat>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt>);
  OmMethodSet(c, kOmMethodData, Guarded<R, Data>);
  OmMethodSet(c, kOmMethodSetMat, Guarded<R, SetMat>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodUnlink, Guarded<R, Unlink>);
}
