// The message texts of the check error records: one text (or a few, chosen
// by a kind or flag of the record) per code, filled from the record's slots.
#include "table/check/TtChkErrStr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JkStr.h"
#include "geom/GeomNames.h"
#include "table/TopTable.h"
#include "table/TopoErr.h"
#include "table/check/PuErr.h"

// With 1, entity tokens show database identifiers. With another value they show the table indices
// stored in the record.
int JgTtShwIndxTyp = 1;

namespace {

// A text and its arguments. Arguments are blank-separated tokens:
//   V E L L2 PE PE2 S S2 F F2 SH   an entity slot, shown by JgTtShwIndxTyp
//   the same prefixed with r        the slot's raw value
//   i0..i4, d0..d11                 ival and dval slots
struct Text {
  // Find returns the first entry with the code, so a second entry for it in the same table would
  // never be used.
  int code;
  // Conversions take the arguments by position. Integers need a plain %d, because Format passes an
  // int to snprintf and an l before the d would ask for a long.
  const char* fmt;
  // The order follows the text, not the slots: code 7 lists "i0 i1 i3 i2" because its text names
  // ival[3] before ival[2]. A slot may be named twice, and at most 12 tokens are read.
  const char* args;
};

// Texts that depend on nothing but the code.
constexpr Text kTexts[] = {
    {3, "Unable to get [%d]th geometry from toptbl->list_geom", "i0"},
    {4, "toptbl->list_geom is empty", ""},
    {7, "Geom[%d](idx=%d): count(=%d) is different with actual use count(=%d)", "i0 i1 i3 i2"},
    {8, "DELETED Geom[%d](idx=%d) is referenced by some(%d) entities", "i0 i1 i2"},
    {17, "Shell[%d]/F[%d] has surface marked as torus, but it's a sphere", "S F"},
    {18, "Shell[%d]/F[%d] surface type may be wrong", "S F"},
    {21, "Unable to get [%d]th object from toptbl->list_idxs", "i0"},
    {22, "toptbl->list_idxs is empty", ""},
    {25, "DbIdx[%d](idx=%d):Use count(%d) is different with actual count(%d)", "i0 i1 i3 i2"},
    {101, "Unable to get [%d]th vertex from toptbl->vrtx_list", "rV"},
    {102, "toptbl->tbl_vrtx is empty", ""},
    {104, "V[%d] has old app data", "V"},
    {105, "Unable to get the [%d]th edge entity from V[%d]", "rE V"},
    {106, "V[%d]->edges is empty", "V"},
    {107, "V[%d] is pointing edge E[%d] but reverse is not", "V E"},
    {108, "V[%d] is pointing deleted edge E[%d]", "V E"},
    {109, "V[%d] is pointing edge E[%d] more than once", "V E"},
    {110, "Deviation too large: V[%d] to E[%d](=%lf > V[%d].tol=%lf)", "V E d0 V d1"},
    {111, "Deviation too large: V[%d] to L[%d]/PE[%d] (=%lf > V[%d].tol=%lf)", "V L PE d0 V d1"},
    {113, "V[%d] gap value is outdated(=%lf), should be(=%lf)", "V d1 d0"},
    {114, "V[%d]->shape_indx is wrong(=%d, max=%d)", "V rSH rSH2"},
    {115, "V[%d] has more than 2 incident edges attached to one face", "V"},
    {116, "V[%d] owned by multiple shells", "V"},
    {117, "V[%d] is owned by multiple loops in the same face", "V"},
    {118, "V[%d]->mod is invalid", "V"},
    {119, "V[%d]->db_idx is invalid", "rV"},
    {201, "Unable to get [%d]th edge from toptbl->tbl_edge", "rE"},
    {202, "toptbl->tbl_edge is empty", ""},
    {204, "E[%d] has old app data", "E"},
    {205, "E[%d]->list_img is empty", "E"},
    {206, "Unable to get a 3D curve from E[%d]", "E"},
    {207, "Unable to get [%d]th pre_image from E[%d]", "rPE E"},
    {208, "E[%d]->list_img[%d] is DELETED, E[%d] is not", "E rPE E"},
    {209, "E[%d] is too short(=%lf<%lf)", "E d0 d1"},
    {210, "Adjacent face near E[%d] have wrong outward normal", "E"},
    {211, "E[%d] is pointing deleted or invalid V[%d]", "E V"},
    {212, "E[%d] is pointing to V[%d], but reverse is not", "E V"},
    {213, "E[%d]->list_img[%d](=%d/%d)->edg_indx is not E[%d]", "E i2 L PE E"},
    {214, "E[%d] has two identical pre_edges: L[%d]/PE[%d]", "E L PE"},
    {215, "E[%d] not marked as seam (incident pre_edges: L[%d]/PE[%d], L[%d]/PE[%d])", "E L PE L2 PE2"},
    {216, "Deviation too large : L[%d]/PE[%d] to L[%d]/PE[%d](=%f>%5.3f)", "L PE L2 PE2 d0 d1"},
    {217, "E[%d] gap value is outdated(=%lf), should be(=%lf)", "E d1 d0"},
    {218, "E[%d] is flagged as J_TYP_EDG_DEGEN, but actually it's not", "E"},
    {219, "E[%d] is flagged as J_TYP_EDG_SEAM, but actually it's not", "E"},
    {220, "E[%d] sharing curve with other shell", "E"},
    {221, "E[%d] is shared by difference shells", "E"},
    {222, "E[%d] is owned by multiple loops in the same face", "E"},
    {223, "E[%d]->mod is invalid", "E"},
    {224, "E[%d]->db_idx is invalid", "rE"},
    {225, "E[%d]->interval is invalid", "E"},
    {226, "E[%d]->type is invalid", "E"},
    {227, "E[%d] continuity flag is invalid", "E"},
    {228, "E[%d] exact flag is invalid", "E"},
    {229, "E[%d]->sorted is invalid", "E"},
    {301, "Unable to get [%d]th loop from toptbl->tbl_loop", "rL"},
    {302, "toptbl->tbl_loop is empty", ""},
    {304, "L[%d] has old app data", "L"},
    {305, "Unable to get surface from L[%d]", "L"},
    {306, "L[%d]->list_uvcv is NULL", "L"},
    {307, "L[%d]->box is not set or has wrong values", "L"},
    {308, "L[%d]->box.x.min=max", "L"},
    {309, "L[%d]->box.y.min=max", "L"},
    {310, "L[%d]->box is wrong", "L"},
    {311, "L[%d] is oriented wrong", "L"},
    {312, "Parent face of L[%d] does not contain it", "L"},
    {313, "L[%d]->list_uvcv[%d]->loop_index is not L[%d]", "L PE L"},
    {314, "Unable to get L[%d]->list_uvcv[%d]", "L rPE"},
    {315, "L[%d]->list_uvcv[%d] is DELETED but referenced", "L PE"},
    {316, "L[%d] not closed: Gap between PE[%d] and PE[%d] is %lf in uv, %lf in 3D", "L PE PE2 d0 d1"},
    {318, "L[%d]->lp_nxt(=L%d) is not outside of L[%d]", "L L2 L"},
    {319, "L[%d]->lp_in(=L%d) is not inside of L[%d]", "L L2 L"},
    {320, "L[%d] is found when traversing nested and sibling loops", "L"},
    {321, "L[%d] is an outer loop but lp_nxt!=-1", "L"},
    {322, "L[%d] is an inner loop but lp_in!=-1", "L"},
    {323, "L[%d]->mod is invalid", "L"},
    {324, "L[%d]->db_idx is invalid", "rL"},
    {325, "L[%d]->box is invalid", "L"},
    {326, "L[%d]->lp_nxt is invalid", "L"},
    {327, "L[%d]->lp_in is invalid", "L"},
    {401, "Unable to get [%d]th shape from toptbl->tbl_shape", "rSH"},
    {402, "toptbl->tbl_shape is empty", ""},
    {404, "Shape[%d] has old app data", "SH"},
    {405, "Shape[%d]->mod is invalid", "SH"},
    {406, "Shape[%d]->db_idx is invalid", "rSH"},
    {407, "Shape[%d] shl_indx is invalid", "SH"},
    {408, "Shape[%d] is void", "SH"},
    {409, "Shape[%d] should merge with first shape (more than one shape)", "SH"},
    {501, "Unable to get [%d]th shell from toptbl->tbl_shell", "rS"},
    {502, "toptbl->tbl_shell is empty", ""},
    {504, "Shell[%d] has old app data", "S"},
    {505, "Unable to get [%d]th face from Shell[%d]", "rF S"},
    {506, "Shell[%d] is DELETED, but its list_face[%d] is not DELETED", "S F"},
    {507, "Shell[%d]->list_face[%d] can not be traced from F[%d]", "S F F2"},
    {508, "Shell[%d]->shl_in(=Shell[%d]) is not inside of Shell[%d]", "S S2 S"},
    {509, "Shell[%d]->shl_nxt(=Shell[%d]) is not outside of Shell[%d]", "S S2 S"},
    {510, "Shell[%d]->list_face is empty", "S"},
    {511, "Shell[%d]->list_face[*all*] are DELETED, but shell is not DELETED", "S"},
    {512, "Shell[%d] is not referenced in any shape", "S"},
    {513, "Shell[%d] is found when traversing nested and sibling shells", "S"},
    {514, "Shell[%d] should not be an inner shell", "S"},
    {515, "Shell[%d]->mod is invalid", "S"},
    {516, "Shell[%d]->db_idx is invalid", "rS"},
    {517, "Shell[%d]->shl_in is invalid", "S"},
    {518, "Shell[%d]->shl_nxt is invalid", "S"},
    {519, "Shell[%d]->comp_out is invalid", "S"},
    {520, "Shell[%d]->layer is invalid", "S"},
    {521, "Shell[%d]->is_blanked is invalid", "S"},
    {522, "Shell[%d]->at_custom is invalid", "S"},
    {523, "Shell[%d]->box is invalid", "S"},
    {524, "Shell[%d]->open_flag is invalid", "S"},
    {525, "Shell[%d]->open_flag is wrong", "S"},
    {602, "Shell[%d]/F[%d] has old app data", "S F"},
    {603, "Shell[%d]/F[%d] has box[%lf,%lf,%lf]-[%lf,%lf,%lf], which is wrong", "S F d0 d1 d2 d3 d4 d5"},
    {604, "Shell[%d]/F[%d] has box[%lf,%lf,%lf]-[%lf,%lf,%lf], which is not tight", "S F d0 d1 d2 d3 d4 d5"},
    {605, "Shell[%d]->list_face[%d]->shell_indx(=%d) is not Shell[%d]", "S F rS2 S"},
    {606, "Shell[%d]/F[%d] sharing surface with other shell", "S F"},
    {607, "Shell[%d]/F[%d]->mod is invalid", "S F"},
    {608, "Shell[%d]/F[%d]->db_idx is invalid", "rS rF"},
    {609, "Shell[%d]/F[%d]->label is invalid", "S F"},
    {610, "Shell[%d]/F[%d]->surf is invalid", "S F"},
    {611, "Shell[%d]/F[%d]->box is invalid", "S F"},
    {612, "Shell[%d]/F[%d]->face_dir is invalid", "S F"},
    {613, "Shell[%d]/F[%d]->solid_side is invalid", "S F"},
    {614, "Shell[%d]/F[%d]->lp_indx is invalid", "S F"},
    {615, "Shell[%d]/F[%d]->ft_indx is invalid", "S F"},
    {616, "Shell[%d]/F[%d]->comp_indx_in is invalid", "S F"},
    {617, "Shell[%d]/F[%d]->comp_indx_out is invalid", "S F"},
    {702, "L[%d]/PE[%d] has old app data", "L PE"},
    {703, "L[%d]/PE[%d]->edge_dir is wrong(E[%d])", "L PE E"},
    {704, "End of L[%d]/PE[%d] does not match start of next edge(E[%d])", "L PE E"},
    {705, "L[%d]/PE[%d]->edg_indx is DELETED(E%d)", "L PE E"},
    {706, "L[%d]/PE[%d]->loop_dir is wrong (prev=L[%d]/PE[%d])", "L PE L PE2"},
    {707, "L[%d] is DELETED, but its pre-edge is not", "L"},
    {708, "L[%d] has unlinked, undeleted or linked but not cyclic pre-edge", "L"},
    {709, "L[%d]/PE[%d]->next is out of range(0<=n<%d) or deleted", "L PE i2"},
    {710,
     "L[%d]/PE[%d] is out of surface boundary[Cv(%3.1lf,%3.1lf)-(%3.1lf,%3.1lf), "
     "Sf(%3.1lf,%3.1lf)-(%3.1lf,%3.1lf)]",
     "L PE d0 d1 d2 d3 d4 d5 d6 d7"},
    {711, "Unable to get uv curve of L[%d]/PE[%d]", "L PE"},
    {712, "L[%d]/PE[%d]->interval.min=max", "L PE"},
    {713, "L[%d]/PE[%d]->mod is invalid", "L PE"},
    {714, "L[%d]/PE[%d]->db_idx is invalid", "rL rPE"},
    {715, "L[%d]/PE[%d]->interval is invalid", "L PE"},
    {716, "L[%d]/PE[%d]->edge_dir is invalid", "L PE"},
    {717, "L[%d]/PE[%d]->loop_dir is invalid", "L PE"},
    {725, "Error occured in evaluating geometry of E[%d]", "E"},
    {726, "Error occured in JkDistPntCrv from V[%d] to E[%d]", "V E"},
    {727, "Error occured in JkDistPntCrv from V[%d] to L[%d]/PE[%d]", "V L PE"},
    {728, "Error occured in comparing two uv curves L[%d]/PE[%d] and L[%d]/PE[%d]", "L PE L2 PE2"},
};

// The fatal-stop texts, written only for a record of type 3.
constexpr Text kFatalTexts[] = {
    {1, "Fatal Error: could not proceed checking", ""},
    {5, "Fatal Error: could not proceed checking due to error in listgeom", ""},
    {23, "Fatal Error: could not proceed checking due to error in list_idxs", ""},
    {103, "Fatal Error: could not proceed checking due to error in a vertex", ""},
    {203, "Fatal Error: could not proceed checking due to error in a edge", ""},
    {303, "Fatal Error: could not proceed checking due to error in a loop", ""},
    {403, "Fatal Error: could not proceed checking due to error in a shape", ""},
    {503, "Fatal Error: could not proceed checking due to error in a shell", ""},
    {601, "Fatal Error: could not proceed checking due to error in a face", ""},
    {701, "Fatal Error: could not proceed checking due to error in a pre-edge", ""},
};

const Text* Find(const Text* first, const Text* last, int code) {
  // The range is half open, so last is one past the final entry and is never read.
  for (const Text* t = first; t != last; ++t) {
    if (t->code == code) return t;
  }
  return nullptr;
}

// The database identifier of a record: the document object (db) of its
// list_idxs entry, as the entity accessors answer it;
// -1 when it has none or a read fails.
int DbIdOf(JsApplTopTable* tt, const JsTtEntBase* rec) {
  // A negative db_idx stands for an entity without a list_idxs entry, so the list isn't read for
  // it.
  if (!rec || rec->db_idx < 0) return -1;
  JsDbIdx* idx = nullptr;
  if (JkTtGetPtr(tt->list_idxs, rec->db_idx, &idx) != 0) return -1;
  return idx->db;
}

// T must convert to JsTtEntBase, because DbIdOf reads db_idx through that type. It must also be
// the record type that the list holds, since the pointer read from the list is taken as a T.
template <class T>
int DbIdIn(JsApplTopTable* tt, JsListObj* list, int i) {
  T* rec = nullptr;
  // The null test has to come first, as the bound reads list->count. An index equal to count is
  // already outside, and each failure shows as -1 in the text instead of stopping it.
  if (!list || i < 0 || i >= list->count || JkTtGetPtr(list, i, &rec) != 0) return -1;
  return DbIdOf(tt, rec);
}

// A face index counts within its shell's list_face, not within a table of the whole model, so the
// shell must be found first. A bad shell index gives -1 before shl is used.
int FaceDbId(JsApplTopTable* tt, int shell, int face) {
  JsShell* shl = nullptr;
  if (shell < 0 || shell >= JkTtCount(tt->tbl_shell) || JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return -1;
  return DbIdIn<JsFace>(tt, shl->list_face, face);
}

// As with faces, pe is a position in the loop's list_uvcv. The same pe in another loop is another
// pre-edge, so the loop slot must be right too.
int PEdgDbId(JsApplTopTable* tt, int loop, int pe) {
  JsLoop* lp = nullptr;
  if (loop < 0 || loop >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return -1;
  return DbIdIn<JsPreEdge>(tt, lp->list_uvcv, pe);
}

// The shown value of an entity token: its slot raw, or its identifier.
int Shown(const PuErrRec* r, const std::string& tok, bool raw) {
  JsApplTopTable* tt = r->toptbl;
  // With JgTtShwIndxTyp 1 and vtx[0] 7, the token V shows the identifier of vertex 7, while rV
  // shows 7 itself. Texts about entries that can't be read or a bad db_idx use the raw form, as an
  // identifier couldn't be found there.
  const bool byId = !raw && JgTtShwIndxTyp == 1;
  // Without a table no identifier can be looked up, so the answer is -1 and tt is not
  // dereferenced. The index form needs no table.
  if (tok == "V") return byId ? (tt ? DbIdIn<JsVertex>(tt, tt->tbl_vrtx, r->vtx[0]) : -1) : r->vtx[0];
  if (tok == "E") return byId ? (tt ? DbIdIn<JsEdge>(tt, tt->tbl_edge, r->edg[0]) : -1) : r->edg[0];
  if (tok == "L" || tok == "L2") {
    const int lp = r->loop[tok == "L" ? 0 : 1];
    return byId ? (tt ? DbIdIn<JsLoop>(tt, tt->tbl_loop, lp) : -1) : lp;
  }
  if (tok == "PE" || tok == "PE2") {
    const int k = tok == "PE" ? 0 : 1;
    // PE goes with loop[0] and PE2 with loop[1]. A code that names two pre-edges of one loop must
    // therefore have both loop slots filled, which the slot letter B does in PuErrSet.
    return byId ? (tt ? PEdgDbId(tt, r->loop[k], r->pedg[k]) : -1) : r->pedg[k];
  }
  if (tok == "S" || tok == "S2") {
    const int s = r->shell[tok == "S" ? 0 : 1];
    return byId ? (tt ? DbIdIn<JsShell>(tt, tt->tbl_shell, s) : -1) : s;
  }
  if (tok == "F" || tok == "F2") {
    const int k = tok == "F" ? 0 : 1;
    // F2 is looked up in shell[1], so code 507, whose two faces share a shell, fills both shell
    // slots through the letter T.
    return byId ? (tt ? FaceDbId(tt, r->shell[k], r->face[k]) : -1) : r->face[k];
  }
  if (tok == "SH") return byId ? (tt ? DbIdIn<JsShape>(tt, tt->tbl_shape, r->shape[0]) : -1) : r->shape[0];
  // The second shape slot is shown as it is in both modes: code 114 prints it as the maximum,
  // which is a number and not an entity.
  if (tok == "SH2") return r->shape[1];
  return 0;
}

// Format picks the member by the conversion: %s takes s, and the numeric ones take d when isDouble
// is set and i otherwise. The defaults print as 0 or as an empty text.
struct Arg {
  bool isDouble = false;
  bool isText = false;
  int i = 0;
  double d = 0.0;
  // Not owned: the characters must stay alive until Format has returned.
  const char* s = "";
};

// The tests run from the value tokens to the entity tokens. The digit after i or d marks a slot,
// and what is left is an entity name, raw if it starts with r. A name that Shown doesn't know
// prints as 0.
Arg ArgOf(const PuErrRec* r, const std::string& tok) {
  Arg a;
  if (tok.size() >= 2 && tok[0] == 'i' && tok[1] >= '0' && tok[1] <= '4') {
    a.i = r->ival[tok[1] - '0'];
  } else if (tok.size() >= 2 && tok[0] == 'd' && tok[1] >= '0' && tok[1] <= '9') {
    // atoi reads the whole number, so "d11" gives slot 11 although the test above looks at one
    // digit. A number past 11 gives 0.0 and doesn't read outside dval.
    const int k = std::atoi(tok.c_str() + 1);
    a.isDouble = true;
    a.d = (k >= 0 && k < 12) ? r->dval[k] : 0.0;
  } else if (tok[0] == 'r') {
    // The r is cut off before the lookup: "rPE2" becomes "PE2" with raw set, which answers
    // pedg[1].
    a.i = Shown(r, tok.substr(1), true);
  } else {
    a.i = Shown(r, tok, false);
  }
  return a;
}

// Formats fmt conversion by conversion: each %d, %f, %lf (with flags, width
// and precision) or %s takes the next argument; "%%" is a percent sign.
void Format(const char* fmt, const Arg* args, int nargs, char* buf) {
  // The text grows in a string of free length, and the limit of the caller's buffer is applied
  // once, by the copy at the end.
  std::string out;
  int next = 0;
  for (const char* p = fmt; *p;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    // q runs over flags, width, precision and l up to the conversion letter. For "%5.3f)" it stops
    // at f, and spec becomes "%5.3f". The end of the text has to be tested apart, because strchr
    // also finds the terminating null.
    const char* q = p + 1;
    while (*q && std::strchr("-+ #0123456789.l", *q)) ++q;
    // A text that ends inside a conversion loses that piece, but what was collected before it is
    // still written.
    if (!*q) break;
    const std::string spec(p, static_cast<size_t>(q - p + 1));
    const char conv = *q;
    p = q + 1;
    // A conversion with no argument left prints nothing and the text goes on, so args is never
    // read past nargs.
    if (next >= nargs) continue;
    const Arg& a = args[next++];
    // snprintf cuts each piece to 127 characters. That matters for %lf, where a value like 1e300
    // needs more than 300.
    char piece[128];
    // Here the plain "%s" is used instead of spec, so a width or precision in the text has no
    // effect on strings.
    if (conv == 's') {
      std::snprintf(piece, sizeof piece, "%s", a.s);
    } else if (conv == 'f' || conv == 'e' || conv == 'g') {
      // The value is converted to double when the argument is an integer, since snprintf must get
      // the type its conversion names.
      std::snprintf(piece, sizeof piece, spec.c_str(), a.isDouble ? a.d : static_cast<double>(a.i));
    } else {
      // The opposite case: a double shown with %d loses its fraction, so 2.9 prints as 2.
      std::snprintf(piece, sizeof piece, spec.c_str(), a.isDouble ? static_cast<int>(a.d) : a.i);
    }
    out += piece;
  }
  JkStrCpy(buf, out.c_str(), kTtChkErrStrSize);
}

void Write(const PuErrRec* r, const char* fmt, const char* argSpec, char* buf) {
  // The longest list in kTexts, that of code 710, has 10 tokens. Tokens past the twelfth would be
  // ignored and their conversions left out.
  Arg args[12];
  int n = 0;
  std::string spec(argSpec);
  size_t pos = 0;
  while (pos < spec.size() && n < 12) {
    // Code 110 has "V E d0 V d1", which makes five arguments. With plain indices, vertex 4, edge
    // 9, d0 0.5 and d1 0.1, the text ends in "V[4] to E[9](=0.500000 > V[4].tol=0.100000)".
    const size_t end = spec.find(' ', pos);
    const std::string tok = spec.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // Empty pieces between doubled blanks are skipped, so they don't take the place of an
    // argument.
    if (!tok.empty()) args[n++] = ArgOf(r, tok);
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  Format(fmt, args, n, buf);
}

// Texts chosen by a kind or flag of the record. False when the code is not
// one of them.
bool WriteChosen(const PuErrRec* r, char* buf) {
  // True means that the code belongs here, not that a text was written. For a kind without a form
  // buf keeps the empty text set by TtChkErrStr, and the search in kTexts doesn't follow.
  const int code = r->errnum;
  // The entity forms of the curve and surface data codes, by kind.
  auto byKind = [&](int kind, const char* edge, const char* pe, const char* face) {
    // The kinds are those of PuErrSet's FillByKind, which has filled the slots that these token
    // lists read.
    if (kind == 6 && edge) Write(r, edge, "E", buf);
    if (kind == 5 && pe) Write(r, pe, "L PE", buf);
    if (kind == 3 && face) Write(r, face, "S F", buf);
  };
  switch (code) {
    case 6:
      // ival[2] counts the deleted entities that still refer to the geometry. With ival 3, 17, 2
      // the text is "Geom[3](idx=17) is not referenced (referenced by 2 deleted entity(s))"; with
      // 0 the bracket is left out.
      if (r->ival[2] > 0) {
        Write(r, "Geom[%d](idx=%d) is not referenced (referenced by %d deleted entity(s))", "i0 i1 i2", buf);
      } else {
        Write(r, "Geom[%d](idx=%d) is not referenced", "i0 i1", buf);
      }
      return true;
    case 24:
      // As for code 6, but the text names ival[3] and ival[4] before the count in ival[2], hence
      // the order of the tokens.
      if (r->ival[2] > 0) {
        Write(r, "DbIdx[%d](idx=%d, cnt=%d, db=%d) is not referenced (referenced by %d deleted entity(s))",
              "i0 i1 i3 i4 i2", buf);
      } else {
        Write(r, "DbIdx[%d](idx=%d, cnt=%d, db=%d) is not referenced.", "i0 i1 i3 i4", buf);
      }
      return true;
    case 9:
    case 26:
      // The kind is in ival[2] here, and FillSpecial has already copied the index and its owner to
      // the entity slots. That is why the usual tokens work and follow JgTtShwIndxTyp.
      switch (r->ival[2]) {
        case 7: Write(r, "          It is referenced by V[%d]", "V", buf); break;
        case 6: Write(r, "          It is referenced by E[%d]", "E", buf); break;
        case 5: Write(r, "          It is referenced by L[%d]/PE[%d]", "L PE", buf); break;
        case 3: Write(r, "          It is referenced by Shell[%d]/F[%d]", "S F", buf); break;
        default: break;
      }
      return true;
    case 10:
      // Codes 10 to 13 carry the kind in ival[3], not in ival[4] as codes 14 and 15 do.
      byKind(r->ival[3], "E[%d]->knots is NULL", "L[%d]/PE[%d]->knots is NULL", "Shell[%d]/F[%d]->knots is NULL");
      return true;
    case 11:
      byKind(r->ival[3], "E[%d]->knots value is invalid", "L[%d]/PE[%d]->knots value is invalid",
             "Shell[%d]/F[%d]->knots value is invalid");
      return true;
    case 12:
      byKind(r->ival[3], "E[%d] is invalid(num_kt != num_cp + order)",
             "L[%d]/PE[%d] is invalid(num_kt != num_cp + order)",
             "Shell[%d]/F[%d] is invalid(num_kt != num_cp + order)");
      return true;
    case 13:
      byKind(r->ival[3], "E[%d]->cp.list and knots locations are wrong",
             "L[%d]/PE[%d]->cp.list and knots locations are wrong",
             "Shell[%d]/F[%d]->cp.list and knots locations are wrong");
      return true;
    case 14: {
      static const char* kPlane[] = {"POINT", "LINE", "PLANE", "3D"};
      const int now = r->ival[2], want = r->ival[3];
      // Both values must be from 1 to 4, because one format serves both. Values 3 and 4 print as
      // "(=PLANE) is wrong(should be 3D)", while 0 and 3 print as the numbers 0 and 3.
      const bool named = now >= 1 && now <= 4 && want >= 1 && want <= 4;
      const int kind = r->ival[4];
      const char* ent = kind == 6 ? "E[%d]" : kind == 5 ? "L[%d]/PE[%d]" : kind == 3 ? "Shell[%d]/F[%d]" : nullptr;
      // For another kind the text stays empty, but the code still counts as handled.
      if (!ent) return true;
      const char* entArgs = kind == 6 ? "E" : kind == 5 ? "L PE" : "S F";
      std::string fmt = std::string(ent) +
                        (named ? "->cp.plane(=%s) is wrong(should be %s)" : "->cp.plane(=%d) is wrong(should be %d)");
      // Four are enough: at most two for the entity, L and PE or S and F, and two for the values.
      Arg args[4];
      int n = 0;
      std::string spec(entArgs);
      // For "L PE" the tokens start at 0 and 3. After the last one, end is the size 4 and pos
      // becomes 5, which ends the loop.
      for (size_t pos = 0; pos <= spec.size();) {
        size_t end = spec.find(' ', pos);
        if (end == std::string::npos) end = spec.size();
        args[n++] = ArgOf(r, spec.substr(pos, end - pos));
        pos = end + 1;
      }
      // The number is set in both cases and the name only when both values have one, so each
      // argument fits the %s or %d chosen above.
      for (int v : {now, want}) {
        Arg& a = args[n++];
        a.i = v;
        a.isText = named;
        a.s = named ? kPlane[v - 1] : "";
      }
      Format(fmt.c_str(), args, n, buf);
      return true;
    }
    case 15: {
      const int kind = r->ival[4];
      // Faces have no text for this code, just as FillSpecial reads no face arguments for it.
      if (kind != 6 && kind != 5) return true;
      std::string fmt =
          kind == 6 ? "E[%d]->cv->type(=%s:%d) may be wrong%s" : "L[%d]/PE[%d]->cv->type(=%s:%d) may be wrong%s";
      // The longest case needs all five: loop, pre-edge, method name, method number and the
      // closing remark.
      Arg args[5];
      int n = 0;
      if (kind == 6) {
        args[n++] = ArgOf(r, "E");
      } else {
        args[n++] = ArgOf(r, "L");
        args[n++] = ArgOf(r, "PE");
      }
      // The name is copied and cut to 32 characters. The array is declared in this block because
      // args points to it until Format returns.
      char method[33];
      JkStrCpy(method, JkCurvMethodStr(r->ival[2]), sizeof method);
      args[n].isText = true;
      args[n++].s = method;
      args[n++].i = r->ival[2];
      args[n].isText = true;
      // Each value except 0 and 1 gives an empty remark, so the text then ends after "may be
      // wrong".
      args[n++].s = r->ival[3] == 0   ? "(the curve is NOT circular arc)"
                    : r->ival[3] == 1 ? "(the curve is circular arc)"
                                      : "";
      Format(fmt.c_str(), args, n, buf);
      return true;
    }
    case 16:
      // ival[2] is the closed flag that was found. For an edge each nonzero value counts as
      // closed, while the pre-edge form tells three values apart.
      if (r->ival[3] == 6) {
        Write(r,
              r->ival[2] != 0 ? "E[%d]->cv->closed is CLOSED, actually it's not."
                              : "E[%d]->cv->closed is OPEN, however, end points are too close",
              "E", buf);
      } else if (r->ival[3] == 5) {
        const char* texts[] = {"L[%d]/PE[%d]->cv->closed is OPEN, however, end points are too close",
                               "L[%d]/PE[%d]->cv->closed is CLOSED, actually it's not",
                               "L[%d]/PE[%d]->cv->closed is invalid (attached edge is degenerate)"};
        // The flag is the index into texts, so it is tested first: 0 is open, 1 closed and 2 the
        // invalid case. Another value leaves the text empty.
        if (r->ival[2] >= 0 && r->ival[2] <= 2) Write(r, texts[r->ival[2]], "L PE", buf);
      }
      return true;
    case 112:
      // A negative index can't be looked up and would show as -1 in identifier mode, so rSH prints
      // the stored number, for example -3.
      if (r->shape[0] < 0) {
        Write(r, "V[%d]->shape_indx is not set(=%d)", "V rSH", buf);
      } else {
        Write(r, "V[%d] is pointing shape[%d] but shape doesn't contain the vertex", "V SH", buf);
      }
      return true;
    case 317:
      // ival[2] is the number of pre-edges the caller gave. The slots hold at most two, so a count
      // of 3 gets the general text, as 0 does.
      if (r->ival[2] == 1) {
        Write(r, "L[%d] has self-intersecting PE[%d]", "L PE", buf);
      } else if (r->ival[2] == 2) {
        Write(r, "L[%d] is self-intersecting: PE[%d] and PE[%d]", "L PE PE2", buf);
      } else {
        Write(r, "L[%d] is self-intersecting", "L", buf);
      }
      return true;
    // False sends TtChkErrStr on to kTexts, so a case added to this switch takes the place of an
    // entry there.
    default: return false;
  }
}

}  // namespace

// buf must have room for kTtChkErrStrSize characters, as the copies are limited by that size and
// not by a length from the caller.
int TtChkErrStr(const PuErrRec* rec, char* buf) {
  if (!buf) return TopoErrLog(TOPO_ERR_BAD_ARG, "TtChkErrStr");
  // The text is emptied before rec is tested, so a null rec and the codes that write nothing leave
  // a valid empty string.
  buf[0] = '\0';
  if (!rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "TtChkErrStr");
  constexpr const Text* kTextEnd = kTexts + sizeof kTexts / sizeof kTexts[0];
  constexpr const Text* kFatalEnd = kFatalTexts + sizeof kFatalTexts / sizeof kFatalTexts[0];
  if (const Text* f = Find(kFatalTexts, kFatalEnd, rec->errnum)) {
    // For a code of kFatalTexts with another type, such as code 1 with type 2, the text stays
    // empty and the answer is still 0.
    if (rec->type == 3) JkStrCpy(buf, f->fmt, kTtChkErrStrSize);
    return 0;
  }
  // The chosen texts come before kTexts because their codes need a kind or flag that a single
  // entry can't express.
  if (WriteChosen(rec, buf)) return 0;
  if (const Text* t = Find(kTexts, kTextEnd, rec->errnum)) {
    Write(rec, t->fmt, t->args, buf);
    return 0;
  }
  // An unknown code is reported in the text alone. The answer is 0 here too, so a caller can't
  // tell it from success by the return value.
  JkStrCpy(buf, "TtChkErrStr: wrong errnum", kTtChkErrStrSize);
  return 0;
}
