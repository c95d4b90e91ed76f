#pragma once
// Questions about the active target asked before objects are created or
// edited under it: whether it is 2D or 3D, which classes it may hold, whether
// it may be edited, which objects of its path are its root or its part, and
// the root objects of its file.
#include "DbApi.h"
#include "om/OmTypes.h"

// The modelling mode of a part target (CdTargModelMode).
extern TARVO_DB_API int JgModelMode;

// Reads of the record; with no record they answer as a target without an
// object (class 0xFFFF): CritPnt 0, ProjPnt 0, ModelMode 1, CheckClass
// error 41 and 1.
TARVO_DB_API int CdTargCritPnt();  // 1 for a 2D sketch with an object
TARVO_DB_API int CdTargProjPnt();  // 1 for a 2D sketch, sheet or drawing
TARVO_DB_API int CdTargModelMode();
// 0 when the target's class is cls; else error 41 with the target's
// class-and-name text and the expected class's name, and 1.
TARVO_DB_API int CdTargCheckClass(int cls);
// 3 without a record; 2 for a 2D sketch, sheet or drawing; else 3.
TARVO_DB_API int CdTargDim();
// 1 without a record; 0 for no object (0xFFFF), 0, a drawing or an
// equation set; else 1.
TARVO_DB_API int CdTargHasGraphics();
// A 2D sketch turns unless it lies on a sheet; parts, animations, 3D
// sketches and plans turn; nothing else (nor a missing record).
TARVO_DB_API int CdTargIsRotatable();
// Activates the target; 0 for a 2D sketch or a sheet, else error 26 and 1.
TARVO_DB_API int CdTargCheck2D();
// 1 with no record, document, target bin or editable file; 0 without a
// target object; else whether the target object is inactive. Slot restored.
TARVO_DB_API int CdTargIsInactive();
// Byte variable 180 of a 2D sketch (IsBlock) or a part (IsSubPart) target;
// 0 otherwise. Slot restored.
TARVO_DB_API int CdTargIsBlock();
TARVO_DB_API int CdTargIsSubPart();
// With a target object: byte variable 241 of an active part target, else 0.
// Without one: the yes/no configuration value "Jk.AssyMode" (0 absent).
TARVO_DB_API int CdTargAsmMode();
// 1 when a part target's int variable 337 reads non-zero; slot restored.
TARVO_DB_API int CdIsExplosiveView();
// CdObjLastMod of the target object, in the target bin (slot left there).
TARVO_DB_API int CdTargLastMod();
// The class of the target's parent (-1 none); slot restored.
TARVO_DB_API int CdTargParentKlass();
// 2 for a part target with a parent, 1 for another target with one, else 0.
TARVO_DB_API int CdTargHasPar();
// 1 when the target object's name equals the target bin's name without its
// file extension; 0 without a target object. Slot restored.
TARVO_DB_API int CdTargSameNames();
// Whether an object of childClass may be placed under one of parentClass.
TARVO_DB_API int CdTargIsParent(int parentClass, int childClass);
// The root object of the target's path: *h {index, 0, 0} and 0; 1 when the
// path has none or its first levels cannot be entered.
TARVO_DB_API int CdTargRootObj(JsObjHandle* h);
// The last part (class 89) of the activated path: 0 and *h; 1 for none.
TARVO_DB_API int CdTargGetLastPart(JsObjHandle* h);
// The root objects of the target file: their number, the first, the n-th
// (0 when the file cannot be selected or there is none).
TARVO_DB_API int CdTargCnt();
TARVO_DB_API int CdTargFirst();
TARVO_DB_API int CdTargNth(int n);
