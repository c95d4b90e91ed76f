// Links between objects through their handlers' link methods.
#include "access/CdObjLink.h"

#include <cstring>

#include "access/AccessHooks.h"
#include "access/CdAccessState.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Both ends count: CdObjGetPart resolves classes 41 to 47 through their body link instead of
// climbing parents.
constexpr int kTopoFirst = 41;
constexpr int kTopoLast = 47;
// Variable of the target part from which CdObjGetPart takes the body for a point that has neither
// a part above it nor a feature.
constexpr int kVarBody = 59;
constexpr int kNumBytes = 32;
constexpr int kLinkBytes = 513;
constexpr int kRootWalkMax = 65536;
constexpr uint8_t kInactive = 0x10;
// Handle outputs are preset to this before a send, so a handler that writes nothing leaves index
// -1, which callers read as no object.
const JsObjHandle kNone{-1, nullptr, 0};

// Common path of the simple reads and writes: word 1 carries input, word 2 receives output. An
// exception thrown while the message is built or delivered becomes a logged error status, so
// callers have only a status to check. The words hold addresses, often of the caller's locals,
// which must stay alive until the send returns.
int Send(JsObjHandle* h, uint32_t method, const void* a1, const void* a2, const char* op) {
  try {
    JsObjMsg m;
    ObjMsgMake(&m, method, a1, a2);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Presets an i32 output to none and reads it from word 2.
int ReadInt(JsObjHandle* h, uint32_t method, int* out, int preset, const char* op) {
  if (!out) return DbErrLog(kDbErrNullArg, op);
  *out = preset;
  // The preset is in place before the send because the handler can see it: -1 and -200 ask method
  // 63 for different forms of its answer. It is also what the caller finds when the handler writes
  // nothing.
  return Send(h, method, nullptr, out, op);
}

// The output is reset before the message goes out, so h and out must not be the same handle: the
// index to ask about would already be -1. Callers that climb from a handle they have just read
// copy its index into a fresh one first.
int ReadHandle(JsObjHandle* h, uint32_t method, JsObjHandle* out, const char* op) {
  if (!out) return DbErrLog(kDbErrNullArg, op);
  *out = kNone;
  return Send(h, method, nullptr, out, op);
}

// Refreshing a handle made from the bare index fills its obj pointer, from which the class is
// read. An index below 1 or a failed refresh gives -1, which matches none of the classes compared
// against here.
int ClassOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0) return -1;
  return h.obj->classId;
}

int PartLost() { return DbErrLog(kDbErrPartNotFound, "CdObjGetPart"); }

// The part two parent levels up at most; 0 with the outputs set when found.
bool PartLookup(int index, int* part, int* body) {
  JsObjHandle h{index, nullptr, 0};
  JsObjHandle p = kNone;
  if (CdObjGetPar(&h, &p) != 0 || p.idx < 1) return false;
  // One further level is tried when the direct parent is not a part. With object 30 under 20 and
  // 20 under part 5, the first read gives 20, the second gives 5, and 5 is the answer. A part
  // three levels up is not found here.
  if (ClassOf(p.idx) != kCdClsPart) {
    JsObjHandle up{p.idx, nullptr, 0};
    if (CdObjGetPar(&up, &p) != 0 || p.idx < 1 || ClassOf(p.idx) != kCdClsPart) return false;
  }
  // Written before the body is looked up, so a false return can still leave part set; CdObjGetPart
  // presets its outputs again before a second attempt.
  if (part) *part = p.idx;
  if (body) {
    JsObjHandle ph{p.idx, nullptr, 0};
    JsObjHandle b = kNone;
    // The status is not needed: a failed or empty read leaves the index below 1, which the next
    // test catches. CdObjGetBrep has by then reported the missing body itself.
    CdObjGetBrep(&ph, &b);
    if (b.idx < 1) return false;
    *body = b.idx;
  }
  return true;
}
}  // namespace

int CdObjGetPar(JsObjHandle* h, JsObjHandle* parent) { return ReadHandle(h, kOmMethodParent, parent, "CdObjGetPar"); }

int CdObjGetParIdx(int index, int* parent) {
  try {
    if (!parent) return DbErrLog(kDbErrNullArg, "CdObjGetParIdx");
    // Read into a local handle so that the caller's value survives a failed message; CdObjMapFtr
    // starts from -1 and relies on this.
    JsObjHandle p = kNone;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodParent, nullptr, &p);
    if (OmDocObjMsgIdx(JgOm, ObjActiveBin(), index, &m) != 0) return 1;
    *parent = p.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjGetParIdx");
  }
}

