# Installs the wizard into a scratch prefix and checks that the program, its
# example pages in share/quillory (those for today's browsers in "current"), the link
# in bin/, the desktop entry, the icon, the software-centre metadata and the
# manual page land where a desktop looks for them.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallLayout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component wizard
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()

if(NOT IS_SYMLINK "${PREFIX}/bin/quillory")
  message(FATAL_ERROR "bin/quillory is not a link")
endif()
file(REAL_PATH "${PREFIX}/bin/quillory" program)
get_filename_component(program_dir "${program}" DIRECTORY)
if(NOT program_dir STREQUAL "${PREFIX}/libexec/quillory")
  message(FATAL_ERROR "the program is not in libexec/quillory but in ${program_dir}")
endif()
foreach(file index.htm example1.htm example2.htm example3.htm example4.htm example-pictures/kite.gif
    current/index.htm current/example1.htm current/example2.htm current/example3.htm current/example4.htm
    current/example-pictures/kite.gif)
  if(NOT EXISTS "${PREFIX}/share/quillory/${file}")
    message(FATAL_ERROR "${file} is not in share/quillory")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/quillory.desktop" entry)
if(NOT entry MATCHES "\nExec=quillory\n" OR NOT entry MATCHES "\nIcon=quillory\n")
  message(FATAL_ERROR "the desktop entry does not start quillory with its icon")
endif()
foreach(file icons/hicolor/scalable/apps/quillory.svg metainfo/com.example.tamberlow.quillory.metainfo.xml
             man/man1/quillory.1.gz)
  if(NOT EXISTS "${PREFIX}/share/${file}")
    message(FATAL_ERROR "share/${file} is missing")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
