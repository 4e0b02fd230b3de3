# The shape settings: the shape base, the rendering types, the sixteen kinds with their
# creator table and the value handle.
target_sources(KaleonCoreSettings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ArrowInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BalloonInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BorderInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CollageInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EllipseInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ForegroundInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GroupInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InfoTypeBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IRenderingType.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LassoInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineInfoBaseDetails.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MarkerInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MaskInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PixmapInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PositionType.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectangleInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectangleInfoDetailsBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderingTypeBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderingTypeBaseToolIdRemovable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapeCreatorTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapedArrowInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapeInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapeInfoBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranscalableImageInfo.cpp
)

if(KALEON_BUILD_TESTS)
    kaleon_add_test(ShapeSettingsTests
        ${CMAKE_CURRENT_LIST_DIR}/tests/MaskInfoTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ShapeBaseTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ShapeDefaultsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ShapeFactoryTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ShapeGeometryTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ShapeGroupTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ShapeKindTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/ShapeOverlayKindTests.cpp
    )
    target_link_libraries(ShapeSettingsTests PRIVATE KaleonCoreSettings)
    target_include_directories(ShapeSettingsTests PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/tests
        ${CMAKE_CURRENT_LIST_DIR}/../tests
        ${PROJECT_SOURCE_DIR}/Proc/EffectSettings/tests)
endif()

if(KALEON_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
    add_executable(ShapeSettingsBench ${CMAKE_CURRENT_LIST_DIR}/bench/ShapeSettingsBench.cpp)
    target_link_libraries(ShapeSettingsBench PRIVATE KaleonCoreSettings benchmark::benchmark)
    kaleon_target_defaults(ShapeSettingsBench)
    add_executable(ShapeSaveMemoryBench ${CMAKE_CURRENT_LIST_DIR}/bench/ShapeSaveMemoryBench.cpp)
    target_link_libraries(ShapeSaveMemoryBench PRIVATE KaleonCoreSettings)
    kaleon_target_defaults(ShapeSaveMemoryBench)
endif()
