# The include root is shared, so a header-only include of a higher layer, or of another page's
# folder, would build: this reads every product source and fails with the file and line of
# each include of a folder that its folder does not sit on. A layer includes only from itself
# and the layers beneath it (cmake/layers.cmake); a page folder includes only from itself,
# pages/common and the layers beneath pages; pages/common from no page folder.
#
# ctest runs it as the test "layer_includes"; alone: cmake -P cmake/check_layer_includes.cmake
cmake_minimum_required(VERSION 3.21)
get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

set(violations)

# Adds to `violations` each include, in the sources under `folder`, of a path beginning with
# one of the folders in `forbidden`; `rule` says what the folder may include.
function(check_includes folder forbidden rule)
  if(NOT forbidden)
    return()
  endif()
  list(JOIN forbidden "|" folders)
  set(pattern "^[ \t]*#[ \t]*include[ \t]*[\"<](${folders})/")
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "${pattern}")
    if(NOT includes)
      continue()
    endif()
    file(READ ${source} text)
    foreach(include ${includes})
      string(FIND "${text}" "${include}" offset)
      string(SUBSTRING "${text}" 0 ${offset} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks line)
      math(EXPR line "${line} + 1")
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      string(STRIP "${include}" include)
      list(APPEND violations "  ${name}:${line}: ${include}  (${rule})")
    endforeach()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

foreach(layer ${LAYERS} app)
  set(forbidden ${LAYERS} app ${NON_PRODUCT_FOLDERS})
  list(REMOVE_ITEM forbidden ${layer} ${LAYER_BELOW_${layer}})
  list(JOIN LAYER_BELOW_${layer} " " below)
  check_includes(${layer} "${forbidden}" "${layer}/ may include only from ${layer} ${below}")
endforeach()

file(GLOB page_entries RELATIVE ${SOURCE_DIR}/pages ${SOURCE_DIR}/pages/*)
set(page_folders)
foreach(entry ${page_entries})
  if(IS_DIRECTORY ${SOURCE_DIR}/pages/${entry})
    list(APPEND page_folders ${entry})
  endif()
endforeach()
foreach(folder ${page_folders})
  set(siblings ${page_folders})
  list(REMOVE_ITEM siblings ${folder} ${PAGES_COMMON_FOLDER})
  list(TRANSFORM siblings PREPEND "pages/")
  if(folder STREQUAL PAGES_COMMON_FOLDER)
    set(rule "pages/${folder}/ may include from no page folder")
  else()
    set(rule "pages/${folder}/ may include from no page folder but itself and pages/${PAGES_COMMON_FOLDER}")
  endif()
  check_includes(pages/${folder} "${siblings}" "${rule}")
endforeach()

if(violations)
  list(JOIN violations "\n" lines)
  message(FATAL_ERROR "Includes of folders the including folder does not sit on:\n${lines}")
endif()
