// Exploding a block reference into plain geometry of its sketch (message
// 104), the flexible blocks objects place, the arc-end fix under mirroring,
// and the ids of curves met through a path into a block.
#include "block/CdBlock2dFlex.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "access/CdErr.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjNameSet.h"
#include "access/CdObjVar.h"
#include "access/CdUid.h"
#include "access/CdXform.h"
#include "block/CdBlkRef.h"
#include "block/CdBlkRefNum.h"
#include "block/CdBlank.h"
#include "block/CdBlock2d.h"
#include "block/CdBlockMsgInt.h"
#include "block/JkBlock2DCopy.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "curve/CdPoint2.h"
#include "disp/DispMatrix.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "pick/CdPpath.h"
#include "sketch/CdCns2.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfTrav.h"

using namespace Halvern::Tarvo::Db::BlockMsg;

namespace {

constexpr int kClsDim = 77;                            // a dimension
constexpr int kClsPpath = 82;                          // a pick-path object
constexpr int kArcEndA = 1, kArcEndB = 2;              // the two end selectors of an arc
constexpr int kDimArcMarkA = -11, kDimArcMarkB = -12;  // a dimension label's arc-end markers
constexpr double kAlignTol = 1e-12;                    // end points this close keep a horizontal or vertical
constexpr int kVarModCnt = 231;                        // the sketch variable the first shared pattern group takes

// The (entity slot, point selector) pairs a constraint type binds.
std::vector<std::pair<int, int>> MirrorPairs(int type) {
  // Each pair indexes the constraint's ents and ids arrays separately: type 9 gives {1, 0}, so
  // ents[1] is the entity whose point is selected by ids[0]. A type without a case yields an empty
  // list, and CdBlock2dMirrorFix then leaves its selectors alone.
  switch (type) {
    case 1:
    case 2:
    case 14: return {{0, 0}};
    case 5:
    case 6:
    case 25: return {{0, 0}, {1, 1}};
    case 9:
    case 11:
    case 13:
    case 15: return {{1, 0}};
    case 12:
    case 17:
    case 19:
    case 32: return {{1, 0}, {2, 1}};
    case 16: return {{2, 0}};
    case 20:
    case 21: return {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    case 22:
    case 23:
    case 24: return {{0, 0}, {1, 1}, {2, 2}};
    case 30: return {{0, 1}};
    default: return {};
  }
}

// Indices below 1 give -1 without a lookup, so callers can pass unset entity slots, path entries
// and label markers straight in.
int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(ActiveBin(), idx) : -1; }

bool LabelHolds(int idx, int word) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return false;
  // The label is read as a list ended by a zero word; a null label holds nothing.
  const int* w = OmLblPtr(&h);
  for (; w && *w != 0; ++w)
    if (*w == word) return true;
  return false;
}

// Key point id of a 2D line (1 start, 2 end) or the point of a 2D point.
bool KeyPoint(int entity, int id, double out[2]) {
  // The size checks below guard the casts to the line and point records. On false, out is left
  // unset, so callers must test the result first.
  JsObjHandle h{entity, nullptr, 0};
  const int cls = ClassOf(entity);
  if (OmUpdHandle(&h) != 0 || !h.obj->record) return false;
  if (cls == kCdClsLine2 && h.obj->size >= static_cast<int>(sizeof(JsCdLine2))) {
    const auto* l = static_cast<const JsCdLine2*>(h.obj->record);
    // Any id other than 2 selects the start; for a 2D point further down the id is not looked at.
    const double* p = id == 2 ? l->p1 : l->p0;
    out[0] = p[0];
    out[1] = p[1];
    return true;
  }
  if (cls == kCdClsPoint2 && h.obj->size >= static_cast<int>(sizeof(JsCdPoint2))) {
    const auto* p = static_cast<const JsCdPoint2*>(h.obj->record);
    out[0] = p->p[0];
    out[1] = p->p[1];
    return true;
  }
  return false;
}

