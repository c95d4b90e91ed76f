// The library's switches and settings.
#include "startup/DbSettings.h"

int JgExactMatchAll = 0;
uint8_t JgAnimateView = 0;
uint8_t JgCdAutoRegen = 0;
uint8_t JgCdAutoShape = 0;
uint8_t JgAutoFeatureset = 0;
uint8_t JgEnableFeatureset = 0;
int JgDwgHighModDim = 0;
int JgMaxEntListFold = 1000;
int JgNoPreHiOnAsmTree = 0;
int JgCdAutoSew = 0;
int JgCadDbgGroup = 0;
int JgCadDbgLevel = 0;
int JgAddComp = 0;
int JgIgnoreTimeStamp = 0;
int JgCheckSectionTag = 0;
int JgCdHidShow = 0;
int JgCdPtnMatCnt = 0;
int JgCdNum_NoRegen = 0;
int JgFixRegenError = 0;
int JgCdPrintAlt = 0;
int JgMergeDimen = 0;
int JgMergeWire = 0;
int JgFtMrDupGeom = 0;
int JgCdErefDispPath = 0;
int JgCdBrepDispShlXShl = 0;
int JgSewExplodeDuringRedefine = 0;
int JgDwgCloseOpenProf = 0;
int JgDispOpenEnds = 0;
int JgCdSuppressDim = 0;
int JgCdPlCkFaceAssoc = 0;
int JgCdPrevStop = -1;
double JgTolCmpEntPnt2 = 0.0;
