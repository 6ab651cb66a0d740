# The host without a usable application library: one line on standard error, exit code 1.
# Run with -DHOST=<path to quillo> -DWORK=<scratch folder>.
foreach(case missing unloadable)
    set(dir "${WORK}/${case}")
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}/data")
    file(COPY "${HOST}" DESTINATION "${dir}")
    get_filename_component(host_name "${HOST}" NAME)
    if(case STREQUAL "unloadable")
        file(WRITE "${dir}/data/app.so" "not a library")
    endif()
    execute_process(COMMAND "${dir}/${host_name}" --some-argument
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
    string(STRIP "${err}" err)
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines extra_lines)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "^quillo: cannot start the application library .*data/app.so"
       OR NOT extra_lines EQUAL 0 OR NOT out STREQUAL "")
        message(FATAL_ERROR "${case}: exit ${rc}, stderr '${err}', stdout '${out}'")
    endif()
    message(STATUS "${case}: exit ${rc}: ${err}")
endforeach()
