// The shell's display bytes, flags, attributes, ids, feature, labels and
// table index, and the traversal callbacks the brep and the part run over
// their shells.
#include <cstring>
#include <unordered_set>
#include <vector>

#include "core/JkMem.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdFaceOps.h"
#include "part/CdLoopInt.h"
#include "part/CdShellInt.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db::Topo;
using namespace Halvern::Tarvo::Db::Shell;

// Reads and changes single fields of a shell record and gives the brep and the part the callbacks
// they run over their shells. Setters check the object's class, then write through SetByte or
// SetWord, which leave the object unmarked when the value already stands. CdShellSetGlob, also
// reached through CdShellDrawCb, leaves the current shell's display settings in two globals, so
// these describe the last shell it was run for. CdShellTagCb works in numbered passes that share
// the marks in each object's procIdx.
int JgCdShellAtCount = 0;
int JgCdShellGlobDisp = 0;
int JgCdShellGlobSetting = 0;

namespace {

// Marks that CdShellTagCb leaves in procIdx. 0 means not marked yet, so procIdx has to be 0 before
// the first pass.
constexpr int kMarkEnclosed = 1;
constexpr int kMarkListed = 3;

// A changed byte of the shell's record (marked changed only when it
// changes); 1 when the mark fails.
int SetByte(JsObjHandle* h, size_t at, uint8_t value) {
  if (reinterpret_cast<const uint8_t*>(Rec(h))[at] == value) return 0;
  JsCdShell* r = Touch<JsCdShell>(h);
  if (!r) return 1;
  reinterpret_cast<uint8_t*>(r)[at] = value;
  return 0;
}
// The same for a 32-bit field at byte offset at. The write goes through the pointer Touch returns,
// not the one the old value was read from.
int SetWord(JsObjHandle* h, size_t at, int32_t value) {
  int32_t old = 0;
  std::memcpy(&old, reinterpret_cast<const char*>(Rec(h)) + at, sizeof old);
  if (old == value) return 0;
  JsCdShell* r = Touch<JsCdShell>(h);
  if (!r) return 1;
  std::memcpy(reinterpret_cast<char*>(r) + at, &value, sizeof value);
  return 0;
}

bool Live(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return idx >= 1 && OmUpdHandle(&h) == 0 && !OmObjInactiveOrBackup(&h);
}

}  // namespace

int CdShellGetDisp(int shell, uint8_t* layer, uint8_t* mode) {
  JsObjHandle h{shell, nullptr, 0};
  const JsCdShell* r = Quiet<JsCdShell>(&h, kCdShellClass);
  if (!r) return 1;
  if (layer) *layer = r->layer;
  if (mode) *mode = r->mode;
  return 0;
}

// Both the flag and mode 253 are needed: a shell with the flag set but mode 255 (blanked) answers
// 0, as does an object that is no shell.
int CdShellIsSuppressed(JsObjHandle* h) {
  const JsCdShell* r = Quiet<JsCdShell>(h, kCdShellClass);
  return r && r->suppressFlag != 0 && r->mode == kCdShellModeSuppressed ? 1 : 0;
}
int CdShellIsSuppressedIdx(int shell) {
  JsObjHandle h{shell, nullptr, 0};
  return CdShellIsSuppressed(&h);
}

// Only mode 1 switches the byte on; any other number, 2 for instance, clears it.
int CdShellTrans(int shell, int mode) {
  JsObjHandle h{shell, nullptr, 0};
  if (!Err<JsCdShell>(&h, kCdShellClass)) return 1;
  return SetByte(&h, offsetof(JsCdShell, transparent), mode == 1 ? 1 : 0);
}

