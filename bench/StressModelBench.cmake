# The stress model's guess for a word against a dictionary lookup of it, in the same run.
add_executable(bench_stressmodel StressModelBench.cpp)
target_link_libraries(bench_stressmodel PRIVATE lexipulse_engine benchmark::benchmark)
