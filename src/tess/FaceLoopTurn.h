#pragma once
// Internal: the triangulation walks every loop of a face with the face on
// its left in (u, v). A loop that runs the other way for its depth (an outer
// boundary clockwise, a hole counter-clockwise) is turned round for the run
// and put back afterwards.
#include <vector>

#include "table/TopTable.h"

class FaceLoopTurn {
 public:
  // Turns round every loop of the face whose turning direction disagrees
  // with its depth in the loop tree: its live pre-edges swap their next
  // links and loop directions; a loop of no area, or whose chain does not
  // close, stays as it is. 0; the status of the first failing area or
  // depth query, or of the loop tree's walk (the loops turned so far stay
  // turned: Restore puts them back).
  int Turn(JsApplTopTable* tt, const JsFace* face);
  // Puts every turned pre-edge back as it was; then nothing is turned.
  void Restore(JsApplTopTable* tt);
  // Whether the edge is used by a turned loop.
  bool Turned(int edge) const;

 private:
  struct Saved {
    int loop, pe, next, loopDir, edge;
  };
  std::vector<Saved> saved_;
};