// Whether a copied horizontal or vertical constraint (types 3 to 6) no
// longer holds once its points are placed by m: its ends differ in y
// (types 3 and 6) or x (4 and 5).
bool NoLongerAligned(const JsCdCns2& c, int type, const JsMat3& m) {
  // Types 3 and 4 compare the two ends of one line, 5 and 6 one point of each of two entities. A
  // type 3 line from (0,0) to (2,0) turned by 90 degrees ends at (0,2): the y values differ by 2,
  // so the result is true. A pure translation keeps the difference at zero. Points that cannot be
  // read give false, which keeps the constraint.
  double a[2], b[2];
  if (type == 3 || type == 4) {
    if (!KeyPoint(c.ents[0], 1, a) || !KeyPoint(c.ents[0], 2, b)) return false;
  } else {
    if (!KeyPoint(c.ents[0], c.ids[0], a) || !KeyPoint(c.ents[1], c.ids[1], b)) return false;
  }
  CdXformPnt2(&m, a);
  CdXformPnt2(&m, b);
  const int k = type == 3 || type == 6 ? 1 : 0;
  return std::abs(a[k] - b[k]) > kAlignTol;
}

// The groups of a block's sketch whose members an explode takes, in order.
constexpr int32_t JsCdProf::*kGroups[] = {&JsCdProf::geomGrp, &JsCdProf::dtmGrp, &JsCdProf::pntGrp,
                                          &JsCdProf::blkGrp,  &JsCdProf::txtGrp, &JsCdProf::tacGrp,
                                          &JsCdProf::blkGrp2, &JsCdProf::dimGrp, &JsCdProf::cnsGrp};

// Adds obj to the group field of sketch sk (the sketch touched when the
// group is new); 1 when refused.
int AddToGroup(int sk, int32_t JsCdProf::*field, int obj) {
  JsObjHandle owner{sk, nullptr, 0}, member{obj, nullptr, 0};
  if (OmUpdHandle(&owner) != 0 || OmUpdHandle(&member) != 0 || !owner.obj->record ||
      owner.obj->size < static_cast<int>(sizeof(JsCdProf)))
    return 1;
  // g is a local copy that the add may replace with the number of a newly made group; the sketch
  // record is compared with it afterwards and written only when the two differ.
  int g = static_cast<const JsCdProf*>(owner.obj->record)->*field;
  if (OmDocGrpAddTo(JgOm, ActiveBin(), &owner, &member, &g) != 0) return 1;
  if (OmUpdHandle(&owner) != 0) return 1;
  if (static_cast<const JsCdProf*>(owner.obj->record)->*field == g) return 0;
  if (Touch(&owner) != 0) return 1;
  // The record pointer is fetched again after Touch instead of being kept across the calls above.
  static_cast<JsCdProf*>(owner.obj->record)->*field = g;
  return 0;
}

// A dimension taken out of a block is shown again unless its variable 304
// keeps it hidden: the blank message with an unblank request, judged by
// the dimension class's own handler. Without that handler the dimension
// stays as it was. 1 when the handler fails.
int Unblank(JsObjHandle* h) {
  // A missing handler counts as success, so that an explode is not stopped by a dimension that
  // cannot be shown.
  JfOmMethodFn blank = nullptr;
  if (OmMethodGet(kClsDim, kOmMethodBlank, &blank) != 0 || !blank) return 0;
  JsObjFilt filt{};
  filt.all = 1;
  filt.codes[0] = kCdBlankFiltClass;
  filt.codes[1] = kCdBlankFiltVar304;
  filt.cls = kClsDim;
  filt.nameNoCase = kCdBlankReqShow;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodBlank);
  // arg1 carries the address of the local filter, so the handler can use it only while this call
  // runs.
  msg.arg1 = reinterpret_cast<uintptr_t>(&filt);
  return OmDocObjMsg(JgOm, ActiveBin(), h, &msg) != 0 ? 1 : 0;
}

