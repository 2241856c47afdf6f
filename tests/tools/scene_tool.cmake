# tvptool scene end to end on the demo content: the example project listed, read and written back
# without a change, a damaged project loaded with what can be kept, projects naming modules the
# catalogue lacks written back with those entries as they were, and the refusals. Expects
# TVPTOOL and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

# At least count lamps of the listed tree in out are lit.
function(expect_lit count what)
    string(REGEX MATCHALL "lightOn 1" lit "${out}")
    list(LENGTH lit lit_count)
    if(lit_count LESS count)
        message(FATAL_ERROR "${what} are not listed as lit:\n${out}")
    endif()
endfunction()

# The file written holds the bytes of the file read; else both dumps, and what came back changed.
function(expect_same_file read written what)
    file(SHA256 "${read}" first)
    file(SHA256 "${written}" second)
    if(NOT first STREQUAL second)
        run(0 ddval dump "${read}")
        set(before "${out}")
        run(0 ddval dump "${written}")
        message(FATAL_ERROR "${what} did not come back as they were:\n${before}\n---\n${out}")
    endif()
endfunction()

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")
expect_in("Examples/demo.tvp" "${out}")
run(0 ddval check "${project}" --subtype scene)

# The furnished room: every piece with its elements, positions, lamps and materials.
run(0 scene tree "${base}" "${project}")
expect_quiet()
foreach(line
        "9 modules, 25 instances in all"
        "Cabinets/Wardrobe.module  {"
        "slot door_left: Elements/Doors/Door.module  {"
        "slot door_right: Elements/Doors/DoorR.module  {"
        "slot drawer: Elements/Drawers/Drawer.module  {"
        "slot front: Elements/Fronts/Front.module  {"
        "slot shelf_2: Elements/Shelves/More/Shelf2.module  {"
        "slot spot: empty"
        "Shelving/Bookcase.module  {"
        "slot split_1: Elements/Dividers/Post.module  {"
        "Shelving/WallCabinet.module  {"
        "slot light: Elements/Lights/SpotLight.module  {"
        "Tables/Dining/Table.module  {"
        "Chairs/Chair.module  {"
        "Decor/FloorLamp.module  {"
        "slot bulb: Elements/Bulbs/Bulb.module  {"
        "materials: Front=Oak Handle=Chrome"
        "at 0.3 0 0  posId 0  lightOn 0")
    expect_in("${line}" "${out}")
endforeach()
string(REGEX MATCHALL "posId 1" open "${out}")
list(LENGTH open open_count)
if(open_count LESS 2)
    message(FATAL_ERROR "the open door and drawer are not listed as open:\n${out}")
endif()
expect_lit(4 "the lamps")

# Read and written back, the project differs in nothing.
run(0 scene roundtrip "${base}" "${project}" "${WORK}/roundtrip.tvp")
expect_quiet()
expect_in("9 modules" "${out}")
run(0 ddval dump "${project}")
set(before "${out}")
run(0 ddval dump "${WORK}/roundtrip.tvp")
if(NOT before STREQUAL out)
    message(FATAL_ERROR "the round trip changed the project:\n${before}\n---\n${out}")
endif()
file(SHA256 "${project}" first)
file(SHA256 "${WORK}/roundtrip.tvp" second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "the round trip wrote other bytes")
endif()

# A project whose "Instances" is given twice, the file's first holding the example's modules and
# the later one a single chair: read as the program reads it, the first, and told; written back
# with that one alone.
run(0 ddval dump --json "${project}")
set(example_json "${out}")
string(JSON root_count LENGTH "${example_json}" children)
set(chair "{\"name\": \"Instances\", \"values\": {}, \"children\": [{\"name\": \"x\", \"values\": {\"module\": {\"utf16\": \"Chairs/Chair.module\"}}, \"children\": []}]}")
string(JSON twice SET "${example_json}" children ${root_count} "${chair}")
file(WRITE "${WORK}/twice.json" "${twice}")
run(0 ddval build "${WORK}/twice.json" "${WORK}/twice.tvp" --subtype scene)
foreach(verb tree roundtrip)
    if(verb STREQUAL "tree")
        run(0 scene tree "${base}" "${WORK}/twice.tvp")
        expect_in("9 modules, 25 instances in all" "${out}")
    else()
        run(0 scene roundtrip "${base}" "${WORK}/twice.tvp" "${WORK}/twice_out.tvp")
        expect_in("9 modules" "${out}")
    endif()
    expect_in("имя папки дано в одной папке дважды, повторов: 1; первый в папке \"root\", имя \"Instances\"" "${err}")
endforeach()
run(0 ddval check "${WORK}/twice_out.tvp")
expect_quiet()
run(0 ddval dump "${WORK}/twice_out.tvp")
set(written "${out}")
run(0 ddval dump "${project}")
if(NOT written STREQUAL out)
    message(FATAL_ERROR "the project with \"Instances\" twice was not written back as its first:\n${written}")
endif()

