// Folder src/commands: the screenless commands and the people commands,
// written in the formats of src/formats. Uses reports, formats, book,
// charts, lists, machine, pictures, os and below.
//
// The screenless commands: each computes with the same functions the
// screens use and writes its answer as it goes.
#pragma once

#include <string>

#include "commands/batch_request.h"
#include "formats/record_sink.h"

// Exit status: 0 when done; 2 when the request cannot be done (`error`
// says why, before anything is written); 4 when the output could not be
// written (`error` says which).
int run_batch_command(const batch_request& request, int out_fd, std::string& error);

// The commands one by one, over a sink (critical and values are the
// reports of src/reports).
int run_triple(const batch_request& request, record_sink& sink);
int run_compat(const batch_request& request, record_sink& sink);
// chart: the PNG picture to its path (a usage error for "-" when out_fd
// is a terminal), or the braille text into the sink.
int run_chart(const batch_request& request, record_sink& sink, int out_fd, std::string& error);

