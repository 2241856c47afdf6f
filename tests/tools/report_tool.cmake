# tvptool scene report end to end on the demo content: the example project priced with the demo
# dealer file, hand-computed; projects without dealer data, with an outdated or damaged copy, with a
# chair that matches no configuration; and the refusals. Expects TVPTOOL and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")
set(dealer "${WORK}/demo/dealer.info")
expect_in("dealer.info" "${out}")
run(0 ddval check "${dealer}" --subtype dealer)

# The example project keeps the demo dealer's copy (1.125, rounding up) and 5 % off; the dealer
# file's line coefficients are living room 1,15 and light 0.9. Up: 4300 × 1.125 = 4837.5 → 4838,
# 570 × 1.15 = 655.5 → 656, 250 × 1.15 = 287.5 → 288; 4200 × 1.15 stays 4830. Each cabinet's
# carcass is a row of its own, its price taken off a piece of the cabinet.
run(0 scene report "${base}" "${project}" --dealer "${dealer}")
expect_quiet()
set(t "\t")
foreach(line
        "coefficient 1.125, rounding 2 (up), discount 5%, line coefficients ${dealer}"
        "priced rows: 16"
        "Шифр${t}Материал${t}Название${t}Количество${t}Цена${t}Стоимость${t}Метка"
        "B-01${t}12${t}Корпус шкафа${t}1${t}460${t}460${t}1"
        "B-02${t}12${t}Корпус стеллажа${t}1${t}460${t}460${t}1"
        "B-03${t}W${t}Корпус навесного шкафа${t}1${t}656${t}656${t}3"
        "B-04${t}12${t}Короб ящика${t}1${t}805${t}805${t}1"
        "C-10${t}12${t}Стул${t}4${t}4838${t}19352${t}1"
        "D-01${t}12${t}Дверь левая${t}1${t}4830${t}4830${t}1"
        "D-01${t}12${t}Дверь правая${t}1${t}4830${t}4830${t}1"
        "D-03${t}W${t}Дверь навесного шкафа${t}1${t}2185${t}2185${t}3"
        "L-01${t}Null${t}Светильник точечный${t}1${t}1710${t}1710${t}1"
        "L-05${t}Null${t}Торшер${t}1${t}6300${t}6300${t}1"
        "PS-01${t}12${t}Стойка${t}2${t}288${t}576${t}1"
        "T-100${t}12${t}Стол обеденный${t}1${t}17438${t}17438${t}1"
        "gift rows: 1"
        "L-02${t}Null${t}Лампа${t}1${t}315${t}315${t}1"
        "total without discount: 63742"
        "total with discount: 60564")
    expect_in("${line}" "${out}")
endforeach()
string(FIND "${out}" "dealer data:" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "the project's own dealer copy was replaced:\n${out}")
endif()

# The program reads the dealer file beside its catalogue: without --dealer the figures are the same.
run(0 scene report "${base}" "${project}")
expect_quiet()
expect_in("line coefficients ${dealer}" "${out}")
expect_in("D-01${t}12${t}Дверь левая${t}1${t}4830${t}4830${t}1" "${out}")
expect_in("total without discount: 63742" "${out}")

# A catalogue without a dealer file beside it: every line takes the project's coefficient: 63761,
# and 60583 with 5 % off (each row discounted and rounded).
file(MAKE_DIRECTORY "${WORK}/bare")
file(COPY "${base}" "${WORK}/demo/content.v" DESTINATION "${WORK}/bare")
set(bare_base "${WORK}/bare/demo.base")
run(0 scene report "${bare_base}" "${project}")
expect_quiet()
expect_in("line coefficients none" "${out}")
expect_in("D-01${t}12${t}Дверь левая${t}1${t}4725${t}4725${t}1" "${out}")
expect_in("D-01${t}12${t}Дверь правая${t}1${t}4725${t}4725${t}1" "${out}")
expect_in("total without discount: 63761" "${out}")
expect_in("total with discount: 60583" "${out}")