int CdBinObjGetPar(JsObjBin* bin, JsObjHandle* h, JsObjHandle* parent) {
  try {
    if (!parent) return DbErrLog(kDbErrNullArg, "CdBinObjGetPar");
    *parent = kNone;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodParent, nullptr, parent);
    // The bin goes in word 4 as well as choosing where the message is delivered, so the handler
    // can tell which bin the object was addressed in.
    m.arg4 = reinterpret_cast<uintptr_t>(bin);
    return OmDocObjMsg(JgOm, bin, h, &m);
  } catch (...) {
    return DbErrCaught("CdBinObjGetPar");
  }
}

int CdObjGetPar_Map(JsObjHandle* h, JsObjHandle* parent) {
  if (CdObjGetPar(h, parent) != 0) return 1;
  // A custom feature stands for its own parent.
  if (parent->idx < 1) return 0;
  // A copy is needed because the second read resets parent before it sends. Only one custom
  // feature is skipped: a custom feature above this one would be answered as it is.
  JsObjHandle p{parent->idx, nullptr, 0};
  if (!CdObjIsCustom(&p)) return 0;
  return CdObjGetPar(&p, parent);
}

int CdObjParent(int index) {
  JsObjHandle h{index, nullptr, 0};
  JsObjHandle p = kNone;
  if (CdObjGetPar_Map(&h, &p) != 0) return -1;
  return p.idx > 0 ? p.idx : -1;
}

int CdObjParIdx(JsObjHandle* h, int* parent) {
  try {
    if (!parent) return DbErrLog(kDbErrNullArg, "CdObjParIdx");
    *parent = -1;
    char binName[kOmNameCap] = {};
    JsOmName name;
    // The name object is laid over binName, so the name the handler gives for the parent's bin can
    // be read from the buffer after the send. The buffer starts empty, and an empty buffer
    // afterwards means the active bin.
    OmNameProxy(&name, binName, sizeof(binName));
    JsObjHandle p = kNone;
    if (Send(h, kOmMethodParent, &name, &p, "CdObjParIdx") != 0 || p.idx < 1) return 1;
    char target[kOmNameCap];
    JkSprintf(target, sizeof(target), "%s", binName[0] ? binName : OmActiveFile());
    // The bin is bound before parent is written, so a caller that sees an index of 1 or more can
    // rely on slot 1 holding the bin that index belongs to.
    if (OmBinSetTarget(target, 1, 1) != 0) return 1;
    *parent = p.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjParIdx");
  }
}

int CdObjSetPar(JsObjHandle* h, JsObjHandle* parent) {
  return Send(h, kOmMethodSetParent, parent, nullptr, "CdObjSetPar");
}

int CdObjSetParIdx(JsObjHandle* h, int parent) {
  JsObjHandle p{parent, nullptr, 0};
  return CdObjSetPar(h, &p);
}

int CdDocObjSetPar(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjHandle* parent) {
  try {
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodSetParent, parent, nullptr);
    return OmDocObjMsg(doc, bin, h, &m);
  } catch (...) {
    return DbErrCaught("CdDocObjSetPar");
  }
}

int CdBinObjSetPar(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjHandle* parent) {
  return CdDocObjSetPar(doc, bin, h, parent);
}

int CdObjGetFtr(JsObjHandle* h, int* feature) { return ReadInt(h, kOmMethodFeature, feature, -1, "CdObjGetFtr"); }

int CdObjGetFtrIdx(int index, int* feature) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjGetFtr(&h, feature);
}

int CdObjMapFtr(int* feature) {
  if (!feature) return DbErrLog(kDbErrNullArg, "CdObjMapFtr");
  try {
    if (*feature < 1) return 0;
    int parent = -1;
    // A feature whose parent cannot be read, or that has none, is not an error: it stands for
    // itself and the answer is still 0.
    if (CdObjGetParIdx(*feature, &parent) != 0 || parent < 1) return 0;
    JsObjHandle p{parent, nullptr, 0};
    const bool custom = CdObjIsCustom(&p) != 0;
    // The backup and shape tests go through hooks that may not be installed; a missing hook counts
    // as a no. The custom test needs none.
    const bool backup = JgDbObjCalls.pentIsBackupIdx && JgDbObjCalls.pentIsBackupIdx(parent) == kCdBackupExplicit;
    const bool shape = JgDbObjCalls.ftrIsShapeFtr && JgDbObjCalls.ftrIsShapeFtr(&p) != 0;
    // One level only, in place: feature 40 under custom feature 12 becomes 12, and 12 is not
    // mapped again.
    if (custom || backup || shape) *feature = parent;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjMapFtr");
  }
}

