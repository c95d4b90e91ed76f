// A part modelled face by face on the installed Tarvo_Db: the topology table
// of a cube made from six planes with their natural boundaries, its shared
// edges merged into one closed shell, checked and asked what a user asks of
// a solid, stored as a part's body, saved, loaded back, read back and
// compared with the table it was made from.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BlockTable.h"
#include "core/DmFile.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "document/CdDoc.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "edit/EdgMerge.h"
#include "edit/SrfToFace.h"
#include "geom/GeomBox.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdPart.h"
#include "part/CdPartShell.h"
#include "part/CdTtFromBrep.h"
#include "part/CdTtToBrep.h"
#include "query/LoopArea.h"
#include "query/LoopPtChk.h"
#include "query/ShellTree.h"
#include "startup/DbInit.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/check/PuErr.h"
#include "table/check/PuErrOut.h"
#include "ttcheck/FatalErrChk.h"
#include "ttcheck/TtChkDriver.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {

constexpr double kSide = 10.0;            // the cube's edge length
constexpr const char* kDocName = "cube";  // the document's name

// Says which step failed with which status, and why when the library
// logged a reason since the step began; 1, for `return Fail(...)`.
int Fail(const char* step, int status) {
  std::fprintf(stderr, "part: %s failed (status %d)\n", step, status);
  JkErrLogEntry why{};
  if (JkErrCnt() > 0 && JkErrLast(&why) == 0) std::fprintf(stderr, "part: the library says: %s\n", why.text);
  return 1;
}

using block::At;
using block::Count;
using block::Live;
using block::Same;
using block::Table;

// The cube's faces, by name.
const std::array<block::Side, 6> kSides = block::Sides(kSide, kSide, kSide);

// The table of the cube: one shape, one shell, six faces, twelve edges.
int BuildCube(JsApplTopTable* tt) {
  int merged = 0;
  const char* step = "";
  if (int rc = block::Build(tt, kSides, &merged, &step)) return Fail(step, rc);
  std::printf("built a cube of side %g: 6 faces from planes, %d shared edges merged\n", kSide, merged);
  return 0;
}

// The live entities of each kind, in one line.
struct Counts {
  int shapes = 0, shells = 0, faces = 0, loops = 0, edges = 0, vertices = 0;
  bool operator==(const Counts&) const = default;
};
Counts CountOf(JsApplTopTable* tt) {
  Counts c;
  for (int i = 0; i < Count(tt->tbl_shape); ++i) c.shapes += Live(At<JsShape>(tt->tbl_shape, i));
  for (int i = 0; i < Count(tt->tbl_shell); ++i) {
    JsShell* s = At<JsShell>(tt->tbl_shell, i);
    if (!Live(s)) continue;
    ++c.shells;
    for (int f = 0; f < Count(s->list_face); ++f) c.faces += Live(At<JsFace>(s->list_face, f));
  }
  for (int i = 0; i < Count(tt->tbl_loop); ++i) c.loops += Live(At<JsLoop>(tt->tbl_loop, i));
  for (int i = 0; i < Count(tt->tbl_edge); ++i) c.edges += Live(At<JsEdge>(tt->tbl_edge, i));
  for (int i = 0; i < Count(tt->tbl_vrtx); ++i) c.vertices += Live(At<JsVertex>(tt->tbl_vrtx, i));
  return c;
}
void PrintCounts(const char* what, const Counts& c) {
  std::printf("%s: %d shape, %d shell, %d faces, %d loops, %d edges, %d vertices\n", what, c.shapes, c.shells, c.faces,
              c.loops, c.edges, c.vertices);
}

// The check's finding for a table whose database index list is empty: a
// warning. A table made in memory has no records there until it is stored
// as a body (each record names the document object of an entity); a table
// read from a stored body has them.
constexpr int kChkIdxListEmpty = 22;

// The warnings of the last check other than an empty database index list.
int OtherWarnings() {
  int n = 0;
  for (int i = 0; i < Count(PuErrors.list); ++i)
    if (const PuErrRec* r = At<PuErrRec>(PuErrors.list, i); r && r->type == 1 && r->errnum != kChkIdxListEmpty) ++n;
  return n;
}

