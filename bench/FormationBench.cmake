# The word formation step against the dictionary lookup it stands behind.
add_executable(bench_formation FormationBench.cpp)
target_link_libraries(bench_formation PRIVATE lexipulse_engine benchmark::benchmark)
