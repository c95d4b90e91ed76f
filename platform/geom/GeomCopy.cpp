// Deep copies of curves and surfaces (the one curve copy of the layer) and
// every release of a record, which leaves borrowed arrays alone.
#include "geom/GeomCopy.h"

#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomKern.h"
#include "geom/GeomValid.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

// Frees the arrays a curve record owns and resets the record, but does not free the record itself.
// The flags decide ownership: borrowed arrays are left alone, split ones are freed separately, and
// otherwise a single block holds both.
void ReleaseArrays(JsNurbCurv* c) {
  if (!(c->flags & JK_NRB_BORROWED)) {
    double* k = c->kv.knots;
    double* q = c->cps;
    // One block starts at the knots; without knots the points are their own.
    bool apart = (c->flags & JK_NRB_SPLIT) || !k;
    if (k) JkMemFree(&k);
    // In the one-block layout the points lie inside the block just freed, so freeing them as well
    // would be a double free.
    if (apart && q) JkMemFree(&q);
  }
  JsAppData none{-1, nullptr};
  // Zeroing drops the array pointers, so a second release of the same record finds nothing to
  // free. The app kind is put back to -1 afterwards, as zeroing would leave it 0.
  std::memset(static_cast<void*>(c), 0, sizeof(*c));
  c->app = none;
}

// Trim curves are released whatever the surface's own flags say; each curve's flags decide about
// its arrays. ncrv must count only curves with valid headers, which CopySrf relies on when it
// stops half way.
void ReleaseTrim(JsNurbSurf* s) {
  if (s->trim) {
    for (int i = 0; i < s->ntrim; ++i) {
      JsTrmBndNode& n = s->trim[i];
      if (n.crvs) {
        for (int j = 0; j < n.ncrv; ++j) ReleaseArrays(&n.crvs[j]);
        JkMemFree(&n.crvs);
      }
    }
    JkMemFree(&s->trim);
  }
  s->ntrim = 0;
}

void ReleaseSrf(JsNurbSurf* s) {
  ReleaseTrim(s);
  if (!(s->flags & JK_NRB_BORROWED)) {
    double* ku = s->uk.knots;
    double* kv = s->vk.knots;
    double* q = s->cps;
    if (ku) JkMemFree(&ku);
    // Without the split flag the v knots and the points lie in the block that starts at the u
    // knots, so the free above has released them too.
    if (s->flags & JK_NRB_SPLIT) {
      if (kv) JkMemFree(&kv);
      if (q) JkMemFree(&q);
    }
  }
  std::memset(static_cast<void*>(s), 0, sizeof(*s));
  s->app.kind = -1;
}

// Copy of a curve's arrays into r (already holding c's header).
bool CopyCrvInto(const JsNurbCurv* c, JsNurbCurv* r) {
  // Negative counts are taken as zero, so they cannot turn into huge unsigned sizes.
  size_t nk = c->kv.nknots > 0 ? static_cast<size_t>(c->kv.nknots) : 0;
  size_t nc = c->ncp > 0 && c->stride > 0 ? static_cast<size_t>(c->ncp) * c->stride : 0;
  *r = *c;
  // The header copy still points at c's arrays. Flags and pointers are cleared before the
  // allocation so that a failure leaves r owning nothing and sharing nothing with c.
  r->flags = 0;
  r->kv.knots = nullptr;
  r->cps = nullptr;
  if (nk + nc == 0) return true;
  double* blk = nullptr;
  if (JkMemAlloc(sizeof(double) * (nk + nc), &blk) != 0 || !blk) return false;
  // An array that is missing although its count is positive is filled with zeros, so the copy
  // never holds uninitialised values.
  if (c->kv.knots && nk)
    std::memcpy(blk, c->kv.knots, sizeof(double) * nk);
  else
    std::memset(blk, 0, sizeof(double) * nk);
  if (c->cps && nc)
    std::memcpy(blk + nk, c->cps, sizeof(double) * nc);
  else
    std::memset(blk + nk, 0, sizeof(double) * nc);
  // knots takes the start of the block even when there are no knots, because ReleaseArrays frees a
  // single block through that pointer. With 8 knots and 4 points of stride 3 the block holds 20
  // doubles and the points start at index 8.
  r->kv.knots = blk;
  r->cps = blk + nk;
  return true;
}

