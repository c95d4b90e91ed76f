// The class set-up of the alignment objects (class 114): reader and writer,
// the upgrade of the ten earlier revisions and the message handlers of the
// record; drawing, picking, the dump and the configured state are in
// CdAlignDisp.
#include "assembly/CdAlignClass.h"

#include <cstring>
#include <initializer_list>

#include "access/DbRevise.h"
#include "access/JsObjGenAt.h"
#include "assembly/CdAlign.h"
#include "assembly/CdAlignDisp.h"
#include "assembly/CdAlignInt.h"
#include "assembly/CdAssyHnd.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "access/CdIo.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmUid.h"

using namespace Halvern::Tarvo::Db::Align;
using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdAlign;
constexpr int kSize = kCdAlignSize;
constexpr int kMsgClassName = 223;   // the class's name, also its default name
constexpr uint8_t kOldValueAt8 = 6;  // revisions 0 and 1: this sub-type keeps its value 8 bytes on

// Whether every byte of the matrix is zero.
bool Zero(const JsMat3& m) {
  // Compares bytes and not doubles, so a matrix holding -0.0, whose sign bit is set, does not
  // count as zero.
  const auto* b = reinterpret_cast<const uint8_t*>(&m);
  for (size_t k = 0; k < sizeof(m); ++k)
    if (b[k] != 0) return false;
  return true;
}

// The defaults of what a record of revision `revision` lacked.
void FixUp(R* r, int revision) {
  // The tests build on each other: a record passes through every step above its own revision.
  // Revision 4 keeps its wire attribute, types and unique id and gets the defaults from the help
  // points on. A step under too high a number would wipe values that records of that revision do
  // hold.
  if (revision < 1) r->wire = JgCdWireAt;
  // Fixed starting values; CdAlignUpdAlign2 and CdAlignUpdAlign3 later work out the geometry codes
  // and the type from the old sub-type.
  if (revision < 3) {
    r->cls1 = 2;
    r->cls2 = 1;
    r->type = 2;
    r->geom1 = -1;
    r->geom2 = -1;
  }
  if (revision < 4) OmUid(&r->uid);
  if (revision < 5) {
    // Marked as not set, because zeros would read as a real help point at the origin.
    for (JsPoint* p : {&r->help1, &r->help2}) *p = JsPoint{kCdAlnUnset, kCdAlnUnset, kCdAlnUnset};
    for (JsPoint2* p : {&r->helpUv1, &r->helpUv2}) *p = JsPoint2{kCdAlnUnset, kCdAlnUnset};
  }
  if (revision < 6) {
    r->rangeMin = 0.0;
    r->rangeMax = 0.0;
    r->rangeOn = 0;
  }
  if (revision < 7) {
    r->enabled = 0;
    r->gear = 1.0;
    for (auto& block : r->extra) {
      std::memset(block, 0, sizeof(block));
      block[5] = 1.0;
    }
  }
  if (revision < 8) {
    r->extraKept = 0;
    r->dispObj = -1;
    r->nameSrc = 0;
    r->nameNum = 0;
    r->i584 = 0;
  }
  if (revision < 9) r->b295 = 0;
  if (revision < 10) {
    r->suppState = -1;
    r->cfgFlags = 0;
    r->b293[0] = r->b293[1] = 0;
    r->b295 = 0;
  }
}

// ---- handlers ----------------------------------------------------------

int StoredSize(JsObjHandle* h, int* size) {
  // Answers by the object's own revision, because a record not yet upgraded is shorter than the
  // current one. For the same reason it is registered without Guarded, which is tied to the
  // current size.
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdAlign method 0");
  *size = CdAlignSizeOfRevision(h->obj->revision);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  // The statuses are or-ed and not tested one by one, so a failed mapping does not keep the
  // remaining references from being mapped.
  int st = OmIdxMap(&r->inpData);
  st |= OmIdxMap(&r->dispObj);
  st |= OmIdxMap1(&r->nameSrc);
  st |= OmIdxMap1(&r->suppState);
  st |= OmUidMap(&r->uid);
  st |= CdLblMap(h, msg);
  return st != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  // Read first: a handler down the net may move the record.
  const int targets[] = {Rec(h)->inpData, Rec(h)->suppState};
  // The first failure ends the walk. The display object and the name source are mapped by Remap
  // but get no message here.
  for (int idx : targets)
    if (OmNetMsgIdx(idx, msg) != 0) return 1;
  return 0;
}

