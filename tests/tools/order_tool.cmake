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
# The furniture priced as the program prices it: with the dealer's line coefficients.
expect_in("gross cost: 63742" "${out}")
expect_in("furniture to pay: 60564" "${out}")
# A carrying type that was not chosen is left out.
# The percent stands after a no-break space, as the form shows it.
expect_in("  carrying from the car: 2,5 % = 1593.55" "${out}")
expect_absent("Выбрать" "${out}")
# At or above the minimum order the city price, split: 1500 as 750 delivery and 750 assembling.
expect_in("price in the city: 750" "${out}")
expect_in("elements: 0 x 150 a floor = 0" "${out}")
expect_in("service Установка на ножки: 250,50 x 1 = 250,50 (950,50)" "${out}")
expect_in("  total: 1700.5" "${out}")
expect_in("services total: 2450.5" "${out}")
expect_in("order total: 63014.5" "${out}")
file(READ "${WORK}/dao.html" html)
expect_in("№&nbsp;ДМ-0042" "${html}")
# What each total covers, in the Russian way of writing money; the services' own costs only.
expect_in("Итого за доставку, подъем и сборку: 2 450,50 руб." "${html}")
expect_in("Итого к оплате за мебель и услуги: 63 014,50 руб." "${html}")
expect_in("Стоимость мебели со скидкой 5&nbsp;%:</b> 60 564 руб." "${html}")
expect_in("(350 руб. <b>x</b> 2)" "${html}")
expect_in(">700 руб.</td>" "${html}")
expect_absent("(700)" "${html}")
expect_absent("#DEALER_LOGO_WIDTH" "${html}")
expect_absent("#SHOT_WIDTH" "${html}")
expect_in("Позвонить" "${html}")

run(0 order costs "${base}" "${project}" --dealer "${WORK}/demo/dealer.info")
expect_in("total: 2450.5" "${out}")
run(1 order costs "${base}" "${project}" --dealer "${WORK}/demo/content.v")
run(1 order costs "${base}" "${WORK}/demo/none.tvp")
run(2 order costs "${base}")
run(2 order prices "${base}" "${project}")
