// The record initialiser: the defaults every new shape, shell, face, loop,
// pre-edge, edge and vertex record starts from, set in one place.
#include "table/TopTabObjInit.h"

#include "geom/GeomTol.h"
#include "table/TtRecFlags.h"

namespace {

constexpr double kEmptyMin = 1e20;
constexpr double kEmptyMax = -1e20;

void EmptyBox(double* box, int axes) {
  for (int i = 0; i < axes; ++i) {
    box[2 * i] = kEmptyMin;
    box[2 * i + 1] = kEmptyMax;
  }
}

}  // namespace

void JkTopTabObjInit(int kind, int mod, void* record) {
  if (!record) return;
  JsTtEntBase* head = static_cast<JsTtEntBase*>(record);
  head->mod = mod;
  head->app.kind = 0;
  head->app.data = nullptr;
  head->db_idx = -1;
  head->attrs = nullptr;
  switch (kind) {
    case JK_TT_SHAPE: {
      static_cast<JsShape*>(head)->shl_indx = -1;
      break;
    }
    case JK_TT_SHELL: {
      JsShell* s = static_cast<JsShell*>(head);
      EmptyBox(s->box, 3);
      s->list_face = nullptr;
      s->spare_word = 0;
      s->open_flag = -1;
      s->shl_nxt = -1;
      s->shl_in = -1;
      s->comp_out = -1;
      s->layer = -1;
      s->spare_idx[0] = -1;
      s->spare_idx[1] = -1;
      s->is_blanked = 0;
      s->at_custom = 0;
      break;
    }
    case JK_TT_REGION: {
      JsTtRegion* r = static_cast<JsTtRegion*>(head);
      EmptyBox(r->box, 3);
      r->list = nullptr;
      break;
    }
    case JK_TT_FACE: {
      JsFace* f = static_cast<JsFace*>(head);
      f->label = nullptr;
      f->tol = JgTolPoint;
      EmptyBox(f->box, 3);
      f->surf = -1;
      f->face_dir = 1;
      f->solid_side = 1;
      f->lp_indx = -1;
      f->ft_indx = 0;
      f->shell_indx = -1;
      f->comp_indx_in = -1;
      f->comp_indx_out = -1;
      f->attr_flag = 0;
      for (uint8_t& b : f->attr_bytes) b = 0;
      f->ftr_word = 0;
      f->idx_ftr = 0;
      f->imp_attr_idx = f->tmap = f->spare_idx = -1;
      f->repl_lbl = 0;
      break;
    }
    case JK_TT_LOOP: {
      JsLoop* l = static_cast<JsLoop*>(head);
      EmptyBox(l->box, 2);
      l->list_uvcv = nullptr;
      l->face_indx = {-1, -1};
      l->lp_nxt = -1;
      l->lp_in = -1;
      l->relabel_seen = 0;
      break;
    }
    case JK_TT_PEDGE: {
      JsPreEdge* p = static_cast<JsPreEdge*>(head);
      p->interval[0] = kEmptyMin;
      p->interval[1] = kEmptyMax;
      p->uvcv = -1;
      p->edg_indx = -1;
      p->loop_index = -1;
      p->next = -1;
      p->edge_dir = 1;
      p->loop_dir = 1;
      JkPEdgSetExact2(p, 1);
      break;
    }
    case JK_TT_EDGE: {
      JsEdge* e = static_cast<JsEdge*>(head);
      e->db_idx2 = -1;
      e->geom_idx = -1;
      JkEdgClearTol2(e);
      e->interval[0] = kEmptyMin;
      e->interval[1] = kEmptyMax;
      e->type = JK_EDG_STD;
      e->vertices[0] = -1;
      e->vertices[1] = -1;
      e->list_img = nullptr;
      e->edge_rep = nullptr;
      JkEdgClearCont2(e);
      JkEdgSetExact2(e, 1);
      e->relabel = 0;
      e->sorted = 0;
      e->spare_word = -1;
      break;
    }
    case JK_TT_VERTEX: {
      JsVertex* v = static_cast<JsVertex*>(head);
      v->pnt = {kEmptyMax, kEmptyMax, kEmptyMax};
      JkVtxClearTol2(v);
      v->shape_indx = -1;
      v->edges = nullptr;
      break;
    }
    default: break;
  }
}
