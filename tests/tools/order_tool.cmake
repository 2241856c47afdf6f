# tvptool order costs over the demo folder: the demo project's order priced as the order form
# prices it, with the project's dealer copy and with the dealer file, and its printed order.
# Expects TVPTOOL and WORK.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

function(expect_absent text where)
    string(FIND "${where}" "${text}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "found \"${text}\" in:\n${where}")
    endif()
endfunction()

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")
run(0 order costs "${base}" "${project}" --html "${WORK}/dao.html")
# The furniture priced as the program prices it: with the dealer's line coefficients, and the
# project's discount.
expect_in("furniture before discount: 63742" "${out}")
expect_in("discount: 5 % = 3178" "${out}")
expect_in("furniture to pay: 60564" "${out}")
# The carrying type chosen is named; the percent stands after a no-break space, as the form
# shows it.
expect_in("  carrying from the car (Не нужен): 2,5 % = 1593.55" "${out}")
expect_absent("Выбрать" "${out}")
# At or above the minimum order the city price, split: 1500 as 750 delivery and 750 assembling,
# each with its unit as the form shows it.
expect_in("price in the city: 750 руб." "${out}")
# Every multiplier with its unit: the elements in their plural, the floors.
expect_in("elements: 0 элементов × 150 руб. × 4 эт. = 0" "${out}")
expect_in("without a lift: 1 % × 4 эт. = " "${out}")
# Each service with its own cost, no running total.
expect_in("service Установка на ножки: 250,50 × 1 = 250,50\n" "${out}")
expect_in("  extra services: 950.5" "${out}")
expect_in("  total: 1700.5" "${out}")
expect_in("delivery, lifting and assembling: 2450.5" "${out}")
expect_in("furniture and services to pay: 63014.5" "${out}")
expect_absent(" x " "${out}")
file(READ "${WORK}/dao.html" html)
expect_in("№&nbsp;ДМ-0042" "${html}")
# What each total covers, in the Russian way of writing money, each amount on one line with its
# label and its unit; the services' own costs only.
expect_in("Итого за доставку, подъем и сборку:&nbsp;2 450,50&nbsp;руб." "${html}")
expect_in("Итого к оплате за мебель и услуги:&nbsp;63 014,50&nbsp;руб." "${html}")
expect_in("Скидка&nbsp;5&nbsp;%:</b>&nbsp;3 178&nbsp;руб." "${html}")
expect_in("Стоимость мебели со скидкой:</b>&nbsp;60 564&nbsp;руб." "${html}")
expect_in("(350 руб. ×&nbsp;2)" "${html}")
expect_in(">700 руб.</td>" "${html}")
expect_in("кв.&nbsp;17" "${html}")
expect_in("<b>Моб.&nbsp;тел.:</b>&nbsp;+7&nbsp;900" "${html}")
expect_absent("(700)" "${html}")
expect_absent("<b>x</b>" "${html}")
expect_absent("#DEALER_LOGO_WIDTH" "${html}")
expect_absent("#SHOT_WIDTH" "${html}")
expect_in("Позвонить" "${html}")

# The same in English, as the program in English shows and prints it.
run(0 --language en order costs "${base}" "${project}" --html "${WORK}/dao_en.html")
expect_in("elements: 0 elements × 150 RUB × 4 floors = 0" "${out}")
expect_in("price in the city: 750 RUB" "${out}")
file(READ "${WORK}/dao_en.html" html)
expect_in("Delivery, lifting and assembling total:&nbsp;2,450.50&nbsp;RUB" "${html}")
expect_in("(350 RUB ×&nbsp;2)" "${html}")
run(2 --language de order costs "${base}" "${project}")

# The demo order with a street of 300 letters, and with 50 line feeds in its number: the printed
# order and the specification begin their tables on the first page, the long street wrapping, the
# number on one line and cut where its line ends.
run(0 ddval dump --json "${project}")
set(json "${out}")
string(REPEAT "Ш" 300 street)
string(JSON street SET "${json}" values street "{\"utf16\": \"${street}\"}")
string(REPEAT "\\n" 50 feeds)
string(JSON number SET "${json}" values orderNumber "{\"utf16\": \"ДМ-7${feeds}Ж9\"}")
foreach(variant IN ITEMS street number)
    file(WRITE "${WORK}/${variant}.json" "${${variant}}")
    run(0 ddval build "${WORK}/${variant}.json" "${WORK}/demo/Examples/${variant}.tvp" --subtype scene)
    foreach(doc IN ITEMS order spec)
        set(pdf "${WORK}/${variant}-${doc}.pdf")
        if(doc STREQUAL "order")
            run(0 order document "${base}" "${WORK}/demo/Examples/${variant}.tvp" --out "${pdf}")
            set(head "Адрес:")
        else()
            run(0 report spec "${base}" "${WORK}/demo/Examples/${variant}.tvp" --out "${pdf}")
            set(head "Шифр")
        endif()
        execute_process(COMMAND pdftotext -enc UTF-8 "${pdf}" - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "pdftotext failed on ${pdf}")
        endif()
        string(ASCII 12 formFeed)
        string(FIND "${text}" "${formFeed}" pageEnd)
        string(SUBSTRING "${text}" 0 ${pageEnd} first)
        expect_in("${head}" "${first}")
        if(variant STREQUAL "number")
            expect_in("ДМ-7… [обрезано символов: 52]" "${first}")
            expect_absent("Ж9" "${text}")
        endif()
    endforeach()
