#pragma once
// A 2D sketch record whose equation set holds the given equations: what the
// equation walks of a part find when they enter a sketch.
#include <gtest/gtest.h>

#include <initializer_list>

#include "OmTestAdd.h"
#include "feature/CdEq.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmHandle.h"
#include "sketch/CdProf.h"

// Adds the set (CdEqnsClassSetup must have run) and the sketch to the
// active bin: the sketch's index.
inline int SketchOfEqs(JsObjDoc* doc, JsObjBin* bin, std::initializer_list<int> eqs) {
  int set = -1;
  EXPECT_EQ(CdEqnsCreate(&set), 0);
  JsObjHandle hs{set, nullptr, 0};
  for (int eq : eqs) {
    EXPECT_EQ(OmUpdHandle(&hs), 0);
    int group = static_cast<JsCdEqns*>(hs.obj->record)->eqGroup;
    JsObjHandle he{eq, nullptr, 0};
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &hs, &he, &group), 0);
    EXPECT_EQ(OmUpdHandle(&hs), 0);
    static_cast<JsCdEqns*>(hs.obj->record)->eqGroup = group;
  }
  JsCdProf r{};
  r.eqn = set;
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdProfClass, kCdProfRevision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  return idx;
}
