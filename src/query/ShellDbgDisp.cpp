// The debug display of a shell: a colouring of its faces by a bounded
// backtracking search, walked with its own stack, then each face drawn.
#include "query/ShellDbgDisp.h"

#include <vector>

#include "query/EntAcc.h"
#include "query/FaceDbgDisp.h"
#include "table/TopoErr.h"

namespace {

constexpr int kPalette = 14;  // colour numbers 1 to 14
// Tries of a palette position allowed per face position and colour.
constexpr long long kTriesPerFace = 16;

int ColourOf(int position) { return position + 1; }

// The live faces of the shell next to face through an ordinary edge, one per
// pre-edge that has one (a face may come more than once).
int Neighbours(JsApplTopTable* tt, int shell, int face, std::vector<int>* out) {
  JsListObj* pes = nullptr;
  if (int st = JkFaceGetPEdgs(tt, shell, face, &pes)) return st;
  int st = 0;
  for (int i = 0; i < JkTtCount(pes) && st == 0; ++i) {
    JsXRef2 ref{};
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    JsEdge* edge = nullptr;
    if ((st = JkListGet(pes, i, &ref)) != 0 || (st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) != 0 ||
        (st = JkTtGetPtr(lp->list_uvcv, ref.b, &pe)) != 0 || (st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &edge)) != 0)
      break;
    if (edge->type == JK_EDG_SEAM || edge->type == JK_EDG_DEGEN) continue;
    for (int k = 0; k < JkTtCount(edge->list_img); ++k) {
      JsXRef2 img{};
      JsLoop* other = nullptr;
      if ((st = JkListGet(edge->list_img, k, &img)) != 0) break;
      if (img.a == ref.a) continue;
      if (JkTtGetPtr(tt->tbl_loop, img.a, &other) != 0 || other->face_indx.a != shell) continue;
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, shell, other->face_indx.b, nullptr, &fc) != 0 || fc->mod == JK_TT_DELETED) continue;
      out->push_back(other->face_indx.b);
      break;
    }
  }
  JkListDel(&pes);
  return st;
}

// One face being coloured: the position it came from, the tries made, the
// position it holds (-1 while it looks for one) and the next neighbour.
struct Frame {
  int face;
  int prev;
  int tries = 0;
  int pos = -1;
  size_t next = 0;
};

class Colouring {
 public:
  Colouring(JsApplTopTable* tt, int shell, int32_t* colours, int faces)
      : tt_(tt), shell_(shell), colours_(colours), faces_(faces), budget_(kTriesPerFace * kPalette * faces) {}

  int Run(int start, int prev) {
    std::vector<Frame> stack;
    stack.push_back({start, prev});
    int answer = 0;  // what the frame just finished hands to the one below
    bool returned = false;
    while (!stack.empty()) {
      Frame& fr = stack.back();
      if (returned) {
        returned = false;
        if (answer > 0) return answer;
        if (answer < 0)
          fr.pos = -1;  // the neighbour could not be coloured
        else
          ++fr.next;
      }
      if (fr.pos < 0) {
        int st = 0;
        if (!NextPosition(fr, &st)) {
          if (st > 0) return st;
          if (budget_ <= 0) return -1;
          colours_[fr.face] = -1;
          stack.pop_back();
          answer = -1;
          returned = true;
          continue;
        }
      }
      const std::vector<int>& nb = neighbours_[fr.face];
      while (fr.next < nb.size() && colours_[nb[fr.next]] != -1) ++fr.next;
      if (fr.next < nb.size()) {
        const Frame child{nb[fr.next], fr.pos};
        stack.push_back(child);
        continue;
      }
      stack.pop_back();
      answer = 0;
      returned = true;
    }
    return answer;
  }

 private:
  // Gives the frame the next usable palette position: true when one was
  // found; false when none is left, the budget is spent or (with *st set) the
  // neighbours cannot be read.
  bool NextPosition(Frame& fr, int* st) {
    if (!Known(fr.face, st)) return false;
    const int limit = fr.prev < 0 ? kPalette : kPalette - 1;
    while (fr.tries < limit) {
      if (--budget_ < 0) return false;
      const int pos = fr.prev < 0 ? fr.tries : (fr.prev + 1 + fr.tries) % kPalette;
      ++fr.tries;
      bool usable = true;
      for (int n : neighbours_[fr.face]) usable = usable && colours_[n] != ColourOf(pos);
      if (!usable) continue;
      colours_[fr.face] = ColourOf(pos);
      fr.pos = pos;
      fr.next = 0;
      return true;
    }
    return false;
  }

  bool Known(int face, int* st) {
    if (neighbours_.empty()) neighbours_.resize(static_cast<size_t>(faces_));
    if (read_.empty()) read_.assign(static_cast<size_t>(faces_), 0);
    if (read_[face]) return true;
    std::vector<int> nb;
    if ((*st = Neighbours(tt_, shell_, face, &nb)) != 0) return false;
    for (int n : nb) {
      if (n < 0 || n >= faces_) {
        *st = TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbShellColour");
        return false;
      }
    }
    neighbours_[face] = std::move(nb);
    read_[face] = 1;
    return true;
  }

  JsApplTopTable* tt_;
  int shell_;
  int32_t* colours_;
  int faces_;
  long long budget_;
  std::vector<std::vector<int>> neighbours_;
  std::vector<char> read_;
};

}  // namespace

int JkGrDbShellColour(JsApplTopTable* tt, int shell, int start, int32_t* colours, int prev) {
  if (!tt || !colours) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbShellColour");
  try {
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
    const int faces = JkTtCount(shl->list_face);
    if (start < 0 || start >= faces || prev < -1 || prev >= kPalette)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbShellColour");
    return Colouring(tt, shell, colours, faces).Run(start, prev);
  } catch (...) {
    return TopoErrCaught("JkGrDbShellColour");
  }
}

int JkGrDbShell(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbShell");
  try {
    JsShell* shl = nullptr;
    int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
    if (st != 0) return st;
    const int faces = JkTtCount(shl->list_face);
    std::vector<int32_t> colours(static_cast<size_t>(faces), -1);
    for (int f = 0; f < faces; ++f) {
      JsFace* fc = nullptr;
      if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return st;
      if (fc->mod == JK_TT_DELETED) continue;
      JkGrDbShellColour(tt, shell, f, colours.data(), -1);
      break;
    }
    for (int f = 0; f < faces; ++f) {
      JsFace* fc = nullptr;
      if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return st;
      if (fc->mod != JK_TT_DELETED) JkGrDbFace(tt, shell, f, colours[static_cast<size_t>(f)]);
    }
    return st;
  } catch (...) {
    return TopoErrCaught("JkGrDbShell");
  }
}
