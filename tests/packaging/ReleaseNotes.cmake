# The newest entry of the package's changelog and the newest release of the
# software-centre metadata both name the project's version: a new version
# needs a word to its users in both.
#   cmake -DVERSION=... -DCHANGELOG=... -DMETAINFO=... -P ReleaseNotes.cmake

# Fails unless the first match of PATTERN in FILE captures VERSION.
function(expect_version file pattern what)
  file(READ "${file}" text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${file} has no ${what}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the ${what} is ${CMAKE_MATCH_1}, the project is ${VERSION}")
  endif()
endfunction()

expect_version("${CHANGELOG}" "^quillory \\(([^)]+)\\) " "changelog's newest entry")
expect_version("${METAINFO}" "<release version=\"([^\"]+)\"" "metainfo's newest release")
