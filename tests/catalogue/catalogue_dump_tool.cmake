# tvptool catalogue dump on a catalogue built with tvptool ddval build.
# Expects TVPTOOL, FIXTURE (a JSON tree) and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 ddval build "${FIXTURE}" "${WORK}/dump.base" --subtype tvp_base)

run(0 catalogue dump "${WORK}/dump.base")
set(expected "version: 3.1
folders:
  Каталог мебели
    - Lamps/Lamp.module  [slots]
    Шкафы  (Cabinets)
      - Cabinets/Wardrobe.module  [slots]
modules in no folder (hidden): 1
  - Elements/Doors/Door.module  [materials, code D-01~L, loaded]
modules: 3 (materials 1, slots 2, mixed 0), loaded at open 1
basic items: 1 (family keys 1)
lines: Гостиная, Свет
colour configurations: 2
textures: 2
materials: 3
")
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "catalogue dump printed:\n${out}\nexpected:\n${expected}")
endif()
# The file loader reports the header it read; nothing else may be said about a sound catalogue.
string(REGEX REPLACE "hdr\\.[^\n]*\n" "" said "${err}")
string(REGEX REPLACE "QStandardPaths[^\n]*\n?" "" said "${said}")
string(STRIP "${said}" said)
if(NOT said STREQUAL "")
    message(FATAL_ERROR "a sound catalogue gave messages:\n${err}")
endif()

run(0 catalogue dump "${WORK}/dump.base" --module Cabinets/Wardrobe.module)
foreach(line
        "module: Cabinets/Wardrobe.module\n"
        "  name: Шкаф двухдверный\n"
        "  kind: 3 (slots)\n"
        "  size: 800 x 2000 x 600\n"
        "  box: min (0, 0, 0) max (0.8, 0.6, 2)\n"
        "  mesh: none\n"
        "  slots: 1\n    door\n"
        "      flags: animEnabled notEmpty\n"
        "      group: Elements/Doors\n        Door.module -> Elements/Doors/Door.module\n"
        "      position 0: translation (0.3, 0, 0.8) rotation (0, 0, 0, 1)\n"
        "      position 1: translation (0.3, -0.3, 0.8) rotation (0, 0, 0.707107, 0.707107)\n"
        "      mirrored: door_r\n"
        "      script: MESSAGE OnMount \"Ручки заказываются отдельно\"\n"
        "  configurations: 2\n    * Standard  no photo\n      Glass  no photo\n"
        "  materials: 1 groups\n    Body: Oak, Walnut\n"
        "  light: none\n")
    expect_in("${line}" "${out}")
endforeach()
string(FIND "${out}" "folders:" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "--module alone printed the summary:\n${out}")
endif()

# The door is hidden but registered, loaded at open for its material configurations.
run(0 catalogue dump "${WORK}/dump.base" --module Elements/Doors/Door.module --summary)
expect_in("folders:" "${out}")
expect_in("  code: D-01~L  (basic item, family key D-01)\n" "${out}")
expect_in("  configurations: 2\n    * D@12  (colour 12)  photo 150x150\n      D@14  (colour 14)  no photo\n" "${out}")

run(0 catalogue dump "${WORK}/dump.base" --module Lamps/Lamp.module)
expect_in("  light: colour (1, 0.5, 0.25), spot cut-off 45, spot exponent 0, attenuation constant 1 linear 0 quadratic 0, ambient coefficient 0, shadows yes\n" "${out}")

run(1 catalogue dump "${WORK}/dump.base" --module Cabinets/Missing.module)
expect_in("Обращение к незагруженному модулю \"Cabinets/Missing.module\"" "${err}")

run(1 catalogue dump "${WORK}/missing.base")
expect_in("Не найден файл базы." "${err}")

run(2 catalogue dump)
run(2 catalogue dump "${WORK}/dump.base" --module)
run(2 catalogue dump "${WORK}/dump.base" extra)

# The generated demo catalogues, end to end: the sound one says nothing but the file header,
# the broken one opens with its defects reported.
run(0 demo "${WORK}/demo")
run(0 demo "${WORK}/demo" --broken)
run(0 catalogue dump "${WORK}/demo/demo.base" --summary)
expect_in("modules in no folder (hidden): " "${out}")
expect_in("basic items: " "${out}")
string(REGEX REPLACE "hdr\\.[^\n]*\n" "" said "${err}")
string(REGEX REPLACE "QStandardPaths[^\n]*\n?" "" said "${said}")
string(STRIP "${said}" said)
if(NOT said STREQUAL "")
    message(FATAL_ERROR "the demo catalogue gave messages:\n${err}")
endif()
run(0 catalogue dump "${WORK}/demo/broken.base")
expect_in("Тип папки неизвестен (3)" "${err}")
expect_in("В каталоге уже есть модуль с этим путём" "${err}")
