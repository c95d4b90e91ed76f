/*
 * Builds a document with one bin, objects whose records count the messages they receive, and a
 * target that points at one of them, so display code can be run and its effects read back from the
 * records. The three fixtures build on each other: the first sets up document, bin and message
 * handlers, the second adds the light class and counters for added lights, the third clears the
 * display's light table and can create lights. Each SetUp runs its base first and each TearDown
 * runs it last, because the base creates and frees the document. The handlers and counters are
 * globals shared by the tests, so they are reset or removed around each one.
 */
#pragma once
// The target display tests' fixtures: a part target with its display
// data, the lights added to it and the light table of the display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "gl/GlRec.h"
#include "core/JkMem.h"
#include "display/CdAddLite.h"
#include "display/CdLite.h"
#include "pick/CdPickRec.h"
#include "disp/DispView.h"
#include "disp/DispGlobals.h"
#include "core/DmFile.h"
#include "access/JsObjGenAt.h"
#include "display/DisplayHooks.h"
#include "display/CdTargDisp.h"
#include "display/CdVportCalls.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {
constexpr int kPart = 89;
constexpr int kSheet = 90;
constexpr int kMember = 477;

// This struct is stored byte for byte as an object's record, so it must stay plain data. The
// handlers change the stored copy, not the DRec a test passed in; read the counts through At.
struct DRec {
  int32_t lights = -1;
  int32_t delTemp = 0;  // message 59
  int32_t zeroed = 0;   // message 101
  int32_t undoOn = -1;  // the undo switch during message 101
  int32_t erased = 0;   // display messages
};
// Valid only for a handle whose obj has been filled in; a handle holding just an index must go
// through OmUpdHandle first.
DRec* R(JsObjHandle* h) { return static_cast<DRec*>(h->obj->record); }

// Handles message 27. arg1 points to a code and arg2 to the value: -190 reads the record's lights
// into arg2, 190 stores arg2 into the record, and for other codes the code itself is set to 0.
int Var(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -190) {
    *reinterpret_cast<int32_t*>(m->arg2) = R(h)->lights;
  } else if (*code == 190) {
    R(h)->lights = *reinterpret_cast<const int32_t*>(m->arg2);
  } else {
    *code = 0;
  }
  return 0;
}
// The comma counts the message and then answers 0, which the sender takes as success.
int DelTemp(JsObjHandle* h, JsObjMsg*) { return ++R(h)->delTemp, 0; }
int Zero(JsObjHandle* h, JsObjMsg*) {
  ++R(h)->zeroed;
  R(h)->undoOn = JgOm->undoOn;
  return 0;
}
int Disp(JsObjHandle* h, JsObjMsg*) { return ++R(h)->erased, 0; }
// The update-path message the path activation sends to each level.
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }
int gRedraws = 0;
int Redraw() { return ++gRedraws, 0; }

