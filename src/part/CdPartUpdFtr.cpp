// The feature steps of the data-level update: icons, features that make no
// geometry, the feature uids handed to alignments, the parents of backup
// contents, and the alignment updates over the history.
#include <cstring>

#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdUid.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "pick/PickHooks.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "feature/CdFtr.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "part/CdPent.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartTrav.h"
#include "part/CdPartUpdInt.h"
#include "assembly/CdAlign.h"

using namespace Halvern::Tarvo::Db::PartUpd;

namespace {

constexpr int kStop = 1;  // a callback's answer that ends its traversal

// False also for a null handle or one with no obj, so the callbacks that test with it pass such
// entries and let the traversal go on.
bool IsClass(const JsObjHandle* h, int cls) { return h && h->obj && h->obj->classId == cls; }

// The template prefixes and the names that follow them in the templates of
// features that make no geometry.
constexpr const char* kNotGeomPrefixes[] = {"Cd", "Dm"};
constexpr const char* kNotGeomNames[] = {"PartDel", "TMap", "Blank", "Swap", "Sd", "LyrVis", "LyrAssign"};
constexpr const char* kNotGeomInside = "EntSet";

// Both tests are case-sensitive. kNotGeomInside counts anywhere in the template, while a prefix
// must stand at the start with a listed name right after it; whatever follows the name is ignored.
// "DmSwap2" matches, since the rest after "Dm" begins with "Swap"; "XCdSwap" does not.
bool NotGeomTemplate(const char* tpl) {
  if (std::strstr(tpl, kNotGeomInside)) return true;
  for (const char* pre : kNotGeomPrefixes) {
    const size_t n = std::strlen(pre);
    if (std::strncmp(tpl, pre, n) != 0) continue;
    for (const char* name : kNotGeomNames)
      if (std::strncmp(tpl + n, name, std::strlen(name)) == 0) return true;
  }
  return false;
}

}  // namespace

int CdPartFtrIconSet(JsObjHandle* h, JsObjMsg*) {
  if (!IsClass(h, kCdClsFeature)) return 0;
  char icon = kCdFtrIconMarker;
  if (!CdFtrIsMarker(h, 0)) {
    int32_t type = 0;
    if (CdObjVarGet(h, kCdFtrVarType, &type) != 0) return 1;
    char name[256];
    std::strncpy(name, CdObjName(h), sizeof name - 1);
    // strncpy writes no terminator when the name fills the 255 bytes it may copy.
    name[sizeof name - 1] = '\0';
    icon = FtGetIcon(type, name);
  }
  return CdObjVarSet(h, kCdFtrVarIcon, &icon) != 0 ? 1 : 0;
}

// The text stored here is what CdPartNotGeomFlag looks for, so both must keep the same variable
// and constant.
int CdPartFtrNotGeomMark(JsObjHandle* h, JsObjMsg*) {
  if (!IsClass(h, kCdClsFeature)) return 0;
  // The extra byte holds the terminator set below, so a template of the full kCdFtrTplBytes is not
  // cut.
  char tpl[kCdFtrTplBytes + 1] = {};
  if (CdFtrInqTpl(h, tpl) != 0) return 0;  // a feature without a template is passed
  tpl[kCdFtrTplBytes] = '\0';
  if (!NotGeomTemplate(tpl)) return 0;
  char text[256] = {};
  std::strncpy(text, kCdFtrNotGeom, sizeof text - 1);
  return CdObjVarSet(h, kCdFtrVarText40, text) != 0 ? 1 : 0;
}

int CdPartFtrUidCollect(JsObjHandle* h, JsObjMsg* msg) {
  if (!IsClass(h, kCdClsFeature)) return 0;
  auto* list = reinterpret_cast<JsListObj*>(msg->arg1);
  if (!list) return DbErrLog(kDbErrNullArg, "CdPartFtrUidCollect");
  JsCdUidPair pair{h->idx, {}};
  if (CdObjUid(h, &pair.uid) != 0) return 0;  // a feature without a uid names no alignment
  // Writing at index count appends, so the pairs keep the order of the walk.
  return JkListSet(list, list->count, &pair) != 0 ? 1 : 0;
}

// An alignment belongs to the feature whose uid is one lower in all three words: feature {40, 7,
// 3} takes alignment {41, 8, 4}, but not {41, 8, 3}. The first match ends the walk, so each
// request sets at most one alignment.
int CdPartAlignFtrSet(JsObjHandle* h, JsObjMsg* msg) {
  if (!IsClass(h, kCdClsAlign)) return 0;
  const auto* pair = reinterpret_cast<const JsCdUidPair*>(msg->arg1);
  if (!pair) return DbErrLog(kDbErrNullArg, "CdPartAlignFtrSet");
  JsUid uid{};
  if (CdObjUid(h, &uid) != 0) return 0;
  if (uid.id0 != pair->uid.id0 + 1 || uid.id1 != pair->uid.id1 + 1 || uid.seq != pair->uid.seq + 1) return 0;
  CdObjSetFtr(h, pair->idx);
  return kStop;
}

