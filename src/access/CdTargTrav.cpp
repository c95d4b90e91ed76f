// Traversals of the active target and its layers, references and lights.
#include "access/CdTargTrav.h"

#include "access/CdObjMsg.h"
#include "access/CdObjTrav.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Chained in CdTargTravMarkupCmmt: the first variable is read from the target and gives the index
// of a holder object, the second is read from that holder and gives the index of a group.
constexpr int kVarMarkup = 501;
constexpr int kVarComments = 510;
constexpr int kAppLiteAct = 208;

// How one target class answers one traversal request.
enum Route : int8_t { kNone, kOwn, kLastPart };
// kNone answers 0 without looking for a hook. kOwn calls the hook in the target's own column.
// kLastPart swaps the handle for the target's last part and then uses the part column.
struct Entry {
  Route route;
  int8_t kind;  // the hook kind of the class's traversal
};
// One request: its entry for each class column (sketch, part, sheet,
// animation, 3D sketch) and the application entry of a plan (0: none).
struct Request {
  // Indexed by the result of Column, so the initialisers below must list their entries in the
  // order of the kDbTarg values; a swapped pair would send a target to another class's hook.
  Entry cls[kDbTargClasses];
  int plan;
};
constexpr Entry N{kNone, 0};
// The kind is narrowed to int8_t, so a hook kind above 127 would not survive the cast.
constexpr Entry Own(int kind) { return Entry{kOwn, static_cast<int8_t>(kind)}; }
constexpr Entry Last(int kind) { return Entry{kLastPart, static_cast<int8_t>(kind)}; }

constexpr Request kGeom{{Own(kDbTravGeom), Own(kDbTravGeom), Own(kDbTravGeom), N, Own(kDbTravGeom)}, 0};
// One request may use different kinds per class: a part walks its history here, an animation its
// wire.
constexpr Request kPlist{{N, Own(kDbTravHist), N, Own(kDbTravWire), N}, 0};
constexpr Request kViews{{N, Own(kDbTravViews), N, Own(kDbTravViews), N}, 214};
// A part answers with its own history, while both sketch classes go to that of their last part.
constexpr Request kHist{{Last(kDbTravHist), Own(kDbTravHist), N, N, Last(kDbTravHist)}, 0};
constexpr Request kCns{{Own(kDbTravCns), N, N, N, Own(kDbTravCns)}, 0};
constexpr Request kComp{{N, Own(kDbTravComp), N, N, N}, 215};
constexpr Request kDtm{{Own(kDbTravDtm), Own(kDbTravDtm), N, N, Own(kDbTravDtm)}, 210};
constexpr Request kDim{{Own(kDbTravDim), Own(kDbTravDim), Own(kDbTravDim), Own(kDbTravDim), Own(kDbTravDim)}, 211};
constexpr Request kFace{{N, Own(kDbTravFaces), N, N, N}, 0};
constexpr Request kShell{{Last(kDbTravShells), Own(kDbTravShells), N, N, Last(kDbTravShells)}, 0};
constexpr Request kProf{{N, Own(kDbTravProf), N, N, N}, 212};
constexpr Request kText{{Own(kDbTravText), N, Own(kDbTravText), N, N}, 0};
constexpr Request kRdText{{Own(kDbTravRdText), N, N, N, N}, 0};
constexpr Request kRef{{Own(kDbTravRef), N, N, N, Own(kDbTravRef)}, 0};
constexpr Request kBlk{{Own(kDbTravBlk), N, N, N, N}, 0};
constexpr Request kLyr{{N, Own(kDbTravLyr), Own(kDbTravLyr), Own(kDbTravLyr), N}, 0};

// The column of a target class; -1 for a class without one.
int Column(int cls) {
  // A plan gets -1 here as well; Dispatch handles it before asking for a column.
  switch (cls) {
    case kCdClsSketch: return kDbTargSketch;
    case kCdClsPart: return kDbTargPart;
    case kCdClsSheet: return kDbTargSheet;
    case kCdClsAnim: return kDbTargAnim;
    case kCdClsSketch3: return kDbTargSketch3;
    default: return -1;
  }
}

int NotInstalled(const char* op) { return DbErrLog(kDbErrBadArg, op); }

// The request for the prepared target.
int Dispatch(const Request& r, JsObjMsg* msg, const char* op) {
  // A copy, because the last-part route overwrites the handle and the target record must keep its
  // own.
  JsObjHandle target = JgTargObj->handle;
  if (JgTargObj->cls == kCdClsPlan) {
    // For a plan, both a request without an application entry and an entry with no function found
    // answer 0. A missing class hook, in contrast, is logged as an error.
    if (r.plan == 0) return 0;
    ApBaseFunc f = ApBaseGetFunction(ApBase(r.plan));
    return f ? ApBaseCast<int(JsObjHandle*, JsObjMsg*)>(f)(&target, msg) : 0;
  }
  const int col = Column(JgTargObj->cls);
  if (col < 0) return 0;
  const Entry e = r.cls[col];
  if (e.route == kNone) return 0;
  if (e.route == kLastPart) {
    // The handle now names a part, so the hook must come from the part column. For a sketch
    // target, kHist gives kind kDbTravHist and calls trav[kDbTargPart][kDbTravHist] with the last
    // part.
    if (CdTargGetLastPart(&target) != 0) return 1;
    JfDbTargTrav hook = JgDbTargCalls.trav[kDbTargPart][e.kind];
    return hook ? hook(&target, msg) : NotInstalled(op);
  }
  JfDbTargTrav hook = JgDbTargCalls.trav[col][e.kind];
  return hook ? hook(&target, msg) : NotInstalled(op);
}

