#pragma once
// Doubles of the shape and shell objects for the brep tests: plain records
// whose variables (method 27) and display mode (method 35) the test classes
// answer, and the shape and shell operations of JgCdShapeShellCalls over
// them. A brep of 3 shapes, 5 shells (one nested), 2 loops, 3 edges and 4
// vertices is built by BrepWorld.
#include <map>
#include <vector>

#include "BrepFixture.h"
#include "access/JsObjGenAt.h"
#include "om/OmMethods.h"
#include "part/CdBrepOps.h"

namespace brep_doubles {

// The record of every double: word 0 the shape's first shell or the shell's
// next shell (347), 1 the shell id (176), 2 the brep (59), 3 the use count
// (369), 4 the shape of a vertex (57), 5 the display mode, 6 the feature
// (method 68), 7 to 9 the label point (method 30).
enum Word { kNext = 0, kId = 1, kBrep = 2, kUses = 3, kShape = 4, kMode = 5, kFtr = 6, kPnt = 7, kWords = 10 };

inline int32_t* Words(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 ? static_cast<int32_t*>(h.obj->record) : nullptr;
}

inline int WordOf(int number) {
  switch (number) {
    case 347: return kNext;
    case 176: return kId;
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

inline int Attr(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g || g->dir != kJsObjGenAtRead) return 0;
  g->wire.last = static_cast<uint8_t>(static_cast<int32_t*>(h->obj->record)[kMode]);
  g->validWire = 1;
  return 0;
}

inline int SetFtr(JsObjHandle* h, JsObjMsg* msg) {
  static_cast<int32_t*>(h->obj->record)[kFtr] = *reinterpret_cast<const int*>(msg->arg1);
  return 0;
}

inline int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* which = reinterpret_cast<int32_t*>(msg->arg1);
  auto* p = reinterpret_cast<double*>(msg->arg2);
  if (*which != 0) {
    *which = -1;
    return 0;
  }
  for (int k = 0; k < 3; ++k) p[k] = static_cast<int32_t*>(h->obj->record)[kPnt + k];
  return 0;
}

// A feature's unique id: {101, 102, its index}.
inline int FtrUid(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (out) *out = JsUid{101, 102, h->idx};
  return 0;
}

// What the operation doubles read and record.
struct World {
  std::map<int, std::vector<int>> entities;  // shell -> its entities (CdShellEnt)
  std::map<int, std::vector<int>> faces;     // shell -> its faces
  std::map<int, int> marks;                  // shell -> the mark the third tagging pass leaves
  std::map<int, std::vector<int>> outer;     // shape -> its outer shells
  std::vector<int> tagged;                   // the shells the tagging passes reached, in order
  std::vector<std::pair<int, int>> idsSet;   // CdShellIdSet calls
  std::vector<int> shapeFtr;                 // CdShellShapeFtr calls
  int shapeFtrAnswer = 0;                    // what CdShellShapeFtr answers
  std::vector<std::pair<int, int>> ownLbl;   // CdShellLblMk calls (shell, flag)
  std::vector<std::pair<int, int>> setBrep;  // CdShellSetBrep calls
  int newShapes = 0;                         // shapes CdShapeNewForBrep made
  std::vector<int> calls;                    // the objects the one-object operations reached, in order
  int failAt = 0;                            // the object at which those answer 1 (0: none)
};
inline World* gWorld = nullptr;

inline int Add(int cls, std::vector<int32_t> w) {
  w.resize(kWords, 0);
  JsOmAddHead head = TestAddHead(w.data(), w.size() * sizeof(int32_t), OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
  return idx;
}

inline int ShapeNewForBrep(int brep, int shell, int* shape) {
  *shape = Add(41, {shell});
  ++gWorld->newShapes;
  JsObjHandle b{brep, nullptr, 0};
  JsObjHandle s{*shape, nullptr, 0};
  return CdBrepAddObj(&b, &s);
}
inline int ShapeSetShell(int shape, int shell) {
  if (!Words(shape)) return 1;
  Words(shape)[kNext] = shell;
  return 0;
}
inline int ShapeFirstShell(int shape, int* shell) {
  if (!Words(shape)) return 1;
  *shell = Words(shape)[kNext];
  return 0;
}
inline int ShapeHasShell(int shape, int* has) {
  if (!Words(shape)) return 1;
  *has = Words(shape)[kNext] >= 1;
  return 0;
}
inline int ShapeAddShell(int shape, int shell) {
  int at = Words(shape)[kNext];
  if (at < 1) return ShapeSetShell(shape, shell);
  while (Words(at)[kNext] >= 1) at = Words(at)[kNext];
  Words(at)[kNext] = shell;
  Words(shell)[kNext] = -1;
  return 0;
}
inline int ShapeMsgOuterShells(int shape, JsObjMsg* request) {
  auto cb = reinterpret_cast<JfOmTravCb>(request->arg2);
  for (int s : gWorld->outer[shape]) {
    JsObjHandle h{s, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    const int st = cb(&h, request);
    if (st != 0) return st;
  }
  return 0;
}
inline int ShellTagCb(JsObjHandle* h, JsObjMsg* msg) {
  const int pass = *reinterpret_cast<int32_t*>(msg->arg1);
  if (pass == 1) gWorld->tagged.push_back(h->idx);
  if (pass == 3 && gWorld->marks.count(h->idx)) h->obj->procIdx = gWorld->marks[h->idx];
  return 0;
}
inline int ShellEnt(int shell, int, int* count, int** entities) {
  const std::vector<int>& v = gWorld->entities[shell];
  *count = static_cast<int>(v.size());
  *entities = nullptr;
  if (v.empty()) return 0;
  if (JkMemAlloc(v.size() * sizeof(int), reinterpret_cast<void**>(entities)) != 0) return 1;
  for (size_t k = 0; k < v.size(); ++k) (*entities)[k] = v[k];
  return 0;
}
inline int ShellSetBrep(int shell, int brep) {
  gWorld->setBrep.push_back({shell, brep});
  Words(shell)[kBrep] = brep;
  return 0;
}
inline int ShellIdSet(int shell, int id) {
  gWorld->idsSet.push_back({shell, id});
  Words(shell)[kId] = id;
  return 0;
}
inline int ShellTravFaces(int shell, JsObjMsg* request) {
  for (int f : gWorld->faces[shell]) {
    const int st = OmDocObjMsgIdx(JgOm, JgOm->activeBin, f, request);
    if (st != 0) return st;
  }
  return 0;
}
inline int ShellLastCb(JsObjHandle* h, JsObjMsg* msg) {
  if (static_cast<int32_t*>(h->obj->record)[kNext] >= 1) return 0;
  *reinterpret_cast<int*>(msg->arg1) = h->idx;
  return kOmTravStop;
}
inline int ShellShapeFtr(int shell, int) {
  gWorld->shapeFtr.push_back(shell);
  return gWorld->shapeFtrAnswer;
}
inline int ShellLblMk(int shell, int flag, int) {
  gWorld->ownLbl.push_back({shell, flag});
  return 0;
}

// The one-object operations: each records its object and fails at failAt.
inline int Record(int idx) {
  gWorld->calls.push_back(idx);
  return idx == gWorld->failAt ? 1 : 0;
}
inline int ShapeEnclosing(int shape, JsObjMsg*) { return Record(shape); }
inline int ShapeShellUpd(int shape) { return Record(shape); }
inline int ShellTrans(int shell, int) { return Record(shell); }

inline JsCdShapeShellCalls AllCalls() {
  JsCdShapeShellCalls c{};
  c.shapeNewForBrep = ShapeNewForBrep;
  c.shapeSetShell = ShapeSetShell;
  c.shapeFirstShell = ShapeFirstShell;
  c.shapeHasShell = ShapeHasShell;
  c.shapeAddShell = ShapeAddShell;
  c.shapeMsgOuterShells = ShapeMsgOuterShells;
  c.shellTagCb = ShellTagCb;
  c.shellEnt = ShellEnt;
  c.shellSetBrep = ShellSetBrep;
  c.shellIdSet = ShellIdSet;
  c.shellTravFaces = ShellTravFaces;
  c.shellLastCb = ShellLastCb;
  c.shellShapeFtr = ShellShapeFtr;
  c.shellLblMk = ShellLblMk;
  c.shapeEnclosing = ShapeEnclosing;
  c.shapeShellUpd = ShapeShellUpd;
  c.shellTrans = ShellTrans;
  return c;
}

}  // namespace brep_doubles

// The brep fixture with the doubles registered and installed.
class BrepWorldTest : public BrepTest {
 protected:
  void SetUp() override {
    BrepTest::SetUp();
    for (int cls : {41, 42, 43, 44, 45, 46, 47, 54}) {
      OmMethodSet(cls, kOmMethodVar, brep_doubles::Var);
      OmMethodSet(cls, kOmMethodGenAt, brep_doubles::Attr);
      OmMethodSet(cls, kOmMethodSetFeature, brep_doubles::SetFtr);
      OmMethodSet(cls, kOmMethodCritPnt, brep_doubles::CritPnt);
    }
    OmMethodSet(48, kOmMethodUid, brep_doubles::FtrUid);
    brep_doubles::gWorld = &world;
    JgCdShapeShellCalls = brep_doubles::AllCalls();
  }
  void TearDown() override {
    brep_doubles::gWorld = nullptr;
    BrepTest::TearDown();
  }
  int Obj(int cls, std::vector<int32_t> w = {}) { return brep_doubles::Add(cls, std::move(w)); }
  int32_t* W(int idx) { return brep_doubles::Words(idx); }
  // Adds the object to the brep through CdBrepAddObj.
  void Put(int brep, int obj) {
    JsObjHandle b{brep, nullptr, 0};
    JsObjHandle o{obj, nullptr, 0};
    ASSERT_EQ(CdBrepAddObj(&b, &o), 0);
  }
  // The chain from a shape's first shell.
  std::vector<int> Chain(int shape) {
    std::vector<int> out;
    for (int s = W(shape)[0]; s >= 1 && out.size() < 50; s = W(s)[0]) out.push_back(s);
    return out;
  }
  // A brep of 3 shapes whose chains are {s1, s2}, {s3 (holding the nested
  // s4)} and {s5}, 2 loops, 3 edges and 4 vertices.
  void Build() {
    b = Brep(Plain(89));
    for (int& s : s_) s = Obj(42, {-1, 0, 0, 1});
    shape_[0] = Obj(41, {s_[0]});
    shape_[1] = Obj(41, {s_[2]});
    shape_[2] = Obj(41, {s_[4]});
    W(s_[0])[0] = s_[1];
    for (int sh : shape_) Put(b, sh);
    for (int s : s_) Put(b, s);
    for (int& l : loop_) Put(b, l = Obj(44));
    for (int& e : edge_) Put(b, e = Obj(46));
    for (int& v : vtx_) Put(b, v = Obj(47));
    world.marks = {{s_[3], 1}};  // the nested shell is tagged
  }
  brep_doubles::World world;
  int b = -1;
  int shape_[3] = {};
  int s_[5] = {};
  int loop_[2] = {};
  int edge_[3] = {};
  int vtx_[4] = {};
};
