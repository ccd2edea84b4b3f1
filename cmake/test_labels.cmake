# Which tests need what beyond the build, and which take long, so that a
# short loop can leave them out: `ctest -LE 'live|slow'`.
#   live      runs against the wall clock: real devices on pseudo-terminals,
#             the sigrok demo device, the live clock
#   postgres  starts a private PostgreSQL server
#   display   drives the terminal under tmux or the window under Xvfb
#   slow      takes more than 2 s on its own
#   benchmark a speed measurement (Release and sanitizer runs leave them out)
# Included once every folder has added its tests; a test that is no gtest
# executable takes its labels where it is added (gdl_add_fuzz_test LABELS).

gdl_label_tests(sensor_session_test "." "live,slow")
gdl_label_tests(signals_test
  "^SerialDeviceTest\\." live
  "^SigrokDevice\\.TheDemo" live
  "^SerialDeviceTest\\.ASilentDevice" slow
  "^SigrokDevice\\.TheDemo" slow)
gdl_label_tests(platform_tests "^Machine\\.TheLiveClock" live)
gdl_label_tests(database_tests
  "/Postgres" postgres
  "^Backends/SchemaMigrationTest\\.AMigratedDatabase.*/Postgres" slow)
gdl_label_tests(terminal_tests "^TerminalSessionTest\\." display)
gdl_label_tests(window_display_tests "." display)
gdl_label_tests(shared_data_tests "^RoundedDecimal\\.SameDigitsAsTheExactValue" slow)
gdl_label_tests(reports_tests "^SampleSaveCrashTest\\.ACrashAtAnyCall" slow)
gdl_label_tests(control_tests "^SaveFaultTest\\.AFailedCallAtAnyPoint" slow)
gdl_label_tests(app_tests "^SignalledSessionTest\\.(AKillAtAnyCall|TwoProgramsOnOneFolder)" slow)

# Each benchmark once, briefly, so that a change that breaks one shows; its
# numbers come from a full run of the executable and are never checked here.
foreach(benchmark platform_benchmarks terminal_benchmarks window_benchmarks session_benchmark
                  database_benchmarks)
  if(TARGET ${benchmark})
    get_target_property(benchmark_folder ${benchmark} BINARY_DIR)
    add_test(NAME ${benchmark} COMMAND ${benchmark} --benchmark_min_time=0.01
             WORKING_DIRECTORY "${benchmark_folder}")
    set_tests_properties(${benchmark} PROPERTIES LABELS benchmark TIMEOUT 300)
  endif()
endforeach()
if(TARGET session_benchmark)
  set_property(TEST session_benchmark APPEND PROPERTY LABELS slow)
endif()
if(TARGET database_benchmarks)
  set_property(TEST database_benchmarks APPEND PROPERTY LABELS postgres slow)
endif()