// Explode, after the reference left its block's list (steps 2 to 9).
class Exploder {
 public:
  // r_ is a copy of the record, so block, parent and placement stay readable while objects are
  // added, changed and deleted. The parent's group numbers are noted here, before any copy can
  // join a group, because Discard puts them back.
  Exploder(JsObjHandle* ref, const JsMat3* outer) : ref_(ref), r_(*Rec<JsCdBlkRef>(ref)) {
    // With an outer matrix the contents are placed by its product with the placement, otherwise by
    // the placement alone. Every later step uses m_, never r_.place.
    if (outer)
      diMultMat(outer, &r_.place, &m_);
    else
      m_ = r_.place;
    JsObjHandle parent{r_.parent, nullptr, 0};
    if (r_.parent >= 1 && OmUpdHandle(&parent) == 0 && parent.obj->size >= static_cast<int>(sizeof(JsCdProf)))
      for (size_t k = 0; k < std::size(kGroups); ++k)
        groupsBefore_[k] = static_cast<const JsCdProf*>(parent.obj->record)->*kGroups[k];
  }
  // Gathers the members of the block's sketch, copies them unless the block is flexible, places
  // them and files them under the parent sketch, then repairs paths, arc ends and external
  // constraints. The reference must already be out of the block's instance list. After a nonzero
  // result the caller runs Discard.
  int Run();
  // After a failure: the copies made are deleted again (the members of a
  // flexible block were moved, not copied, and stay where they are).
  void Discard() {
    // Until the copy succeeds, results_ can still equal sources_, and for a flexible block it
    // always does. Deleting its entries then would destroy the block's own members, hence both
    // tests.
    if (flex_ || !copied_) return;
    // Entries set to -1 and objects already gone from the bin are passed over.
    for (int c : results_)
      if (c >= 1 && ClassOf(c) > 0) OmDocNetDelIdx(JgOm, ActiveBin(), c);
    // Groups the copies started name none of them any more.
    JsObjHandle parent{r_.parent, nullptr, 0};
    if (r_.parent < 1 || OmUpdHandle(&parent) != 0 || parent.obj->size < static_cast<int>(sizeof(JsCdProf))) return;
    for (size_t k = 0; k < std::size(kGroups); ++k) {
      // The record is fetched anew in each round and once more after Touch, so no pointer to it
      // outlives a call that may change the object.
      auto* p = static_cast<JsCdProf*>(parent.obj->record);
      if (p->*kGroups[k] == groupsBefore_[k]) continue;
      if (Touch(&parent) != 0) return;
      static_cast<JsCdProf*>(parent.obj->record)->*kGroups[k] = groupsBefore_[k];
    }
  }

 private:
  int Collect(const JsCdProf& sk);
  int Handle(size_t i);
  int Paths();
  int Dissolve(int path, int entity);

  JsObjHandle* ref_;
  // A copy taken at construction, not a view of the live record.
  JsCdBlkRef r_;
  JsMat3 m_{};
  JK::JkBlock2DCopy copier_;
  // origin_ is the origin point of the block's sketch, or -1 when it has none; neither the point
  // nor the constraints and dimensions naming it are taken out of the block.
  int sketch_ = -1, origin_ = -1;
  // When set, results_ is the same list as sources_: the members themselves change sketch and
  // nothing is duplicated.
  bool flex_ = false;
  bool copied_ = false;           // results_ holds copies of sources_
  int32_t groupsBefore_[9] = {};  // the parent sketch's groups (kGroups) before the explode
  // sources_, results_ and fields_ run in parallel: entry i of each speaks of the same member. A
  // dropped copy therefore becomes -1 in results_ instead of being erased.
  std::vector<int> sources_, results_;
  std::vector<int32_t JsCdProf::*> fields_;  // the group each source came from
  int before364_ = 0;                        // members collected before the external references
  std::map<int, int> patternGrp_;            // pattern group of a copied constraint -> its shared group
};

// Fills sources_ and fields_ in kGroups order, so geometry comes ahead of the dimensions and
// constraints that name it.
int Exploder::Collect(const JsCdProf& sk) {
  for (int32_t JsCdProf::*field : kGroups) {
    const int32_t g = sk.*field;
    // Members pushed from here on (external references, dimensions, constraints) lie past the
    // prefix that Run hands to CdBlock2dUpdExtCns.
    if (field == &JsCdProf::blkGrp2) before364_ = static_cast<int>(sources_.size());
    std::vector<int> members;
    if (GroupMembers(g, &members) != 0) return 1;
    for (int m : members) {
      if (m == origin_) continue;
      const int cls = ClassOf(m);
      // The origin point is not taken, so a constraint naming it in one of its four slots would be
      // left pointing back into the block. If the slots cannot be read, the constraint is kept.
      if (g == sk.cnsGrp && cls == kCdClsCns2) {
        JsObjHandle c{m, nullptr, 0};
        int ents[4] = {};
        if (CdCns2GetIdx(&c, ents) == 0 && origin_ >= 1 &&
            (ents[0] == origin_ || ents[1] == origin_ || ents[2] == origin_ || ents[3] == origin_))
          continue;
      }
      // Dimensions follow the same rule, judged by their label words.
      if (g == sk.dimGrp && origin_ >= 1 && LabelHolds(m, origin_)) continue;
      // A flexible block placed by a nested reference is registered with copier_ now, since Run
      // calls Copy once, after all members are gathered.
      if (g == sk.blkGrp && cls == kCdClsBlkRef) {
        int32_t inner = -1;
        JsObjHandle h{m, nullptr, 0};
        if (CdObjVarGet(&h, kCdBlkRefVarBlock, &inner) == 0 && CdBlock2dIsFlexible(inner) &&
            copier_.AddBlock(inner) != 0)
          return 1;
      }
      sources_.push_back(m);
      fields_.push_back(field);
    }
  }
  return 0;
}

