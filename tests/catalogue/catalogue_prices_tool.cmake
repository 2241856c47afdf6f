# tvptool catalogue prices on a small catalogue and dealer file built with tvptool ddval build,
# then on the generated demo catalogue. Expects TVPTOOL, CATALOGUE, DEALER (JSON trees) and WORK.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

function(expect_out expected)
    if(NOT out STREQUAL expected)
        message(FATAL_ERROR "printed:\n${out}\nexpected:\n${expected}")
    endif()
endfunction()

run(0 ddval build "${CATALOGUE}" "${WORK}/prices.base" --subtype tvp_base)
run(0 ddval build "${DEALER}" "${WORK}/dealer.info" --subtype dealer)

# Priced as the program's price list prices: the wardrobe's line has the dealer coefficient 1,5,
# the table's line "0,0" takes the dealer's own 1,25; the dealer rounds down unless --round says
# otherwise. The shelf has slot configurations and is no basic item.
set(table "# Шкафы/Стол.module\nС-2W\tСтол обеденный\tшт\t1\t3125000\t3125000\n# Шкафы/Шкаф.module\n")
run(0 catalogue prices "${WORK}/prices.base" --dealer "${WORK}/dealer.info")
expect_out("${table}Ш-1/12\tШкаф угловой\tшт\t1\t1500001\t1500001\nШ-1/14\tШкаф угловой\tшт\t1\t1800000\t1800000\nШ-1\tШкаф угловой\tшт\t1\t1500001\t1500001\n")
expect_quiet()
foreach(round 0 2)
    run(0 catalogue prices "${WORK}/prices.base" --dealer "${WORK}/dealer.info" --round ${round})
    expect_out("${table}Ш-1/12\tШкаф угловой\tшт\t1\t1500002\t1500002\nШ-1/14\tШкаф угловой\tшт\t1\t1800000\t1800000\nШ-1\tШкаф угловой\tшт\t1\t1500002\t1500002\n")
endforeach()
run(0 catalogue prices "${WORK}/prices.base" --dealer "${WORK}/dealer.info" --round 1)
expect_out("${table}Ш-1/12\tШкаф угловой\tшт\t1\t1500001\t1500001\nШ-1/14\tШкаф угловой\tшт\t1\t1800000\t1800000\nШ-1\tШкаф угловой\tшт\t1\t1500001\t1500001\n")
# Without dealer data the program prices at the costs themselves, as a project without a dealer
# copy does: the catalogue's own coefficient plays no part.
run(0 catalogue prices "${WORK}/prices.base")
expect_out("# Шкафы/Стол.module\nС-2W\tСтол обеденный\tшт\t1\t2500000\t2500000\n# Шкафы/Шкаф.module\nШ-1/12\tШкаф угловой\tшт\t1\t1000001\t1000001\nШ-1/14\tШкаф угловой\tшт\t1\t1200000\t1200000\nШ-1\tШкаф угловой\tшт\t1\t1000001\t1000001\n")

# A line coefficient that is no price prices its line at nothing: a dash, the line named once at
# the end; the other line as before.
file(READ "${DEALER}" dealer_json)
string(REPLACE "\"1,5\"" "\"договорная\"" dealer_json "${dealer_json}")
file(WRITE "${WORK}/unset_dealer.json" "${dealer_json}")
run(0 ddval build "${WORK}/unset_dealer.json" "${WORK}/unset_dealer.info" --subtype dealer)
run(0 catalogue prices "${WORK}/prices.base" --dealer "${WORK}/unset_dealer.info")
expect_out("${table}Ш-1/12\tШкаф угловой\tшт\t1\t—\t—\nШ-1/14\tШкаф угловой\tшт\t1\t—\t—\nШ-1\tШкаф угловой\tшт\t1\t—\t—\n# — (в данных дилера не задан коэффициент линии «Гостиная»)\n")

run(1 catalogue prices "${WORK}/prices.base" --dealer "${WORK}/missing.info")
expect_in("cannot load the dealer data" "${err}")
run(1 catalogue prices "${WORK}/prices.base" --dealer "${WORK}/prices.base")
run(1 catalogue prices "${WORK}/missing.base")
expect_in("Не найден файл базы." "${err}")
run(2 catalogue prices)
run(2 catalogue prices "${WORK}/prices.base" --round 3)
run(2 catalogue prices "${WORK}/prices.base" --round x)
run(2 catalogue prices "${WORK}/prices.base" --dealer)

# The demo catalogue: every basic item prints rows of six fields with whole prices.
run(0 demo "${WORK}/demo")
run(0 catalogue prices "${WORK}/demo/demo.base" --dealer "${WORK}/dealer.info")
expect_quiet()
string(REGEX MATCHALL "# [^\n]*\n" items "${out}")
list(LENGTH items item_count)
if(item_count LESS 10)
    message(FATAL_ERROR "too few basic items in the demo catalogue:\n${out}")
endif()
string(REGEX REPLACE "# [^\n]*\n" "" rows "${out}")
string(REGEX REPLACE "[^\t\n]+\t[^\t\n]+\tшт\t1\t[0-9]+\t[0-9]+\n" "" rest "${rows}")
if(NOT rest STREQUAL "" OR rows STREQUAL "")
    message(FATAL_ERROR "rows that are not price rows:\n${rest}\nin:\n${out}")
endif()
string(REGEX MATCH "# [^\n]*\n#" empty_item "${out}")
if(empty_item)
    message(FATAL_ERROR "a basic item without rows:\n${out}")
endif()

# Its own dealer data: the coefficient 1,125 rounded up prices the chair's 4 300 at 4 838, and both
# tables of the code T-100 are listed, each with its own price, one family after the other.
run(0 catalogue prices "${WORK}/demo/demo.base" --dealer "${WORK}/demo/dealer.info")
expect_in("# Chairs/Chair.module\nC-10/12\tСтул\tшт\t1\t4838\t4838\n" "${out}")
expect_in("# Tables/Dining/Table.module\nT-100/12\tСтол обеденный\tшт\t1\t17438\t17438\n" "${out}")
expect_in("# Tables/Dining/TableSmall.module\nT-100/12\tСтол обеденный малый\tшт\t1\t13388\t13388\n" "${out}")
