// RFC 4180 records: fields separated by commas, records ended by CR LF, a
// field quoted when it holds a comma, a quote or a line break.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

std::string csv_field(std::string_view text);
std::string csv_record(std::initializer_list<std::string_view> fields);