// Finishes member i: shows it, places it, adds it to the parent's group and gives it a parent. A
// 2D block takes the short way at the top: it gets a fresh name and a root entry, but no transform
// and no group.
int Exploder::Handle(size_t i) {
  const int obj = results_[i];
  // -1 marks an alignment constraint that Run has already deleted; there is nothing left to
  // finish.
  if (obj < 1) return 0;
  JsObjHandle h{obj, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return 1;
  const int cls = ClassOf(obj);
  // The handle is refreshed after the blank message, whose handler may have changed the dimension.
  if (cls == kClsDim && (Unblank(&h) != 0 || OmUpdHandle(&h) != 0)) return 1;
  if (cls == kCdClsBlock2d) {
    if (CdBlock2dRemInstance(&h, -1, 0) != 0) return 1;
    char name[kOmNameCap];
    // The old name goes into the buffer first because CdBlock2dGenDeftName both reads and rewrites
    // it; the same text then names the block and its root entry.
    std::snprintf(name, sizeof name, "%s", OmNameGet(&Rec<JsCdBlock2d>(&h)->name));
    if (CdBlock2dGenDeftName(static_cast<int>(sizeof name), name) != 0) return 1;
    if (OmUpdHandle(&h) != 0 || CdObjSetName(&h, name) != 0) return 1;
    return OmRootAdd(name, obj) != 0 ? 1 : 0;
  }
  if (cls == kCdClsBlkRef && copier_.CopyObjUpdRefNm(1, &obj) != 0) return 1;
  // An identity matrix skips the transform altogether.
  if (m_.ident == 0 && (OmUpdHandle(&h) != 0 || CdObjXform(&h, &m_) != 0)) return 1;
  // The copy joins the parent sketch's group of its kind (the group its
  // source held in the block's sketch), with the parent sketch as parent.
  if (r_.parent >= 1) {
    if (AddToGroup(r_.parent, fields_[i], obj) != 0) return 1;
    JfOmMethodFn setPar = nullptr;
    // Only classes with a set-parent handler are given the parent; the others are tied to the
    // sketch by group membership alone.
    const bool keepsParent = OmMethodGet(cls, kOmMethodSetParent, &setPar) == 0 && setPar;
    if (keepsParent && (OmUpdHandle(&h) != 0 || CdObjSetParIdx(&h, r_.parent) != 0)) return 1;
  }
  // Copied constraints of kinds 29 to 31 still carry the group number of their source. The map
  // sends equal old numbers to one new number: for copies with groups 5, 5 and 7 the sketch
  // variable is read twice, once for 5 and once for 7, and both copies of 5 get the same value.
  if (!flex_ && cls == kCdClsCns2) {
    OmUpdHandle(&h);
    const JsCdCns2 c = *static_cast<const JsCdCns2*>(h.obj->record);
    if (c.kind >= 29 && c.kind <= 31) {
      auto it = patternGrp_.find(c.grp);
      if (it == patternGrp_.end()) {
        int32_t shared = 0;
        JsObjHandle parent{r_.parent, nullptr, 0};
        if (CdObjVarGet(&parent, kVarModCnt, &shared) != 0) shared = 0;
        it = patternGrp_.emplace(c.grp, shared).first;
      }
      if (CdCns2Grp(&h, it->second) != 0) return 1;
    }
  }
  return 0;
}

// Replaces every naming of a dissolved path by its entity and deletes it.
int Exploder::Dissolve(int path, int entity) {
  JsObjHandle parent{r_.parent, nullptr, 0};
  if (OmUpdHandle(&parent) != 0) return 1;
  const JsCdProf p = *static_cast<const JsCdProf*>(parent.obj->record);
  // Both member lists are taken before the loops, as the loops delete constraints.
  std::vector<int> cns, dims;
  if (GroupMembers(p.cnsGrp, &cns) != 0 || GroupMembers(p.dimGrp, &dims) != 0) return 1;
  for (int c : cns) {
    JsObjHandle h{c, nullptr, 0};
    if (ClassOf(c) != kCdClsCns2 || OmUpdHandle(&h) != 0) continue;
    JsCdCns2 rec = *static_cast<const JsCdCns2*>(h.obj->record);
    bool names = false;
    for (int s = 0; s < 4; ++s) names = names || rec.ents[s] == path;
    if (!names) continue;
    // Constraints of these kinds that name the path are deleted, not redirected.
    if (rec.kind >= 29 && rec.kind <= 31) {
      OmDocNetDelIdx(JgOm, ActiveBin(), c);
      continue;
    }
    for (int s = 0; s < 4; ++s)
      if (rec.ents[s] == path) rec.ents[s] = entity;
    if (Touch(&h) != 0) continue;
    std::memcpy(static_cast<JsCdCns2*>(h.obj->record)->ents, rec.ents, sizeof rec.ents);
  }
  for (int d : dims) {
    JsObjHandle h{d, nullptr, 0};
    if (OmUpdHandle(&h) != 0) continue;
    int* words = nullptr;
    int len = 0;
    if (OmLblGet(&h, &words, &len) != 0 || !words) {
      JkMemFree(&words);
      continue;
    }
    bool changed = false;
    for (int k = 0; k < len && words[k] != 0; ++k)
      if (words[k] == path) {
        words[k] = entity;
        changed = true;
      }
    // The label is written back only if a word changed, and the words are freed before the status
    // is tested, so the failing return leaks nothing.
    const int st = changed ? OmLblSet(&h, words) : 0;
    JkMemFree(&words);
    if (st != 0) return 1;
  }
  // The path goes last, once the namings above have been redirected; deleted earlier, it would
  // leave them holding a dead index.
  return OmDocNetDelIdx(JgOm, ActiveBin(), path) != 0 ? 1 : 0;
}

// Step 6: the external paths of the parent sketch that start with the
// reference lose the reference, the block and its sketch.
int Exploder::Paths() {
  if (r_.parent < 1) return 0;
  JsObjHandle parent{r_.parent, nullptr, 0};
  if (OmUpdHandle(&parent) != 0 || !parent.obj->record || parent.obj->size < static_cast<int>(sizeof(JsCdProf)))
    return 1;
  std::vector<int> paths;
  if (GroupMembers(static_cast<const JsCdProf*>(parent.obj->record)->blkGrp2, &paths) != 0) return 1;
  for (int pi : paths) {
    if (ClassOf(pi) != kClsPpath) continue;
    JsPickPath p{};
    // Four entries are the least that can lead inside: reference, block, sketch, entity. Shorter
    // paths and those starting at another reference are left alone.
    if (CdPpathInqPpath(pi, &p) != 0 || p.count < 4 || p.ent[0] != ref_->idx) continue;
    // A path that starts at this reference but runs through a different block or sketch cannot be
    // shortened, so it is deleted.
    if (p.ent[1] != r_.block || p.ent[2] != sketch_) {
      if (OmDocNetDelIdx(JgOm, ActiveBin(), pi) != 0) return 1;
      continue;
    }
    // Dropping three entries turns {reference, block, sketch, line} into {line}, and a path of 7
    // through a nested reference into one of 4. The count is at least 4 here, so at least one
    // entry remains.
    std::memmove(p.ent, p.ent + 3, sizeof(int32_t) * static_cast<size_t>(p.count - 3));
    p.count -= 3;
    // The new first entry still names the member inside the block; the explode made a copy of it,
    // so the path is pointed at that copy. Members of a flexible block keep their indices and need
    // no mapping.
    if (!flex_)
      for (size_t k = 0; k < sources_.size(); ++k)
        if (sources_[k] == p.ent[0] && results_[k] >= 1) p.ent[0] = results_[k];
    if (p.count >= 3 && ClassOf(p.ent[0]) == kCdClsBlkRef && CdBlock2dIsFlexible(p.ent[0])) {
      for (int k = 0; k < 3; ++k) {
        JsObjHandle e{p.ent[k], nullptr, 0};
        if (OmUpdHandle(&e) == 0 && e.obj->procIdx >= 1) p.ent[k] = e.obj->procIdx;
      }
    }
    if (p.count == 1) {
      if (Dissolve(pi, p.ent[0]) != 0) return 1;
      continue;
    }
    JsObjHandle ph{pi, nullptr, 0};
    if (CdObjVarSet(&ph, 83, &p) != 0) return 1;
  }
  return 0;
}

int Exploder::Run() {
  JsObjHandle block{r_.block, nullptr, 0};
  int32_t sketch = -1;
  if (CdObjVarGet(&block, kCdBlock2dVarSketch, &sketch) != 0 || sketch < 1) return 1;
  sketch_ = sketch;
  flex_ = CdBlock2dIsFlexible(r_.block) != 0;
  JsObjHandle sk{sketch, nullptr, 0};
  if (OmUpdHandle(&sk) != 0 || !sk.obj->record || sk.obj->size < static_cast<int>(sizeof(JsCdProf))) return 1;
  if (CdProfGetOriginPntIdx(&sk, &origin_) != 0) origin_ = -1;
  if (Collect(*static_cast<const JsCdProf*>(sk.obj->record)) != 0) return 1;
  if (!sources_.empty()) {
    if (copier_.Copy(4, 4) != 0) return 1;
    // For a flexible block this is already the final list; otherwise the copy below overwrites it
    // with the indices of the copies.
    results_ = sources_;
    if (!flex_) {
      const int slot = JgOm->activeSlot;
      if (OmCopyListDataZeroProc(static_cast<int>(sources_.size()), slot, sources_.data(), slot, results_.data()) != 0)
        return 1;
      // Set only now, so that Discard never takes the originals still listed in results_ for
      // copies.
      copied_ = true;
    }
    // Alignments are judged on the copies as they lie in the block, before
    // any of them moves.
    for (size_t i = 0; i < results_.size() && !flex_; ++i) {
      JsObjHandle h{results_[i], nullptr, 0};
      if (ClassOf(results_[i]) != kCdClsCns2 || OmUpdHandle(&h) != 0) continue;
      const JsCdCns2 c = *static_cast<const JsCdCns2*>(h.obj->record);
      // Only kinds 3 to 6 are tested. A copy that would no longer hold under m_ is deleted here,
      // before Handle can add it to the parent sketch.
      if (c.kind < 3 || c.kind > 6 || !NoLongerAligned(c, c.kind, m_)) continue;
      if (OmDocNetDelIdx(JgOm, ActiveBin(), results_[i]) != 0) return 1;
      // The slot is kept as -1 so that the indices still match sources_ and fields_; Handle and
      // Paths both skip it.
      results_[i] = -1;
    }
    for (size_t i = 0; i < results_.size(); ++i)
      if (Handle(i) != 0) return 1;
  }
  if (Paths() != 0) return 1;
  if (CdMatIsMirrored(&m_) && r_.parent >= 1) {
    JsObjHandle parent{r_.parent, nullptr, 0};
    if (OmUpdHandle(&parent) != 0) return 1;
    const JsCdProf p = *static_cast<const JsCdProf*>(parent.obj->record);
    std::vector<int> fix, dims;
    if (GroupMembers(p.cnsGrp, &fix) != 0 || GroupMembers(p.dimGrp, &dims) != 0) return 1;
    fix.insert(fix.end(), dims.begin(), dims.end());
    for (int o : fix)
      if (CdBlock2dMirrorFix(o) != 0) return 1;
  }
  const int n = before364_ < static_cast<int>(results_.size()) ? before364_ : static_cast<int>(results_.size());
  if (n > 0 && CdBlock2dUpdExtCns(1, n, sources_.data(), results_.data(), ref_->idx, r_.block, sketch_) != 0) return 1;
  if (flex_) {
    const std::string name = OmNameGet(&Rec<JsCdBlock2d>(&block)->name);
    // The emptied flexible block loses its root entry, but only while that name still leads to
    // this very block; an entry of the same name for another object stays.
    if (OmUpdHandle(&block) == 0 && OmRootGetIdx(name.c_str()) == r_.block) OmRootDel(name.c_str());
  }
  return 0;
}

}  // namespace

