# The spreadsheet's benchmark: its own main (a toolkit application on the
# offscreen platform, for the spreadsheet window and its owner).
add_executable(spreadsheet_bench "${src}")
target_link_libraries(spreadsheet_bench PRIVATE kyr_controls_ui kyr_platform_gridctrl
  kyr_platform_afx kyr_core Qt5::Widgets benchmark::benchmark)
list(APPEND KYR_BENCHES spreadsheet_bench)
