# What a Windows program that links Qt needs beside it to start: Qt's DLLs, the C++ runtime's
# DLLs that Qt's share, the Windows platform plugin and the style, laid out as the zip holds them.
# Copied after each link, so that the build folder's programs run as they are (under wine too).
#   kovarin_windows_runtime(TARGET)
function(kovarin_windows_runtime target)
  set(runtime_dlls)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
      message(FATAL_ERROR "The compiler does not know where ${dll} lies")
    endif()
    list(APPEND runtime_dlls ${path})
  endforeach()
  set(folder $<TARGET_FILE_DIR:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_RUNTIME_DLLS:${target}> ${runtime_dlls}
            ${folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/platforms ${folder}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> ${folder}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${folder}/styles
    COMMAND_EXPAND_LISTS VERBATIM)
endfunction()