// Checks the block and the bin, takes the reference out of the block's instance list and runs the
// Exploder. On success the reference object still exists, as nothing here deletes it.
int Halvern::Tarvo::Db::BlockMsg::RefExplodeMsg(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdBlkRef r = *Rec<JsCdBlkRef>(h);
  // Without an active block to take apart there is nothing to do, and the message succeeds without
  // a change.
  if (r.block < 1 || ClassOf(r.block) != kCdClsBlock2d || OmObjInactiveIdx(r.block) != 0) return 0;
  JsObjBin* edited = JgOm ? JgOm->bins[4] : nullptr;
  const std::string active = OmNameGet(ActiveBin());
  const std::string there = edited ? OmNameGet(edited) : "";
  if (active != there) {
    CdErrStr2(kCdBlkRefErrOtherBin, active.c_str(), there.c_str());
    return 1;
  }
  JsObjHandle block{r.block, nullptr, 0};
  if (OmUpdHandle(&block) != 0 || CdBlock2dRemInstance(&block, h->idx, 0) != 0) return 1;
  int st = 1;
  {
    // arg1 is the address of an optional outer matrix; zero means none, so the placement alone is
    // used.
    Exploder e(h, reinterpret_cast<const JsMat3*>(msg->arg1));
    st = e.Run();
    if (st != 0) e.Discard();
  }
  // A failed explode leaves the reference placing its block.
  if (st != 0 && OmUpdHandle(&block) == 0) CdBlock2dAddInstance(&block, h->idx);
  return st;
}