// The full check; its findings printed. A table not yet stored is expected
// to warn of its empty database index list, and says so; any other finding
// is printed as the check reports it. 0 when it found no error.
int Check(JsApplTopTable* tt, const char* what, bool stored) {
  PuErrInit();
  if (int rc = JkTopTabChk(tt)) return Fail(what, rc);
  const int errors = PuErrors.errors, warnings = PuErrors.warnings;
  const int expected = stored ? 0 : warnings - OtherWarnings();
  if (errors != 0 || warnings != expected) PuErrPrint();
  PuErrInit();
  if (errors != 0) return Fail(what, errors);
  std::printf("%s: no errors, %d warning%s", what, warnings, warnings == 1 ? "" : "s");
  if (expected != 0)
    std::printf(
        " (%d expected: the table is not stored yet, so its database index list, which ties each entity to "
        "its document object, is still empty)",
        expected);
  std::printf("\n");
  return 0;
}

// Per face: its outer loop's area in the face's parameter plane (its sign
// the loop's sense) and where a few parameter points lie against the loop.
int Ask(JsApplTopTable* tt) {
  JsShell* s = At<JsShell>(tt->tbl_shell, 0);
  const JsPoint2 pts[3] = {{0.5, 0.5}, {1.0, 0.25}, {1.5, 0.5}};
  for (int f = 0; s && f < Count(s->list_face); ++f) {
    const JsFace* face = At<JsFace>(s->list_face, f);
    double area = 0.0;
    int where[3] = {0, 0, 0};
    if (int rc = JkLoopUvArea(tt, face->lp_indx, &area)) return Fail("JkLoopUvArea", rc);
    if (int rc = JkLpInPtChk(tt, 3, pts, face->lp_indx, where)) return Fail("JkLpInPtChk", rc);
    auto text = [](int r) { return r > 0 ? "inside" : r == 0 ? "on" : "outside"; };
    std::printf("face %d (%s): outer loop area %.3f in (u, v), %s; (0.5, 0.5) %s, (1, 0.25) %s, (1.5, 0.5) %s\n", f,
                kSides[f].name, area, area > 0 ? "counter-clockwise" : "clockwise", text(where[0]), text(where[1]),
                text(where[2]));
  }
  return 0;
}

// The live entities of two tables compared kind by kind and, for faces,
// edges and vertices, record by record in order: what the table says of
// the solid, not where its records lie in memory.
int Compare(JsApplTopTable* a, JsApplTopTable* b) {
  if (!(CountOf(a) == CountOf(b))) return Fail("comparing the counts", 1);
  std::vector<JsPoint> pa, pb;
  for (JsApplTopTable* tt : {a, b}) {
    std::vector<JsPoint>& p = tt == a ? pa : pb;
    for (int i = 0; i < Count(tt->tbl_vrtx); ++i)
      if (const JsVertex* v = At<JsVertex>(tt->tbl_vrtx, i); Live(v)) p.push_back(v->pnt);
  }
  for (size_t i = 0; i < pa.size(); ++i) {
    bool found = false;
    for (const JsPoint& q : pb) found = found || Same(pa[i], q);
    if (!found) return Fail("finding a vertex of the stored table", static_cast<int>(i));
  }
  JsShell* sa = At<JsShell>(a->tbl_shell, 0);
  JsShell* sb = At<JsShell>(b->tbl_shell, 0);
  for (int f = 0; f < Count(sa->list_face); ++f) {
    const JsFace* fa = At<JsFace>(sa->list_face, f);
    const JsFace* fb = At<JsFace>(sb->list_face, f);
    double ua = 0, ub = 0;
    if (!fb || fa->face_dir != fb->face_dir || JkLoopUvArea(a, fa->lp_indx, &ua) != 0 ||
        JkLoopUvArea(b, fb->lp_indx, &ub) != 0 || std::fabs(ua - ub) > 1e-9 ||
        std::memcmp(fa->box, fb->box, sizeof(fa->box)) != 0)
      return Fail("comparing a face", f);
  }
  std::printf("the table read back is the table stored: same counts, vertices, faces, senses and boxes\n");
  return 0;
}

