# Fills the COMMANDS section of the outfitter-cli manual page from the program's own help:
# the usage names the commands, and each command's --help says the rest.
# cmake -DCLI=<outfitter-cli> -DTEMPLATE=<page.in> -DOUTPUT=<page> -DVERSION=<x.y> -P ManPage.cmake

function(run_cli out)
    execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${CLI} ${ARGN} failed: ${result}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff: backslashes and minus signs escaped, no line taken for a request.
function(to_roff out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_cli(usage --help)
string(REGEX MATCH "\ncommands:\n(.*)\n\n" list "${usage}")
string(REGEX MATCHALL "\n  [a-z]+" names "\n${CMAKE_MATCH_1}")
set(COMMANDS "")
foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    run_cli(help ${name} --help)
    # The first line is the usage: its synopsis heads the entry.
    string(REGEX MATCH "^usage: outfitter-cli \\[--data DIR\\] ([^\n]*)\n(.*)$" ignored "${help}")
    to_roff(synopsis "${CMAKE_MATCH_1}")
    to_roff(body "${CMAKE_MATCH_2}")
    string(STRIP "${body}" body)
    string(APPEND COMMANDS ".SS \"${synopsis}\"\n.nf\n${body}\n.fi\n")
endforeach()
if(COMMANDS STREQUAL "")
    message(FATAL_ERROR "no commands found in the usage of ${CLI}")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
