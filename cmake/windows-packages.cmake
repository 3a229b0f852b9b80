# Included from app/CMakeLists.txt when building for Windows: the program as schools
# get it. velmorant5.msi installs it per machine (group policy: msiexec /i /qn); the
# zip carries the program file alone with its licences, for a USB stick.
set(windows_exe ${CMAKE_CURRENT_BINARY_DIR}/package/velmorant5.exe)
add_custom_command(OUTPUT ${windows_exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/package
    COMMAND ${CMAKE_STRIP} -o ${windows_exe} $<TARGET_FILE:velmorant5>
    DEPENDS velmorant5
    COMMENT "Stripping velmorant5.exe")

set(WINDOWS_EXE ${windows_exe})
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/velmorant5.wxs.in velmorant5.wxs @ONLY)
set(msi ${PROJECT_BINARY_DIR}/velmorant5-${PROJECT_VERSION}.msi)
add_custom_command(OUTPUT ${msi}
    COMMAND wixl --arch x64 -o ${msi} ${CMAKE_CURRENT_BINARY_DIR}/velmorant5.wxs
    DEPENDS ${windows_exe} ${CMAKE_CURRENT_BINARY_DIR}/velmorant5.wxs ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/resources/windows/QT-LICENSE.txt ${PROJECT_SOURCE_DIR}/resources/mainicon.ico
    COMMENT "Building the installer velmorant5-${PROJECT_VERSION}.msi")

set(zip ${PROJECT_BINARY_DIR}/velmorant5-${PROJECT_VERSION}-windows.zip)
set(portable ${CMAKE_CURRENT_BINARY_DIR}/portable/velmorant5)
add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable} ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${portable}
    COMMAND ${CMAKE_COMMAND} -E copy ${windows_exe} ${portable}/velmorant5.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${portable}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/windows/QT-LICENSE.txt ${portable}/QT-LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/portable
            ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip velmorant5
    DEPENDS ${windows_exe} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/resources/windows/QT-LICENSE.txt
    COMMENT "Building the portable velmorant5-${PROJECT_VERSION}-windows.zip")

add_custom_target(windows_packages ALL DEPENDS ${msi} ${zip})
