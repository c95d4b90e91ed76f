// Bins and document slots, file and path names, projects and the manager's
// message-line texts: what the library asks about the files it works on.
#include "om/OmBin.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/JkMsg.h"
#include "om/OmBinFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmStore.h"

int (*gOmBinLoader)(const char* name, JsObjBin** out) = nullptr;

namespace {
JkString gProject;
bool gProjectOpen = false;
char gLastDsp[kOmBufSize] = {};

int SetTarget(const char* name, int slot, bool report) {
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d) return report ? OmStoreErr(kOmErrNoDoc, "OmBinSetTarget") : 1;
  if (!name || !*name || slot < 0 || slot > 5) return report ? OmStoreErr(kOmErrBadArg, "OmBinSetTarget") : 1;
  JsObjBin* b = OmStoreBinByName(name);
  if (!b && gOmBinLoader) {
    // No such file: the bin starts empty. A file that is there but was
    // refused (the loader reported it) keeps its place: an empty bin bound
    // instead would let the next save overwrite the file.
    const int loaded = gOmBinLoader(name, &b);
    if (loaded != 0) b = nullptr;
    if (loaded != 0 && loaded != kOmBinLoadNoFile) return 1;
    if (b) b->store->openedFor = d;
  }
  if (!b) {
    if (OmStoreBinNew(name, &b) != 0) return 1;
    b->store->openedFor = d;
  }
  d->bins[slot] = b;
  d->activeBin = b;
  d->activeSlot = slot;
  std::snprintf(d->targName, sizeof(d->targName), "%s", name);
  JgOmActiveVBOFile = -1;
  return 0;
}

int SplitOut(const std::string& s, char* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "path output");
  if (s.size() >= 256) {
    out[0] = 0;
    return OmStoreErr(kOmErrBadArg, "path part longer than 255");
  }
  std::memcpy(out, s.c_str(), s.size() + 1);
  return 0;
}
}  // namespace

int OmBinSetActive(int slot) {
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d) return OmStoreErr(kOmErrNoDoc, "OmBinSetActive");
  if (slot < 0 || slot > 5) return OmStoreErr(kOmErrBadArg, "slot outside 0..5");
  if (!d->bins[slot]) return OmStoreErr(kOmErrNoBin, "no bin in that slot");
  d->activeBin = d->bins[slot];
  d->activeSlot = slot;
  JgOmActiveVBOFile = -1;
  return 0;
}

int OmBinSetTarget(const char* name, int slot, int) { return SetTarget(name, slot, true); }
int OmBinSetTarget_NoErr(const char* name, int slot, int) { return SetTarget(name, slot, false); }
int OmBinSetTarget2(const char* name, int slot, int) { return SetTarget(name, slot, true); }
int OmBinSetTarget_Notify(const char* name, int slot, int, int) { return SetTarget(name, slot, true); }

JsObjBin* OmBinPtr(const char* name) { return OmStoreBinByName(name); }

JsObjBin* OmBinGet(const char* name) {
  JsObjBin* b = OmStoreBinByName(name);
  if (!b && name && *name && gOmBinLoader) {
    if (gOmBinLoader(name, &b) != 0) return nullptr;
    if (b) b->store->openedFor = JgOm;
  }
  return b;
}

int OmBinLocate(const char* name, JsObjBin** out) {
  if (out) *out = nullptr;
  if (!name || !*name || !out) return OmStoreErr(kOmErrBadArg, "OmBinLocate");
  JsObjBin* b = OmStoreBinByName(name);
  if (!b && gOmBinLoader) {
    // A load may leave another bin active: the caller's is put back.
    JsObjDoc* d = OmStoreDoc(nullptr);
    JsObjBin* active = d ? d->activeBin : nullptr;
    const int slot = d ? d->activeSlot : 0;
    const int vbo = JgOmActiveVBOFile;
    if (gOmBinLoader(name, &b) != 0) b = nullptr;
    if (b) b->store->openedFor = d;
    if (d) {
      d->activeBin = active;
      d->activeSlot = slot;
    }
    JgOmActiveVBOFile = vbo;
  }
  *out = b;
  return b ? 0 : 1;
}

int OmBinIsMapped(const char* name) { return OmStoreBinByName(name) ? 1 : 0; }

const char* OmBinGetPath(int binId) {
  static thread_local char buf[1024];
  JsObjBin* b = OmStoreBinById(binId);
  buf[0] = 0;
  if (!b || !b->path[0]) return buf;
  try {
    std::string dir = std::filesystem::path(b->path).parent_path().string();
    std::snprintf(buf, sizeof(buf), "%s", dir.c_str());
  } catch (...) {
    buf[0] = 0;
    OmCatch("OmBinGetPath");
  }
  return buf;
}

