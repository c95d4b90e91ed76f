# Checks the include lines of src/ and platform/ against the folder orders
# written in src/README.md and platform/README.md (their "Layers" tables): a
# file may include its own folder, the folders its folder may call and the
# top-level headers; a src/ file also the platform layers. Quoted and
# angle-bracket includes whose first component is a folder of src/ or
# platform/ are checked alike; a path with a ".." component is refused.
# Run with -DROOT=<source dir>; fails, naming both folders, on every include
# that breaks the order, on a folder missing from its table and on a table
# row that calls a folder not below it. The folders of one group (the
# "Groups" table of src/README.md) may also call each other. A forwarding
# header (the "Forwarding headers" table of src/README.md) may include its
# new path whichever way it lies; no file of src/ may include a forwarding
# header.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/ReadmeTable.cmake)

set(problems "")

# Groups: folders of one subsystem family that may call each other.
readme_rows(src/README.md "Groups" groups)
foreach(row IN LISTS groups)
  string(REGEX MATCH "^\\| `([a-z]+)` \\|([^|]*)\\|" _ "${row}")
  set(group "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "`[a-z]+`" members "${CMAKE_MATCH_2}")
  string(REPLACE "`" "" members "${members}")
  foreach(m IN LISTS members)
    set(src_group_of_${m} "${group}")
  endforeach()
  set(src_members_${group} "${members}")
endforeach()

# Forwarding headers: old path -> new path.
readme_rows(src/README.md "Forwarding headers" forwards)
set(forward_olds "")
foreach(row IN LISTS forwards)
  string(REGEX MATCH "^\\| `([^`]+)` \\| `([^`]+)` \\|" _ "${row}")
  list(APPEND forward_olds "${CMAKE_MATCH_1}")
  set(forward_to_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# Reads the Layers table of <tree>/README.md into <tree>_order (bottom up)
# and <tree>_allowed_<folder> (what the folder may call, its group's
# folders included), and checks that the table names every folder of the
# tree and that each row calls only folders below it.
macro(read_layers tree)
  readme_rows(${tree}/README.md "Layers" rows)
  set(${tree}_order "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| `([a-z]+)` \\|([^|]*)\\|" _ "${row}")
    set(folder "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "`[a-z]+`" calls "${CMAKE_MATCH_2}")
    string(REPLACE "`" "" calls "${calls}")
    set(${tree}_allowed_${folder} "")
    foreach(c IN LISTS calls)
      if(NOT c IN_LIST ${tree}_order)
        list(APPEND problems "${tree}/README.md: folder ${folder} may call ${c}, which is not below it in the table")
      endif()
      list(APPEND ${tree}_allowed_${folder} "${c}")
    endforeach()
    if(DEFINED ${tree}_group_of_${folder})
      list(APPEND ${tree}_allowed_${folder} ${${tree}_members_${${tree}_group_of_${folder}}})
    endif()
    list(APPEND ${tree}_order "${folder}")
  endforeach()
  file(GLOB ${tree}_dirs LIST_DIRECTORIES true RELATIVE "${ROOT}/${tree}" "${ROOT}/${tree}/*")
  list(FILTER ${tree}_dirs EXCLUDE REGEX "\\.")
  foreach(d IN LISTS ${tree}_dirs)
    if(IS_DIRECTORY "${ROOT}/${tree}/${d}" AND NOT d IN_LIST ${tree}_order)
      list(APPEND problems "${tree}/${d}: folder not in the Layers table of ${tree}/README.md")
    endif()
  endforeach()
endmacro()
read_layers(src)
read_layers(platform)

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp")
foreach(f IN LISTS sources)
  string(REGEX MATCH "^(src|platform)/([^/]+)/" _ "${f}")
  set(tree "${CMAKE_MATCH_1}")
  set(folder "${CMAKE_MATCH_2}")
  if(folder STREQUAL "")
    continue()
  endif()
  file(STRINGS "${ROOT}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]" _ "${line}")
    set(quote "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    string(REGEX MATCH "^[^/]+" first "${path}")
    if(quote STREQUAL "<")
      set(line "#include <${path}>")
    else()
      set(line "#include \"${path}\"")
    endif()
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      # Where the path leads: from the file's own folder when it starts with
      # "..", else from src/ or platform/ (the include roots).
      if(first STREQUAL "..")
        get_filename_component(dir "${f}" DIRECTORY)
        cmake_path(SET reached NORMALIZE "${dir}/${path}")
        string(REGEX MATCH "^(src|platform)/([^/]+)/" _ "${reached}")
        set(reached "${CMAKE_MATCH_2}")
      else()
        cmake_path(SET reached NORMALIZE "${path}")
        string(REGEX MATCH "^([^/]+)/" _ "${reached}")
        set(reached "${CMAKE_MATCH_1}")
      endif()
      if(reached STREQUAL "")
        set(reached "outside the folders")
      endif()
      list(APPEND problems "${f}: folder ${folder} includes a path with '..' that reaches folder ${reached} (${line})")
      continue()
    endif()
    if(tree STREQUAL "src" AND path IN_LIST forward_olds)
      list(APPEND problems "${f}: includes the forwarding header ${path}, not its new path ${forward_to_${path}} (${line})")
      continue()
    endif()
    string(REGEX REPLACE "^src/" "" self "${f}")
    if(tree STREQUAL "src" AND self IN_LIST forward_olds AND path STREQUAL "${forward_to_${self}}")
      continue()
    endif()
    if(NOT path MATCHES "/" OR first STREQUAL folder)
      continue()
    endif()
    if(quote STREQUAL "<" AND NOT first IN_LIST src_dirs AND NOT first IN_LIST platform_dirs)
      continue()  # a system or third-party header
    endif()
    if(tree STREQUAL "platform")
      if(first IN_LIST src_order)
        # The platform layers stand below the whole library.
        list(APPEND problems "${f}: platform/${folder} includes src/${first} (the platform layers may not call the library) (${line})")
      elseif(NOT first IN_LIST platform_allowed_${folder})
        list(APPEND problems "${f}: platform folder ${folder} may not call platform folder ${first} (${line})")
      endif()
    elseif(NOT first IN_LIST platform_dirs AND NOT first IN_LIST src_allowed_${folder})
      list(APPEND problems "${f}: folder ${folder} may not call folder ${first} (${line})")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Include order broken:\n  ${text}\nThe orders are the Layers tables of src/README.md and platform/README.md. A header is named by its path from src/ or platform/, without '..'.")
endif()
