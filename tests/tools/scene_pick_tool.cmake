# tvptool scene pick end to end: instances, elements and the room's lamp, walls from inside and
# outside, on the demo project and on a small project of known sizes, and the refusals. Expects
# TVPTOOL and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")

function(pick expected_rc)
    run(${expected_rc} scene pick ${ARGN})
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# The furnished room: the left door of the wardrobe, and a drawer's front below it, seen from
# the room's middle.
pick(0 "${base}" "${project}" --ray 0.9 3 1.2 0 -1 0)
expect_quiet()
foreach(line
        "instance Elements/Doors/Door.module  {"
        "path Cabinets/Wardrobe.module/door_left\n"
        "element Elements/Doors/Door.module  {"
        "module Cabinets/Wardrobe.module  {87fef17f-160c-5860-bc68-31da1d76c849}")
    expect_in("${line}" "${out}")
endforeach()
pick(0 "${base}" "${project}" --ray 0.5 3 0.25 0 -1 0)
expect_in("path Cabinets/Wardrobe.module/drawer/front\n" "${out}")
expect_in("module Cabinets/Wardrobe.module  {" "${out}")

# A room of 4 x 3 x 2.5 m with its lamp made from the catalogue, and a chair at (1, 1, 0).
function(floats out_var)
    set(hex "")
    foreach(f ${ARGN})
        if(f STREQUAL "0")
            string(APPEND hex "00000000")
        elseif(f STREQUAL "1")
            string(APPEND hex "0000803f")
        elseif(f STREQUAL "2.5")
            string(APPEND hex "00002040")
        elseif(f STREQUAL "3")
            string(APPEND hex "00004040")
        elseif(f STREQUAL "4")
            string(APPEND hex "00008040")
        else()
            message(FATAL_ERROR "no bytes for ${f}")
        endif()
    endforeach()
    set(${out_var} "${hex}" PARENT_SCOPE)
endfunction()
floats(box 0 0 0 4 3 2.5)
floats(chair_at 1 0 0 1 0 1 0 1 0 0 1 0)
set(chair_id "{0b4d1c2e-7a53-4d9f-9e61-2f8a7c3b5d10}")
file(WRITE "${WORK}/small.json" "{\"name\": \"root\", \"values\": {}, \"children\": [
 {\"name\": \"Room\", \"values\": {\"box\": {\"hex\": \"${box}\"}, \"lineStep\": {\"float\": 0.5}}, \"children\": []},
 {\"name\": \"Instances\", \"values\": {}, \"children\": [
  {\"name\": \"${chair_id}\", \"values\": {\"module\": {\"utf16\": \"Chairs/Chair.module\"}, \"transform\": {\"hex\": \"${chair_at}\"}},
   \"children\": [{\"name\": \"Config\", \"values\": {\"uuid\": {\"utf16\": \"${chair_id}\"}}, \"children\": [
    {\"name\": \"Slots\", \"values\": {}, \"children\": []},
    {\"name\": \"MatGroups\", \"values\": {\"Frame\": {\"utf16\": \"Oak\"}, \"Seat\": {\"utf16\": \"Fabric\"}}, \"children\": []},
    {\"name\": \"Children\", \"values\": {}, \"children\": []}]}]}]}]}")
run(0 ddval build "${WORK}/small.json" "${WORK}/small.tvp" --subtype scene)
set(small "${WORK}/small.tvp")

pick(0 "${base}" "${small}" --ray 1.2 1.2 2 0 0 -1)
expect_quiet()
expect_in("instance Chairs/Chair.module  ${chair_id}\n  path Chairs/Chair.module\n  element none\n  module Chairs/Chair.module  ${chair_id}\n" "${out}")
# The lamp hangs at the ceiling centre: hit, but never the module a click selects.
pick(0 "${base}" "${small}" --ray 2 1.5 0.5 0 0 1)
expect_in("instance Service/Lamps/Chandelier.module  {" "${out}")
expect_in("module none (the room's lamp)" "${out}")
# Walls: from inside the one ahead, from outside the near one; the floor; nothing.
pick(0 "${base}" "${small}" --ray 2 2.5 1 1 0 0)
expect_in("wall x = max  from inside\n  at t 2  point 4 2.5 1\n" "${out}")
pick(0 "${base}" "${small}" --ray -3 2.5 1 1 0 0)
expect_in("wall x = min  from outside\n  at t 3  point 0 2.5 1\n" "${out}")
pick(0 "${base}" "${small}" --ray 3 2.5 1 0 0 -2)
expect_in("floor  from inside\n  at t 0.5  point 3 2.5 0\n" "${out}")
pick(0 "${base}" "${small}" --ray -3 2.5 1 -1 0 0)
expect_in("nothing" "${out}")

# Refusals: usage (2), a catalogue or project that cannot be read (1), never a crash.
pick(2)
pick(2 "${base}" "${small}")
pick(2 "${base}" "${small}" --ray 1 1 1 0 0)
pick(2 "${base}" "${small}" --ray 1 1 1 0 0 x)
expect_in("\"x\" is not a number" "${err}")
pick(2 "${base}" "${small}" --ray 1 1 1 0 0 0)
expect_in("direction is zero" "${err}")
pick(2 "${base}" "${small}" --ray 1 1 1 0 0 1 extra)
pick(2 "${base}" "${small}" --ray 1 1 1 0 0 1 --verbose)
pick(2 "${base}" "${small}" --ray 1 1 1 nan 0 1)
pick(1 "${WORK}/missing.base" "${small}" --ray 1 1 1 0 0 1)
expect_in("cannot open the catalogue" "${err}")
pick(1 "${base}" "${WORK}/missing.tvp" --ray 1 1 1 0 0 1)
expect_in("cannot read the project" "${err}")
pick(1 "${base}" "${base}" --ray 1 1 1 0 0 1)
file(WRITE "${WORK}/bare.json" "{\"name\": \"root\", \"values\": {}, \"children\": [{\"name\": \"Options\", \"values\": {}, \"children\": []}]}")
run(0 ddval build "${WORK}/bare.json" "${WORK}/bare.tvp" --subtype scene)
pick(1 "${base}" "${WORK}/bare.tvp" --ray 1 1 1 0 0 1)
expect_in("has no folder \"Instances\"" "${err}")
