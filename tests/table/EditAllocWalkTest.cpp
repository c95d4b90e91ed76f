// Allocation failures walked over the operations that change a table, on a
// unit cube: with the core's allocation hook failing at each point in turn,
// then the C++ library's operator new, a failing run answers non-zero and
// leaves the table as it was (every record, list, state and use count) with
// the live blocks where they were; the run that gets through answers 0.
#include <functional>
#include <string>

#include "TableImage.h"
#include "TtBuild.h"
#include "core/JkMem.h"
#include "core/TestFailingNew.h"
#include "edit/EdgRebuild.h"
#include "edit/EdgSplit.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/FaceFlip.h"
#include "edit/FaceRmLp.h"
#include "edit/FaceUpdCrv.h"
#include "repair/LoopBoxHeal.h"
#include "edit/LoopDirs.h"
#include "edit/LoopLinks.h"
#include "edit/ShapeMerge.h"
#include "geom/GeomTol.h"
#include "repair/EdgHeal.h"
#include "sew/FaceExplode.h"
#include "sew/FcLstExplode.h"
#include "sew/ShlCopy.h"
#include "table/TopTabLife.h"
#include "ttcheck/FatalErrChk.h"

namespace {

using namespace tttest;

enum class Hook { Memory, OperatorNew };

// Where two table images part: the line of each that differs, or "" when
// they are the same.
std::string Difference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t from = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
  auto line = [from](const std::string& s) { return s.substr(from, s.find('\n', from) - from); };
  return "was: " + line(a) + "\nnow: " + line(b);
}

// What a failing run must leave: the table as it was, or (for the
// operations whose headers say a failure keeps the steps made before it) a
// table the fatal-error check finds sound.
enum class Leaves { AsItWas, Sound };

struct Op {
  const char* name;
  std::function<int(JsApplTopTable*, const Cube&)> run;
  bool changes = true;  // the run that gets through changes the cube
  // Applied to the fresh cube before its image is taken (a damage the
  // operation mends, say).
  std::function<void(JsApplTopTable*, const Cube&)> prep = nullptr;
  int version = 0;  // the feature version of the run, 0 for the default
  Leaves leaves = Leaves::AsItWas;
  bool failsWithZero = false;  // a failing step is reported as 0 (a heal)
};

// Runs op on a fresh cube with its k-th allocation failing, k = 1, 2, ...
// until a run gets through.
void Walk(const Op& op, Hook hook) {
  SCOPED_TRACE(std::string(op.name) + (hook == Hook::Memory ? ", memory hook" : ", operator new"));
  const FtrVersion fv(op.version ? op.version : JgFtrVersion);
  JkErrDisable();
  long failures = 0;
  for (long k = 1; k < 5000; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const long live = JkMemTestLiveBlocks();
    {
      Table t;
      const Cube c = MakeCube(t.get());
      if (op.prep) op.prep(t.get(), c);
      const std::string before = TableImage(t.get());
      const long blocks = JkMemTestLiveBlocks();
      const long calls = JkMemTestAllocCount();
      if (hook == Hook::Memory)
        JkMemTestFailAt(k);
      else
        TestFailNewAt(k);
      int rc = -99;
      try {
        rc = op.run(t.get(), c);
      } catch (...) {
        ADD_FAILURE() << "an exception left the operation";
      }
      const bool through = hook == Hook::Memory ? JkMemTestAllocCount() - calls < k : TestFailNewPending() != 0;
      JkMemTestFailAt(0);
      TestFailNewAt(0);
      if (through) {
        EXPECT_EQ(rc, 0);
        if (op.changes) {
          EXPECT_NE(TableImage(t.get()), before) << "the operation changed nothing";
        } else {
          EXPECT_EQ(TableImage(t.get()), before);
        }
        JkErrEnable();
        return;
      }
      ++failures;
      if (op.failsWithZero) {
        EXPECT_EQ(rc, 0);
      } else {
        EXPECT_NE(rc, 0);
      }
      if (op.leaves == Leaves::AsItWas) {
        EXPECT_EQ(Difference(before, TableImage(t.get())), "");
        EXPECT_EQ(JkMemTestLiveBlocks(), blocks);
      } else {
        EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 0), 0);
      }
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    if (::testing::Test::HasFailure()) break;
  }
  JkErrEnable();
  ADD_FAILURE() << "never got through, or failed after " << failures << " points";
}