int CdObjGetFtr_Map(JsObjHandle* h, int* feature) {
  if (ReadInt(h, kOmMethodFeature, feature, -1, "CdObjGetFtr_Map") != 0) return 1;
  return CdObjMapFtr(feature);
}

int CdObjGetFtr_MapIdx(int index, int* feature) {
  if (!feature) return DbErrLog(kDbErrNullArg, "CdObjGetFtr_MapIdx");
  *feature = -1;
  // An index below 1 is answered without a message, so callers may pass on an unset index and get
  // -1 with status 0.
  if (index < 1) return 0;
  JsObjHandle h{index, nullptr, 0};
  return CdObjGetFtr_Map(&h, feature);
}

int CdObjGetFtr2_Map(JsObjHandle* h, int* feature) {
  if (ReadInt(h, kOmMethodFeature, feature, -200, "CdObjGetFtr2_Map") != 0) return 1;
  return CdObjMapFtr(feature);
}

int CdFiltObjPpathTestA(JsObjHandle* h, int* feature) {
  return ReadInt(h, kOmMethodFeature, feature, -200, "CdFiltObjPpathTestA");
}

int CdObjSetFtr(JsObjHandle* h, int feature) { return Send(h, kOmMethodSetFeature, &feature, nullptr, "CdObjSetFtr"); }

int CdObjSetFtrIdx(int index, int feature) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjSetFtr(&h, feature);
}

int CdObjZeroFtr(JsObjHandle* h) { return CdObjSetFtr(h, -1); }

int CdObjGetBrep(JsObjHandle* h, JsObjHandle* body) {
  const int st = ReadHandle(h, kOmMethodBrep, body, "CdObjGetBrep");
  if (!body) return st;
  if (st == 0 && body->idx >= 1) return 0;
  // The text is composed in the shared JgOmBuf even when a running translator then keeps the error
  // from being logged, so a caller must not hold its own text there across this call.
  CdObjClassAndName(h, JgOmBuf, JgOmBufSize);
  if (JgCdXlatorActive) return 1;
  JkErrLogFmt(JkDbErrID(), kDbErrNoBody, "", 0, JgOmBuf);
  return 1;
}

int CdObjGetBrepIdx(JsObjHandle* h, int* body) {
  if (!body) return DbErrLog(kDbErrNullArg, "CdObjGetBrepIdx");
  JsObjHandle b = kNone;
  // The output is set whatever the status, so a failed send gives the caller -1 unless the handler
  // wrote an index before failing.
  const int st = Send(h, kOmMethodBrep, nullptr, &b, "CdObjGetBrepIdx");
  *body = b.idx;
  return st;
}

// Three routes are tried in order: topology classes go through their body, other objects through
// their parents, and what is left through the parents of the feature that made it. A point without
// a feature may instead fall back to the active target part. The first route that succeeds ends
// the search.
int CdObjGetPart(int index, int* part, int* body) {
  try {
    if (part) *part = -1;
    if (body) *body = -1;
    JsObjHandle h{index, nullptr, 0};
    // The refresh must succeed first, since the flag and class tests below read through h.obj.
    if (OmUpdHandleErr(&h) != 0) return PartLost();
    if (h.obj->flags & kInactive) return 0;
    const int cls = h.obj->classId;
    if (cls >= kTopoFirst && cls <= kTopoLast) {
      JsObjHandle b = kNone;
      if (CdObjGetBrep(&h, &b) != 0) return PartLost();
      if (body) *body = b.idx;
      if (part) {
        JsObjHandle p = kNone;
        // The body's parent is taken as the part without a class check, unlike in PartLookup.
        if (CdObjGetPar(&b, &p) != 0) return PartLost();
        *part = p.idx;
      }
      return 0;
    }
    if (PartLookup(index, part, body)) return 0;
    int feature = -1;
    CdObjGetFtr(&h, &feature);
    if (feature < 1) {
      // Only a class kCdClsPnt3 object without a feature gets here with a chance: it is given to
      // the active target if that is a part. The body then comes from the target's variable 59 and
      // stays -1 when that cannot be read.
      const int targ = CdTargIdx();
      if (cls == kCdClsPnt3 && CdTargIsPart() && targ > 0) {
        if (part) *part = targ;
        if (body) {
          JsObjHandle t{targ, nullptr, 0};
          int32_t b = -1;
          CdObjVarGet(&t, kVarBody, &b);
          *body = b;
        }
        return 0;
      }
      return PartLost();
    }
    // The first PartLookup may have written a part before failing on its body, so both outputs go
    // back to -1 before the feature is tried.
    if (part) *part = -1;
    if (body) *body = -1;
    if (PartLookup(feature, part, body)) return 0;
    return PartLost();
  } catch (...) {
    return DbErrCaught("CdObjGetPart");
  }
}

