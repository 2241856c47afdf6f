# tvptool order costs over the demo folder: the demo project's order priced as the order form
# prices it, with the project's dealer copy and with the dealer file, and its printed order.
# Expects TVPTOOL and WORK.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")
run(0 order costs "${base}" "${project}" --html "${WORK}/dao.html")
expect_in("gross cost: 63760" "${out}")
# At or above the minimum order the city price, split: 1500 as 750 delivery and 750 assembling.
expect_in("price in the city: 750" "${out}")
expect_in("elements: 0 x 150 a floor = 0" "${out}")
expect_in("service Установка на ножки: 250.5 x 1 = 250.5 (950.5)" "${out}")
expect_in("  total: 1700.5" "${out}")
expect_in("total: 2450.5" "${out}")
file(READ "${WORK}/dao.html" html)
expect_in("№ ДМ-0042" "${html}")
expect_in("Итого к оплате: 2450.5 руб." "${html}")
expect_in("(350 руб. <b>x</b> 2)" "${html}")
expect_in("Позвонить" "${html}")

run(0 order costs "${base}" "${project}" --dealer "${WORK}/demo/dealer.info")
expect_in("total: 2450.5" "${out}")
run(1 order costs "${base}" "${project}" --dealer "${WORK}/demo/content.v")
run(1 order costs "${base}" "${WORK}/demo/none.tvp")
run(2 order costs "${base}")
run(2 order prices "${base}" "${project}")
