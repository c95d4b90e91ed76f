# Checks the include lines of src/ against the folder order written in
# src/README.md (its "Layers" table): a file may include its own folder, the
# folders its folder may call, the platform layers and top-level headers.
# Run with -DROOT=<source dir>; fails, naming both folders, on the first
# include that breaks the order, on a folder missing from the table and on a
# table row that calls a folder not below it.
cmake_minimum_required(VERSION 3.25)


file(STRINGS "${ROOT}/src/README.md" rows REGEX "^\\| `[a-z]+` \\|")
set(order "")
set(problems "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| `([a-z]+)` \\|([^|]*)\\|" _ "${row}")
  set(folder "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "`[a-z]+`" calls "${CMAKE_MATCH_2}")
  set(allowed_${folder} "")
  foreach(c IN LISTS calls)
    string(REPLACE "`" "" c "${c}")
    if(NOT c IN_LIST order)
      list(APPEND problems "src/README.md: folder ${folder} may call ${c}, which is not below it in the table")
    endif()
    list(APPEND allowed_${folder} "${c}")
  endforeach()
  list(APPEND order "${folder}")
endforeach()

file(GLOB platform_dirs LIST_DIRECTORIES true RELATIVE "${ROOT}/platform" "${ROOT}/platform/*")
file(GLOB src_dirs LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")
foreach(d IN LISTS src_dirs)
  if(IS_DIRECTORY "${ROOT}/src/${d}" AND NOT d IN_LIST order)
    list(APPEND problems "src/${d}: folder not in the Layers table of src/README.md")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp")
foreach(f IN LISTS sources)
  string(REGEX MATCH "^(src|platform)/([^/]+)/" _ "${f}")
  set(tree "${CMAKE_MATCH_1}")
  set(folder "${CMAKE_MATCH_2}")
  if(folder STREQUAL "")
    continue()
  endif()
  file(STRINGS "${ROOT}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"([^/\"]+)/" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    if(tree STREQUAL "platform")
      # The platform layers stand below the whole library.
      if(target IN_LIST order)
        list(APPEND problems "${f}: platform/${folder} includes src/${target} (the platform layers may not call the library)")
      endif()
    elseif(NOT target STREQUAL folder AND NOT target IN_LIST platform_dirs AND NOT target IN_LIST allowed_${folder})
      list(APPEND problems "${f}: folder ${folder} may not call folder ${target} (${line})")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Include order of src/ broken:\n  ${text}\nThe order is the Layers table of src/README.md.")
endif()