endforeach()

run(0 order costs "${base}" "${project}" --dealer "${WORK}/demo/dealer.info")
expect_in("delivery, lifting and assembling: 2450.5" "${out}")
run(1 order costs "${base}" "${project}" --dealer "${WORK}/demo/content.v")
run(1 order costs "${base}" "${WORK}/demo/none.tvp")
run(2 order costs "${base}")
run(2 order prices "${base}" "${project}")

# A folder given twice in a dealer file or a project, damage no writer of ours makes: read as the
# program reads it, the file's first, and told. In the file's order: the first kept, the later one
# not read; put first, the other one is read.
# twice(JSON_FILE FOLDER_PATH EDIT_PATH EDIT_VALUE OUT_PREFIX): writes OUT_PREFIX-later.json, with a
# changed copy of the folder at FOLDER_PATH (indices of "children") after the others, and
# OUT_PREFIX-first.json, with the changed copy in its place and the folder itself last.
function(twice json_file where edit value prefix)
    file(READ "${json_file}" json)
    set(parent_path "")
    list(LENGTH where depth)
    math(EXPR last "${depth} - 1")
    list(SUBLIST where 0 ${last} parents)
    foreach(i IN LISTS parents)
        list(APPEND parent_path children ${i})
    endforeach()
    list(GET where ${last} at)
    string(JSON folder GET "${json}" ${parent_path} children ${at})
    string(JSON changed SET "${folder}" ${edit} "${value}")
    if(parent_path)
        string(JSON count LENGTH "${json}" ${parent_path} children)
    else()
        string(JSON count LENGTH "${json}" children)
    endif()
    string(JSON later SET "${json}" ${parent_path} children ${count} "${changed}")
    file(WRITE "${prefix}-later.json" "${later}")
    string(JSON first SET "${json}" ${parent_path} children ${at} "${changed}")
    string(JSON first SET "${first}" ${parent_path} children ${count} "${folder}")
    file(WRITE "${prefix}-first.json" "${first}")
endfunction()

run(0 ddval dump --json "${WORK}/demo/dealer.info")
file(WRITE "${WORK}/dealer.json" "${out}")
string(JSON services_at ERROR_VARIABLE none GET "${out}" children 1 name)
if(NOT services_at STREQUAL "services")
    message(FATAL_ERROR "the demo dealer file's second folder is not \"services\":\n${out}")
endif()
twice("${WORK}/dealer.json" "1" "values;Установка на ножки;utf16" "\"999\"" "${WORK}/dealer_twice")

run(0 ddval dump --json "${project}")
file(WRITE "${WORK}/project.json" "${out}")
string(JSON dealer_name GET "${out}" children 1 name)
string(JSON constants_name GET "${out}" children 1 children 0 name)
if(NOT dealer_name STREQUAL "Dealer" OR NOT constants_name STREQUAL "constants")
    message(FATAL_ERROR "the demo project's second folder is not \"Dealer\" with its constants first:\n${out}")
endif()
twice("${WORK}/project.json" "1" "children;0;values;Цена доставки до дверей подъезда;utf16" "\"3000\""
    "${WORK}/project_twice")

# Each file as the order's costs read it, the changed copy later and first: the file's first read,
# the other told; the check names the folder.
# read_twice(PREFIX SUBTYPE TOLD LATER FIRST): TOLD in the warning, LATER or FIRST in the costs.
function(read_twice prefix subtype told later first)
    foreach(order later first)
        set(file "${prefix}-${order}.ddval")
        run(0 ddval build "${prefix}-${order}.json" "${file}" --subtype ${subtype})
        if(subtype STREQUAL "dealer")
            run(0 order costs "${base}" "${project}" --dealer "${file}")
        else()
            run(0 order costs "${base}" "${file}")
        endif()
        expect_in("имя папки дано в одной папке дважды, повторов: 1; первый в папке ${told}" "${err}")
        expect_in("${${order}}" "${out}")
        run(0 ddval check "${file}")
        expect_in("записана дважды" "${err}")
    endforeach()
endfunction()
read_twice("${WORK}/dealer_twice" dealer "\"Dealer\", имя \"services\""
    "service Установка на ножки: 250,50 × 1 = 250,50\n" "service Установка на ножки: 999 × 1 = 999\n")
# Split as the first: 1 500 (a no-break space) as delivery and as assembling.
read_twice("${WORK}/project_twice" scene "\"root\", имя \"Dealer\""
    "price in the city: 750 руб." "price in the city: 1 500 руб.")
