// The save of a document's target bin (slot 4) to its file: through a
// temporary file beside the target, renamed over it once the save (and the
// backup bin's) succeeded, the bin's names kept or moved as asked.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/DmFile.h"
#include "core/JkCoreAlert.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkPath.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "document/CdDoc.h"
#include "om/OmBin.h"
#include "om/OmBinFile.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "om/OmUndo.h"

namespace {

constexpr int kTargetSlot = 4;
constexpr int kProgressBusy = -1000;
constexpr int kProgressEnd = -1;

bool Exists(const char* path) {
  struct stat st {};
  return path && *path && ::stat(path, &st) == 0;
}

int64_t WriteTime(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

std::string DirOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string Stem(const char* file) {
  std::string s = file;
  const size_t dot = s.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? s : s.substr(0, dot);
}

bool Blank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t') return false;
  return true;
}

// Renames a bin's temporary file over its file (its temporary path then
// cleared); on failure the bin's path goes back to the previous one and the
// temporary file is removed.
int MoveIntoPlace(JsObjBin* b) {
  JkProgress(kProgressBusy);
  const int rc = DmFileRename(b->tempPath, b->path);
  JkProgress(kProgressEnd);
  if (rc == 0) {
    b->tempPath[0] = '\0';
    return 0;
  }
  JkStrCpy(b->path, b->prevPath, sizeof(b->path));
  ::unlink(b->tempPath);
  b->tempPath[0] = '\0';
  return rc;
}

JsOmBinUpdName Swapped(const JsOmBinUpdName& r) {
  JsOmBinUpdName s = r;
  std::memcpy(s.oldBin, r.newBin, sizeof(s.oldBin));
  std::memcpy(s.newBin, r.oldBin, sizeof(s.newBin));
  std::memcpy(s.oldRoot, r.newRoot, sizeof(s.oldRoot));
  std::memcpy(s.newRoot, r.oldRoot, sizeof(s.newRoot));
  return s;
}

int SaveSteps(const char* path, int keepName, int version) {
  if (const int rc = OmPrjNotUp()) return rc;
  if (const int rc = OmBinSetActive(kTargetSlot)) {
    OmErrStr(kOmErrSlotActive, "");
    return rc;
  }
  JsObjBin* bin = JgOm->activeBin;
  JsObjBin* first = JgOm->bins[0];
  if (!bin || !first) return 1;
  JsObjBin* bak = OmBinBakBin(bin);
  char oldName[256];
  JkStrCpy(oldName, bin->name, sizeof(oldName));
  if (std::strcmp(bin->name, first->name) == 0) {
    OmErrStr(kOmErrSaveFirstBin, bin->name);
    return 1;
  }
  // The manager reads a file whole and holds none open, so there is no
  // file to close before the save (its OmBinFileClose closes the bin).
  bin->tempPath[0] = '\0';

  char full[1024];
  char fileName[256];
  if (path && *path) {
    if (JkStrCpy(full, path, sizeof(full)) != 0) return 1;
    if (const int rc = OmPathName(path, fileName)) return rc;
    if (const int rc = OmPathDir(path, OM.curDir)) return rc;
  } else if (bin->path[0]) {
    JkStrCpy(full, bin->path, sizeof(full));
    JkStrCpy(fileName, bin->name, sizeof(fileName));
    if (const int rc = OmPathDir(bin->path, OM.curDir)) return rc;
  } else {
    if (const int rc = OmPathCompose(OM.curDir, bin->name, full)) return rc;
    JkStrCpy(fileName, bin->name, sizeof(fileName));
  }
  char prevFileName[256];
  JkStrCpy(prevFileName, bin->fileName, sizeof(prevFileName));
  JkStrCpy(bin->fileName, fileName, sizeof(bin->fileName));

  if (bin->noSaveOver == 1 && std::strcmp(full, bin->path) == 0) {
    JkFileWriteError(full);
    return kCdDocSaveRefused;
  }
  JkPathMk(full);
  if (DmFileWrite(nullptr, full, 1) == 0) return 1;
  const std::string dir = DirOf(full);
  struct stat folder {};
  const bool folderOk =
      ::stat(dir.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) && ::access(dir.c_str(), W_OK) == 0;
  if ((Exists(full) && ::access(full, W_OK) != 0) || !folderOk) {
    JkErrStr(JkCoreErrID(), kJkCoreNotWritable, full);
    return 1;
  }

  if (OmPrjBackupFile(bin->path, bin->fileName) != 0) OmErrStr(kOmErrBackupOld, bin->fileName);
  const int32_t prevRenames = bin->renameCount;
  if (std::strcmp(full, bin->path) != 0) ++bin->renameCount;

  // Undo cannot reach back across a save: the transactions are dropped
  // before anything is written, and stay dropped when the save fails.
  OmDocXnlListDelete(JgOm);
  OmDocXnDeleteFile(first);

  JsOmBinUpdName rec{};
  rec.marker = 1;
  if (std::strcmp(fileName, oldName) != 0) {
    rec.nameChanged = 1;
    JkStrCpy(rec.oldBin, oldName, sizeof(rec.oldBin));
    JkStrCpy(rec.newBin, fileName, sizeof(rec.newBin));
    JkStrCpy(bin->name, fileName, sizeof(bin->name));
    if (bin->partFile) {
      int count = 0;
      char* roots = nullptr;
      if (OmBinRootListGetAll(bin, &count, &roots) == 0 && count > 0 && !Blank(roots)) {
        const std::string stem = Stem(fileName);
        if (stem != roots) {
          JkStrCpy(rec.oldRoot, roots, sizeof(rec.oldRoot));
          JkStrCpy(rec.newRoot, stem.c_str(), sizeof(rec.newRoot));
        }
      }
      JkMemFree(&roots);
    }
    if (!JgFileSaveAsType) {
      const bool plan = CdTargIsPlan() != 0;
      for (int i = 0; i < OM.binCount; ++i) {
        JsObjBin* b = OM.bins[i];
        if (!b || (plan && b->partFile)) continue;
        if (OmBinUpdName(b, &rec, 1) != 0)
          OmErrStr(kOmErrUpdName, (std::string(rec.oldBin) + " -> " + rec.newBin).c_str());
      }
    }
  }

  OmDspPrompt((std::string(JkMsg(JkOmMsgID(), kOmMsgSavePrompt)) + " " + fileName).c_str());

  // The temporary file goes beside the target, so that the rename stays in
  // one folder.
  if (JkStrCpy(bin->tempPath, (std::string(full) + ".tmp").c_str(), sizeof(bin->tempPath)) != 0) return 1;
  int rc = OmBinSaveBegin(-2, bin);
  if (rc == 0) rc = OmBinSaveMain(0, bin, 0);
  rc = OmBinSaveEnd(rc, bin);
  // A failed backup save fails the whole save, as a failed main one does:
  // either would otherwise be renamed over a good file.
  if (bak && OmBinSave(0, bak, 0) != 0) rc = 1;
  if (rc == 0) {
    bin->noSaveOver = 0;
    bin->noSaveOver2 = 0;
  }

  const JsOmBinUpdName back = Swapped(rec);
  if (keepName == 0 && rec.nameChanged) OmBinUpdName(bin, &back, 1);
  if (rc != 0) {
    OmFileRmTemp();
    // The bin keeps what it had before the save.
    if (keepName != 0 && rec.nameChanged) OmBinUpdName(bin, &back, 1);
    JkStrCpy(bin->fileName, prevFileName, sizeof(bin->fileName));
    bin->renameCount = prevRenames;
    return rc;
  }

  if (bin->tempPath[0]) {
    JkStrCpy(bin->prevPath, bin->path, sizeof(bin->prevPath));
    JkStrCpy(bin->path, full, sizeof(bin->path));
    if (MoveIntoPlace(bin) != 0) return 1;
    if (bak) {
      JkStrCpy(bak->prevPath, bak->path, sizeof(bak->prevPath));
      if (rec.nameChanged) {
        char was[256];
        JkStrCpy(was, bin->name, sizeof(was));
        JkStrCpy(bin->name, rec.newBin, sizeof(bin->name));
        char bakName[256];
        const int nrc = OmBinBakBinName(bin, bakName);
        JkStrCpy(bin->name, was, sizeof(bin->name));
        if (nrc == 0) OmPathCompose(DirOf(bak->path[0] ? bak->path : full).c_str(), bakName, bak->path);
      }
      if (bak->tempPath[0]) {
        if (const int brc = MoveIntoPlace(bak)) return brc;
      }
    }
    if (version > 0) OmFileSetVersion2(bin->path, version, &bin->writeTime);
  }

  if (bin->path[0]) bin->writeTime = WriteTime(bin->path);
  if (bin->secondPath[0]) {
    if (Exists(bin->secondPath)) ::unlink(bin->secondPath);
    bin->secondPath[0] = '\0';
  }
  if (bin->tempPath[0]) {
    if (Exists(bin->tempPath)) ::unlink(bin->tempPath);
    bin->tempPath[0] = '\0';
  }
  OmHQRFolderClear();
  return 0;
}

}  // namespace

int YsCdDocSaveFile(int, const char* path, int keepName, int version) {
  const JkValueSet<decltype(JgOmFileOpActive)> fileOp(&JgOmFileOpActive, 1);
  char savedDir[sizeof(OM.curDir)];
  std::memcpy(savedDir, OM.curDir, sizeof(savedDir));
  int rc = 1;
  try {
    rc = JgOm ? SaveSteps(path, keepName, version) : DbErrLog(kDbErrNullArg, "YsCdDocSaveFile");
  } catch (...) {
    rc = DbErrCaught("YsCdDocSaveFile");
  }
  if (!OmPrjNotUp()) OmPrjFileOpen();
  std::memcpy(OM.curDir, savedDir, sizeof(savedDir));
  return rc;
}
