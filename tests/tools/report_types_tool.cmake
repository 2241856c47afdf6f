# tvptool report types and typed on the demo content: the two demo types with the default marked,
# and the order form type printed for the demo project with its own order number and total in
# place of the placeholders. Expects TVPTOOL and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")
set(dealer "${WORK}/demo/dealer.info")

run(0 report types "${WORK}/demo/ReportTypes")
expect_in("demo_offer.tvr\tКоммерческое предложение (демо)" "${out}")
expect_in("demo_order.tvr" "${out}")
expect_in("orgName = ООО «Демо Мебель»" "${out}")
expect_in("orgLogoImage = " "${out}")
file(READ "${WORK}/demo/install.ini" install)
expect_in("defaultReportTypeFileName=demo_order" "${install}")

run(0 report typed "${base}" "${project}" --type "${WORK}/demo/ReportTypes/demo_order.tvr" --dealer "${dealer}"
    --out "${WORK}/order.pdf" --txt "${WORK}/order.txt")
expect_in("wrote ${WORK}/order.pdf (2 fields)" "${out}")
execute_process(COMMAND pdftotext -layout -enc UTF-8 "${WORK}/order.pdf" - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pdftotext failed on ${WORK}/order.pdf")
endif()
# The amount to pay as the specification gives it, with the dealer's line coefficients, written the
# Russian way; a field's text printed without a mark before it.
foreach(expected "Заказ № ДМ-0042 от 01.02.2026" "Сумма заказа: 60 564 руб." "Подъем без лифта: 1 % за этаж"
        "загородная сборка: 10 %" "Оплата: наличными" "Иванов Иван Иванович" "пассажирский лифт")
    expect_in("${expected}" "${text}")
endforeach()
foreach(sample "$$" "1928" "01.03.2007")
    string(FIND "${text}" "${sample}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the report prints \"${sample}\"")
    endif()
endforeach()
file(READ "${WORK}/order.txt" txt)
expect_in("№\tШифр\tНаименование\tЕд. изм.\tКол\tЦена\tСумма" "${txt}")
# The TXT list at the prices the customer pays: the chair's 4 838 with 5 % off, and their sum
# in plain digits, which a spreadsheet reads as numbers.
expect_in("Цены со скидкой 5 %" "${txt}")
expect_in("\tC-10/12\tСтул\tшт\t4\t4597\t18388" "${txt}")
expect_in("Итого:\t\t\t\t\t\t60564" "${txt}")

run(0 report typed "${base}" "${project}" --type "${WORK}/demo/ReportTypes/demo_offer.tvr" --out "${WORK}/offer.pdf")
execute_process(COMMAND pdftotext -layout -enc UTF-8 "${WORK}/offer.pdf" - OUTPUT_VARIABLE text)
expect_in("ООО «Демо Мебель»" "${text}")
expect_in("Коммерческое предложение" "${text}")
# The offer's table: its rows at the specification's prices in the chosen columns only, and the
# totals with the discount's amount between them; the room's size; the seller's lines apart.
foreach(expected "Размеры комнаты: 6,00 × 3,50 × 2,80 м" "C-10" "Стул" "4 838" "19 352"
        "Итого без скидки, руб:" "63 742" "Скидка 5 %, руб:" "3 178" "Итого с учетом скидки 5 %, руб:" "60 564")
    expect_in("${expected}" "${text}")
endforeach()
string(REGEX MATCH "ИНН 7700000000, КПП 770001001[ \n]+г. Москва" apart "${text}")
if(NOT apart)
    message(FATAL_ERROR "the seller's lines run together:\n${text}")
endif()

# A square shot, 300 pixels high in the offer, brings the customer block to the foot of the first
# page: it goes on whole, every row on the page where the block begins.
run(0 report typed "${base}" "${project}" --type "${WORK}/demo/ReportTypes/demo_offer.tvr"
    --shot "${WORK}/demo/wheretobuy/metro.png" --out "${WORK}/offer-shot.pdf")
foreach(page 1 2 3)
    execute_process(COMMAND pdftotext -f ${page} -l ${page} -layout -enc UTF-8 "${WORK}/offer-shot.pdf" -
                    OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    string(FIND "${text}" "Контактное лицо" at)
    if(rc EQUAL 0 AND NOT at EQUAL -1)
        foreach(row "Телефоны" "Адрес электронной почты" "Адрес доставки" "Номер заказа" "ДМ-0042" "Дизайнер"
                "Петрова Анна")
            expect_in("${row}" "${text}")
        endforeach()
        set(blockPage ${page})
    endif()
endforeach()
if(NOT blockPage EQUAL 2)
    message(FATAL_ERROR "the customer block does not begin the second page")
endif()

run(1 report typed "${base}" "${project}" --type "${WORK}/demo/nothing.tvr" --out "${WORK}/x.pdf")
run(2 report typed "${base}" "${project}" --out "${WORK}/x.pdf")
run(1 report types "${WORK}/missing")

# Whatever columns the type chooses, the table fits the page: every amount and total whole, also
# over a catalogue whose names are long, one of them a single word.
run(0 ddval dump --json "${base}")
string(REPLACE "\"cp1251\": \"Стул\"" "\"cp1251\": \"Стул обеденный с мягким сиденьем и высокой спинкой, обивка велюр\""
       long_json "${out}")
string(REPLACE "\"cp1251\": \"Светильник точечный\"" "\"cp1251\": \"Светильник_точечный_встраиваемый_потолочный\""
       long_json "${long_json}")
file(WRITE "${WORK}/long.json" "${long_json}")
set(long_json "")
run(0 ddval build "${WORK}/long.json" "${WORK}/demo/long.base" --subtype tvp_base)
run(0 ddval dump --json "${WORK}/demo/ReportTypes/demo_offer.tvr")
set(offer_json "${out}")
foreach(columns "Шифр|Расстановка|Материал|Название|Ширина|Высота|Глубина|Цена|Количество|Стоимость"
        "Шифр|Расстановка|Материал|Название|Ширина|Высота|Глубина|Цена|Количество|Стоимость|Метка"
        "Название|Глубина|Цена|Количество|Стоимость|Шифр|Материал" "Название|Цена|Количество|Стоимость")
    string(REPLACE "Шифр|Название|Материал|Цена|Количество|Стоимость" "${columns}" json "${offer_json}")
    file(WRITE "${WORK}/columns.json" "${json}")
    run(0 ddval build "${WORK}/columns.json" "${WORK}/columns.tvr" --subtype report_t)
    foreach(catalogue "${base}" "${WORK}/demo/long.base")
        run(0 report typed "${catalogue}" "${project}" --type "${WORK}/columns.tvr" --dealer "${dealer}"
            --out "${WORK}/columns.pdf")
        execute_process(COMMAND pdftotext -layout -enc UTF-8 "${WORK}/columns.pdf" - OUTPUT_VARIABLE text)
        foreach(expected "Итого без скидки, руб: +63 742\n" "Скидка 5 %, руб: +3 178\n"
                "Итого с учетом скидки 5 %, руб: +60 564\n" " 4 838 +4 +19 352")
            string(REGEX MATCH "${expected}" found "${text}")
            if(NOT found)
                message(FATAL_ERROR "columns ${columns} over ${catalogue}: no whole \"${expected}\" in:\n${text}")
            endif()
        endforeach()
    endforeach()
endforeach()

# Shots ever higher (the square picture as high as the type asks) push the totals to a page's
# foot: they all stand on the last page, under at least one row of the table, never under a
# header row alone.
foreach(columns "Шифр|Название|Материал|Цена|Количество|Стоимость"
        "Шифр|Расстановка|Материал|Название|Ширина|Высота|Глубина|Цена|Количество|Стоимость")
    foreach(height RANGE 380 560 20)
        string(REPLACE "Шифр|Название|Материал|Цена|Количество|Стоимость" "${columns}" json "${offer_json}")
        string(REGEX REPLACE "(\"shotHeight\": {[^}]*\"int\": )300" "\\1${height}" json "${json}")
        file(WRITE "${WORK}/tall.json" "${json}")
        run(0 ddval build "${WORK}/tall.json" "${WORK}/tall.tvr" --subtype report_t)
        run(0 report typed "${base}" "${project}" --type "${WORK}/tall.tvr" --dealer "${dealer}"
            --shot "${WORK}/demo/wheretobuy/metro.png" --out "${WORK}/tall.pdf")
        execute_process(COMMAND pdftotext -layout -enc UTF-8 "${WORK}/tall.pdf" - OUTPUT_VARIABLE text)
        string(REGEX REPLACE "\f$" "" text "${text}")
        string(REGEX REPLACE ".*\f" "" last "${text}")
        string(REGEX MATCH "\n *16 +T-100[^\n]*\n.*Итого без скидки, руб: +63 742\n[^\n]*Скидка 5 %, руб: +3 178\n[^\n]*Итого с учетом скидки 5 %, руб: +60 564\n"
               kept "${last}")
        if(NOT kept)
            message(FATAL_ERROR "shot ${height} high, columns ${columns}: the last page is not the last row and the totals:\n${text}")
        endif()
    endforeach()
endforeach()
