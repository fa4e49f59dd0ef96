# The newest entry of the package's changelog and the newest release of the
# software-centre metadata both name the project's version: a new version
# needs a word to its users in both.
#   cmake -DVERSION=... -DCHANGELOG=... -DMETAINFO=... -P ReleaseNotes.cmake
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^quillory \\(([^)]+)\\) ")
  message(FATAL_ERROR "${CHANGELOG} does not begin with an entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the changelog's newest entry is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
  message(FATAL_ERROR "${METAINFO} names no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
