#pragma once
// An assembly to rebuild attribute trees on: stand-in parts (class 89) and
// components (class 88) whose traversal message 86 walks the components of
// a part and the part of each component, calling the callback before and
// after each, and whose components answer their UID (message 15). The part
// subsystem's calls are faked from the tables here.
#include <map>
#include <vector>

#include "AssyFixture.h"
#include "access/CdAsmCtx.h"
#include "assembly/CdAsmTree.h"
#include "assembly/CdAsmTreeBuild.h"
#include "om/OmLbl.h"
#include "part/CdPart.h"
#include "om/OmMethods.h"

namespace assy_test {

// Record of a stand-in part: its components, up to eight.
struct FakePart {
  JsCdPart part;     // the part record the rebuild loads (its own state)
  int32_t comps[8];  // component indices, 0 ends
};
// Record of a stand-in component.
struct FakeComp {
  JsUid uid;     // its UID
  int32_t part;  // the part it places
};

class AsmTreeTest : public AssyTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A stand-in part with the components given.
  int Part(std::initializer_list<int> comps = {});
  // A stand-in component of uid placing part.
  int Comp(JsUid uid, int part);
  // Adds comp to part's components.
  void AddComp(int part, int comp);
  // A class-196 object with the overrides at and the label of the uids
  // given (three words each); chained after the part's last object.
  int Own(int part, const JsAssemOwnCompAt& at, std::vector<JsUid> uids);
  // An object of any class chained into the part's list with a raw label.
  int OwnRaw(int part, int cls, const std::vector<int>& label);
  // The head of part's attribute chain (its record's idxAssyOwnAt), chained
  // by grpNext; -1 none.
  int32_t& FirstAt(int part);
  // The part record of a stand-in part.
  JsCdPart* PartRec(int part);
  // The tree stored in the bin for key.
  const JK::AssyCtx::CtxNode* Tree(int key) const;

 public:
  // Calls of the host's function 146: the components told.
  static std::vector<int> hostTold;
  // Whether the manager was blocked during each host call.
  static std::vector<bool> hostBlocked;
};

// Surface attributes whose first front-colour byte is v (the rest 0).
JsSurfAt Surf(uint8_t v);
// Overrides of the kinds given: surface first byte surf, render mode render.
JsAssemOwnCompAt AtOf(int kinds, uint8_t surf = 0, int render = 0, int mode = 0);

}  // namespace assy_test
