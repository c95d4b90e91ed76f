// The 2D block (class 197): creation with its sketch, the reference list,
// the flexible tests, and the message handlers (variables, rename of its
// link, transform of flexible contents, forwards to the sketch).
#include "block/CdBlock2d.h"
#include "block/CdBlockMsgInt.h"
#include "block/CdBlock2dFlex.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjState.h"
#include "access/CdPathAct.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "access/UndoOffScope.h"
#include "access/CdObjVar.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "display/CdSetWireAt.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickTravUtil.h"
#include "settings/CdPrt.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfTrav.h"

namespace {

using Halvern::Tarvo::Db::ObjMsgFwdLinked;
using namespace Halvern::Tarvo::Db::BlockMsg;
using R = JsCdBlock2d;
// Adapts a handler that takes a handle and a message to the function type of the method table,
// through the Guarded wrapper shared by the block classes; the table in CdBlock2dClassSetup uses
// it for each of its rows.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
constexpr JfOmMethodFn G = Halvern::Tarvo::Db::BlockMsg::Guarded<R, F>;
// Gives the record behind the handle without checking it, so the handle must be current. Handlers
// call it again after a touch or a handle refresh instead of keeping the pointer.
R* Rec(JsObjHandle* h) { return Halvern::Tarvo::Db::BlockMsg::Rec<R>(h); }
constexpr int kMsgClassName = 2004;                   // "2D block"
constexpr int kHostUnlinkFn = 140;                    // host function told of an unlinked block
constexpr int kLinkText = 512;                        // the first read of the link text
constexpr int kLinkFields = 7;                        // fields of the link text read
// Counted from 0, as in the parsed array, while kLinkCountField counts from 1. In the text
// "a,b,c,d,7,e" the file is b, the object is c and the count field is 7.
constexpr int kLinkFileField = 1, kLinkObjField = 2;  // the file and object names of the link
constexpr int kLinkCountField = 5;                    // the field set to 0 after a rename (after the fourth comma)

// The record of a live class-197 object, else null (a wrong class logged).
R* Checked(JsObjHandle* h) {
  return Halvern::Tarvo::Db::BlockMsg::Checked<R>(h, kCdBlock2dClass, "2D block: short record");
}
// The same without a log (0 answers of the tests).
const R* Quiet(int index, JsObjHandle* h) {
  *h = JsObjHandle{index, nullptr, 0};
  // The class is looked up by index before the handle is refreshed, so an index below 1 or an
  // object of another class ends here with null and no log.
  if (index < 1 || OmBinObjClassIdx(ActiveBin(), index) != kCdBlock2dClass) return nullptr;
  // A record shorter than the current size is refused too, so callers may read each field of R
  // without a further check.
  if (OmUpdHandle(h) != 0 || !h->obj->record || h->obj->size < kCdBlock2dBytes) return nullptr;
  return Rec(h);
}

// Passes the message unchanged to the sketch and returns its answer. A block without a sketch
// answers 0, so a forwarded query then succeeds with its outputs unwritten. It also serves
// directly as the handler of several messages in the table.
int SketchMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int sketch = Rec(h)->sketch;
  if (sketch < 1) return 0;
  return OmDocObjMsgIdx(JgOm, ActiveBin(), sketch, msg);
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  const char* cls = JkMsg(JkDbMsgID(), kMsgClassName);
  CdPrtClass(msg, cls, h->idx);
  CdPrtName(msg, "name", OmNameGet(&r.name));
  const int uid[3] = {r.uid.id0, r.uid.id1, r.uid.seq};
  CdPrtVersion(msg, uid);
  CdPrtIdx(msg, "sketch", r.sketch);
  CdPrtIdx(msg, "instances", r.instances);
  CdPrtIdx(msg, "link", r.link);
  CdPrtNewLine(msg);
  // The block's own lines come first, then the inherited method adds its output to the same
  // message, and its status is the answer.
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Maps the name, the uid, the three indices and finally the labels to their new values. The touch
// comes first because the fields are rewritten in place through r; the first failure returns 1 and
// leaves the fields mapped so far as they are.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (OmNameMap(msg->arg1, &r->name) != 0 || OmUidMap(&r->uid) != 0) return 1;
  for (int32_t* f : {&r->sketch, &r->instances, &r->link})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Carries a net message to what the block holds: its name, then sketch, link and reference list.
// The first non-zero answer ends the walk and is returned.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (int st = NameNetMsg(&Rec(h)->name, msg)) return st;
  // A copy, because handling the message may change objects and records while the loop still needs
  // the indices as they stood at the start.
  const R r = *Rec(h);
  for (int idx : {r.sketch, r.link, r.instances}) {
    if (idx < 1) continue;
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  }
  return 0;
}

