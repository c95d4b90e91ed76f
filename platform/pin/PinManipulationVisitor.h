#pragma once
// The visitor that a mesh edit reports its half-edge changes to: each
// change is reported before the field is written, with the half-edge, the
// old and the new value. The base class does nothing.
#include "pin/PinEdge.h"

namespace JK {

class TPinManipulationVisitor {
 public:
  virtual ~TPinManipulationVisitor() = default;
  // The last half-edge of the array is about to be removed.
  virtual void EdgeRemoved(int edge, const Edge& record) {
    (void)edge;
    (void)record;
  }
  // The twin, next or origin node of half-edge edge changes from was to now.
  virtual void TwinChanged(int edge, int was, int now) {
    (void)edge;
    (void)was;
    (void)now;
  }
  virtual void NextChanged(int edge, int was, int now) {
    (void)edge;
    (void)was;
    (void)now;
  }
  virtual void NodeChanged(int edge, int was, int now) {
    (void)edge;
    (void)was;
    (void)now;
  }
};

}  // namespace JK