# A damaged project: a transform of 47 bytes, a module the catalogue lacks, an id taken twice.
set(config "\"children\": [{\"name\": \"Config\", \"values\": {\"uuid\": {\"utf16\": \"{6b0d8a52-31a4-4f6e-8c7e-0b1e2f3a4b5c}\"}}, \"children\": [{\"name\": \"Slots\", \"values\": {}, \"children\": []}, {\"name\": \"MatGroups\", \"values\": {\"Frame\": {\"utf16\": \"Oak\"}, \"Seat\": {\"utf16\": \"Fabric\"}}, \"children\": []}, {\"name\": \"Children\", \"values\": {}, \"children\": []}]}]")
set(identity "0000803f000000000000000000000000000000000000803f000000000000000000000000000000000000803f00000000")
file(WRITE "${WORK}/damaged.json" "{\"name\": \"root\", \"values\": {}, \"children\": [{\"name\": \"Instances\", \"values\": {}, \"children\": [
 {\"name\": \"a\", \"values\": {\"module\": {\"utf16\": \"Chairs/Chair.module\"}, \"transform\": {\"hex\": \"0000803f00000000000000000000000000000000000080\"}}, ${config}},
 {\"name\": \"b\", \"values\": {\"module\": {\"utf16\": \"Nowhere/None.module\"}, \"transform\": {\"hex\": \"${identity}\"}}, ${config}},
 {\"name\": \"c\", \"values\": {\"module\": {\"utf16\": \"Chairs/Chair.module\"}, \"transform\": {\"hex\": \"${identity}\"}}, ${config}}]}]}")
run(0 ddval build "${WORK}/damaged.json" "${WORK}/damaged.tvp" --subtype scene)
run(0 scene tree "${base}" "${WORK}/damaged.tvp")
expect_in("2 modules, 2 instances in all" "${out}")
expect_in("ссылка на несуществующий в базе модуль Nowhere/None.module" "${err}")
expect_in("длиной 23 байт вместо 48" "${err}")
expect_in("уже есть у другого модуля" "${err}")
run(0 scene roundtrip "${base}" "${WORK}/damaged.tvp" "${WORK}/damaged_out.tvp")
expect_in("2 modules, 1 kept as read (module not in the catalogue)" "${out}")

# The entries of the project's "Instances" that name module, as dump --json shows them, in order.
function(entries_naming file module result)
    run(0 ddval dump --json "${file}")
    set(json "${out}")
    set(found "")
    string(JSON folders LENGTH "${json}" children)
    math(EXPR last_folder "${folders} - 1")
    foreach(i RANGE ${last_folder})
        string(JSON name GET "${json}" children ${i} name)
        if(NOT name STREQUAL "Instances")
            continue()
        endif()
        string(JSON entries LENGTH "${json}" children ${i} children)
        math(EXPR last_entry "${entries} - 1")
        foreach(j RANGE ${last_entry})
            string(JSON path ERROR_VARIABLE no_path GET "${json}" children ${i} children ${j} values module utf16)
            if(path STREQUAL module)
                string(JSON entry GET "${json}" children ${i} children ${j})
                string(APPEND found "${entry}\n")
            endif()
        endforeach()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# The example project after the catalogue lost modules: the entries that name them are written
# back as they were, in their places, so the whole file comes back byte for byte. The file holds
# the floor lamp first, then four chairs, the table, the wall cabinet, the bookcase and the
# wardrobe last: the first entry, the third, the last, two side by side and all the chairs.
run(0 ddval dump --json "${project}")
set(example "${out}")
string(JSON folders LENGTH "${example}" children)
math(EXPR last_folder "${folders} - 1")
foreach(i RANGE ${last_folder})
    string(JSON name GET "${example}" children ${i} name)
    if(name STREQUAL "Instances")
        set(instances_at ${i})
    endif()
endforeach()
string(JSON entry_count LENGTH "${example}" children ${instances_at} children)
if(NOT entry_count EQUAL 9)
    message(FATAL_ERROR "the example project holds ${entry_count} entries, not 9")
endif()
foreach(case "0" "2" "8" "6|7" "1|2|3|4")
    string(REPLACE "|" ";" gone_entries "${case}")
    set(json "${example}")
    set(gone_modules "")
    foreach(j IN LISTS gone_entries)
        string(JSON json SET "${json}" children ${instances_at} children ${j} values module utf16 "\"Снятые/${j}.module\"")
        list(APPEND gone_modules "Снятые/${j}.module")
    endforeach()
    list(LENGTH gone_entries count)
    file(WRITE "${WORK}/gone.json" "${json}")
    run(0 ddval build "${WORK}/gone.json" "${WORK}/gone.tvp" --subtype scene)
    run(0 scene roundtrip "${base}" "${WORK}/gone.tvp" "${WORK}/gone_out.tvp")
    math(EXPR placed "9 - ${count}")
    expect_in("${placed} modules, ${count} kept as read (module not in the catalogue)" "${out}")
    foreach(gone IN LISTS gone_modules)
        entries_naming("${WORK}/gone.tvp" "${gone}" before)
        entries_naming("${WORK}/gone_out.tvp" "${gone}" after)
        if(before STREQUAL "" OR NOT before STREQUAL after)
            message(FATAL_ERROR "the entry of ${gone} did not come back as it was:\n${before}\n---\n${after}")
        endif()
    endforeach()
    expect_same_file("${WORK}/gone.tvp" "${WORK}/gone_out.tvp" "the entries ${case} and the rest")
endforeach()

# Lamps whose light element the catalogue lacks: the floor lamp's bulb and the wall cabinet's
# light. Both stay switched on, and the file comes back byte for byte.
string(REGEX REPLACE "(\"bulb\": {[ \n]*\"utf16\": \")Bulb\"" "\\1BulbGone\"" json "${example}")
string(REGEX REPLACE "(\"light\": {[ \n]*\"utf16\": \")SpotLight\"" "\\1SpotLightGone\"" json "${json}")
string(REGEX MATCHALL "Gone\"" renamed "${json}")
list(LENGTH renamed renamed_count)
if(NOT renamed_count EQUAL 2)
    message(FATAL_ERROR "the example project names no bulb or spot light to take away")
endif()
file(WRITE "${WORK}/lights.json" "${json}")
run(0 ddval build "${WORK}/lights.json" "${WORK}/lights.tvp" --subtype scene)
run(0 scene tree "${base}" "${WORK}/lights.tvp")
expect_lit(2 "the lamps without their light elements")
run(0 scene roundtrip "${base}" "${WORK}/lights.tvp" "${WORK}/lights_out.tvp")
expect_in("9 modules, 2 elements kept as read" "${out}")
expect_in("kept: BulbGone (слот bulb модуля Decor/FloorLamp.module)" "${out}")
expect_in("kept: SpotLightGone (слот light модуля Shelving/WallCabinet.module)" "${out}")
expect_same_file("${WORK}/lights.tvp" "${WORK}/lights_out.tvp" "the lamps without their light elements")

# Elements the catalogue lacks at every depth: a door in a slot of the wardrobe, a front in a slot
# of the wardrobe's drawer, and the floor lamp itself. All come back as they were, byte for byte,
# and each is named.
string(REGEX REPLACE "(\"door_left\": {[ \n]*\"utf16\": \")Door\"" "\\1DoorGone\"" json "${example}")
string(REGEX REPLACE "(\"front\": {[ \n]*\"utf16\": \")Front\"" "\\1FrontGone\"" json "${json}")
string(REPLACE "Decor/FloorLamp.module" "Decor/Gone.module" json "${json}")
if(json STREQUAL example)
    message(FATAL_ERROR "the example project names no door, front or floor lamp to take away")
endif()
file(WRITE "${WORK}/nested.json" "${json}")
run(0 ddval build "${WORK}/nested.json" "${WORK}/nested.tvp" --subtype scene)
run(0 scene roundtrip "${base}" "${WORK}/nested.tvp" "${WORK}/nested_out.tvp")
expect_in("8 modules, 1 kept as read (module not in the catalogue), 2 elements kept as read" "${out}")
expect_in("kept: DoorGone (слот door_left модуля Cabinets/Wardrobe.module)" "${out}")
expect_in("kept: FrontGone (слот front модуля Elements/Drawers/Drawer.module)" "${out}")
expect_in("в слоте \"door_left\" элемент \"DoorGone\", которого нет в базе" "${err}")
expect_same_file("${WORK}/nested.tvp" "${WORK}/nested_out.tvp" "the elements the catalogue lacks")

# Refusals: usage (2), a catalogue or project that cannot be read (1), never a crash.
run(2 scene)
run(2 scene tree "${base}")
run(2 scene roundtrip "${base}" "${project}")
run(2 scene frobnicate "${base}" "${project}")
run(2 scene tree "${base}" "${project}" --verbose)
run(1 scene tree "${WORK}/missing.base" "${project}")
expect_in("Не найден файл базы." "${err}")
run(1 scene tree "${base}" "${WORK}/missing.tvp")
expect_in("cannot read the project" "${err}")
run(1 scene tree "${base}" "${base}")
expect_in("cannot read the project" "${err}")
file(WRITE "${WORK}/bare.json" "{\"name\": \"root\", \"values\": {}, \"children\": [{\"name\": \"Options\", \"values\": {}, \"children\": []}]}")
run(0 ddval build "${WORK}/bare.json" "${WORK}/bare.tvp" --subtype scene)
run(1 scene tree "${base}" "${WORK}/bare.tvp")
expect_in("has no folder \"Instances\"" "${err}")
run(1 scene roundtrip "${base}" "${WORK}/missing.tvp" "${WORK}/never.tvp")
if(EXISTS "${WORK}/never.tvp")
    message(FATAL_ERROR "a refused round trip wrote its output")
endif()
run(1 scene roundtrip "${base}" "${project}" "${WORK}/no/such/folder/out.tvp")
expect_in("cannot write" "${err}")
expect_in("/no/such/folder не найдена (удалена, переименована или отключена); выберите другую папку" "${err}")
