# Included from app/CMakeLists.txt when building for Windows: the program as schools
# get it. velmorant5.msi installs it per machine (group policy: msiexec /i /qn); the
# zip carries the program file alone with its licences, for a USB stick. Both are made
# from one folder: the stripped program, the licences and the icon.
set(package ${CMAKE_CURRENT_BINARY_DIR}/package)
set(package_files ${package}/velmorant5.exe ${package}/LICENSE.txt ${package}/QT-LICENSE.txt ${package}/mainicon.ico)
add_custom_command(OUTPUT ${package_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package}
    COMMAND ${CMAKE_STRIP} -o ${package}/velmorant5.exe $<TARGET_FILE:velmorant5>
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${package}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/windows/QT-LICENSE.txt ${package}/QT-LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/mainicon.ico ${package}/mainicon.ico
    DEPENDS velmorant5 ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/resources/windows/QT-LICENSE.txt
            ${PROJECT_SOURCE_DIR}/resources/mainicon.ico
    COMMENT "Gathering the stripped velmorant5.exe and its licences")

configure_file(${PROJECT_SOURCE_DIR}/resources/windows/velmorant5.wxs.in velmorant5.wxs @ONLY)
set(msi ${PROJECT_BINARY_DIR}/velmorant5-${PROJECT_VERSION}.msi)
add_custom_command(OUTPUT ${msi}
    COMMAND wixl --arch x64 -o ${msi} ${CMAKE_CURRENT_BINARY_DIR}/velmorant5.wxs
    WORKING_DIRECTORY ${package}
    DEPENDS ${package_files} ${CMAKE_CURRENT_BINARY_DIR}/velmorant5.wxs
    COMMENT "Building the installer velmorant5-${PROJECT_VERSION}.msi")

set(zip ${PROJECT_BINARY_DIR}/velmorant5-${PROJECT_VERSION}-windows.zip)
set(portable ${CMAKE_CURRENT_BINARY_DIR}/portable/velmorant5)
add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable} ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${portable}
    COMMAND ${CMAKE_COMMAND} -E copy ${package}/velmorant5.exe ${package}/LICENSE.txt ${package}/QT-LICENSE.txt
            ${portable}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/portable
            ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip velmorant5
    DEPENDS ${package_files}
    COMMENT "Building the portable velmorant5-${PROJECT_VERSION}-windows.zip")

add_custom_target(windows_packages ALL DEPENDS ${msi} ${zip})