// A write of one field: skipped when unchanged, the touch first.
template <class T>
int Write(JsObjHandle* h, T R::*field, T value) {
  if (Rec(h)->*field == value) return 0;
  // Comparing before the touch keeps a write of the same value from marking the block changed. The
  // record is fetched again below, after the touch, rather than reused from the comparison.
  if (Touch(h) != 0) return 1;
  Rec(h)->*field = value;
  return 0;
}

// Message 27: the variables of the table; any other number goes on to the
// sketch.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "2D block method 27");
  // The sign selects the direction: a negative code reads the variable of that number, a positive
  // one writes it. The forwarded message keeps its signed code, so the sketch sees the same
  // direction.
  const bool read = *code < 0;
  const int number = read ? -*code : *code;
  switch (number) {
    case kCdBlock2dVarLink:
    case kCdBlock2dVarDesc:
    case kCdBlock2dVarFlexFlag:
    case kCdBlock2dVarOverride:
    case kCdBlock2dVarSketch:
    case kCdBlock2dVarFlexible: break;
    // Forwarded before value is checked, so a null value is an error here just for the block's own
    // variables; for other numbers the sketch decides.
    default: return SketchMsg(h, msg);
  }
  if (!value) return DbErrLog(kDbErrNullArg, "2D block method 27");
  // Reads and comparisons use this copy, while writes go to the live record. Link and sketch are
  // exchanged as 32-bit integers, the three flags as single bytes, so the caller's buffer must
  // match the variable.
  const R r = *Rec(h);
  auto* word = static_cast<int32_t*>(value);
  auto* byte = static_cast<uint8_t*>(value);
  switch (number) {
    case kCdBlock2dVarLink:
      if (read) return *word = r.link, 0;
      return Write(h, &R::link, *word);
    case kCdBlock2dVarSketch:
      if (read) return *word = r.sketch, 0;
      return Write(h, &R::sketch, *word);
    case kCdBlock2dVarOverride:
      if (read) return *byte = r.override, 0;
      return Write(h, &R::override, *byte);
    case kCdBlock2dVarFlexible:
      if (read) return *byte = r.flexible, 0;
      return Write(h, &R::flexible, *byte);
    case kCdBlock2dVarFlexFlag: {
      if (read) return *byte = (r.flags & kCdBlock2dFlagBit0) ? 1 : 0, 0;
      // On a block that is not flexible the write is ignored and still answers 0. Otherwise bit 0
      // alone is set or cleared and the other flag bits are carried over from r.
      if (!r.flexible) return 0;
      const uint8_t f = *byte ? static_cast<uint8_t>(r.flags | kCdBlock2dFlagBit0)
                              : static_cast<uint8_t>(r.flags & ~kCdBlock2dFlagBit0);
      return Write(h, &R::flags, f);
    }
    default: {  // the description
      if (read) {
        // Copies the full fixed-size field, not just up to the terminator, so the caller's buffer
        // must hold sizeof r.desc bytes.
        std::memcpy(value, r.desc, sizeof r.desc);
        return 0;
      }
      // Zero-filled first, so the bytes after the terminator are defined and the whole-array
      // comparison below is meaningful. Longer text is cut to kCdBlock2dDescBytes - 1 characters.
      char text[kCdBlock2dDescBytes] = {};
      std::snprintf(text, sizeof text, "%s", static_cast<const char*>(value));
      if (std::memcmp(text, r.desc, sizeof text) == 0) return 0;
      if (Touch(h) != 0) return 1;
      std::memcpy(Rec(h)->desc, text, sizeof text);
      return 0;
    }
  }
}

