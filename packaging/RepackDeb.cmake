# Run by CPack after it has made the package: packs it again with dpkg-deb,
# so that the package says what it takes on the disk and does not depend on
# the umask of whoever built it. CPack counts Installed-Size its own way and
# gives its archive members, and the folders it makes, the modes that the
# umask left; dpkg-deb gives the members fixed ones and, with
# SOURCE_DATE_EPOCH set, fixed times.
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
  set(folder_modes OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CHMOD "${tree}" PERMISSIONS ${folder_modes})
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
  set(kib 0)
  foreach(entry IN LISTS entries)
    file(RELATIVE_PATH name "${tree}" "${entry}")
    if(name MATCHES "^DEBIAN(/|$)")
      continue()
    endif()
    if(IS_SYMLINK "${entry}")
      math(EXPR kib "${kib} + 1")
    elseif(IS_DIRECTORY "${entry}")
      # Folders that CPack made itself bear the modes the umask left.
      file(CHMOD "${entry}" PERMISSIONS ${folder_modes})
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
