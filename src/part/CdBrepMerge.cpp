// The groups of a brep and what moves between breps: adding members and
// shapes, moving a shell, appending one brep to another, a part's new
// shells, pointing members at their brep, merging and pruning shapes, and
// the repair and swap-out of the groups.
#include <cstdio>
#include <initializer_list>

#include "access/CdObjVar.h"
#include "core/JkScope.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

constexpr int kFirstMovedGroup = 1;  // groups 1 to 5 (shells to other members) move in an append
constexpr uint8_t kBackupFlagged = kOmBackupDone;
constexpr uint8_t kBackupPartBrep = kOmBackupTakesPart | kOmBackupDone;

// The group word of the brep that holds objects of class cls; -1 for the
// classes a brep never holds.
int GroupOf(int cls) {
  switch (cls) {
    case kCdClsShape: return 0;
    case kCdClsShell: return 1;
    case kCdClsLoop: return 2;
    case kCdClsEdge: return 3;
    case kCdClsVertex: return 4;
    case kCdClsFace:
    case kCdClsCoedge:
    case kOmClassDouble: return -1;
    default: return 5;
  }
}

// Adds member to group word k of the brep; the brep is marked changed when
// the word changes.
int AddToGroup(JsObjHandle* brep, int k, JsObjHandle* member) {
  int field = CdBrepGroupWords(static_cast<JsCdBrep*>(brep->obj->record))[k];
  const int before = field;
  if (int st = OmDocGrpAddTo(JgOm, ActiveBin(), nullptr, member, &field)) return st;
  if (field == before) return 0;
  if (OmUpdHandle(brep) != 0) return 1;
  JsCdBrep* r = BrepTouch(brep);
  if (!r) return 1;
  CdBrepGroupWords(r)[k] = field;
  return 0;
}

// Takes the object out of its group; when a group word of the brep names
// it, the word moves on to the next member (-1 when none is left).
int LeaveGroup(int brep, int object) {
  JsObjHandle b{brep, nullptr, 0};
  JsObjHandle o{object, nullptr, 0};
  if (OmUpdHandle(&o) != 0) return 1;
  const JsCdBrep* r = BrepQuiet(&b);
  int k = -1;
  for (int g = 0; r && g < kCdBrepGroups; ++g) {
    if (CdBrepGroupWords(const_cast<JsCdBrep*>(r))[g] == object) k = g;
  }
  int next = -1;
  if (k >= 0 && (OmGrpNext(object, &next) != 0 || next == object)) next = -1;
  if (OmDocGrpRem(JgOm, ActiveBin(), &o) != 0) return 1;
  if (k < 0) return 0;
  if (OmUpdHandle(&b) != 0) return 1;
  JsCdBrep* w = BrepTouch(&b);
  if (!w) return 1;
  CdBrepGroupWords(w)[k] = next >= 1 ? next : -1;
  return 0;
}

int SetVar59(JsObjHandle* h, JsObjMsg* msg) {
  return CdObjVarSet(h, kCdBrepVarBrep, reinterpret_cast<const int32_t*>(msg->arg1));
}

int SetBrepOfGroup(int group, const int32_t* value) {
  int count = 0;
  int* members = nullptr;
  if (int st = GroupList(group, &count, &members)) return st;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) st = CdObjVarSetIdx(members[k], kCdBrepVarBrep, value);
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

// The shell that ends the chain beginning at shell (-1 for none); 1 when the
// chain does not end within bound steps.
int ChainEnd(int shell, int bound, int* end) {
  *end = -1;
  for (int step = 0; shell >= 1; ++step) {
    if (step > bound) return DbErrLog(kDbErrBadArg, "shell chain does not end");
    *end = shell;
    shell = NextShell(shell);
  }
  return 0;
}

int DeleteShape(JsObjHandle* brep, int shape) {
  if (int st = LeaveGroup(brep->idx, shape)) return st;
  return OmDocObjDelIdx(JgOm, ActiveBin(), shape);
}

}  // namespace

int CdBrepAddShape(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  if (OmBinGrpHasObj(ActiveBin(), r->shapeGrp) || !OmBinGrpHasObj(ActiveBin(), r->shellGrp)) return 0;
  int shape = -1;
  return CdShapeNewForBrep(brep->idx, r->shellGrp, &shape);
}

