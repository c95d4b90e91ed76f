#pragma once
// A document whose active bin holds equations: the classes of equations,
// equation sets and configuration items registered and the variable
// callbacks handed to the expression evaluator.
#include <gtest/gtest.h>

#include <string>

#include "DbLogged.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"
#include "feature/CdVar.h"
#include "feature/CdVarCb.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

class EqTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdEqClassSetup();
    CdEqnsClassSetup();
    CdEqCfgClassSetup();
    savedVar = JkCbVarGetValFcn();
    savedTrav = JgDbTargCalls.eqnsTravEq;
    JkCbVarGetVal(CdVarGetNumVal);
    JgDbTargCalls.eqnsTravEq = CdEqnsTravEq;
    JkErrTestClear();
  }
  void TearDown() override {
    JkCbVarGetVal(savedVar);
    JgDbTargCalls.eqnsTravEq = savedTrav;
    JgEqAllIsSolving = 0;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Eq(const char* name, const char* expr) {
    int idx = -1;
    EXPECT_EQ(CdEqCreate(name, expr, &idx), 0) << name;
    return idx;
  }
  static JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  static JsCdEq* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdEqClass ? static_cast<JsCdEq*>(h.obj->record) : nullptr;
  }
  static JsCdEqCfgItem* Item(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdEqCfgClass ? static_cast<JsCdEqCfgItem*>(h.obj->record)
                                                                   : nullptr;
  }
  // The value of the equation, or the status as a negative number.
  static double Val(int idx) {
    JsObjHandle h = H(idx);
    double v = 0.0;
    const int st = CdEqGetVal(&h, &v);
    return st == 0 ? v : -st;
  }
  // The live objects of the active bin among the first two hundred indices.
  int Live() {
    int n = 0;
    for (int i = 1; i <= 200; ++i) n += OmBinObjClassIdx(doc->activeBin, i) != kOmNoClass;
    return n;
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JkSymFcn savedVar = nullptr;
  JfDbTargTrav savedTrav = nullptr;
};
