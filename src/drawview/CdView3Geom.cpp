// A drawing view's geometry lists and the traversals of its groups.
#include "drawview/CdView3Geom.h"

#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "display/CdDispAttr.h"
#include "display/CdGblAttr.h"
#include "drawview/JsView3.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "view/CdViewState.h"

namespace {

using R = JsView3;
constexpr int kPointClass = 78;  // the points a bend note's label names
constexpr uint8_t kNotDrawn = 255;

// The bin is fetched anew at each use, so the functions follow a change of the active bin. Without
// a global object manager it is null.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The kinds' record offsets, by kind 1 to 27.
constexpr int kOffsets[kCdV3GeomKinds + 1] = {-1,  500, 520, 524, 528, 532, 544, 516, 548, 812, 864, 856, 872, 876,
                                              880, 884, 888, 848, 908, 920, 924, 932, 936, 944, 948, 480, 484, 968};

// The kind indexes the table unchecked, so callers must have passed it through KindOk or use a
// constant from 1 to 27. Kind 0 would give offset -1, before the record.
int32_t* Field(R* r, int kind) { return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(r) + kOffsets[kind]); }

bool KindOk(int kind) { return kind >= 1 && kind <= kCdV3GeomKinds; }

// Used by the functions that change a list or hand out a pointer to one. The class check and touch
// come before the record is fetched, so the returned pointer is obtained after the touch.
R* Marked(JsObjHandle* view) {
  if (!view) {
    DbErrLog(kDbErrNullArg, "drawing view geometry list");
    return nullptr;
  }
  if (OmDocObjChkAndTouch(JgOm, Bin(), view, kCdView3Class) != 0) return nullptr;
  return CdView3Rec(view, 1);
}

// An unset group, index below 1, counts as success. Traversals can therefore name every list
// without testing whether the view has it.
int Grp(int group, JsObjMsg* msg) { return group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0; }

// The first non-zero answer of the groups, in order.
int Groups(JsObjHandle* view, JsObjMsg* msg, std::initializer_list<int32_t R::*> groups) {
  if (!view || !msg) return DbErrLog(kDbErrNullArg, "drawing view traversal");
  const R* p = CdView3Rec(view, 1);
  if (!p) return 1;
  // The indices come from a copy taken before the first message. A receiver that changes the
  // view's record does not alter which groups are still visited.
  const R r = *p;
  for (int32_t R::*g : groups)
    if (const int st = Grp(r.*g, msg); st != 0) return st;
  return 0;
}

// Line type 255 switches a category off, and its groups are then skipped by the traversals that
// ask here.
bool Drawn(const R& r, int cat) { return r.lines[cat].lineType != kNotDrawn; }

// The point objects the labels of a bend-note group's members name, deleted
// with their networks; false when a deletion failed.
bool DeleteNotePoints(int group) {
  int n = 0;
  int* m = nullptr;
  // No group means nothing to delete and counts as success, while a group that cannot be listed is
  // a failure.
  if (group < 1 || OmDocGrpList(JgOm, Bin(), group, &n, &m) != 0) return group < 1;
  // The members are copied and the list freed before any deletion, so the loop does not depend on
  // the group staying as it was.
  const std::vector<int> members(m, m + (m ? n : 0));
  JkMemFree(&m);
  bool ok = true;
  for (int idx : members) {
    JsObjHandle h{idx, nullptr, 0};
    int* words = nullptr;
    int len = 0;
    // A member without a label names no points, so it is passed over and is not a failure.
    if (OmLblGet(&h, &words, &len) != 0 || !words) continue;
    const std::vector<int> label(words, words + len);
    // The label's words are copied out first, so the library's buffer is freed on one path
    // whatever the deletions below answer.
    JkMemFree(&words);
    for (int w : label)
      if (w >= 1 && OmBinObjClassIdx(Bin(), w) == kPointClass && OmDocNetDelIdx(JgOm, Bin(), w) != 0) ok = false;
  }
  return ok;
}

}  // namespace