int CdObjGetRoot(JsObjHandle* h, JsObjHandle* root) {
  try {
    if (!root) return DbErrLog(kDbErrNullArg, "CdObjGetRoot");
    *root = kNone;
    if (!h || h->idx < 0) return 0;
    if (ClassOf(h->idx) == kCdClsEquation) return 0;  // the roots' equation walks are not built
    int at = h->idx;
    // Climbs until the current object is a part or has no parent. From object 30 under 20 under
    // part 5, at goes 30, 20, 5 and the class test stops it there; without any parent, 30 itself
    // is the root. The root is written only after the walk ends, so a failed walk leaves it at
    // none.
    for (int level = 0; ClassOf(at) != kCdClsPart; ++level) {
      // A parent cycle would never reach either end, so the level count is what stops it.
      if (level >= kRootWalkMax) return DbErrLog(kDbErrBadArg, "CdObjGetRoot: the parents form a cycle");
      JsObjHandle cur{at, nullptr, 0};
      JsObjHandle p = kNone;
      if (CdObjGetPar(&cur, &p) != 0) return 1;
      if (p.idx < 0) break;
      at = p.idx;
    }
    *root = JsObjHandle{at, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjGetRoot");
  }
}

int CdObjGetData(JsObjHandle* h, JsObjHandle* data) { return ReadHandle(h, kOmMethodData, data, "CdObjGetData"); }

int CdObjGetDataIdx(int index, int* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdObjGetDataIdx");
  JsObjHandle h{index, nullptr, 0};
  JsObjHandle d = kNone;
  const int st = Send(&h, kOmMethodData, nullptr, &d, "CdObjGetDataIdx");
  *data = d.idx;
  return st;
}

int CdObjGetPent(JsObjHandle* h, int* pent) { return ReadInt(h, kOmMethodPent, pent, -1, "CdObjGetPent"); }

int CdObjSetPent_Inh(JsObjHandle* h, int value) {
  try {
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodPent, &value, nullptr);
    return OmDocObjMsgInh(JgOm, ObjActiveBin(), h, &m);
  } catch (...) {
    return DbErrCaught("CdObjSetPent_Inh");
  }
}

int CdObjGetCop(JsObjHandle* h, JsObjHandle* cop) { return ReadHandle(h, kOmMethodCop, cop, "CdObjGetCop"); }

int CdObjGetTtRef(JsObjHandle* h, JsTtRef* ref) {
  if (!ref) return DbErrLog(kDbErrNullArg, "CdObjGetTtRef");
  *ref = JsTtRef{-1, -1};
  return Send(h, kOmMethodTtRef, nullptr, ref, "CdObjGetTtRef");
}

int CdObjTtIdxGet(JsObjHandle* h, int* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "CdObjTtIdxGet");
  *value = -1;
  // Asked beforehand so that a class without method 44 gives a quiet 1 rather than an
  // undeliverable message.
  if (!h || !OmBinObjValidMethod(ObjActiveBin(), h, kOmMethodTtRef)) return 1;
  JsTtRef ref{-1, -1};
  if (Send(h, kOmMethodTtRef, nullptr, &ref, "CdObjTtIdxGet") != 0) return 1;
  *value = ref.b;
  return 0;
}

int CdObjTtIdxSet(JsObjHandle* h, int value) {
  if (!h || !OmBinObjValidMethod(ObjActiveBin(), h, kOmMethodTtRef)) return 1;
  JsTtRef ref{-1, value};
  // The same record serves as input and output; anything the handler writes back lands in this
  // local and is dropped.
  return Send(h, kOmMethodTtRef, &ref, &ref, "CdObjTtIdxSet");
}

int CdObjGeomIdx(JsObjHandle* h, int* index) { return ReadInt(h, kOmMethodGeomIdx, index, -1, "CdObjGeomIdx"); }