int CdShellSetGlob(int shell) {
  JsObjHandle h{shell, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return 1;
  // An object of another class is no error, but both globals then keep what the previous shell
  // left in them.
  const JsCdShell* r = Quiet<JsCdShell>(&h, kCdShellClass);
  if (!r) return 0;
  JgCdShellGlobDisp = r->globalDisp != 0 || r->globalDisp2 != 0 ? 1 : 0;
  JgCdShellGlobSetting = r->dispSetting;
  return 0;
}

int CdShellIsElectrode(int shell) {
  JsObjHandle h{shell, nullptr, 0};
  const JsCdShell* r = Quiet<JsCdShell>(&h, kCdShellClass);
  return r && r->electrode != 0 ? 1 : 0;
}

int CdShellHasAt(JsObjHandle* h) {
  const JsCdShell* r = Quiet<JsCdShell>(h, kCdShellClass);
  if (!r || !Live(r->atObj)) return 0;
  // Each positive answer adds one and nothing here resets the counter, so a count over one
  // traversal needs it zeroed beforehand.
  ++JgCdShellAtCount;
  return 1;
}

int CdShellInqStdAt(JsObjHandle* h, int, const char* name, double* value) {
  if (!name || !value) return DbErrLog(kDbErrNullArg, "CdShellInqStdAt");
  const JsCdShell* r = Quiet<JsCdShell>(h, kCdShellClass);
  if (!r) return 1;
  struct Item {
    const char* name;
    double v;
    int flag;  // 0: always valid
  };
  for (const Item& it : {Item{"density", r->density, 0}, Item{"mass", r->mass, kCdShellCalcMass},
                         Item{"area", r->area, kCdShellCalcArea}, Item{"volume", r->volume, kCdShellCalcVolume}}) {
    if (std::strcmp(it.name, name) != 0) continue;
    // A calculated value is given only while its bit holds: with calcFlags 6, area and volume are
    // answered but mass returns 1 and *value stays as it was.
    if (it.flag != 0 && (r->calcFlags & it.flag) == 0) return 1;
    *value = it.v;
    return 0;
  }
  return 1;
}

int CdShellGetCalAt(int, JsObjHandle* obj, int, JsCdShellCalAt* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdShellGetCalAt");
  *out = JsCdShellCalAt{};
  const JsCdShell* r = Quiet<JsCdShell>(obj, kCdShellClass);
  if (!r) return 1;
  // The values below are copied whether or not their bits are set, so the caller must test flags
  // before using one. A box never calculated may come out as min 1, max -1.
  out->flags = static_cast<uint8_t>(r->calcFlags & 0xF);
  out->mass = r->mass;
  out->area = r->area;
  out->volume = r->volume;
  for (int k = 0; k < 3; ++k) {
    out->min[k] = r->box[2 * k];
    out->max[k] = r->box[2 * k + 1];
  }
  return 0;
}

int CdShellSetBrep(int shell, int brep) {
  JsObjHandle h{shell, nullptr, 0};
  if (!Err<JsCdShell>(&h, kCdShellClass)) return 1;
  // The class check also refuses -1, so this call cannot detach a shell from its brep. Only the
  // field is written; chain and tree links stay as they are.
  if (OmBinObjClassIdx(Bin(), brep) != kCdClsBrep) return DbErrLog(kDbErrBadArg, "CdShellSetBrep: no brep");
  return SetWord(&h, offsetof(JsCdShell, brep), brep);
}

int CdShellIdSet(int shell, int id) {
  JsObjHandle h{shell, nullptr, 0};
  if (!Err<JsCdShell>(&h, kCdShellClass)) return 1;
  return SetWord(&h, offsetof(JsCdShell, id), id);
}

// Checks the shell's feature and, with flag 1, hands it on to the shell's faces. A feature no
// longer live is cleared to -1 and answered with 1; a second call then finds no feature and
// returns 0.
int CdShellShapeFtr(int shell, int flag) {
  try {
    JsObjHandle h{shell, nullptr, 0};
    if (!Err<JsCdShell>(&h, kCdShellClass)) return 1;
    const int ftr = Rec(&h)->ftr;
    if (ftr < 1) return 0;
    if (!Live(ftr)) {
      if (OmUpdHandle(&h) != 0 || SetWord(&h, offsetof(JsCdShell, ftr), -1) != 0) return 1;
      return 1;
    }
    if (flag != 1) return 0;
    const int group = Rec(&h)->faceGrp;
    int n = 0;
    int* faces = nullptr;
    if (group >= 1 && OmDocGrpList(JgOm, Bin(), group, &n, &faces) != 0) return 1;
    int st = 0;
    for (int k = 0; k < n && st == 0; ++k) {
      JsObjHandle f{faces[k], nullptr, 0};
      if (Quiet<char>(&f, kCdClsFace)) st = CdFaceSetFtr(&f, ftr, 0, 1);
    }
    JkMemFree(reinterpret_cast<void**>(&faces));
    return st;
  } catch (...) {
    return DbErrCaught("CdShellShapeFtr");
  }
}

// Does one of two jobs. With label given, it copies the shell's own label into memory the caller
// must free and leaves the faces alone; with label null, it sends the label message to each face
// until one fails.
int CdShellLblMk(JsObjHandle* h, int flag, void** label) {
  try {
    if (label) *label = nullptr;
    if (!Err<JsCdShell>(h, kCdShellClass)) return 1;
    if (label) {
      const JsOmObj* o = h->obj;
      if (!o->lbl || o->lblLen <= 0) return 0;
      // One word more than lblLen is copied: a length of 3 takes 16 bytes.
      const size_t bytes = (static_cast<size_t>(o->lblLen) + 1) * sizeof(int32_t);
      if (JkMemAlloc(bytes, label) != 0) return 1;
      std::memcpy(*label, h->obj->lbl, bytes);
      return 0;
    }
    const int group = Rec(h)->faceGrp;
    int n = 0;
    int* faces = nullptr;
    if (group >= 1 && OmDocGrpList(JgOm, Bin(), group, &n, &faces) != 0) return 1;
    int st = 0;
    for (int k = 0; k < n && st == 0; ++k) {
      if (OmBinObjClassIdx(Bin(), faces[k]) != kCdClsFace) continue;
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodLblMake);
      // Each face gets its own copy of flag, so a handler that writes to it cannot change what the
      // next face receives.
      int32_t f = flag;
      m.arg1 = reinterpret_cast<uintptr_t>(&f);
      st = OmDocObjMsgIdx(JgOm, Bin(), faces[k], &m);
    }
    JkMemFree(reinterpret_cast<void**>(&faces));
    return st;
  } catch (...) {
    if (label) JkMemFree(label);
    return DbErrCaught("CdShellLblMk");
  }
}

