# The core settings model: tool identifiers, the effects list and its package, the memento
# store, the frames, brush and cut settings, and the aggregate that holds them.
target_sources(KaleonCoreSettings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CustomFrameSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CutSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectsSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectsSettingsPackage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeneralFrameSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IToolsId.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MementoSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PassThroughSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsBrush.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsCore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatisticSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolsId.cpp
)
target_link_libraries(KaleonCoreSettings PUBLIC ImageMetadataStandin TarselCoreStandin)

if(KALEON_BUILD_TESTS)
    kaleon_add_test(CoreSettingsTests
        ${CMAKE_CURRENT_LIST_DIR}/tests/CoreRecordDefaultsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/CoreSettingsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/CutSettingsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/EffectsSettingsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/FrameSettingsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/MementoSettingsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/PassThroughSettingsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ToolsIdTests.cpp
    )
    # Linked against the shared library only: its load-time registration must reach the
    # effect factory.
    target_link_libraries(CoreSettingsTests PRIVATE KaleonCoreSettings)
    target_include_directories(CoreSettingsTests PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/tests
        ${PROJECT_SOURCE_DIR}/Proc/EffectSettings/tests)
endif()
