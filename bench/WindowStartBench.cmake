# The window's start against a minimal Qt window's, both started as processes under one Xvfb
# server, alternately, several times each.
add_executable(lexipulse-minimal-window MinimalWindow.cpp ${PROJECT_SOURCE_DIR}/pipeline/SampleText.cpp)
target_link_libraries(lexipulse-minimal-window PRIVATE Qt6::Widgets)
target_include_directories(lexipulse-minimal-window PRIVATE ${PROJECT_SOURCE_DIR})
add_executable(bench_window_start WindowStartBench.cpp)
target_compile_definitions(bench_window_start PRIVATE
  LEXIPULSE_WINDOW_PATH="$<TARGET_FILE:lexipulse>"
  LEXIPULSE_MINIMAL_WINDOW_PATH="$<TARGET_FILE:lexipulse-minimal-window>")
add_dependencies(bench_window_start lexipulse lexipulse-minimal-window)
