#pragma once
// A brep world for the brep tests: real shape and shell objects, and plain
// records standing in for the other members (loops, coedges, edges,
// vertices, curves) whose variables (method 27) the test classes answer. A
// brep of 3 shapes, 5 shells (one enclosed by another), 2 loops, 3 edges
// and 4 vertices is built by Build().
#include <vector>

#include "ShellFixture.h"
#include "access/JsObjGenAt.h"
#include "om/OmMethods.h"

namespace brep_doubles {

// The record of every stand-in: word 3 the use count (369), 4 the shape of a
// vertex (57), 2 the brep (59).
enum Word { kBrep = 2, kUses = 3, kShape = 4, kWords = 10 };

inline int32_t* Words(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 ? static_cast<int32_t*>(h.obj->record) : nullptr;
}

inline int WordOf(int number) {
  switch (number) {
    case 59: return kBrep;
    case 369: return kUses;
    case 57: return kShape;
    default: return -1;
  }
}

inline int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* data = reinterpret_cast<int32_t*>(msg->arg2);
  const int w = WordOf(*code < 0 ? -*code : *code);
  if (w < 0) {
    *code = 0;
    return 0;
  }
  auto* rec = static_cast<int32_t*>(h->obj->record);
  if (*code < 0) {
    *data = rec[w];
  } else {
    if (OmDocObjTouch(JgOm, JgOm->activeBin, h) != 0) return 1;
    static_cast<int32_t*>(h->obj->record)[w] = *data;
  }
  return 0;
}

// A feature's unique id: {101, 102, its index}.
inline int FtrUid(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (out) *out = JsUid{101, 102, h->idx};
  return 0;
}

inline int Add(int cls, std::vector<int32_t> w) {
  w.resize(kWords, 0);
  JsOmAddHead head = TestAddHead(w.data(), w.size() * sizeof(int32_t), OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
  return idx;
}

}  // namespace brep_doubles

// The shell fixture with the stand-ins' classes answering variables.
class BrepWorldTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (int cls : {44, 45, 46, 47, 54}) OmMethodSet(cls, kOmMethodVar, brep_doubles::Var);
    OmMethodSet(48, kOmMethodUid, brep_doubles::FtrUid);
  }
  // A stand-in of class cls (not 41, 42 or 43) whose record is the words.
  int Obj(int cls, std::vector<int32_t> w = {}) { return brep_doubles::Add(cls, std::move(w)); }
  int32_t* W(int idx) { return brep_doubles::Words(idx); }
  // Adds the object to the brep through CdBrepAddObj.
  void Put(int brep, int obj) {
    JsObjHandle b{brep, nullptr, 0};
    JsObjHandle o{obj, nullptr, 0};
    ASSERT_EQ(CdBrepAddObj(&b, &o), 0);
  }
  // A shell of the brep (when one is given) with the id.
  int ShellOf(int brep, int id = 0) {
    const int s = Shell(brep);
    Sh(s)->id = id;
    return s;
  }
  // A face of the shell whose geometry word names the entity (the entity
  // list of the shell then holds it).
  int FaceWith(int shell, int entity) {
    const int f = Face();
    static_cast<JsCdFace*>(Head(f)->record)->idx_geom = entity;
    EXPECT_EQ(CdShellAddFace(shell, f), 0);
    return f;
  }
  // Marks the shell enclosed (a tagging pass marks it 1) or suppressed
  // (listed, not counted: mark 3).
  void Enclose(int outer, int inner) { ASSERT_EQ(CdShellAddInner(outer, inner), 0); }
  void Suppress(int shell) { Sh(shell)->mode = kCdShellModeSuppressed; }
  // Links the shells as the shape's chain (the last one's next -1).
  void Link(int shape, const std::vector<int>& shells) {
    Sp(shape)->firstShell = shells.empty() ? -1 : shells.front();
    for (size_t k = 0; k < shells.size(); ++k) Sh(shells[k])->nextShell = k + 1 < shells.size() ? shells[k + 1] : -1;
  }
  // A brep of 3 shapes whose chains are {s1, s2}, {s3 (enclosing s4)} and
  // {s5}, 2 loops, 3 edges and 4 vertices.
  void Build() {
    b = Brep(Plain(89));
    for (int& s : s_) s = Shell(-1);
    for (int s : s_) Put(b, s);
    ASSERT_EQ(CdShapeNewForBrep(b, s_[0], &shape_[0]), 0);
    ASSERT_EQ(CdShapeNewForBrep(b, s_[2], &shape_[1]), 0);
    ASSERT_EQ(CdShapeNewForBrep(b, s_[4], &shape_[2]), 0);
    ASSERT_EQ(CdShapeAddShell(shape_[0], s_[1]), 0);
    Enclose(s_[2], s_[3]);
    for (int& l : loop_) Put(b, l = Obj(44));
    for (int& e : edge_) Put(b, e = Obj(46));
    for (int& v : vtx_) Put(b, v = Obj(47));
  }
  int b = -1;
  int shape_[3] = {};
  int s_[5] = {};
  int loop_[2] = {};
  int edge_[3] = {};
  int vtx_[4] = {};
};
