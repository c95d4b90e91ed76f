// The 3D-sketch solver adapter: its maps of solver objects by document
// object index, the queries on them, the status colours and dragging. The
// makers of solver geometry from records are in YeDbC3SysMake.cpp.
#include "cns/YeDbC3Sys.h"

#include <memory>
#include <vector>

#include "access/CdObjClass.h"
#include "sketch/CdCns3.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "settings/CdClr.h"

using namespace YeCons;

namespace {

// The class of an object of the active bin; -1 when there is none.
int ClassOfIdx(int index) {
  if (!JgOm || !JgOm->activeBin || index < 1) return -1;
  JsObjHandle h{index, nullptr, 0};
  return OmBinObjClass(JgOm->activeBin, &h);
}

template <class M>
typename M::mapped_type Lookup(const M& map, const std::map<int, int>& over, int index) {
  if (index == -1) return nullptr;
  auto o = over.find(index);
  if (o != over.end()) index = o->second;
  auto it = map.find(index);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

Prf3SysImpl::Prf3SysImpl() { Init(); }

Prf3SysImpl::~Prf3SysImpl() { Clear(); }

void Prf3SysImpl::Init() {
  // A half-made start is taken apart here: when the constructor throws,
  // no destructor runs.
  try {
    origin_ = CreatePoint({0.0, 0.0, 0.0});
    xAxis_ = CreateLine({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
    yAxis_ = CreateLine({{0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}});
    zAxis_ = CreateLine({{0.0, 0.0, 0.0}, {0.0, 0.0, 1.0}});
    if (!xAxis_ || !yAxis_ || !zAxis_) throw std::bad_alloc();
  } catch (...) {
    Clear();
    throw;
  }
  origin_->Fix(1);
  xAxis_->Fix(1);
  yAxis_->Fix(1);
  zAxis_->Fix(1);
}

int Prf3SysImpl::RegisterCons(int index, Prf3Cons* constraint) {
  if (!constraint) return DbErrLog(kDbErrNullArg, "Prf3SysImpl::RegisterCons");
  return cons_.emplace(index, constraint).second ? 0 : kC3SysKept;
}

int Prf3SysImpl::RegisterGeom(int index, Prf3GeomDcm* geometry) {
  if (!geometry) return DbErrLog(kDbErrNullArg, "Prf3SysImpl::RegisterGeom");
  return geom_.emplace(index, geometry).second ? 0 : kC3SysKept;
}

Prf3Line* Prf3SysImpl::GetAxis(int index) const {
  switch (index) {
    case -2: return xAxis_;
    case -3: return yAxis_;
    case -4: return zAxis_;
    default: return nullptr;
  }
}

void Prf3SysImpl::AddOverrideIdx(int from, int to) { override_[from] = to; }

const Prf3Cons* Prf3SysImpl::FindUnsolved() const {
  for (const auto& [index, c] : cons_)
    if (c->IsSolved() == 0) return c;
  return nullptr;
}

const Prf3GeomDcm* Prf3SysImpl::FindMoved() const {
  for (const auto& [index, g] : geom_)
    if (g->IsMod() != 0) return g;
  return nullptr;
}

Prf3GeomDcm* Prf3SysImpl::FindInteresting() const {
  for (const auto& [index, g] : geom_)
    if (g->GetStatusYe() < kC3AlnUnder) return g;
  return nullptr;
}

Prf3GeomDcm* Prf3SysImpl::FindGeom(int index) const { return Lookup(geom_, override_, index); }

Prf3Cons* Prf3SysImpl::FindCons(int index) const { return Lookup(cons_, override_, index); }

void Prf3SysImpl::ClearModFlag() {
  for (auto& [index, g] : geom_) g->ClearModFlag();
}

void Prf3SysImpl::Clear() {
  for (auto& [index, c] : cons_) delete c;
  cons_.clear();
  for (auto& [index, g] : geom_) delete g;
  geom_.clear();
  delete drag_;
  delete origin_;
  delete xAxis_;
  delete yAxis_;
  delete zAxis_;
  drag_ = nullptr;
  origin_ = nullptr;
  xAxis_ = yAxis_ = zAxis_ = nullptr;
  override_.clear();
}

void Prf3SysImpl::Reset() {
  Clear();
  ResetSys();
  Init();
}

int Prf3SysImpl::VisitGeom(Prf3GeomVisitor* visitor) const {
  if (!visitor) return DbErrLog(kDbErrNullArg, "Prf3SysImpl::VisitGeom");
  for (const auto& [index, g] : geom_)
    if (int r = visitor->visit(index, g)) return r;
  return 0;
}

int Prf3SysImpl::VisitCons(Prf3ConsVisitor* visitor) const {
  if (!visitor) return DbErrLog(kDbErrNullArg, "Prf3SysImpl::VisitCons");
  for (const auto& [index, c] : cons_)
    if (int r = visitor->visit(index, c)) return r;
  return 0;
}

Prf3Dim* Prf3SysImpl::CreateDim(int, JeDimType type, int flag, double value, const JsMat3* matrix,
                                Prf3GeomDcm** geometry) {
  switch (type) {
    case kJeDimLinear:
    case kJeDimAligned:
    case kJeDimPntPnt:
      if (!geometry) break;
      return CreateDimDist(this, value, flag, geometry[0], geometry[1]);
    case kJeDimRadius:
      if (!geometry) break;
      return CreateDimRad(this, value, flag, geometry[0]);
    case kJeDimDiameter:
      if (!geometry) break;
      return CreateDimRad(this, value * 0.5, flag, geometry[0]);
    case kJeDimAngle:
      if (!geometry || !matrix) break;
      return CreateDimAng(this, 0, value, flag, geometry[0], geometry[1], *matrix);
    default: throw JK::JkException(kYeDbC3SysSrc, kC3SysLineDimType);
  }
  DbErrLog(kDbErrNullArg, "Prf3SysImpl::CreateDim");
  return nullptr;
}

uint8_t Prf3SysImpl::GetColorCode(int index, int extra) const {
  const int cls = ClassOfIdx(index);
  JsObjHandle h{index, nullptr, 0};
  if (cls == kCdClsCns3 || cls == kCdClsDim) {
    // An index without a solver constraint answers as status 0 does.
    const Prf3Cons* c = FindCons(index);
    const int status = c ? c->GetStatusYe() : 0;
    switch (status) {
      case 1:
      case 2:
        if (extra < 0) {
          CdCns3SetLoc(&h, -extra);
          return CdC2GetStatusColor(5);
        }
        return CdC2GetStatusColor(extra > 0 ? 5 : 1);
      case 3:
      case 4:
      case 5:
      case 7: return CdC2GetStatusColor(status);
      case 6: CdCns3SetLoc(&h, 0); return 0;
      default: return CdC2GetStatusColor(0);
    }
  }
  const Prf3GeomDcm* g = FindGeom(index);
  const int status = g ? g->GetStatusYe() : 0;
  switch (status) {
    case 1:
    case 2: return CdC2GetStatusColor(1);
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return CdC2GetStatusColor(status);
    default: return CdC2GetStatusColor(0);
  }
}

int Prf3SysImpl::Drag(int count, int* indices, int* critical, JsPoint* from, JsPoint* to) {
  if (count < 1) return 0;
  if (!indices || !critical || !from || !to) return DbErrLog(kDbErrNullArg, "Prf3SysImpl::Drag");
  // The temporary constraint binding a new drag point goes on every way out.
  std::unique_ptr<Prf3Cons> temp;
  const int cls = ClassOfIdx(indices[0]);
  JsObjHandle h{indices[0], nullptr, 0};
  const int round = (cls == kCdClsArc3 || cls == kCdClsCircle3) && critical[0] == -1;
  const int line = !round && critical[0] == 2 && cls > 0 && CdObjIsLine(&h) != 0;
  if (round || line) {
    // Without solver geometry there is nothing to bind a drag point to.
    if (Prf3GeomDcm* first = FindGeom(indices[0])) {
      if (!drag_) {
        Prf3Point* made = nullptr;
        try {
          made = CreatePoint(*from);
        } catch (...) {
          made = nullptr;
        }
        if (!made) throw JK::JkException(kYeDbC3SysSrc, kC3SysLineDragPoint);
        drag_ = made;
        Prf3GeomDcm* pair[2] = {drag_, first};
        JsPoint zero[2] = {};
        temp.reset(YeConsCreateCons(this, 0, round ? kC3ConsPntOnRound : kC3ConsPntOnLine, pair, zero));
      }
      critical[0] = -1;
    }
  } else if (cls == kCdClsNurbCurve && critical[0] < -1) {
    critical[0] = -1;
  }
  std::vector<const Prf3GeomDcm*> list;
  if (drag_) list.push_back(drag_);
  for (int i = 0; i < count; ++i) {
    Prf3GeomDcm* g = FindGeom(indices[i]);
    if (!g) continue;
    if (critical[i] >= 0) {
      if (const Prf3GeomDcm* cp = g->GetCriticalPoint(critical[i])) list.push_back(cp);
      continue;
    }
    const int kind = g->identityYe();
    if (kind == kC3GmLine && count == 1) continue;
    if (kind == kC3GmLine || kind == kC3GmCurve) {
      if (g->IsFixed()) continue;
      for (int k = 0; k < g->NumCriticalPoint(); ++k)
        if (const Prf3GeomDcm* cp = g->GetCriticalPoint(k)) list.push_back(cp);
      continue;
    }
    list.push_back(g);
  }
  JsPoint delta{to->x - from->x, to->y - from->y, to->z - from->z};
  if (DragBase(static_cast<int>(list.size()), list.data(), &delta) != 0)
    throw JK::JkException(kYeDbC3SysSrc, kC3SysLineDragBase);
  return 0;
}