// Method 16 with its byte 30 set: on to the input data, then to the
// inherited handler and the attached objects.
int UpdName(JsObjHandle* h, JsObjMsg* msg) {
  const auto* block = reinterpret_cast<const uint8_t*>(msg->arg1);
  if (!block || block[30] == 0) return 0;
  if (OmNetMsgIdx(Rec(h)->inpData, msg) != 0) return 1;
  // The message to the input data may have moved this record, so the handle is refreshed before
  // the inherited handler uses it.
  if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
  return OmDocObjMsgInh2(JgOm, BinOf(h), h, msg) != 0 ? 1 : 0;
}

// A byte variable: marking the object changed always (mark 1), only when it
// changes (2) or never (0).
int SetByte(JsObjHandle* h, uint8_t R::*field, int value, int mark) {
  // Cut to a byte before the comparison, so the test sees what would be stored: 257 equals a
  // stored 1 and marks nothing.
  const auto now = static_cast<uint8_t>(value);
  if (mark == 2 && Rec(h)->*field == now) return 0;
  if (mark != 0 && Touch(h) != 0) return 1;
  Rec(h)->*field = now;
  return 0;
}

int SetInt(JsObjHandle* h, int32_t R::*field, int value) {
  if (Touch(h) != 0) return 1;
  Rec(h)->*field = value;
  return 0;
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdAlign method 27");
  // The sign gives the direction and the magnitude the variable: for i584, whose code is 132, 132
  // stores and -132 reads.
  const int c = *code;
  const int which = c < 0 ? -c : c;
  const bool set = c > 0;
  void* value = reinterpret_cast<void*>(msg->arg2);
  const bool known = which == kCdAlnVarNameNum || which == kCdAlnVarValue || which == kCdAlnVarDispObj ||
                     which == kCdAlnVarI584 || which == kCdAlnVarEnabled || which == kCdAlnVarShow ||
                     which == kCdAlnVarB295;
  // Code 0 tells the caller that the variable is not known here. This comes before the test of the
  // value pointer, so an unknown code with a null value is no error.
  if (!known) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdAlign method 27");
  // The one variable passed as a double: argument 2 must point to 8 bytes here and to an int32 for
  // the others, the byte variables included.
  if (which == kCdAlnVarValue) {
    auto* v = static_cast<double*>(value);
    if (!set) {
      *v = Rec(h)->value;
      return 0;
    }
    // Taken before Touch, so the caller's value is read before marking can move any record.
    const double now = *v;
    if (Touch(h) != 0) return 1;
    Rec(h)->value = now;
    return 0;
  }
  auto* v = static_cast<int32_t*>(value);
  struct IntVar {
    int code;
    int32_t R::*field;
  };
  for (const IntVar& iv :
       {IntVar{kCdAlnVarNameNum, &R::nameNum}, IntVar{kCdAlnVarDispObj, &R::dispObj}, IntVar{kCdAlnVarI584, &R::i584}})
    if (iv.code == which) {
      if (!set) {
        *v = Rec(h)->*iv.field;
        return 0;
      }
      return SetInt(h, iv.field, *v);
    }
  struct ByteVar {
    int code;
    uint8_t R::*field;
    int mark;
  };
  // enabled and b295 mark the object only on a real change. show has mark 0, so switching it never
  // makes the object count as changed.
  for (const ByteVar& bv : {ByteVar{kCdAlnVarEnabled, &R::enabled, 2}, ByteVar{kCdAlnVarShow, &R::show, 0},
                            ByteVar{kCdAlnVarB295, &R::b295, 2}})
    if (bv.code == which) {
      if (!set) {
        *v = Rec(h)->*bv.field;
        return 0;
      }
      return SetByte(h, bv.field, *v, bv.mark);
    }
  return 0;
}

// Method 32: an object without a name yet gets the class's name.
int Name(JsObjHandle*, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  // A name that is already there wins, so this is only the fallback.
  if (!name || OmNameGet(name)[0] != 0) return 0;
  return OmNameSet(name, "%s", JkMsg(JkDbMsgID(), kMsgClassName)) != 0 ? 1 : 0;
}

