// RFC 4180 records: fields separated by commas, records ended by CR LF, a
// field quoted when it holds a comma, a quote or a line break.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

std::string csv_field(std::string_view text);
std::string csv_record(std::initializer_list<std::string_view> fields);

// ",1,0,1\r\n": the last three fields of a day's record, its critical
// cycles' flags in the order of the bits, and the record's end.
inline constexpr const char* CSV_CRITICAL_FLAGS[8] = {",0,0,0\r\n", ",1,0,0\r\n", ",0,1,0\r\n", ",1,1,0\r\n",
                                                     ",0,0,1\r\n", ",1,0,1\r\n", ",0,1,1\r\n", ",1,1,1\r\n"};
inline const char* csv_critical_flags(std::int16_t bits) { return CSV_CRITICAL_FLAGS[bits & 7]; }
