# Runs cmake/CheckLayers.cmake, cmake/CheckHooks.cmake or
# cmake/CheckStdout.cmake on a planted tree: copies of src/README.md,
# platform/README.md (with a Standard output table of the planted printers)
# and the checks, a clean set of files, and the one fault a case plants. The check must print exactly the
# problem the case names, or pass where the case names none.
# Run with -DSOURCE=<source dir> -DSCRATCH=<empty dir to use> -DCASE=<name>.
cmake_minimum_required(VERSION 3.25)

# The cases: name, check, the file planted with its text, the one problem
# line the check must print ("" for a pass). A hooks case plants the Hooks
# section of the lists below instead of a file.
function(layer_case name check path text expect)
  if(name STREQUAL CASE)
    set(case_check "${check}" PARENT_SCOPE)
    set(case_path "${path}" PARENT_SCOPE)
    set(case_text "${text}" PARENT_SCOPE)
    set(case_expect "${expect}" PARENT_SCOPE)
  endif()
endfunction()

layer_case(clean CheckLayers "" "" "")
layer_case(quoted CheckLayers src/common/DbBad.cpp "#include \"access/CdAcc.h\"\n"
  "src/common/DbBad.cpp: folder common may not call folder access (#include \"access/CdAcc.h\")")
layer_case(angle CheckLayers src/common/DbBad.cpp "#include <edit/EdMake.h>\n"
  "src/common/DbBad.cpp: folder common may not call folder edit (#include <edit/EdMake.h>)")
layer_case(dotdot CheckLayers src/common/DbBad.cpp "#include \"common/../startup/DbInit.h\"\n"
  "src/common/DbBad.cpp: folder common includes a path with '..' that reaches folder startup (#include \"common/../startup/DbInit.h\")")
layer_case(dotdot_here CheckLayers src/common/DbBad.cpp "#include \"../startup/DbInit.h\"\n"
  "src/common/DbBad.cpp: folder common includes a path with '..' that reaches folder startup (#include \"../startup/DbInit.h\")")
layer_case(platform CheckLayers platform/disp/DispBad.cpp "#include \"om/OmTypes.h\"\n"
  "platform/disp/DispBad.cpp: platform folder disp may not call platform folder om (#include \"om/OmTypes.h\")")
layer_case(platform_angle CheckLayers platform/gl/GlBad.cpp "#include <disp/DispX.h>\n"
  "platform/gl/GlBad.cpp: platform folder gl may not call platform folder disp (#include <disp/DispX.h>)")
layer_case(platform_src CheckLayers platform/core/JkBad.cpp "#include \"edit/EdMake.h\"\n"
  "platform/core/JkBad.cpp: platform/core includes src/edit (the platform layers may not call the library) (#include \"edit/EdMake.h\")")
layer_case(kernel CheckLayers src/edit/EdBad.cpp "#include \"sew/ShlMerge.h\"\n"
  "src/edit/EdBad.cpp: folder edit may not call folder sew (#include \"sew/ShlMerge.h\")")
layer_case(kernel_low CheckLayers src/handles/HdBad.cpp "#include \"query/EntAcc.h\"\n"
  "src/handles/HdBad.cpp: folder handles may not call folder query (#include \"query/EntAcc.h\")")
layer_case(forward_used CheckLayers src/sew/SwBad.cpp "#include \"edit/CoinEdgMerge.h\"\n"
  "src/sew/SwBad.cpp: includes the forwarding header edit/CoinEdgMerge.h, not its new path sew/CoinEdgMerge.h (#include \"edit/CoinEdgMerge.h\")")
layer_case(forward_up CheckLayers src/edit/CoinEdgMerge.h "#pragma once\n#include \"sew/CoinEdgMerge.h\"\n" "")
layer_case(forward_other CheckLayers src/edit/CoinEdgMerge.h "#pragma once\n#include \"sew/ShlMerge.h\"\n"
  "src/edit/CoinEdgMerge.h: folder edit may not call folder sew (#include \"sew/ShlMerge.h\")")
layer_case(unlisted CheckLayers src/planted/DbNew.h "#pragma once\n"
  "src/planted: folder not in the Layers table of src/README.md")
# A folder that holds only its README so far (its row written before its
# code) is in the order like any other; one without a row is refused.
layer_case(readme_only CheckLayers src/tablesym/README.md "# src/tablesym\n" "")
layer_case(unlisted_readme CheckLayers src/planted/README.md "# src/planted\n"
  "src/planted: folder not in the Layers table of src/README.md")