// Method 35: the wire attribute (argument 1 the generic attribute record).
int Wire(JsObjHandle* h, JsObjMsg* msg) {
  auto* b = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!b) return DbErrLog(kDbErrNullArg, "CdAlign method 35");
  if (b->dir == kJsObjGenAtRead) {
    b->wire = Rec(h)->wire;
    b->validWire = 1;
    return 0;
  }
  // The request is copied before Touch, so the code below does not depend on the caller's block
  // any more.
  const JsObjGenAt in = *b;
  if (Touch(h) != 0) return 1;
  // A write without validWire carries no wire attribute, so the stored one stays.
  if (in.validWire) Rec(h)->wire = in.wire;
  return 0;
}

// Method 38: the input data out, or without an output its network deleted.
int Data(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) {
    *out = Rec(h)->inpData;
    return 0;
  }
  // An index below 1 means there is no input data: nothing to delete, and the object is not marked
  // changed.
  if (Rec(h)->inpData < 1) return 0;
  if (Touch(h) != 0) return 1;
  return OmDocNetDelIdx(JgOm, BinOf(h), &Rec(h)->inpData, 0) != 0 ? 1 : 0;
}

int NameSource(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdAlign method 63");
    // Method 63 has a failure code of its own, so the result of DbErrLog is not passed on.
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = Rec(h)->nameSrc;
  return 0;
}

int SetNameSource(JsObjHandle* h, JsObjMsg* msg) {
  const auto* v = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!v) return DbErrLog(kDbErrNullArg, "CdAlign method 68");
  const int32_t now = *v;
  // Storing the same source again does not mark the object changed.
  if (Rec(h)->nameSrc == now) return 0;
  return SetInt(h, &R::nameSrc, now);
}

// The handler is a template argument, so each one gets a plain function of its own that fits the
// method table. The handlers use Rec(h) without testing it and rely on being run through here.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kSize, "CdAlign handler", F);
}

}  // namespace

// StoredSize answers these sizes and CdAlignRevise demands them exactly: revision 2 gives 336,
// revision 6 gives 424, revision 9 gives 624. A negative revision gives 0.
int CdAlignSizeOfRevision(int revision) {
  if (revision < 0) return 0;
  if (revision == 0) return 280;
  if (revision <= 3) return 336;
  if (revision == 4) return 344;
  if (revision <= 6) return 424;
  if (revision == 7) return 616;
  if (revision <= 9) return 624;
  return kSize;
}

int CdAlignIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdAlignIo");
  try {
    // One walk serves both directions, a null ctx meaning reading. The order of the calls below is
    // the stream's format: moving, adding or dropping one without a new version makes stored
    // documents unreadable.
    const bool reading = ctx == nullptr;
    if (head->revision > kCdAlignRevision) return DbErrLog(kDbErrBadArg, "CdAlignIo: unknown revision");
    // The walk covers all 640 bytes, so a record in an older, shorter form must go through
    // CdAlignRevise before it can be written.
    if (!reading && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdAlignIo: short record");
    // Handed to OmEncodeInit by address; the version tests below use what it holds after that
    // call.
    uint8_t version = kCdAlignIoVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    for (JsMat3* m : {&r->matA, &r->matB}) {
      if (reading) {
        CdIoMat(e, m);
        continue;
      }
      // The replacement is made in a local, so writing puts the identity in the stream but leaves
      // the record's own matrix as it is.
      JsMat3 out = Zero(*m) ? JgIdentMat3 : *m;
      CdIoMat(e, &out);
    }
    for (double* d : {&r->value, &r->rangeMin, &r->rangeMax, &r->gear}) OmIoDouble(e, d);
    if (version == 1) {
      // Version 1 has a double here that no field takes. It must still be consumed, or every later
      // value would be read 8 bytes off.
      double dropped = 0.0;
      OmIoDouble(e, &dropped);
    } else if (version >= 2) {
      OmIoInt(e, &r->pathType);
      for (uint8_t* b : {&r->cfgFlags, &r->b293[0], &r->b293[1], &r->b295}) OmIoChar(e, b);
    }
    for (double& d : r->d208) OmIoDouble(e, &d);
    for (JsPoint* p : {&r->help1, &r->help2})
      for (double* d : {&p->x, &p->y, &p->z}) OmIoDouble(e, d);
    for (JsPoint2* p : {&r->helpUv1, &r->helpUv2})
      for (double* d : {&p->u, &p->v}) OmIoDouble(e, d);
    for (auto& block : r->extra)
      for (double& d : block) OmIoDouble(e, &d);
    // The stream's order differs from the record's, where nameNum comes before i584 and dispObj,
    // so this list must not be sorted to match the struct.
    for (int32_t* f : {&r->cls1, &r->cls2, &r->inpData, &r->nameSrc, &r->dispObj, &r->type, &r->i584, &r->nameNum})
      OmIoInt(e, f);
    // Streams below version 3 lack these three; FixUp gives suppState its -1 when the revision is
    // below 10.
    if (version >= 3)
      for (int32_t* f : {&r->suppState, &r->i604, &r->i608}) OmIoInt(e, f);
    OmIoChar(e, &r->oldSub);
    OmIoChar(e, &r->flip);
    OmIoChar(e, &r->geom1);
    OmIoChar(e, &r->geom2);
    for (uint8_t* b : {&r->rangeOn, &r->enabled, &r->extraKept, &r->show}) OmIoChar(e, b);
    for (uint8_t* b : {&r->wire.color, &r->wire.lineType, &r->wire.width, &r->wire.last}) OmIoChar(e, b);
    OmIoUid(e, &r->uid);
    OmIoLabel(e, head);
    // The defaults depend on the object's revision, not on the stream's version, and are set only
    // after a read without errors.
    if (reading && e->status == kOmEncOk) FixUp(r, head->revision);
    // The field calls are not tested one by one; the encoder carries a status, and the closing
    // call is made whatever it is.
    return OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdAlignIo");
  }
}

int CdAlignRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdAlignRevise");
  const int revision = head->revision;
  if (revision < 0 || revision > kCdAlignRevision) return DbErrLog(kDbErrBadArg, "CdAlignRevise: unknown revision");
  if (revision == kCdAlignRevision) return 0;
  if (!head->record) return DbErrLog(kDbErrNullArg, "CdAlignRevise");
  // The size tells the two cases apart. Older forms have 280 to 624 bytes, so 640 bytes under an
  // old revision mean a record that CdAlignIo has already built.
  if (head->size == kSize) {
    // The reader gave the record its current form and its defaults already.
    head->revision = kCdAlignRevision;
    head->flags = static_cast<uint8_t>(head->flags | 0x3);
    head->cache0 = head->cache1 = 0;
    return 0;
  }
  const int oldSize = CdAlignSizeOfRevision(revision);
  // The copies below use fixed offsets for each revision, so any other size would put fields in
  // the wrong place.
  if (head->size != oldSize) return DbErrLog(kDbErrBadArg, "CdAlignRevise: record size");
  void* fresh = nullptr;
  if (DbReviseBegin(head, 0, kSize, &fresh) != 0) return 1;
  const auto* o = static_cast<const uint8_t*>(head->record);
  auto* n = static_cast<uint8_t*>(fresh);
  // from is an offset in the old form, to one in JsCdAlign: 256 is value, 568 cls1, 612 oldSub,
  // 620 wire and 624 uid.
  auto copy = [&](int from, int to, int bytes) { std::memcpy(n + to, o + from, static_cast<size_t>(bytes)); };
  R* r = static_cast<R*>(fresh);
  if (revision <= 1) {
    // Revision 0 lies 48 bytes below revision 1.
    const int s = revision == 0 ? 0 : 48;
    // In revision 1 the sub-type is at 320: with 6 the value comes from 264, otherwise from 256.
    // In revision 0 the sub-type is at 272 and the value at 216 or 208.
    copy(o[272 + s] == kOldValueAt8 ? 216 + s : 208 + s, 256, 8);
    // Only the input data index is taken; FixUp supplies the two classes that go before it.
    copy(256 + s, 576, 4);
    copy(272 + s, 612, 2);
    // Revision 0 has no wire attribute and gets the current default from FixUp.
    if (revision == 1) copy(328, 620, 4);
  } else if (revision <= 4) {
    copy(256, 256, 8);
    // Twelve bytes: the two classes and the input data index.
    copy(296, 568, 12);
    copy(320, 612, 2);
    // The type was one signed byte here and is widened to the int of today.
    r->type = static_cast<int8_t>(o[323]);
    copy(324, 614, 2);
    copy(328, 620, 4);
    // The unique id begins with revision 4; FixUp makes one for earlier records.
    if (revision == 4) copy(332, 624, 12);
  } else if (revision <= 6) {
    // The value and both ends of the range. For revision 5 FixUp then sets the range back to zero
    // and off.
    copy(256, 256, 24);
    copy(296, 568, 12);
    copy(320, 612, 2);
    r->type = static_cast<int8_t>(o[323]);
    copy(324, 614, 3);
    copy(328, 620, 4);
    copy(332, 624, 12);
    // The two help points, followed by their parameter pairs, which came with revision 5.
    copy(344, 488, 48);
    copy(392, 536, 32);
  } else if (revision == 7) {
    copy(256, 256, 24);
    copy(568, 568, 12);
    copy(592, 612, 2);
    // From revision 7 on the type is a full int, so it is copied whole.
    copy(588, 596, 4);
    copy(594, 614, 3);
    copy(600, 620, 4);
    copy(604, 624, 12);
    copy(488, 488, 80);
    copy(597, 617, 1);
    copy(280, 280, 8);
    copy(296, 296, 192);
  } else {
    copy(256, 256, 32);
    if (revision == 9) {
      copy(288, 288, 4);
      copy(295, 295, 1);
    }
    copy(488, 488, 80);
    // Eight ints, from cls1 to the type, whose places have not changed.
    copy(568, 568, 32);
    // The tail moves up by 12 bytes, because revision 10 put suppState, i604 and i608 in front of
    // it.
    copy(600, 612, 8);
    copy(608, 620, 4);
    copy(612, 624, 12);
    copy(296, 296, 192);
  }
  // Comes after the copies, since its defaults have to win over anything carried into the same
  // fields.
  FixUp(r, revision);
  return DbReviseEnd(head, oldSize, fresh, kSize, kCdAlignRevision);
}