int CdView3GeomListOffset(int kind) { return KindOk(kind) ? kOffsets[kind] : -1; }

// Adds an object to the group whose index sits at this record offset, creating the group on first
// use. View and offset are not checked here, so the caller must have validated both and touched
// the view.
int CdView3GrpFieldAdd(JsObjHandle* view, int offset, int obj) {
  // The address is worked out again at each use, so no record pointer is held across the calls
  // that create a head or insert a member.
  auto field = [view, offset]() {
    return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(CdView3Rec(view, 0)) + offset);
  };
  int32_t group = *field();
  if (group < 1) {
    JsObjHandle head{-1, nullptr, 0};
    if (OmDocHeadCreate(JgOm, Bin(), 0, 0, &head) != 0) return 1;
    if (OmBinGrpCreate(Bin(), &head) != 0) {
      // The head already exists when making it a group fails, so it is deleted again and leaves no
      // stray object.
      OmDocObjDelIdx(JgOm, Bin(), head.idx);
      return 1;
    }
    group = head.idx;
  }
  if (OmDocGrpIns(JgOm, Bin(), group, obj, -2) != 0) {
    // The field still holds its old value here, so a difference means the group was created by
    // this call. With field 0 and new head 57, 57 is deleted. With an existing group 40 the two
    // agree and the group is kept.
    if (group != *field()) OmDocObjDelIdx(JgOm, Bin(), group);
    return 1;
  }
  *field() = group;
  return 0;
}

int CdView3AddGeomList(JsObjHandle* view, int kind, int obj) {
  try {
    R* r = Marked(view);
    if (!r) return 1;
    // The annotation kind is refused here, though CdView3SetGeomList accepts it.
    if (!KindOk(kind) || kind == kCdV3GeomKindAnno) return DbErrLog(kDbErrBadArg, "CdView3AddGeomList: kind");
    return CdView3GrpFieldAdd(view, kOffsets[kind], obj);
  } catch (...) {
    return DbErrCaught("CdView3AddGeomList");
  }
}

// Replaces a whole list and deletes the group it held. The view takes the new group over, so a
// later replacement deletes that one in turn. Passing 0 clears the list.
int CdView3SetGeomList(JsObjHandle* view, int kind, int group) {
  try {
    if (!view) return DbErrLog(kDbErrNullArg, "CdView3SetGeomList");
    const R* now = CdView3Rec(view, 1);
    if (!now) return 1;
    if (!KindOk(kind)) return DbErrLog(kDbErrBadArg, "CdView3SetGeomList: kind");
    // This comparison comes before the touch, so setting the same group again neither marks the
    // view nor deletes the group.
    if (*Field(const_cast<R*>(now), kind) == group) return 0;  // the group it holds stays alive
    R* r = Marked(view);
    if (!r) return 1;
    int32_t old = *Field(r, kind);
    bool ok = true;
    // The bend-note points must go first, because they are found through the labels of the old
    // group's members, which the next step deletes.
    if (kind == 23 || kind == 24) ok = DeleteNotePoints(old);
    if (old >= 1 && OmDocNetDelIdx(JgOm, Bin(), &old, 0) != 0) ok = false;
    *Field(CdView3Rec(view, 0), kind) = group;
    // A failed deletion does not stop the replacement: the field already holds the new group, and
    // 1 reports that something of the old list may remain.
    return ok ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdView3SetGeomList");
  }
}

// Hands out the address of the index inside the view's record, so the caller can write through it.
// That is why the view is touched even for a mere read. The pointer should be used at once and not
// kept across calls that may move the record.
int CdView3GetGeomList(JsObjHandle* view, int kind, int32_t** out) {
  if (out) *out = nullptr;
  if (!out) return DbErrLog(kDbErrNullArg, "CdView3GetGeomList");
  R* r = Marked(view);
  if (!r) return 1;
  if (!KindOk(kind)) return DbErrLog(kDbErrBadArg, "CdView3GetGeomList: kind");
  *out = Field(r, kind);
  return 0;
}