// The operations whose failures leave the table as it was, as their
// headers say.
const Op kOps[] = {
    {"JkFaceFlip", [](JsApplTopTable* tt, const Cube& c) { return JkFaceFlip(tt, nullptr, c.shell, c.face[kTop]); }},
    {"JkFaceRvrsLpDir", [](JsApplTopTable* tt, const Cube& c) { return JkFaceRvrsLpDir(tt, c.shell, c.face[kTop]); }},
    {"JkLoopRvrsDir", [](JsApplTopTable* tt, const Cube& c) { return JkLoopRvrsDir(tt, c.loop[kFront]); }},
    {"JkFaceMarkEdgsMod",
     [](JsApplTopTable* tt, const Cube& c) { return JkFaceMarkEdgsMod(tt, c.shell, c.face[kLeft]); }},
    {"JkVtxMk",
     [](JsApplTopTable* tt, const Cube& c) {
       const JsPoint p{2, 2, 2};
       int vtx = -1;
       return JkVtxMk(tt, &p, 1e-6, c.shape, &vtx);
     }},
    {"JkVtxMkUnique",
     [](JsApplTopTable* tt, const Cube& c) {
       const JsPoint p{0, 0, 0};
       int vtx = -1;
       return JkVtxMkUnique(tt, &p, c.shape, &vtx);
     }},
    {"JkLoopMk",
     [](JsApplTopTable* tt, const Cube&) {
       int loop = -1;
       return JkLoopMk(tt, &loop);
     }},
    {"JkEdgMkDegen",
     [](JsApplTopTable* tt, const Cube&) {
       int edge = -1;
       return JkEdgMkDegen(tt, 0, &edge);
     }},
    {"JkLoopDel", [](JsApplTopTable* tt, const Cube& c) { return JkLoopDel(tt, c.loop[kTop]); }},
    // The cube's loops run their way already: the walk shows the failures
    // leave nothing behind.
    {"JkLoopSetLpDirs", [](JsApplTopTable* tt, const Cube& c) { return JkLoopSetLpDirs(tt, c.loop[kTop], 0); }, false},
    {"JkFaceDel",
     [](JsApplTopTable* tt, const Cube& c) {
       const JsXRef2 face{c.shell, c.face[kTop]};
       return JkFaceDel(tt, &face, nullptr);
     }},
    {"JkEdgSpltAtT",
     [](JsApplTopTable* tt, const Cube&) {
       const double t = 0.5;
       int edge = -1, vtx = -1;
       return JkEdgSpltAtT(tt, 0, &t, &edge, &vtx);
     }},
    {.name = "JkFaceExplode",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           int shell = -1;
           return JkFaceExplode(tt, c.shell, c.face[kTop], 1, 0, &shell);
         }},
    {.name = "JkFcLstExplode",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           const JsXRef2 faces[2] = {{c.shell, c.face[kTop]}, {c.shell, c.face[kFront]}};
           int count = -1;
           int* shells = nullptr;
           const int rc = JkFcLstExplode(1, 0, -1, 2, faces, tt, &count, &shells);
           JkMemFree(&shells);
           return rc;
         }},
    {.name = "JkShpCpy",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           int shape = -1;
           return JkShpCpy(c.shape, 0, &shape, tt, tt);
         }},
    {.name = "SelShlCpy",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           const JsXRef2 faces[2] = {{c.shell, c.face[kTop]}, {c.shell, c.face[kFront]}};
           int shell = -1;
           return SelShlCpy(c.shape, c.shell, 2, faces, tt, &shell, tt);
         }},
    {.name = "JkFaceUpdCrv",
     .run = [](JsApplTopTable* tt, const Cube& c) { return JkFaceUpdCrv(tt, c.shell, c.face[kTop]); },
     .leaves = Leaves::Sound},
    {.name = "JkHealLpBox",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           int removed = -1;
           return JkHealLpBox(tt, c.loop[kTop], 1.0, &removed);
         },
     .prep =
         [](JsApplTopTable* tt, const Cube& c) {
           JsLoop* lp = At<JsLoop>(tt->tbl_loop, c.loop[kTop]);
           lp->box[1] = lp->box[0] + 0.5 * JgTolPoint;
         },
     .version = 1800,
     .leaves = Leaves::Sound,
     .failsWithZero = true},
    // Edge 0 lifted off its faces, with one live pre-edge to rebuild it from.
    {.name = "JkEdgHeal",
     .run =
         [](JsApplTopTable* tt, const Cube&) {
           int healed = -1, n = -1;
           JsXRef2* changed = nullptr;
           const int rc = JkEdgHeal(1e-3, tt, 0, 30, &healed, &n, &changed);
           JkMemFree(&changed);
           return rc;
         },
     .prep =
         [](JsApplTopTable* tt, const Cube&) {
           JsEdge* e = At<JsEdge>(tt->tbl_edge, 0);
           JsNurbCurv* c = At<JsLocGeomDat>(tt->list_geom, e->geom_idx)->geom_ent.crv;
           for (int i = 0; i < c->ncp; ++i) c->cps[i * c->stride + 2] += 0.01;
           const JsXRef2 other = *At<JsXRef2>(e->list_img, 1);
           At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, other.a)->list_uvcv, other.b)->mod = JK_TT_DELETED;
         }},
    {.name = "JkShapeDel", .run = [](JsApplTopTable* tt, const Cube& c) { return JkShapeDel(tt, c.shape); }},
    {.name = "JkFaceRmLp",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           int outcome = -1;
           return JkFaceRmLp(tt, c.shell, c.face[kTop], c.loop[kTop], &outcome);
         }},
    {.name = "JkShlXferShpCopy",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           int shape = -1, result = -1;
           return JkShlXferShp(tt, c.shell, 1, &shape, &result, 0);
         }},
    {.name = "JkShlXferShpMove",
     .run =
         [](JsApplTopTable* tt, const Cube& c) {
           int shape = -1, result = -1;
           return JkShlXferShp(tt, c.shell, 0, &shape, &result, 0);
         }},
    {.name = "JkShapeMerge",
     .run = [](JsApplTopTable* tt, const Cube& c) { return JkShapeMerge(tt, c.shape + 1, c.shape); },
     .prep =
         [](JsApplTopTable* tt, const Cube&) {
           int shape = -1;
           ASSERT_EQ(JkShapeMk(tt, &shape), 0);
         }},
};

class EditAllocWalk : public ::testing::TestWithParam<Op> {};

TEST_P(EditAllocWalk, AFailureLeavesTheTableAsItWas) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  for (Hook hook : {Hook::Memory, Hook::OperatorNew}) Walk(GetParam(), hook);
}

INSTANTIATE_TEST_SUITE_P(Operations, EditAllocWalk, ::testing::ValuesIn(kOps),
                         [](const ::testing::TestParamInfo<Op>& i) { return std::string(i.param.name); });

}  // namespace
