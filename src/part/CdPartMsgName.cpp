// The part's label search (message 48) and rename (message 16): the label
// sought among the groups that can hold it, and an old name replaced in the
// part's names, its linked names and its owned objects.
#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "access/CdRename.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmName.h"
#include "part/CdPartAt.h"
#include "part/CdPartMsg.h"
#include "part/CdPartMsgInt.h"

using namespace Halvern::Tarvo::Db::PartMsg;

namespace {

// The label classes held by the brep and the geometry group.
constexpr int kBrepLabelClasses[] = {42, 43, 44, 46, 47, 129, 173, 181, 305};
constexpr int kDimClass = 77;
constexpr int kItemName = 1;      // standard item of the part name
constexpr int kItemNameAlt = 13;  // standard item of the second name

// The parts whose label search is under way.
std::set<int>& Searching() {
  static std::set<int> parts;
  return parts;
}

// The class of the object a label's first word names, 0 when none.
int LabelClass(const JsLblSearch& s) {
  if (!s.label || s.label[0] < 1) return 0;
  JsObjHandle o{s.label[0], nullptr, 0};
  return OmUpdHandle(&o) == 0 && o.obj ? o.obj->classId : 0;
}

class MethodScope {
 public:
  explicit MethodScope(uint8_t m) : saved_(JgLblMethod) { JgLblMethod = m; }
  ~MethodScope() { JgLblMethod = saved_; }
  MethodScope(const MethodScope&) = delete;
  MethodScope& operator=(const MethodScope&) = delete;

 private:
  uint8_t saved_;
};

class SearchScope {
 public:
  explicit SearchScope(int part) : part_(part) { Searching().insert(part); }
  ~SearchScope() { Searching().erase(part_); }
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;

 private:
  int part_;
};

int LblFind(Loaded& l, const JsCdPart& p, const JsCdPart& s, JsObjMsg* msg) {
  const auto* search = reinterpret_cast<const JsLblSearch*>(msg->arg1);
  if (!search) return DbErrLog(kDbErrNullArg, "part message 48");
  if (Searching().count(l.part.idx)) return CdObjLblMatchLog(&l.part, msg);
  MethodScope method(p.lblMethod);
  SearchScope once(l.part.idx);
  const int cls = LabelClass(*search);
  if (cls == kDimClass) return PassAll(msg, s.idxHistDims, s.idxHistObjs, p.idxHist);
  for (int c : kBrepLabelClasses)
    if (cls == c) return PassAll(msg, s.idxBrep, p.idxGeom);
  if (int st = PassAll(msg, s.idxHistObjs, s.idxHistDims, p.idxGeom)) return st;
  if (int st = PassAssy(l.state.idx, p, s, msg)) return st;
  return Pass(s.idxHistFtrs, msg);
}

// The label search runs whatever the display level.
int LblFindAll(JsObjHandle* h, JsObjMsg* msg) {
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  const JsCdPart p = *l.p();
  const JsCdPart s = *l.s();
  CfgScope cfg(msg, CfgFor(p, l.state.idx, s));
  return LblFind(l, p, s, msg);
}

bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Whether a restriction of the request keeps the part's own name.
bool Restricted(const JsCdPartRename& r) {
  const char* doc = Bin() ? Bin()->name : "";
  if (r.docPath[0] && Same(r.docPath, doc)) return false;
  if (r.onlyInDoc == 1 && !Same(r.docPath, doc)) return true;
  if (r.onlyEmptyPath && r.docPath[0]) return true;
  return r.notTargetName && JgTargObj && Same(JgTargObj->rootName, r.oldName);
}

int Item(JsObjHandle* part, int item, const char* text) {
  const JsCdPart* p = RecOf(part);
  if (!p || p->idxAttrib < 1) return 0;
  return CdPartAtSetStandardItem(p->idxAttrib, item, text, 0);
}

// One of the part's names replaced: touched, the entry renamed.
int Rename(JsObjHandle* part, size_t offset, const char* text) {
  JsCdPart* p = Touch(part);
  if (!p) return 1;
  auto* name = reinterpret_cast<JsOmName*>(reinterpret_cast<uint8_t*>(p) + offset);
  return OmNameModify(JgOm, Bin(), name, text) != 0 ? 1 : 0;
}

int RenameNames(JsObjHandle* part, JsCdPartRename* r) {
  const bool write = r->countOnly == 0;
  if (Same(OmNameGet(&RecOf(part)->name), r->oldName)) {
    if (!Restricted(*r)) {
      if (write && (Rename(part, offsetof(JsCdPart, name), r->newName) != 0 || Item(part, kItemName, r->newName) != 0))
        return 1;
      ++r->hits;
    }
  }
  const std::string alt = OmNameGet(&RecOf(part)->nameAlt);
  if (Same(alt.c_str(), r->oldName)) {
    const char* text = alt[0] == '#' && r->newName[0] ? r->newName + 1 : r->newName;
    if (write && (Rename(part, offsetof(JsCdPart, nameAlt), text) != 0 || Item(part, kItemNameAlt, text) != 0))
      return 1;
    ++r->hits;
  }
  if (Same(OmNameGet(&RecOf(part)->nameThird), r->oldName)) {
    if (write && Rename(part, offsetof(JsCdPart, nameThird), r->newName) != 0) return 1;
    ++r->hits;
  }
  CdRenameRec link{};
  link.mode = r->countOnly;
  JkStrCpy(link.old1, r->oldName, sizeof link.old1);
  JkStrCpy(link.new1, r->newName, sizeof link.new1);
  return CdLinkModNames(part, &link) != 0 ? 1 : 0;
}

int RenameMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* r = reinterpret_cast<JsCdPartRename*>(msg->arg1);
  if (!r) return DbErrLog(kDbErrNullArg, "part message 16");
  const JsCdPart own = *RecOf(h);
  if (own.idxOwnerPart >= 1) return r->owned ? (Pass(own.idxHistObjs, msg) != 0 ? 1 : 0) : 0;
  if (r->oldName[0] && RenameNames(h, r) != 0) return 1;
  if (!r->owned) return 0;
  const JsCdPart p = *RecOf(h);
  for (int g : {p.idxHist, p.idxHistObjs, p.idxHistFtrs, p.idxAssy, p.idxAsmFtrs, p.idxAssy2, p.idxAnims, p.idxRefs,
                p.idxReplay, p.idxStates, p.idxAttrib, p.idxEqns})
    if (Pass(g, msg) != 0) return 1;
  return 0;
}

}  // namespace

int CdPartLblFind(JsObjHandle* h, JsObjMsg* msg) { return Guard<LblFindAll>(h, msg, "part message 48"); }
int CdPartRename(JsObjHandle* h, JsObjMsg* msg) { return Guard<RenameMsg>(h, msg, "part message 16"); }
