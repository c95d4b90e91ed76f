// The filler of check error records: which slots each code's arguments go
// to, and the hand-over to the installed error callback.
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <utility>

#include "geom/GeomTol.h"
#include "table/check/PuErr.h"
#include "table/check/PuErrOut.h"

namespace {

// Slot programs: one character per argument, in argument order.
//   V vtx, E edg, P pedg[0], p pedg[1], L loop[0], l loop[1], B loop[0] and
//   loop[1] (one argument), F face[0], f face[1], S shell[0], s shell[1],
//   T shell[0] and shell[1], H shape[0], h shape[1], 0-4 ival[n], d the next
//   dval slot.
struct SlotRange {
  // Both ends belong to the range: {204, 206, "E"} covers 204, 205 and 206.
  int lo;
  int hi;
  const char* prog;
};

// Codes whose slots depend on a kind or a count are filled in FillSpecial.
constexpr SlotRange kSlots[] = {
    {1, 1, ""},
    {3, 3, "0"},
    {4, 5, ""},
    {6, 6, "012"},
    {7, 7, "0123"},
    {8, 8, "012"},
    {17, 18, "SF"},
    {21, 21, "0"},
    {22, 23, ""},
    {24, 24, "01234"},
    {25, 25, "0123"},
    {101, 101, "V"},
    {102, 103, ""},
    {104, 104, "V"},
    {105, 105, "VE"},
    {106, 106, "V"},
    {107, 109, "VE"},
    {110, 110, "VEdd"},
    {111, 111, "VLPdd"},
    {112, 112, "VH"},
    {113, 113, "Vdd"},
    {114, 114, "VHh"},
    {115, 115, "VL"},
    {116, 119, "V"},
    {120, 120, ""},
    {121, 121, "2"},
    {122, 122, "VEd"},
    {123, 123, "VSFLd"},
    {124, 124, "V"},
    {125, 125, ""},
    {126, 126, "V"},
    {127, 127, ""},
    {201, 201, "E"},
    {202, 203, ""},
    {204, 206, "E"},
    {207, 208, "EP"},
    {209, 209, "Edd"},
    {210, 210, "E2ddddddddddddFf"},
    {211, 212, "VE"},
    {213, 213, "E2PL"},
    {214, 214, "ELP"},
    {215, 215, "EPLpl"},
    {217, 217, "Edd"},
    {218, 229, "E"},
    {230, 230, ""},
    {231, 231, "2"},
    {232, 234, "E"},
    {235, 235, "Ed"},
    {236, 239, "E"},
    {240, 240, ""},
    {241, 241, "2"},
    {242, 242, "E"},
    {243, 243, ""},
    {301, 301, "L"},
    {302, 303, ""},
    {304, 312, "L"},
    {313, 315, "LP"},
    {316, 316, "BPpdddddddddddd"},
    {318, 319, "Ll"},
    {320, 327, "L"},
    {328, 328, ""},
    {330, 330, "BPpdddddd"},
    {331, 332, "L"},
    {333, 334, "Ll"},
    {336, 342, "L"},
    {343, 345, ""},
    {346, 346, "L"},
    {347, 347, ""},
    {401, 401, "H"},
    {402, 403, ""},
    {404, 409, "H"},
    {501, 501, "S"},
    {502, 503, ""},
    {504, 504, "S"},
    {505, 506, "SF"},
    {507, 507, "TFf"},
    {508, 509, "Ss"},
    {510, 525, "S"},
    {601, 601, ""},
    {602, 602, "SF"},
    {603, 604, "SFdddddd"},
    {605, 605, "FSs"},
    {606, 617, "SF"},
    {701, 701, ""},
    {702, 702, "LP"},
    {703, 705, "ELP"},
    {706, 706, "BPp"},
    {707, 708, "L"},
    {709, 709, "LPp2"},
    {710, 710, "LPdddddddd"},
    {711, 717, "LP"},
    {718, 719, "ELPd"},
    {720, 722, "LP"},
    {723, 723, "ELP"},
    {725, 725, "E"},
    {726, 726, "VE"},
    {727, 727, "VLP"},
};

// Null and an empty program differ: code 102 gives "", a known code without arguments, while code
// 2 lies in no range and gives null, which PuErrSet announces as invalid.
const char* SlotProgram(int code) {
  for (const SlotRange& r : kSlots) {
    if (code >= r.lo && code <= r.hi) return r.prog;
  }
  return nullptr;
}

// These codes have no range in kSlots. PuErrSet asks here first, so a code added to this list must
// also get a branch in FillSpecial, or its arguments are left unread.
bool IsSpecial(int code) {
  return code == 9 || code == 26 || (code >= 10 && code <= 16) || code == 216 || code == 317 || code == 329 ||
         code == 335 || code == 728;
}

// The argument list is passed by pointer so that the caller, or a second Fill, goes on reading
// where this one stopped. In the same way nd carries the next free dval slot from one program to
// the next. Callers must pass exactly the types the program names, since va_arg can't check them.
void Fill(PuErrRec* r, const char* prog, va_list* ap, int* nd) {
  for (const char* c = prog; *c; ++c) {
    if (*c == 'd') {
      const double v = va_arg(*ap, double);
      // The double is taken from the list before the bound is tested, so a thirteenth one is
      // dropped without putting later arguments out of step.
      if (*nd < 12) r->dval[(*nd)++] = v;
      continue;
    }
    const int v = va_arg(*ap, int);
    switch (*c) {
      case 'V': r->vtx[0] = v; break;
      case 'E': r->edg[0] = v; break;
      case 'P': r->pedg[0] = v; break;
      case 'p': r->pedg[1] = v; break;
      case 'L': r->loop[0] = v; break;
      case 'l': r->loop[1] = v; break;
      // One loop argument fills both slots because the printer looks up PE2 through loop[1]. With
      // loop[1] left at 0, the second pre-edge would be searched in loop 0.
      case 'B': r->loop[0] = r->loop[1] = v; break;
      case 'F': r->face[0] = v; break;
      case 'f': r->face[1] = v; break;
      case 'S': r->shell[0] = v; break;
      case 's': r->shell[1] = v; break;
      // Both shell slots are set for the same reason as with B: the printer finds F2 through
      // shell[1].
      case 'T': r->shell[0] = r->shell[1] = v; break;
      case 'H': r->shape[0] = v; break;
      case 'h': r->shape[1] = v; break;
      // What remains must be a digit from 0 to 4, as it becomes the index: '2' - '0' selects
      // ival[2]. Any other character would write outside ival.
      default: r->ival[*c - '0'] = v; break;
    }
  }
}

// Two pre-edges {position, loop} kept in ascending order of loop, then
// position, whatever order the caller gave them in.
void FillPEdgPair(PuErrRec* r, va_list* ap) {
  // Each declarator is evaluated completely before the next, so the arguments are read in the
  // order position, loop, position, loop.
  int pe0 = va_arg(*ap, int), lp0 = va_arg(*ap, int);
  int pe1 = va_arg(*ap, int), lp1 = va_arg(*ap, int);
  // The order makes the record the same for both ways of naming a pair. Position 5 and position 2
  // of loop 3 are stored as pedg {2, 5} and loop {3, 3}.
  if (lp1 < lp0 || (lp1 == lp0 && pe1 < pe0)) {
    std::swap(pe0, pe1);
    std::swap(lp0, lp1);
  }
  r->pedg[0] = pe0;
  r->loop[0] = lp0;
  r->pedg[1] = pe1;
  r->loop[1] = lp1;
}

// Two is the limit because pedg has two slots and the points take three dval slots each, at most
// six here.
int ClampCount(int n) { return n < 0 ? 0 : (n > 2 ? 2 : n); }

// The entity named by kind: 3 face, 5 pre-edge, 6 edge; its trailing values
// per program.
void FillByKind(PuErrRec* r, int kind, const char* face, const char* pe, const char* edge, va_list* ap, int* nd) {
  // A null program means that the code has no form for this kind. Then, as for a kind other than
  // 3, 5 or 6, nothing more is read and the slots stay 0.
  if (kind == 3 && face) Fill(r, face, ap, nd);
  if (kind == 5 && pe) Fill(r, pe, ap, nd);
  if (kind == 6 && edge) Fill(r, edge, ap, nd);
}

void FillSpecial(PuErrRec* r, va_list* ap) {
  int nd = 0;
  const int code = r->errnum;
  if (code == 9 || code == 26) {
    // The five integers also stay in ival. ival[2] is the kind, ival[3] the entity's index and
    // ival[4] the shell or loop that holds it, which edges and vertices don't need.
    Fill(r, "01234", ap, &nd);
    switch (r->ival[2]) {
      case 3:
        r->face[0] = r->ival[3];
        r->shell[0] = r->ival[4];
        break;
      case 5:
        r->pedg[0] = r->ival[3];
        r->loop[0] = r->ival[4];
        break;
      case 6: r->edg[0] = r->ival[3]; break;
      case 7: r->vtx[0] = r->ival[3]; break;
      default: break;
    }
  } else if (code >= 10 && code <= 13) {
    // The kind comes first because it decides which arguments follow. It is kept in ival[3], where
    // WriteChosen looks for it with codes 10 to 13.
    r->ival[3] = va_arg(*ap, int);
    FillByKind(r, r->ival[3], "SF", "LP", "E", ap, &nd);
  } else if (code == 14) {
    // The kind goes to ival[4] here, since the programs below use ival[2] and ival[3] for the two
    // values of the message.
    r->ival[4] = va_arg(*ap, int);
    FillByKind(r, r->ival[4], "SF23", "LP23", "E23", ap, &nd);
  } else if (code == 15) {
    r->ival[4] = va_arg(*ap, int);
    FillByKind(r, r->ival[4], nullptr, "LP23", "E23", ap, &nd);
  } else if (code == 16) {
    r->ival[3] = va_arg(*ap, int);
    FillByKind(r, r->ival[3], nullptr, "LP2", "E2", ap, &nd);
  } else if (code == 216 || code == 728) {
    FillPEdgPair(r, ap);
    // The two distances follow the four pair integers, so they must be read after FillPEdgPair.
    if (code == 216) Fill(r, "dd", ap, &nd);
  } else if (code == 317) {
    Fill(r, "B", ap, &nd);
    r->ival[2] = va_arg(*ap, int);
    r->ival[3] = va_arg(*ap, int);
    // The counts are stored as given and only the reading is limited. With counts 1 and 2, one
    // pre-edge and then six doubles are read; the pre-edges must come first because the list is
    // read in sequence.
    const int n = ClampCount(r->ival[2]), m = ClampCount(r->ival[3]);
    for (int i = 0; i < n; ++i) r->pedg[i] = va_arg(*ap, int);
    for (int i = 0; i < 3 * m; ++i) r->dval[i] = va_arg(*ap, double);
  } else if (code == 329) {
    Fill(r, "L", ap, &nd);
    r->ival[3] = va_arg(*ap, int);
    const int m = ClampCount(r->ival[3]);
    for (int i = 0; i < 3 * m; ++i) r->dval[i] = va_arg(*ap, double);
  } else if (code == 335) {
    Fill(r, "Lldddddd", ap, &nd);
    // The two points lie one after the other in dval[0..2] and dval[3..5]. For (0,0,0) and (3,4,0)
    // the distance is 5, and ival[3] becomes 2 if JgTolPoint is at most 5, otherwise 1.
    const double dx = r->dval[0] - r->dval[3], dy = r->dval[1] - r->dval[4], dz = r->dval[2] - r->dval[5];
    r->ival[3] = std::sqrt(dx * dx + dy * dy + dz * dz) >= JgTolPoint ? 2 : 1;
  }
}

}  // namespace

void PuErrSet(int type, int errnum, JsApplTopTable* toptbl, ...) {
  if (!JgChkErrCb) return;
  PuErrRec rec;
  // Slots that a code doesn't use therefore read as 0, which is also a valid index. A callback
  // must go by errnum to know which slots mean something.
  std::memset(&rec, 0, sizeof rec);
  rec.errnum = errnum;
  rec.type = type;
  rec.toptbl = toptbl;
  va_list ap;
  va_start(ap, toptbl);
  if (IsSpecial(errnum)) {
    FillSpecial(&rec, &ap);
  } else if (const char* prog = SlotProgram(errnum)) {
    int nd = 0;
    Fill(&rec, prog, &ap, &nd);
  } else {
    GuiPrintf("PuErrSet: Invalid errnum(%d)", errnum);
  }
  va_end(ap);
  JgChkErrCb(&rec);
}
