// Traversal filters: the state rules and tests of records and the steps into
// inner and sibling shells and loops.
#include "query/TtFilter.h"

#include <cstring>

#include "table/TopoErr.h"

namespace {

// 1 when the state rules of ef reject a record in state mod; a state outside
// 0..3 passes.
bool StateRejects(const JsTtEntFilter& ef, int mod) {
  // The DELETED flag works the other way round from the three drop flags, which is why an all-zero
  // filter rejects DELETED records and nothing else.
  switch (mod) {
    case JK_TT_DELETED: return ef.keepDeleted == 0;
    case JK_TT_MODIFIED: return ef.dropModified != 0;
    case JK_TT_UN_MODIFIED: return ef.dropUnmodified != 0;
    case JK_TT_ADDED: return ef.dropAdded != 0;
    default: return false;
  }
}

// Shared body of the JkTtfTest functions: kindFilter picks the middle of three stages, and op
// names the caller in the log when a test throws.
int TestRec(const char* op, JsTtfFilter* filter, int kindFilter, JsTtEntBase* rec, int* reject) {
  int32_t rej = 1;
  int answer = 0;
  if (!rec) {
    rej = 1;
  } else if (!filter) {
    rej = rec->mod == JK_TT_DELETED ? 1 : 0;
  } else {
    try {
      // For a face this runs ent[0], ent[3] and ent[8]. The first rejection ends the loop, so a
      // DELETED record passes only if keepDeleted is set in all three.
      const int stages[3] = {JK_TTF_GENERAL, kindFilter, JK_TTF_FINAL};
      rej = 0;
      for (int s : stages) {
        JsTtEntFilter& ef = filter->ent[s];
        // The state rules come before the stage's own test, so that test is not called for a
        // record they reject.
        if (StateRejects(ef, rec->mod)) {
          rej = 1;
          break;
        }
        rej = 0;
        if (ef.test) {
          int32_t st = ef.test(filter, &ef, rec, &rej);
          if (st != 0) {
            rej = 1;
            answer = st;
            break;
          }
          // A test may set any non-zero value; callers get exactly 1.
          if (rej != 0) {
            rej = 1;
            break;
          }
        }
      }
    } catch (...) {
      // A caller's test threw: the record is rejected and the test fails.
      rej = 1;
      answer = TopoErrCaught(op);
    }
  }
  if (reject) *reject = rej;
  return answer;
}

// Each successful step with relations raises depth, so asking twice for the same record counts
// twice. Without relations nothing is counted.
int StepIn(JsTtfRelations* rel, int mod, int in) {
  // A DELETED record leads nowhere, even when keepDeleted lets the record itself pass.
  if (mod == JK_TT_DELETED) return -1;
  if (!rel) return in;
  if (rel->noInner == 0 && in >= 0) {
    ++rel->depth;
    return in;
  }
  return -1;
}

int StepNext(const JsTtfRelations* rel, int mod, int nxt) {
  if (mod == JK_TT_DELETED) return -1;
  // The rule depends on the depth at the time of the call, not on the record. With noSibsAtTop = 1
  // and noInner = 0, depth 0 gives -1, while after one inner step (depth 1) nxt is returned.
  if (rel && ((rel->noSibsAtTop != 0 && rel->depth < 1) || (rel->noInner != 0 && rel->depth > 0))) return -1;
  return nxt;
}

}  // namespace

void JkTtfInit(JsTtfFilter* filter) {
  // This also clears the tests and both depths, so a filter used for another walk must be set up
  // again after it.
  if (filter) std::memset(filter, 0, sizeof *filter);
}

void JkTtfNoEnts(JsTtEntFilter* ef) {
  if (!ef) return;
  // Only the state flags change; test and user keep their values.
  ef->keepDeleted = 0;
  ef->dropAdded = ef->dropModified = ef->dropUnmodified = 1;
}

void JkTtfNoUnmod(JsTtEntFilter* ef) {
  if (!ef) return;
  ef->keepDeleted = ef->dropAdded = ef->dropModified = 0;
  ef->dropUnmodified = 1;
}

void JkTtfNoRels(JsTtfRelations* rel) {
  if (!rel) return;
  rel->noInner = 1;
  rel->noSibsAtTop = 1;
}

void JkTtfNoSibs(JsTtfRelations* rel) {
  if (!rel) return;
  // Cleared explicitly, so this also lifts an earlier JkTtfNoRels. The depth is left as it is.
  rel->noInner = 0;
  rel->noSibsAtTop = 1;
}

int JkTtfTestShp(JsTtfFilter* f, JsShape* r, int* rej) { return TestRec("JkTtfTestShp", f, JK_TTF_SHAPE, r, rej); }
int JkTtfTestShl(JsTtfFilter* f, JsShell* r, int* rej) { return TestRec("JkTtfTestShl", f, JK_TTF_SHELL, r, rej); }
int JkTtfTestFc(JsTtfFilter* f, JsFace* r, int* rej) { return TestRec("JkTtfTestFc", f, JK_TTF_FACE, r, rej); }
int JkTtfTestLp(JsTtfFilter* f, JsLoop* r, int* rej) { return TestRec("JkTtfTestLp", f, JK_TTF_LOOP, r, rej); }
int JkTtfTestEdg(JsTtfFilter* f, JsEdge* r, int* rej) { return TestRec("JkTtfTestEdg", f, JK_TTF_EDGE, r, rej); }
int JkTtfTestPe(JsTtfFilter* f, JsPreEdge* r, int* rej) { return TestRec("JkTtfTestPe", f, JK_TTF_PEDGE, r, rej); }
int JkTtfTestVrt(JsTtfFilter* f, JsVertex* r, int* rej) { return TestRec("JkTtfTestVrt", f, JK_TTF_VERTEX, r, rej); }

int JkTtfGetShlIn(JsTtfFilter* filter, const JsShell* shell, int* out) {
  int v = shell ? StepIn(filter ? &filter->shl : nullptr, shell->mod, shell->shl_in) : -1;
  if (out) *out = v;
  return 0;
}

int JkTtfGetShlNxt(JsTtfFilter* filter, const JsShell* shell, int* out) {
  int v = shell ? StepNext(filter ? &filter->shl : nullptr, shell->mod, shell->shl_nxt) : -1;
  if (out) *out = v;
  return 0;
}

// Loops count their depth in lp, apart from the shells' depth in shl.
int JkTtfGetLpIn(JsTtfFilter* filter, const JsLoop* loop, int* out) {
  int v = loop ? StepIn(filter ? &filter->lp : nullptr, loop->mod, loop->lp_in) : -1;
  if (out) *out = v;
  return 0;
}

int JkTtfGetLpNxt(JsTtfFilter* filter, const JsLoop* loop, int* out) {
  int v = loop ? StepNext(filter ? &filter->lp : nullptr, loop->mod, loop->lp_nxt) : -1;
  if (out) *out = v;
  return 0;
}
