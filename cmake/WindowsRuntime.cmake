# The DLLs that the cross-built programs load, copied into their folder:
# Qt's with the plug-ins of the Windows platform and styles, Connector/C's,
# and MinGW's runtime, which Qt's DLLs link against.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

set(mingw_runtime "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "MinGW's ${dll} not found")
  endif()
  file(REAL_PATH "${path}" path)
  list(APPEND mingw_runtime "${path}")
endforeach()

set(bin "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
add_custom_target(aerotrace-windows-runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${bin}/platforms" "${bin}/styles"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    $<TARGET_FILE:Qt6::Test> $<TARGET_FILE:aerotrace_mariadb_client> ${mingw_runtime} "${bin}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> "${bin}/platforms"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> "${bin}/styles"
  COMMENT "Copying the DLLs that the programs load into ${bin}"
  VERBATIM)