JsNurbSurf* CopySrf(const JsNurbSurf* s, bool loops, const char* op) {
  if (GeomCheckSrf(s, op, false)) return nullptr;
  JsNurbSurf* r = nullptr;
  if (JkMemAlloc(sizeof(JsNurbSurf), &r) != 0 || !r) {
    fail(kGeomNoMem, op);
    return nullptr;
  }
  *r = *s;
  r->flags = 0;
  // The trim is detached from the source at once; otherwise releasing a half-built copy would free
  // the source's loops.
  r->ntrim = 0;
  r->trim = nullptr;
  // One block holds u knots, v knots and points in that order: 8 and 6 knots with 12 points of
  // stride 3 need 50 doubles, the points starting at index 14.
  size_t nku = s->uk.nknots, nkv = s->vk.nknots, nc = static_cast<size_t>(s->ncp) * s->stride;
  double* blk = nullptr;
  if (JkMemAlloc(sizeof(double) * (nku + nkv + nc), &blk) != 0 || !blk) {
    JkMemFree(&r);
    fail(kGeomNoMem, op);
    return nullptr;
  }
  std::memcpy(blk, s->uk.knots, sizeof(double) * nku);
  std::memcpy(blk + nku, s->vk.knots, sizeof(double) * nkv);
  std::memcpy(blk + nku + nkv, s->cps, sizeof(double) * nc);
  r->uk.knots = blk;
  r->vk.knots = blk + nku;
  r->cps = blk + nku + nkv;
  if (loops && s->ntrim > 0) {
    if (JkMemAlloc(sizeof(JsTrmBndNode) * s->ntrim, &r->trim) != 0 || !r->trim) {
      ReleaseSrf(r);
      JkMemFree(&r);
      fail(kGeomNoMem, op);
      return nullptr;
    }
    // Zeroed nodes have null curve arrays, so ReleaseSrf can walk all of them even if a later
    // allocation fails.
    std::memset(static_cast<void*>(r->trim), 0, sizeof(JsTrmBndNode) * s->ntrim);
    r->ntrim = s->ntrim;
    for (int i = 0; i < s->ntrim; ++i) {
      const JsTrmBndNode& from = s->trim[i];
      JsTrmBndNode& to = r->trim[i];
      to.next = from.next;
      to.inner = from.inner;
      if (from.ncrv > 0 && from.crvs) {
        if (JkMemAlloc(sizeof(JsNurbCurv) * from.ncrv, &to.crvs) != 0 || !to.crvs) {
          ReleaseSrf(r);
          JkMemFree(&r);
          fail(kGeomNoMem, op);
          return nullptr;
        }
        std::memset(static_cast<void*>(to.crvs), 0, sizeof(JsNurbCurv) * from.ncrv);
        for (int j = 0; j < from.ncrv; ++j) {
          if (!CopyCrvInto(&from.crvs[j], &to.crvs[j])) {
            // Only the j curves finished so far are counted, so the release below frees exactly
            // those and the curve array.
            to.ncrv = j;
            ReleaseSrf(r);
            JkMemFree(&r);
            fail(kGeomNoMem, op);
            return nullptr;
          }
        }
        to.ncrv = from.ncrv;
      }
    }
  }
  return r;
}

}  // namespace

// Returns a new record whose knots and points share one block it owns, even if the source's arrays
// were borrowed or split. Null, with the failure logged under op, when the check or an allocation
// fails.
JsNurbCurv* geomk::copyCrv(const JsNurbCurv* c, const char* op) {
  // A copy of any well-formed record, collapsed curves included: the copy
  // must not decide what the caller may hold.
  if (GeomCheckCrv(c, op, false)) return nullptr;
  JsNurbCurv* r = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv), &r) != 0 || !r) return fail(kGeomNoMem, op), nullptr;
  if (!CopyCrvInto(c, r)) {
    // Freeing the record alone is enough, as a failed CopyCrvInto leaves no arrays behind.
    JkMemFree(&r);
    return fail(kGeomNoMem, op), nullptr;
  }
  return r;
}

JsNurbCurv* JkCrvCpy(const JsNurbCurv* crv) {
  return Op("JkCrvCpy", kNoResults).run<JsNurbCurv*>(nullptr, [&](const Op& op) { return copyCrv(crv, op); });
}

JsNurbSurf* JkSrfCpy(const JsNurbSurf* srf) {
  return Op("JkSrfCpy", kNoResults).run<JsNurbSurf*>(nullptr, [&](const Op& op) { return CopySrf(srf, true, op); });
}

