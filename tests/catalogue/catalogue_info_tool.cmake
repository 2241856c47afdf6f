# tvptool catalogue info on catalogues built with tvptool ddval build.
# Expects TVPTOOL, FIXTURE (a JSON tree) and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 ddval build "${FIXTURE}" "${WORK}/mini.base" --subtype tvp_base)
run(0 catalogue info "${WORK}/mini.base")
set(expected "baseVersion=2.7.1
priceCoef=1.25
anturageLine=Аксессуары
lampModule=Свет/Люстра.module
ambientLight=0.25 0.5 0.75
modulesFolder=3 entries
")
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "catalogue info printed:\n${out}\nexpected:\n${expected}")
endif()

# A project file under a catalogue's name is refused with the loader's warning.
run(0 ddval build "${FIXTURE}" "${WORK}/project.base" --subtype scene)
run(1 catalogue info "${WORK}/project.base")
expect_in("Невозможно загрузить базу, возможно формат файла неверен" "${err}")
if(NOT out STREQUAL "")
    message(FATAL_ERROR "a refused catalogue printed settings:\n${out}")
endif()

run(1 catalogue info "${WORK}/missing.base")
expect_in("Не найден файл базы." "${err}")

run(2 catalogue)
run(2 catalogue info)
run(2 catalogue frobnicate "${WORK}/mini.base")
