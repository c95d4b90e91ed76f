#pragma once
// Plane faces (each with its surface, square loop and stored box) and a
// part target whose brep's shell holds them, for building and searching the
// ray-pick trees; the pick data record they are built into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../part/FaceOpsFixture.h"
#include "../TestTarg.h"
#include "BarePart.h"
#include "access/CdPathAct.h"
#include "assembly/CdRayPickSearch.h"
#include "assembly/CdRayPickTree.h"
#include "geom/GeomBox.h"
#include "om/OmGlobals.h"
#include "part/CdPart.h"
#include "part/CdShell.h"
#include "pick/CdRayPick.h"
#include "settings/YeDbVars.h"

// Plane faces with their surfaces, loops and stored boxes.
class RayPickFaces : public FaceOpsTest {
 protected:
  // A plane face through the corners a (u 0, v 0), b (u 1), c (v 1) and
  // b + c - a, with its loop and its box.
  int PlaneFace(const double a[3], const double b[3], const double c[3]) {
    double cps[12];
    for (int i = 0; i < 3; ++i) {
      cps[i] = a[i];
      cps[3 + i] = b[i];
      cps[6 + i] = c[i];
      cps[9 + i] = b[i] + c[i] - a[i];
    }
    const int f = Face(-1, -1, PlaneSurface(cps));
    F(f)->idx_first_loop = SquareLoop(f);
    double box[6];  // the face's stored form: minima, then maxima
    for (int i = 0; i < 3; ++i) {
      box[i] = std::min({cps[i], cps[3 + i], cps[6 + i], cps[9 + i]});
      box[3 + i] = std::max({cps[i], cps[3 + i], cps[6 + i], cps[9 + i]});
    }
    std::memcpy(F(f)->box, box, sizeof(box));
    return f;
  }
};

class RayPickPart : public RayPickFaces {
 protected:
  void SetUp() override {
    RayPickFaces::SetUp();
    CdPartClassSetup();
    CdShellClassSetup();
    savedUpd = JgCdUpdPathMsg;
    JgCdUpdPathMsg = JsObjMsg{};
    JgCdUpdPathMsg.method = kOmMethodUpdPath;
    savedTarg = JgTargObj;
    part = assy_test::MakeBarePart(doc, bin);
    ASSERT_EQ(CdBrepCreate2(part, &brep), 0);
    ASSERT_EQ(CdShellCreate(brep, &shell), 0);
    JsObjHandle b{brep, nullptr, 0}, s{shell, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&b), 0);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &s, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    Rec<JsCdPart>(part)->idxBrep = brep;
    targ = TestTarg("", part, kCdClsPart);
    JgTargObj = &targ;
    doc->bins[kCdTargSlot] = bin;  // the target's bin
  }
  void TearDown() override {
    CdRayPickFree(&data.faceTree, &data.edgeTree, &data.paths);
    JgTargObj = savedTarg;
    JgCdUpdPathMsg = savedUpd;
    doc->bins[1] = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    RayPickFaces::TearDown();
  }
  // A plane face of the shell (as RayPickFaces::PlaneFace).
  int PlaneFace(const double a[3], const double b[3], const double c[3]) {
    const int f = RayPickFaces::PlaneFace(a, b, c);
    F(f)->idx_brep = brep;
    F(f)->idx_shell = shell;
    JsObjHandle s{shell, nullptr, 0}, m{f, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&s), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &s, &m, &static_cast<JsCdShell*>(s.obj->record)->faceGrp), 0);
    return f;
  }
  // The unit cube moved by (x, 0, 0): faces z 0 (near), z 1 (far), x 0,
  // x 1, y 0, y 1.
  std::vector<int> Cube(double x = 0.0) {
    const double p000[3] = {x, 0, 0}, p100[3] = {x + 1, 0, 0}, p010[3] = {x, 1, 0}, p001[3] = {x, 0, 1};
    const double p101[3] = {x + 1, 0, 1}, p011[3] = {x, 1, 1}, p110[3] = {x + 1, 1, 0};
    return {PlaneFace(p000, p100, p010), PlaneFace(p001, p101, p011), PlaneFace(p000, p010, p001),
            PlaneFace(p100, p110, p101), PlaneFace(p000, p100, p001), PlaneFace(p010, p110, p011)};
  }
  // The target's path {-2, part}.
  JsPickPath PartPath() const {
    JsPickPath p{};
    p.count = 2;
    p.ent[0] = kCdPathAbsolute;
    p.ent[1] = part;
    return p;
  }
  // The leaves of a tree, depth first.
  static std::vector<JsHierBndVol*> Leaves(JsHierBndVol* tree) {
    std::vector<JsHierBndVol*> out;
    for (JsHierBndVol* n = tree; n;) {
      if (n->child) {
        n = n->child;
        continue;
      }
      if (n != tree) out.push_back(n);
      n = JkHierBndVolNxt(n);
    }
    return out;
  }
  // The nearest hits of the line up the z axis through (x, 0.5).
  std::vector<JsRayPickHit> PickUp(double x, int count = 4) {
    const double o[3] = {x, 0.5, -2.0}, d[3] = {0, 0, 1};
    std::vector<JsRayPickHit> hits(static_cast<size_t>(count));
    int found = -1;
    EXPECT_EQ(CdRayPick(o, d, data.faceTree, data.edgeTree, data.paths, static_cast<int>(data.paths->count), 1e-9, 0,
                        count, hits.data(), &found),
              0);
    hits.resize(static_cast<size_t>(std::max(found, 0)));
    return hits;
  }
  JsObjMsg savedUpd{};
  JsTargObj* savedTarg = nullptr;
  JsTargObj targ{};
  JsDbPickData data{};
  int part = -1, brep = -1, shell = -1;
};
