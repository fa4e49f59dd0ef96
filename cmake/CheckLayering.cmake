# cmake -DSOURCE_DIR=DIR -DSTAMP=FILE -P CheckLayering.cmake
# Fails, naming each file and include, when code includes a header of a
# folder that its own folder may not use (Layers.cmake); touches STAMP when
# every include keeps to the layers. Every header is reachable through the
# project's root, so only this check holds the layering.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The listed folder that is the longest start of @path, or else the first
# folder of @path; "" for a path of no folder.
function(layer_of path out)
  set(best "")
  foreach(layer IN LISTS QUILLORY_LAYERS)
    string(REGEX REPLACE ":.*" "" folder "${layer}")
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" bestLength)
    if(path MATCHES "^${folder}/" AND length GREATER bestLength)
      set(best "${folder}")
    endif()
  endforeach()
  if(best STREQUAL "" AND path MATCHES "^([^/]+)/")
    set(best "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The line of @file on which @text first stands.
function(line_of file text out)
  file(READ "${SOURCE_DIR}/${file}" content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

set(wrong "")
foreach(layer IN LISTS QUILLORY_LAYERS)
  string(REGEX REPLACE ":.*" "" folder "${layer}")
  string(REGEX REPLACE "^[^:]*:" "" allowed "${layer}")
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    layer_of("${file}" own)
    if(NOT own STREQUAL folder)
      continue() # a subfolder with a row of its own
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${include}")
      layer_of("${header}" used)
      if(used STREQUAL "" OR used STREQUAL folder OR used IN_LIST allowed)
        continue()
      endif()
      line_of("${file}" "\"${header}\"" line)
      string(REPLACE ";" " " allowedText "${allowed}")
      if(allowedText STREQUAL "")
        set(allowedText "nothing else")
      endif()
      string(APPEND wrong "  ${file}:${line}: includes \"${header}\" (${used}/); ${folder}/ may include only ${allowedText}\n")
    endforeach()
  endforeach()
endforeach()

if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "Includes against the layers of cmake/Layers.cmake:\n${wrong}")
endif()
file(TOUCH "${STAMP}")
