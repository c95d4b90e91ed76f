#pragma once
// Components, parts and shells for the bill-of-materials tests, and a
// scripted walk of a component's subtree (stand-in visits of components
// and parts): each visited object holds what gChildren lists; the first
// visit holds gStart when that is not empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "../assembly/BarePart.h"
#include "../assembly/CompFixture.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "part/CdBrep.h"
#include "part/CdPartMsg.h"
#include "part/CdShell.h"

namespace bom_test {

inline std::map<int, std::vector<int>> gChildren;
inline std::vector<int> gStart;
inline bool gFirst = true;

inline int VisitScripted(JsObjHandle* h, JsObjMsg* msg) {
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  walk->path.ent[walk->path.count++] = h->idx;
  int st = walk->pre ? walk->pre(walk, h) : 0;
  const auto it = gChildren.find(h->idx);
  std::vector<int> kids = it != gChildren.end() ? it->second : std::vector<int>{};
  if (gFirst && !gStart.empty()) kids = gStart;
  gFirst = false;
  for (int child : kids) {
    if (st != 0) break;
    JsObjMsg m = *msg;
    st = OmDocObjMsgIdx(JgOm, JgOm->activeBin, child, &m);
  }
  --walk->path.count;
  return st;
}

class BomTest : public assy_test::CompTest {
 protected:
  void SetUp() override {
    CompTest::SetUp();
    CdPartClassSetup();
    CdShellClassSetup();
    gChildren.clear();
    gStart.clear();
    gFirst = true;
    OmMethodSet(kCdClsComp, kOmMethodVisit, VisitScripted);
    OmMethodSet(kCdClsPart, kOmMethodVisit, VisitScripted);
  }
  void TearDown() override {
    gChildren.clear();
    gStart.clear();
    CompTest::TearDown();
  }
  // A part of the active bin found as root name.
  int Part(const char* name) {
    const int p = assy_test::MakeBarePart(doc, bin);
    EXPECT_EQ(OmRootAdd(name, p), 0);
    return p;
  }
  // A component of the part root (in the active bin), merged as asked.
  int Component(const char* root, int merged = 0) {
    CdCompDesc d{};
    std::snprintf(d.base, sizeof(d.base), "%s-1", root);
    std::snprintf(d.root, sizeof(d.root), "%s", root);
    d.mat = Mat(Move(0, 0, 0));
    d.partState = 0;
    d.rootCls = kCdClsPart;
    d.stamp = 1;
    int idx = -1;
    EXPECT_EQ(CdCompCreate(&d, &idx), 0);
    if (JsCdComp* r = C(idx)) r->merged = static_cast<uint8_t>(merged);  // variable 41
    return idx;
  }
  // A shell in a brep of part p.
  int Shell(int p) {
    JsCdPart* r = static_cast<JsCdPart*>(Head(p)->record);
    if (r->idxBrep < 1) {
      int brep = -1;
      EXPECT_EQ(CdBrepCreate2(p, &brep), 0);
      static_cast<JsCdPart*>(Head(p)->record)->idxBrep = brep;
    }
    const int brep = static_cast<JsCdPart*>(Head(p)->record)->idxBrep;
    int s = -1;
    EXPECT_EQ(CdShellCreate(brep, &s), 0);
    JsObjHandle b{brep, nullptr, 0}, sh{s, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &sh, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    return s;
  }
};

}  // namespace bom_test
