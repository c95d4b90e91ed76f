// The release of a bin's attached assembly data as the bin goes away.
#include "sketch/CdBinAttachData.h"

#include "access/CdAsmCtxNode.h"

int CdBinAttachDataDestroy(JsObjBin* bin) { return JK::AssyCtx::BinAttachedAssemOwnAtData::BinClosing(bin); }

int CdBinAttachDataDestroyCb(JsObjBin* bin) { return CdBinAttachDataDestroy(bin); }