int OmBinIsEditable2(JsObjBin* bin, int) {
  JsObjBin* b = OmStoreBin(nullptr, bin);
  return (b && b->editable) ? 1 : 0;
}

int OmBinIsEditable(const char* name, int flag) {
  JsObjBin* b = OmStoreBinByName(name);
  return b ? OmBinIsEditable2(b, flag) : 0;
}

int OmBinUnMap(JsObjBin* bin) {
  if (!bin) return OmStoreErr(kOmErrNoBin, "OmBinUnMap");
  bool known = false;
  for (JsObjBin* b : OmGlobal().bins) known = known || b == bin;
  if (!known) return OmStoreErr(kOmErrNoBin, "not an open bin");
  if (OmBinClosingFn) OmBinClosingFn(bin);
  OmStoreBinFree(&bin);
  return 0;
}

int OmBinFileClose(JsObjBin* bin, int) { return OmBinUnMap(bin); }

int OmBinFileIsMulti(JsObjBin*) { return 0; }

const char* OmActiveFile() {
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  return b ? b->name : "";
}

const char* OmFileName(int slot) {
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d || slot < 0 || slot > 5 || !d->bins[slot]) return "";
  return d->bins[slot]->name;
}

int OmPathName(const char* path, char* out) {
  if (!path) return OmStoreErr(kOmErrBadArg, "OmPathName");
  try {
    const std::string p(path);
    const size_t cut = p.find_last_of("/\\");
    return SplitOut(cut == std::string::npos ? p : p.substr(cut + 1), out);
  } catch (...) {
    return OmCatch("OmPathName");
  }
}

int OmPathDir(const char* path, char* out) {
  if (!path) return OmStoreErr(kOmErrBadArg, "OmPathDir");
  try {
    const std::string p(path);
    size_t cut = p.find_last_of("/\\");
    if (cut == std::string::npos) return SplitOut("", out);
    // Separators before the file name go with it; a root keeps its own.
    while (cut > 0 && (p[cut - 1] == '/' || p[cut - 1] == '\\')) --cut;
    return SplitOut(p.substr(0, cut == 0 ? 1 : cut), out);
  } catch (...) {
    return OmCatch("OmPathDir");
  }
}

int OmPrjOpen(const char* folder) {
  if (!folder || !*folder) return OmStoreErr(kOmErrBadArg, "OmPrjOpen");
  try {
    gProject = folder;
  } catch (...) {
    return OmCatch("OmPrjOpen");
  }
  gProjectOpen = true;
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", folder);
  return 0;
}

int OmPrjClose() {
  gProjectOpen = false;
  gProject.clear();
  return 0;
}

int OmPrjNotUp() { return gProjectOpen ? 0 : 1; }

const char* OmPrjBackupDir() {
  static thread_local JkString dir;
  try {
    dir = gProjectOpen ? JkString(gProject) + "/backup" : JkString();
  } catch (...) {
    OmCatch("OmPrjBackupDir");
    dir.clear();
  }
  return dir.c_str();
}

int OmPrjValid() {
  if (!gProjectOpen) return 0;
  try {
    std::error_code ec;
    return std::filesystem::is_directory(gProject, ec) ? 1 : 0;
  } catch (...) {
    OmCatch("OmPrjValid");
    return 0;
  }
}

int OmPrjFileOpen() {
  if (!gProjectOpen) return OmStoreErr(kOmErrNoProject, "OmPrjFileOpen");
  return 0;
}

int OmErrStr(int n, const char* text) {
  OmInit();
  JkErrLogNum(JkOmErrID(), n, text ? text : "", 0);
  return 0;
}

int OmErrVal(int n, int value) {
  char t[32];
  std::snprintf(t, sizeof(t), "%d", value);
  return OmErrStr(n, t);
}

int OmErrAddItem(JsObjHandle* owner, JsObjMsg* msg) {
  if (!owner || !msg) return OmStoreErr(kOmErrBadArg, "OmErrAddItem");
  // The class of each side as it stands now; -1 for a handle that names
  // nothing.
  auto cls = [](const JsObjHandle* h) {
    if (!h) return -1;
    JsObjHandle c{h->idx, nullptr, 0};
    return OmUpdHandle(&c) == 0 && c.obj ? static_cast<int>(c.obj->classId) : -1;
  };
  const auto* item = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  char text[96];
  std::snprintf(text, sizeof(text), "object %d of class %d to object %d of class %d", item ? item->idx : -1, cls(item),
                owner->idx, cls(owner));
  return OmErrStr(kOmErrAddItem, text);
}

int OmDspMsg(const char* text) {
  std::snprintf(gLastDsp, sizeof(gLastDsp), "%s", text ? text : "");
  JkErrLogMsg(0, 0, "Om", 0, gLastDsp);
  return 0;
}

int OmDspPrompt(const char* text) { return OmDspMsg(text); }

const char* OmDspLast() { return gLastDsp; }
