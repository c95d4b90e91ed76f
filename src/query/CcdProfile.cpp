// The profile of an oriented edge chain built from the members' compound
// curves; a guard releases the half-built profile when a step throws.
#include "query/CcdProfile.h"

#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgCompoundCrv.h"
#include "table/TopoErr.h"

namespace JK::topo::Edge {
namespace {

// Builds one heap record that describes a chain of edges as a row of compound curves. The
// edge-index overload turns its edges into pre-edges and hands them to the pre-edge overload,
// which does the work. That one fills a record held by a guard, so a throw at any step frees the
// record with the curves counted so far, and only the final release passes ownership to the
// caller.
constexpr int32_t kNoLink = -1;

// Owns the profile until it is handed to the caller.
class ProfileGuard {
 public:
  ProfileGuard() = default;
  ~ProfileGuard() {
    if (!p_) return;
    CcdProfPurge(p_);
    JkMemFree(&p_);
  }
  ProfileGuard(const ProfileGuard&) = delete;
  ProfileGuard& operator=(const ProfileGuard&) = delete;
  JsCcdProfile** slot() { return &p_; }
  JsCcdProfile* get() const { return p_; }
  JsCcdProfile* release() {
    JsCcdProfile* out = p_;
    p_ = nullptr;
    return out;
  }

 private:
  JsCcdProfile* p_ = nullptr;
};

// The vertex at the member's start (end) in chain direction.
JsXRef2 EndVertex(JsApplTopTable* tt, const JsXRef2& pe, int orient, bool atEnd) {
  // Only -1 counts as reversed; another value is taken as forward. Example: orient -1 with atEnd
  // true gives true != true, so vertex 0.
  const JcTtEdgHndl edg = JcTtPEHndl(tt, pe).edg();
  const int which = (orient == -1) != atEnd ? 1 : 0;
  return edg.vtx(which).xref();
}

}  // namespace

JsCcdProfile* CcdProfile(JsApplTopTable* tt, const std::vector<JsXRef2>& chain, const std::vector<int32_t>& orient) {
  if (chain.empty() || orient.size() < chain.size()) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "Edge::CcdProfile: an orientation for every member");
    throw JK::JkException(kJkCcdProfileFile, JK_CCDPROF_LINE_ORIENT);
  }
  ProfileGuard guard;
  if (JkMemAlloc(sizeof(JsCcdProfile), guard.slot()) != 0)
    throw JK::JkException(kJkCcdProfileFile, JK_CCDPROF_LINE_ALLOC);
  JsCcdProfile& p = *guard.get();
  // Zeroed before the next step that can throw, so the guard's purge meets a null curve array and
  // a zero count, not raw memory.
  JkMemZero(&p, sizeof(p));
  p.scale = 1.0;
  p.flag = 1;
  p.link[0] = p.link[1] = kNoLink;
  if (JkMemAlloc(sizeof(JsCompoundCrv) * chain.size(), &p.crvs) != 0) {
    throw JK::JkException(kJkCcdProfileFile, JK_CCDPROF_LINE_CRVS);
  }
  JkMemZero(p.crvs, sizeof(JsCompoundCrv) * chain.size());
  for (size_t i = 0; i < chain.size(); ++i) {
    p.crvs[i] = CompoundCrv(tt, chain[i]);
    // Counted before the reversal, so a curve that fails to reverse is still within ncrv when the
    // guard purges.
    ++p.ncrv;
    if (orient[i] == -1 && JkCmpCrvRvrsDir(&p.crvs[i]) != 0) {
      throw JK::JkException(kJkCcdProfileFile, JK_CCDPROF_LINE_REVERSE);
    }
  }
  const JsXRef2 start = EndVertex(tt, chain.front(), orient.front(), false);
  // Indexed by the chain's size because orient may be longer than the chain.
  const JsXRef2 end = EndVertex(tt, chain.back(), orient[chain.size() - 1], true);
  p.closed = start.a == end.a && start.b == end.b ? 1 : 0;
  return guard.release();
}

JsCcdProfile* CcdProfile(JsApplTopTable* tt, const std::vector<int32_t>& chain, const std::vector<int32_t>& orient) {
  std::vector<JsXRef2> pes;
  pes.reserve(chain.size());
  for (int32_t e : chain) {
    const JcTtPEHndl pe = JcTtEdgHndl(tt, JsXRef2{-1, e}).pe(0);
    pes.push_back(pe.xref());
  }
  return CcdProfile(tt, pes, orient);
}

}  // namespace JK::topo::Edge
