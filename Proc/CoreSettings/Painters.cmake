# The tool painters: the painter interface and registry, the blend initializer, the brush
# palette and the painter classes.
target_sources(KaleonCoreSettings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Interfaces/IBlender.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Interfaces/ISettingsPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/EffectBlenderPainters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/EffectsPackagePainters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/OneInputEffectPainters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/RemoveBackgroundPainters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/SelectionPainters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/SettingsPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/SettingsPainterClone.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/SettingsPainterEffectsPackageWithBrush.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/SettingsPainterFace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Painters/SettingsPainterSelPointSelection.cpp
)

if(KALEON_BUILD_TESTS)
    kaleon_add_test(PainterSettingsTests
        ${CMAKE_CURRENT_LIST_DIR}/tests/painters/BlendInitializerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/painters/PackagePainterTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/painters/PainterBaseTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/painters/PainterDefaultsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/painters/PainterRegistryTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/painters/SelectionPainterTests.cpp
    )
    # Linked against the shared library only: the registry is filled while it loads.
    target_link_libraries(PainterSettingsTests PRIVATE KaleonCoreSettings)
    target_include_directories(PainterSettingsTests PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/tests
        ${PROJECT_SOURCE_DIR}/Proc/EffectSettings/tests)
endif()

if(KALEON_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
    add_executable(PainterSettingsBench ${CMAKE_CURRENT_LIST_DIR}/bench/PainterSettingsBench.cpp)
    target_link_libraries(PainterSettingsBench PRIVATE KaleonCoreSettings benchmark::benchmark)
    kaleon_target_defaults(PainterSettingsBench)
endif()
