// A document viewer on the installed Tarvo_Db: loads a document file and
// prints its objects by class, the names of those that have one, for
// each part a summary of its body and whether the body passes the full
// table check, and for each drawing sheet its drawings, views, dimensions
// with their values, notes and tables.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DrawingList.h"
#include "access/CdObjName.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdPartShell.h"
#include "part/CdTtFromBrep.h"
#include "startup/DbInit.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/check/PuErr.h"
#include "ttcheck/FatalErrChk.h"
#include "ttcheck/TtChkDriver.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {

constexpr int kExitUsage = 1;    // no file named
constexpr int kExitBadFile = 2;  // the file could not be loaded
constexpr int kExitFailed = 3;   // a step after the load failed
constexpr int kPartClass = 89;   // a part

// The library's newest log entry since the count was reset, for a message.
std::string Why() {
  JkErrLogEntry e{};
  return JkErrCnt() > 0 && JkErrLast(&e) == 0 ? std::string(e.text) : std::string("no reason was logged");
}

// The class's name as the class gives it (method 9), else "class <id>".
std::string ClassName(JsObjDoc* doc, JsObjBin* bin, int idx, int cls) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  if (OmDocObjMsgIdx(doc, bin, idx, &m) == 0 && m.arg2) {
    const char* text = reinterpret_cast<const char*>(m.arg2);
    if (*text) return text;
  }
  return "class " + std::to_string(cls);
}

template <class T>
T* At(JsListObj* list, int i) {
  void* p = nullptr;
  return list && JkListGetPtr(list, i, &p) == 0 ? static_cast<T*>(p) : nullptr;
}
int Count(const JsListObj* list) { return list ? list->count : 0; }
bool Live(const JsTtEntBase* rec) { return rec && rec->mod != JK_TT_DELETED; }

// One line for a part's body: the live entities of each kind and the
// check's verdict. 0, or 1 when the body cannot be read.
int Body(JsObjHandle* part) {
  JsObjHandle brep{CdPartBrepIdx(part), nullptr, 0};
  if (brep.idx < 1) {
    std::printf("    body: none\n");
    return 0;
  }
  JsApplTopTable tt{};
  JkErrCntReset();
  if (int rc = CdTtFromBrep(&brep, 0, 0, &tt, nullptr)) {
    std::printf("    body: brep %d cannot be read (status %d): %s\n", brep.idx, rc, Why().c_str());
    return 1;
  }
  int shells = 0, faces = 0, loops = 0, edges = 0, vertices = 0, shapes = 0;
  for (int i = 0; i < Count(tt.tbl_shape); ++i) shapes += Live(At<JsShape>(tt.tbl_shape, i));
  for (int i = 0; i < Count(tt.tbl_shell); ++i) {
    JsShell* s = At<JsShell>(tt.tbl_shell, i);
    if (!Live(s)) continue;
    ++shells;
    for (int f = 0; f < Count(s->list_face); ++f) faces += Live(At<JsFace>(s->list_face, f));
  }
  for (int i = 0; i < Count(tt.tbl_loop); ++i) loops += Live(At<JsLoop>(tt.tbl_loop, i));
  for (int i = 0; i < Count(tt.tbl_edge); ++i) edges += Live(At<JsEdge>(tt.tbl_edge, i));
  for (int i = 0; i < Count(tt.tbl_vrtx); ++i) vertices += Live(At<JsVertex>(tt.tbl_vrtx, i));
  PuErrInit();
  const int rc = JkTopTabChk(&tt);
  const int errors = PuErrors.errors, warnings = PuErrors.warnings;
  PuErrInit();
  JkTopTabDel(&tt);
  std::printf("    body: brep %d, %d shapes, %d shells, %d faces, %d loops, %d edges, %d vertices; check %s", brep.idx,
              shapes, shells, faces, loops, edges, vertices,
              rc != 0  ? "could not run"
              : errors ? "fails"
                       : "passes");
  std::printf(" (%d errors, %d warnings)\n", errors, warnings);
  return 0;
}