// Lists the distinct flexible blocks placed by the given references, or by references directly in
// the given sketches; other classes are ignored. Two references to block 12 and a sketch with one
// to block 15 give {12, 15}. The array comes from JkMemAlloc and passes to the caller; with
// nothing found it stays null and the result is 0.
int CdObjGetFlexBlock2D(int count, const int* objects, int* n, int** blocks) {
  if (!n || !blocks) return DbErrLog(kDbErrNullArg, "CdObjGetFlexBlock2D");
  *n = 0;
  *blocks = nullptr;
  if (count < 1 || !objects) return 0;
  try {
    std::vector<int> found;
    // Returns 1 only when the block variable cannot be read; a block that is not flexible or is
    // already listed counts as success.
    auto take = [&](int ref) {
      JsObjHandle h{ref, nullptr, 0};
      int32_t b = -1;
      if (CdObjVarGet(&h, kCdBlkRefVarBlock, &b) != 0) return 1;
      if (!CdBlock2dIsFlexible(b)) return 0;
      for (int f : found)
        if (f == b) return 0;
      found.push_back(b);
      return 0;
    };
    for (int i = 0; i < count; ++i) {
      const int cls = ClassOf(objects[i]);
      if (cls == kCdClsBlkRef && take(objects[i]) != 0) return 1;
      if (cls != kCdClsSketch) continue;
      JsObjHandle sk{objects[i], nullptr, 0};
      if (OmUpdHandle(&sk) != 0 || !sk.obj->record || sk.obj->size < static_cast<int>(sizeof(JsCdProf))) return 1;
      std::vector<int> refs;
      if (GroupMembers(static_cast<const JsCdProf*>(sk.obj->record)->blkGrp, &refs) != 0) return 1;
      for (int r : refs)
        if (ClassOf(r) == kCdClsBlkRef && take(r) != 0) return 1;
    }
    if (found.empty()) return 0;
    if (JkMemAlloc(sizeof(int) * found.size(), blocks) != 0) return 1;
    std::memcpy(*blocks, found.data(), sizeof(int) * found.size());
    *n = static_cast<int>(found.size());
    return 0;
  } catch (...) {
    // Undoes an allocation made before the exception, so a failure caught here hands over no
    // array.
    JkMemFree(blocks);
    *n = 0;
    return DbErrCaught("CdObjGetFlexBlock2D");
  }
}