int CdShellGetTtIdx(int shell, int* ttIdx) {
  if (!ttIdx) return DbErrLog(kDbErrNullArg, "CdShellGetTtIdx");
  *ttIdx = -1;
  JsObjHandle h{shell, nullptr, 0};
  const JsCdShell* r = Err<JsCdShell>(&h, kCdShellClass);
  if (!r) return 1;
  *ttIdx = r->ttIdx;
  // Success can still give -1, for a shell that is in no topology table.
  return 0;
}

int CdShellTagCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdShellTagCb");
  const JsCdShell* r = Quiet<JsCdShell>(h, kCdShellClass);
  if (!r) return 0;
  const int pass = *reinterpret_cast<const int32_t*>(msg->arg1);
  // Pass 1 marks the shells CdShellInqTree lists, whatever mark they had. Later passes skip marked
  // shells, so an enclosed shell that is also suppressed keeps 1 and never gets 3.
  if (pass == 1) {
    int n = 0;
    int* tree = nullptr;
    if (CdShellInqTree(h->idx, &n, &tree) != 0) return 1;
    for (int k = 0; k < n; ++k) {
      JsObjHandle s{tree[k], nullptr, 0};
      if (OmUpdHandle(&s) == 0) s.obj->procIdx = kMarkEnclosed;
    }
    JkMemFree(reinterpret_cast<void**>(&tree));
    return 0;
  }
  if (h->obj->procIdx != 0) return 0;
  if (pass == 2) {
    JsObjHandle o{r->outer, nullptr, 0};
    // A shell naming itself as its outer one is not taken as enclosed.
    if (r->outer >= 1 && r->outer != h->idx && Quiet<JsCdShell>(&o, kCdShellClass)) h->obj->procIdx = kMarkEnclosed;
  } else if (pass == 3 && r->mode == kCdShellModeSuppressed) {
    h->obj->procIdx = kMarkListed;
  }
  return 0;
}

int CdShellLastCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdShellLastCb");
  const JsCdShell* r = Quiet<JsCdShell>(h, kCdShellClass);
  // The first shell without a successor ends the traversal. If none is found the output is not
  // written, so the caller should preset it.
  if (!r || r->nextShell >= 1) return 0;
  *reinterpret_cast<int*>(msg->arg1) = h->idx;
  return kOmTravStop;
}

int CdShellUpdBox(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdShellUpdBox");
  const JsCdShell* r = Quiet<JsCdShell>(h, kCdShellClass);
  // Without this test the empty box (1, -1) would widen the result: an x range of 2 to 5 would
  // become 1 to 5.
  if (!r || (r->calcFlags & kCdShellCalcBox) == 0) return 0;
  auto* box = reinterpret_cast<double*>(msg->arg1);
  for (int k = 0; k < 3; ++k) {
    if (r->box[2 * k] < box[2 * k]) box[2 * k] = r->box[2 * k];
    if (r->box[2 * k + 1] > box[2 * k + 1]) box[2 * k + 1] = r->box[2 * k + 1];
  }
  return 0;
}

int ShellVisCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "ShellVisCb");
  if (!Quiet<JsCdShell>(h, kCdShellClass)) return 0;
  // Only mode changes, not suppressFlag, so passing 253 does not by itself make
  // CdShellIsSuppressed answer 1.
  return SetByte(h, offsetof(JsCdShell, mode), *reinterpret_cast<const uint8_t*>(msg->arg1));
}

int CdShellDrawCb(JsObjHandle* h, JsObjMsg*) { return h ? CdShellSetGlob(h->idx) : 0; }