// Everything in the bin, by class, then the named objects and the parts.
int Print(JsObjDoc* doc, JsObjBin* bin) {
  struct Seen {
    int cls;
    std::string name;
  };
  struct Walk {
    JsObjDoc* doc;
    JsObjBin* bin;
    std::vector<std::pair<int, Seen>> objects;  // index, class and own name
  } walk{doc, bin, {}};
  auto cb = [](JsObjHandle* h, JsObjMsg* m) {
    auto* w = reinterpret_cast<Walk*>(m->arg1);
    if (!h->obj) return 0;
    JsOmName name{};
    std::string text;
    if (CdObjInqName(h, &name) == 0) text = OmNameGet(&name);
    OmNameDel(&name);
    w->objects.push_back({h->idx, Seen{h->obj->classId, text}});
    return 0;
  };
  JkErrCntReset();
  if (int rc = OmBinTrav(cb, &walk, 0, 0, 0)) {
    std::fprintf(stderr, "docview: the objects of the bin cannot be walked (status %d): %s\n", rc, Why().c_str());
    return kExitFailed;
  }
  std::map<int, int> byClass;
  for (const auto& [idx, s] : walk.objects) ++byClass[s.cls];
  std::printf("bin \"%s\" from %s: %zu objects\n", bin->name, bin->path, walk.objects.size());
  std::printf("  %-6s %-40s %s\n", "class", "name", "count");
  for (const auto& [cls, n] : byClass) {
    int first = -1;
    for (const auto& [idx, s] : walk.objects)
      if (s.cls == cls) {
        first = idx;
        break;
      }
    std::printf("  %-6d %-40s %d\n", cls, ClassName(doc, bin, first, cls).c_str(), n);
  }
  std::printf("  named objects:\n");
  for (const auto& [idx, s] : walk.objects)
    if (!s.name.empty()) std::printf("    %d (class %d): %s\n", idx, s.cls, s.name.c_str());
  int failed = 0;
  for (const auto& [idx, s] : walk.objects) {
    if (s.cls != kPartClass) continue;
    std::printf("  part %d \"%s\"\n", idx, s.name.c_str());
    JsObjHandle part{idx, nullptr, 0};
    failed |= Body(&part);
  }
  DrawingList drawings;
  JkErrCntReset();
  if (ListDrawings(&drawings) != 0) {
    std::fprintf(stderr, "docview: the drawings cannot be read: %s\n", Why().c_str());
    failed = 1;
  }
  if (!drawings.sheets.empty()) {
    std::printf("  drawings:\n");
    PrintDrawings(drawings);
  }
  return failed ? kExitFailed : 0;
}

int Run(const char* path) {
  Ds::System* system = Ds::System::instance();
  Ds::Document* doc = system->createDocument("docview");
  if (!doc) {
    std::fprintf(stderr, "docview: no document could be made\n");
    return kExitFailed;
  }
  JsObjDoc* od = doc->objDoc();
  JsObjDoc* wasActive = JgOm;
  JgOm = od;
  JsObjBin* loaded = nullptr;
  JkErrCntReset();
  int rc = OmBinLoad(path, nullptr, &loaded);
  if (rc != 0) {
    std::fprintf(stderr, "docview: %s cannot be loaded (status %d): %s\n", path, rc, Why().c_str());
    rc = kExitBadFile;
  } else {
    JsObjBin* saved = od->activeBin;
    JsObjBin* savedDwg = od->bins[4];
    od->activeBin = od->bins[4] = loaded;  // drawing operations work in slot 4
    // A body made outside a feature has no topological labels.
    JkTopTabDisableLabelChk();
    rc = Print(od, loaded);
    od->activeBin = saved;
    od->bins[4] = savedDwg;
    OmBinClose(&loaded);
  }
  JgOm = wasActive;
  system->closeDocument(doc);
  return rc;
}

}  // namespace

// docview FILE: what the document file holds.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: docview FILE\n");
    return kExitUsage;
  }
  if (int rc = JkDbInit(0, 0)) {
    std::fprintf(stderr, "docview: the library cannot start (status %d)\n", rc);
    return kExitFailed;
  }
  const int rc = Run(argv[1]);
  JkDbExit();
  return rc;
}