int CdView3GetCLGeomList(JsObjHandle* view, int member) {
  const R* r = view ? CdView3Rec(view, 1) : nullptr;
  if (!r) return -1;
  int head = -1;
  // Reporting is switched off around the lookup, since an object that belongs to no group is an
  // ordinary case here. It must be switched on again before any return, so the status is tested
  // afterwards.
  JkErrDisable();
  const int st = OmGrpHead(member, &head);
  JkErrEnable();
  if (st != 0 || head == -1) return -1;
  // Only these kinds are searched. A member of another list of the view, such as kind 1, therefore
  // gives -1 as well.
  for (int kind : {6, 8, 9, 12, 13, 14, 21, 22})
    if (*Field(const_cast<R*>(r), kind) == head) return kind;
  return -1;
}

int CdView3TravGeom(JsObjHandle* v, JsObjMsg* m) {
  return Groups(v, m, {&R::grp1, &R::grp2, &R::grp3, &R::grp4, &R::grp5, &R::grp27});
}
int CdView3TravGeom2(JsObjHandle* v, JsObjMsg* m) {
  if (const int st = CdView3TravGeom(v, m); st != 0) return st;
  // The record is read after the first traversal, so the flags tested below include changes its
  // receivers made. The arguments need no new test because CdView3TravGeom has already refused
  // null.
  const R r = *CdView3Rec(v, 0);
  if (!r.show3DCurves) return 0;
  if (Drawn(r, kCdV3Cat3DCurve))
    if (const int st = Grp(r.grp10, m); st != 0) return st;
  // Hidden 3D curves need three things: 3D curves shown, their category drawn and hidden lines on.
  if (Drawn(r, kCdV3CatHid3DCurve) && r.hiddenLines) return Grp(r.grp11, m);
  return 0;
}
// Unlike CdView3TravGeom, this visits grp1 last and leaves grp27 out, which matters to a receiver
// that stops at the first non-zero answer.
int CdView3TravPrjGeom(JsObjHandle* v, JsObjMsg* m) {
  return Groups(v, m, {&R::grp2, &R::grp3, &R::grp4, &R::grp5, &R::grp1});
}
// The hidden lists are visited whatever the view's hidden-line flag and line types say.
// CdView3TravVisGeom is the traversal that honours those settings.
int CdView3TravHidGeom(JsObjHandle* v, JsObjMsg* m) {
  return Groups(v, m,
                {&R::grp3, &R::grp5, &R::grp14, &R::grp22, &R::grp13, &R::grp12, &R::grp20, &R::grp24, &R::grp11});
}
int CdView3Trav3DCurves(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp10, &R::grp11}); }
int CdView3TravSectGeom(JsObjHandle* v, JsObjMsg* m) {
  const R* r = v && m ? CdView3Rec(v, 1) : nullptr;
  if (!r) return v && m ? 1 : DbErrLog(kDbErrNullArg, "CdView3TravSectGeom");
  const R c = *r;
  // The groups' answers are dropped, so the second group is visited even when the first reports a
  // failure, and the result is still 0.
  Grp(c.grp1, m);
  Grp(c.assocEntGrp, m);
  return 0;
}
int CdView3TravTopCent(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp9}); }
int CdView3TravHidTopCent(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp12}); }
int CdView3TravCentLine(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp8}); }
int CdView3TravHidCentLine(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp13}); }
int CdView3TravThread(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp6}); }
int CdView3TravHidThread(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp14}); }
int CdView3TravThreadEnd(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp21}); }
int CdView3TravHidThreadEnd(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp22}); }
int CdView3TravBendLine(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp19}); }
int CdView3TravHidBendLine(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp20}); }
int CdView3TravBendNote(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp23}); }
int CdView3TravHidBendNote(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp24}); }
int CdView3Trav3DPoint(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::pnt3Grp}); }
int CdView3Trav3DPointLst(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp15}); }
int CdView3Trav3DAnnoLst(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp17}); }
int CdView3TravAssocEnt(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::assocEntGrp}); }
int CdView3TravAssocDim(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::assocDimGrp}); }
int CdView3TravProf(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::profGrp}); }
int CdView3TravCompDir(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::compDir}); }
int CdView3TravShellDir(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::shellDir}); }
int CdView3TravDim(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::dimGrp}); }
int CdView3TravPMIDim(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::pmiDimGrp}); }
int CdView3TravPMISym(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::pmiSymGrp}); }
int CdView3TravBrk(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::brkGrp}); }
int CdView3TravBeads(JsObjHandle* v, JsObjMsg* m) { return Groups(v, m, {&R::grp26}); }

