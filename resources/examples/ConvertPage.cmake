# Converts one example page with quillory-convert:
#   cmake -DCONVERTER=... -DSOURCE=page.htm -DTARGET=out.htm -DOPTIONS="--a=1|--b=2" -P ConvertPage.cmake
# OPTIONS are separated by "|". The page is written to a temporary file first
# and renamed into place, so a failed run leaves no half page behind.
string(REPLACE "|" ";" options "${OPTIONS}")
get_filename_component(folder "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(
  COMMAND "${CONVERTER}" ${options} --stdin
  INPUT_FILE "${SOURCE}"
  OUTPUT_FILE "${TARGET}.part"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${TARGET}.part")
  message(FATAL_ERROR "quillory-convert failed on ${SOURCE}: ${result}")
endif()
file(RENAME "${TARGET}.part" "${TARGET}")