// The word behind arg1 holds the backup now being walked, or a value below 1 outside one. With
// operation 51 and backup 60 inside backup 50, 51 gets parent 50 and the operations in 60 get 60.
// The backup itself is not given a parent here.
int CdPartBackupParFix(JsObjHandle* h, JsObjMsg* msg) {
  auto* parent = reinterpret_cast<int32_t*>(msg->arg1);
  if (!h || !h->obj || !parent) return DbErrLog(kDbErrNullArg, "CdPartBackupParFix");
  if (CdPentIsBackupIdx(h->idx) == kCdPentBackupExplicit) {
    // Kept on the stack so that siblings after a nested backup get the outer parent again, even
    // when the inner walk fails.
    const int32_t outer = *parent;
    *parent = h->idx;
    const int st = CdPartBackupTrav(h, msg);
    *parent = outer;
    return st;
  }
  if (*parent < 1 || *parent == h->idx || !CdObjIsOp(h->obj->classId)) return 0;
  JsObjHandle p{*parent, nullptr, 0};
  return CdObjSetPar(h, &p) != 0 ? 1 : 0;
}

int CdPartNotGeomFlag(JsObjHandle* h, JsObjMsg*) {
  if (!IsClass(h, kCdClsFeature)) return 0;
  char text[256] = {};
  if (CdObjVarGet(h, kCdFtrVarText40, text) != 0) return 0;  // a feature without the text is passed
  text[sizeof text - 1] = '\0';
  if (std::strcmp(text, kCdFtrNotGeom) != 0) return 0;
  const uint8_t one = 1;
  return CdObjVarSet(h, kCdFtrVarNotGeom, &one) != 0 ? 1 : 0;
}

namespace {
// The alignments' revision updates as traversal callbacks over the history.
int AlignUpd2(JsObjHandle* h, JsObjMsg* msg) { return CdAlignUpdAlign2(h, msg); }
int AlignUpd3(JsObjHandle* h, JsObjMsg* msg) { return CdAlignUpdAlign3(h, msg); }
}  // namespace

int CdPartAlignUpd2(JsObjHandle* part) { return TravSlot(CdPartTravHist, part, AlignUpd2, "CdAlignUpdAlign2"); }

// The second update starts only after the first has answered 0 for the whole history.
int CdPartAlignUpd3(JsObjHandle* part) {
  if (int st = CdPartAlignUpd2(part)) return st;
  return TravSlot(CdPartTravHist, part, AlignUpd3, "CdAlignUpdAlign3");
}

namespace Halvern::Tarvo::Db::PartUpd {

// The uids are gathered first, then the assembly is walked once per pair, so the cost grows with
// features times components.
int UpdAlignFtr(JsObjHandle* part) {
  JsListObj* list = nullptr;
  if (JkListMk(2, sizeof(JsCdUidPair), kCdUidPairGrow, kCdUidPairGrow, 0, &list) != 0)
    return DbErrLog(kDbErrNoMemory, "data-level update: the feature uid list");
  JsObjMsg collect = Request(CdPartFtrUidCollect, list);
  int st = CdPartTravHist(part, &collect) != 0 ? 1 : 0;
  for (int k = 0; st == 0 && k < list->count; ++k) {
    JsCdUidPair pair{};
    if (JkListGet(list, k, &pair) != 0) {
      st = 1;
      break;
    }
    JsObjMsg set = Request(CdPartAlignFtrSet, &pair);
    // The answer is not put into st, because non-zero here normally means success.
    CdPartTravAssy(part, &set);  // an alignment found ends the walk with kStop
  }
  JkListDel(&list);
  return st;
}

int UpdBackupPar(JsObjHandle* part) {
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (CdPartLoadPartEx(JgOm ? JgOm->activeBin : nullptr, part, &p, &r) != 0) return 1;
  int first = -1;
  int st = 0;
  // A part with no history or an empty group is no failure: st stays 0 and the flags still run.
  if (r->idxHist >= 1 && OmGrpFirst(r->idxHist, &first) == 0 && first >= 1) {
    int32_t parent = -1;
    JsObjMsg m = Request(CdPartBackupParFix, &parent);
    JsObjHandle f{first, nullptr, 0};
    st = OmDocObjMsg(JgOm, JgOm->activeBin, &f, &m) != 0 ? 1 : 0;
  }
  // This walk runs even after a failed parent walk, whose 1 stays in st.
  JsObjMsg flag = Request(CdPartNotGeomFlag);
  if (CdPartTravHist(part, &flag) != 0) st = 1;
  return st;
}

}  // namespace Halvern::Tarvo::Db::PartUpd
