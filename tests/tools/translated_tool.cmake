# tvptool loads the program's Russian texts: a document it writes reads as the program's, with no
# English source text left in it. Expects TVPTOOL and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
run(0 report assembling "${WORK}/demo/demo.base" "${WORK}/demo/Examples/demo.tvp" --out "${WORK}/assembling.pdf")
execute_process(COMMAND pdftotext -layout -enc UTF-8 "${WORK}/assembling.pdf" - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pdftotext failed on ${WORK}/assembling.pdf")
endif()
expect_in("Монтажный лист" "${text}")
foreach(english "Assembling list" "Color:" "Assemblage")
    string(FIND "${text}" "${english}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "English \"${english}\" in the assembling list:\n${text}")
    endif()
endforeach()