// Swaps the end selectors of arcs in one constraint or dimension, because mirroring exchanges an
// arc's two ends. Other classes return 0 untouched. A second call swaps the ends back, so it must
// run once for each mirroring.
int CdBlock2dMirrorFix(int index) {
  try {
    JsObjHandle h{index, nullptr, 0};
    const int cls = ClassOf(index);
    if (cls == kCdClsCns2) {
      if (OmUpdHandle(&h) != 0 || h.obj->size < static_cast<int>(sizeof(JsCdCns2))) return 1;
      JsCdCns2 c = *static_cast<const JsCdCns2*>(h.obj->record);
      bool changed = false;
      for (const auto& [slot, sel] : MirrorPairs(c.kind)) {
        // Selectors of lines, points and other entities keep their meaning under mirroring; only
        // arcs are changed.
        if (ClassOf(c.ents[slot]) != kCdClsArc2) continue;
        if (c.ids[sel] == kArcEndA || c.ids[sel] == kArcEndB) {
          c.ids[sel] = c.ids[sel] == kArcEndA ? kArcEndB : kArcEndA;
          changed = true;
        }
      }
      // The solving status goes: the constraint is solved again.
      const uint8_t base = static_cast<uint8_t>(c.at.color >= 20 && c.at.color <= 252 ? c.at.color % 32 : c.at.color);
      // With neither a selector nor the colour changed, the record is not touched.
      if (!changed && base == c.at.color) return 0;
      if (Touch(&h) != 0) return 1;
      auto* to = static_cast<JsCdCns2*>(h.obj->record);
      std::memcpy(to->ids, c.ids, sizeof c.ids);
      to->at.color = base;
      return 0;
    }
    if (cls != kClsDim) return 0;
    if (OmUpdHandle(&h) != 0) return 1;
    int* words = nullptr;
    int len = 0;
    if (OmLblGet(&h, &words, &len) != 0) return 1;
    bool changed = false;
    // A marker counts only directly after an arc: {arc, -11} becomes {arc, -12}. The test on k + 1
    // keeps the look ahead inside the array, and the extra step on k passes over the marker just
    // swapped.
    for (int k = 0; words && k + 1 < len && words[k] != 0; ++k) {
      if (ClassOf(words[k]) != kCdClsArc2) continue;
      int& mark = words[k + 1];
      if (mark == kDimArcMarkA || mark == kDimArcMarkB) {
        mark = mark == kDimArcMarkA ? kDimArcMarkB : kDimArcMarkA;
        changed = true;
        ++k;
      }
    }
    const int st = changed ? (Touch(&h) != 0 || OmLblSet(&h, words) != 0 ? 1 : 0) : 0;
    JkMemFree(&words);
    return st;
  } catch (...) {
    return DbErrCaught("CdBlock2dMirrorFix");
  }
}

