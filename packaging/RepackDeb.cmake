# Run by CPack after it has made the package: packs it again with dpkg-deb,
# so that the package says what it takes on the disk and does not depend on
# the umask of whoever built it. CPack counts Installed-Size its own way and
# gives its archive members the modes that the umask left; dpkg-deb gives
# them fixed ones and, with SOURCE_DATE_EPOCH set, fixed times.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${CPACK_TEMPORARY_DIRECTORY}/repack")
  file(REMOVE_RECURSE "${tree}")
  # Unpacked under a fixed umask, as tar masks the modes it restores with it.
  execute_process(COMMAND sh -c "umask 022 && exec dpkg-deb --raw-extract \"$1\" \"$2\"" sh "${package}" "${tree}"
    COMMAND_ERROR_IS_FATAL ANY)

  # As dpkg-gencontrol counts: each file's size in KiB rounded up, and one
  # for each folder and link.
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^${tree}/DEBIAN(/|$)")
      continue()
    endif()
    if(IS_SYMLINK "${entry}" OR IS_DIRECTORY "${entry}")
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE "${entry}" bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  file(READ "${tree}/DEBIAN/control" control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")

  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${package}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
