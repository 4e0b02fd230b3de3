# The save settings and the metadata settings they carry.
target_sources(KaleonCoreSettings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MetadataSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsSave.cpp
)
target_link_libraries(KaleonCoreSettings PUBLIC FormatCodecStandin ImageMetadataStandin TarselCoreStandin)

if(KALEON_BUILD_TESTS)
    kaleon_add_test(SaveSettingsTests
        ${CMAKE_CURRENT_LIST_DIR}/tests/MetadataSettingsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/SettingsSaveTests.cpp
    )
    target_link_libraries(SaveSettingsTests PRIVATE KaleonCoreSettings)
    target_include_directories(SaveSettingsTests PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/tests
        ${PROJECT_SOURCE_DIR}/Proc/EffectSettings/tests)
endif()