int CdBrepAddObj(JsObjHandle* brep, JsObjHandle* object) {
  if (!object) return DbErrLog(kDbErrNullArg, "CdBrepAddObj");
  if (!BrepErr(brep)) return 1;
  if (OmUpdHandle(object) != 0) return DbErrLog(kDbErrBadArg, "CdBrepAddObj: no object");
  const int cls = object->obj->classId;
  const int k = GroupOf(cls);
  if (k < 0) {
    char detail[64];
    std::snprintf(detail, sizeof(detail), "class %d, index %d", cls, object->idx);
    return DbErrLog(kDbErrBrepMemberClass, detail);
  }
  if (cls == kCdClsShell) {
    const int32_t b = brep->idx;
    if (int st = CdObjVarSet(object, kCdBrepVarBrep, &b)) return st;
    if (OmUpdHandle(brep) != 0) return 1;
  }
  return AddToGroup(brep, k, object);
}

int CdBrepMoveShell(int shell, JsObjHandle* target) {
  if (!BrepErr(target)) return 1;
  if (int st = CdBrepAddShape(target)) return st;
  int count = 0;
  int* entities = nullptr;
  int st = CdShellEnt(shell, 0, &count, &entities);
  int32_t from = -1;
  if (st == 0 && CdObjVarGetIdx(shell, kCdBrepVarBrep, &from) == 0 && from >= 1) {
    JsObjHandle old{from, nullptr, 0};
    st = CdBrepRemShell(&old, shell);
  }
  int shape = -1;
  if (st == 0) st = CdBrepFirstShape(target, &shape);
  if (st == 0) st = shape >= 1 ? CdShapeAddShell(shape, shell) : CdShapeNewForBrep(target->idx, shell, &shape);
  for (int k = 0; k < count && st == 0; ++k) {
    JsObjHandle e{entities[k], nullptr, 0};
    st = LeaveGroup(from, entities[k]);
    if (st == 0) st = CdBrepAddObj(target, &e);
  }
  if (st == 0) st = CdShellSetBrep(shell, target->idx);
  JkMemFree(reinterpret_cast<void**>(&entities));
  return st;
}

int CdBrepAppendBrep(JsObjHandle* target, JsObjHandle* source) {
  if (!BrepErr(target) || !BrepErr(source)) return 1;
  // A brep appended to itself would link its last shell to its own outer
  // shell.
  if (target->idx == source->idx) return 0;
  int outer = -1;
  if (int st = CdBrepOuterShell(source, &outer, nullptr, nullptr)) return st;
  if (outer < 1) return 0;
  const int last = CdBrepLastShell(target);
  if (last < 1) return 1;
  const int32_t next = outer;
  if (int st = CdObjVarSetIdx(last, kCdBrepVarNextShell, &next)) return st;
  if (int st = CdBrepSetBrep(source, target->idx)) return st;
  for (int k = kFirstMovedGroup; k < kCdBrepGroups; ++k) {
    if (OmUpdHandle(source) != 0) return 1;
    const int group = CdBrepGroupWords(static_cast<JsCdBrep*>(source->obj->record))[k];
    int count = 0;
    int* members = nullptr;
    if (int st = GroupList(group, &count, &members)) return st;
    int st = 0;
    for (int m = 0; m < count && st == 0; ++m) {
      JsObjHandle h{members[m], nullptr, 0};
      if (OmUpdHandle(target) != 0) st = 1;
      if (st == 0) st = AddToGroup(target, k, &h);
    }
    JkMemFree(reinterpret_cast<void**>(&members));
    if (st != 0) return st;
    if (group < 1) continue;
    if (OmUpdHandle(source) != 0) return 1;
    JsCdBrep* s = BrepTouch(source);
    if (!s) return 1;
    CdBrepGroupWords(s)[k] = -1;
  }
  return 0;
}

int CdBrepAddShell(JsObjHandle* part, int* brep, JsObjHandle* source, int* first) {
  if (!part || !brep || !first) return DbErrLog(kDbErrNullArg, "CdBrepAddShell");
  *first = -1;
  if (int st = CdBrepFirstShell(source, first)) return st;
  if (CdBrepHasShell2(*brep)) {
    if (OmUpdHandle(source) != 0 || OmDocObjTouch(JgOm, ActiveBin(), source) != 0) return 1;
    source->obj->backupFlags = kBackupFlagged;
    JsObjHandle target{*brep, nullptr, 0};
    if (int st = CdBrepAppendBrep(&target, source)) return st;
    if (OmUpdHandle(&target) != 0) return 1;
    target.obj->backupFlags = kBackupPartBrep;
    return 0;
  }
  if (int st = CdBrepAddShape(source)) return st;
  int st = 0;
  {
    const JkValueSet<decltype(JgOmSkipAutoBackup)> skip(&JgOmSkipAutoBackup, 1);
    st = CdBrepSetBrep(source, source->idx);
    if (st == 0 && OmUpdHandle(source) == 0) {
      JsCdBrep* r = BrepTouch(source);
      st = r ? 0 : 1;
      if (r) r->parent = part->idx;
    }
  }
  if (st != 0) return st;
  if (OmUpdHandle(source) != 0) return 1;
  source->obj->backupFlags = 0;
  const int32_t b = source->idx;
  if (int st2 = CdObjVarSet(part, kCdBrepVarBrep, &b)) return st2;
  *brep = source->idx;
  return 0;
}

