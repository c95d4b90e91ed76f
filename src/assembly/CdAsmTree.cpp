// The nodes of the assembly-owned attribute trees, and the members of the
// per-bin store that replace, move and free trees.
#include "assembly/CdAsmTree.h"

#include <new>

#include "access/CdAsmCtx.h"
#include "common/DbMsg.h"
#include "core/JkId.h"

namespace JK::AssyCtx {

CtxNode* CtxNodeNew() {
  auto* n = new (std::nothrow) CtxNode{{0, 0, 0}, nullptr, nullptr};
  if (!n) return nullptr;
  n->at = new (std::nothrow) JsAssemOwnCompAt;
  if (!n->at) {
    delete n;
    return nullptr;
  }
  n->at->UpdatePartIdx(0);
  n->at->SetRenderMode(0);
  n->at->SetMatIdx(0);
  n->at->SetFaceAtIdx(0);
  return n;
}

void CtxNodeFree(CtxNode* n) {
  if (!n) return;
  if (n->children) {
    for (CtxNode* c : *n->children) CtxNodeFree(c);
    delete n->children;
  }
  delete n->at;
  delete n;
}

CtxNode* CtxNodeChild(CtxNode* n, const JsUid* uid) { return const_cast<CtxNode*>(CtxNodeFindChild(n, uid)); }

int CtxNodeAppend(CtxNode* n, CtxNode* child) {
  if (!n || !child) return 1;
  try {
    if (!n->children) n->children = new std::vector<CtxNode*>;
    n->children->push_back(child);
  } catch (const std::bad_alloc&) {
    return DbErrLog(kDbErrNoMemory, "CtxNodeAppend");
  }
  return 0;
}

namespace {
// The value of one kind copied from src to dst.
void TakeKind(JsAssemOwnCompAt* dst, const JsAssemOwnCompAt& src, JeCdAssyOwnAt kind) {
  switch (kind) {
    case kCdAssyOwnAtMode: dst->SetMode(src.GetMode()); break;
    case kCdAssyOwnAtSurf: dst->SetSurfAt(src.GetSurfAt()); break;
    case kCdAssyOwnAtRender: dst->SetRenderMode(src.GetRenderMode()); break;
    case kCdAssyOwnAtXform: dst->SetMatIdx(src.GetMatIdx()); break;
    case kCdAssyOwnAtFaceAt: dst->SetFaceAtIdx(src.GetFaceAtIdx()); break;
    case kCdAssyOwnAtDatum: dst->SetDtmMode(src.GetDtmMode()); break;
    default: break;
  }
}

constexpr JeCdAssyOwnAt kKinds[] = {kCdAssyOwnAtMode,  kCdAssyOwnAtSurf,   kCdAssyOwnAtRender,
                                    kCdAssyOwnAtXform, kCdAssyOwnAtFaceAt, kCdAssyOwnAtDatum};

const char* OrElse(const char* a, const char* b) { return a ? a : b; }

// The merge shared by an object and a node as source: kinds the
// destination lacks, the part index when the destination has none. With
// names set, the bin names of what is taken come along (src's own, else
// its bin name).
void Merge(JsAssemOwnCompAt* dst, const JsAssemOwnCompAt& src, const char* binName, bool names) {
  if (!dst->BinName(kCdAssyOwnAtBin) && binName) dst->UpdateBinName(binName, kCdAssyOwnAtBin);
  const int have = dst->GetOverFlag(), give = src.GetOverFlag();
  for (JeCdAssyOwnAt k : kKinds) {
    if (!(give & k) || (have & k)) continue;
    TakeKind(dst, src, k);
    dst->AddOverFlag(k);
    if (names && (k == kCdAssyOwnAtXform || k == kCdAssyOwnAtFaceAt))
      dst->UpdateBinName(OrElse(src.BinName(k), binName), k);
  }
  if (src.PartIdx() >= 1 && dst->PartIdx() < 1) {
    dst->UpdatePartIdx(src.PartIdx());
    if (names) dst->UpdateRefPrtBinName(OrElse(src.RefPrtBinName(), binName));
  }
}
}  // namespace

void CtxNodeApplyNew(CtxNode* n, const JsAssemOwnCompAt& at, const char* binName) {
  if (!n || !n->at) return;
  JsAssemOwnCompAt* d = n->at;
  d->UpdateBinName(binName, kCdAssyOwnAtBin);
  d->UpdatePartIdx(at.PartIdx());
  for (JeCdAssyOwnAt k : kKinds) TakeKind(d, at, k);
  d->SetOverFlag(at.GetOverFlag());
}

void CtxNodeApplyMerge(CtxNode* n, const JsAssemOwnCompAt& at, const char* binName) {
  if (n && n->at) Merge(n->at, at, binName, false);
}

void CtxNodeMergeAt(JsAssemOwnCompAt* dst, const JsAssemOwnCompAt& src) {
  if (dst) Merge(dst, src, src.BinName(kCdAssyOwnAtBin), true);
}

CtxNode* CtxNodeCopy(const CtxNode* src) {
  if (!src) return nullptr;
  CtxNode* n = CtxNodeNew();
  if (!n) return nullptr;
  n->uid = src->uid;
  if (src->at) CtxNodeMergeAt(n->at, *src->at);
  if (src->children)
    for (const CtxNode* c : *src->children) {
      CtxNode* copy = CtxNodeCopy(c);
      if (!copy || CtxNodeAppend(n, copy) != 0) {
        CtxNodeFree(copy);
        CtxNodeFree(n);
        return nullptr;
      }
    }
  return n;
}

int CtxNodeMergeTree(CtxNode* dst, const CtxNode* src) {
  if (!dst || !src) return 0;
  if (src->at && dst->at) CtxNodeMergeAt(dst->at, *src->at);
  if (!src->children) return 0;
  for (const CtxNode* c : *src->children) {
    if (CtxNode* same = CtxNodeChild(dst, &c->uid)) {
      if (CtxNodeMergeTree(same, c) != 0) return 1;
      continue;
    }
    CtxNode* copy = CtxNodeCopy(c);
    if (!copy || CtxNodeAppend(dst, copy) != 0) {
      CtxNodeFree(copy);
      return 1;
    }
  }
  return 0;
}

int CtxNodeAddComponent(CtxNode* parent, const JsUid* uid, const CtxNode* subtree) {
  if (!parent || !uid || !subtree) return 1;
  if (CtxNode* same = CtxNodeChild(parent, uid)) return CtxNodeMergeTree(same, subtree);
  CtxNode* copy = CtxNodeCopy(subtree);
  if (!copy) return 1;
  copy->uid = *uid;
  if (CtxNodeAppend(parent, copy) != 0) {
    CtxNodeFree(copy);
    return 1;
  }
  return 0;
}

// ---- The per-bin store.

BinAttachedAssemOwnAtData* BinAttachedAssemOwnAtData::Create() {
  auto* p = new (std::nothrow) BinAttachedAssemOwnAtData;
  if (!p) return nullptr;
  p->m_map = new (std::nothrow) std::map<int, CtxNode*>;
  if (!p->m_map) {
    delete p;
    return nullptr;
  }
  return p;
}

void BinAttachedAssemOwnAtData::Destroy(BinAttachedAssemOwnAtData* p) { delete p; }

BinAttachedAssemOwnAtData::~BinAttachedAssemOwnAtData() {
  if (m_map) {
    for (auto& [key, root] : *m_map) CtxNodeFree(root);
    delete m_map;
  }
  AssemblyCtxClearAll();
}

BinAttachedAssemOwnAtData* BinAttachedAssemOwnAtData::OfOrCreate(JsObjBin* bin) {
  if (!bin) return nullptr;
  if (!bin->attached) bin->attached = Create();
  return Of(bin);
}

int BinAttachedAssemOwnAtData::BinClosing(JsObjBin* bin) {
  if (!bin || !bin->attached) return 0;
  Destroy(Of(bin));
  bin->attached = nullptr;
  return 0;
}

void BinAttachedAssemOwnAtData::assignAssemOwnData(int key, CtxNode* node, int) {
  if (!m_map) return;
  auto it = m_map->find(key);
  if (it != m_map->end()) {
    if (it->second == node) return;  // storing the stored tree again changes nothing
    CtxNodeFree(it->second);
    if (node)
      it->second = node;
    else
      m_map->erase(it);
    return;
  }
  if (!node) return;
  try {
    m_map->emplace(key, node);
  } catch (const std::bad_alloc&) {
    CtxNodeFree(node);  // the entry is left out; the store owned the tree from the call on
  }
}

void BinAttachedAssemOwnAtData::migrateAssemOwnData(int from, int to) {
  if (!m_map || from == to) return;
  auto it = m_map->find(from);
  if (it == m_map->end()) return;
  CtxNode* tree = it->second;
  m_map->erase(it);
  assignAssemOwnData(to, tree);
}

}  // namespace JK::AssyCtx