// Message 32: a new name renames the block and its sketch; without one the
// name field is refreshed and copied out.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* name = reinterpret_cast<const char*>(msg->arg1)) {
    if (Touch(h) != 0) return 1;
    if (OmNameModify(JgOm, ActiveBin(), &Rec(h)->name, name) != 0) return 1;
    // Renaming works on the name field inside the record, so the handle is refreshed before it is
    // used again. The same message then gives the sketch the new name.
    if (OmUpdHandle(h) != 0) return 1;
    return SketchMsg(h, msg);
  }
  OmNameUpdate(ActiveBin(), &Rec(h)->name);
  if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) return OmNameSet(out, OmNameGet(&Rec(h)->name)) != 0 ? 1 : 0;
  return 0;
}

// Message 35: colour (in the wire attribute) and override (the first
// further byte), each read or written where marked.
int Attr(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "2D block method 35");
  const R r = *Rec(h);
  if (g->dir == kJsObjGenAtWrite) {
    // Starts from the stored attributes, so a part that is not marked valid keeps its value. Of
    // the wire attribute just the colour is taken over; line type, width and the rest of an
    // incoming value are ignored.
    JsWireAt w = r.wire;
    uint8_t ov = r.override;
    if (g->validWire) w.color = g->wire.color;
    if (g->validAttr[0]) ov = g->attr[0];
    if (w.color == r.wire.color && ov == r.override) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->wire = w;
    Rec(h)->override = ov;
    return 0;
  }
  // Reached for each direction other than write. Both values are filled in and marked valid
  // whatever the caller had marked.
  g->wire.color = r.wire.color;
  g->attr[0] = r.override;
  g->validWire = g->validAttr[0] = 1;
  return 0;
}

// Message 52: a marking request goes to every listed reference, a time
// query to the sketch.
int LastMod(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) return SketchMsg(h, msg);
  const int list = Rec(h)->instances;
  return list >= 1 ? OmIdxListMsg(list, msg) : 0;
}

// Message 77: flexible contents move piece by piece, others with the sketch.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  // The linked forward runs first and a non-zero answer ends the transform. Since it may have
  // changed objects, the handle is refreshed before the record is copied.
  if (int st = ObjMsgFwdLinked(h, msg)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec(h);
  if (!r.flexible) return SketchMsg(h, msg);
  if (r.sketch < 1) return 0;
  JsObjHandle sk{r.sketch, nullptr, 0};
  if (OmUpdHandle(&sk) != 0) return 1;
  // The traversals send the message to the sketch's contents in this fixed order, and the points
  // follow last. The first non-zero answer stops everything, leaving what was already moved in its
  // new place.
  for (int (*trav)(JsObjHandle*, JsObjMsg*) : {CdProfTravDrag, CdProfTravText, CdProfTravHat})
    if (int st = trav(&sk, msg)) return st;
  if (OmUpdHandle(&sk) != 0 || !sk.obj->record || sk.obj->size < static_cast<int>(sizeof(JsCdProf))) return 1;
  // Only a mirroring matrix needs this pass: the members of the constraint group and both
  // dimension groups are each corrected by CdBlock2dMirrorFix. A null matrix skips it.
  if (auto* m = reinterpret_cast<const JsMat3*>(msg->arg1); m && CdMatIsMirrored(m)) {
    const JsCdProf p = *static_cast<const JsCdProf*>(sk.obj->record);
    for (int g : {p.cnsGrp, p.dimGrp, p.dimGrp2}) {
      // The members are collected before any of them is changed, so the loop does not walk a group
      // while its objects are being modified.
      std::vector<int> all;
      if (GroupMembers(g, &all) != 0) return 1;
      for (int o : all)
        if (CdBlock2dMirrorFix(o) != 0) return 1;
    }
    if (OmUpdHandle(&sk) != 0) return 1;
  }
  // Read from the refreshed record, not from the copy p, which exists only in the mirrored case.
  const int points = static_cast<const JsCdProf*>(sk.obj->record)->pntGrp;
  int origin = -1;
  if (CdProfGetOriginPntIdx(&sk, &origin) != 0) return 1;
  std::vector<int> all;
  if (GroupMembers(points, &all) != 0) return 1;
  for (int m : all) {
    // The origin point of the sketch stays where it is while the other points move. Without an
    // origin the index may still be -1, which matches no member, so all points move.
    if (m == origin) continue;
    if (int st = OmDocObjMsgIdx(JgOm, ActiveBin(), m, msg)) return st;
  }
  // The pieces were moved one by one and the sketch itself received no transform message, so it is
  // marked modified explicitly.
  return CdObjLastMod(r.sketch) != 0 ? 1 : 0;
}

