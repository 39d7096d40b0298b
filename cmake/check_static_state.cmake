# What the libraries of src/ keep outside any record, read from their
# symbol tables (cmake -P, run as a test after the build):
#
#   MODE=data  every writable object (in .data or .bss, thread-local or
#              common; the read-only-after-relocation .data.rel.ro apart):
#              namespace-scope variables, function statics and their guard
#              variables. The state of the emulated PC is passed by hand,
#              so the only ones allowed are the signal handlers' (the flags,
#              the self-pipe, the crash restore, the temporaries to remove),
#              which a handler can reach no other way.
#   MODE=exit  every call that ends the process: only main decides when the
#              program ends; a library returns its status or throws. The
#              quit deadline's handler alone ends it with _exit, the one way
#              a handler can.
#
# OBJDUMP is the toolchain's objdump (a cross build's reads its own
# objects); LIBRARIES the static libraries, separated by ','.

cmake_minimum_required(VERSION 3.25)

if(NOT OBJDUMP OR NOT LIBRARIES OR NOT MODE)
  message(FATAL_ERROR "check_static_state.cmake needs OBJDUMP, LIBRARIES and MODE")
endif()

# object file|symbol, as objdump -C names them. The signal handling of
# src/terminal/signals.cpp: the self-pipe, the saved handlers, the quit
# deadline and the first quit signal, and what the crash restore writes.
set(SIGNAL_HANDLING_STATE
  "signals.cpp.o|terminal_signals::(anonymous namespace)::pipe_read"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::pipe_write"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::previous"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::quit_deadline"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::deadline_made"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::first_quit_signal"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::crash_terminal_fd"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::crash_output_fd"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::crash_modes"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::crash_reset"
  "signals.cpp.o|terminal_signals::(anonymous namespace)::crash_reset_length"
  # src/os/temporary_cleanup.cpp: the names of the temporaries a signal's
  # handler removes before the signal ends the program, and the handlers
  # it put in place.
  "temporary_cleanup.cpp.o|(anonymous namespace)::names"
  "temporary_cleanup.cpp.o|(anonymous namespace)::in_use"
  "temporary_cleanup.cpp.o|(anonymous namespace)::previous"
  "temporary_cleanup.cpp.o|(anonymous namespace)::installed")
# What the toolchain and the option library put in the objects that use
# them, no state of ours: the exception runtime's references (DW.ref.),
# <iostream>'s initialiser, CLI11's own validators and function statics,
# and the sanitizers' bookkeeping in an instrumented build.
set(TOOLCHAIN_OBJECTS
  "^(\\.hidden )?DW\\.ref\\.|^std::__ioinit$|^(guard variable for )?CLI::|^_*(asan|ubsan|sancov|lsan|odr_asan)|^\\.L")
set(ALLOWED_ENDINGS "signals.cpp.o|_exit")
set(ENDING_CALLS exit _exit _Exit quick_exit)

string(REPLACE "," ";" LIBRARIES "${LIBRARIES}")
set(found "")
foreach(library IN LISTS LIBRARIES)
  get_filename_component(library_name "${library}" NAME)
  execute_process(COMMAND "${OBJDUMP}" -t -C "${library}" OUTPUT_VARIABLE table RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${library}")
  endif()
  string(REPLACE ";" "\\;" table "${table}")
  string(REPLACE "\n" ";" lines "${table}")
  set(object "")
  foreach(line IN LISTS lines)
    # "signals.cpp.o:" from GNU objdump, "lib.a(signals.cpp.o):" from LLVM's
    if(line MATCHES "^([^ ]*\\()?([^ ()]+\\.o)\\)?:[ \t]+file format")
      set(object "${CMAKE_MATCH_2}")
      continue()
    endif()
    # address, seven flag characters, section, size, name
    if(NOT line MATCHES "^[0-9a-f]+ (.......) ([^ \t]+)[ \t]+[0-9a-f]+ (.+)$")
      continue()
    endif()
    set(flags "${CMAKE_MATCH_1}")
    set(section "${CMAKE_MATCH_2}")
    set(name "${CMAKE_MATCH_3}")
    if(MODE STREQUAL "data")
      if(NOT flags MATCHES "O")
        continue()
      endif()
      if(NOT section MATCHES "^\\.(data|bss|tdata|tbss)" AND NOT section STREQUAL "*COM*")
        continue()
      endif()
      if(section MATCHES "^\\.data\\.rel\\.ro" OR name MATCHES "${TOOLCHAIN_OBJECTS}")
        continue()
      endif()
      if("${object}|${name}" IN_LIST SIGNAL_HANDLING_STATE)
        continue()
      endif()
      list(APPEND found "${library_name}(${object}): ${name} [${section}]")
    else()
      if(NOT section STREQUAL "*UND*" OR NOT name IN_LIST ENDING_CALLS)
        continue()
      endif()
      if("${object}|${name}" IN_LIST ALLOWED_ENDINGS)
        continue()
      endif()
      list(APPEND found "${library_name}(${object}): calls ${name}")
    endif()
  endforeach()
endforeach()

if(found)
  list(REMOVE_DUPLICATES found)
  list(LENGTH found count)
  list(JOIN found "\n  " listing)
  if(MODE STREQUAL "data")
    message(FATAL_ERROR "${count} writable objects outside the signal handling:\n  ${listing}")
  else()
    message(FATAL_ERROR "${count} calls that end the process outside main:\n  ${listing}")
  endif()
endif()
list(LENGTH LIBRARIES checked)
message(STATUS "${checked} libraries checked")
