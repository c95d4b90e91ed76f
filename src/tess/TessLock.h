#pragma once
// Internal: the face triangulators' named critical section. Every step that
// touches data faces share (the edges' facet representations, the pre-edge
// boundary lists, the loops' application words) runs inside it; the files
// that include this header are compiled with OpenMP.
#include <exception>

// Runs fn inside the critical section; an exception it throws leaves the
// section and is thrown again outside it.
template <class Fn>
int TriLocked(Fn fn) {
  std::exception_ptr thrown;
  int r = 0;
#pragma omp critical(JkTriangulators)
  {
    try {
      r = fn();
    } catch (...) {
      thrown = std::current_exception();
    }
  }
  if (thrown) std::rethrow_exception(thrown);
  return r;
}