# Projects of one chair, written by hand: without a dealer copy, with an old one of a 4-byte
# coefficient, with a damaged one, and with a frame that no configuration of the chair has.
set(identity "0000803f000000000000000000000000000000000000803f000000000000000000000000000000000000803f00000000")
function(chair_project name frame discount dealer_json)
    set(chair "{\"name\": \"a\", \"values\": {\"module\": {\"utf16\": \"Chairs/Chair.module\"}, \"transform\": {\"hex\": \"${identity}\"}}, \"children\": [{\"name\": \"Config\", \"values\": {}, \"children\": [{\"name\": \"Slots\", \"values\": {}, \"children\": []}, {\"name\": \"MatGroups\", \"values\": {\"Frame\": {\"utf16\": \"${frame}\"}, \"Seat\": {\"utf16\": \"Fabric\"}}, \"children\": []}, {\"name\": \"Children\", \"values\": {}, \"children\": []}]}]}")
    set(children "{\"name\": \"Instances\", \"values\": {}, \"children\": [${chair}]}")
    if(dealer_json)
        string(APPEND children ", ${dealer_json}")
    endif()
    file(WRITE "${WORK}/${name}.json"
        "{\"name\": \"root\", \"values\": {\"discount\": {\"float\": ${discount}}}, \"children\": [${children}]}")
    run(0 ddval build "${WORK}/${name}.json" "${WORK}/${name}.tvp" --subtype scene)
endfunction()
chair_project(bare_chair Oak 10 "")
chair_project(old_copy Oak 0 "{\"name\": \"Dealer\", \"values\": {\"priceCoef2\": {\"hex\": \"0000a03f\"}, \"roundType\": {\"int\": 1}, \"dealerName\": {\"utf16\": \"Старый салон\"}}, \"children\": []}")
chair_project(nan_copy Oak 0 "{\"name\": \"Dealer\", \"values\": {\"priceCoef2\": {\"hex\": \"000000000000f87f\"}, \"roundType\": {\"int\": 2}}, \"children\": []}")
chair_project(glass_chair Glass 0 "")

# No copy: taken from the dealer file as the program does when it saves (4838, 10 % off up: 4355),
# or the empty record without one (4300, and 3870).
run(0 scene report "${base}" "${WORK}/bare_chair.tvp" --dealer "${dealer}")
expect_in("dealer data: the project has none, taken from ${dealer}" "${out}")
expect_in("total without discount: 4838" "${out}")
expect_in("total with discount: 4355" "${out}")
run(0 scene report "${bare_base}" "${WORK}/bare_chair.tvp")
expect_in("dealer data: the project has none, an empty record is used" "${out}")
expect_in("coefficient 1, rounding 0 (nearest), discount 10%" "${out}")
expect_in("total with discount: 3870" "${out}")

# An old copy: its 4-byte coefficient counts as 1; the dealer file replaces it.
run(0 scene report "${bare_base}" "${WORK}/old_copy.tvp")
expect_quiet()
expect_in("coefficient 1, rounding 1 (down)" "${out}")
expect_in("total without discount: 4300" "${out}")
run(0 scene report "${base}" "${WORK}/old_copy.tvp" --dealer "${dealer}")
expect_in("dealer data: the project's copy differs from ${dealer}" "${out}")
expect_in("total without discount: 4838" "${out}")

# A coefficient that is not a number is not set, as a line's: nothing is priced on it, and it is
# named where the prices are.
run(0 scene report "${bare_base}" "${WORK}/nan_copy.tvp")
expect_in("coefficient not set, rounding 2 (up)" "${out}")
expect_in("total without discount: — (в данных дилера не задан ценовой коэффициент)" "${out}")
expect_in("total with discount: —\n" "${out}")

# A chair that matches no configuration is left out, with the reason in the log.
run(0 scene report "${base}" "${WORK}/glass_chair.tvp")
expect_in("конфигурация не найдена для экземпляра модуля" "${err}")
expect_in("priced rows: 0" "${out}")
expect_in("total without discount: 0" "${out}")

# Refusals: usage (2), files that cannot be read (1).
run(2 scene report)
run(2 scene report "${base}")
run(2 scene report "${base}" "${project}" extra)
run(2 scene report "${base}" "${project}" --dealer)
run(2 scene report "${base}" "${project}" --frobnicate x)
run(1 scene report "${WORK}/missing.base" "${project}")
run(1 scene report "${base}" "${WORK}/missing.tvp")
expect_in("cannot read the project" "${err}")
run(1 scene report "${base}" "${project}" --dealer "${WORK}/missing.info")
expect_in("cannot read the dealer data" "${err}")
run(1 scene report "${base}" "${project}" --dealer "${project}")
expect_in("cannot read the dealer data" "${err}")
file(WRITE "${WORK}/bare.json" "{\"name\": \"root\", \"values\": {}, \"children\": []}")
run(0 ddval build "${WORK}/bare.json" "${WORK}/bare.tvp" --subtype scene)
run(1 scene report "${base}" "${WORK}/bare.tvp")
expect_in("has no folder \"Instances\"" "${err}")