layer_case(hooks_clean CheckHooks "" "" "")
layer_case(hooks_missing CheckHooks "" ""
  "JgPlantedCalls.second (src/common/DbHooks.cpp, src/common/DbHooks.h): a hook with no row in the Hooks table")
layer_case(hooks_stale CheckHooks "" ""
  "JkGoneHook: a row of the Hooks table that names no hook found in src/")
layer_case(hooks_absent CheckHooks "" "" "")
layer_case(hooks_outside CheckHooks "" ""
  "JgPlantedCalls.second: a row of the Hooks table outside its three parts (### Operations not built yet, ### Host callbacks, ### Design up-calls)")
layer_case(hooks_filled_not_built CheckHooks "" ""
  "JgPlantedCalls.second: a row of \"Operations not built yet\" that names where it is filled (`common/DbHooks.cpp`): a filled hook is a host callback or a design up-call")
layer_case(hooks_no_reason CheckHooks "" ""
  "JkPlantedHook: a design up-call without its reason (the third of its six cells)")
layer_case(hooks_unfilled_upcall CheckHooks "" ""
  "JkPlantedHook: a design up-call that names no file filling it")
layer_case(stdout_clean CheckStdout "" "" "")
layer_case(stdout_printf CheckStdout src/sew/SwBad.cpp "int SwBad() { return std::printf(\"x\\n\"); }\n"
  "src/sew/SwBad.cpp: writes to standard output (printf) and is not in the Standard output table of platform/README.md")
layer_case(stdout_channel CheckStdout src/edit/EdBad.cpp "int EdBad() { return JkPrintf(\"%d\", 1); }\n"
  "src/edit/EdBad.cpp: writes to standard output (JkPrintf) and is not in the Standard output table of platform/README.md")
layer_case(stdout_stream CheckStdout platform/geom/GeomBad.cpp "void GeomBad() { std::fputs(\"x\", stdout); }\n"
  "platform/geom/GeomBad.cpp: writes to standard output (stdout) and is not in the Standard output table of platform/README.md")
layer_case(stdout_cout CheckStdout src/sew/SwBad.cpp "void SwBad() { std::cout << 1; }\n"
  "src/sew/SwBad.cpp: writes to standard output (std::cout) and is not in the Standard output table of platform/README.md")
layer_case(stdout_stale CheckStdout "" ""
  "src/access/CdText.cpp: a row of the Standard output table names a file that does not write to standard output")

# The hooks the clean tree holds, and the rows each hooks case plants: the
# hooks of hook_rows_<case> as operations not built yet, hook_host_<case> as
# host callbacks and hook_design_<case> as design up-calls, then the text of
# hook_more_<case> (rows under their own heading).
set(clean_rows JgPlantedCalls.first JgPlantedCalls.second JgPlantedCalls.perClass JgPlantedCalls.named)
set(clean_host JgPlantedArr gPlantedList)
set(clean_design JkPlantedHook)
foreach(c hooks_clean hooks_missing hooks_stale hooks_outside hooks_filled_not_built hooks_no_reason
    hooks_unfilled_upcall)
  set(hook_rows_${c} ${clean_rows})
  set(hook_host_${c} ${clean_host})
  set(hook_design_${c} ${clean_design})
  set(hook_more_${c} "")
endforeach()
list(REMOVE_ITEM hook_rows_hooks_missing JgPlantedCalls.second)
list(APPEND hook_rows_hooks_stale JkGoneHook)
list(REMOVE_ITEM hook_rows_hooks_outside JgPlantedCalls.second)
set(hook_more_hooks_outside "\n### Other hooks\n\n| hook | caller | while unset | filled by | filled in |\n|---|---|---|---|---|\n| `JgPlantedCalls.second` | `common` | nothing runs | not built | — |\n")
list(REMOVE_ITEM hook_rows_hooks_filled_not_built JgPlantedCalls.second)
set(hook_more_hooks_filled_not_built "\n### Operations not built yet\n\n| hook | caller | while unset | built by | filled in |\n|---|---|---|---|---|\n| `JgPlantedCalls.second` | `common` | nothing runs | `DbSecond` | `common/DbHooks.cpp` |\n")
set(hook_design_hooks_no_reason "")
set(hook_more_hooks_no_reason "\n### Design up-calls\n\n| hook | caller | why it calls up | while unset | filled by | filled in |\n|---|---|---|---|---|---|\n| `JkPlantedHook` | `common` |  | nothing runs | `access`: `DbPlanted` | `access/DbFill.cpp` |\n")
set(hook_design_hooks_unfilled_upcall "")
set(hook_more_hooks_unfilled_upcall "\n### Design up-calls\n\n| hook | caller | why it calls up | while unset | filled by | filled in |\n|---|---|---|---|---|---|\n| `JkPlantedHook` | `common` | the planted object is above | nothing runs | `access`: `DbPlanted` | — |\n")

