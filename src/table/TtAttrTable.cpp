// Attributes over a whole table: removing every attribute of one owner from
// the faces, edges, pre-edges or shells, and the face shortcuts that name a
// face by {shell, index}.
#include "table/TopoErr.h"
#include "table/TtAttr.h"

namespace {

// Every record of a list as T (records that cannot be fetched are passed over).
template <class T, class Fn>
void EachRec(JsListObj* list, Fn fn) {
  // The count is read again on each pass, so the bound follows the list if fn changes its length.
  for (int i = 0; i < JkTtCount(list); ++i) {
    T* rec = nullptr;
    if (JkTtGetPtr(list, i, &rec) == 0 && rec) fn(rec);
  }
}

// Each round looks up the first match afresh instead of stepping on from the attribute just
// killed, so no pointer to a removed record is used.
void KillMatching(JsTtEntBase* ent, int owner, int type) {
  while (JsTtAttr* a = TtBaseGetAttr(ent, owner, type)) TtBaseKillAttr(ent, a);
}

JsFace* FaceOf(JsApplTopTable* tt, const JsXRef2* face, const char* op) {
  if (!tt || !face) {
    TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return nullptr;
  }
  JsFace* fc = nullptr;
  // a is the shell and b the face's index in it. A failed fetch gives null without a log entry
  // from this function.
  if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0) return nullptr;
  return fc;
}

}  // namespace

void JkTtAttrFcDelAll(JsApplTopTable* tt, int owner, int type) {
  if (!tt) return;
  // Faces hang on their shell's list rather than on a table of their own, hence the nested walk.
  // No mod flag is tested here.
  EachRec<JsShell>(tt->tbl_shell, [&](JsShell* shl) {
    EachRec<JsFace>(shl->list_face, [&](JsFace* fc) { KillMatching(fc, owner, type); });
  });
}

void JkTtAttrEdgDelAll(JsApplTopTable* tt, int owner, int type) {
  if (!tt) return;
  EachRec<JsEdge>(tt->tbl_edge, [&](JsEdge* e) { KillMatching(e, owner, type); });
}

void JkTtAttrPEdgDelAll(JsApplTopTable* tt, int owner, int type) {
  if (!tt) return;
  EachRec<JsLoop>(tt->tbl_loop, [&](JsLoop* lp) {
    EachRec<JsPreEdge>(lp->list_uvcv, [&](JsPreEdge* pe) { KillMatching(pe, owner, type); });
  });
}

void JkTtAttrShlDelAll(JsApplTopTable* tt, int owner, int type) {
  if (!tt) return;
  EachRec<JsShell>(tt->tbl_shell, [&](JsShell* shl) { KillMatching(shl, owner, type); });
}

// The overloads without a type pass 0, the value JkFcAttrGet also uses to look up by owner alone.
void JkTtAttrFcDelAll(JsApplTopTable* tt, int owner) { JkTtAttrFcDelAll(tt, owner, 0); }
void JkTtAttrEdgDelAll(JsApplTopTable* tt, int owner) { JkTtAttrEdgDelAll(tt, owner, 0); }
void JkTtAttrPEdgDelAll(JsApplTopTable* tt, int owner) { JkTtAttrPEdgDelAll(tt, owner, 0); }
void JkTtAttrShlDelAll(JsApplTopTable* tt, int owner) { JkTtAttrShlDelAll(tt, owner, 0); }

int JkFcAttrAdd(JsApplTopTable* tt, const JsXRef2* face, JsTtAttr* attr) {
  JsFace* fc = FaceOf(tt, face, "JkFcAttrAdd");
  // The attribute has not been touched yet, so it still belongs to the caller.
  if (!fc) return 1;
  return TtBaseAddAttr(fc, attr);
}

JsTtAttr* JkFcAttrGet(JsApplTopTable* tt, const JsXRef2* face, int owner) {
  JsFace* fc = FaceOf(tt, face, "JkFcAttrGet");
  return fc ? TtBaseGetAttr(fc, owner, 0) : nullptr;
}

int JkFcAttrDel(JsApplTopTable* tt, const JsXRef2* face, JsTtAttr* attr) {
  // Tested before the face lookup, so deleting nothing succeeds and logs nothing, even with a null
  // table or face.
  if (!attr) return 0;
  JsFace* fc = FaceOf(tt, face, "JkFcAttrDel");
  if (!fc) return 1;
  return TtBaseKillAttr(fc, attr);
}