// The link text of the block whole (empty without a link).
int LinkText(int link, std::string* text) {
  text->clear();
  if (link < 1) return 0;
  JsObjHandle l{link, nullptr, 0};
  if (OmUpdHandle(&l) != 0) return 1;
  char* in = nullptr;
  if (OmObjInqString(&l, &in) != 0) return 1;
  if (in) *text = in;
  return 0;
}

// Message 16: the rename of a linked file or block, only with the update
// flag; the link object renames, its text's fifth field is reset to 0 when
// a counter moved, then the sketch follows.
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->flag) return 0;
  auto* q = reinterpret_cast<JsCdBlkRename*>(msg->arg2);
  if (!q) return DbErrLog(kDbErrNullArg, "2D block method 16");
  // The counters are remembered because the link object receives the same request below and may
  // raise them; a difference afterwards shows that it renamed something.
  const int fileCount = q->fileCount, objCount = q->objCount;
  const int link = Rec(h)->link;
  std::string text;
  if (LinkText(link, &text) != 0) return 1;
  // The parse sees at most 511 characters. The reset further down reads the text anew and works on
  // its full length, so a long link text is not cut when it is stored.
  if (text.size() >= kLinkText) text.resize(kLinkText - 1);
  char fields[kLinkFields][80] = {};
  int n = 0;
  JkStrParse80_Clean(text.c_str(), ",", kLinkFields, fields, &n);
  // When both old names are given, the link must match both, else the request concerns another
  // block and answers 0. If either old name is empty the test is skipped and the request goes on.
  if (q->oldFile[0] && q->oldObj[0] &&
      (!JkStrSame(q->oldFile, fields[kLinkFileField]) || !JkStrSame(q->oldObj, fields[kLinkObjField])))
    return 0;
  if (link >= 1 && OmDocObjMsgIdx(JgOm, ActiveBin(), link, msg) != 0) return 1;
  if (link >= 1 && (q->fileCount != fileCount || q->objCount != objCount)) {
    if (LinkText(link, &text) != 0) return 1;
    size_t at = 0;
    int commas = 0;
    size_t from = 0, to = std::string::npos;
    // Finds the field between the fourth and fifth comma. With "a,b,c,d,7,e" from points at the 7
    // and to at the comma behind it, giving "a,b,c,d,0,e". A text with fewer than five commas
    // leaves to at npos and is not rewritten.
    for (; at < text.size(); ++at) {
      if (text[at] != ',') continue;
      ++commas;
      if (commas == kLinkCountField - 1) from = at + 1;
      if (commas == kLinkCountField) {
        to = at;
        break;
      }
    }
    if (to != std::string::npos) {
      char zero[16];
      std::snprintf(zero, sizeof zero, "%d", 0);
      text.replace(from, to - from, zero);
      if (OmDocStringMod(JgOm, ActiveBin(), link, text.c_str()) != 0) return 1;
    }
  }
  if (OmUpdHandle(h) != 0) return 1;
  return SketchMsg(h, msg) != 0 ? 1 : 0;
}

// Message 95: the link object goes, and the host hears of it.
int Unlink(JsObjHandle* h, JsObjMsg*) {
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdBlock2dClass) != 0 || OmUpdHandle(h) != 0) return 1;
  const int link = Rec(h)->link;
  if (link >= 1) {
    // The link object is deleted before the field is cleared, so a failed deletion leaves the
    // index stored. The refresh in between is needed because the deletion may have changed the
    // block's own handle.
    if (OmDocNetDelIdx(JgOm, ActiveBin(), link) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec(h)->link = -1;
  }
  // Called even when the block had no link; the host's answer is ignored and a missing host
  // function is no error.
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(kHostUnlinkFn))) ApBaseCast<int(JsObjHandle*)>(fn)(h);
  return 0;
}

