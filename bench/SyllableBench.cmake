# The written syllables of a word: libhyphen's breaks alone, the whole division, and the
# engine's notation of the same word for scale.
add_executable(bench_syllables SyllableBench.cpp)
target_link_libraries(bench_syllables PRIVATE lexipulse_engine benchmark::benchmark)
