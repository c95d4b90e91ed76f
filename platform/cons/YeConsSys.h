#pragma once
// The 3D constraint system: the base every solver system derives from. It
// knows every geometry and constraint made on it, solves them (damped
// Newton / Levenberg-Marquardt over the point coordinates and radii) and
// drags geometry by a vector.
#include <vector>

#include "cons/ConsApi.h"
#include "core/JsGeom.h"

namespace YeCons {

class Prf3GeomDcm;
class Prf3Cons;

// Statuses of geometry and constraints after a solve.
enum JeC3AlnStatus : int {
  kC3AlnIgnored = 0,        // takes no part (a constraint whose geometry is gone)
  kC3AlnOver = 1,           // met, but redundant with the others
  kC3AlnInconsistent = 2,   // not met and in conflict with the others
  kC3AlnUnder = 3,          // met, geometry still free to move
  kC3AlnUnconstrained = 4,  // no constraint bears on it (also: not solved yet)
  kC3AlnUnsolved = 5,       // could not be met
  kC3AlnWell = 6,           // met and fully determined (fixed geometry too)
  kC3AlnWeak = 7,           // reserved for soft constraints (none made yet)
};

// Solve's and DragBase's answer when the constraints cannot be met (the
// values are then as they were before the call).
constexpr int kC3SolveNoConverge = 2;

class TARVO_CONS_API Prf3Sys {
 public:
  Prf3Sys();
  // The objects still attached are detached, not deleted (their owners
  // delete them).
  virtual ~Prf3Sys();
  // Objects are attached to one system by address: a copy would share them.
  Prf3Sys(const Prf3Sys&) = delete;
  Prf3Sys& operator=(const Prf3Sys&) = delete;

  // This system.
  virtual Prf3Sys* GetSys();
  // Meets every live constraint, moving only geometry that is not fixed,
  // then sets the statuses and the modification flags. 0;
  // kC3SolveNoConverge (logged) when some constraint stays unmet: the values
  // are restored and the statuses tell which.
  virtual int Solve();
  // Forgets the statuses of the last solve (geometry back to unconstrained
  // or, fixed, well; constraints unsolved) and clears the modification
  // flags. 0.
  virtual int ResetSys();

  // What the objects call on construction and destruction.
  void Attach(Prf3GeomDcm* g);
  void Detach(Prf3GeomDcm* g);
  void Attach(Prf3Cons* c);
  void Detach(Prf3Cons* c);
  // The attached objects, in the order they were made.
  const std::vector<Prf3GeomDcm*>& Geoms() const { return geoms_; }
  const std::vector<Prf3Cons*>& Conss() const { return conss_; }

 protected:
  // Moves the count objects by delta (a point moves, other geometry moves
  // its points; fixed points stay) and meets the constraints again, the moved points held
  // first and freed when they must give way. 0; 1 (logged) for a negative
  // count, null lists or a null entry; kC3SolveNoConverge (logged) when the
  // constraints cannot be met: nothing moves.
  int DragBase(int count, const Prf3GeomDcm** objects, JsPoint* delta);

 private:
  int Run(const std::vector<const Prf3GeomDcm*>& held, const char* op);
  std::vector<Prf3GeomDcm*> geoms_;
  std::vector<Prf3Cons*> conss_;
};

}  // namespace YeCons