// Message 14: stale indices cleared, then the list pruned.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  // The checks correct a copy, and the block is touched only if one of the three indices really
  // differs from the stored one.
  R r = *Rec(h);
  if (CdFixIdx(h, kCdClsSketch, &r.sketch) != 0 || CdFixIdx(h, kCdFixAnyClass, &r.instances) != 0 ||
      CdFixIdx(h, kCdFixAnyClass, &r.link) != 0)
    return 1;
  if (OmUpdHandle(h) != 0) return 1;
  if (r.sketch != Rec(h)->sketch || r.instances != Rec(h)->instances || r.link != Rec(h)->link) {
    if (Touch(h) != 0) return 1;
    Rec(h)->sketch = r.sketch;
    Rec(h)->instances = r.instances;
    Rec(h)->link = r.link;
  }
  // During a corruption check the indices are still corrected but the reference list is left
  // unpruned. Otherwise the pruning runs with undo off for the length of the scope.
  if (JgDbCorruptionCheck) return 0;
  Halvern::Tarvo::Db::UndoOffScope undoOff;
  return CdBlock2dRemInstance(h, 0, 0);
}

// Messages 6, 115, 116, 117: the sketch draws the contents, in the block's
// wire attributes when the block overrides and no reference around it did
// (nor has its state byte set) while external references do not show.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  const JsBlockDrawState& ds = BlockDrawState();
  const bool impose = ds.refOverride == 0 && r.override && ds.enclosingState == 0 && !JgCdErefDisp;
  if (impose) CdWireAtOverride(&r.wire, 0);
  int st = 1;
  try {
    st = SketchMsg(h, msg);
  } catch (...) {
    if (impose) CdWireAtOverride(nullptr, 0);
    throw;
  }
  if (impose) CdWireAtOverride(nullptr, 0);
  return st;
}

// Message 25: the block on the pick path while its sketch is picked.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "2D block method 25");
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  JcPickPathEntry entry(rec, h->idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
  if (!entry.ok()) return 1;
  int result = 0;
  // Two outcomes are kept apart: a failing traversal gives 1, while the answer of the pick itself
  // comes back through result.
  if (CdPickTravUtil(h, msg, Rec(h)->sketch, 1, &result) != 0) return 1;
  return result;
}

int PickName(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "2D block method 40");
  JcPickPathEntry entry(rec, h->idx, 0, 0);
  if (!entry.ok()) return 1;
  return CdPickNameChk(h, msg);
}

// Answers the snap and critical-point messages with 0 and does not pass them to the sketch, unlike
// the box and geometry queries.
int Zero(JsObjHandle*, JsObjMsg*) { return 0; }

}  // namespace

// Makes the name, then the sketch, then the block record, and finally sets the block as parent of
// the sketch. Each failing step removes what was made before it, and *handle receives the block
// only at the very end, so after a failure it still holds index -1.
int CdBlock2dCreate(const char* name, JsObjHandle* handle) {
  if (!name || !handle) return DbErrLog(kDbErrNullArg, "CdBlock2dCreate");
  *handle = JsObjHandle{-1, nullptr, 0};
  R r{};
  r.sketch = r.instances = r.link = -1;
  try {
    if (OmNameCreate(JgOm, ActiveBin(), &r.name, name) != 0) return 1;
    int sketch = -1;
    if (CdProfCreate(name, -1, 1, &sketch) != 0 || sketch < 1) {
      OmNameDel(&r.name);
      return 1;
    }
    r.sketch = sketch;
    r.wire = JgCdWireAt;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdBlock2dBytes;
    head.classWord = OmClassWord(kCdBlock2dClass, kCdBlock2dRev);
    JsObjHandle made{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &made) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), sketch);
      OmNameDel(&r.name);
      return 1;
    }
    JsObjHandle sk{sketch, nullptr, 0};
    if (OmUpdHandle(&sk) != 0 || CdObjSetPar(&sk, &made) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), made.idx);
      OmDocNetDelIdx(JgOm, ActiveBin(), sketch);
      return 1;
    }
    if (OmUpdHandle(&made) != 0) return 1;
    *handle = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlock2dCreate");
  }
}