// Visits what the view's switches and line types let show. A non-zero answer ends the pass: the
// edges and list 27 return it unchanged, while the other steps reduce it to 1. A group answering 3
// thus gives 3 from the edges but 1 from the threads.
int CdView3TravVisGeom(JsObjHandle* view, JsObjMsg* msg) {
  if (!view || !msg) return DbErrLog(kDbErrNullArg, "CdView3TravVisGeom");
  const R* p = CdView3Rec(view, 1);
  if (!p) return 1;
  const R r = *p;
  const bool hidden = r.hiddenLines != 0;
  // 1. The edges.
  const struct {
    int32_t group;
    int cat;
    bool hiddenOnly;
  } kEdges[] = {{r.grp2, kCdV3CatVisible, false},
                {r.grp3, kCdV3CatHidden, true},
                {r.grp4, kCdV3CatList4, false},
                {r.grp5, kCdV3CatHidList5, true}};
  for (const auto& e : kEdges)
    if (Drawn(r, e.cat) && (!e.hiddenOnly || hidden))
      if (const int st = Grp(e.group, msg); st != 0) return st;
  // 2. The 3D curves and point lists.
  if (r.show3DCurves) {
    // The point list grp15 has no category of its own and follows the visible 3D curves.
    if (Drawn(r, kCdV3Cat3DCurve) && (Grp(r.grp10, msg) != 0 || Grp(r.grp15, msg) != 0)) return 1;
    if (Drawn(r, kCdV3CatHid3DCurve) && hidden && Grp(r.grp11, msg) != 0) return 1;
  }
  // 3. The threads and thread ends.
  if (r.showThreads) {
    if (Drawn(r, kCdV3CatThread) && Grp(r.grp6, msg) != 0) return 1;
    if (Drawn(r, kCdV3CatHidThread) && hidden && Grp(r.grp14, msg) != 0) return 1;
    if (Drawn(r, kCdV3CatThreadEnd) && Grp(r.grp21, msg) != 0) return 1;
    if (Drawn(r, kCdV3CatHidThreadEnd) && hidden && Grp(r.grp22, msg) != 0) return 1;
  }
  // 4. The dimensions and manufacturing information, unless detail
  // boundaries are off (also when a dimension's pass turned them off).
  if (JgNoDetailBound == 0) {
    if (r.showDim && Grp(r.dimGrp, msg) != 0) return 1;
    if (JgNoDetailBound == 0 && r.showPmi && (Grp(r.pmiDimGrp, msg) != 0 || Grp(r.pmiSymGrp, msg) != 0)) return 1;
  }
  // 5. List 27.
  return Drawn(r, kCdV3CatList27) ? Grp(r.grp27, msg) : 0;
}