JsNurbSurf* JkSrfCpyNoLoops(const JsNurbSurf* srf) {
  return Op("JkSrfCpyNoLoops", kNoResults).run<JsNurbSurf*>(nullptr, [&](const Op& op) {
    return CopySrf(srf, false, op);
  });
}

int JkUnlckNrbKntCP(int kind, JsNurbCurv* crv) {
  return Op("JkUnlckNrbKntCP", kNoResults).run([&](const Op& op) -> int {
    if (kind != 1) return fail(kGeomBadKind, op, kind);
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    // A record that already owns a single block is left as it is, so calling this again costs only
    // the check.
    if (!(crv->flags & (JK_NRB_BORROWED | JK_NRB_SPLIT))) return 0;
    JsNurbCurv r;
    // The copy is complete before crv is touched, so running out of memory leaves the curve as it
    // was.
    if (!CopyCrvInto(crv, &r)) return fail(kGeomNoMem, op);
    nrb::TakeCrv(crv, r);
    return 0;
  });
}

int JkUnlckNrbKntCP(int kind, JsNurbSurf* srf) {
  return Op("JkUnlckNrbKntCP", kNoResults).run([&](const Op& op) -> int {
    if (kind != 2) return fail(kGeomBadKind, op, kind);
    if (int f = GeomCheckSrf(srf, op, false)) return f;
    if (!(srf->flags & (JK_NRB_BORROWED | JK_NRB_SPLIT))) return 0;
    // Copied without loops because the existing trim is moved over, not duplicated. The copy comes
    // before the release, since it reads the arrays that the release may free.
    JsNurbSurf* c = CopySrf(srf, false, op);
    if (!c) return 1;
    // Keep the trim boundary (owned by the record in any case).
    int ntrim = srf->ntrim;
    JsTrmBndNode* trim = srf->trim;
    JsAppData app = srf->app;
    // With the trim taken out of the record, ReleaseSrf cannot free the loops that are put back
    // below.
    srf->ntrim = 0;
    srf->trim = nullptr;
    ReleaseSrf(srf);
    *srf = *c;
    srf->ntrim = ntrim;
    srf->trim = trim;
    srf->app = app;
    // Only the shell goes; its block now belongs to srf.
    JkMemFree(&c);
    return 0;
  });
}

int JkUnlckNrbKntCP(int kind, void* geom) {
  return Op("JkUnlckNrbKntCP", kNoResults).run([&](const Op& op) -> int {
    // The casts choose the typed overloads; passing geom on as void* would call this method again.
    if (kind == 1) return JkUnlckNrbKntCP(kind, static_cast<JsNurbCurv*>(geom));
    if (kind == 2) return JkUnlckNrbKntCP(kind, static_cast<JsNurbSurf*>(geom));
    return fail(kGeomBadKind, op, kind);
  });
}

// Empties the record but keeps its storage, for records that sit inside another structure or an
// array; JkCrvFree also frees the record.
int JkCrvPurge(JsNurbCurv* crv) {
  if (crv) ReleaseArrays(crv);
  return 0;
}

int JkSrfPurge(JsNurbSurf* srf) {
  if (srf) ReleaseSrf(srf);
  return 0;
}

int JkCrvFree(JsNurbCurv* crv) {
  if (!crv) return 0;
  ReleaseArrays(crv);
  JkMemFree(&crv);
  return 0;
}

// Also clears the caller's pointer, which the single-pointer form cannot do because it holds only
// a copy of it.
int JkCrvFree(JsNurbCurv** crv) {
  if (!crv) return 0;
  int st = JkCrvFree(*crv);
  *crv = nullptr;
  return st;
}

int JkSrfFree(JsNurbSurf* srf) {
  if (!srf) return 0;
  ReleaseSrf(srf);
  JkMemFree(&srf);
  return 0;
}

int JkSrfFree(JsNurbSurf** srf) {
  if (!srf) return 0;
  int st = JkSrfFree(*srf);
  *srf = nullptr;
  return st;
}