// The message is checked before activation, so a null one leaves the active state alone.
// Activation must succeed before Dispatch, which reads JgTargObj without a null test.
int Trav(const Request& r, JsObjMsg* msg, const char* op) {
  try {
    if (!msg) return DbErrLog(kDbErrNullArg, op);
    if (CdTargActivate() != 0) return 1;
    return Dispatch(r, msg, op);
  } catch (...) {
    return DbErrCaught(op);
  }
}

// The hook of the target's column in table, null for none (col -1 too).
template <class F>
F ClassHook(F (&table)[kDbTargClasses], int* col) {
  *col = JgTargObj ? Column(JgTargObj->cls) : -1;
  // Null has two meanings: no column, or a column whose hook is not installed. Callers therefore
  // test col first and report an error only for a class they support.
  return *col >= 0 ? table[*col] : nullptr;
}
}  // namespace

int CdTargTravGeom(JsObjMsg* msg) { return Trav(kGeom, msg, "CdTargTravGeom"); }
int CdTargTravPlist(JsObjMsg* msg) { return Trav(kPlist, msg, "CdTargTravPlist"); }
int CdTargTravViews(JsObjMsg* msg) { return Trav(kViews, msg, "CdTargTravViews"); }
int CdTargTravHist(JsObjMsg* msg) { return Trav(kHist, msg, "CdTargTravHist"); }
int CdTargTravCns(JsObjMsg* msg) { return Trav(kCns, msg, "CdTargTravCns"); }
int CdTargTravComp(JsObjMsg* msg) { return Trav(kComp, msg, "CdTargTravComp"); }
int CdTargTravDtm(JsObjMsg* msg) { return Trav(kDtm, msg, "CdTargTravDtm"); }
int CdTargTravDim(JsObjMsg* msg) { return Trav(kDim, msg, "CdTargTravDim"); }
int CdTargTravFace(JsObjMsg* msg) { return Trav(kFace, msg, "CdTargTravFace"); }
int CdTargTravShell(JsObjMsg* msg) { return Trav(kShell, msg, "CdTargTravShell"); }
int CdTargTravProf(JsObjMsg* msg) { return Trav(kProf, msg, "CdTargTravProf"); }
int CdTargTravText(JsObjMsg* msg) { return Trav(kText, msg, "CdTargTravText"); }
int CdTargTravRdText(JsObjMsg* msg) { return Trav(kRdText, msg, "CdTargTravRdText"); }
int CdTargTravRef(JsObjMsg* msg) { return Trav(kRef, msg, "CdTargTravRef"); }
int CdTargTravBlk(JsObjMsg* msg) { return Trav(kBlk, msg, "CdTargTravBlk"); }

int CdTargTravLyrNoActivate(JsObjMsg* msg) {
  try {
    if (!msg) return DbErrLog(kDbErrNullArg, "CdTargTravLyrNoActivate");
    if (CdTargBin() != 0) return 1;
    return Dispatch(kLyr, msg, "CdTargTravLyrNoActivate");
  } catch (...) {
    return DbErrCaught("CdTargTravLyrNoActivate");
  }
}

int CdTargTravLyr(JsObjMsg* msg, int flag) {
  const int st = flag ? CdTargActivate() : CdTargBin();
  // With a non-zero flag the path and matrix are prepared here as well; the call below then makes
  // only the target bin active again.
  if (st != 0) return st;
  return CdTargTravLyrNoActivate(msg);
}

int CdTargActLyr(int mode, char* name, uint8_t* flag) {
  try {
    if (CdTargBin() != 0) return 1;
    int col = -1;
    auto hook = ClassHook(JgDbTargCalls.actLyr, &col);
    // Unsupported classes leave with 0 before the hook is tested, so they never log a missing
    // hook.
    if (col != kDbTargPart && col != kDbTargSheet && col != kDbTargAnim) return 0;
    JsObjHandle target = JgTargObj->handle;
    return hook ? hook(&target, mode, name, flag) : NotInstalled("CdTargActLyr");
  } catch (...) {
    return DbErrCaught("CdTargActLyr");
  }
}