int CdView3TravDrag(JsObjHandle* view, JsObjMsg* msg) {
  if (!view || !msg) return DbErrLog(kDbErrNullArg, "CdView3TravDrag");
  const R* p = CdView3Rec(view, 1);
  if (!p) return 1;
  const R r = *p;
  // These defaults stand when the layer cannot be read, so the view is then still traversed. A
  // frozen or hidden layer answers 0 without sending anything.
  int frozen = 0, visible = 1;
  if (CdLayerFrozenVisible(r.layer, kCdLyrFvRead, &frozen, &visible) == 0 && (frozen || !visible)) return 0;
  // The drag options are optional. With a null arg1, only the associated entities at the end
  // receive the message.
  const auto* drag = reinterpret_cast<const JsCdV3Drag*>(msg->arg1);
  if (drag && drag->withDims) {
    if (r.showDim)
      if (const int st = Grp(r.dimGrp, msg); st != 0) return st;
    if (r.showPmi)
      if (const int st = Grp(r.pmiDimGrp, msg); st != 0) return st;
    // The associated dimensions depend on withDims alone, not on the view's showDim switch.
    if (const int st = Grp(r.assocDimGrp, msg); st != 0) return st;
  }
  if (drag && drag->withBreaks)
    if (const int st = Grp(r.brkGrp, msg); st != 0) return st;
  return Grp(r.assocEntGrp, msg);
}

// Sends the message to each group after writing that group's kind, layer and line attribute into
// the block behind arg1. Receivers must read the block during their own message, because the next
// group overwrites it. Their answers are ignored.
int CdView3TravGeomAttr(JsObjHandle* view, JsObjMsg* msg, int geometryOnly) {
  if (!view || !msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdView3TravGeomAttr");
  const R* p = CdView3Rec(view, 1);
  if (!p) return 1;
  const R r = *p;
  auto* data = reinterpret_cast<JsCdV3GeomAttr*>(msg->arg1);
  const struct {
    int32_t group;
    uint8_t kind;
    int cat;  // -1: none; -2: the detail views' associated entities
  } kOrder[] = {{r.grp1, 0, kCdV3CatVisible},
                {r.grp2, 1, kCdV3CatVisible},
                {r.grp3, 2, kCdV3CatHidden},
                {r.grp4, 3, kCdV3CatList4},
                {r.grp5, 4, kCdV3CatHidList5},
                {r.grp27, 15, kCdV3CatList27},
                {r.grp10, 8, kCdV3Cat3DCurve},
                {r.grp11, 9, kCdV3CatHid3DCurve},
                {r.pnt3Grp, 10, -1},
                {r.grp17, 11, -1},
                {r.grp15, 13, kCdV3Cat3DCurve},
                {r.assocEntGrp, 12, -2}};
  for (const auto& g : kOrder) {
    // The detail views' entry is the last of the table, so leaving the loop skips nothing else.
    if (g.cat == -2 && r.type != kCdV3TypeDetail) break;
    data->kind = g.kind;
    // Cleared for each group, so nothing a receiver left there reaches the next one.
    std::memset(data->zero, 0, sizeof(data->zero));
    if (g.cat >= 0) {
      data->layer = r.layers[g.cat];
      data->wire = r.lines[g.cat];
    } else if (g.cat == -1) {
      data->layer = 0;
      data->wire = JsWireAt{};
    } else {
      // Associated entities have no line category, so they get the active layer and the current
      // line colour instead of values from the view.
      data->layer = CdLayerActiveGet();
      data->wire = CdWireAtOf(JgLineColor, 0, 0);
    }
    Grp(g.group, msg);
    // List 27 closes the geometry part of the table. With geometryOnly the kinds sent are 0, 1, 2,
    // 3, 4 and 15, and the curves, points and entities after them are left out.
    if (geometryOnly && g.group == r.grp27 && g.kind == 15) break;
  }
  return 0;
}

// The message goes to the view object itself, not to its groups. A shaded view, mode 2 or 3, with
// a component set answers 0 without being sent anything.
int CdView3DispTrav(JsObjHandle* view, JsObjMsg* msg) {
  if (!view || !msg) return DbErrLog(kDbErrNullArg, "CdView3DispTrav");
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  if ((r->dispMode == 2 || r->dispMode == 3) && r->comp > 0) return 0;
  return OmDocObjMsg(JgOm, Bin(), view, msg);
}
