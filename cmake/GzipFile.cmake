# kovarin_gzip_file(SOURCE OUTPUT_VARIABLE): a rule that compresses SOURCE (a file of the build
# folder) beside itself as SOURCE.gz, the way Debian wants manual pages and changelogs: the best
# compression and no name or time stamp inside, so the same input gives the same bytes.
function(kovarin_gzip_file source output_variable)
  set(compressed ${source}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9nkf ${source}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  set(${output_variable} ${compressed} PARENT_SCOPE)
endfunction()
