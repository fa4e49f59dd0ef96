# Run by CPack after it has put the files to be packed in place (and
# stripped the programs of their symbols): takes from every program the
# sections that name the compiler and the build, as Debian's own packages do.
# CPACK_OBJCOPY comes from the project's configuration.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment --remove-section=.note "${file}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
