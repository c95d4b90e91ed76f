// A first program on the installed Tarvo_Db: start the library, make a
// document, build a topology table of one shape and one shell, store what it
// holds as an object, save the bin, load it back and print it, shut down.
#include <cstdio>
#include <string>

#include "core/DmFile.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmArray.h"
#include "om/OmFile.h"
#include "om/OmHandle.h"
#include "startup/DbInit.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {

// Says which step failed with which status; 1, for `return Fail(...)`.
int Fail(const char* step, int status) {
  std::fprintf(stderr, "quickstart: %s failed (status %d)\n", step, status);
  return 1;
}

// Builds the table, stores its shape and shell counts as an integer array in
// the document's bin and saves the bin to path; *index is the object's.
int BuildAndSave(JsObjDoc* doc, const std::string& path, int* index) {
  JsApplTopTable tt{};
  int shape = -1, shell = -1;
  int rc = JkTopTabResiz(1, 1, 0, 0, 0, 0, 0, 0, &tt);
  if (rc == 0) rc = JkShapeMk(&tt, &shape);
  if (rc == 0) rc = JkShlMk(&tt, JK_TT_ADDED, 4, shape, &shell);
  const int counts[2] = {tt.tbl_shape ? tt.tbl_shape->count : 0, tt.tbl_shell ? tt.tbl_shell->count : 0};
  JkTopTabDel(&tt);
  if (rc != 0) return Fail("building the topology table", rc);
  std::printf("table: %d shape, %d shell (shell %d in shape %d)\n", counts[0], counts[1], shell, shape);

  JsObjBin* bin = doc->bins[0];
  if ((rc = OmDocIntegerCreate(doc, bin, 0, 2, counts, index)) != 0) return Fail("OmDocIntegerCreate", rc);
  if (path.size() >= sizeof bin->path) return Fail("the file name", 1);
  std::snprintf(bin->name, sizeof bin->name, "%s", "quickstart");
  std::snprintf(bin->path, sizeof bin->path, "%s", path.c_str());
  // The save writes a temporary file; renaming it over the file is ours.
  if ((rc = OmBinSave(0, bin, 0)) != 0) return Fail("OmBinSave", rc);
  if ((rc = DmFileRename(bin->tempPath, path.c_str())) != 0) return Fail("DmFileRename", rc);
  std::printf("saved object %d to %s\n", *index, path.c_str());
  if ((rc = OmBinClose(&bin)) != 0) return Fail("OmBinClose", rc);
  return 0;
}

// Loads the file into a new bin and prints the object stored at index.
int LoadAndPrint(const std::string& path, int index) {
  JsObjBin* bin = nullptr;
  int rc = OmBinLoad(path.c_str(), nullptr, &bin);
  if (rc != 0) return Fail("OmBinLoad", rc);
  JsObjHandle h{index, nullptr, 0};
  rc = OmBinObjGet(bin, index, &h);
  if (rc == 0 && (h.obj->classId != kOmClassInteger || h.obj->size != 2 * static_cast<int>(sizeof(int)))) rc = 1;
  if (rc == 0) {
    const int* words = static_cast<const int*>(h.obj->record);
    std::printf("loaded bin \"%s\" from %s: object %d, an integer array: %d shape, %d shell\n", bin->name, bin->path,
                index, words[0], words[1]);
    if (words[0] != 1 || words[1] != 1) rc = 1;
  }
  const int closed = OmBinClose(&bin);
  if (rc != 0) return Fail("reading the stored object back", rc);
  return closed != 0 ? Fail("OmBinClose", closed) : 0;
}

int Run(const std::string& path) {
  Ds::System* system = Ds::System::instance();
  Ds::Document* doc = system->createDocument("quickstart");
  if (!doc) return Fail("createDocument", 1);
  int index = -1;
  int rc = BuildAndSave(doc->objDoc(), path, &index);
  if (rc == 0) rc = LoadAndPrint(path, index);
  const int closed = system->closeDocument(doc);
  return rc != 0 ? rc : closed != 0 ? Fail("closeDocument", closed) : 0;
}

}  // namespace

// quickstart [file]: the bin goes to file (default quickstart.bin here).
int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "quickstart.bin";
  int rc = JkDbInit(0, 0);
  if (rc != 0) return Fail("JkDbInit", rc);
  rc = Run(path);
  const int stopped = JkDbExit();
  if (stopped != 0) rc = Fail("JkDbExit", stopped);
  if (rc == 0) std::printf("quickstart: done\n");
  return rc;
}