void CdAlignClassSetup() {
  constexpr int c = kCdAlignClass;
  OmIoSet(c, CdAlignIo);
  OmReviseSet(c, CdAlignRevise, kCdAlignRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  struct Row {
    int method;
    JfOmMethodFn fn;
  };
  // Six display methods share CdAlignDisp, which gets the message to tell them apart. Every row is
  // wrapped in Guarded, and a new handler that reads the record needs the same.
  const Row rows[] = {
      {kOmMethodDump, Guarded<CdAlignDump>},
      {kOmMethodRemap, Guarded<Remap>},
      {kOmMethodNetMsg, Guarded<NetMsg>},
      {kOmMethodDisp, Guarded<CdAlignDisp>},
      {kOmMethodAln, Guarded<CdAlignDisp>},
      {kOmMethodDispFaces, Guarded<CdAlignDisp>},
      {kOmMethodDispPass3, Guarded<CdAlignDisp>},
      {kOmMethodDispMode, Guarded<CdAlignDisp>},
      {kOmMethodDispEdges, Guarded<CdAlignDisp>},
      {kOmMethodClassName, Guarded<ClassNameMsg<kMsgClassName>>},
      {kOmMethodUid, Guarded<UidMsg<R, Touch>>},
      {kOmMethodUpdName, Guarded<UpdName>},
      {kOmMethodPick, Guarded<CdAlignPick>},
      {kOmMethodVar, Guarded<Var>},
      {kOmMethodName, Guarded<Name>},
      {kOmMethodGenAt, Guarded<Wire>},
      {kOmMethodData, Guarded<Data>},
      {kOmMethodFeature, Guarded<NameSource>},
      {kOmMethodSetFeature, Guarded<SetNameSource>},
      {kOmMethodSetMode, Guarded<CdObjModeSet>},
      {kOmMethodSuppState, Guarded<CdAlignSuppState>},
      {kOmMethodCfgRequest, Guarded<CdAlignCfgData>},
  };
  for (const Row& row : rows) OmMethodSet(c, row.method, row.fn);
}
