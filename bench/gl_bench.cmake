# The OpenGL layer's benchmark: its own main (a toolkit application and an
# X display) and the toolkit's OpenGL renderers.
add_executable(gl_bench "${src}")
target_link_libraries(gl_bench PRIVATE kyr_platform_gl Qt5::Widgets Qt5::Test
  VTK::CommonDataModel VTK::RenderingOpenGL2 VTK::RenderingCore benchmark::benchmark)
vtk_module_autoinit(TARGETS gl_bench MODULES VTK::RenderingOpenGL2 VTK::RenderingCore)
list(APPEND KYR_BENCHES gl_bench)
