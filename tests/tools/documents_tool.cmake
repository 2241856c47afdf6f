# tvptool report end to end on the demo content: the specification as a PDF (its rows, totals and
# customer read back with pdftotext), DATA.TXT of the accounting export, the price-dump rows, and
# the refusals. Expects TVPTOOL and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")
set(dealer "${WORK}/demo/dealer.info")

# Without --dealer the tool reads the dealer file beside the catalogue, as the program does, and
# gives the program's figures.
run(0 report spec "${base}" "${project}" --out "${WORK}/spec.pdf")
expect_quiet()
expect_in("wrote ${WORK}/spec.pdf" "${out}")
execute_process(COMMAND pdftotext -layout -enc UTF-8 "${WORK}/spec.pdf" - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pdftotext failed on ${WORK}/spec.pdf")
endif()
# Amounts the Russian way; a row's amount is its discounted price times its count.
foreach(expected "ДМ-0042" "Иванов Иван Иванович" "Петрова Анна" "C-10" "Стул" "4 597" "18 388" "T-100" "Стол обеденный"
        "Итого без скидки, руб:" "63 742" "Скидка 5 %, руб:" "3 178" "Итого с учетом скидки 5 %, руб:" "60 564"
        "Срок поставки 2 недели" "Файл: demo.tvp")
    expect_in("${expected}" "${text}")
endforeach()
execute_process(COMMAND pdfinfo "${WORK}/spec.pdf" OUTPUT_VARIABLE info)
expect_in("595" "${info}")

run(0 report spec "${base}" "${project}" --dealer "${dealer}" --out "${WORK}/spec.html")
file(READ "${WORK}/spec.html" html)
expect_in("<b>Моб.&nbsp;тел.:</b>&nbsp;+7&nbsp;900&nbsp;000-00-00" "${html}")
# The page finds its pictures as files beside it; a picture it lacks (no --shot) is left out.
foreach(name dealerLogoImage tovelLogo)
    expect_in("src=\"spec.${name}.png\"" "${html}")
    expect_png("${WORK}/spec.${name}.png")
endforeach()
foreach(name dealerLogoImage tovelLogo shotImage)
    string(FIND "${html}" "src=\"${name}\"" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the page names the picture ${name} by its name in memory")
    endif()
endforeach()

# Pictures into a folder that is not there yet: the folder is made.
run(0 report accounting "${base}" "${project}" --shot "${WORK}/spec.tovelLogo.png" --out "${WORK}/new/export")
expect_png("${WORK}/new/export/IMAGE.PNG")
if(NOT EXISTS "${WORK}/new/export/DATA.TXT")
    message(FATAL_ERROR "DATA.TXT not written into a new folder")
endif()

run(0 report accounting "${base}" "${project}" --dealer "${dealer}" --out "${WORK}")
expect_in("DATA.TXT" "${out}")
file(SIZE "${WORK}/DATA.TXT" size)
if(size LESS 500)
    message(FATAL_ERROR "DATA.TXT is ${size} bytes")
endif()
run(0 report accounting "${base}" "${project}")
expect_in("ASM_TYPE=1" "${out}")
expect_in("Навеска полок\t350\t2\t700" "${out}")

run(0 report csv "${base}" "${project}")
expect_in("C-10;Стул;4597;4;18388" "${out}")
expect_in("D-01;Дверь левая;4589;1;4589" "${out}")

# No template beside the catalogue: nothing written, and said so.
file(REMOVE "${WORK}/demo/templates/1CExport.template.txt")
file(MAKE_DIRECTORY "${WORK}/empty")
run(1 report accounting "${base}" "${project}" --out "${WORK}/empty")
expect_in("1CExport.template.txt" "${err}")
if(EXISTS "${WORK}/empty/DATA.TXT")
    message(FATAL_ERROR "DATA.TXT written without a template")
endif()
run(1 report spec "${base}" "${project}" --out "${WORK}/spec.pdf/below.pdf")
run(2 report pdf "${base}" "${project}")
run(2 report spec "${base}")