// Adds a reference to the block's list, creating the list on first use. An index already listed is
// not added again and answers 0, so repeated calls are harmless.
int CdBlock2dAddInstance(JsObjHandle* block, int referenceIndex) {
  try {
    if (!Checked(block)) return 1;
    int list = Rec(block)->instances;
    if (list < 1) {
      // The touch precedes the list creation, so a block that cannot be changed does not leave
      // behind a new list that nothing refers to.
      if (Touch(block) != 0) return 1;
      if (OmIdxListCreate(kCdBlock2dListKind, 1, &list) != 0 || list < 1) return 1;
      if (OmUpdHandle(block) != 0) return 1;
      Rec(block)->instances = list;
    }
    int n = 0;
    int* all = nullptr;
    if (OmIdxListGetAll(list, &n, &all) != 0) {
      JkMemFree(&all);
      return 1;
    }
    bool listed = false;
    for (int k = 0; k < n; ++k) listed = listed || all[k] == referenceIndex;
    JkMemFree(&all);
    if (listed) return 0;
    return OmIdxListAdd(list, referenceIndex, 1) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdBlock2dAddInstance");
  }
}

// which selects the action: 0 prunes dead entries and those that are not block references, -2
// prunes dead entries only, -1 empties the list, another value removes that one index. With 10
// valid, 11 deleted and 12 of another class, 0 leaves 10, and -2 leaves 10 and 12. deleteToo has
// no effect for 0 and -2.
int CdBlock2dRemInstance(JsObjHandle* block, int which, int deleteToo) {
  try {
    if (!Checked(block)) return 1;
    const int list = Rec(block)->instances;
    if (list < 1) return 0;
    int n = 0;
    int* all = nullptr;
    if (OmIdxListGetAll(list, &n, &all) != 0) {
      JkMemFree(&all);
      return 1;
    }
    // The indices are copied so the manager's array can be freed at once, leaving the early
    // returns below nothing to release, and so entries can be removed from the list while looping.
    std::vector<int> refs(all, all + n);
    JkMemFree(&all);
    if (which == 0 || which == -2) {
      for (int ref : refs) {
        // An inactive object counts as gone just like a deleted one, though it still has a class.
        const bool gone = OmBinObjClassIdx(ActiveBin(), ref) <= 0 || OmObjInactiveIdx(ref) != 0;
        const bool other = which == 0 && !gone && OmBinObjClassIdx(ActiveBin(), ref) != kCdClsBlkRef;
        if ((gone || other) && OmIdxListRem(list, ref) != 0) return 1;
      }
      return 0;
    }
    if (which == -1) {
      if (deleteToo) {
        for (int ref : refs) {
          if (OmBinObjClassIdx(ActiveBin(), ref) <= 0) continue;
          CdObjLastMod(ref);
          if (OmDocNetDelIdx(JgOm, ActiveBin(), ref) != 0) return 1;
        }
      }
      return OmIdxListRemAll(list) != 0 ? 1 : 0;
    }
    if (OmIdxListRem(list, which) != 0) return 1;
    if (deleteToo && OmBinObjClassIdx(ActiveBin(), which) > 0 && OmDocNetDelIdx(JgOm, ActiveBin(), which) != 0)
      return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlock2dRemInstance");
  }
}

