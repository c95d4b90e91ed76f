#pragma once
// The part whose backups a conversion batches (the assemblies' backup
// update needs a part target and the backup bin).
#include <gtest/gtest.h>

#include "OmTestAdd.h"
#include "TestTarg.h"
#include "assembly/CdBackup.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "part/CdPart.h"

// The part whose backups a conversion batches: a part in a bin of its own
// in the backup slot, made the target; the slot, the target and the active
// bin are put back.
struct BackupTarget {
  BackupTarget() {
    savedTarg = JgTargObj;
    savedBin = JgOm->bins[kCdBackupBinSlot];
    JsObjBin* active = JgOm->activeBin;
    const int slot = JgOm->activeSlot;
    EXPECT_EQ(OmBinSetTarget("backup target", kCdBackupBinSlot, 1), 0);
    own = JgOm->bins[kCdBackupBinSlot];
    JsCdPart part{};
    part.idxActiveState = part.idxOwnerPart = part.idxDefaultState = -1;
    JsOmAddHead head = TestAddHead(&part, sizeof(part), OmClassWord(kCdClsPart, kCdPartRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, own, &head, &idx), 0);
    targ = TestTarg("backup target", idx, kCdClsPart);
    JgTargObj = &targ;
    JgOm->activeSlot = slot;
    JgOm->activeBin = active;
  }
  ~BackupTarget() {
    JgTargObj = savedTarg;
    JgOm->bins[kCdBackupBinSlot] = savedBin;
    if (own) OmBinUnMap(own);
  }
  BackupTarget(const BackupTarget&) = delete;
  BackupTarget& operator=(const BackupTarget&) = delete;
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
  JsObjBin* savedBin = nullptr;
  JsObjBin* own = nullptr;  // the bin of the target part
};