// Frees what the refinement record holds but not the record, which the JsGeomEnt overload frees.
// kind tells the type behind the untyped geom pointer: 0 is a surface, everything else is freed as
// a curve.
int JkRefineGeomPurge(JsRefineGeom* ref) {
  if (!ref) return 0;
  if (ref->kind == 0) {
    JkSrfFree(static_cast<JsNurbSurf*>(ref->geom));
  } else {
    JkCrvFree(static_cast<JsNurbCurv*>(ref->geom));
  }
  JkCrvFree(ref->crv2);
  JkSrfFree(ref->srf);
  ref->geom = nullptr;
  ref->crv2 = nullptr;
  ref->srf = nullptr;
  if (ref->kind == JK_REFINE_TWO_SIDED) {
    // Goes through the whole side array and not just nsides entries, so unused sides must hold
    // null pointers.
    for (JsRefineSide& s : ref->side) {
      JkCrvFree(&s.uvcv);
      JkSrfFree(&s.srf);
    }
    ref->nsides = 0;
  }
  return 0;
}

int JkRefineGeomPurge(JsGeomEnt* ent) {
  if (!ent || !ent->ref) return 0;
  JkRefineGeomPurge(ent->ref);
  JkMemFree(&ent->ref);
  return 0;
}

int JkGeomEntPurge(JsGeomEnt* ent) {
  if (!ent) return 0;
  // The kind decides which pointers the entry owns; a UV curve owns both its curve and its
  // surface.
  switch (ent->kind) {
    case JK_ENT_CURVE:
    case JK_ENT_CURVE10: JkCrvFree(ent->crv); break;
    case JK_ENT_SURF: JkSrfFree(ent->srf); break;
    case JK_ENT_UVCURVE:
      JkCrvFree(ent->crv);
      JkSrfFree(ent->srf);
      break;
    case JK_ENT_BLOCK:
      if (ent->blk) JkMemFree(&ent->blk);
      break;
    default: break;
  }
  // The ref of an entry already marked as the end is not followed. Since every purged entry gets
  // that mark below, a second purge frees nothing.
  if (ent->kind != JK_ENT_END) JkRefineGeomPurge(ent);
  ent->kind = JK_ENT_END;
  ent->crv = nullptr;
  ent->srf = nullptr;
  ent->ref = nullptr;
  ent->id = -1;
  ent->id2 = -1;
  return 0;
}

int JkGenIsectPurge(JsGenIsect* rec) {
  if (!rec) return 0;
  JsIsectGeom* g[3] = {&rec->side[0], &rec->side[1], &rec->res};
  // The curve member is released only for the two curve types; for other types it is not read.
  for (JsIsectGeom* s : g)
    if (s->type == JK_IGEOM_CURVE || s->type == JK_IGEOM_UVCURVE) ReleaseArrays(&s->crv);
  std::memset(static_cast<void*>(rec), 0, sizeof(*rec));
  return 0;
}

int FreeGenIsecTbl(int count, JsGenIsect* tbl) {
  if (!tbl) return 0;
  // count must be the real length of the table, as each record is purged before the table itself
  // is freed.
  for (int i = 0; i < count; ++i) JkGenIsectPurge(&tbl[i]);
  JkMemFree(&tbl);
  return 0;
}

int JkCompoundCrvPurge(JsCompoundCrv* cc) {
  if (!cc) return 0;
  if (cc->ents) {
    // The array ends at the entry of kind -1000; nseg bounds the walk too.
    for (int i = 0; cc->ents[i].kind != JK_ENT_END && (cc->nseg <= 0 || i < cc->nseg + 1); ++i)
      JkGeomEntPurge(&cc->ents[i]);
    JkMemFree(&cc->ents);
  }
  // Freed whether or not there are entries, since the 3D curve and the buffers below do not depend
  // on the entry array.
  JkCrvFree(cc->crv3d);
  if (cc->idx) JkMemFree(&cc->idx);
  if (cc->buf0) JkMemFree(&cc->buf0);
  if (cc->buf1) JkMemFree(&cc->buf1);
  std::memset(static_cast<void*>(cc), 0, sizeof(*cc));
  return 0;
}

int CcdProfPurge(JsCcdProfile* prf) {
  if (!prf) return 0;
  if (prf->crvs) {
    // Each compound curve frees its own entries and buffers first; freeing the array alone would
    // lose them.
    for (int i = 0; i < prf->ncrv; ++i) JkCompoundCrvPurge(&prf->crvs[i]);
    JkMemFree(&prf->crvs);
  }
  std::memset(static_cast<void*>(prf), 0, sizeof(*prf));
  return 0;
}