int CdBlkRefCrvEncodeUid(JsObjHandle* object, const JsPickPath* path, JsCdCrvRec* curveEntry) {
  if (!object || !path || !curveEntry) return DbErrLog(kDbErrNullArg, "CdBlkRefCrvEncodeUid");
  try {
    // An entry whose object is no longer this object's index, for instance one already given a
    // nested id, is left unchanged with result 0, as is a path too short or too long.
    if (path->count < 4 || path->count > kJsPickPathMax || curveEntry->object != object->idx) return 0;
    std::vector<JsUid> uids;
    // The outermost reference at entry 0 and the final entity are left out, so only nested
    // references count. For {ref, block, sketch, ref2, block2, sketch2, line} the list becomes the
    // uid of ref2 followed by the object's own uid.
    for (int i = 1; i < path->count - 1; ++i) {
      if (ClassOf(path->ent[i]) != kCdClsBlkRef) continue;
      JsUid u{};
      if (CdObjUidIdx(path->ent[i], &u) != 0) return 1;
      uids.push_back(u);
    }
    // An entity lying directly in the placed block has no nested reference above it and keeps its
    // plain index.
    if (uids.empty()) return 0;
    JsUid own{};
    if (CdObjUidIdx(object->idx, &own) != 0) return 1;
    uids.push_back(own);
    curveEntry->object = NestedIdOfUids(uids);
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlkRefCrvEncodeUid");
  }
}