int CdTargRefCnt(int* count) {
  try {
    if (!count) return DbErrLog(kDbErrNullArg, "CdTargRefCnt");
    *count = 0;
    if (CdTargBin() != 0) return 1;
    int col = -1;
    auto hook = ClassHook(JgDbTargCalls.refCnt, &col);
    if (col != kDbTargSketch && col != kDbTargPart) return 0;
    JsObjHandle target = JgTargObj->handle;
    return hook ? hook(&target, count) : NotInstalled("CdTargRefCnt");
  } catch (...) {
    return DbErrCaught("CdTargRefCnt");
  }
}

int CdTargTravMarkupCmmt(JsObjMsg* msg) {
  try {
    if (!msg) return DbErrLog(kDbErrNullArg, "CdTargTravMarkupCmmt");
    if (CdTargActivate() != 0) return 1;
    // Of the classes that activate successfully, the others answer 0 before any variable is read.
    if (JgTargObj->cls != kCdClsPart && JgTargObj->cls != kCdClsSheet) return 0;
    JsObjHandle target = JgTargObj->handle;
    int32_t holder = -1;
    int st = CdObjVarGet(&target, kVarMarkup, &holder);
    if (st != 0) return st;
    // The holder is known only by its index in the active bin, so its handle starts without an
    // object pointer.
    JsObjHandle h{holder, nullptr, 0};
    int32_t group = -1;
    st = CdObjVarGet(&h, kVarComments, &group);
    if (st != 0) return st;
    return OmDocGrpMsgIdx(JgOm, ObjActiveBin(), group, msg);
  } catch (...) {
    return DbErrCaught("CdTargTravMarkupCmmt");
  }
}

int CdTargTravEq(JsObjMsg* msg) {
  try {
    if (!msg) return DbErrLog(kDbErrNullArg, "CdTargTravEq");
    if (CdTargActivate() != 0) return 1;
    JsObjHandle target = JgTargObj->handle;
    return CdObjTravEq(&target, msg);
  } catch (...) {
    return DbErrCaught("CdTargTravEq");
  }
}

int CdTargDispAln() {
  try {
    // Only the presence of a target record is checked; unlike the traversals above, this does not
    // activate the target first.
    if (!JgTargObj) return DbErrLog(kDbErrNoTarget, "CdTargDispAln");
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodAln, nullptr, nullptr);
    JsObjHandle target = JgTargObj->handle;
    return CdObjTravAssy(&target, &m);
  } catch (...) {
    return DbErrCaught("CdTargDispAln");
  }
}

int CdTargCleanPlist() {
  try {
    // Tested before the target's class is looked at, so a missing redisplay is an error even for
    // classes whose pick list request would answer 0.
    if (!JgDbTargCalls.plistRedisp) return NotInstalled("CdTargCleanPlist");
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, nullptr, reinterpret_cast<const void*>(JgDbTargCalls.plistRedisp));
    return Trav(kPlist, &m, "CdTargCleanPlist");
  } catch (...) {
    return DbErrCaught("CdTargCleanPlist");
  }
}

std::vector<int> CdTargFindBlocksWithPin() {
  std::vector<int> out;
  JsOmList found{};
  try {
    // The conditions run left to right, so the bin is made active only for a part target.
    if (CdTargIdx() < 1 || JgTargObj->cls != kCdClsPart || CdTargBin() != 0) return out;
    if (!JgDbTargCalls.blockHavePin) {
      NotInstalled("CdTargFindBlocksWithPin");
      return out;
    }
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &found, reinterpret_cast<const void*>(JgDbTargCalls.blockHavePin));
    JsObjHandle target = JgTargObj->handle;
    // Both walks share one message and one list, so geometry finds come before history finds. A
    // missing hook skips only its own walk.
    for (int kind : {kDbTravGeom, kDbTravHistObj}) {
      JfDbTargTrav hook = JgDbTargCalls.trav[kDbTargPart][kind];
      if (!hook) {
        NotInstalled("CdTargFindBlocksWithPin");
        continue;
      }
      // The status is ignored: blocks collected before a failed walk are still returned.
      hook(&target, &m);
    }
    if (found.count > 0) out.assign(found.array, found.array + found.count);
  } catch (...) {
    DbErrCaught("CdTargFindBlocksWithPin");
  }
  // Reached after an exception too. The returns above leave before any walk could fill the list.
  JkMemFree(&found.array);
  return out;
}

int CdTargLiteAct() {
  try {
    // Tested first because CdTargBin would log an error without a target, whereas here that is a
    // plain 0.
    if (!JgTargObj) return 0;
    if (CdTargBin() != 0) return 1;
    JsObjHandle target = JgTargObj->handle;
    int answer = 0;
    if (JgTargObj->cls == kCdClsPlan) {
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kAppLiteAct))) answer = ApBaseCast<int(JsObjHandle*)>(f)(&target);
    } else {
      int col = -1;
      auto hook = ClassHook(JgDbTargCalls.liteAct, &col);
      if (col != kDbTargPart && col != kDbTargAnim) return 0;
      answer = hook ? hook(&target) : NotInstalled("CdTargLiteAct");
    }
    // Reduces the answer to 0 or 1: a hook returning 7 or -1 gives 1.
    return answer != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdTargLiteAct");
  }
}