int CdObjGetDep(int index) {
  int32_t value = 0;
  JsObjHandle h{index, nullptr, 0};
  // A failed message gives the preset 0, the same value as an object that answers 0.
  Send(&h, kOmMethodDep, nullptr, &value, "CdObjGetDep");
  return value;
}

// Method 53 works both ways: a value in word 1 sets, an output in word 2 reads, as in CdObjGetDep.
// Method 57 is used in the same manner.
int CdObjSetDep(JsObjHandle* h, int value) { return Send(h, kOmMethodDep, &value, nullptr, "CdObjSetDep"); }

int CdObjGetWire(JsObjHandle* h, JsObjWire* wire) {
  if (!wire) return DbErrLog(kDbErrNullArg, "CdObjGetWire");
  std::memset(wire, 0, sizeof(*wire));
  // Set after the zeroing, so 14 is the class the record shows when the handler fills in nothing.
  wire->cls = 14;
  return Send(h, kOmMethodWire, nullptr, wire, "CdObjGetWire");
}

int JkWireDataPurge(JsWireCrv* wire) {
  if (!wire) return DbErrLog(kDbErrNullArg, "JkWireDataPurge");
  if (wire->kind != 54 && wire->kind != 119) return 0;
  // Flags 0x02 with data present frees both blocks; flags 0x03 frees neither, because 0x01 leaves
  // them with the object.
  if ((wire->flags & 0x01) == 0 && wire->data) {
    JkMemFree(&wire->data);
    if (wire->flags & 0x02) JkMemFree(&wire->data2);
  }
  // Done for borrowed blocks too, so the record keeps no pointer into the object and a second
  // purge finds nothing to free.
  wire->data = nullptr;
  wire->data2 = nullptr;
  return 0;
}

int CdObjGetNum(JsObjHandle* h, void* num) {
  if (!num) return DbErrLog(kDbErrNullArg, "CdObjGetNum");
  // The caller's buffer must hold at least 32 bytes; its size cannot be checked through the
  // untyped pointer.
  std::memset(num, 0, kNumBytes);
  return Send(h, kOmMethodNum, nullptr, num, "CdObjGetNum");
}

int CdObjGetLink(JsObjHandle* h, void* link) {
  if (!link) return DbErrLog(kDbErrNullArg, "CdObjGetLink");
  // The caller's buffer must hold at least 513 bytes, all of which are cleared here.
  std::memset(link, 0, kLinkBytes);
  return Send(h, kOmMethodLink, nullptr, link, "CdObjGetLink");
}

int CdObjAddTo(JsObjHandle* member, JsObjHandle* container) {
  // The container goes first, so when it refuses, the member's parent is left as it was. When only
  // the second step fails the answer is 1 although the container has accepted the member.
  if (Send(container, kOmMethodAddTo, member, nullptr, "CdObjAddTo") != 0) return 1;
  // A member whose class keeps no parent is added all the same.
  if (member && OmBinObjClassIdx(ObjActiveBin(), member->idx) >= 0 &&
      !OmObjValidMethodIdx(member->idx, kOmMethodSetParent))
    return 0;
  return Send(member, kOmMethodSetParent, container, nullptr, "CdObjAddTo") != 0 ? 1 : 0;
}

int CdObjAddToIdx(int member, int container) {
  JsObjHandle m{member, nullptr, 0};
  JsObjHandle c{container, nullptr, 0};
  return CdObjAddTo(&m, &c);
}

int CdObjUnLink(JsObjHandle* h) { return Send(h, kOmMethodUnlink, nullptr, nullptr, "CdObjUnLink"); }

int CdObjUpdPath(int index) {
  JsObjHandle h{index, nullptr, 0};
  return Send(&h, kOmMethodUpdPath, nullptr, nullptr, "CdObjUpdPath");
}

int CdObjSetProcIdx(int index, int procIdx) {
  try {
    JsObjHandle h{index, nullptr, 0};
    int32_t value = procIdx;
    JsObjMsg m;
    // Word 1 points at the process index and word 2 carries the function that the network
    // traversal applies to the objects it reaches.
    ObjMsgMake(&m, kOmMethodTrav, &value, reinterpret_cast<const void*>(&OmSetProcIdx));
    return OmDocNetMsg(JgOm, ObjActiveBin(), &h, &m);
  } catch (...) {
    return DbErrCaught("CdObjSetProcIdx");
  }
}
