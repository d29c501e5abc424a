# Builds the demo set's data files from the JSON source, exports the assembled set, builds it
# again from that export, and requires every data file to come out byte for byte the same.
# Called by ctest with CLI, SOURCE, DEMO and WORK defined, and EMULATOR (its words joined by
# "|") when the CLI is built for another system.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}${err}")
    endif()
endfunction()

function(data_files folder result)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*.dat)
    list(SORT files)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
set(CLI ${EMULATOR} ${CLI})
file(REMOVE_RECURSE ${WORK})
run(${CLI} build ${SOURCE} ${WORK}/from-source)
run(${CLI} --data ${DEMO} export -o ${WORK}/export.json)
run(${CLI} build ${WORK}/export.json ${WORK}/from-export)

data_files(${DEMO} expected)
data_files(${WORK}/from-source built)
data_files(${WORK}/from-export rebuilt)
list(LENGTH expected count)
if(count LESS 3)
    message(FATAL_ERROR "the demo set in ${DEMO} holds only ${count} data files")
endif()
if(NOT built STREQUAL expected OR NOT rebuilt STREQUAL expected)
    message(FATAL_ERROR "other files:\n demo: ${expected}\n source: ${built}\n export: ${rebuilt}")
endif()
foreach(name IN LISTS expected)
    foreach(copy from-source from-export)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DEMO}/${name} ${WORK}/${copy}/${name}
                        RESULT_VARIABLE differs)
        if(differs)
            message(FATAL_ERROR "${name} in ${copy} differs from the demo set's")
        endif()
    endforeach()
endforeach()
message(STATUS "${count} data files identical after export and build")