# The printers the clean tree's Standard output table names, and the rows
# each stdout case plants.
set(stdout_rows src/table/TtPrint.cpp)
if(CASE STREQUAL "stdout_stale")
  list(APPEND stdout_rows src/access/CdText.cpp)
endif()

if(NOT DEFINED case_check)
  message(FATAL_ERROR "no case named '${CASE}'")
endif()

function(plant path text)
  file(WRITE "${SCRATCH}/${path}" "${text}")
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/cmake")
foreach(f cmake/CheckLayers.cmake cmake/CheckHooks.cmake cmake/CheckStdout.cmake cmake/ReadmeTable.cmake)
  configure_file("${SOURCE}/${f}" "${SCRATCH}/${f}" COPYONLY)
endforeach()

# <out>: text without its section "## <heading>" (cut by position: a
# regular expression over a long section overflows the matcher's stack).
function(cut_section text heading out)
  string(FIND "${text}" "\n## ${heading}\n" at)
  if(at GREATER_EQUAL 0)
    string(SUBSTRING "${text}" 0 ${at} before)
    math(EXPR rest "${at} + 1")
    string(SUBSTRING "${text}" ${rest} -1 after)
    string(FIND "${after}" "\n## " next)
    if(next GREATER_EQUAL 0)
      string(SUBSTRING "${after}" ${next} -1 after)
    else()
      set(after "")
    endif()
    set(text "${before}${after}\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# platform/README.md with the planted tree's Standard output table.
file(READ "${SOURCE}/platform/README.md" preadme)
cut_section("${preadme}" "Standard output" preadme)
string(APPEND preadme "\n## Standard output\n\n| file | what it prints |\n|---|---|\n")
foreach(f IN LISTS stdout_rows)
  string(APPEND preadme "| `${f}` | planted |\n")
endforeach()
file(WRITE "${SCRATCH}/platform/README.md" "${preadme}")

# src/README.md without its Hooks section; a hooks case writes its own.
file(READ "${SOURCE}/src/README.md" readme)
cut_section("${readme}" "Hooks" readme)
if(DEFINED hook_rows_${CASE})
  string(APPEND readme "\n## Hooks\n\n### Operations not built yet\n\n| hook | caller | while unset | built by | filled in |\n|---|---|---|---|---|\n")
  foreach(h IN LISTS hook_rows_${CASE})
    string(APPEND readme "| `${h}` | `common` | nothing runs | no issue yet: `access` | — |\n")
  endforeach()
  string(APPEND readme "\n### Host callbacks\n\n| hook | caller | while unset | filled by | filled in |\n|---|---|---|---|---|\n")
  foreach(h IN LISTS hook_host_${CASE})
    string(APPEND readme "| `${h}` | `common` | nothing runs | the host | — |\n")
  endforeach()
  string(APPEND readme "\n### Design up-calls\n\n| hook | caller | why it calls up | while unset | filled by | filled in |\n|---|---|---|---|---|---|\n")
  foreach(h IN LISTS hook_design_${CASE})
    string(APPEND readme "| `${h}` | `common` | the object it asks lies above | nothing runs | `access`: `DbPlanted` | `access/DbFill.cpp` |\n")
  endforeach()
  string(APPEND readme "${hook_more_${CASE}}")
endif()
file(WRITE "${SCRATCH}/src/README.md" "${readme}")

# The clean tree: includes the orders allow (quoted and angle-bracket, a
# group call, system and top-level headers), hooks of every kind and what is
# not a hook (parameters, locals, template arguments, a struct without a
# global instance, constant tables, comments and strings).
plant(src/common/DbBase.h "#pragma once\nint DbBase();\n")
plant(src/table/TopT.h "#pragma once\n")
plant(src/sew/SwGrp.h "#pragma once\n#include \"split/SpGrp.h\"  // the sewing group\n")
plant(src/split/SpGrp.h "#pragma once\n#include \"sew/SwGrp.h\"\n#include \"edit/EdMake.h\"\n")
plant(src/edit/EdMake.h "#pragma once\n#include \"table/TopT.h\"\n#include <common/DbBase.h>\n")
plant(src/startup/DbInit.h "#pragma once\n#include <edit/EdMake.h>\n#include \"core/JkBase.h\"\n")
plant(src/access/CdAcc.cpp "#include \"common/DbBase.h\"\n#include <common/DbBase.h>\n#include <sys/types.h>\n#include <vector>\n#include \"DbApi.h\"\n#include <om/OmTypes.h>\n")
plant(src/table/TtPrint.cpp "int TtPrint() { return JkPrintf(\"table\\n\"); }\n")
# Not writes: other streams, formatting into a buffer, comments and strings.
plant(src/access/CdText.cpp [=[
#include <cstdio>
int CdText(char* buf) {
  std::fprintf(stderr, "e");  // printf("in a comment"), std::cout
  const char* k = "puts(x) and stdout";
  return std::snprintf(buf, 4, "%s", k);
}
]=])
plant(platform/core/JkBase.h "#pragma once\n#include \"TarvoExport.h\"\n")
plant(platform/base/BaseX.h "#pragma once\n#include \"core/JkBase.h\"\n")
plant(platform/om/OmTypes.h "#pragma once\n#include \"base/BaseX.h\"\n#include <core/JkBase.h>\n")
plant(platform/gl/GlX.h "#pragma once\n#include \"core/JkBase.h\"\n#include <GL/gl.h>\n")
plant(platform/disp/DispX.cpp "#include \"disp/DispX.h\"\n#include \"gl/GlX.h\"\n#include \"core/JkBase.h\"\n#include \"TarvoExport.h\"\n")
plant(src/common/DbHooks.h [=[
#pragma once
#include <vector>
using JfPlanted = int (*)(int);
extern int (*JkPlantedHook)(int a);
// The calls filled above.
struct JsPlantedCalls {
  int (*first)(int a);
  JfPlanted second;
  int (*perClass[4][2])(int a);
  const char* (*named)(int a,
                       int b);
  int count;  // not a pointer
};
extern JsPlantedCalls JgPlantedCalls;
extern JfPlanted* JgPlantedArr;
extern std::vector<JfPlanted> gPlantedList;
int DbTakesHook(int (*fn)(int), int v);
template <int (*F)(int)>
int DbCallsFixed();
// extern int (*JkInComment)(int);
/* extern int (*JkInBlock)(int);
   JsPlantedCalls JgInBlock; */
]=])
plant(src/common/DbHooks.cpp [=[
#include "common/DbHooks.h"
int (*JkPlantedHook)(int a) = nullptr;
JsPlantedCalls JgPlantedCalls = {};
JfPlanted* JgPlantedArr = nullptr;
std::vector<JfPlanted> gPlantedList;
namespace {
struct JsLocalOps {
  int (*op)(int);
};
const JsPlantedCalls kFixed = {};
constexpr JfPlanted kTable[2] = {nullptr, nullptr};
const char* kText = "int (*JkInString)(int);";
}  // namespace
int DbTakesHook(int (*fn)(int), int v) {
  int (*local)(int) = fn;
  static JsLocalOps ops = {fn};
  return local(v) + ops.op(v);
}
]=])
if(case_path)
  plant("${case_path}" "${case_text}")
endif()

# A missing Hooks section passes until CheckHooks.cmake requires it.
if(CASE STREQUAL "hooks_absent")
  file(STRINGS "${SOURCE}/cmake/CheckHooks.cmake" required REGEX "^set\\(HOOKS_TABLE_REQUIRED ON\\)")
  if(required)
    set(case_expect "src/README.md has no \"## Hooks\" section")
  endif()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${SCRATCH} -P "${SCRATCH}/cmake/${case_check}.cmake"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
# The problem lines of a failure: those naming a planted file, folder or hook.
string(REGEX MATCHALL "\n  +(src/|platform/|Jk|Jg|g)[^\n]*" problems "${out}")
list(TRANSFORM problems STRIP)
if(case_expect STREQUAL "")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${case_check} fails on the clean tree:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${case_check} passes; it must fail with\n  ${case_expect}\n${out}")
elseif(NOT problems STREQUAL case_expect AND NOT (CASE STREQUAL "hooks_absent" AND out MATCHES "has no \"## Hooks\" section"))
  message(FATAL_ERROR "${case_check} must fail with exactly\n  ${case_expect}\nand printed\n${out}")
endif()
