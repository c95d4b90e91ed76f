// The pin pick lists: the picked entities per input field, their counters,
// the highlight set and the prehighlight.
#include "block/CdPinPick.h"
#include "block/CdPinPickDraw.h"

#include <algorithm>
#include <optional>

#include "access/ActiveSlotScope.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "disp/DispVbo.h"
#include "om/OmGlobals.h"

// Keeps the picks as two views that must move together: ordered pairs per field, which the draw
// code and callbacks walk, and counters per entity, which answer whether something is picked
// without searching the lists. Adding and deleting change both and then drop the highlight buffer,
// which CdPinPickHiliDraw rebuilds from the lists at the next draw. The highlight set and the
// prehighlight stand apart from both and raise no counter.
std::map<int, JsPinEntList> gsPinPickList;
std::map<int, std::map<int, std::vector<uint8_t>>> gsPinPickFlag;
std::set<JsPinEnt> gsPinPickHiliteList;
JsPinEnt gsPinPickPreHilite = {0, 0, 0};

namespace {

// The active file's pin highlight buffer dropped, in the target's bin.
void DropHiliteBuffer() {
  // Declared at function level so that a switched slot stays in force through the delete below.
  std::optional<Halvern::Tarvo::Db::ActiveSlotScope> slot;
  if (JgOm && JgOm->bins[kCdTargSlot]) slot.emplace(kCdTargSlot);
  diVBOPinHili_Delete(JgOmActiveVBOFile);
}

void HiliteChanged() {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kCdApFnHiliteChanged))) ApBaseCast<int(int)>(f)(2);
}

int CurrentField() {
  ApBaseFunc f = ApBaseGetFunction(ApBase(kCdApFnInputField));
  // Without a host function the field is -1, which the add and delete treat as an ordinary key;
  // only field 0 is skipped there.
  return f ? ApBaseCast<int()>(f)() : -1;
}

uint8_t* Counter(int kind, int mesh, int entity, bool grow) {
  // The subscripts create the missing mesh and kind entries, so this is for raising a counter, not
  // for queries.
  std::vector<uint8_t>& v = gsPinPickFlag[mesh][kind];
  if (static_cast<size_t>(entity) >= v.size()) {
    if (!grow) return nullptr;
    // Entity 7 on a vector of 3 grows it to 8, with entries 3 to 7 at zero. Growth can move the
    // storage, so a pointer returned earlier must not be kept.
    v.resize(static_cast<size_t>(entity) + 1, 0);
  }
  return &v[static_cast<size_t>(entity)];
}

// Looks up with find, so an unknown mesh, kind or entity adds nothing, and a counter at zero stays
// there instead of wrapping to 255.
void Lower(int kind, int mesh, int entity) {
  auto m = gsPinPickFlag.find(mesh);
  if (m == gsPinPickFlag.end()) return;
  auto k = m->second.find(kind);
  if (k == m->second.end() || static_cast<size_t>(entity) >= k->second.size()) return;
  uint8_t& c = k->second[static_cast<size_t>(entity)];
  if (c > 0) --c;
}

}  // namespace

int CdPinPickListAdd(int field, int kind, int mesh, int entity) {
  try {
    if (entity < 0 || kind < kCdPinEntFace || kind > kCdPinEntVtx) return DbErrLog(kDbErrBadArg, "CdPinPickListAdd");
    if (field == 0) return 0;
    auto it = gsPinPickList.find(field);
    if (it == gsPinPickList.end()) it = gsPinPickList.emplace(field, JsPinEntList{kind, {}}).first;
    // Duplicates are kept: picking the same pair twice gives two entries and a counter of 2, so
    // one delete still leaves it picked.
    it->second.ents.emplace_back(mesh, entity);
    uint8_t* c = Counter(kind, mesh, entity, true);
    // Without the limit a 256th pick would wrap the byte to 0 and the entity would read as
    // unpicked.
    if (*c < 255) ++*c;
    DropHiliteBuffer();
    return 0;
  } catch (...) {
    return DbErrCaught("CdPinPickListAdd");
  }
}

int CdPinPickListDel(int field, int kind, int mesh, int entity) {
  try {
    if (entity < 0) return DbErrLog(kDbErrBadArg, "CdPinPickListDel");
    if (field == 0) return 0;
    auto it = gsPinPickList.find(field);
    if (it != gsPinPickList.end()) {
      auto& e = it->second.ents;
      auto at = std::find(e.begin(), e.end(), std::make_pair(mesh, entity));
      if (at != e.end()) {
        // The list stays in the map even when this was its last pair, and keeps its kind for later
        // picks.
        e.erase(at);
        Lower(kind, mesh, entity);
      }
    }
    DropHiliteBuffer();
    return 0;
  } catch (...) {
    return DbErrCaught("CdPinPickListDel");
  }
}

