# The lexicon of likely parts of speech: building its index, and a lookup that finds a word
# against one that does not.
add_executable(bench_partsofspeech PartsOfSpeechBench.cpp)
target_link_libraries(bench_partsofspeech PRIVATE lexipulse_engine benchmark::benchmark)
