# Installs the npm package chinese-days into PREFIX for the cross-check of the
# official calendar. Without npm or its registry the check is skipped, so this
# step never fails: it says why it did nothing.
find_program(NPM npm)
if(NOT NPM)
  message(STATUS "npm not found: the official calendar will not be cross-checked")
  return()
endif()
file(MAKE_DIRECTORY "${PREFIX}")
execute_process(
  COMMAND "${NPM}" install --prefix "${PREFIX}" --no-save --no-package-lock --no-audit --no-fund
          --silent --prefer-offline --fetch-retries=1 --fetch-timeout=15000 chinese-days@^1
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 100)
if(NOT result EQUAL 0)
  string(SUBSTRING "${errors}" 0 400 errors)
  message(STATUS "chinese-days not installed (${result}): the official calendar will not be cross-checked\n${errors}")
endif()