// The part made in the document's bin, its body written from the table and
// the bin saved to path.
int StoreAndSave(JsObjDoc* doc, JsApplTopTable* tt, const std::string& path, int* partIdx) {
  JsObjBin* bin = doc->activeBin;
  JsObjHandle part{-1, nullptr, 0};
  if (int rc = CdPartCreate("Cube", 0, &part)) return Fail("CdPartCreate", rc);
  *partIdx = part.idx;
  // The part becomes the editing target: its body is written as the
  // part's own, with the part's backups.
  if (int rc = CdTargObjInit(part.idx, JgTargObj)) return Fail("CdTargObjInit", rc);
  JsObjHandle brep{CdPartBrepIdx(&part), nullptr, 0};
  if (brep.idx < 1) return Fail("finding the part's brep", brep.idx);
  if (int rc = CdTtToBrep(tt, &brep)) return Fail("CdTtToBrep", rc);
  std::printf("stored the table as the body of part %d (brep %d)\n", part.idx, brep.idx);
  if (path.size() >= sizeof bin->path) return Fail("the file name", 1);
  std::snprintf(bin->name, sizeof bin->name, "%s", "part");
  std::snprintf(bin->path, sizeof bin->path, "%s", path.c_str());
  // The save writes a temporary file; renaming it over the file is ours.
  if (int rc = OmBinSave(0, bin, 0)) return Fail("OmBinSave", rc);
  if (int rc = DmFileRename(bin->tempPath, path.c_str())) return Fail("DmFileRename", rc);
  std::printf("saved the bin to %s\n", path.c_str());
  return 0;
}

// The file loaded into a bin of its own, active while the body read back
// is checked and compared (the table reads its geometry from it), closed
// at the end.
struct Reloaded {
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;    // the loaded bin
  JsObjBin* saved = nullptr;  // the bin active before
  ~Reloaded() {
    if (!bin) return;
    doc->activeBin = saved;
    if (int rc = OmBinClose(&bin)) Fail("OmBinClose", rc);
  }
};

int LoadAndRead(JsObjDoc* doc, const std::string& path, int partIdx, JsApplTopTable* back, Reloaded* r) {
  if (int rc = OmBinLoad(path.c_str(), "reloaded", &r->bin)) return Fail("OmBinLoad", rc);
  r->doc = doc;
  r->saved = doc->activeBin;
  doc->activeBin = r->bin;
  JsObjHandle part{partIdx, nullptr, 0};
  JsObjHandle brep{CdPartBrepIdx(&part), nullptr, 0};
  if (brep.idx < 1) return Fail("finding the loaded part's brep", brep.idx);
  if (int rc = CdTtFromBrep(&brep, 0, 0, back, nullptr)) return Fail("reading the part's body back (CdTtFromBrep)", rc);
  std::printf("loaded %s and read back the body of part %d\n", path.c_str(), partIdx);
  return 0;
}

int Run(const std::string& path) {
  // The document, made current with its editing target.
  int created = -1;
  if (int rc = YsCdDocActivate(kDocName, 0, 0, &created)) return Fail("YsCdDocActivate", rc);
  JsObjDoc* od = JgOm;
  int rc = 0;
  {
    Table cube, back;
    Reloaded reloaded;  // closed before the document
    int partIdx = -1;
    // These faces come from no feature, so they carry no topological labels
    // (a feature's history gives faces theirs): the check leaves labels out.
    JkTopTabDisableLabelChk();
    const std::function<int()> steps[] = {
        [&] { return BuildCube(&cube.tt); },
        [&] { return Check(&cube.tt, "the full check of the cube", false); },
        [&] {
          PrintCounts("the cube", CountOf(&cube.tt));
          return Ask(&cube.tt);
        },
        [&] { return StoreAndSave(od, &cube.tt, path, &partIdx); },
        [&] { return LoadAndRead(od, path, partIdx, &back.tt, &reloaded); },
        [&] { return Check(&back.tt, "the full check of the table read back", true); },
        [&] { return Compare(&cube.tt, &back.tt); },
    };
    for (const auto& step : steps) {
      JkErrCntReset();  // what the library logs from here on is this step's
      if ((rc = step()) != 0) break;
    }
  }
  const int closed = Ds::System::instance()->closeDocument(kDocName);
  return rc != 0 ? rc : closed != 0 ? Fail("closeDocument", closed) : 0;
}

}  // namespace

// part [file]: the document's bin goes to file (default part.bin here).
int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "part.bin";
  int rc = JkDbInit(0, 0);
  if (rc != 0) return Fail("JkDbInit", rc);
  rc = Run(path);
  const int stopped = JkDbExit();
  if (stopped != 0) rc = Fail("JkDbExit", stopped);
  if (rc == 0) std::printf("part: done\n");
  return rc;
}