int CdBrepSetBrep(JsObjHandle* brep, int newBrep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  const int shells = r->shellGrp;
  const int edges = r->edgeGrp;
  const int32_t value = newBrep;
  if (int st = SetBrepOfGroup(shells, &value)) return st;
  if (int st = SetBrepOfGroup(edges, &value)) return st;
  int count = 0;
  int* members = nullptr;
  if (int st = GroupList(shells, &count, &members)) return st;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&value);
  m.arg2 = reinterpret_cast<uintptr_t>(&SetVar59);
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) st = CdShellTravFaces(members[k], &m);
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

int CdBrepMergeShapes(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  const int bound = ChainBound(r);
  const int vertices = r->vertexGrp;
  int count = 0;
  int* shapes = nullptr;
  if (int st = GroupList(r->shapeGrp, &count, &shapes)) return st;
  int st = 0;
  if (count >= 2) {
    const int keep = shapes[0];
    int head = -1;
    int end = -1;
    st = CdShapeFirstShell(keep, &head);
    if (st == 0) st = ChainEnd(head, bound, &end);
    for (int k = 1; k < count && st == 0; ++k) {
      int first = -1;
      st = CdShapeFirstShell(shapes[k], &first);
      if (st == 0 && first >= 1) {
        if (end < 1) {
          st = CdShapeSetShell(keep, first);
        } else {
          const int32_t next = first;
          st = CdObjVarSetIdx(end, kCdBrepVarNextShell, &next);
        }
        // The end moves to the end of the chain just linked, so that no
        // shell after the shape's first is lost.
        if (st == 0) st = ChainEnd(first, bound, &end);
      }
      if (st == 0) st = DeleteShape(brep, shapes[k]);
    }
    if (st == 0) {
      const int32_t shape = keep;
      int n = 0;
      int* verts = nullptr;
      st = GroupList(vertices, &n, &verts);
      for (int k = 0; k < n && st == 0; ++k) st = CdObjVarSetIdx(verts[k], kCdBrepVarShapeGrp, &shape);
      JkMemFree(reinterpret_cast<void**>(&verts));
    }
  }
  JkMemFree(reinterpret_cast<void**>(&shapes));
  return st;
}

int CdBrepOneShape(JsObjHandle* brep, int kept) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  int count = 0;
  int* shapes = nullptr;
  if (int st = GroupList(r->shapeGrp, &count, &shapes)) return st;
  if (kept < 0 && count > 0) kept = shapes[0];
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    if (shapes[k] != kept) st = DeleteShape(brep, shapes[k]);
  }
  JkMemFree(reinterpret_cast<void**>(&shapes));
  return st;
}

int CdBrepRepair(JsObjHandle* brep) {
  if (!BrepErr(brep)) return 1;
  for (int k = kFirstMovedGroup; k < kCdBrepGroups; ++k) {
    if (OmUpdHandle(brep) != 0) return 1;
    int g = CdBrepGroupWords(static_cast<JsCdBrep*>(brep->obj->record))[k];
    if (g < 1) continue;
    const int before = g;
    if (OmGrpFix(&g) != 0) return 1;
    if (g == before) continue;
    if (OmUpdHandle(brep) != 0) return 1;
    JsCdBrep* r = BrepTouch(brep);
    if (!r) return 1;
    CdBrepGroupWords(r)[k] = g;
  }
  return 0;
}

int CdBrepSwapOut(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  for (int g : {r->loopGrp, r->vertexGrp, r->otherGrp}) {
    if (g < 1) continue;
    JsObjHandle h{g, nullptr, 0};
    if (int st = OmNetSwapOut(&h, 0)) return st;
  }
  return 0;
}
