# tvptool scene mount and scene colour on the demo content: a double front mounted over the
# bookcase's sections 2 and 3 turns the splitter after section 1 into a divider; a chair steps to
# its next colour, the wardrobe and the table take another; and the refusals. Expects TVPTOOL and WORK.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")

run(0 scene tree "${base}" "${project}")
string(REGEX MATCH "Shelving/Bookcase.module  (\\{[0-9a-f-]+\\})" found "${out}")
set(bookcase "${CMAKE_MATCH_1}")
string(REGEX MATCH "Chairs/Chair.module  (\\{[0-9a-f-]+\\})" found "${out}")
set(chair "${CMAKE_MATCH_1}")
string(REGEX MATCH "slot door_left: Elements/Doors/Door.module  (\\{[0-9a-f-]+\\})" found "${out}")
set(door "${CMAKE_MATCH_1}")
string(REGEX MATCH "Tables/Dining/Table.module  (\\{[0-9a-f-]+\\})" found "${out}")
set(table "${CMAKE_MATCH_1}")
if(NOT bookcase OR NOT chair OR NOT door OR NOT table)
    message(FATAL_ERROR "the example project lacks its bookcase, chair, wardrobe door or table:\n${out}")
endif()

set(wide Elements/SectionFronts/Double/SectionDoorWide.module)
run(0 scene mount "${base}" "${project}" --parent "${bookcase}" --slot front_23 --module ${wide}
    --out "${WORK}/mounted.tvp")
string(FIND "${out}" "after:" after)
string(SUBSTRING "${out}" 0 ${after} before_text)
string(SUBSTRING "${out}" ${after} -1 after_text)
expect_in("slot front_23: empty" "${before_text}")
expect_in("slot split_1: Elements/Dividers/Post.module" "${before_text}")
expect_in("slot front_23: ${wide}" "${after_text}")
expect_in("slot split_1: Elements/Dividers/Divider.module" "${after_text}")
expect_in("slot split_2: Elements/Dividers/Post.module" "${after_text}")
# The written project keeps the change.
run(0 scene tree "${base}" "${WORK}/mounted.tvp")
expect_in("slot split_1: Elements/Dividers/Divider.module" "${out}")

run(0 scene colour "${base}" "${project}" --uuid "${chair}" --next)
expect_in("colour configuration: 14" "${out}")
expect_in("materials: Frame=Walnut" "${out}")
run(0 scene colour "${base}" "${project}" --uuid "${door}" --apply W)
expect_in("applied: W" "${out}")
# Walnut and oak are similar, and the oak table offers walnut itself: walnut it is.
run(0 scene colour "${base}" "${project}" --uuid "${table}" --apply 14)
expect_in("applied: 14" "${out}")

# Refusals: usage, an unknown instance, slot, module of another group, colour configuration.
run(2 scene mount "${base}" "${project}" --parent "${bookcase}" --slot front_23)
run(1 scene mount "${base}" "${project}" --parent "{00000000-0000-0000-0000-000000000001}" --slot front_23
    --module ${wide})
run(1 scene mount "${base}" "${project}" --parent "${bookcase}" --slot front_9 --module ${wide})
expect_in("has no slot front_9" "${err}")
run(1 scene mount "${base}" "${project}" --parent "${bookcase}" --slot front_1 --module ${wide})
expect_in("does not take" "${err}")
run(2 scene colour "${base}" "${project}" --uuid "${chair}")
run(1 scene colour "${base}" "${project}" --uuid "${door}" --apply Nope)
expect_in("no colour configuration Nope" "${err}")
run(1 scene colour "${base}" "${project}" --uuid "${bookcase}" --next)