int CdPinPickDisp(int kind, int mesh, int entity, int mode) {
  if (mode == kCdPinPickAdd) return CdPinPickListAdd(CurrentField(), kind, mesh, entity);
  if (mode == kCdPinPickDel) return CdPinPickListDel(CurrentField(), kind, mesh, entity);
  if (mode == kCdPinPickHilite) return CdPinPickEntHili(kind, mesh, entity);
  return entity < 0 ? DbErrLog(kDbErrBadArg, "CdPinPickDisp") : 0;
}

int CdPinIsPicked(int kind, int mesh, int entity) {
  if (entity < 0) return 0;
  auto m = gsPinPickFlag.find(mesh);
  if (m == gsPinPickFlag.end()) return 0;
  auto k = m->second.find(kind);
  if (k == m->second.end() || static_cast<size_t>(entity) >= k->second.size()) return 0;
  return k->second[static_cast<size_t>(entity)] > 0 ? 1 : 0;
}

void CdPinPickListClear() {
  gsPinPickList.clear();
  gsPinPickFlag.clear();
  gsPinPickHiliteList.clear();
  gsPinPickPreHilite = {0, 0, 0};
  DropHiliteBuffer();
}

void CdPinPickDelAll(int field) {
  if (field <= 0) return;
  auto it = gsPinPickList.find(field);
  if (it != gsPinPickList.end()) {
    // The field's list the only one: every counter is its own. Otherwise
    // only its entities lose their picks (a list of another field alone
    // keeps its counters).
    if (gsPinPickList.size() == 1)
      gsPinPickFlag.clear();
    else
      for (const auto& [mesh, entity] : it->second.ents) Lower(it->second.kind, mesh, entity);
    // Erased only after the loop, which still reads the pairs through this iterator.
    gsPinPickList.erase(it);
  }
  // The set carries no field, so it is emptied whole whichever field is cleared.
  gsPinPickHiliteList.clear();
  DropHiliteBuffer();
  HiliteChanged();
}

void CdPinPickHiListAdd(int kind, int mesh, int entity) {
  try {
    gsPinPickHiliteList.insert(JsPinEnt{kind, mesh, entity});
  } catch (...) {
    DbErrCaught("CdPinPickHiListAdd");
    return;
  }
  HiliteChanged();
}

void CdPinPickHiListDelAll() {
  gsPinPickHiliteList.clear();
  HiliteChanged();
}

int CdPinGetPreHilite(int* kind, int* mesh, int* entity) {
  // Kind 0 marks the empty state, since real kinds start at 1.
  if (gsPinPickPreHilite.kind == 0) return 1;
  if (kind) *kind = gsPinPickPreHilite.kind;
  if (mesh) *mesh = gsPinPickPreHilite.mesh;
  if (entity) *entity = gsPinPickPreHilite.entity;
  return 0;
}

int CdPinPickIsPrehili(int kind, int mesh, int entity) {
  // The test for kind 0 keeps a query of three zeros from matching the cleared prehighlight.
  return kind != 0 && gsPinPickPreHilite == JsPinEnt{kind, mesh, entity} ? 1 : 0;
}

int CdPinInpListCnt(int field) {
  auto it = gsPinPickList.find(field);
  return it == gsPinPickList.end() ? 0 : static_cast<int>(it->second.ents.size());
}

int CdPinInpIth(int field, int i, int* kind, int* mesh, int* entity) {
  if (!kind || !mesh || !entity) return DbErrLog(kDbErrNullArg, "CdPinInpIth");
  auto it = gsPinPickList.find(field);
  // The sign is tested first, because a negative i cast to size_t would become a huge index.
  if (i < 0 || it == gsPinPickList.end() || static_cast<size_t>(i) >= it->second.ents.size()) return 1;
  *kind = it->second.kind;
  *mesh = it->second.ents[static_cast<size_t>(i)].first;
  *entity = it->second.ents[static_cast<size_t>(i)].second;
  return 0;
}

int CdPinForEachPickEntInFld(int field, void* arg, JfCdPinEntCb callback) {
  if (!callback) return DbErrLog(kDbErrNullArg, "CdPinForEachPickEntInFld");
  auto it = gsPinPickList.find(field);
  if (it == gsPinPickList.end()) return 0;
  // A copy: the callback may change the lists.
  const JsPinEntList l = it->second;
  for (const auto& [mesh, entity] : l.ents) callback(l.kind, mesh, entity, arg);
  return 0;
}

int CdPinForEachPickEnt(void* arg, JfCdPinEntCb callback) {
  if (!callback) return DbErrLog(kDbErrNullArg, "CdPinForEachPickEnt");
  std::vector<int> fields;
  // The keys are copied first because a callback may erase lists. A field gone by its turn is
  // looked up again and skipped; one added meanwhile is not visited.
  for (const auto& [f, l] : gsPinPickList) fields.push_back(f);
  for (int f : fields) CdPinForEachPickEntInFld(f, arg, callback);
  return 0;
}

int CdPinPickListCnt() {
  size_t n = 0;
  // An entity picked in two fields counts twice.
  for (const auto& [f, l] : gsPinPickList) n += l.ents.size();
  return static_cast<int>(n);
}
