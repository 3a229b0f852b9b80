# Included from tests/window_tests.cmake when building for Windows: the program file,
# its packages, and the program played under Wine. scripts/test-windows.sh runs them.
set(wine_runner ${CMAKE_CROSSCOMPILING_EMULATOR})
set(msi ${PROJECT_BINARY_DIR}/velmorant5-${PROJECT_VERSION}.msi)
set(zip ${PROJECT_BINARY_DIR}/velmorant5-${PROJECT_VERSION}-windows.zip)

add_test(NAME Windows.ProgramFileImportsOnlySystemDlls
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/imports.sh $<TARGET_FILE:velmorant5> ${wine_runner})
add_test(NAME Windows.PlayedUnderWine
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/play.sh ${wine_runner} $<TARGET_FILE:velmorant5>)
add_test(NAME Windows.InstallerInstallsAndUninstallsSilently
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/msi.sh ${msi} ${wine_runner} ${PROJECT_VERSION}
                 ${PROJECT_BINARY_DIR}/app/velmorant5.wxs)
add_test(NAME Windows.PortableZipHoldsTheProgramAndItsLicences
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip.sh ${zip} ${PROJECT_SOURCE_DIR})
# The longest, and mostly waiting for the program: started first, beside the others.
set_tests_properties(Windows.PlayedUnderWine PROPERTIES TIMEOUT 900 COST 1000)
