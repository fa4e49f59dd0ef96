# quillory_add_examples(TARGET OUTPUT_DIR INSTALL_DIR)
# Converts the example pages with quillory-convert, each with the effects that
# its menu caption in the wizard names, and puts them with their pictures into
# OUTPUT_DIR (beside the program); the same pages for today's browsers go into
# its folder "current". Installs them into INSTALL_DIR as part of the install
# component "wizard".
set(QUILLORY_EXAMPLES_DIR ${CMAKE_CURRENT_LIST_DIR})

function(quillory_add_examples target output_dir install_dir)
  set(pages_dir ${QUILLORY_EXAMPLES_DIR}/pages)
  # page:options, options separated by "|".
  set(examples
    "index:--animation=off"
    "example1:--links=Red|--animation=spiral|--animate=both"
    "example2:--links=Blue|--image-transition=3|--animation=off"
    "example3:--links=Maroon|--animation=dropWord|--animate=headings"
    "example4:--links=Fuchsia|--image-transition=20|--animation=off")
  # converter target:folder below OUTPUT_DIR and INSTALL_DIR.
  set(targets "ie4:" "current:current/")
  file(GLOB pictures ${pages_dir}/example-pictures/*.gif)

  set(outputs)
  foreach(target_folder IN LISTS targets)
    string(FIND "${target_folder}" ":" colon)
    string(SUBSTRING "${target_folder}" 0 ${colon} page_target)
    math(EXPR after "${colon} + 1")
    string(SUBSTRING "${target_folder}" ${after} -1 folder)

    foreach(example IN LISTS examples)
      string(FIND "${example}" ":" colon)
      string(SUBSTRING "${example}" 0 ${colon} page)
      math(EXPR after "${colon} + 1")
      string(SUBSTRING "${example}" ${after} -1 options)
      set(output ${output_dir}/${folder}${page}.htm)
      add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DCONVERTER=$<TARGET_FILE:quillory-convert> -DSOURCE=${pages_dir}/${page}.htm
                -DTARGET=${output} "-DOPTIONS=--target=${page_target}|${options}"
                -P ${QUILLORY_EXAMPLES_DIR}/ConvertPage.cmake
        DEPENDS quillory-convert ${pages_dir}/${page}.htm ${QUILLORY_EXAMPLES_DIR}/ConvertPage.cmake
        COMMENT "Converting example ${folder}${page}.htm"
        VERBATIM)
      list(APPEND outputs ${output})
      install(FILES ${output} DESTINATION ${install_dir}/${folder} COMPONENT wizard)
    endforeach()

    foreach(picture IN LISTS pictures)
      get_filename_component(name ${picture} NAME)
      set(output ${output_dir}/${folder}example-pictures/${name})
      add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${picture} ${output}
        DEPENDS ${picture}
        VERBATIM)
      list(APPEND outputs ${output})
      install(FILES ${output} DESTINATION ${install_dir}/${folder}example-pictures COMPONENT wizard)
    endforeach()
  endforeach()

  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