// On success the caller owns the array and releases it with JkMemFree. A block without a list
// answers 0 with a count of 0 and a null array.
int CdBlock2dGetInstances(JsObjHandle* block, int* count, int** indices) {
  if (!count || !indices) return DbErrLog(kDbErrNullArg, "CdBlock2dGetInstances");
  *count = 0;
  *indices = nullptr;
  try {
    if (!Checked(block)) return 1;
    const int list = Rec(block)->instances;
    if (list < 1) return 0;
    if (OmIdxListGetAll(list, count, indices) != 0) {
      JkMemFree(indices);
      *count = 0;
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlock2dGetInstances");
  }
}

int CdBlock2dTravProf(JsObjHandle* block, JsObjMsg* message) {
  if (!message) return DbErrLog(kDbErrNullArg, "CdBlock2dTravProf");
  try {
    if (!Checked(block)) return 1;
    return SketchMsg(block, message);
  } catch (...) {
    return DbErrCaught("CdBlock2dTravProf");
  }
}

int CdBlock2dTravEq(JsObjHandle* block, JsObjMsg* out) {
  try {
    if (!Checked(block)) return 1;
    JsObjHandle sk{Rec(block)->sketch, nullptr, 0};
    if (sk.idx < 1) return 0;
    if (OmUpdHandle(&sk) != 0) return 1;
    return CdProfTravEq(&sk, out);
  } catch (...) {
    return DbErrCaught("CdBlock2dTravEq");
  }
}

// Looks at the last reference in the list alone and asks whether its parent is a target. The block
// must be flexible with flag bit 0 set; any failure on the way answers 0, as for a plain no.
int CdBlock2dInstInTarg(int blockIndex) {
  try {
    JsObjHandle h;
    const R* r = Quiet(blockIndex, &h);
    if (!r || !r->flexible || !(r->flags & kCdBlock2dFlagBit0) || r->instances < 1) return 0;
    int n = 0;
    int* all = nullptr;
    if (OmIdxListGetAll(r->instances, &n, &all) != 0 || n < 1) {
      JkMemFree(&all);
      return 0;
    }
    const int last = all[n - 1];
    JkMemFree(&all);
    JsObjHandle ref{last, nullptr, 0}, parent{-1, nullptr, 0};
    if (OmUpdHandle(&ref) != 0 || CdObjGetPar(&ref, &parent) != 0) return 0;
    return parent.idx >= 1 && CdObjIsTarg(parent.idx) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdBlock2dInstInTarg");
    return 0;
  }
}

// Accepts a block, a reference to one or its sketch, and first resolves the latter two to the
// block: a reference through variable 51, a sketch through its parent. Any other class is turned
// down by Quiet and answers 0.
int CdBlock2dIsFlexible(int index) {
  try {
    int block = index;
    const int cls = index >= 1 ? OmBinObjClassIdx(ActiveBin(), index) : -1;
    JsObjHandle h{index, nullptr, 0};
    if (cls == kCdClsBlkRef) {
      int64_t v = 0;
      if (CdObjVarGet(&h, 51, &v) != 0) return 0;
      block = static_cast<int>(v);
    } else if (cls == kCdClsSketch) {
      JsObjHandle parent{-1, nullptr, 0};
      if (OmUpdHandle(&h) != 0 || CdObjGetPar(&h, &parent) != 0) return 0;
      block = parent.idx;
    }
    const R* r = Quiet(block, &h);
    return r ? r->flexible : 0;
  } catch (...) {
    DbErrCaught("CdBlock2dIsFlexible");
    return 0;
  }
}

void CdBlock2dClassSetup() {
  constexpr int c = kCdBlock2dClass;
  OmReviseSet(c, Revise<R>, kCdBlock2dRev, kCdBlock2dBytes);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  // The size method is set on its own, outside the table, because StoredSize is not wrapped by G
  // as the handlers below are.
  const struct {
    int method;
    JfOmMethodFn fn;
  } rows[] = {
      {kOmMethodDump, G<Dump>},
      {kOmMethodRemap, G<Remap>},
      {kOmMethodNetMsg, G<NetMsg>},
      {kOmMethodDisp, G<Draw>},
      {kOmMethodDispPass3, G<Draw>},
      {kOmMethodDispMode, G<Draw>},
      {kOmMethodDispEdges, G<Draw>},
      {kOmMethodClassName, G<ClassName<kMsgClassName>>},
      {kOmMethodIdxCheck, G<IdxCheck>},
      {kOmMethodUid, G<Uid<R>>},
      {kOmMethodUpdName, G<Rename>},
      {kOmMethodPick, G<Pick>},
      {kOmMethodVar, G<Var>},
      {kOmMethodSnap, G<Zero>},
      {kOmMethodCritPnt, G<Zero>},
      {kOmMethodName, G<Name>},
      {kOmMethodGenAt, G<Attr>},
      {kOmMethodFindName, G<PickName>},
      {kOmMethodLastMod, G<LastMod>},
      {kOmMethodStartMod, G<SketchMsg>},
      {kOmMethodHasGeom, G<SketchMsg>},
      {kOmMethodBox, G<SketchMsg>},
      {kOmMethodClearDisp, G<SketchMsg>},
      {kOmMethodXform, G<Xform>},
      {kOmMethodUnlink, G<Unlink>},
  };
  for (const auto& row : rows) OmMethodSet(c, row.method, row.fn);
}
