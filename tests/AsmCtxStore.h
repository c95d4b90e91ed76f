#pragma once
// The attribute trees a bin stores for the assembly context, as tests plant
// them and look for them: a removal or rebuild through the real context is
// seen in the store.
#include "access/CdAsmCtxNode.h"
#include "assembly/CdAsmTree.h"

// Stores an empty tree for key in the bin's store (made when it has none).
inline bool AsmCtxPlantTree(JsObjBin* bin, int key) {
  JK::AssyCtx::BinAttachedAssemOwnAtData* data = JK::AssyCtx::BinAttachedAssemOwnAtData::OfOrCreate(bin);
  if (!data) return false;
  data->assignAssemOwnData(key, JK::AssyCtx::CtxNodeNew());
  return data->assemOwnData(key) != nullptr;
}
// Whether the bin's store holds a tree for key.
inline bool AsmCtxHasTree(JsObjBin* bin, int key) {
  const JK::AssyCtx::BinAttachedAssemOwnAtData* data = JK::AssyCtx::BinAttachedAssemOwnAtData::Of(bin);
  return data && data->assemOwnData(key) != nullptr;
}
// Frees the bin's store with every tree in it.
inline void AsmCtxDropStore(JsObjBin* bin) { JK::AssyCtx::BinAttachedAssemOwnAtData::BinClosing(bin); }
