# The project tree's benchmark: its own main (a toolkit application on the
# offscreen platform, for the stand-in explorer window and its tree control).
add_executable(tree_bench "${src}")
target_link_libraries(tree_bench PRIVATE kyr_tree kyr_platform_afx kyr_core Qt5::Widgets
  benchmark::benchmark)
list(APPEND KYR_BENCHES tree_bench)
