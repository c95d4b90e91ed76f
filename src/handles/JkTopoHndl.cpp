// The out-of-line members of the typed entity handles: the probes, the
// members that fetch geometry or walk lists, and the face group.
#include "handles/JkTopoHndl.h"

#include <new>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "table/EdgRadSort.h"
#include "table/PEdgDir.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"

void JkTopoHndlThrow(int file, int line) {
  throw JK::JkException(file == 0 ? "topo/inc/JkTopoHndl" : "src/handles/JkTtEntHandle", line);
}

void* JkTtHndlFind(JsListObj* list, int elemSize, int i) {
  if (!list || list->elemSize != elemSize || i < 0 || i >= list->count) return nullptr;
  void* p = nullptr;
  return JkListGetPtr(list, i, &p) == 0 ? p : nullptr;
}

void JkPurger::operator()(JsNurbCurv* crv) const { JkCrvFree(crv); }

JcTtPEHndl JcTtLpHndl::firstPE() const {
  const JsLoop* l = entPtr();
  for (int i = 0; i < JkTtCount(l->list_uvcv); ++i) {
    const JsPreEdge* pe = static_cast<const JsPreEdge*>(
        JkTtHndlFind(l->list_uvcv, static_cast<int>(sizeof(JsPreEdge)), i));
    if (!pe) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    if (pe->mod != JK_TT_DELETED) return {Tt(), JsXRef2{ent(), i}};
  }
  return {Tt(), JsXRef2{-1, -1}};
}

JcTtPEHndl JcTtEdgHndl::pe(int i) const {
  JsListObj* img = entPtr()->list_img;
  if (!img || i >= img->count) return {Tt(), JsXRef2{-1, -1}};
  JsXRef2 r{};
  if (i < 0 || img->elemSize != static_cast<int>(sizeof(JsXRef2)) || JkListGet(img, i, &r) != 0)
    JkTopoHndlThrow(1, JK_HNDL_LINE_EDG_PE);
  return {Tt(), r};
}

JsNurbCurv* JcTtEdgHndl::crv() const {
  const JsXRef2 ref{-1, ent()};
  void* out = nullptr;
  if (JkTopTabGetGeom(Tt(), JK_TTG_EDGE_CRV, &ref, nullptr, &out) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_EDG_CRV);
  return static_cast<JsNurbCurv*>(out);
}

void JcTtEdgHndl::radialSort() const {
  if (JkEdgRadSort(Tt(), ent(), JgTolPoint) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_RADIAL_SORT);
}

JcTtEdgHndl JcTtVtxHndl::edg(int i) const {
  JsListObj* edges = entPtr()->edges;
  if (!edges || i >= edges->count) return {Tt(), JsXRef2{-1, -1}};
  int e = -1;
  if (i < 0 || edges->elemSize != 4 || JkListGet(edges, i, &e) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_VTX_EDG);
  return {Tt(), e};
}

JsNurbSurf* JcTtFcHndl::srf(bool trimmed) const {
  const JsXRef2 ref = xref();
  void* out = nullptr;
  if (JkTopTabGetGeom(Tt(), trimmed ? JK_TTG_FACE_TRM : JK_TTG_FACE_SRF, &ref, nullptr, &out) != 0)
    JkTopoHndlThrow(1, JK_HNDL_LINE_FC_SRF);
  return static_cast<JsNurbSurf*>(out);
}

JcTtPEHndl JcTtPEHndl::prev() const {
  const int n = lp().nPE();
  JcTtPEHndl cand = *this;
  for (int k = 0;; ++k) {
    const JsPreEdge* rec = cand.entPtrNE();
    if (!rec) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    if (rec->next == -1 || rec->next == ent()) return cand;
    if (k + 1 > n) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_PREV);
    cand = JcTtPEHndl(Tt(), JsXRef2{base(), rec->next});
  }
}

int JcTtPEHndl::edgeDir() const {
  const JsPreEdge* rec = entPtr();
  if (rec->edge_dir == 0 && JgFtrVersion >= 2000) {
    JkPEdgSetEdgDir(Tt(), ent(), base());
    rec = entPtr();
  }
  return rec->edge_dir;
}

int JcTtPEHndl::exact() const { return JkPEdgGetExact(Tt(), base(), ent()); }

bool JcTtPEHndl::ccwIn() const {
  const JsPreEdge* rec = entPtr();
  return rec->edge_dir * lp().fc().dir() * rec->loop_dir == -1;
}

JcTtPEHndl JcTtPEHndl::nextOnFace() const { return lp().fc().dir() == 1 ? next() : prev(); }
JcTtPEHndl JcTtPEHndl::prevOnFace() const { return lp().fc().dir() == 1 ? prev() : next(); }

JcTtCrvPtr JcTtPEHndl::crv() const {
  const JsXRef2 ref = xref();
  void* out = nullptr;
  if (JkTopTabGetGeom(Tt(), JK_TTG_PEDGE_CRV, &ref, nullptr, &out) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_CRV);
  return JcTtCrvPtr(static_cast<JsNurbCurv*>(out));
}

JcTtCrvPtr JcTtPEHndl::edgDirCrv() const {
  JcTtCrvPtr c = crv();
  if (edgeDir() == -1 && JkCrvRvrsDir(c.get()) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_EDGDIR);
  return c;
}

JcTtFcHndlGrp::JcTtFcHndlGrp() : m_code(-1), m_area(0.0), m_openness(0.0) {}
JcTtFcHndlGrp::JcTtFcHndlGrp(int code) : m_code(code), m_area(0.0), m_openness(0.0) {}
JcTtFcHndlGrp::JcTtFcHndlGrp(const JcTtFcHndlGrp& o) = default;
JcTtFcHndlGrp::~JcTtFcHndlGrp() = default;

JcTtFcHndlGrp& JcTtFcHndlGrp::operator=(const JcTtFcHndlGrp& o) {
  if (this != &o) {
    m_faces = o.m_faces;
    m_code = o.m_code;
    m_area = o.m_area;
    m_openness = o.m_openness;
  }
  return *this;
}

void JcTtFcHndlGrp::add(JcTtFcHndl& face) {
  face.entPtr();  // throws before anything is added
  JsTtAttr* lbl = JkTtAttrLbl(0, m_code, 0, 0, 0);
  if (!lbl) throw std::bad_alloc();
  try {
    m_faces.push_back(face);
  } catch (...) {
    JkTtAttrLblDel(&lbl);
    throw;
  }
  face.addAttr(lbl);
}