class TargDisp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    ASSERT_EQ(OmBinSetTarget("model", 4, 0), 0);
    // Obj adds to the active bin, so slot 4 is made active here for the objects to land in the bin
    // named "model".
    doc->activeBin = doc->bins[4];
    for (int cls : {kPart, kSheet, kMember}) {
      OmMethodSet(cls, 27, Var);
      OmMethodSet(cls, 59, DelTemp);
      OmMethodSet(cls, 101, Zero);
      OmMethodSet(cls, 6, Disp);
      OmMethodSet(cls, 24, Entered);
    }
    // The message that path activation sends is global. It is kept for TearDown and replaced by
    // message 24, which the Entered handler answers for all three classes.
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(107, &Redraw);
    gRedraws = 0;
  }
  void TearDown() override {
    for (int cls : {kPart, kSheet, kMember})
      for (int m : {27, 59, 101, 6, 24}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = savedUpd;
    JgDbTargCalls = JsDbTargCalls{};
    Halvern::Tarvo::Ap::Base::instance()->reset();
    JgTargObj = nullptr;
    // The bin is taken out of its slot and the active bin is moved back to slot 0 before closing,
    // so the document holds no pointer here to a closed bin when it is freed.
    JsObjBin* b = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = doc->bins[0];
    OmBinClose(&b);
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Adds an object of the class with a copy of r as its record and returns its index, or -1 with a
  // failed expectation if the add did not work.
  int Obj(int cls, const DRec& r = DRec{}) {
    DRec copy = r;
    JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  // Looks the object up afresh on each call, so a test keeps the index and not a record pointer
  // across calls that may change the document.
  DRec* At(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return R(&h);
  }
  // Makes a new object the target through a path of one level. pathCount is 2 because the leading
  // -2 is counted along with the index, and fileName matches the bin that SetUp opened. The global
  // points into the fixture, so TearDown must clear it.
  int Target(int cls, const DRec& r = DRec{}) {
    const int idx = Obj(cls, r);
    targ = JsTargObj{};
    targ.cls = static_cast<uint16_t>(cls);
    targ.handle = {idx, nullptr, 0};
    targ.path[0] = -2;
    targ.path[1] = idx;
    targ.pathCount = 2;
    std::snprintf(targ.fileName, sizeof(targ.fileName), "model");
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
    return idx;
  }
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  JsObjMsg savedUpd{};
};

// Lights: a new one added to the target under its name, the one being edited
// rewritten, and the failures that leave the target as it was.
constexpr int kLite = 118;
int gAdded = 0;    // objects the target was sent message 31 for
int gLiteAct = 0;  // activations of the target's lights
int gLiteActAnswer = 0;
int AddTo(JsObjHandle*, JsObjMsg*) { return ++gAdded, 0; }
int SetParent(JsObjHandle*, JsObjMsg*) { return 0; }
// Counts the activation, then returns gLiteActAnswer, which a test can set to nonzero to make
// activating the lights fail.
int LiteAct(JsObjHandle*) { return ++gLiteAct, gLiteActAnswer; }
char gNewName[32];  // the name the last new light was made with
// Reads the light through a handle of its own built from the index in arg1, leaving the sender's
// handle unchanged. If the light cannot be read, gNewName keeps its old value, but the message is
// still counted by AddTo.
int NamedAdd(JsObjHandle* h, JsObjMsg* m) {
  JsObjHandle lite{reinterpret_cast<JsObjHandle*>(m->arg1)->idx, nullptr, 0};
  JsCdLite got{};
  if (CdLiteInq(&lite, &got) == 0) std::snprintf(gNewName, sizeof gNewName, "%s", got.name);
  return AddTo(h, m);
}

class AddLite : public TargDisp {
 protected:
  void SetUp() override {
    TargDisp::SetUp();
    CdLiteClassSetup();
    // These handlers are set after the light class has been set up, so that they are the ones in
    // force during the test.
    OmMethodSet(kPart, kOmMethodAddTo, NamedAdd);
    OmMethodSet(kLite, kOmMethodSetParent, SetParent);
    OmMethodSet(kLite, 6, Disp);
    JgDbTargCalls.liteAct[kDbTargPart] = LiteAct;
    gAdded = gLiteAct = gLiteActAnswer = 0;
    gNewName[0] = '\0';
    JgCdLitesChanged = 0;
    JgLiteIndex = 5;
  }
  void TearDown() override {
    OmMethodSet(kPart, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    for (int m : {kOmMethodSetParent, 6}) OmMethodSet(kLite, m, static_cast<JfOmMethodFn>(nullptr));
    JgLiteIndex = 0;
    JgDbObjCalls.partObjName = nullptr;
    TargDisp::TearDown();
  }
  // The record starts zeroed, so fields other than name and type are 0; a name that is too long is
  // cut to fit and stays terminated.
  static JsCdLite Named(const char* name, int type) {
    JsCdLite l{};
    std::snprintf(l.name, sizeof l.name, "%s", name);
    l.type = type;
    return l;
  }
};

// The light class: conversions, the light walk, the write-back of a modified
// light and the default lights.
class Lights : public AddLite {
 protected:
  void SetUp() override {
    AddLite::SetUp();
    pv = YeDispPubVars::get(nullptr);
    std::memset(pv->lights, 0, sizeof pv->lights);
    pv->liteCur = 0;
    pv->liteCb = nullptr;
    pv->litesChanged = 0;
    // Replaces the 5 that AddLite's SetUp has just stored, so the order of the two matters.
    JgLiteIndex = 0;
    JgLiteDefaultType = 0;
    JgLiteEchoOn = 0;
  }
  void TearDown() override {
    std::memset(pv->lights, 0, sizeof pv->lights);
    pv->liteCb = nullptr;
    JgLiteDefaultType = 0;
    JgLiteEchoOn = 0;
    AddLite::TearDown();
  }
  // Creates the light directly, without a target, and returns its index.
  int Light(const char* name, int type, uint8_t off = 0) {
    JsCdLite r = Named(name, type);
    r.off = off;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLiteAddNew(&r, &h), 0);
    return h.idx;
  }
  // Sends the light walk to each index in turn, as a group walk does.
  int Log(std::initializer_list<int> lights, int* count) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    // One message serves the whole walk, and arg1 carries the caller's counter, so the count can
    // run on from light to light.
    m.arg1 = reinterpret_cast<uintptr_t>(count);
    for (int idx : lights) {
      JsObjHandle h{idx, nullptr, 0};
      // The first nonzero status ends the walk and is returned; the lights after it are not
      // visited.
      if (int st = CdLiteLog(&h, &m)) return st;
    }
    return 0;
  }
  YeDispPubVars* pv = nullptr;
};

}  // namespace
